/*
 * Checks how a controller moves between its modes: which changes SetEditMode accepts, what happens
 * to context and view on the way, and how Hibernate and WakeUp take a controller and its slaves to
 * cmSleep and back. TModesController writes its hook calls into a shared TCallLog, and its flags
 * make a hook replace the mode, call back or throw. The fixtures supply a context of three
 * elements and, for hibernation, a controller already editing it with a recorded view. Tests put a
 * controller into a starting mode, act, and compare mode, state bits and log order.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingAutoSelect.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TRecordingAutoSelect;
using Testing::TResolvingApplication;
using Testing::TTestController;
using Testing::TTestElement;
using Testing::TTestElements;

namespace {

// Its address serves as a distinct, non-null control handle for the recorded views; the number in
// it is not read here. Static storage keeps the handle valid for the whole test run.
int ModesControl = 0;
const Platform::Ui::TControlHandle ModesView{&ModesControl};

std::string ModeName(TQXMControllerMode mode)
{
    return Platform::UStringToUtf8(GetControllerModeText(static_cast<std::int32_t>(mode)));
}

/// Records its mode changes, the remotes its contexts come from and the masters it wakes up
/// with; its hibernation can fail.
class TModesController : public TTestController
{
public:
    // The base class is built first and gets the name while it is still whole; after that it is
    // moved into FName. The log is kept by reference and has to outlive the controller.
    TModesController(const Bo_ns::TQXMEditCtrlBaseInit* init, std::string name, TCallLog& log)
        : TTestController(nullptr, init, name)
        , FName(std::move(name))
        , FLog(log)
    {
        FOnModeChanged = [this](TQXMEditControllerBase* sender) {
            FLog.Add(FName + ".changed(" + ModeName(sender->GetControllerMode()) + ")");
        };
    }
    // newMode comes by reference, so the hook can put another mode in place of the requested one
    // before it is stored. The entry is written first and therefore names the requested mode, even
    // when ReplaceMode changes it or FailModeChange throws afterwards.
    void DoOnEditModeChange(TQXMControllerMode& newMode, TQXMControllerMode oldMode) override
    {
        FLog.Add(FName + ".mode(" + ModeName(oldMode) + "->" + ModeName(newMode) + ")");
        if (ReplaceMode && newMode == ReplaceMode->first)
            newMode = ReplaceMode->second;
        if (NestedMode)
            SetEditMode(*NestedMode);
        if (FailModeChange)
            throw std::runtime_error("mode refused");
    }
    bool InitContext(TQXMEditControllerBase* remote) override
    {
        ModeAtInit = GetControllerMode();
        RemoteAtInit = remote;
        return TTestController::InitContext(remote);
    }
    bool DoHibernate() override
    {
        FLog.Add(FName + ".DoHibernate");
        if (FailHibernate)
            throw std::runtime_error("cannot hibernate");
        return TTestController::DoHibernate();
    }
    bool DoWakeUp(TQXMEditControllerBase* master) override
    {
        FLog.Add(FName + ".DoWakeUp(" + (master ? "master" : "null") + ")");
        if (FailWakeUp)
            throw std::runtime_error("cannot wake up");
        return TTestController::DoWakeUp(master);
    }
    std::optional<std::pair<TQXMControllerMode, TQXMControllerMode>> ReplaceMode;
    std::optional<TQXMControllerMode> NestedMode;
    bool FailModeChange = false;
    bool FailHibernate = false;
    bool FailWakeUp = false;
    // Starts at a value that differs from the expected cmRestore, so a test also notices when
    // InitContext was not called at all.
    TQXMControllerMode ModeAtInit = TQXMControllerMode::cmOff;
    TQXMEditControllerBase* RemoteAtInit = nullptr;

private:
    std::string FName;
    TCallLog& FLog;
};

/// Links the slave to the master with the reasons, as SetMaster leaves the records.
void Link(TTestController& master, TTestController& slave, std::uint32_t reasons)
{
    // Both directions are entered as plain pointers, without a call to the controllers themselves.
    // A test that links local slaves must clear Slaves and Masters again before it ends, because
    // the fixture's Controller lives longer than they do.
    master.TestData().Slaves.insert(&slave);
    slave.TestData().Masters[&master].Reasons = reasons;
}

Bo_ns::TUID UIDOf(const Bo_ns::IBlockObject& object)
{
    Bo_ns::TUID uid;
    (void)object.GetUID(uid);
    return uid;
}

class ControllerModes : public Testing::TQXMDataTest
{
protected:
    // Puts three children under one top-level element and uses that child list as the context,
    // which is where the expected count of 3 in the context lists comes from.
    ControllerModes()
    {
        TTestElement* holder = Desk.Add(u"holder");
        for (const char16_t* label : {u"a", u"b", u"c"})
            (void)holder->AddChild(label);
        Context = holder->Children();
    }

    TCallLog Log;
    TRecordingAutoSelect AutoSelect{Log};
    TTestElements Desk;
    Bo_ns::IBlockObject* Context = nullptr;
};

// Runs a table of starting mode, saved mode and requested mode. The saved mode matters in
// cmWakeUp: with 0 saved, the value of cmEdit, a change to cmEdit is accepted and one to cmOff
// refused, while with 1 saved it is the other way round. Falling back from cmWakeUp to cmSleep is
// accepted as well.
TEST_F(ControllerModes, ASleepingControllerOnlyMovesThroughHibernationOrIsSwitchedOff)
{
    using M = TQXMControllerMode;
    const struct
    {
        M From;
        std::int32_t Saved;
        M To;
        bool Changes;
    } cases[] = {
        {M::cmSleep, 0, M::cmEdit, false},      {M::cmSleep, 0, M::cmRestore, false},
        {M::cmSleep, 0, M::cmHibernate, false}, {M::cmSleep, 0, M::cmWakeUp, true},
        {M::cmSleep, 0, M::cmOff, true},        {M::cmHibernate, 0, M::cmSleep, true},
        {M::cmHibernate, 0, M::cmOff, false},   {M::cmHibernate, 0, M::cmEdit, false},
        {M::cmWakeUp, 0, M::cmEdit, true},      {M::cmWakeUp, 1, M::cmEdit, false},
        {M::cmWakeUp, 1, M::cmOff, true},       {M::cmWakeUp, 0, M::cmOff, false},
        {M::cmWakeUp, 0, M::cmSleep, true},     {M::cmEdit, -1, M::cmSleep, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ModeName(c.From) + " (saved " + std::to_string(c.Saved) + ") to "
                     + ModeName(c.To));
        TModesController controller(nullptr, "ctrl", Log);
        controller.SetModeDirectly(c.From);
        controller.SetModeBeforeHibernateDirectly(c.Saved);
        // The log is shared by all cases, so it has to start empty in each. Otherwise the refused
        // change from cmHibernate to cmOff would find the entry of the accepted change from
        // cmSleep to cmOff and count 1 instead of 0.
        Log.Calls.clear();
        controller.SetEditMode(c.To);
        EXPECT_EQ(controller.GetControllerMode(), c.Changes ? c.To : c.From);
        EXPECT_EQ(Log.Count("ctrl.changed(" + ModeName(c.To) + ")"), c.Changes ? 1 : 0);
        EXPECT_EQ(controller.GetState() & ecsSetEditMode, 0u);
    }
}

TEST_F(ControllerModes, TheSavedModeIsForgottenWhenASleeperIsSwitchedOff)
{
    TModesController controller(nullptr, "ctrl", Log);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.Hibernate();
    ASSERT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    // 0 is the value of cmEdit, the mode that Hibernate left; -1 means that no mode is saved.
    ASSERT_EQ(controller.GetModeBeforeHibernate(), 0);
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    controller.SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_EQ(controller.GetModeBeforeHibernate(), -1);
}

// Going from cmOff to cmEdit sets the context on the way: the controller passes through cmRestore,
// asks FOnResolveContext with the selecting controller as remote, and reaches cmEdit with the
// context in place.
TEST_F(ControllerModes, SwitchedOnTheContextIsResolvedFromTheSelectingController)
{
    TModesController selecting(nullptr, "select", Log);
    TModesController controller(nullptr, "ctrl", Log);
    controller.SetECSelectDirectly(&selecting);
    TQXMEditControllerBase* asked = nullptr;
    TQXMControllerMode modeAsked = TQXMControllerMode::cmOff;
    controller.FOnResolveContext = [&](IQXMEditController* sender, IQXMEditController* remote,
                                       Bo_ns::IBlockObject*& context) {
        asked = remote ? remote->AsEditControllerBase() : nullptr;
        modeAsked = sender->GetControllerMode();
        context = Context;
        return true;
    };
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_EQ(asked, &selecting);
    // The context is set while the controller passes through cmRestore.
    EXPECT_EQ(modeAsked, TQXMControllerMode::cmRestore);
    EXPECT_EQ(controller.ModeAtInit, TQXMControllerMode::cmRestore);
    EXPECT_EQ(controller.RemoteAtInit, &selecting);
    EXPECT_EQ(controller.GetContext(), Context);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(controller.GetContextList()->Count(), 3u);
    // The pass through cmRestore does not call the hook or the event a second time, so the log
    // holds one pair for the whole change.
    EXPECT_THAT(Log.Actions(), ElementsAre("ctrl.mode(cmOff->cmEdit)", "ctrl.changed(cmEdit)"));
}

TEST_F(ControllerModes, SwitchedOffTheContextIsSavedAndTheViewHidden)
{
    Testing::TRecordingVisualizerFactory factory(&Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(ModesView);
    TModesController controller(&init, "ctrl", Log);
    Testing::TRecordingVisualizer* view = factory.Last();
    ASSERT_NE(view, nullptr);
    (void)controller.SetAutoSelect(&AutoSelect);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.SetContext(Context, false, nullptr);
    // Sets an option besides the one the controller uses. The controller switches bit 0x01 for
    // shown and hidden and must leave 0x10 alone, so the value goes 0x11, 0x10 and 0x11 again.
    view->SetViewOptions(0x10);

    controller.SetEditMode(TQXMControllerMode::cmRestore);
    EXPECT_EQ(view->GetViewOptions(), 0x11u);
    Log.Calls.clear();
    controller.SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(controller.GetContext(), nullptr);
    EXPECT_EQ(*controller.GetSavedContextUID(), UIDOf(*Context));
    EXPECT_EQ(view->GetViewOptions(), 0x10u);
    EXPECT_EQ(controller.GetContextList()->Count(), 0u);
    EXPECT_EQ(Log.Count("auto.SaveSelectionInfos"), 1);
    // The context is given up after the mode is stored, in one view update.
    EXPECT_LT(Log.IndexOf("ctrl.changed(cmOff)"), Log.IndexOf("vis1.BeginUpdateView(own)"));
    EXPECT_EQ(Log.Count("vis1.BeginUpdateView(own)"), 1);
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 1);
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_EQ(view->GetViewOptions(), 0x11u);
}

// The values just below and just above the range are tried, and one far outside. -1 is also the
// marker for no saved mode, so it must not pass as a mode. The log stays empty because the value
// is refused before the hook is called.
TEST_F(ControllerModes, AValueOutsideTheModesIsRefused)
{
    TModesController controller(nullptr, "ctrl", Log);
    for (const std::int32_t value : {-1, 6, 100}) {
        controller.SetEditMode(static_cast<TQXMControllerMode>(value));
        EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmOff);
    }
    EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(ControllerModes, TheHookMayChangeTheNewMode)
{
    TModesController controller(nullptr, "ctrl", Log);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.ReplaceMode = {TQXMControllerMode::cmRestore, TQXMControllerMode::cmOff};
    controller.SetEditMode(TQXMControllerMode::cmRestore);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_THAT(Log.Actions(), ElementsAre("ctrl.mode(cmEdit->cmRestore)", "ctrl.changed(cmOff)"));
}

TEST_F(ControllerModes, ANestedChangeAndTheSameModeDoNothing)
{
    TModesController controller(nullptr, "ctrl", Log);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_TRUE(Log.Calls.empty());
    // The hook asks for cmEdit while the change to cmRestore is still open. The inner call leaves
    // no entry, and the outer one goes on to cmRestore.
    controller.NestedMode = TQXMControllerMode::cmEdit;
    controller.SetEditMode(TQXMControllerMode::cmRestore);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmRestore);
    EXPECT_THAT(Log.Actions(),
                ElementsAre("ctrl.mode(cmEdit->cmRestore)", "ctrl.changed(cmRestore)"));
}

// An exception from the hook must still clear ecsSetEditMode. Were the bit left set, the second
// request for cmRestore would count as nested and the controller would stay in cmOff.
TEST_F(ControllerModes, AFailingModeChangeReleasesItsBit)
{
    TModesController controller(nullptr, "ctrl", Log);
    controller.FailModeChange = true;
    EXPECT_THROW(controller.SetEditMode(TQXMControllerMode::cmRestore), std::runtime_error);
    EXPECT_EQ(controller.GetState() & ecsSetEditMode, 0u);
    controller.FailModeChange = false;
    controller.SetEditMode(TQXMControllerMode::cmRestore);
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmRestore);
}

class ControllerHibernation : public ControllerModes
{
protected:
    // Brings Controller into cmEdit with the context set, and empties the log last, so that the
    // tests see what they cause themselves. ecoAutoSelectFirst is taken out before SetContext, so
    // that it is already off when the context arrives.
    ControllerHibernation()
    {
        (void)Controller.SetAutoSelect(&AutoSelect);
        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        Controller.GetOptions()->Exclude(ecoAutoSelectFirst);
        Controller.SetContext(Context, false, nullptr);
        Log.Calls.clear();
    }
    ~ControllerHibernation() override { (void)Controller.SetAutoSelect(nullptr); }

    TCapturedFormatter Trace{u"-debug:0x205"};
    TResolvingApplication App{Desk};
    Testing::TRecordingVisualizerFactory Factory{&Log};
    const Bo_ns::TQXMEditCtrlBaseInit Init{ModesView};
    TModesController Controller{&Init, "ctrl", Log};
};

// Two mode changes happen inside one view update: cmEdit to cmHibernate, in which the context is
// saved and given up, then DoHibernate, then cmHibernate to cmSleep. The exact order is compared,
// so an extra option change or a hook moved past another fails here.
TEST_F(ControllerHibernation, HibernatingGivesUpTheContextAndSleeps)
{
    Controller.Hibernate();
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_EQ(Controller.GetModeBeforeHibernate(), 0);
    EXPECT_EQ(Controller.GetContext(), nullptr);
    EXPECT_EQ(*Controller.GetSavedContextUID(), UIDOf(*Context));
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_EQ(Controller.GetState() & ecsHibernate, 0u);
    EXPECT_THAT(Log.Actions(),
                ElementsAre("vis1.BeginUpdateView(own)", "ctrl.mode(cmEdit->cmHibernate)",
                            "ctrl.changed(cmHibernate)", "auto.SaveSelectionInfos",
                            // The emptied context's options, then the view shown.
                            "vis1.SetViewOptions(1)", "vis1.SetViewOptions(1)", "ctrl.DoHibernate",
                            "ctrl.mode(cmHibernate->cmSleep)", "ctrl.changed(cmSleep)",
                            "vis1.SetViewOptions(1)", "vis1.EndUpdateView(own)"));
    EXPECT_EQ(Trace.LinesWith(u" hibernate from cmEdit").size(), 1u);
}

// The early return matters for the saved mode: were it written again while asleep, the 0 for
// cmEdit would be replaced and WakeUp would lose its way back.
TEST_F(ControllerHibernation, ASecondHibernateWhileAsleepChangesNothing)
{
    Controller.Hibernate();
    Log.Calls.clear();
    Trace.Clear();
    Controller.Hibernate();
    EXPECT_TRUE(Log.Calls.empty());
    EXPECT_TRUE(Trace.LinesWith(u"hibernate from").empty());
    EXPECT_EQ(Controller.GetModeBeforeHibernate(), 0);
}

// Waking runs in the order DoWakeUp, selection, changed event: the auto selector works with the
// context already found, and listeners hear of cmEdit when the selection is done. The saved mode
// is used up and returns to -1.
TEST_F(ControllerHibernation, WakingUpFindsTheContextAgainAndLetsTheAutoSelectorChoose)
{
    Controller.Hibernate();
    Log.Calls.clear();
    Controller.WakeUp(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Controller.GetModeBeforeHibernate(), -1);
    EXPECT_EQ(Controller.GetContext(), Context);
    EXPECT_EQ(Controller.GetContextList()->Count(), 3u);
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_EQ(Log.Count("auto.PerformSelect"), 1);
    EXPECT_EQ(Log.Count("vis1.BeginUpdateView(own)"), 1);
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 1);
    EXPECT_LT(Log.IndexOf("ctrl.DoWakeUp(null)"), Log.IndexOf("auto.PerformSelect"));
    EXPECT_LT(Log.IndexOf("auto.PerformSelect"), Log.IndexOf("ctrl.changed(cmEdit)"));
    EXPECT_EQ(Trace.LinesWith(u" wakeup from cmSleep").size(), 1u);
}

TEST_F(ControllerHibernation, AContextDeletedMeanwhileWakesUpEmpty)
{
    Controller.Hibernate();
    // Index 0 is the holder, the one top-level element, and the context goes with it. The saved
    // UID then leads to nothing, which must not stop the controller from returning to cmEdit.
    Desk.Delete(0);
    Log.Calls.clear();
    Controller.WakeUp(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Controller.GetContext(), nullptr);
    EXPECT_EQ(Controller.GetContextList()->Count(), 0u);
    // Without a context nothing is there to select.
    EXPECT_EQ(Log.Count("auto.PerformSelect"), 0);
}

// The view is locked and unlocked once and the call is traced, but neither DoWakeUp nor a mode
// change appears in the log.
TEST_F(ControllerHibernation, WakingUpAnAwakeControllerOnlyLocksOnce)
{
    Controller.WakeUp(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "vis1.EndUpdateView(own)"));
    EXPECT_EQ(Trace.LinesWith(u" wakeup from cmEdit").size(), 1u);
}

TEST_F(ControllerHibernation, ASleeperWithoutASavedModeSleepsOn)
{
    // Reaches cmSleep by a plain mode change, which unlike Hibernate saves no mode. WakeUp then
    // has no target and leaves the controller asleep.
    Controller.SetEditMode(TQXMControllerMode::cmSleep);
    ASSERT_EQ(Controller.GetModeBeforeHibernate(), -1);
    Controller.WakeUp(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_FALSE(Controller.IsGUILocked());
}

TEST_F(ControllerHibernation, TheSlavesThatFollowTheModeHibernateAndWakeUpWithTheMaster)
{
    TModesController selecting(nullptr, "selecting", Log);
    TModesController other(nullptr, "other", Log);
    TModesController deaf(nullptr, "deaf", Log);
    for (TModesController* slave : {&selecting, &other, &deaf})
        slave->SetModeDirectly(TQXMControllerMode::cmEdit);
    // surModeChangeFMM is the reason that decides: selecting and other carry it and sleep with the
    // master, while deaf has three other reasons and stays in cmEdit.
    Link(Controller, selecting, surModeChangeFMM | surContext);
    Link(Controller, other, surModeChangeFMM);
    Link(Controller, deaf, surContext | surSelection | surGUIUpdate);
    // Makes the master the controller that selecting selects through, so selecting is woken with
    // the master as argument, while other gets null.
    selecting.SetECSelectDirectly(&Controller);

    Controller.Hibernate();
    EXPECT_EQ(selecting.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_EQ(other.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_EQ(deaf.GetControllerMode(), TQXMControllerMode::cmEdit);
    // The slaves sleep before their master does.
    EXPECT_LT(Log.IndexOf("other.changed(cmSleep)"), Log.IndexOf("ctrl.changed(cmSleep)"));

    Log.Calls.clear();
    Controller.WakeUp(nullptr);
    EXPECT_EQ(selecting.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(other.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Log.Count("selecting.DoWakeUp(master)"), 1);
    EXPECT_EQ(Log.Count("other.DoWakeUp(null)"), 1);
    EXPECT_EQ(Log.Count("deaf.DoWakeUp(null)"), 0);
    for (TModesController* slave : {&selecting, &other, &deaf})
        slave->TestData().Masters.clear();
    Controller.TestData().Slaves.clear();
}

TEST_F(ControllerHibernation, AFailingSlaveIsReportedAndTheMasterUnlocks)
{
    TModesController slave(nullptr, "slave", Log);
    slave.SetModeDirectly(TQXMControllerMode::cmEdit);
    Link(Controller, slave, surModeChangeFMM);
    slave.FailHibernate = true;
    // The slave's exception passes through the master to the caller. On the way out both have to
    // undo their GUI lock and their state bits, or they would stay locked after a single failure.
    EXPECT_THROW(Controller.Hibernate(), std::runtime_error);
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_FALSE(slave.IsGUILocked());
    EXPECT_EQ(Controller.GetState() & (ecsHibernate | ecsSetEditMode | ecsFinalUnlock), 0u);
    EXPECT_EQ(slave.GetState() & ecsHibernate, 0u);
    EXPECT_EQ(Trace.LinesWith(u"Function: TQXMEditControllerBase::DoHibernate").size(), 1u);
    EXPECT_EQ(Trace.LinesWith(u"Condition:SlaveController->Hibernate()").size(), 1u);

    // Both asleep, the slave fails to wake up.
    slave.FailHibernate = false;
    // Set directly, since SetEditMode would refuse cmEdit from cmHibernate or cmSleep; the second
    // part needs a master that starts awake.
    Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    Controller.Hibernate();
    ASSERT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmSleep);
    slave.FailWakeUp = true;
    EXPECT_THROW(Controller.WakeUp(nullptr), std::runtime_error);
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_FALSE(slave.IsGUILocked());
    EXPECT_EQ(Controller.GetState() & (ecsSetEditMode | ecsFinalUnlock), 0u);
    EXPECT_EQ(Trace.LinesWith(u"Function: TQXMEditControllerBase::DoWakeUp").size(), 1u);
    EXPECT_EQ(Trace
                  .LinesWith(u"Condition:SlaveController->WakeUp(SlaveController->ECSelect == this "
                             u"? this : NULL)")
                  .size(),
              1u);
    slave.TestData().Masters.clear();
    Controller.TestData().Slaves.clear();
}

// Codes 3 and 4 send a controller to sleep, and 5 and 6 wake a sleeper; 2 and 7 are expected to
// change nothing. In the passing modes cmWakeUp and cmHibernate a request to sleep has no effect,
// as the last two cases show.
TEST_F(ControllerHibernation, ProjectNotificationsHibernateAndWakeUp)
{
    using M = TQXMControllerMode;
    const struct
    {
        M From;
        std::uint16_t Code;
        M To;
    } cases[] = {
        {M::cmEdit, 3, M::cmSleep},    {M::cmEdit, 4, M::cmSleep},
        {M::cmOff, 3, M::cmSleep},     {M::cmEdit, 2, M::cmEdit},
        {M::cmEdit, 5, M::cmEdit},     {M::cmEdit, 7, M::cmEdit},
        {M::cmSleep, 5, M::cmEdit},    {M::cmSleep, 6, M::cmEdit},
        {M::cmSleep, 3, M::cmSleep},   {M::cmSleep, 2, M::cmSleep},
        {M::cmWakeUp, 3, M::cmWakeUp}, {M::cmHibernate, 4, M::cmHibernate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ModeName(c.From) + " code " + std::to_string(c.Code));
        TModesController controller(nullptr, "ctrl", Log);
        controller.SetModeDirectly(c.From);
        controller.SetModeBeforeHibernateDirectly(0);
        controller.DoOnAppNotify(0, c.Code);
        EXPECT_EQ(controller.GetControllerMode(), c.To);
    }
}

TEST_F(ControllerModes, AnActionStateWithoutParametersChangesNoMode)
{
    TModesController controller(nullptr, "ctrl", Log);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    for (const TQXMECActionState state : {eatActionEnter, eatActionDone}) {
        controller.HibernateOnActionState(ecaDelete, state, nullptr);
        controller.HibernateOnActionState(ecaAdd, state, nullptr);
    }
    EXPECT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_TRUE(Log.Calls.empty());
}

// Pins the numbers, which run from 0 to 7 without a gap, so an enumerator inserted or moved in the
// middle is noticed.
TEST(ActionStates, KeepTheirValues)
{
    EXPECT_EQ(eatInvalid, 0);
    EXPECT_EQ(eatActionBegin, 1);
    EXPECT_EQ(eatActionEnter, 2);
    EXPECT_EQ(eatActionSucceded, 3);
    EXPECT_EQ(eatActionNotHandled, 4);
    EXPECT_EQ(eatActionFailed, 5);
    EXPECT_EQ(eatActionDone, 6);
    EXPECT_EQ(eatActionStopped, 7);
}

}  // namespace
