/*
 * Checks the base class that keeps a control's view in step with its controller. Updates are
 * counted: the outermost begin empties the view, the matching end fills it, and an exception in
 * either must leave the count at 0. Further tests cover view options, the Delete and Escape keys,
 * the label and the focus message sent to the application. The test visualizer, the key controller
 * and the visibility hook write into one shared call log, so tests compare the order of calls
 * across these objects.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

// Gives the handle a distinct address that is not null. The int itself is not read, and no real
// control exists behind it.
int ViewControl = 0;
const TControlHandle View{&ViewControl};

/// A kind that records its hooks with the update depth they ran at.
class TTestVisualizer : public TVisualizerBase
{
public:
    TTestVisualizer(TQXMEditControllerBase* controller, TControlHandle control, TCallLog& log)
        : TVisualizerBase(controller)
        , FControl(control)
        , FLog(log)
    {}

    TControlHandle GetControl() const override { return FControl; }
    void DoClearView(TQXMEditControllerBase* /*controller*/) override
    {
        // Logged before the possible throw, so a failing clear still leaves its trace. The count
        // is part of the text: "@1" means the hook ran inside exactly one open update.
        FLog.Add("DoClearView@" + std::to_string(FUpdateCount));
        if (FailClear)
            throw std::runtime_error("the view cannot be emptied");
    }
    void DoUpdateView(TQXMEditControllerBase* /*controller*/) override
    {
        FLog.Add("DoUpdateView@" + std::to_string(FUpdateCount));
        if (FailUpdate)
            throw std::runtime_error("the view cannot be filled");
    }
    void ApplyViewOptions(std::uint32_t newOptions, std::uint32_t oldOptions) override
    {
        // The new options come first, then the old ones. Logging ahead of the base call puts this
        // entry before the show or hide that the base call leads to.
        FLog.Add("ApplyViewOptions(" + std::to_string(newOptions) + "," + std::to_string(oldOptions)
                 + ")");
        TVisualizerBase::ApplyViewOptions(newOptions, oldOptions);
    }

    bool FailClear = false;
    bool FailUpdate = false;

private:
    TControlHandle FControl;
    // Held by reference, so the log must outlive the visualizer. The fixture's log does, since
    // visualizers are made inside the test bodies.
    TCallLog& FLog;
};

/// Installs, for its lifetime, a hook that records how controls are shown and hidden.
class TRecordedVisibility
{
public:
    explicit TRecordedVisibility(TCallLog& log)
    {
        // The hook is shared by the whole program and keeps a reference to the log, so it has to
        // be removed before the log goes; the destructor does that.
        SetControlVisibleHook([&log](TControlHandle control, bool visible) {
            log.Add(std::string(control == View ? "view" : "other")
                    + (visible ? ".Show" : ".Hide"));
        });
    }
    ~TRecordedVisibility() { SetControlVisibleHook(nullptr); }
    // A copy would remove the hook at its own end, while the first object was still meant to
    // record.
    TRecordedVisibility(const TRecordedVisibility&) = delete;
    TRecordedVisibility& operator=(const TRecordedVisibility&) = delete;
};

/// A controller whose action permissions are its enabled set, whose selection count a test
/// sets, and which records the calls the keys make.
class TKeyController : public TTestController
{
public:
    explicit TKeyController(TCallLog& log)
        : TTestController(nullptr, nullptr)
        , FLog(log)
    {
        SetModeDirectly(TQXMControllerMode::cmEdit);
    }

