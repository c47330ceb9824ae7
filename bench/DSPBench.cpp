// The cost of reading the DSP function table from a "DSPResource.ini" of 1,000 and 10,000
// sections, each with four DefaultProc<k> keys that name earlier sections and eight
// ParamWord keys. The baseline in the same run loads the same file into the INI reader and
// reads every key of every section once: the least any reader of the table has to do. The
// table reader should stay within three times the baseline at both sizes, so its name search
// for the composite functions must not grow with the table.
//
// The reader writes each default word to the debugger output; QXM_DEBUG_OUTPUT=0 keeps the
// lines off standard error, as a run outside a debugger has them.

#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMUtil/Settings/StringIniFile.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ParamWordKeys = 8;
constexpr int DefaultProcKeys = 4;

std::string Hex8(std::uint32_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "0x00000000";
    for (int i = 9; i >= 2; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = Digits[value & 0x0F];
    return text;
}

std::string GeneratedTable(int sections)
{
    std::mt19937 random(12345);
    std::string text = "; generated DSP function table\r\n";
    for (int section = 0; section < sections; ++section) {
        const std::string number = std::to_string(section);
        text += "[Function" + number + "Net]\r\n";
        text += "Label= Function " + number + "\r\n";
        text += "FunctionID     = " + std::to_string(100 + section) + "\r\n";
        text += "PlugInID       = " + std::to_string(section % 60) + "\r\n";
        text += "GroupID        = 0x0A\r\n";
        text += "MemCode        = 0\r\nMemData        = 32\r\nMemPlugin = 0\r\n";
        text += "Ticks          = 37\r\nCacheMissTicks = 2\r\nCount          = 1\r\n";
        text += "ChIn       = 0\r\nChOut      = 0\r\n";
        text += "MaxPerProc     = 1\r\nMaxPerDSP      = 0\r\nMaxPerDevice   = 0\r\n";
        text += "Icon           = 4\r\nParamWords     = " + std::to_string(ParamWordKeys) + "\r\n";
        text += "DSPMask        = 0x04\r\n";
        for (int word = 0; word < ParamWordKeys; ++word)
            text += "ParamWord" + std::to_string(word) + " = "
                    + Hex8(static_cast<std::uint32_t>(random())) + "\r\n";
        for (int proc = 0; section > 0 && proc < DefaultProcKeys; ++proc) {
            std::uniform_int_distribution<int> earlier(0, section - 1);
            text += "DefaultProc" + std::to_string(proc) + " = Function"
                    + std::to_string(earlier(random)) + "Net\r\n";
        }
        text += "\r\n";
    }
    return text;
}

// A folder of its own per size, the working directory while the size runs.
fs::path PrepareFolder(int sections)
{
    static const bool quiet = (setenv("QXM_DEBUG_OUTPUT", "0", 1), true);
    (void)quiet;
    const fs::path folder =
        fs::temp_directory_path() / ("qxm-bench-dsp-" + std::to_string(sections));
    fs::create_directories(folder);
    std::ofstream(folder / "DSPResource.ini", std::ios::binary | std::ios::trunc)
        << GeneratedTable(sections);
    fs::current_path(folder);
    return folder;
}

void BM_ReadIniFile(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    PrepareFolder(sections);
    for (auto _ : state) {
        Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
        benchmark::DoNotOptimize(Dspfunctions_ns::TDSPFunctionsInfo::GetCount());
    }
    if (Dspfunctions_ns::TDSPFunctionsInfo::GetCount() != static_cast<std::size_t>(sections))
        state.SkipWithError("the table does not hold every section");
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    state.SetItemsProcessed(state.iterations() * sections);
}

void BM_IniBaseline(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    PrepareFolder(sections);
    std::vector<Platform::UString> names;
    std::vector<Platform::UString> keys;
    for (auto _ : state) {
        const Qxmutil_ns::TStringIniFile ini("DSPResource.ini", 15, true);
        ini.ReadSections(names);
        std::size_t length = 0;
        for (const Platform::UString& name : names) {
            ini.ReadSection(name, keys);
            for (const Platform::UString& key : keys)
                length += ini.ReadString(name, key, u"").size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * sections);
}

BENCHMARK(BM_IniBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIniFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
