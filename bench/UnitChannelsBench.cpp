// A unit setting up its audio channels again after a mode change, on units whose part has one
// output signal of 64 and of 1,024 single hardware channels, every channel with an output
// routing in the audio system: each run parks every channel and its routing under a
// temporary id and gives both back their ids. The yardstick, in the same run, is a bare loop
// over the same hardware channel records that builds the (id, format) pairs the channels get.
// Goal: the time per channel at 1,024 within 1.5 times that at 64, which a linear search of
// the channels or of the routings by id misses.
//
// The parts are generated into a copy of the fixture database's XML sources, which the
// program then loads in place of its compiled-in database.

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProject.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* ProgramName = "qxm_bench_unitchannels";
// The generated parts' type ids are the number of their channels above this.
constexpr std::uint32_t FirstPartType = 240;
constexpr std::uint32_t OutputBit = 0x8000;
// The two modes of the generated parts: the second switches on an empty function block.
constexpr std::uint32_t ModeBitsA = 1;
constexpr std::uint32_t ModeBitsB = 3;

std::uint32_t PartTypeOf(std::uint32_t channels)
{
    return channels == 64 ? FirstPartType : FirstPartType + 1;
}

std::string PartSource(std::uint32_t channels)
{
    std::ostringstream text;
    text << "<PART typeid=\"" << PartTypeOf(channels) << "\" name=\"Bench" << channels
         << "\" defaultlabel=\"Bench\" class=\"$Card\">\n"
         << "  <CONFIG/>\n"
         << "  <PARTMODE ID=\"0\" NAME=\"A\" ACTIVEFCTBLOCKS=\"0\"/>\n"
         << "  <PARTMODE ID=\"1\" NAME=\"B\" ACTIVEFCTBLOCKS=\"0,1\"/>\n"
         << "  <SIGNAL SignalID=\"1\" Type=\"$Line\" Output=\"1\">\n";
    for (std::uint32_t offset = 0; offset < channels; ++offset)
        text << "    <CHANNEL Name=\"Out " << offset + 1 << "\" Offset=\"" << offset
             << "\" Range=\"1\" Type=\"2\" Format=\"0\"/>\n";
    text << "  </SIGNAL>\n"
         << "  <FUNCTIONBLOCK ID=\"1\" NAME=\"B\"/>\n"
         << "</PART>\n";
    return text.str();
}

