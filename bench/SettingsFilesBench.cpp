// The cost of loading a settings file: a registry file (one root's hive) and an INI file of
// 1, 10 and 100 MiB, each with many keys, many values and deep keys. Loading must grow in
// proportion to the file, so the figure per byte stays flat from size to size.
//
// Each size also runs a plain std::getline pass over the same bytes, the least any line-based
// reader has to do, and the read of the whole file into memory that both loaders start with,
// so the loaders can be read against them in the same run on the same disk cache.
//
// Both loaders read a key's or section's own lines at its first use; BM_IniLoadAll reads every
// section, as a save does.
//
// glibc keeps freed blocks of up to 32 MiB for the next request, so a loop of 10 MiB loads
// reuses one warm buffer while every 100 MiB load maps fresh pages. To give every size the
// fresh pages a single load in the program meets, run with a fixed threshold:
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1048576 qxm_bench_settingsfiles

#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t MiB = 1024 * 1024;
constexpr int ValuesPerKey = 40;
// Every so many keys, a key this deep (with its chain of parents) joins the file.
constexpr int DeepKeyEvery = 64;
constexpr int DeepKeyLevels = 48;

fs::path& WorkFolder()
{
    static fs::path folder;
    return folder;
}

std::string Hex8(std::uint32_t value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = Digits[value & 0x0F];
    return text;
}

// A key's path: most keys are three levels below the product's key, every DeepKeyEvery-th is
// DeepKeyLevels below it.
std::string RegistryKeyPath(int key)
{
    std::string path =
        "Software\\QXM\\Bench\\Group" + std::to_string(key % 97) + "\\Key" + std::to_string(key);
    if (key % DeepKeyEvery == 0) {
        for (int level = 0; level < DeepKeyLevels; ++level)
            path += "\\Level" + std::to_string(level);
    }
    return path;
}

void AppendRegistryValues(std::string& out, int key)
{
    for (int value = 0; value < ValuesPerKey; ++value) {
        const std::string name = "Value" + std::to_string(value);
        switch (value % 4) {
        case 0:
            out += "\"" + name + "\"=\"text of key " + std::to_string(key) + ", \\\"quoted\\\"\"\n";
            break;
        case 1:
            out += "\"" + name + "\"=dword:" + Hex8(static_cast<std::uint32_t>(key * 31 + value))
                   + "\n";
            break;
        case 2:
            out += "\"" + name + "\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c\n";
            break;
        default:
            out +=
                "\"" + name + "\"=\"M\xC3\xBCller \xE2\x82\xAC " + std::to_string(value) + "\"\n";
            break;
        }
    }
}

std::string MakeRegistryText(std::int64_t bytes)
{
    std::string out = "; qxm registry 1\n";
    for (int key = 0; static_cast<std::int64_t>(out.size()) < bytes; ++key) {
        out += "\n[" + RegistryKeyPath(key) + "]\n";
        AppendRegistryValues(out, key);
    }
    return out;
}