    bool IsActionEnabled(TQXMEditControllerAction& actionID,
                         TQXMEditCtrlDragObject* /*params*/) override
    {
        // Answers from the enabled set alone, so a test switches a permission by including or
        // excluding its action, whatever the selection or context is.
        return EnabledActions().Contains(actionID);
    }
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override
    {
        // Records the call and does not pass it on, so nothing is really deleted. The entry is
        // written before the throw and therefore shows up for a failing action too.
        FLog.Add("PerformAction(" + std::to_string(actionID) + (params ? ",params)" : ",none)"));
        if (FailAction)
            throw std::runtime_error("the action failed");
        return true;
    }
    // Independent of the real selection list: a test can claim two selected elements without
    // having any.
    std::uint32_t GetSelectedCount() override { return SelectedCount; }
    bool ClearSelection(bool notify) override
    {
        FLog.Add(notify ? "ClearSelection(notify)" : "ClearSelection(quiet)");
        return TTestController::ClearSelection(notify);
    }
    void LockGUI() override
    {
        // The entry precedes the base call, so whatever the lock sets off in a visualizer is
        // logged after it.
        FLog.Add("LockGUI");
        TTestController::LockGUI();
    }
    void UnlockGUI() override
    {
        FLog.Add("UnlockGUI");
        TTestController::UnlockGUI();
    }

    std::uint32_t SelectedCount = 0;
    bool FailAction = false;

private:
    TCallLog& FLog;
};

class VisualizerBase : public Testing::TQXMDataTest
{
protected:
    // Shared by everything a test creates. Being a member of the fixture, it outlives the locals
    // that keep references to it.
    TCallLog Log;
};

TEST_F(VisualizerBase, StartsVisibleWithoutAnOpenUpdateAndShowsNoContext)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    EXPECT_EQ(visualizer.GetViewOptions(), ViewOptionVisible);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    EXPECT_FALSE(visualizer.ShowsContext());
    // Without a controller there is no one to ask, and the count is 0.
    EXPECT_EQ(visualizer.GetViewCount(), 0u);
}

TEST_F(VisualizerBase, UpdateViewClearsAndFillsOnce)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.UpdateView(nullptr);
    // Both hooks run at depth 1: UpdateView opens an update of its own, clears, fills and closes
    // it again.
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
}

TEST_F(VisualizerBase, UpdateViewWhileAnUpdateIsOpenWaitsForItsEnd)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.BeginUpdateView(nullptr);
    // Adds no second clear and no early fill, because the view is already empty and the fill is
    // owed at the end of the open update.
    visualizer.UpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1"));
    visualizer.EndUpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
}

TEST_F(VisualizerBase, NestedUpdatesFillOnceAtTheOutermostEnd)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.BeginUpdateView(nullptr);
    visualizer.BeginUpdateView(nullptr);
    EXPECT_EQ(visualizer.GetUpdateCount(), 2);
    // Takes the count from 2 to 1, which must not fill the view yet.
    visualizer.EndUpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1"));
    visualizer.EndUpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
}

TEST_F(VisualizerBase, AnEndWithoutABeginIsIgnored)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    // An unmatched end must not fill either. If the count dropped to -1, the next begin would
    // reach 0 instead of 1 and not be seen as the outermost one.
    visualizer.EndUpdateView(nullptr);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    EXPECT_THAT(Log.Calls, IsEmpty());
    // The count did not go below 0, so the next rebuild still runs.
    visualizer.UpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
}

TEST_F(VisualizerBase, AFailingFillStillBalancesTheCount)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.FailUpdate = true;
    // The exception reaches the caller, but the count has to be back at 0 by then; otherwise later
    // rebuilds would wait for an end that does not come.
    EXPECT_THROW(visualizer.UpdateView(nullptr), std::runtime_error);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    // The same rule when begin and end are called separately: here the fill, and with it the
    // exception, happens in the end call.
    visualizer.BeginUpdateView(nullptr);
    EXPECT_THROW(visualizer.EndUpdateView(nullptr), std::runtime_error);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    // A later rebuild is not blocked by the failed ones.
    visualizer.FailUpdate = false;
    Log.Calls.clear();
    visualizer.UpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
}

