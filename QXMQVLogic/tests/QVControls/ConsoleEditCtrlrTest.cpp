/*
 * Exercises the controller that edits a console: filtering console types by criteria, searching in
 * the background for types that fit the mounted modules, switching the type, and handling edits,
 * drags and deletions. Binding or changing a console starts a search, whose result arrives through
 * the main thread's queue, so the tests pump that queue with WaitForSearch before they look at
 * results. The static filter is also called directly and needs no thread. A derived fixture near
 * the end uses a desk with a built-in controller to check the cables between modules and
 * controller ports.
 */
#include "RecordingPartsView.h"

#include <Components/Threads/AsynchExecBase.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/QVControls/Console/CECFilterIntchgCons.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Qvlogic_ns {

namespace {

using Criterion = TConsoleCriterion;

// Part types of the fixture's console file.
constexpr std::uint32_t Placeholder = 20;
// The desk takes a module at slot 3, which none of the frames in group 1 can offer.
constexpr std::uint32_t Desk = 24;
// The frames differ in what they can hold: S has one slot, M has two, and L has a second and a
// wide one. A module at slot 2 therefore rules out S, and a wide module leaves L.
constexpr std::uint32_t FrameS = 70;
constexpr std::uint32_t FrameM = 71;
constexpr std::uint32_t FrameL = 72;
constexpr std::uint32_t Module = 73;
constexpr std::uint32_t WideModule = 74;
// Not in the part database. The filter skips it and SetConsoleType refuses it.
constexpr std::uint32_t NoSuchType = 9999;

// Reports cancelled once the result list holds the given number of entries.
class TCancelAtCount : public Qxmthreads_ns::IQXMAsyncExecInfo
{
public:
    // Keeps a reference to the result list, so the same list must be given to the filter; a copy
    // would never reach the count.
    TCancelAtCount(const Bo_ns::TObjectsList& result, std::uint32_t count)
        : FResult(result)
        , FCount(count)
    {}
    // Reads the live count on each call: with a limit of 2 the answer turns to true as soon as the
    // second type has been added.
    bool IsCancelled() override { return FResult.Count() >= FCount; }
    bool IsInitialized() override { return true; }
    std::int32_t GetPriority() override { return 0; }
    std::int64_t GetTaskStartTime() override { return 0; }
    Qxmthreads_ns::IQXMAsyncTask* GetTask() override { return nullptr; }

private:
    const Bo_ns::TObjectsList& FResult;
    std::uint32_t FCount;
};

// Keeps order and duplicates, which matters for lists such as the automatic prefilter, where one
// type can come from two groups.
std::vector<std::int32_t> Ids(const Bo_ns::TObjectsList& list)
{
    std::vector<std::int32_t> ids;
    for (const Bo_ns::TListObject& entry : list)
        ids.push_back(entry.GetID());
    return ids;
}

// The entries carry a type number without caption, data or part object; the filter attaches the
// hardware info to the types it accepts.
Bo_ns::TObjectsList Types(std::initializer_list<std::uint32_t> types)
{
    Bo_ns::TObjectsList list(u"TEST_TYPES", nullptr);
    for (std::uint32_t type : types)
        list.Add(Bo_ns::TListObject(static_cast<std::int32_t>(type), u"", 0));
    return list;
}

std::vector<std::uint32_t> Kinds(const TConsoleCriterionList& criteria)
{
    std::vector<std::uint32_t> kinds;
    for (const Criterion& criterion : criteria)
        kinds.push_back(criterion.Kind);
    return kinds;
}

// Binds the controller to a project, a search service and a parts view that records calls. No
// console is bound yet, so a test decides when the first search starts.
class ConsoleEditCtrlrTest : public Testing::TControllerFixture
{
protected:
    ConsoleEditCtrlrTest()
    {
        // Has to be set before a console is bound, because binding already starts a search on this
        // service.
        Ctrl.SetAsyncManager(&Service);
        // The hosts admit status 0 (the mask starts empty).
        Ctrl.SetItemStatusMask(1);
        Ctrl.SetOnGetUndoManager([this] { return Project->GetUndoManager(); });
        // The begin step of a search reports an empty list to clear the owner's view. Those calls
        // are dropped here, so the size of Results counts the searches that ended with groups.
        Ctrl.SetOnUpdateAvailableConsolesEnd(
            [this](TQXMConsoleEditCtrlr*, const TConsoleGroups& groups) {
                if (!groups.empty())
                    Results.push_back(groups);
            });
        // One part that fits a normal slot, one that needs a wide slot, a console type and a
        // display: the parts search has to sort out the last three on a small frame.
        for (std::uint32_t type : {Module, WideModule, FrameS, DisplayPart})
            View.Candidates.push_back(TPartIDModeID{type, 0, Database->GetPart(type)});
    }

    // The end handler writes into Results, which is declared after Ctrl and so destroyed before
    // it. The shutdown belongs here, where all members still exist.
    ~ConsoleEditCtrlrTest() override { Ctrl.Shutdown(); }

    Qvd_ns::TIOUnit& AddConsole(std::uint32_t type) { return AddUnit(type); }

    // Connects port 1 of a new module to the given slot of the console. It throws instead of using
    // a fatal assertion, because those need a function that returns void and this one returns the
    // module.
    Qvd_ns::TIOUnit&
    Mount(Qvd_ns::TIOUnit& console, std::uint32_t slot, std::uint32_t type = Module)
    {
        Qvd_ns::TIOUnit& module = AddUnit(type);
        if (!console.ConnectPart(slot, module, 1, 0))
            throw std::runtime_error("the module does not mount");
        return module;
    }

    // The number under which the device knows the unit, as DeleteIOUnit and the item idents take
    // it.
    static std::uint32_t NumberOf(Qvd_ns::IIOUnit& unit) { return unit.AsQVO()->AsBO()->GetID(); }

    // Pumps the main thread's queue until the condition holds; false at the safety limit.
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        // A steady clock, so that a change of the system time neither cuts the wait short nor
        // prolongs it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The condition comes first: if it already holds, no message is processed. Tests that must
        // rule out a late second result therefore call ProcessMessages once more themselves.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::yield();
            Platform::ProcessMessages();
        }
        return true;
    }

    // Results accumulate over a test, so the argument is a total: after one search has been
    // awaited, the next needs 2, unless Results was cleared. The second condition keeps the wait
    // going if another search is still running.
    bool WaitForSearch(std::size_t results = 1)
    {
        return PumpUntil([&] { return Results.size() >= results && !Ctrl.IsSearchingConsoles(); });
    }

    // The status filter is a bit mask in which bit n admits item status n, so the default 1 admits
    // status 0. The filter's return value goes to LastFound, since the list itself is returned.
    Bo_ns::TObjectsList Filter(Qvd_ns::IIOUnit* console,
                               const TConsoleCriterionList& criteria,
                               const Bo_ns::TObjectsList& prefilter,
                               bool returnFirst = false,
                               std::int32_t statusFilter = 1)
    {
        Bo_ns::TObjectsList result(u"TEST_RESULT", nullptr);
        LastFound = TQXMConsoleEditCtrlr::FilterInterchangeTypes(
            console, criteria, result, prefilter, Qxmthreads_ns::TQXMAsyncExecDummy::Instance(),
            returnFirst, statusFilter);
        return result;
    }

    // The mount interfaces are collected first because the criteria are built from them. With
    // newPart 0 the part is null and no criterion for a free port is added.
    TConsoleCriterionList CriteriaOf(Qvd_ns::IIOUnit& console, std::uint32_t newPart = 0)
    {
        Bo_ns::TObjectsList mounts(u"TEST_MNTIFS", nullptr);
        TQXMConsoleEditCtrlr::UpdateMountInterfaces(&console, mounts);
        TConsoleCriterionList criteria;
        (void)TQXMConsoleEditCtrlr::BuildCriterionList(
            &console, newPart ? Database->GetPart(newPart) : nullptr, criteria, mounts);
        return criteria;
    }

    // Tests clear the log right before the call they check, so that lines from binding or earlier
    // searches do not enter the comparison.
    TCapturedFormatter Log{u"-debug:0x2005"};
    // Declared before Ctrl, so the service outlives the controller that runs its searches on it.
    Qxmthreads_ns::TQXMAsynchServiceBase Service;
    TQXMConsoleEditCtrlr Ctrl;
    TRecordingPartsView View;
    std::vector<TConsoleGroups> Results;
    bool LastFound = false;
};

}  // namespace

