// The project controllers' list fills on projects of the compiled-in database, each against
// the bare walk of the same data in the same run, so the ratio compares like with like.
//
// Unit controller base: the list of a device with 500 units (each a unit, its element id and
// its caption), against walking the device's unit vector and reading each unit's name. A fill
// that walked the units' channels or looked each unit up by number would show here.
//
// Logic function sources: the enabling check of "Add/Edit..." on a device with 256 logic
// functions of 16 sources each, against summing the source vectors' sizes directly; and the
// logic function list of that container, against walking its vector. A check that walked the
// sources, or a fill that looked into each function's sources, would show here.
//
// Tag groups: the check states of 50 groups for 1 000 tagged logic functions selected
// elsewhere, against reading the same tags' groups directly (the tags found once beforehand:
// finding an object's tag searches all tags). A state that searched the tags for each object
// would show here.
//
// Global logics: the table of all 200 ids rebuilt, against walking the placeholders and
// looking each id up in the project's vector. A fill that made global logics would show here.
//
// Available DSP functions: the list of a device over a table of 500 functions, of which the
// group filter and the device's mask keep half, against walking the table with the same
// filter. A fill that asked the table index by index would show here.
//
// Super output functions: "Add right Ch OF from this" on a function of 16 inputs of 8 sources
// each, against inserting a new function and letting it copy the left one itself. What the
// controller adds (the selection move, the edit operation, the list rebuilds) shows in the
// ratio; a rebuild per copied source would show here.
//
// GUI builds add the talkback grid's paint (TalkbackGridBench.cpp), under an offscreen
// application at 96 DPI with the pinned font.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Global/Ctrlgloballogic.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfcts.h>
#include <QXMQVLogic/Views/EditControllerObjGroups.h>
#include <QXMUtil/App/QXMApp.h>

#include <benchmark/benchmark.h>

#ifdef QXM_BENCH_CONTROLLERS_GUI
#include <PlatformQt/Fonts.h>

#include <QApplication>

#include <cstdio>
#endif

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

/// A unit with four ports and no channels.
constexpr std::uint32_t UnitPart = 910;
constexpr std::uint32_t UnitCount = 500;
// The channels go to two mixers in turn, and the benchmark expects FaderChannelCount / 2 rows for
// one of them, 1 000 here. An odd count would give the first mixer one channel more than that
// check allows.
constexpr std::uint32_t FaderChannelCount = 2000;
constexpr std::uint32_t LogicFctCount = 256;
constexpr std::uint32_t SourcesPerFct = 16;
// Group ids are narrowed to eight bits before they reach AddGroup and HasGroup, so the ids of the
// groups must stay below 256 to remain distinct.
constexpr std::uint32_t TagGroupCount = 50;
constexpr std::uint32_t TaggedCount = 1000;
constexpr std::uint32_t SOFInputCount = 16;
constexpr std::uint32_t SourcesPerSOFInput = 8;

// Measures one half of an iteration by hand. The library's own timer runs over both halves, so it
// cannot tell the controller's work from the bare walk; the callers add these seconds up and form
// the ratio from them. The steady clock does not jump when the system time is set.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database with one family device of UnitCount units.
struct TUnitsProject
{
    // Failure is not thrown but left in the members: Device stays null when the insert gives no
    // base device, and a refused unit only makes the unit vector shorter. A benchmark therefore
    // has to test Device and the sizes it relies on before it measures. The library may call a
    // benchmark function several times to find its iteration count, so this setup and the
    // destructor run repeatedly in one process.
    explicit TUnitsProject(std::uint32_t partType = UnitPart, std::uint32_t units = UnitCount)
    {
        // The registrations come before the database and the project that are built on them; the
        // destructor takes them back in the opposite order.
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // A fixed seed gives the project the same random sequence in each run, which keeps runs
        // comparable.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        // Ids are one-based and follow the insertion order: the default gives units 1 to 500, and
        // a fixture that passes 1 gets only unit 1.
        for (std::uint32_t id = 1; id <= units; ++id)
            (void)Device->InsertIOUnit(partType, id, 0, 0);
    }
    // The project has to go first, while the database and the registered types its objects came
    // from still exist. A derived fixture may already have reset it; the reset here then does
    // nothing.
    ~TUnitsProject()
    {
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Points into the project's device vector and is not owned here, so it is valid only until
    // Project is reset.
    Qvd_ns::IBaseDevice* Device = nullptr;
};

// The same device with two mixers sharing FaderChannelCount channels in turn.
struct TFaderChannelsProject : TUnitsProject
{
    /// A unit whose part allows FaderChannelCount channels on the device it comes first in.
    static constexpr std::uint32_t ChannelsPart = 914;