TEST_F(VisualizerBase, AFailingClearLeavesNoUpdateOpen)
{
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.FailClear = true;
    // A begin that throws takes its own count back, so the caller must not pair it with an end.
    EXPECT_THROW(visualizer.BeginUpdateView(nullptr), std::runtime_error);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    EXPECT_THROW(visualizer.UpdateView(nullptr), std::runtime_error);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    // The controller does not end a begin that raised; its next rebuild must still run.
    visualizer.FailClear = false;
    Log.Calls.clear();
    visualizer.UpdateView(nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
}

TEST_F(VisualizerBase, TheUpdateIsTracedAtBothEnds)
{
    // Created ahead of the update, so the trace lines of both calls are captured.
    TCapturedFormatter trace{u"-debug:0x205"};
    TTestVisualizer visualizer(nullptr, View, Log);
    visualizer.UpdateView(nullptr);
    // One entry into each scope.
    EXPECT_EQ(trace.LinesWith(u">  TVisualizerBase::BeginUpdateView").size(), 1u);
    EXPECT_EQ(trace.LinesWith(u">  TVisualizerBase::EndUpdateView").size(), 1u);
}

TEST_F(VisualizerBase, OnlyChangedOptionsAreApplied)
{
    const TRecordedVisibility visibility(Log);
    TTestVisualizer visualizer(nullptr, View, Log);
    // Equal to the starting value, so the options are not applied and the hook is not called.
    visualizer.SetViewOptions(ViewOptionVisible);
    EXPECT_THAT(Log.Calls, IsEmpty());
    // Goes from 1 to 3. The visible bit was already set, yet the expected log has a show: a change
    // of the tree bit passes the visibility on as well.
    visualizer.SetViewOptions(ViewOptionVisible | ViewOptionTree);
    // Drops the visible bit, 3 to 2, and hides the control. The repeated call after it changes
    // nothing and must add no entry.
    visualizer.SetViewOptions(ViewOptionTree);
    visualizer.SetViewOptions(ViewOptionTree);
    EXPECT_EQ(visualizer.GetViewOptions(), ViewOptionTree);
    EXPECT_THAT(Log.Calls, ElementsAre("ApplyViewOptions(3,1)", "view.Show",
                                       "ApplyViewOptions(2,3)", "view.Hide"));
}

TEST_F(VisualizerBase, OptionsWithoutAControlOrAHookShowNothing)
{
    // Two ways of having nothing to show: this one has a control but no hook is installed yet, the
    // second has a hook but an empty handle. In both the options are still stored and applied.
    TTestVisualizer headless(nullptr, View, Log);
    headless.SetViewOptions(0);
    EXPECT_EQ(headless.GetViewOptions(), 0u);
    const TRecordedVisibility visibility(Log);
    TTestVisualizer controlless(nullptr, TControlHandle{}, Log);
    controlless.SetViewOptions(0);
    EXPECT_THAT(Log.Calls, ElementsAre("ApplyViewOptions(0,1)", "ApplyViewOptions(0,1)"));
}

TEST_F(VisualizerBase, TheEditObjectTextNamesTheVisualizerAndItsController)
{
    TKeyController controller(Log);
    TTestVisualizer visualizer(&controller, View, Log);
    // Rebuilds the address as the label prints it: upper-case hex, padded to at least eight
    // digits. Sixteen digits of a 64-bit address and the terminator fit well within 32 characters.
    char address[32];
    (void)std::snprintf(address, sizeof address, "%08" PRIXPTR,
                        reinterpret_cast<std::uintptr_t>(static_cast<const void*>(&visualizer)));
    const Platform::UString hex = Platform::Utf8ToUString(address);
    EXPECT_EQ(visualizer.GetLabel(), u"GUI-VIS(0x" + hex + u") - " + controller.GetLabel() + u")");
    EXPECT_EQ(visualizer.GetName(), visualizer.GetLabel());
    EXPECT_FALSE(visualizer.SetLabel(u"renamed"));
    // Detaching breaks the link to the controller, and the label then consists of the visualizer's
    // own part alone.
    visualizer.DetachController();
    EXPECT_EQ(visualizer.GetController(), nullptr);
    EXPECT_EQ(visualizer.GetLabel(), u"GUI-VIS(0x" + hex + u")");
}

TEST_F(VisualizerBase, TheViewCountIsTheControllersRootCount)
{
    TKeyController controller(Log);
    for (const char16_t* label : {u"a", u"b", u"c"})
        (void)controller.Elements.Add(label);
    // The controller's own element list becomes the context, so its three elements are the roots
    // being counted.
    controller.SetContext(&controller.Elements, false, nullptr);
    TTestVisualizer visualizer(&controller, View, Log);
    EXPECT_EQ(visualizer.GetViewCount(), 3u);
    // While an update is open the count is still answered.
    visualizer.BeginUpdateView(&controller);
    EXPECT_EQ(visualizer.GetViewCount(), 3u);
    visualizer.EndUpdateView(&controller);
    // After detaching, the count no longer comes from the controller, although that still has its
    // three elements.
    visualizer.DetachController();
    EXPECT_EQ(visualizer.GetViewCount(), 0u);
}

struct TDeleteCase
{
    const char* Name;
    bool DeleteKey;
    bool Remove;
    // The complete log expected for the key press; empty where the key must not even take the
    // lock.
    std::vector<std::string> Calls;
};

class VisualizerDeleteKey : public VisualizerBase, public testing::WithParamInterface<TDeleteCase>
{};

TEST_P(VisualizerDeleteKey, IsTakenAndRemovesOnlyWhenBothActionsAreEnabled)
{
    const TDeleteCase& test = GetParam();
    TKeyController controller(Log);
    // Neither permission is enabled from the start, as the cases with one of them missing show, so
    // the test adds exactly what the row asks for.
    if (test.DeleteKey)
        controller.EnabledActions().Include(ecaDeleteKey);
    if (test.Remove)
        controller.EnabledActions().Include(ecaDelete);
    TTestVisualizer visualizer(&controller, View, Log);
    // True in all four cases: the key counts as handled even when nothing may be removed. The
    // difference shows in the log alone.
    EXPECT_TRUE(visualizer.HandleKeyDown(Platform::Ui::VK_DELETE));
    EXPECT_EQ(Log.Calls, test.Calls);
}

// The last argument names each case after its row. The names must be unique and made of letters
// and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    VisualizerDeleteKey,
    testing::Values(
        TDeleteCase{"Both", true, true, {"LockGUI", "PerformAction(7,none)", "UnlockGUI"}},
        TDeleteCase{"NoDeleteKey", false, true, {}},
        TDeleteCase{"NoRemove", true, false, {}},
        TDeleteCase{"Neither", false, false, {}}),
    [](const testing::TestParamInfo<TDeleteCase>& row) { return std::string(row.param.Name); });