TEST_F(ConsoleEditCtrlrTest, AConsoleWithoutModulesKeepsOnlyItsItemStatus)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Log.Clear();
    // Even an empty console yields one criterion, so an empty list does not occur by this way; the
    // tests that want one pass it by hand.
    EXPECT_EQ(Kinds(CriteriaOf(console)), std::vector<std::uint32_t>{Criterion::cctItemStatus});
    EXPECT_EQ(Log.TailsFrom("CEC::BuildCriterionList"),
              std::vector<std::string>{"CEC::BuildCriterionList done count-cctHasPortType = 0, "
                                       "count-cctHasPortIDType = 0"});
}

TEST_F(ConsoleEditCtrlrTest, MountedModulesComeFirstInMountOrderThenStatusThenTheNewPart)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameL);
    // Mounted at slot 2 first and slot 1 second, so the port order 1, 2 expected below cannot come
    // from the order of the mounts or the unit numbers.
    Mount(console, 2);
    Mount(console, 1);
    Log.Clear();
    const TConsoleCriterionList criteria = CriteriaOf(console, Module);
    EXPECT_EQ(Kinds(criteria),
              (std::vector<std::uint32_t>{Criterion::cctHasPortIDType, Criterion::cctHasPortIDType,
                                          Criterion::cctItemStatus, Criterion::cctHasPortType}));
    ASSERT_EQ(criteria.size(), 4u);
    EXPECT_EQ(criteria[0].PortID, 1u);
    EXPECT_EQ(criteria[1].PortID, 2u);
    EXPECT_NE(criteria[0].Interface, nullptr);
    EXPECT_NE(criteria[3].Interface, nullptr);
    EXPECT_EQ(TQXMConsoleEditCtrlr::CountCriteria(criteria, 3), 3u);
    EXPECT_EQ(Log.TailsFrom("CEC::BuildCriterionList"),
              std::vector<std::string>{"CEC::BuildCriterionList done count-cctHasPortType = 1, "
                                       "count-cctHasPortIDType = 2"});
}

TEST_F(ConsoleEditCtrlrTest, WithoutAConsoleNothingPasses)
{
    // An empty criteria list would accept the known types, so the empty result comes from the
    // missing console alone.
    EXPECT_TRUE(Filter(nullptr, {}, Types({FrameS, FrameM})).Empty());
    EXPECT_FALSE(LastFound);
}

TEST_F(ConsoleEditCtrlrTest, EmptyCriteriaAcceptEveryKnownTypeInPrefilterOrder)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Log.Clear();
    // The unknown type drops out without ending the run: 3 types go in, 2 come out, and the two
    // keep their order. M and L style status rules do not apply, since there is no status
    // criterion.
    const Bo_ns::TObjectsList result = Filter(&console, {}, Types({FrameL, NoSuchType, FrameS}));
    EXPECT_TRUE(LastFound);
    EXPECT_EQ(Ids(result), (std::vector<std::int32_t>{FrameL, FrameS}));
    EXPECT_NE(result[0].GetObject<Bo_ns::IHWInfo>(), nullptr);
    EXPECT_EQ(Log.TailsFrom("CEC::FilterInterchangeTypes"),
              std::vector<std::string>{"CEC::FilterInterchangeTypes done count = 2, crit-size = 0, "
                                       "prefilter-size = 3, return-first = \"no\""});
}

TEST_F(ConsoleEditCtrlrTest, ReturnFirstGivesTheFirstAcceptedType)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Log.Clear();
    // The unknown type is passed over, M is taken, and S is not added although it would be
    // accepted too.
    EXPECT_EQ(Ids(Filter(&console, {}, Types({NoSuchType, FrameM, FrameS}), true)),
              std::vector<std::int32_t>{FrameM});
    EXPECT_TRUE(Log.TailsFrom("CEC::FilterInterchangeTypes")
                    .back()
                    .ends_with("prefilter-size = 3, return-first = \"yes\""));
}

// A type passes if its status bit is in the filter or its status equals that of the current
// console. For console M with filter 0x1, S passes by the filter and M by its own status 1; for
// console L with filter 0x0, L and the placeholder pass because both count as 3.
TEST_F(ConsoleEditCtrlrTest, ItemStatusPassesByFilterOrByTheConsolesOwnStatus)
{
    struct TCase
    {
        std::uint32_t Console;
        std::int32_t StatusFilter;
        std::vector<std::int32_t> Passing;
    };
    // S has status 0, M status 1, L none (counted as 3), as the placeholder.
    const TCase cases[] = {
        {FrameS, 0x1, {FrameS}},
        {FrameS, 0x2, {FrameS, FrameM}},
        {FrameS, 0x8, {FrameS, FrameL, Placeholder}},
        {FrameM, 0x1, {FrameS, FrameM}},
        {FrameL, 0x0, {FrameL, Placeholder}},
    };
    for (const TCase& test : cases) {
        // A new console per case, so that the own status is the one of the type under test.
        Qvd_ns::TIOUnit& console = AddConsole(test.Console);
        const TConsoleCriterionList criteria = CriteriaOf(console);
        EXPECT_EQ(Ids(Filter(&console, criteria, Types({FrameS, FrameM, FrameL, Placeholder}),
                             false, test.StatusFilter)),
                  test.Passing)
            << test.Console << " / " << test.StatusFilter;
    }
}

TEST_F(ConsoleEditCtrlrTest, ACancelKeepsWhatWasAcceptedBeforeIt)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Bo_ns::TObjectsList result(u"TEST_RESULT", nullptr);
    // Watches the very list the filter fills; after S and M the count of 2 stops the run, and L
    // and the placeholder stay out.
    TCancelAtCount cancel(result, 2);
    // The answer is true, because types had been accepted before the cancel.
    EXPECT_TRUE(TQXMConsoleEditCtrlr::FilterInterchangeTypes(
        &console, {}, result, Types({FrameS, FrameM, FrameL, Placeholder}), cancel, false, 0xF));
    EXPECT_EQ(Ids(result), (std::vector<std::int32_t>{FrameS, FrameM}));
}

TEST_F(ConsoleEditCtrlrTest, APortTypeCriterionNeedsAFreePortThatTakesThePart)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    // The mounted module adds a criterion for slot 1, and the new part needs a further free port
    // beside it. The filter 0xF admits status 0 to 3, so differences in the results come from the
    // ports alone.
    Mount(console, 1);
    // S keeps its one slot busy; M has a second one, L a second and a wide one.
    EXPECT_EQ(Ids(Filter(&console, CriteriaOf(console, Module), Types({FrameS, FrameM, FrameL}),
                         false, 0xF)),
              (std::vector<std::int32_t>{FrameM, FrameL}));
    EXPECT_EQ(Ids(Filter(&console, CriteriaOf(console, WideModule), Types({FrameS, FrameM, FrameL}),
                         false, 0xF)),
              std::vector<std::int32_t>{FrameL});
}

TEST_F(ConsoleEditCtrlrTest, FilterModesRewritesTheListAndAnswersPartModes)
{
    // The article part's mode 2 has item status 2, which the filter does not admit.
    Qvd_ns::TIOUnit& unit = AddUnit(12);
    Bo_ns::TObjectsList modes(u"TEST_MODES", nullptr);
    modes.Add(Bo_ns::TListObject(2, u"", 0));
    // With no admitted mode the answer is false and the list names the part instead: type 12 as
    // the ID and the refused mode 2 as the data.
    EXPECT_FALSE(Ctrl.FilterModes(&unit, modes));
    ASSERT_EQ(modes.Count(), 1u);
    EXPECT_EQ(modes[0].GetID(), 12);
    EXPECT_EQ(modes[0].GetData(), 2);

    modes.Clear();
    modes.Add(Bo_ns::TListObject(0, u"", 0));
    modes.Add(Bo_ns::TListObject(2, u"", 0));
    // Mode 0 is admitted, so the answer is true and the list is reduced to it, now with the
    // hardware info attached.
    EXPECT_TRUE(Ctrl.FilterModes(&unit, modes));
    ASSERT_EQ(modes.Count(), 1u);
    EXPECT_EQ(modes[0].GetID(), 0);
    EXPECT_EQ(modes[0].GetData(), 0);
    EXPECT_NE(modes[0].GetObject<Bo_ns::IHWInfo>(), nullptr);
}