    // Builds on a project with a single unit. Mixer is set only once both mixers exist, so a null
    // Mixer covers a missing device as well as a missing mixer, and no channel has been inserted
    // in that case.
    TFaderChannelsProject()
        : TUnitsProject(ChannelsPart, 1)
    {
        if (!Device)
            return;
        // The device may already come with a mixer at index 0. It is then reused and
        // AddVirtualMixer runs once; otherwise it runs twice. Either way the channels are shared
        // by two mixers.
        Qvd_ns::IVirtualMixer* first = Device->GetVirtualMixer(0);
        if (!first)
            first = Device->AddVirtualMixer();
        Qvd_ns::IVirtualMixer* second = Device->AddVirtualMixer();
        if (!first || !second)
            return;
        Mixer = first;
        // Even indices go to the first mixer and odd ones to the second: 0, 2, 4 up to 1998 make 1
        // 000 channels for Mixer, the rest go to the other.
        for (std::uint32_t index = 0; index < FaderChannelCount; ++index)
            (void)(index % 2 == 0 ? first : second)->InsertFaderCh(-1);
    }

    Qvd_ns::IVirtualMixer* Mixer = nullptr;
};

// The same device with LogicFctCount logic functions of SourcesPerFct sources each.
struct TLogicFctsProject : TUnitsProject
{
    // An insert that gives no logic function ends the setup early with Functions already set. A
    // non-null Functions is thus no proof of a full vector, and the benchmarks compare its size
    // with LogicFctCount too.
    TLogicFctsProject()
        : TUnitsProject(TFaderChannelsProject::ChannelsPart, 1)
    {
        Qvd_ns::ILogic* logic = Device ? Device->GetLogic() : nullptr;
        Functions = logic ? logic->GetLogicFcts() : nullptr;
        if (!Functions)
            return;
        for (std::uint32_t index = 0; index < LogicFctCount; ++index) {
            auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(Functions->Insert(Bo_ns::END));
            if (!function)
                return;
            (void)function->SetID(index + 1, 0);
            for (std::uint32_t source = 0; source < SourcesPerFct; ++source) {
                auto* id =
                    dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END));
                // The part above DeviceShift is 1, the id TUnitsProject gave the device, and the
                // low part counts from 1. Source 0 becomes (1 << DeviceShift) | 1 and source 15
                // becomes (1 << DeviceShift) | 16. The functions all repeat these 16 values, so
                // the sources differ within a function but not between functions.
                if (id)
                    id->ReInit((1u << Qvd_ns::TLogicID::DeviceShift) | (source + 1));
            }
        }
    }

    Bo_ns::IBOBaseVector* Functions = nullptr;
};

// An application that answers the address look-ups a tag makes to find its object, from the
// project, as the program's does.
class TBenchApplication : public Qxmutil_ns::TQXMAppBase
{
public:
    // FRoot is bound before the body calls Startup, so a message that arrives during startup
    // already finds the root. The root is held by reference and not owned.
    explicit TBenchApplication(Bo_ns::IBlockObject& root)
        : FRoot(root)
    {
        (void)Startup();
    }
    // Shutdown is called here and not left to a base destructor, because DoHandleMsg still reaches
    // this class's override as long as this body runs.
    ~TBenchApplication() override { Shutdown(); }
    TBenchApplication(const TBenchApplication&) = delete;
    TBenchApplication& operator=(const TBenchApplication&) = delete;

    // Answers a single message and hands the others to the base class. The request is both input
    // and output: the UID is read from it and the object found is written back into it.
    bool DoHandleMsg(Platform::TMessage& message) override
    {
        if (message.Msg != Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID)
            return TQXMAppBase::DoHandleMsg(message);
        // WParam carries the address of the sender's request, so the sender must keep the request
        // alive until the call returns.
        auto* request = reinterpret_cast<Bo_ns::TUIDRequest*>(message.WParam);
        request->Result = FRoot.GetByUID(request->UID);
        message.Result = request->Result ? 1 : 0;
        // True says that the message was dealt with, not that an object was found. A miss shows as
        // a null request->Result and a message.Result of 0.
        return true;
    }

private:
    Bo_ns::IBlockObject& FRoot;
};