std::string MakeIniText(std::int64_t bytes)
{
    std::string out;
    for (int section = 0; static_cast<std::int64_t>(out.size()) < bytes; ++section) {
        std::string name =
            "Group" + std::to_string(section % 97) + "\\Section" + std::to_string(section);
        if (section % DeepKeyEvery == 0) {
            for (int level = 0; level < DeepKeyLevels; ++level)
                name += "\\Level" + std::to_string(level);
        }
        out += "[" + name + "]\r\n";
        for (int key = 0; key < ValuesPerKey; ++key) {
            out += "Key" + std::to_string(key) + " = value " + std::to_string(section * 7 + key)
                   + (key % 5 == 0 ? " caf\xC3\xA9" : "") + "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The files are made once, at their first use: a registry folder per size (one root file
// each) and an INI file per size.
const fs::path& RegistryFolderOf(std::int64_t mib)
{
    static std::map<std::int64_t, fs::path> folders;
    auto [at, added] = folders.try_emplace(mib);
    if (added) {
        at->second = WorkFolder() / ("registry-" + std::to_string(mib));
        WriteFile(at->second / "HKCU.reg", MakeRegistryText(mib * MiB));
    }
    return at->second;
}

const fs::path& IniFileOf(std::int64_t mib)
{
    static std::map<std::int64_t, fs::path> files;
    auto [at, added] = files.try_emplace(mib);
    if (added) {
        at->second = WorkFolder() / ("settings-" + std::to_string(mib) + ".ini");
        WriteFile(at->second, MakeIniText(mib * MiB));
    }
    return at->second;
}

void CountBytes(benchmark::State& state, const fs::path& file)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}

std::int64_t CountLines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::int64_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

void ReadWholeFile(benchmark::State& state, const fs::path& file)
{
    const Platform::UString fileName = Platform::Utf8ToUString(file.string());
    for (auto _ : state) {
        Platform::TMemoryStream stream;
        stream.LoadFromFile(fileName);
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    CountBytes(state, file);
}

void BM_RegistryReadFile(benchmark::State& state)
{
    ReadWholeFile(state, RegistryFolderOf(state.range(0)) / "HKCU.reg");
}

void BM_RegistryGetline(benchmark::State& state)
{
    const fs::path file = RegistryFolderOf(state.range(0)) / "HKCU.reg";
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLines(file));
    CountBytes(state, file);
}

// One open reads the root's file into its hive, finds the key, and frees the hive again.
void BM_RegistryLoad(benchmark::State& state)
{
    const fs::path& folder = RegistryFolderOf(state.range(0));
    ::setenv("QXM_REGISTRY_DIR", folder.c_str(), 1);
    for (auto _ : state) {
        Platform::TRegistry registry(Platform::KEY_READ);
        if (!registry.OpenKeyReadOnly(u"Software\\QXM\\Bench\\Group1\\Key1")) {
            state.SkipWithError("the generated key is missing");
            break;
        }
    }
    CountBytes(state, folder / "HKCU.reg");
}

void BM_IniReadFile(benchmark::State& state)
{
    ReadWholeFile(state, IniFileOf(state.range(0)));
}

void BM_IniGetline(benchmark::State& state)
{
    const fs::path& file = IniFileOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLines(file));
    CountBytes(state, file);
}

void BM_IniLoad(benchmark::State& state)
{
    const fs::path& file = IniFileOf(state.range(0));
    const Platform::UString fileName = Platform::Utf8ToUString(file.string());
    for (auto _ : state) {
        const Platform::TMemIniFile ini(fileName);
        if (!ini.SectionExists(u"Group1\\Section1")) {
            state.SkipWithError("the generated section is missing");
            break;
        }
    }
    CountBytes(state, file);
}

void BM_IniLoadAll(benchmark::State& state)
{
    const fs::path& file = IniFileOf(state.range(0));
    const Platform::UString fileName = Platform::Utf8ToUString(file.string());
    for (auto _ : state) {
        const Platform::TMemIniFile ini(fileName);
        benchmark::DoNotOptimize(ini.GetStrings().size());
    }
    CountBytes(state, file);
}

// Sizes in MiB.
void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_RegistryGetline)->Apply(Sizes);
BENCHMARK(BM_RegistryReadFile)->Apply(Sizes);
BENCHMARK(BM_RegistryLoad)->Apply(Sizes);
BENCHMARK(BM_IniGetline)->Apply(Sizes);
BENCHMARK(BM_IniReadFile)->Apply(Sizes);
BENCHMARK(BM_IniLoad)->Apply(Sizes);
BENCHMARK(BM_IniLoadAll)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    WorkFolder() = fs::temp_directory_path()
                   / ("qxm_bench_settings-" + std::to_string(Platform::GetCurrentProcessId()));
    fs::create_directories(WorkFolder());
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return 0;
}