// Each of the four bindings flips the state and fires the event once: off for the real console, on
// for none, off for the real one, on for the placeholder.
TEST_F(ConsoleEditCtrlrTest, AutomaticSwitchingIsOnExactlyForNoneOrThePlaceholder)
{
    Qvd_ns::TIOUnit& real = AddConsole(FrameS);
    Qvd_ns::TIOUnit& placeholder = AddConsole(Placeholder);
    int switched = 0;
    Ctrl.SetOnACTSEnabledChanged([&](TQXMConsoleEditCtrlr*) { ++switched; });
    EXPECT_TRUE(Ctrl.IsACTSEnabled());
    Ctrl.SetConsoleUnit(&real);
    EXPECT_FALSE(Ctrl.IsACTSEnabled());
    Ctrl.SetConsoleUnit(nullptr);
    EXPECT_TRUE(Ctrl.IsACTSEnabled());
    Ctrl.SetConsoleUnit(&real);
    Ctrl.SetConsoleUnit(&placeholder);
    EXPECT_TRUE(Ctrl.IsACTSEnabled());
    EXPECT_EQ(switched, 4);
    EXPECT_EQ(Ctrl.GetConsoleUnitIdent().GetUnit(), NumberOf(placeholder));
}

TEST_F(ConsoleEditCtrlrTest, SettingTheSameTypeRecordsNoStep)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    // The first search must be over, so that the groups compared below are filled and nothing
    // changes them in the background.
    ASSERT_TRUE(WaitForSearch());
    const std::uint32_t steps = UndoStepCount();
    const std::size_t groups = Ctrl.GetConsoleGroups().size();
    Log.Clear();
    // The current type and an unknown type are both refused before anything is touched: no undo
    // step, no log line and no restart.
    EXPECT_FALSE(Ctrl.SetConsoleType(Bo_ns::TListObject(FrameS, u"", 0), true));
    EXPECT_FALSE(Ctrl.SetConsoleType(Bo_ns::TListObject(NoSuchType, u"", 0), true));
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(console.GetTypeID(), FrameS);
    // Nothing was stopped or cleared.
    EXPECT_EQ(Ctrl.GetConsoleGroups().size(), groups);
    EXPECT_TRUE(Log.TailsFrom("CHanging console type").empty());
}

TEST_F(ConsoleEditCtrlrTest, ANewTypeIsOneUndoStepAndRestartsTheSearch)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    // Waits for the search of the binding, so that the stops, steps and results counted from here
    // belong to the type change.
    ASSERT_TRUE(WaitForSearch());
    std::vector<std::pair<std::int32_t, std::int32_t>> stops;
    Ctrl.SetOnEditStop([&](const TUECEditStopSource& source) {
        stops.emplace_back(source.Controller->GetLastEditType(),
                           source.Controller->GetLastEditResult());
    });
    const std::uint32_t steps = UndoStepCount();
    Results.clear();
    Log.Clear();
    EXPECT_TRUE(Ctrl.SetConsoleType(Bo_ns::TListObject(FrameM, u"", 0), true));
    EXPECT_EQ(console.GetTypeID(), FrameM);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Change console type.");
    // Exactly one stop is reported, with edit type 16 and result 3.
    EXPECT_EQ(stops, (std::vector<std::pair<std::int32_t, std::int32_t>>{{16, 3}}));
    EXPECT_EQ(Log.TailsFrom("CHanging console type").size(), 1u);
    // The new search is already running when SetConsoleType returns, without a turn of the queue.
    EXPECT_TRUE(Ctrl.IsSearchingConsoles());
    ASSERT_TRUE(WaitForSearch());
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_RACK");
    Undo();
    EXPECT_EQ(console.GetTypeID(), FrameS);
}

// The type changes without waiting for the search of the binding. The group name tells the runs
// apart: L without modules would give CG_NONE, M gives CG_RACK.
TEST_F(ConsoleEditCtrlrTest, ATypeChangeDuringASearchKeepsTheOldResultAway)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameL);
    Ctrl.SetConsoleUnit(&console);
    // The first search may have ended on the worker already; its end step would wait in the
    // main thread's queue, which the change empties.
    EXPECT_TRUE(Ctrl.SetConsoleType(Bo_ns::TListObject(FrameM, u"", 0), false));
    ASSERT_TRUE(WaitForSearch());
    // WaitForSearch returns at the first result, so this further turn gives a stale one the chance
    // to show up before the count is checked.
    Platform::ProcessMessages();
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_RACK");
}

// With the module at slot 2 the small frame does not fit; once the module is deleted, S appears in
// group 2 again. That S is in the single result shows that it comes from the run after the
// deletion.
TEST_F(ConsoleEditCtrlrTest, AModuleGoneBehindItsBackStopsTheSearchAndStartsItAgain)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Qvd_ns::TIOUnit& module = Mount(console, 2);
    Ctrl.SetConsoleUnit(&console);
    const auto device = static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    const auto number = static_cast<std::uint16_t>(NumberOf(module));
    // The ident needs the device number beside the unit number, and port 0 stands for the unit
    // itself.
    Ctrl.SetSelectedUnit(
        Qvd_ns::TBUnitItemIdent(number, 0, Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, device));
    ASSERT_EQ(Ctrl.GetSelectedUnit(), &module);
    ASSERT_TRUE(Ctrl.IsSearchingConsoles());
    // Another editor deletes it through the device, not through this controller.
    ASSERT_TRUE(Device->DeleteIOUnit(number));
    // The deletion stops the running search at once, but the new one starts later from the queue,
    // while WaitForSearch pumps it.
    EXPECT_FALSE(Ctrl.IsSearchingConsoles());
    EXPECT_EQ(Ctrl.GetSelectedUnit(), nullptr) << "the selection lets go of it";
    // The ident still holds the number of the deleted unit, so a null selected unit does not mean
    // an empty ident.
    EXPECT_EQ(Ctrl.GetSelectedIdent().GetUnit(), number);
    ASSERT_TRUE(WaitForSearch());
    Platform::ProcessMessages();
    // Only the run after the deletion reports: the small frame fits again.
    ASSERT_EQ(Results.size(), 1u);
    ASSERT_NE(Results[0].FindGroup(2), nullptr);
    EXPECT_EQ(Ids(*Results[0].FindGroup(2)), (std::vector<std::int32_t>{FrameS, FrameM}));
}

// Unlike a deleted module, a deleted console leaves nothing to search for: the ident goes to 0 and
// no new run follows, even after the queue has been processed.
TEST_F(ConsoleEditCtrlrTest, AConsoleGoneBehindItsBackIsForgotten)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(Ctrl.IsSearchingConsoles());
    ASSERT_TRUE(Device->DeleteIOUnit(NumberOf(console)));
    EXPECT_EQ(Ctrl.GetConsoleUnit(), nullptr);
    EXPECT_EQ(Ctrl.GetConsoleUnitIdent().GetUnit(), 0u);
    EXPECT_FALSE(Ctrl.IsSearchingConsoles());
    Platform::ProcessMessages();
    EXPECT_TRUE(Results.empty());
}

TEST_F(ConsoleEditCtrlrTest, TheSearchListsTheGroupsAndTheLaterGroupOfAType)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    ASSERT_EQ(Results.size(), 1u);
    const TConsoleGroups& groups = Results[0];
    ASSERT_EQ(groups.size(), 3u);
    // S passes by the status mask and M by being the current status; L and the placeholder, which
    // have no status, are left out.
    EXPECT_EQ(Ids(groups[0]), (std::vector<std::int32_t>{FrameS, FrameM}));
    EXPECT_EQ(groups[1].GetGroupID(), 2u);
    EXPECT_EQ(Ids(*groups.FindGroup(3)), std::vector<std::int32_t>{FrameM});
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_RACK");
    // Group 1 is left out of the automatic prefilter.
    EXPECT_EQ(Ids(Ctrl.GetPrefilterAuto()), (std::vector<std::int32_t>{FrameS, FrameM, FrameM}));
}

TEST_F(ConsoleEditCtrlrTest, TheBeginStepEmptiesTheOwnersListsAtOnce)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    int emptied = 0;
    // Replaces the fixture's handler, so Results no longer grows from here on.
    Ctrl.SetOnUpdateAvailableConsolesEnd([&](TQXMConsoleEditCtrlr*, const TConsoleGroups& groups) {
        emptied += groups.empty() ? 1 : 0;
    });
    // The empty list is reported before this call returns: the test does not pump the queue before
    // it checks the count.
    Ctrl.UpdateAvailableConsoles(TQXMConsoleEditCtrlr::SYNCH_UPDTAVLBLCONS);
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(Ctrl.GetConsoleGroups().empty());
}