// The same device with TaggedCount logic functions, each tagged with two of TagGroupCount
// groups.
struct TTaggedProject : TUnitsProject
{
    // Each failed step returns early, which leaves Groups null, Groups too short or Tagged too
    // short. The benchmark tests these three before it uses the data.
    TTaggedProject()
        : TUnitsProject(TFaderChannelsProject::ChannelsPart, 1)
    {
        Qvd_ns::ILogic* logic = Device ? Device->GetLogic() : nullptr;
        Bo_ns::IBOBaseVector* functions = logic ? logic->GetLogicFcts() : nullptr;
        Bo_ns::IObjectTagManager* manager = Project->GetTagManager();
        Groups = manager ? manager->GetGroups() : nullptr;
        if (!functions || !Groups)
            return;
        // A tag finds its object when it is made: the application answers from now on.
        Application = std::make_unique<TBenchApplication>(*Project->AsQVO()->AsBO());
        // Tops the groups up to TagGroupCount and counts those the manager already has. The loop
        // also ends when an insert gives null, since the size would otherwise never reach the
        // limit.
        while (Groups->Size() < TagGroupCount && Groups->Insert(Bo_ns::END)) {
        }
        // The first group is index % 50 and the second (index * 7) % 50: object 1 gets the groups
        // at 1 and 7, object 43 those at 43 and 1. As 7 and 50 share no factor, both choices
        // spread evenly, 20 objects per group each. At multiples of 25 the two coincide (25 * 7 =
        // 175, and 175 % 50 = 25), so the groups at 0 and 25 are chosen for 20 objects and the
        // others for 40.
        for (std::uint32_t index = 0; index < TaggedCount; ++index) {
            auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(functions->Insert(Bo_ns::END));
            if (!function)
                return;
            (void)function->SetID(index + 1, 0);
            Bo_ns::IObjectTag* tag = function->GetObjectTag(true);
            if (!tag)
                return;
            (void)tag->AddGroup(
                static_cast<std::uint8_t>(Groups->GetByIndex(index % TagGroupCount)->GetID()));
            (void)tag->AddGroup(static_cast<std::uint8_t>(
                Groups->GetByIndex((index * 7) % TagGroupCount)->GetID()));
            // Added only after its tag exists and both groups were requested, so a full Tagged
            // proves that no step returned early.
            Tagged.push_back(function);
        }
    }

    // This body runs before the members go and before the base destructor, so resetting the
    // project here lets its objects and tags go while Application can still answer. Left to the
    // base destructor, the reset would come after Application was already destroyed.
    ~TTaggedProject()
    {
        Project.reset();
        Application.reset();
    }
    TTaggedProject(const TTaggedProject&) = delete;
    TTaggedProject& operator=(const TTaggedProject&) = delete;

    std::unique_ptr<TBenchApplication> Application;
    Bo_ns::IBOBaseVector* Groups = nullptr;
    std::vector<Qvd_ns::TLogicFct*> Tagged;
};