TEST_F(VisualizerBase, AFailingRemoveStillUnlocks)
{
    TKeyController controller(Log);
    controller.EnabledActions().Include(ecaDeleteKey);
    controller.EnabledActions().Include(ecaDelete);
    controller.FailAction = true;
    TTestVisualizer visualizer(&controller, View, Log);
    // The exception passes through the key handler, which must release the GUI lock on the way
    // out. A lock left behind would keep the view from being filled again.
    EXPECT_THROW(visualizer.HandleKeyDown(Platform::Ui::VK_DELETE), std::runtime_error);
    EXPECT_THAT(Log.Calls, ElementsAre("LockGUI", "PerformAction(7,none)", "UnlockGUI"));
    EXPECT_FALSE(controller.IsGUILocked());
}

TEST_F(VisualizerBase, EscapeClearsASelectionUnderOneLock)
{
    TKeyController controller(Log);
    // The handler goes by this count. A single notifying clear is expected for the two elements,
    // not one per element.
    controller.SelectedCount = 2;
    TTestVisualizer visualizer(&controller, View, Log);
    // Escape is allowed by default.
    EXPECT_TRUE(visualizer.HandleKeyDown(Platform::Ui::VK_ESCAPE));
    EXPECT_THAT(Log.Calls, ElementsAre("LockGUI", "ClearSelection(notify)", "UnlockGUI"));
}