// Binding starts one run and the two calls start two more, yet a single result arrives, because
// each start cancels the run before it.
TEST_F(ConsoleEditCtrlrTest, ASecondStartCancelsTheFirst)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    Ctrl.UpdateAvailableConsoles(TQXMConsoleEditCtrlr::SYNCH_UPDTAVLBLCONS);
    Ctrl.UpdateAvailableConsoles(TQXMConsoleEditCtrlr::SYNCH_UPDTAVLBLCONS);
    ASSERT_TRUE(WaitForSearch());
    // Nothing else is queued: a further turn of the queue brings no second result.
    Platform::ProcessMessages();
    EXPECT_EQ(Results.size(), 1u);
}

// The list of group 1 is not filtered, so it stays the one group in the result. The console does
// not belong to the types found, and the group name stays empty.
TEST_F(ConsoleEditCtrlrTest, GroupOneIsListedEvenWhenNoneOfItsTypesFit)
{
    // A module in the desk's second slot: no console of group 1 has a place for it there.
    Qvd_ns::TIOUnit& console = AddConsole(Desk);
    Mount(console, 3);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    ASSERT_EQ(Results.size(), 1u);
    ASSERT_EQ(Results[0].size(), 1u);
    EXPECT_EQ(Results[0][0].GetGroupID(), 1u);
    EXPECT_EQ(Ids(Results[0][0]), (std::vector<std::int32_t>{Placeholder, FrameS, FrameM, FrameL}));
    EXPECT_TRUE(Ctrl.GetConsoleGroupName().empty());
}

TEST_F(ConsoleEditCtrlrTest, WithModulesGroupOneNeverNamesTheGroup)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameL);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    // Without modules L is named by group 1, the group for everything; with a module mounted the
    // same type gets no name, although group 1 is still listed first.
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_NONE");

    Qvd_ns::TIOUnit& other = AddConsole(FrameL);
    Mount(other, 1);
    // Cleared so that WaitForSearch waits for the search of the second console and Results[0] is
    // its result.
    Results.clear();
    Ctrl.SetConsoleUnit(&other);
    ASSERT_TRUE(WaitForSearch());
    ASSERT_FALSE(Results[0].empty());
    EXPECT_EQ(Results[0][0].GetGroupID(), 1u);
    EXPECT_TRUE(Ctrl.GetInterchangeFilterTask()->GetGroupName().empty());
}

// The loop runs on a worker while the main thread goes on editing: a module deleted after the
// begin step is neither read nor forgotten by the run that had already begun. The steps are
// taken here one after the other, as the executor takes them, without a thread.
TEST_F(ConsoleEditCtrlrTest, AModuleDeletedAfterTheBeginStepStillCountsForThatRun)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameL);
    Qvd_ns::TIOUnit& module = Mount(console, 1);
    Ctrl.SetConsoleUnit(&console);
    // The controller's own search has to be over, so that the task driven by hand below is the one
    // that runs.
    ASSERT_TRUE(WaitForSearch());
    // A task of the test's own on the same controller. It is not handed to the service, so the
    // test can put the deletion exactly between the begin step and the loop.
    TCECFilterIntchgCons search(&Ctrl);
    search.DoBeginTask();
    ASSERT_TRUE(Device->DeleteIOUnit(NumberOf(module)));
    search.TaskRunLoop();
    ASSERT_FALSE(search.GetGroups().empty());
    EXPECT_EQ(search.GetGroups()[0].GetGroupID(), 1u);
    // With the module mounted group 1 names nothing; a run begun without it names group 1.
    EXPECT_TRUE(search.GetGroupName().empty());
    // The same task object can be started again; its begin step takes the console as it is now,
    // without the module.
    search.DoBeginTask();
    search.TaskRunLoop();
    EXPECT_EQ(search.GetGroupName(), u"CONSOLEGROUP.CG_NONE");
}

TEST_F(ConsoleEditCtrlrTest, AGroupNameSetsTheTreeRootByItsShortName)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    Ctrl.SetPartsBrowseView(&View);
    // The first call changes the root and answers true; the repeated name answers false and does
    // not set the root of the view again, which is why one entry is recorded.
    EXPECT_TRUE(Ctrl.SetFilterTreeRoot(u"CONSOLEGROUP.CG_NONE", true));
    EXPECT_FALSE(Ctrl.SetFilterTreeRoot(u"CONSOLEGROUP.CG_NONE", true));
    EXPECT_EQ(View.Roots, std::vector<std::string>{"ALL MODULES"});
    // ACTS is off for a real console: the group's own types.
    EXPECT_EQ(Ids(Ctrl.GetPrefilter()),
              (std::vector<std::int32_t>{Placeholder, FrameS, FrameM, FrameL}));
}

TEST_F(ConsoleEditCtrlrTest, APartDragOnARealConsoleTakesTheFirstMatchOnly)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Mount(console, 1);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    // Has to follow the binding, which switches it off for a real console.
    Ctrl.SetACTSEnabled(true);
    TConsoleGroups groups;
    groups.emplace_back(2);
    // The order decides the outcome: S has its one slot in use, so L is the first match and is
    // taken before M, which would fit as well.
    groups.back().Assign(Types({FrameS, FrameL, FrameM}));
    // The end step is called directly to put a known group list into the controller in place of
    // what the search found.
    Ctrl.UpdateAvailableConsolesEnd(u"", groups);
    // L has no item status, so without this wider mask it would not pass.
    Ctrl.SetItemStatusMask(0xF);
    bool changed = false;
    bool handled = false;
    Log.Clear();
    Ctrl.HandlePartDragBegin(Database->GetPart(Module), changed, handled);
    EXPECT_TRUE(handled);
    // The criteria are the mounted module, the status and the free port for the new part: 3 in
    // all. The search ends at the first match, so the count is 1.
    EXPECT_TRUE(changed);
    EXPECT_EQ(console.GetTypeID(), FrameL);
    EXPECT_EQ(
        Log.TailsFrom("CEC::SwitchConsolePartType"),
        std::vector<std::string>{"CEC::SwitchConsolePartType - FilterInterchangeTypes(auto ON) "
                                 "done count = 1, crit-size = 3, prefilter-size = 3"});
}

TEST_F(ConsoleEditCtrlrTest, APartDragOnThePlaceholderSwitchesToARealTypeAsOneStep)
{
    Qvd_ns::TIOUnit& console = AddConsole(Placeholder);
    Ctrl.SetPartsBrowseView(&View);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_NONE");
    EXPECT_EQ(View.Roots, std::vector<std::string>{"ALL MODULES"});
    const std::uint32_t steps = UndoStepCount();
    bool changed = false;
    bool handled = false;
    Log.Clear();
    Ctrl.HandlePartDragBegin(Database->GetPart(Module), changed, handled);
    // Of the 4 types in group 1, M drops out: its status 1 is neither admitted by the mask nor the
    // status of the placeholder. The placeholder, S and L remain, which gives the count of 3, and
    // S is the first that is not the placeholder.
    EXPECT_TRUE(changed);
    // Every match is computed, the placeholder's own desk slot among them; the placeholder
    // itself is never the choice.
    EXPECT_EQ(
        Log.TailsFrom("CEC::SwitchConsolePartType"),
        std::vector<std::string>{"CEC::SwitchConsolePartType - FilterInterchangeTypes(auto OFF) "
                                 "done count = 3, crit-size = 2, prefilter-size = 4"});
    EXPECT_EQ(console.GetTypeID(), FrameS);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Change console type.");
    // Results was not cleared, so the second entry is the search that follows the type change.
    ASSERT_TRUE(WaitForSearch(2));
    // The view gets its new part list through the queue as well, possibly after the search result,
    // so it needs a wait of its own.
    ASSERT_TRUE(PumpUntil([&] { return View.LastTypes() == std::vector<std::uint32_t>{Module}; }));
}