void BM_TagCheckStatesAgainstGroupReads(benchmark::State& state)
{
    TTaggedProject data;
    // The group count is tested with less-than because the manager may bring groups of its own
    // beyond TagGroupCount. The tagged objects come only from the fixture and have to match
    // exactly.
    if (!data.Groups || data.Groups->Size() < TagGroupCount || data.Tagged.size() != TaggedCount) {
        state.SkipWithError("the project did not get its tagged objects");
        return;
    }
    Qvlogic_ns::TEditControllerObjGroups controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(data.Groups), true, nullptr);
    controller.GetOptions()->Include(Qvlogic_ns::TEditControllerObjGroups::CheckBoxOption);
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    for (Qvd_ns::TLogicFct* function : data.Tagged)
        selection.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(function)));
    controller.SetObjects(selection);
    if (controller.GetTaggedObjects().size() != TaggedCount) {
        state.SkipWithError("the controller did not take every object");
        return;
    }
    // The groups are looked up and cast before the measurement, so the controller's half times
    // nothing but GetCheckState.
    std::vector<Bo_ns::IQXMEditObject*> groups;
    for (std::uint32_t index = 0; index < TagGroupCount; ++index)
        groups.push_back(dynamic_cast<Bo_ns::IQXMEditObject*>(data.Groups->GetByIndex(index)));
    // The states the walk over the group's tags gives are those of the objects' own tags.
    // The direct reads take the objects' tags as found once, outside the measurement.
    std::vector<Bo_ns::IObjectTag*> tags;
    for (Qvd_ns::TLogicFct* function : data.Tagged)
        tags.push_back(function->GetObjectTag(false));
    // Counts how many of the four groups tested carry an object. If none did, each state would be
    // 0 on both sides and the comparison would pass without proving anything.
    std::size_t compared = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        const auto id = static_cast<std::uint8_t>(
            data.Groups->GetByIndex(static_cast<std::uint32_t>(index))->GetID());
        std::size_t carrying = 0;
        for (Bo_ns::IObjectTag* tag : tags)
            carrying += tag && tag->HasGroup(id) ? 1 : 0;
        // 2 stands for a group carried by all the objects, 4 for one carried by some and 0 for one
        // carried by none. The group at index 1 was given to 40 of the 1 000 objects, so 4 is
        // expected there.
        const std::int32_t expected = carrying == TaggedCount ? 2 : carrying > 0 ? 4 : 0;
        if (controller.GetCheckState(groups[index]) != expected) {
            state.SkipWithError("the check states differ from the objects' own tags");
            return;
        }
        compared += carrying > 0 ? 1 : 0;
    }
    if (compared == 0) {
        state.SkipWithError("no group carried any object");
        return;
    }
    double statesSeconds = 0;
    double readSeconds = 0;
    // Both halves add to the same sum, which is handed to DoNotOptimize, so the compiler cannot
    // drop either loop as unused work.
    std::int64_t sum = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (Bo_ns::IQXMEditObject* group : groups)
            sum += controller.GetCheckState(group);
        statesSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (Bo_ns::IQXMEditObject* group : groups) {
            const auto id =
                static_cast<std::uint8_t>(dynamic_cast<Bo_ns::IBlockObject*>(group)->GetID());
            for (Bo_ns::IObjectTag* tag : tags)
                sum += tag && tag->HasGroup(id) ? 1 : 0;
        }
        readSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(sum);
    }
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["groups"] = TagGroupCount;
    state.counters["objects"] = TaggedCount;
    state.counters["states_ms"] = statesSeconds / runs * 1e3;
    state.counters["read_ms"] = readSeconds / runs * 1e3;
    // Above 1 the controller is slower than the direct reads: 6 ms of states against 2 ms of reads
    // gives 3. A read time too short for the clock gives 0 instead of a division by zero.
    state.counters["ratio"] = readSeconds > 0 ? statesSeconds / readSeconds : 0;
}
BENCHMARK(BM_TagCheckStatesAgainstGroupReads)->Unit(benchmark::kMillisecond);

// Times the rebuild of the table against the same choice made by hand, then checks that the
// rebuild left the project's vector as it was.
void BM_GlobalLogicTableAgainstPlaceholderWalk(benchmark::State& state)
{
    TUnitsProject data(UnitPart, 1);
    Qvd_ns::IGlobalData* global = data.Project->GetGlobalData();
    Bo_ns::IBOBaseVector* logics = global ? global->GetGlobalLogics() : nullptr;
    if (!logics) {
        state.SkipWithError("the project has no global logics");
        return;
    }
    Qvlogic_ns::TEditControllerGlobalLogic controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(global->AsQVO()->AsBO(), true, nullptr);
    Bo_ns::IBOBaseVector* placeholders = controller.GetPlaceholders();
    // Taken after the controller has its context and before the first measured fill; the check
    // after the loop compares against it, so a global logic made by a fill turns the run into an
    // error.
    const std::uint32_t before = logics->Size();
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < placeholders->Size(); ++index) {
            const std::uint32_t id = placeholders->GetByIndex(index)->GetID();
            // A global logic the project really has takes precedence over the placeholder with the
            // same id. The placeholder is read only when the look-up finds nothing, which gives
            // one label per id either way.
            Bo_ns::IBlockObject* shown = logics->GetByID(id);
            if (!shown)
                shown = placeholders->GetByIndex(index);
            labels += dynamic_cast<Bo_ns::IQXMEditObject*>(shown)->GetLabel().size();
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    // Two conditions have to hold: a row for each of the GlobalLogicCount ids, and an unchanged
    // vector. An error set after the loop still marks the run as failed, so its times are not
    // taken for a valid result.
    if (controller.GetElementCount(nullptr, false, true)
            != static_cast<std::int32_t>(Qvlogic_ns::TEditControllerGlobalLogic::GlobalLogicCount)
        || logics->Size() != before)
        state.SkipWithError("the table did not list every id, or made global logics");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = Qvlogic_ns::TEditControllerGlobalLogic::GlobalLogicCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_GlobalLogicTableAgainstPlaceholderWalk)->Unit(benchmark::kMillisecond);