TEST_F(VisualizerBase, EscapeWithoutASelectionOrPermissionIsTakenAndChangesNothing)
{
    TKeyController controller(Log);
    TTestVisualizer visualizer(&controller, View, Log);
    // Nothing is selected here. The second press has a selection but no ecaEscapeKey permission.
    // Both are taken, and neither takes the lock.
    EXPECT_TRUE(visualizer.HandleKeyDown(Platform::Ui::VK_ESCAPE));
    controller.SelectedCount = 1;
    controller.EnabledActions().Exclude(ecaEscapeKey);
    EXPECT_TRUE(visualizer.HandleKeyDown(Platform::Ui::VK_ESCAPE));
    EXPECT_THAT(Log.Calls, IsEmpty());
}

TEST_F(VisualizerBase, OtherKeysAndKeysWithoutAControllerAreNotTaken)
{
    TKeyController controller(Log);
    // Selection and permissions are in place, so a refused key is refused for being another key
    // and not for a missing condition.
    controller.SelectedCount = 1;
    controller.EnabledActions().Include(ecaDeleteKey);
    controller.EnabledActions().Include(ecaDelete);
    TTestVisualizer visualizer(&controller, View, Log);
    for (const Platform::Ui::TVirtualKey key :
         {Platform::Ui::VK_RETURN, Platform::Ui::VK_SPACE, Platform::Ui::VK_F1})
        EXPECT_FALSE(visualizer.HandleKeyDown(key)) << key;
    visualizer.DetachController();
    // With a controller these two keys are taken even when they do nothing; without one they are
    // left to others.
    EXPECT_FALSE(visualizer.HandleKeyDown(Platform::Ui::VK_DELETE));
    EXPECT_FALSE(visualizer.HandleKeyDown(Platform::Ui::VK_ESCAPE));
    EXPECT_THAT(Log.Calls, IsEmpty());
}

/// Binds controllers to the test kind for its lifetime.
class TTestVisualizerFactory
{
public:
    explicit TTestVisualizerFactory(TCallLog& log)
    {
        // The callback keeps this object's address and the log's, so both must stay alive until
        // the destructor takes the factory out again.
        SetVisualizerFactory([this, &log](TQXMEditControllerBase& controller,
                                          TControlHandle control) -> std::unique_ptr<IVisualizer> {
            auto visualizer = std::make_unique<TTestVisualizer>(&controller, control, log);
            // A plain pointer is kept for the test while ownership goes to the caller.
            Last = visualizer.get();
            return visualizer;
        });
    }
    ~TTestVisualizerFactory() { SetVisualizerFactory(nullptr); }
    // The installed callback refers to the first object. A copy would have a Last that is not
    // updated, and its destructor would remove the factory early.
    TTestVisualizerFactory(const TTestVisualizerFactory&) = delete;
    TTestVisualizerFactory& operator=(const TTestVisualizerFactory&) = delete;

    // Not owned, and null until a controller has asked for a visualizer. It names the latest one
    // made and is valid only as long as that visualizer lives.
    TTestVisualizer* Last = nullptr;
};