// The painter's and the browser's calls reach the console's hooks through the unit edit
// controller: the edit requests, the part drag and the deletion with its view bracket.
TEST_F(ConsoleEditCtrlrTest, ThePaintersAndTheBrowsersCallsReachTheConsolesHooks)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    TRecordingUnitsView units;
    (void)units.SetEditController(&Ctrl);
    std::vector<std::int32_t> stopped;
    Ctrl.SetOnEditStop([&stopped](const TUECEditStopSource& source) {
        // Records -1 for a stop without a drag object, which keeps it apart from the edit types
        // used below.
        stopped.push_back(source.DragObject ? source.DragObject->GetEditType() : -1);
    });
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    struct TCase
    {
        std::int32_t Kind;
        std::uint16_t Port;
        bool Handled;
        std::int32_t Result;
    };
    // 1 and 7 refused, 2 swallowed, 3 a mount at a console port; 9 left to the table.
    const TCase cases[] = {
        {1, 0, true, uer_NotAccepted}, {7, 0, true, uer_NotAccepted},     {2, 0, true, 0},
        {3, 1, true, uer_Accepted},    {9, 0, true, uer_ErrUnkownUnitID},
    };
    // The same drag object serves all cases, so it is reset and the recorded calls are cleared
    // before each one.
    for (const TCase& test : cases) {
        drag.Reset();
        drag.SetEditType(test.Kind);
        drag.SetPart(Database->GetPart(Module), 0);
        // The port selects the target on the console: 0 is the console itself, 1 its first slot.
        drag.SetSourceIdent(Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(NumberOf(console)),
                                                   static_cast<std::int16_t>(test.Port)));
        units.Calls.clear();
        stopped.clear();
        bool handled = false;
        Ctrl.OnEditCB(&drag, &handled);
        EXPECT_EQ(handled, test.Handled) << test.Kind;
        EXPECT_EQ(drag.GetEditResult(), test.Result) << test.Kind;
        // Each request ends with exactly one stop, whether it was accepted, refused or swallowed.
        EXPECT_EQ(stopped, std::vector<std::int32_t>{test.Kind}) << test.Kind;
        EXPECT_TRUE(units.Calls.empty()) << "nothing changed, nothing painted: " << test.Kind;
    }

    // A module's deletion brackets the views and ends as the console's edit.
    Qvd_ns::TIOUnit& module = Mount(console, 1);
    // Drops what mounting the module has recorded, so that the first call below is the one the
    // deletion makes.
    units.Calls.clear();
    EXPECT_EQ(Ctrl.DeleteUnit(&module), uer_Success);
    ASSERT_GE(units.Calls.size(), 2u);
    EXPECT_EQ(units.Calls.front(), "begin-delete");
    EXPECT_EQ(std::ranges::count(units.Calls, std::string("end-delete")), 1);
    Ctrl.SetConsoleUnit(nullptr);
}

TEST_F(ConsoleEditCtrlrTest, ThePartDragOfTheBrowserSwitchesTheConsoleAndUpdatesTheViews)
{
    Qvd_ns::TIOUnit& console = AddConsole(Placeholder);
    Ctrl.SetConsoleUnit(&console);
    // The first search has to end before the drag, because the groups it finds are the types the
    // drag can choose from.
    ASSERT_TRUE(WaitForSearch());
    TRecordingUnitsView units;
    (void)units.SetEditController(&Ctrl);
    units.Calls.clear();
    Ctrl.PartDragBegin(Database->GetPart(Module));
    EXPECT_EQ(console.GetTypeID(), FrameS);
    EXPECT_FALSE(units.Calls.empty()) << "the hook's changed flag updates the views";
    // The view update comes last, after the calls caused by the type change itself.
    EXPECT_EQ(units.Calls.back(), "update");
    ASSERT_TRUE(WaitForSearch(2));
}

// With one module left S would be large enough, but the switch picks from the types found while
// two modules were mounted. Those are M from two groups, so L becomes M and not S. Without
// automatic switching L stays.
TEST_F(ConsoleEditCtrlrTest, DeletingAModuleMayShrinkTheConsoleOnlyWithAutomaticSwitching)
{
    // Admits all item statuses, so that the types are told apart by their slots alone.
    Ctrl.SetItemStatusMask(0xF);
    for (const bool acts : {true, false}) {
        Qvd_ns::TIOUnit& console = AddConsole(FrameL);
        Mount(console, 1);
        Qvd_ns::TIOUnit& second = Mount(console, 2);
        Ctrl.SetConsoleUnit(&console);
        // Set after the binding, which turns it off for a real console.
        Ctrl.SetACTSEnabled(acts);
        // The search of the binding is replaced by a new one, and the count starts over with it.
        Results.clear();
        Ctrl.UpdateAvailableConsoles(TQXMConsoleEditCtrlr::SYNCH_UPDTAVLBLCONS);
        ASSERT_TRUE(WaitForSearch());
        // What the search found for two modules: the medium frame of both of its groups.
        EXPECT_EQ(Ids(Ctrl.GetPrefilterAuto()), (std::vector<std::int32_t>{FrameM, FrameM}));
        EXPECT_EQ(Ctrl.DeleteUnit(&second), 3);
        EXPECT_EQ(console.GetTypeID(), acts ? FrameM : FrameL) << acts;
        // Unbinds the console before the next pass builds its own.
        Ctrl.SetConsoleUnit(nullptr);
    }
}

TEST_F(ConsoleEditCtrlrTest, TheCurrentTypeStaysWhenItIsAmongTheResults)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Mount(console, 1);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    ASSERT_FALSE(Ctrl.IsACTSEnabled());
    (void)Ctrl.SetFilterTreeRoot(u"CONSOLEGROUP.CG_DESK", false);
    // The list is S, M, and the current type M is not its first entry, so the two calls below give
    // different answers: false keeps the current type, true takes the first of the list.
    EXPECT_EQ(Ids(Ctrl.GetInterchangeTypes()), (std::vector<std::int32_t>{FrameS, FrameM}));
    EXPECT_EQ(console.GetTypeID(), FrameM);
    EXPECT_EQ(Ctrl.SelectInterchangeType(false).GetID(), static_cast<std::int32_t>(FrameM));
    EXPECT_EQ(Ctrl.SelectInterchangeType(true).GetID(), static_cast<std::int32_t>(FrameS));
}

TEST_F(ConsoleEditCtrlrTest, NeitherTheConsoleNorABuiltInUnitCanBeDeleted)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Qvd_ns::TIOUnit& module = Mount(console, 1);
    Ctrl.SetConsoleUnit(&console);
    EXPECT_FALSE(Ctrl.CanDeleteUnit(NumberOf(console)));
    EXPECT_TRUE(Ctrl.CanDeleteUnit(NumberOf(module)));
    // 0 is no unit number.
    EXPECT_FALSE(Ctrl.CanDeleteUnit(0));
    (void)AddUnit(AssemblyPart);
    int builtIn = 0;
    // The numbers given to the parts of the assembly are not known here, so the test goes through
    // the numbers 1 to 63 and picks out units with a child or component number.
    for (std::uint32_t number = 1; number < 64; ++number) {
        Qvd_ns::IIOUnit* unit = Device->GetIOUnit(number);
        if (unit && (unit->GetChildID() != 0 || unit->GetComponentID() != 0)) {
            ++builtIn;
            EXPECT_FALSE(Ctrl.CanDeleteUnit(number)) << number;
        }
    }
    // Keeps the test from passing without having met a built-in unit.
    EXPECT_GT(builtIn, 0);
}

TEST_F(ConsoleEditCtrlrTest, ThePartsSearchFindsNothingWhileConsolesAreSearched)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetPartsBrowseView(&View);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(Ctrl.IsSearchingConsoles());
    TPartIDModeIDList found;
    // The list stays empty while the console search runs, since the type that the parts should fit
    // may still change. The same call after the search finds the module.
    Ctrl.DoListCompatibleParts(View.Candidates, found);
    EXPECT_TRUE(found.empty());
    ASSERT_TRUE(WaitForSearch());
    Ctrl.DoListCompatibleParts(View.Candidates, found);
    std::vector<std::uint32_t> types;
    for (const TPartIDModeID& part : found)
        types.push_back(part.TypeID);
    // The console class is no module; the display does not fit the slot.
    EXPECT_EQ(types, std::vector<std::uint32_t>{Module});
}