// Both halves work on the same 500 units: the controller rebuilds its list, and the walk casts
// each vector entry to its unit object and reads the name.
void BM_UnitListAgainstUnitWalk(benchmark::State& state)
{
    TUnitsProject data;
    if (!data.Device || data.Device->GetIOUnits().Size() != UnitCount) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    Qvlogic_ns::TQXMEditCtrlOUnitBase controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Device->AsQVO()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t names = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        Bo_ns::TBOBaseVector& units = *data.Device->GetIOUnits().AsVector();
        for (std::uint32_t index = 0; index < units.Size(); ++index) {
            auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index));
            Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
            // An entry that is no unit adds 0 instead of ending the walk. The size check before
            // the loop has already made sure that the vector holds UnitCount entries.
            names += object ? object->GetNameText().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(names);
    }
    if (controller.GetElementCount(nullptr, false, true) != static_cast<std::int32_t>(UnitCount))
        state.SkipWithError("the controller did not list every unit");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["units"] = UnitCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_UnitListAgainstUnitWalk)->Unit(benchmark::kMillisecond);

// The controller lists the channels of one mixer, whereas the walk reads those of the whole
// device: 1 000 rows are timed against 2 000 labels. Keep this in mind when comparing the ratio
// with that of the other lists.
void BM_FaderChannelListAgainstChannelWalk(benchmark::State& state)
{
    TFaderChannelsProject data;
    Qvd_ns::IQVObjectVec* channels =
        data.Device && data.Device->GetAudio() ? data.Device->GetAudio()->GetFaderChs() : nullptr;
    if (!data.Mixer || !channels || channels->AsVector()->Size() != FaderChannelCount) {
        // The message carries the number of channels that were made, because a part that allows
        // fewer channels is told from a missing vector only by the count, which is 0 when there is
        // no vector.
        const std::string error = "the mixers did not get their channels: "
                                  + std::to_string(channels ? channels->AsVector()->Size() : 0);
        state.SkipWithError(error.c_str());
        return;
    }
    Qvlogic_ns::TEditControllerFaderChs controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Mixer->GetFaderChannels()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        Bo_ns::TBOBaseVector& vector = *channels->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index) {
            auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(vector.GetByIndex(index));
            labels += channel ? channel->GetLabel().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    if (controller.GetElementCount(nullptr, false, true)
        != static_cast<std::int32_t>(FaderChannelCount / 2))
        state.SkipWithError("the controller did not list the mixer's channels");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["channels"] = FaderChannelCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_FaderChannelListAgainstChannelWalk)->Unit(benchmark::kMillisecond);