TEST_F(VisualizerBase, SwitchingTheControllerOffHidesTheControlAndAnyOtherModeShowsIt)
{
    const TRecordedVisibility visibility(Log);
    TTestVisualizerFactory factory(Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(View);
    // The visualizer is made while the controller is constructed, so the factory has to be
    // installed before this line; the check below confirms that it was used.
    TTestController controller(nullptr, &init);
    ASSERT_NE(factory.Last, nullptr);
    // Picks the show and hide entries out of the log and then empties it, so each call reports
    // what happened since the one before.
    const auto shown = [this] {
        std::vector<std::string> found;
        for (const std::string& call : Log.Calls) {
            if (call == "view.Show" || call == "view.Hide")
                found.push_back(call);
        }
        Log.Calls.clear();
        return found;
    };
    // Visible from the start: switching on changes no bit.
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_THAT(shown(), IsEmpty());
    // Off clears the visible bit, and that change hides the control. Going back to edit mode sets
    // the bit again and shows it.
    controller.SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_THAT(shown(), ElementsAre("view.Hide"));
    EXPECT_EQ(factory.Last->GetViewOptions() & ViewOptionVisible, 0u);
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_THAT(shown(), ElementsAre("view.Show"));
}

TEST_F(VisualizerBase, TheControllersLockRebuildsTheViewOnce)
{
    TTestVisualizerFactory factory(Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(View);
    TTestController controller(nullptr, &init);
    ASSERT_NE(factory.Last, nullptr);
    // Drops whatever the construction logged, so that the exact comparisons below cover the
    // locking alone.
    Log.Calls.clear();
    controller.LockGUI();
    // The nested lock must not clear the view a second time, and the first unlock must not fill
    // it. The fill belongs to the outermost unlock.
    controller.LockGUI();
    controller.UnlockGUI();
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1"));
    controller.UnlockGUI();
    EXPECT_THAT(Log.Calls, ElementsAre("DoClearView@1", "DoUpdateView@1"));
    EXPECT_EQ(factory.Last->GetUpdateCount(), 0);
}

TEST_F(VisualizerBase, NoFocusedObjectIsSentWithTheFlagClearOrNoSelection)
{
    Testing::TTestApplication app;
    TKeyController controller(Log);
    (void)controller.Elements.Add(u"a");
    controller.SetContext(&controller.Elements, false, nullptr);
    TTestVisualizer visualizer(&controller, View, Log);
    // The flag is clear: even a selection is not announced.
    controller.TestData().FSelectedList.Add(*controller.GetListObjectAt(0, nullptr));
    // Here an element is selected but the flag is off. The second call has the flag on and an
    // empty selection, so each of the two conditions is missing once.
    visualizer.NotifyFocusedObject();
    // The flag is set but nothing is selected.
    controller.TestData().FSelectedList.Clear();
    controller.SetNotifyAppOnFocus(true);
    visualizer.NotifyFocusedObject();
    // Other messages may arrive at the application; what must not be among them is the focus
    // message.
    for (const Platform::TMessage& message : app.Received)
        EXPECT_NE(message.Msg, QXM_WM_EC_FOCUSED_OBJECT);
}

// Needs the controller's first-selected lookup, which is neutral until the selection lands.
TEST_F(VisualizerBase, TheFocusedObjectGoesToTheApplicationWithItsController)
{
    Testing::TTestApplication app;
    TKeyController controller(Log);
    (void)controller.Elements.Add(u"a");
    // Kept for comparing addresses: the message has to carry this element and not the first one in
    // the list.
    Testing::TTestElement* second = controller.Elements.Add(u"b");
    controller.SetContext(&controller.Elements, false, nullptr);
    controller.SetNotifyAppOnFocus(true);
    TTestVisualizer visualizer(&controller, View, Log);
    // Puts the entry for index 1 straight into the selection list, so the message below comes from
    // the explicit notify call.
    controller.TestData().FSelectedList.Add(*controller.GetListObjectAt(1, nullptr));
    visualizer.NotifyFocusedObject();
    // Filters by message number, because the application records other messages too. Called again
    // at the end to see whether the number has grown.
    const auto focusedMessages = [&app] {
        std::vector<Platform::TMessage> found;
        for (const Platform::TMessage& message : app.Received) {
            if (message.Msg == QXM_WM_EC_FOCUSED_OBJECT)
                found.push_back(message);
        }
        return found;
    };
    const std::vector<Platform::TMessage> focused = focusedMessages();
    ASSERT_EQ(focused.size(), 1u);
    // WParam carries the controller, LParam the focused element as an IBlockObject pointer. The
    // cast comes first because a base's address can differ from the object's own, so a receiver
    // must read LParam back as that same type.
    EXPECT_EQ(focused[0].WParam, reinterpret_cast<Platform::WPARAM>(&controller));
    EXPECT_EQ(focused[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(second)));
    // A detached visualizer no longer reaches the controller.
    visualizer.DetachController();
    visualizer.NotifyFocusedObject();
    // Still the one message from before the detach, although the flag and the selection are
    // unchanged.
    EXPECT_EQ(focusedMessages().size(), 1u);
}

}  // namespace