TEST_F(ConsoleEditCtrlrTest, TheAutomaticPrefilterOffersModulesWithoutTheMountCheck)
{
    Qvd_ns::TIOUnit& console = AddConsole(Placeholder);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    TConsoleGroups groups;
    groups.emplace_back(2);
    groups.back().Assign(Types({FrameS, FrameL}));
    // Sets the groups by hand; the non-empty group 2 is what makes the automatic prefilter active
    // on the placeholder.
    Ctrl.UpdateAvailableConsolesEnd(u"", groups);
    ASSERT_TRUE(Ctrl.IsAutoPrefilterActive());
    // The synchronous run reads the attached browser's list.
    Ctrl.SetPartsBrowseView(&View);
    TPartIDModeIDList found;
    // The wide module and the display are offered here although the real small frame would refuse
    // them, because no slot is checked as long as the console type itself is open.
    Ctrl.DoListCompatibleParts(View.Candidates, found);
    std::vector<std::uint32_t> types;
    for (const TPartIDModeID& part : found)
        types.push_back(part.TypeID);
    // Item status allowed (0) or undefined; the console class is left out.
    EXPECT_EQ(types, (std::vector<std::uint32_t>{Module, WideModule, DisplayPart}));
}

// Answers the question before an edit, without carrying it out. On slot 1 of the small frame the
// module is accepted (1) and the wide module refused (2); port 0, the console itself, is refused
// too. Kind 5 is not handled and keeps the result 0.
TEST_F(ConsoleEditCtrlrTest, BeforeAnEditOnlyMountsOnARealConsoleAreAllowed)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameS);
    Ctrl.SetConsoleUnit(&console);
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    struct TCase
    {
        std::int32_t Kind;
        std::uint16_t Port;
        std::uint32_t Part;
        bool Handled;
        std::int32_t Result;
    };
    const TCase cases[] = {
        {1, 0, Module, true, 2},  {7, 0, Module, true, 2},     {2, 0, Module, true, 0},
        {3, 1, Module, true, 1},  {3, 1, WideModule, true, 2}, {3, 0, Module, true, 2},
        {5, 1, Module, false, 0},
    };
    for (const TCase& test : cases) {
        // Clears the result of the case before, so that an unhandled kind does not show an old
        // answer.
        drag.Reset();
        drag.SetEditType(test.Kind);
        drag.SetPart(Database->GetPart(test.Part), 0);
        drag.SetSourceIdent(Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(NumberOf(console)),
                                                   static_cast<std::int16_t>(test.Port)));
        bool flag = false;
        bool handled = false;
        Ctrl.HandleOnBeforeEditCB(&drag, flag, handled);
        EXPECT_EQ(handled, test.Handled) << test.Kind << "/" << test.Port;
        EXPECT_EQ(drag.GetEditResult(), test.Result) << test.Kind << "/" << test.Port;
    }
}

}  // namespace Qvlogic_ns

namespace Qvlogic_ns {

TEST_F(ConsoleEditCtrlrTest, AModeChangeStopsTheSearchesAndStartsThemAgain)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(Ctrl.IsSearchingConsoles());
    // Nothing has been pumped since the binding, so its search cannot have reported yet.
    Results.clear();
    int modeEvents = 0;
    // No unit is selected in this test, and the event stays silent although the mode call concerns
    // the bound console.
    Ctrl.SetOnSelectedUnitModeChanged([&](TQXMConsoleEditCtrlr*) { ++modeEvents; });
    (void)Ctrl.SetUnitMode(&console, console.GetModeBits(), 0xFFFFFFFF);
    EXPECT_EQ(Ctrl.GetLastEditType(), 24);
    EXPECT_EQ(modeEvents, 0);
    // The search of the binding was cancelled; only the new one reports.
    ASSERT_TRUE(WaitForSearch());
    // Gives the cancelled search of the binding a turn in which a late report would show.
    Platform::ProcessMessages();
    EXPECT_EQ(Results.size(), 1u);
    EXPECT_EQ(Ctrl.GetConsoleGroupName(), u"CONSOLEGROUP.CG_RACK");
}

}  // namespace Qvlogic_ns

namespace Qvlogic_ns {

// The item part of the console's ident follows the selection: a module gives the slot it is
// mounted at, here 2, a selected port of the console gives that port, and a unit outside the
// console gives 0.
TEST_F(ConsoleEditCtrlrTest, SelectingAModuleNamesTheConsolePortItIsMountedAt)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Qvd_ns::TIOUnit& module = Mount(console, 2);
    Ctrl.SetConsoleUnit(&console);
    const auto device = static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    struct TCase
    {
        std::uint16_t Unit;
        std::uint16_t Port;
        std::int16_t ConsolePort;
    };
    const TCase cases[] = {
        {static_cast<std::uint16_t>(NumberOf(module)), 0, 2},
        {static_cast<std::uint16_t>(NumberOf(console)), 1, 1},
        {static_cast<std::uint16_t>(NumberOf(*Host)), 0, 0},
    };
    for (const TCase& test : cases) {
        Ctrl.SetSelectedUnit(Qvd_ns::TBUnitItemIdent(
            test.Unit, test.Port, Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, device));
        EXPECT_EQ(Ctrl.GetConsoleUnitIdent().GetItem(), test.ConsolePort) << test.Unit;
        EXPECT_EQ(Ctrl.GetSelectedIdent().GetUnit(), test.Unit);
    }
}

// A restart needs three things together: one of the kinds 4, 12 or 18, the result 3, and the done
// flag. The last three cases break one condition each: the result, the flag and the kind.
TEST_F(ConsoleEditCtrlrTest, AfterAConnectOrRemovalTheSearchStartsAgain)
{
    Qvd_ns::TIOUnit& console = AddConsole(FrameM);
    Ctrl.SetConsoleUnit(&console);
    ASSERT_TRUE(WaitForSearch());
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    struct TCase
    {
        std::int32_t Kind;
        std::int32_t State;
        bool Done;
        bool Restarts;
    };
    const TCase cases[] = {
        {4, 3, true, true},  {12, 3, true, true},  {18, 3, true, true},
        {4, 4, true, false}, {4, 3, false, false}, {6, 3, true, false},
    };
    for (const TCase& test : cases) {
        drag.SetEditType(test.Kind);
        drag.SetEditResult(test.State);
        bool changed = false;
        Ctrl.HandleOnAfterEditCB(&drag, changed, test.Done);
        EXPECT_EQ(Ctrl.IsSearchingConsoles(), test.Restarts) << test.Kind << "/" << test.State;
        // Lets a started search run out, so that the next case begins with none and its check is
        // not met by an old run.
        ASSERT_TRUE(PumpUntil([&] { return !Ctrl.IsSearchingConsoles(); }));
    }
}

// The controller connections of the modules on the controller desk.
class ConsolePortsTest : public ConsoleEditCtrlrTest
{
protected:
    static constexpr std::uint32_t CtrlDesk = 75;
    static constexpr std::uint32_t NetModule = 77;
    static constexpr std::uint32_t MountCtrl = 78;
    // A port of the module, not a slot of the desk. It has the same number as the desk slot 2 used
    // in many tests, but the two are unrelated.
    static constexpr std::uint32_t NetSlot = 2;

    // The base fixture is complete when the desk is added in the initialiser list, so the
    // controller and its service are ready for the binding in the body.
    ConsolePortsTest()
        : DeskUnit(AddConsole(CtrlDesk))
    {
        Builtin = DeskUnit.FindChildUnit(1);
        Ctrl.SetConsoleUnit(&DeskUnit);
        // Counts ended edits, so the tests can tell a refused operation, which leaves it at 0,
        // from one that ran to its end.
        Ctrl.SetOnEditStop([this](const TUECEditStopSource&) { ++Stops; });
    }

    void Select(Qvd_ns::TIOUnit& unit)
    {
        const auto device = static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
        Ctrl.SetSelectedUnit(Qvd_ns::TBUnitItemIdent(static_cast<std::uint16_t>(NumberOf(unit)), 0,
                                                     Qvd_ns::TBUnitItemIdent::KindUnit, nullptr,
                                                     device));
    }

    // The controller unit and port the module's net slot is cabled to; 0 without one.
    std::pair<Qvd_ns::IIOUnit*, std::uint32_t> PeerOf(Qvd_ns::TIOUnit& module)
    {
        // The connected item is one packed word of unit and port; unit 0 means that no cable is
        // plugged in.
        const Qvd_ns::TUnitItemIdent peer(module.GetConnectedItem(NetSlot));
        return {peer.Unit != 0 ? Device->GetIOUnit(peer.Unit) : nullptr,
                static_cast<std::uint16_t>(peer.Item)};
    }