// The fixture's sources with the generated parts in their part list.
bool WriteSources(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    fs::copy(QXM_FIXTURE_XML_DIR, folder / "xml", fs::copy_options::recursive, error);
    if (error)
        return false;
    std::ofstream(folder / "xml" / "parts" / "benchchannels.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML>\n"
        << PartSource(64) << PartSource(1024) << "</XML>\n";
    const fs::path master = folder / "xml" / "master.xml";
    std::ifstream in(master);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = text.find("</PARTLIST>");
    if (end == std::string::npos)
        return false;
    text.insert(end, "  <include>parts/benchchannels.xml</include>\n  ");
    std::ofstream(master, std::ios::trunc) << text;
    return true;
}

struct TWorld
{
    TWorld()
    {
        Folder = fs::temp_directory_path() / "qxm-unitchannels-bench";
        if (!WriteSources(Folder))
            return;
        const fs::path start = fs::current_path();
        fs::current_path(Folder);
        const char* const argv[] = {ProgramName};
        Startup.StartPlatform(1, argv, u"MAIN_QV5");
        Startup.StartTraceLog();
        Qvd_ns::TQVAppBase& app = Qvd_ns::StartQVApp(Startup, true, false, false);
        fs::current_path(start);
        Manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(app.GetProjManager());
        if (!Manager || !Manager->NewProject(0))
            return;
        Qvd_ns::IQVProject& project = *Manager->GetActiveProject();
        Device = Manager->AddDevice(7, &project);
        Qvd_ns::IAudio* audio = Device ? Device->GetAudio() : nullptr;
        auto* source = audio ? dynamic_cast<Qvd_ns::TAudioID*>(
                           audio->AsSignalProvidingObject()->GetAudioID(0, 0))
                             : nullptr;
        if (!source)
            return;
        for (const std::uint32_t channels : {64u, 1024u}) {
            Qvd_ns::IIOUnit* made = Device->InsertIOUnit(PartTypeOf(channels), 0, 0, 0);
            Qvd_ns::TIOUnit* unit = made ? made->AsIOUnitObject() : nullptr;
            if (!unit || unit->GetChannels()->AsVector()->Size() != channels)
                return;
            Bo_ns::TBOBaseVector& list = *unit->GetChannels()->AsVector();
            for (std::uint32_t index = 0; index < list.Size(); ++index) {
                auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(list.GetByIndex(index));
                if (!channel || !channel->SetOutputSource(*source, 0))
                    return;
            }
            Units[channels] = unit;
        }
        Ready = audio->GetOutputRoutings()->AsVector()->Size() == 64 + 1024;
    }
    ~TWorld()
    {
        Startup.Stop();
        std::error_code error;
        fs::remove_all(Folder, error);
    }
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    Bo_ns::TQXMStartup Startup;
    fs::path Folder;
    Qvd_ns::TQVProjectManager* Manager = nullptr;
    Qvd_ns::IBaseDevice* Device = nullptr;
    std::map<std::uint32_t, Qvd_ns::TIOUnit*> Units;
    bool Ready = false;
};

TWorld& World()
{
    static TWorld world;
    return world;
}

Qvd_ns::TIOUnit* UnitOf(benchmark::State& state)
{
    TWorld& world = World();
    if (!world.Ready) {
        state.SkipWithError("no units generated");
        return nullptr;
    }
    return world.Units[static_cast<std::uint32_t>(state.range(0))];
}

void SetPerChannel(benchmark::State& state)
{
    state.counters["ns/channel"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate
                                                          | benchmark::Counter::kInvert);
}

void BM_BareChannelRecords(benchmark::State& state)
{
    Qvd_ns::TIOUnit* unit = UnitOf(state);
    if (!unit)
        return;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::TObjectsList signalList;
    (void)database->ListSignals(unit->GetPartInfo(), unit->GetModeBits(), signalList, 0xC0000000);
    auto* signal =
        signalList.Empty()
            ? nullptr
            : dynamic_cast<Hwinfo_ns::IHWSignal*>(signalList[0].GetObject<Bo_ns::IHWInfo>());
    Hwinfo_ns::THWDBObjectVector* records = nullptr;
    if (signal)
        (void)database->GetChannelVector(signal, records);
    if (!records) {
        state.SkipWithError("no channel records");
        return;
    }
    const std::uint32_t base = 0x100;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (auto _ : state) {
        pairs.clear();
        for (std::uint32_t index = 0; index < records->Size(); ++index) {
            auto* record = dynamic_cast<Bo_ns::IHWInfo*>(records->GetByIndex(index));
            if (!record)
                continue;
            Bo_ns::TQXMPropertyManager* values = record->AsPropertyManager();
            const auto offset = values->GetPropValue<std::uint32_t>(u"Offset", false);
            const auto format = values->GetPropValue<std::uint32_t>(u"Format", false);
            pairs.emplace_back((base + offset) | OutputBit, format & 3);
        }
        benchmark::DoNotOptimize(pairs.data());
    }
    SetPerChannel(state);
}
BENCHMARK(BM_BareChannelRecords)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Each run comes from the other mode, so both modes' runs are measured alike.
void BM_InitAudioAfterModeChange(benchmark::State& state)
{
    Qvd_ns::TIOUnit* unit = UnitOf(state);
    if (!unit)
        return;
    Hwinfo_ns::IHWPartInfo* part = unit->GetPartInfo();
    bool inB = false;
    for (auto _ : state) {
        state.PauseTiming();
        inB = !inB;
        (void)unit->SetModeBits(inB ? ModeBitsB : ModeBitsA, 0xFFFFFFFF);
        const Qvd_ns::TIOUnit::TPreviousState previous{unit->GetTypeID(),
                                                       inB ? ModeBitsA : ModeBitsB, 0};
        state.ResumeTiming();
        unit->InitAudio(part, previous);
    }
    if (unit->GetChannels()->AsVector()->Size() != static_cast<std::uint32_t>(state.range(0)))
        state.SkipWithError("the unit lost channels");
    SetPerChannel(state);
}
BENCHMARK(BM_InitAudioAfterModeChange)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