// The context is the source vector of the first function only, yet the check concerns the sources
// of the whole device. That is why the counterpart sums over all the functions and why the final
// count is compared with 256 * 16 = 4 096.
void BM_SourceEnablingAgainstSizeSum(benchmark::State& state)
{
    TLogicFctsProject data;
    if (!data.Functions || data.Functions->Size() != LogicFctCount) {
        state.SkipWithError("the container did not get its logic functions");
        return;
    }
    auto* first = dynamic_cast<Qvd_ns::TLogicFct*>(data.Functions->GetByIndex(0));
    Qvlogic_ns::TEditControllerLogicFctSrc controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(first->GetSources()), true, nullptr);
    // Without a selection the check has to count the device's sources.
    (void)controller.ClearSelection(true);
    // Verifies the starting point the measurement depends on: the controller has traced the source
    // vector back to its function, and nothing is selected. With a selection the check could be
    // answered without counting.
    if (controller.GetLogicFct() != first || controller.GetSelectedCount() != 0) {
        state.SkipWithError("the controller did not take the function's sources");
        return;
    }
    double checkSeconds = 0;
    double sumSeconds = 0;
    std::size_t enabled = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Qxm_ctrls::TQXMEditControllerAction select =
            Qvlogic_ns::TEditControllerLogicFctSrc::SourceSelectAction;
        enabled += controller.IsActionEnabled(select, nullptr) ? 1 : 0;
        checkSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < data.Functions->Size(); ++index) {
            auto* function = dynamic_cast<Qvd_ns::ILogicFct*>(data.Functions->GetByIndex(index));
            // Only the size of each source vector is read, never a source, so the sum costs 256
            // steps and not 4 096.
            total += function ? function->GetSources()->Size() : 0;
        }
        sumSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(enabled);
        benchmark::DoNotOptimize(total);
    }
    if (controller.GetDeviceSourceCount() != LogicFctCount * SourcesPerFct)
        state.SkipWithError("the controller did not count every source");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["sources"] = LogicFctCount * SourcesPerFct;
    // Seconds times 1e6 gives microseconds, matching the unit this benchmark is registered with;
    // the list benchmarks use 1e3 for milliseconds.
    state.counters["check_us"] = checkSeconds / runs * 1e6;
    state.counters["sum_us"] = sumSeconds / runs * 1e6;
    state.counters["ratio"] = sumSeconds > 0 ? checkSeconds / sumSeconds : 0;
}
BENCHMARK(BM_SourceEnablingAgainstSizeSum)->Unit(benchmark::kMicrosecond);

// Uses the same fixture as the enabling check, so the functions do have 16 sources each, but the
// walk reads only their labels. Time the fill spends on sources therefore raises the ratio.
void BM_LogicFctListAgainstVectorWalk(benchmark::State& state)
{
    TLogicFctsProject data;
    if (!data.Functions || data.Functions->Size() != LogicFctCount) {
        state.SkipWithError("the container did not get its logic functions");
        return;
    }
    Qvlogic_ns::TEditControllerLogicFct controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(data.Functions), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < data.Functions->Size(); ++index) {
            auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(data.Functions->GetByIndex(index));
            labels += function ? function->GetLabel().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    if (controller.GetElementCount(nullptr, false, true)
        != static_cast<std::int32_t>(LogicFctCount))
        state.SkipWithError("the controller did not list every logic function");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["functions"] = LogicFctCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_LogicFctListAgainstVectorWalk)->Unit(benchmark::kMillisecond);