    // Both ends of the net slot's cable agree, or there is none.
    void ExpectConsistent(Qvd_ns::TIOUnit& module)
    {
        auto [unit, port] = PeerOf(module);
        // A missing cable passes here, so tests that expect one check PeerOf as well.
        if (!unit)
            return;
        EXPECT_EQ(unit->GetConnectedUnit(port), &module);
    }

    // Builds the word that the port lists carry as the ID of an entry, so that an entry can be
    // compared with a unit and port.
    std::uint32_t Packed(Qvd_ns::IIOUnit* unit, std::uint32_t port)
    {
        return Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(NumberOf(*unit)),
                                      static_cast<std::int16_t>(port))
            .Word();
    }

    // Joins caption and data, as in "Port 2 - standard|1", where the data 1 marks the standard
    // port and 0 any other.
    std::vector<std::string> Captions(const Bo_ns::TObjectsList& list)
    {
        std::vector<std::string> captions;
        for (const Bo_ns::TListObject& entry : list)
            captions.push_back(Platform::UStringToUtf8(Platform::UString(entry.GetCaption())) + "|"
                               + std::to_string(entry.GetData()));
        return captions;
    }

    Qvd_ns::TIOUnit& DeskUnit;
    Qvd_ns::TIOUnit* Builtin = nullptr;
    std::uint32_t Stops = 0;
};

// Mounting alone plugs the cable; the test makes no connect call for the net slot. A module at
// desk slot 2 goes to port 2 of the built-in controller.
TEST_F(ConsolePortsTest, AMountedNetModuleIsCabledToItsStandardPort)
{
    ASSERT_NE(Builtin, nullptr);
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 2, NetModule);
    EXPECT_EQ(PeerOf(module), std::make_pair(static_cast<Qvd_ns::IIOUnit*>(Builtin), 2u));
    ExpectConsistent(module);
}

// The module can be selected, but without a net slot the port is 0, the list stays empty and the
// check answers false with either preference, without ending an edit.
TEST_F(ConsolePortsTest, AModuleWithoutNetSlotHasNoControllerPorts)
{
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 1, Module);
    Select(module);
    Bo_ns::TObjectsList ports(u"TEST_PORTS", nullptr);
    EXPECT_EQ(Ctrl.GetModuleNetSlotPort(), 0u);
    EXPECT_EQ(Ctrl.GetModuleControllerPorts(ports), 0u);
    EXPECT_FALSE(Ctrl.CheckModuleControllerConnection(false, true));
    EXPECT_FALSE(Ctrl.CheckModuleControllerConnection(true, true));
    EXPECT_EQ(Stops, 0u);
}

TEST_F(ConsolePortsTest, PortsListTheAllowedFreeOnesAndTheStandardOne)
{
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 2, NetModule);
    Select(module);
    EXPECT_EQ(Ctrl.GetModuleNetSlotPort(), NetSlot);
    Bo_ns::TObjectsList ports(u"TEST_PORTS", nullptr);
    EXPECT_EQ(Ctrl.GetModuleControllerPorts(ports), 2u);
    // At desk slot 2 the ports 1 and 2 are allowed. Port 2 is in use by the module itself and is
    // still offered, marked as standard; port 3 is not allowed for this slot and is missing.
    EXPECT_EQ(Captions(ports),
              (std::vector<std::string>{"TestBuiltinCtrl (ModID 004), Port 1|0",
                                        "TestBuiltinCtrl (ModID 004), Port 2 - standard|1"}));
    EXPECT_EQ(static_cast<std::uint32_t>(ports[1].GetID()), Packed(Builtin, 2));
    std::vector<Qvd_ns::TUnitItemIdent> valid;
    EXPECT_EQ(Ctrl.GetModuleValidControllerPorts(valid), 2u);
}

// At desk slot 3 the module is cabled to port 3 on mounting. That port would not be offered to it
// otherwise, but the current connection has to appear in the list, or the selection could not show
// it.
TEST_F(ConsolePortsTest, TheModulesOwnPortStaysListedWhereItsPositionIsNotAllowed)
{
    Qvd_ns::TIOUnit& mounted = Mount(DeskUnit, 1, MountCtrl);
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 3, NetModule);
    Select(module);
    Bo_ns::TObjectsList ports(u"TEST_PORTS", nullptr);
    (void)Ctrl.GetModuleControllerPorts(ports);
    // Port 3 of the built-in controller is allowed nowhere, but the module sits there.
    EXPECT_EQ(Captions(ports),
              (std::vector<std::string>{"TestBuiltinCtrl (ModID 004), Port 3 - standard|1",
                                        "TestMountCtrl (ModID 005), Port 3|0"}));
    ASSERT_EQ(ports.Count(), 2u);
    EXPECT_EQ(static_cast<std::uint32_t>(ports[1].GetID()), Packed(&mounted, 3));
}

TEST_F(ConsolePortsTest, ABuiltInControllerIsCabledThroughTheConsole)
{
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 2, NetModule);
    Select(module);
    // The cable plugged on mounting goes first, so that the connect below starts from an open net
    // slot.
    ASSERT_TRUE(Ctrl.DisconnectModuleFromController(NetSlot));
    EXPECT_EQ(Ctrl.GetLastEditType(), TQXMConsoleEditCtrlr::EditDisconnectFromController);
    EXPECT_EQ(Ctrl.GetLastEditResult(), uer_Success);
    EXPECT_EQ(PeerOf(module).first, nullptr);
    ASSERT_TRUE(Ctrl.ConnectModuleToController(NumberOf(*Builtin), 1));
    EXPECT_EQ(Ctrl.GetLastEditType(), TQXMConsoleEditCtrlr::EditConnectToController);
    EXPECT_EQ(PeerOf(module), std::make_pair(static_cast<Qvd_ns::IIOUnit*>(Builtin), 1u));
    // The cable went to the desk's port that maps onto the controller's port.
    Qvd_ns::TIOUnitPortConnect* connection = Builtin->GetPortConnect(1);
    ASSERT_NE(connection, nullptr);
    // Port 1 of the built-in controller is reached through port 11 of the desk, so the desk's side
    // of the cable is found there.
    EXPECT_EQ(connection->GetMappedPort(), 11u);
    EXPECT_EQ(DeskUnit.GetConnectedUnit(11), &module);
    // One stop for the disconnect and one for the connect.
    EXPECT_EQ(Stops, 2u);
}

TEST_F(ConsolePortsTest, UnconnectedAndOffStandardModulesAreFound)
{
    Qvd_ns::TIOUnit& loose = Mount(DeskUnit, 1, NetModule);
    Qvd_ns::TIOUnit& moved = Mount(DeskUnit, 2, NetModule);
    // Both modules were cabled when they were mounted, so the cables are removed before the two
    // states are set up: one module without a cable, one on port 1 instead of its standard port 2.
    ASSERT_TRUE(loose.DisconnectPort(NetSlot));
    ASSERT_TRUE(moved.DisconnectPort(NetSlot));
    ASSERT_TRUE(moved.ConnectPart(NetSlot, *Builtin, 1, 0));
    Bo_ns::TObjectsList unconnected(u"TEST_UNCONNECTED", nullptr);
    Bo_ns::TObjectsList offStandard(u"TEST_OFFSTANDARD", nullptr);
    // The return value is the total over both lists, 1 + 1; the ID of an entry is the number of
    // the module.
    EXPECT_EQ(Ctrl.GetInvalidControllerConnectedModules(unconnected, &offStandard), 2u);
    ASSERT_EQ(unconnected.Count(), 1u);
    EXPECT_EQ(unconnected[0].GetID(), static_cast<std::int32_t>(NumberOf(loose)));
    EXPECT_EQ(unconnected[0].GetData(), 1);
    ASSERT_EQ(offStandard.Count(), 1u);
    EXPECT_EQ(offStandard[0].GetID(), static_cast<std::int32_t>(NumberOf(moved)));
    // The module's plug, its port towards the console.
    EXPECT_EQ(offStandard[0].GetData(), 1);
    Bo_ns::TObjectsList onlyUnconnected(u"TEST_UNCONNECTED", nullptr);
    // Without a second list the module off its standard port is neither reported nor counted.
    EXPECT_EQ(Ctrl.GetInvalidControllerConnectedModules(onlyUnconnected, nullptr), 1u);
}

TEST_F(ConsolePortsTest, RepairFollowsTheStandardPort)
{
    struct TCase
    {
        const char* Name;
        bool PreferStandard;
        bool OtherOnStandard;
        std::uint32_t Slot;
        std::uint32_t StartPort;
        bool Result;
        std::uint32_t EndPort;  // 0: disconnected
    };
    // At desk slot 2 ports 1 and 2 are valid and 2 is the standard. A valid port is left only if
    // the standard is preferred and free. An invalid port 3 moves to the standard, or is
    // disconnected if that is taken. At slot 3 there is no valid port, so the cable stays and the
    // answer is false.
    const TCase cases[] = {
        {"valid port kept", false, false, 2, 1, true, 1},
        {"prefer standard: moved", true, false, 2, 1, true, 2},
        {"invalid port: moved to the free standard", false, false, 2, 3, true, 2},
        {"standard occupied: disconnected", false, true, 2, 3, false, 0},
        {"prefer standard, occupied: unchanged", true, true, 2, 1, false, 1},
        {"no valid ports: unchanged", false, false, 3, 1, false, 1},
        {"unconnected: connected to the standard", false, false, 2, 0, true, 2},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Mounting plugs a cable by itself; it is pulled right away so that each case starts from
        // the port named in its row.
        Qvd_ns::TIOUnit& module = Mount(DeskUnit, test.Slot, NetModule);
        (void)module.DisconnectPort(NetSlot);
        Qvd_ns::TIOUnit* other = nullptr;
        if (test.OtherOnStandard) {
            // The second module at slot 1 is put on port 2 by hand to occupy the standard port of
            // the module under test.
            other = &Mount(DeskUnit, 1, NetModule);
            (void)other->DisconnectPort(NetSlot);
            ASSERT_TRUE(other->ConnectPart(NetSlot, *Builtin, 2, 0));
        }
        if (test.StartPort != 0) {
            ASSERT_TRUE(module.ConnectPart(NetSlot, *Builtin, test.StartPort, 0));
        }
        Select(module);
        EXPECT_EQ(Ctrl.CheckModuleControllerConnection(test.PreferStandard, true), test.Result);
        const auto [unit, port] = PeerOf(module);
        EXPECT_EQ(port, test.EndPort);
        EXPECT_EQ(unit, test.EndPort != 0 ? static_cast<Qvd_ns::IIOUnit*>(Builtin) : nullptr);
        ExpectConsistent(module);
        // The repair must not push the other module off the port it holds.
        if (other) {
            EXPECT_EQ(PeerOf(*other), std::make_pair(static_cast<Qvd_ns::IIOUnit*>(Builtin), 2u));
        }
        // Moves the selection to the desk before the selected module is deleted. The deletions
        // then free the slots and controller ports for the next row.
        Select(DeskUnit);
        ASSERT_TRUE(Device->DeleteIOUnit(NumberOf(module)));
        if (other) {
            ASSERT_TRUE(Device->DeleteIOUnit(NumberOf(*other)));
        }
    }
}

// A reconnected module whose net slot was left on a port its position does not allow goes
// back to the standard port; other edits leave the cable alone.
TEST_F(ConsolePortsTest, AReconnectRepairsTheModulesControllerConnection)
{
    // Ends the search that binding the desk has started, before the edits below start their own.
    ASSERT_TRUE(WaitForSearch());
    struct TCase
    {
        std::int32_t Kind;
        std::uint32_t EndPort;
    };
    // Both rows start on port 3, which is not allowed at slot 2: the reconnect brings the cable to
    // the standard port 2, the deletion kind leaves it at 3.
    const TCase cases[] = {{uet_ReConnectUnit, 2}, {uet_DeleteUnit, 3}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind);
        Qvd_ns::TIOUnit& module = Mount(DeskUnit, 2, NetModule);
        (void)module.DisconnectPort(NetSlot);
        ASSERT_TRUE(module.ConnectPart(NetSlot, *Builtin, 3, 0));
        Select(module);
        TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
        drag.SetEditType(test.Kind);
        drag.SetEditResult(uer_Success);
        bool changed = false;
        Ctrl.HandleOnAfterEditCB(&drag, changed, true);
        EXPECT_EQ(PeerOf(module).second, test.EndPort);
        ExpectConsistent(module);
        // The reported edit may have started a search; it has to end before the module is removed.
        ASSERT_TRUE(PumpUntil([&] { return !Ctrl.IsSearchingConsoles(); }));
        Select(DeskUnit);
        ASSERT_TRUE(Device->DeleteIOUnit(NumberOf(module)));
    }
}

// A move first unplugs the old cable and then plugs the new one. The target unit 0xFFF0 does not
// exist, so the second half fails: both ends are open, the edit stays in the running state and no
// stop is reported.
TEST_F(ConsolePortsTest, AFailedMoveLeavesTheModuleDisconnectedAndTheEditRunning)
{
    Qvd_ns::TIOUnit& module = Mount(DeskUnit, 2, NetModule);
    Select(module);
    EXPECT_FALSE(Ctrl.MoveModuleControllerConnection(NetSlot, 0xFFF0, 1));
    EXPECT_EQ(Ctrl.GetLastEditType(), TQXMConsoleEditCtrlr::EditMoveControllerConnection);
    EXPECT_EQ(Ctrl.GetLastEditResult(), TQXMConsoleEditCtrlr::StateRunning);
    EXPECT_EQ(Stops, 0u);
    EXPECT_EQ(PeerOf(module).first, nullptr);
    EXPECT_EQ(Builtin->GetConnectedUnit(2), nullptr);
    EXPECT_EQ(DeskUnit.GetConnectedUnit(12), nullptr);
    // A later move succeeds from this state, without an old cable to unplug, and its stop is the
    // first one counted.
    ASSERT_TRUE(Ctrl.MoveModuleControllerConnection(NetSlot, NumberOf(*Builtin), 1));
    EXPECT_EQ(Ctrl.GetLastEditResult(), uer_Success);
    EXPECT_EQ(Stops, 1u);
    EXPECT_EQ(PeerOf(module), std::make_pair(static_cast<Qvd_ns::IIOUnit*>(Builtin), 1u));
    ExpectConsistent(module);
}

// The desk is bound but nothing is selected; binding a console does not count as a selection. The
// target given below is valid, so the refusals come from the missing module.
TEST_F(ConsolePortsTest, WithoutSelectionEveryOperationRefuses)
{
    Bo_ns::TObjectsList list(u"TEST_PORTS", nullptr);
    std::vector<Qvd_ns::TUnitItemIdent> valid;
    EXPECT_EQ(Ctrl.GetModuleNetSlotPort(), 0u);
    EXPECT_EQ(Ctrl.GetModuleControllerPorts(list), 0u);
    EXPECT_EQ(Ctrl.GetModuleValidControllerPorts(valid), 0u);
    EXPECT_FALSE(Ctrl.MoveModuleControllerConnection(NetSlot, NumberOf(*Builtin), 1));
    EXPECT_FALSE(Ctrl.DisconnectModuleFromController(NetSlot));
    EXPECT_FALSE(Ctrl.ConnectModuleToController(NumberOf(*Builtin), 1));
    EXPECT_FALSE(Ctrl.CheckModuleControllerConnection(true, true));
    EXPECT_EQ(Stops, 0u);
}

TEST_F(ConsolePortsTest, ConnectablePortsAreTheSlotsThatTakeThePart)
{
    // The mode bits have to belong to the part asked about, so they are read from its own database
    // entry.
    const auto modeOf = [this](std::uint32_t type) {
        return Database->GetPart(type)->GetDefaultFctBlockBits();
    };
    std::vector<Qvd_ns::TUnitItemIdent> ports;
    // The three ports are slots of the bound desk; no module is mounted yet, so all of them are
    // free.
    EXPECT_EQ(Ctrl.GetConnectableUnitPorts(NetModule, modeOf(NetModule), ports), 3u);
    std::vector<std::int16_t> items;
    for (const Qvd_ns::TUnitItemIdent& ident : ports)
        items.push_back(ident.Item);
    EXPECT_EQ(items, (std::vector<std::int16_t>{1, 2, 3}));
    std::vector<Qvd_ns::TUnitItemIdent> none;
    // The desk has no wide slot, so the count is 0 for the wide module.
    EXPECT_EQ(Ctrl.GetConnectableUnitPorts(WideModule, modeOf(WideModule), none), 0u);
}

}  // namespace Qvlogic_ns