void BM_DSPFunctionListAgainstTableWalk(benchmark::State& state)
{
    // A core, and a card whose DSPs give the device its plug-in mask.
    constexpr std::uint32_t CorePart = 10;
    constexpr std::uint32_t DSPPart = 23;
    constexpr std::int32_t FunctionCount = 500;
    constexpr std::int32_t GroupFilter = 0x08;
    TUnitsProject data(CorePart, 1);
    if (data.Device)
        (void)data.Device->InsertIOUnit(DSPPart, 2, 0, 0);
    // The mask is taken from the finished device, after the second unit was added, and serves
    // twice: it is written into the records of the table and passed to IsCounted in the walk.
    const std::uint32_t mask =
        Qvlogic_ns::TEditControllerDSPPluginsAvail::PluginMaskOf(data.Device);
    if (mask == 0) {
        state.SkipWithError("the device has no plug-in mask");
        return;
    }
    // The table is shared by the whole process, so it is copied before Clear empties it and put
    // back after the measurement. There is no return between Clear and the restore; one added
    // there would leave the made-up table to whatever runs next.
    const Dspfunctions_ns::TDSPFunctions saved = Dspfunctions_ns::TDSPFunctionsInfo::GetFunctions();
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    // Even ids get the group of the filter and odd ids a group that shares no bit with it. The
    // device's own mask is in each record, so the group alone decides: 250 of the 500 functions
    // remain, the FunctionCount / 2 the check expects.
    for (std::int32_t id = 1; id <= FunctionCount; ++id) {
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = id;
        function.GroupID = id % 2 == 0 ? GroupFilter : 0x02;
        function.DSPMask = static_cast<std::int32_t>(mask);
        (void)function.Label.SetText(u"Function " + Platform::UString(id % 10, u'x'));
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
    }
    Qvlogic_ns::TEditControllerDSPPluginsAvail controller(nullptr, nullptr);
    // The same constant goes to IsCounted in the walk, so both halves keep the same records.
    controller.SetGroupFilter(GroupFilter);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Device->AsQVO()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (const auto& [key, record] : Dspfunctions_ns::TDSPFunctionsInfo::GetFunctions()) {
            if (Dspfunctions_ns::TDSPFunctionsInfo::IsCounted(record, GroupFilter, mask))
                labels += record.GetLabel().size();
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    if (controller.GetElementCount(nullptr, false, true) != FunctionCount / 2)
        state.SkipWithError("the controller did not list half the table");
    // The controller is switched off before the table it lists is emptied and refilled.
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    for (const auto& [key, record] : saved)
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(record);
    const double runs = static_cast<double>(state.iterations());
    state.counters["functions"] = FunctionCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_DSPFunctionListAgainstTableWalk)->Unit(benchmark::kMillisecond);

// The same device with one super output function of SOFInputCount inputs of
// SourcesPerSOFInput sources each; the device limit leaves room for its right channel.
struct TSuperOutputFctProject : TUnitsProject
{
    // Left stays null when the device, its audio part or the function is missing. An input that
    // cannot be made ends the setup early and shows only in SourceCount, so the benchmark tests
    // both.
    TSuperOutputFctProject()
        : TUnitsProject(TFaderChannelsProject::ChannelsPart, 1)
    {
        // The constants are a single instance for the process. The limits are replaced before the
        // first function is inserted, and the destructor loads the regular constants again so that
        // later benchmarks do not run with these.
        Qvd_ns::TConstants::Instance().LoadConstantsText(
            u"[Default]\r\nMAX_SUPER_OUTPUT_FCTS_ENH=18\r\nSOF_INPUTS_DIVIDER=2\r\n");
        Qvd_ns::IAudio* audio = Device ? Device->GetAudio() : nullptr;
        Qvd_ns::IQVObjectVec* functions = audio ? audio->GetSuperOutputFcts() : nullptr;
        Functions = functions ? functions->AsVector() : nullptr;
        Left = Functions ? AddFunction(u"Out L") : nullptr;
        if (!Left)
            return;
        Bo_ns::IBOBaseVector* inputs = Left->GetInputs();
        // A new function may already bring inputs, and a new input sources. Both are cleared
        // before filling so that the total is exactly 16 * 8 = 128.
        inputs->Clear();
        for (std::uint32_t index = 0; index < SOFInputCount; ++index) {
            auto* input = dynamic_cast<Bo_ns::IBOBaseVector*>(inputs->Insert(Bo_ns::END));
            if (!input)
                return;
            input->Clear();
            for (std::uint32_t source = 0; source < SourcesPerSOFInput; ++source)
                (void)input->Insert(Bo_ns::END);
            // The ids are renumbered once the sources are in, and those of the inputs once after
            // the outer loop, rather than after each insert.
            input->RecalcIDs(0);
        }
        inputs->RecalcIDs(0);
    }
    ~TSuperOutputFctProject() { Qvd_ns::TConstants::Instance().LoadConstants(); }

    // Appends a function, renumbers the vector and sets the label. It serves the setup and also
    // the bare half of the benchmark, where these steps are part of the measured time. Functions
    // must not be null.
    Qvd_ns::TSuperOutputFct* AddFunction(const char16_t* label)
    {
        auto* function = dynamic_cast<Qvd_ns::TSuperOutputFct*>(Functions->Insert(Bo_ns::END));
        if (!function)
            return nullptr;
        Functions->RecalcIDs(0);
        (void)function->SetLabel(label);
        return function;
    }
    std::uint32_t SourceCount(Qvd_ns::TSuperOutputFct& function) const
    {
        std::uint32_t count = 0;
        Bo_ns::IBOBaseVector* inputs = function.GetInputs();
        for (std::uint32_t index = 0; index < inputs->Size(); ++index) {
            auto* input = dynamic_cast<Bo_ns::IBOBaseVector*>(inputs->GetByIndex(index));
            count += input ? input->Size() : 0;
        }
        return count;
    }

    Bo_ns::TBOBaseVector* Functions = nullptr;
    Qvd_ns::TSuperOutputFct* Left = nullptr;
};

// Each half appends one function at index 1 and removes it again, so an iteration starts and ends
// with the left function alone at index 0. Checks, selection and removal happen outside the
// measured intervals.
void BM_RightChannelSOFAgainstTakeRFromL(benchmark::State& state)
{
    TSuperOutputFctProject data;
    if (!data.Left || data.SourceCount(*data.Left) != SOFInputCount * SourcesPerSOFInput) {
        state.SkipWithError("the function did not get its inputs and sources");
        return;
    }
    Qvlogic_ns::TEditControllerSuperOutputFct controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    double addSeconds = 0;
    double takeSeconds = 0;
    bool copied = true;
    for (auto _ : state) {
        state.PauseTiming();
        (void)controller.ClearSelection(true);
        // Given anew in each iteration, followed by selecting index 0, so that the action always
        // starts from the left function whatever the previous iteration did to the selection and
        // the vector.
        controller.SetContext(data.Functions, true, nullptr);
        (void)controller.SelectIndex(0);
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        controller.AddRightChannelFromThis();
        addSeconds += SecondsSince(start);

        state.PauseTiming();
        auto* right = dynamic_cast<Qvd_ns::TSuperOutputFct*>(data.Functions->GetByIndex(1));
        // Once false, copied stays false, so one bad iteration fails the whole run. The null test
        // stands before SourceCount, which needs an object, and the result is taken before Delete
        // removes the function.
        copied = copied && right && data.Functions->Size() == 2
                 && data.SourceCount(*right) == SOFInputCount * SourcesPerSOFInput;
        (void)controller.ClearSelection(true);
        // The action moves the selection, so it is cleared before the function goes and the
        // controller does not keep a deleted object selected.
        data.Functions->Delete(1);
        state.ResumeTiming();

        // The same data work without the controller: a new function and its copy.
        start = std::chrono::steady_clock::now();
        if (Qvd_ns::TSuperOutputFct* fresh = data.AddFunction(u"Spare"))
            fresh->TakeRFromL(data.Left);
        takeSeconds += SecondsSince(start);

        state.PauseTiming();
        data.Functions->Delete(1);
        state.ResumeTiming();
    }
    if (!copied)
        state.SkipWithError("the controller did not copy every input and source");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["sources"] = SOFInputCount * SourcesPerSOFInput;
    state.counters["add_ms"] = addSeconds / runs * 1e3;
    state.counters["take_ms"] = takeSeconds / runs * 1e3;
    state.counters["ratio"] = takeSeconds > 0 ? addSeconds / takeSeconds : 0;
}
BENCHMARK(BM_RightChannelSOFAgainstTakeRFromL)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt's environment has to be set before QApplication is made, because the platform plugin is
// chosen there. The overwrite flag 0 keeps a platform the caller has set, while the trace setting
// is forced with 1.
int main(int argc, char** argv)
{
    // Large lists leave a trace line when they go; it is not what is measured.
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
#ifdef QXM_BENCH_CONTROLLERS_GUI
    (void)setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformQt::PrepareQtEnvironment();
#endif
    Platform::InitMainThread();
#ifdef QXM_BENCH_CONTROLLERS_GUI
    // Made before the benchmark library reads the command line: QApplication takes out the
    // arguments it knows, so they are not reported as unrecognized later.
    QApplication application(argc, argv);
    if (!PlatformQt::RegisterPinnedFont()) {
        std::fprintf(stderr, "pinned font missing: %s\n", PlatformQt::PinnedFontFolder().c_str());
        // Exit code 2 tells a missing font from a wrong argument, which gives 1. Without the
        // pinned font the paint times would depend on the fonts of the machine.
        return 2;
    }
#endif
    // Comes before the benchmarks because the fixtures only add their own registrations on top of
    // it and never call it themselves. It is undone after Shutdown, when the last fixture has
    // gone.
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}
