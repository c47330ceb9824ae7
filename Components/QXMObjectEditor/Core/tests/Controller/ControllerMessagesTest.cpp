/*
 * Sends window messages to a controller's own window and checks what it answers itself, what it
 * hands on to the application window and what it drops. Messages go through the real window
 * procedure, so the path under test runs from the handle through the base class's handler to the
 * overridden hooks, which write to a shared call log. A test that needs an application creates one
 * on its stack; without one the controller finds none. The last test links two controllers and a
 * recording slave into a chain and checks that a project notification to the first puts both
 * controllers to sleep and wakes them again.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Platform::WM_USER;
using Testing::TCallLog;
using Testing::TTestApplication;
using Testing::TTestController;
using Testing::TTestElement;
using Testing::TTestElements;

namespace {

/// Answers its window messages as the base does, and records the actions and check changes
/// they lead to.
class TMessageController : public TTestController
{
public:
    // The base is initialised before FName, so name is still whole when the base gets it and is
    // moved from afterwards. The log is held by reference and must outlive the controller.
    TMessageController(const Bo_ns::TQXMEditCtrlBaseInit* init, std::string name, TCallLog& log)
        : TTestController(nullptr, init, name)
        , FName(std::move(name))
        , FLog(log)
    {}
    // The qualified call goes straight to TQXMEditControllerBase, past anything TTestController
    // does with the message.
    void DoHandleECMsg(Platform::TMessage& message) override
    {
        TQXMEditControllerBase::DoHandleECMsg(message);
    }
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override
    {
        // Logged before the failure is thrown, so an action that fails is in the log as well.
        FLog.Add(FName + ".PerformAction(" + std::to_string(actionID)
                 + (params ? ", params)" : ")"));
        if (FailAction)
            throw std::runtime_error("action failed");
        return true;
    }
    void DoOnCheckStateChanged(Platform::WPARAM value) override
    {
        FLog.Add(FName + ".DoOnCheckStateChanged(" + std::to_string(value) + ")");
    }
    // SendMessage returns after the message has been handled, so the caller can check the
    // controller's state and the log right after it.
    Platform::LRESULT Send(Platform::UINT msg, Platform::WPARAM wParam, Platform::LPARAM lParam)
    {
        return Platform::SendMessage(GetWindowHandle(), msg, wParam, lParam);
    }
    // Makes the next actions throw, to follow a failure out of the window procedure.
    bool FailAction = false;

private:
    std::string FName;
    TCallLog& FLog;
};

/// Answers one message id with a result of its own.
class TAnsweringApplication : public TTestApplication
{
public:
    // The base call comes first so that the message is recorded in Received whatever the answer.
    // Returning false leaves the message unanswered, and the sender gets 0.
    bool DoHandleMsg(Platform::TMessage& message) override
    {
        (void)TTestApplication::DoHandleMsg(message);
        if (message.Msg != 1300)
            return false;
        message.Result = 42;
        return true;
    }
};

// Copies the matching messages in the order they came, so clearing Received later does not touch
// the result.
std::vector<Platform::TMessage> ReceivedOf(const TTestApplication& app, Platform::UINT msg)
{
    std::vector<Platform::TMessage> found;
    for (const Platform::TMessage& message : app.Received)
        if (message.Msg == msg)
            found.push_back(message);
    return found;
}

class ControllerMessages : public Testing::TQXMDataTest
{
protected:
    // Declared before the controller, which holds a reference to it and is destroyed first.
    TCallLog Log;
    TMessageController Controller{nullptr, "ctrl", Log};
};

TEST_F(ControllerMessages, TheDataNoticeIsSwitchedAndAnnouncedOnce)
{
    // Must exist before the first message is sent, as the announcement goes to the application.
    TTestApplication app;
    ASSERT_FALSE(Controller.GetOptions()->Contains(ecoDataChangedNotify));
    EXPECT_EQ(Controller.Send(QXM_WM_EC_SET_DATA_NOTIFY, 1, 0), 1);
    EXPECT_TRUE(Controller.GetOptions()->Contains(ecoDataChangedNotify));
    const auto changed = ReceivedOf(app, QXM_WM_EC_DATA_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    // The message carries the controller as a TQXMEditControllerBase pointer. The cast to that
    // type comes before the conversion to a number, because a base may lie at another address than
    // the whole object.
    EXPECT_EQ(changed[0].WParam, reinterpret_cast<Platform::WPARAM>(
                                     static_cast<TQXMEditControllerBase*>(&Controller)));
    EXPECT_EQ(changed[0].LParam, 0);

    // Any value but 0 means on. The notice is on already, so the message is answered with 1 but
    // nothing is announced again.
    EXPECT_EQ(Controller.Send(QXM_WM_EC_SET_DATA_NOTIFY, 5, 0), 1);
    EXPECT_EQ(ReceivedOf(app, QXM_WM_EC_DATA_CHANGED).size(), 1u);
    EXPECT_EQ(Controller.Send(QXM_WM_EC_SET_DATA_NOTIFY, 0, 0), 1);
    EXPECT_FALSE(Controller.GetOptions()->Contains(ecoDataChangedNotify));
    // Switching off is not announced either: the count still stands at the one message from
    // switching on.
    EXPECT_EQ(ReceivedOf(app, QXM_WM_EC_DATA_CHANGED).size(), 1u);
}

TEST_F(ControllerMessages, WithoutTheApplicationTheNoticeIsSwitchedAndOtherMessagesDropped)
{
    // The other tests rely on this too: the fixture alone brings no application.
    ASSERT_EQ(GetProcessQXMApp(), nullptr);
    EXPECT_EQ(Controller.Send(QXM_WM_EC_SET_DATA_NOTIFY, 1, 0), 1);
    EXPECT_TRUE(Controller.GetOptions()->Contains(ecoDataChangedNotify));
    // There is nobody to hand these on to, so the sender gets the plain 0.
    EXPECT_EQ(Controller.Send(1300, 5, 6), 0);
    EXPECT_EQ(Controller.Send(QXM_WM_EC_DATA_CHANGED, 0, 0), 0);
}

TEST_F(ControllerMessages, ProjectNotificationsUseTheLowWordOfTheCode)
{
    Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    (void)Controller.Send(QXM_WM_EC_APP_NOTIFY, 0, 0x00010003);
    // Code 0x00010003 has the low word 3, which puts the controller to sleep; the 1 in the high
    // word is ignored.
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    (void)Controller.Send(QXM_WM_EC_APP_NOTIFY, 0, 0x00030002);
    // Code 0x00030002 has 3 in the high word and 2 in the low one. Reading the wrong half would
    // look like another sleep, but the low word 2 changes nothing here.
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    (void)Controller.Send(QXM_WM_EC_APP_NOTIFY, 0, 0x7FFF0005);
    // The low word of 0x7FFF0005 is 5, which wakes the controller into the mode it had before it
    // slept.
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
}

TEST_F(ControllerMessages, ActionsAndCheckChangesReachTheController)
{
    TTestApplication app;
    (void)Controller.Send(QXM_WM_EC_PERFORM_ACTION, 7, 0);
    (void)Controller.Send(QXM_WM_EC_CHECK_CHANGED, 3, 0);
    // The action ID and the check value are what was sent in wParam. The log entry without params
    // shows that the action is performed with a null drag object.
    EXPECT_THAT(Log.Calls,
                testing::ElementsAre("ctrl.PerformAction(7)", "ctrl.DoOnCheckStateChanged(3)"));
    // None of them goes on to the application.
    EXPECT_TRUE(ReceivedOf(app, QXM_WM_EC_PERFORM_ACTION).empty());
    EXPECT_TRUE(ReceivedOf(app, QXM_WM_EC_CHECK_CHANGED).empty());
}

TEST_F(ControllerMessages, OtherMessagesGoOnToTheApplicationWindow)
{
    TAnsweringApplication app;
    // Only 1300 is answered by the application, with 42. The rest come back as 0, and the result
    // alone would not tell them from dropped messages, so their arrival is checked too.
    const struct
    {
        Platform::UINT Msg;
        Platform::WPARAM WParam;
        Platform::LPARAM LParam;
        Platform::LRESULT Answer;
    } cases[] = {
        {1300, 5, 6, 42},
        {WM_USER + 201, 1, 2, 0},
        {QXM_WM_EC_CREATED, 3, 0, 0},
        {QXM_WM_EC_DESTROYED, 3, 0, 0},
        {WM_USER + 206, 0, -1, 0},
        {QXM_WM_EC_DATA_CHANGED, 9, 0, 0},
        // Pointer messages with null pointers are handed on, never read here.
        {Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID, 0, 0, 0},
        {QXM_WM_QV5APP_ITEM_REGISTER_CHANGED, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Msg);
        // Emptied per case, so that exactly one message proves it was handed on once.
        app.Received.clear();
        EXPECT_EQ(Controller.Send(c.Msg, c.WParam, c.LParam), c.Answer);
        const auto received = ReceivedOf(app, c.Msg);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].WParam, c.WParam);
        EXPECT_EQ(received[0].LParam, c.LParam);
    }
    // The application reads a null dispatch request as none.
    EXPECT_EQ(Controller.Send(WM_USER + 2, 0, 0), 0);
    // The first of the controller's range is its own and ignored.
    app.Received.clear();
    // Contrast with WM_USER + 201 in the table, which is handed on; this one never leaves the
    // controller.
    EXPECT_EQ(Controller.Send(WM_USER + 200, 1, 1), 0);
    EXPECT_TRUE(app.Received.empty());
}

TEST_F(ControllerMessages, AFailureIsReportedWithTheWindowProcedure)
{
    // Has to be in place before the failing message, since it captures the report written while
    // the exception passes through.
    TCapturedFormatter trace{u"-debug:0x205"};
    Controller.FailAction = true;
    // The failure is reported but not swallowed: the exception goes on to the sender.
    EXPECT_THROW((void)Controller.Send(QXM_WM_EC_PERFORM_ACTION, 7, 0), std::runtime_error);
    EXPECT_EQ(trace.LinesWith(u"Function: TQXMEditControllerBase::HandleECMsg").size(), 1u);
    EXPECT_EQ(trace.LinesWith(u"Condition:DoHandleECMsg(Message)").size(), 1u);
}

TEST_F(ControllerMessages, AGoneControllersWindowAnswersNothing)
{
    // Outlives the controller on purpose, to send to the handle after its window is gone.
    Platform::HWND window = 0;
    {
        TMessageController gone(nullptr, "gone", Log);
        window = gone.GetWindowHandle();
        // Shows that the handle works while the controller lives, so the 0 below is due to its end
        // and not to a wrong handle.
        ASSERT_EQ(Platform::SendMessage(window, QXM_WM_EC_SET_DATA_NOTIFY, 1, 0), 1);
    }
    EXPECT_EQ(Platform::SendMessage(window, QXM_WM_EC_SET_DATA_NOTIFY, 1, 0), 0);
    EXPECT_EQ(Platform::SendMessage(window, QXM_WM_EC_PERFORM_ACTION, 7, 0), 0);
    // The log belongs to the fixture and would still show the action if it had reached the
    // destroyed controller.
    EXPECT_TRUE(Log.Calls.empty());
}

// Only the addresses of these two are used, as two distinct control handles; their values are not
// read here.
int ListControl = 0;
int DetailsControl = 0;

/// A chain list -> details -> recording slave, linked by hand as SetMaster leaves the links or
/// by SetMaster and AddSlave themselves, hibernates and wakes up together on the project
/// notification, each view with one begin/end pair per rebuild.
void CheckChainHibernatesAndWakesUpTogether(TCallLog& log, bool byMasters)
{
    // Declared first, so the elements outlive the application and the controllers that refer to
    // them. Below the holder stand a and b, each with one child.
    TTestElements desk;
    TTestElement* holder = desk.Add(u"holder");
    for (const char16_t* label : {u"a", u"b"})
        (void)holder->AddChild(label)->AddChild(u"detail");
    Testing::TResolvingApplication app(desk);
    // Made before the controllers and anew for each run, because both runs look for the same names
    // vis1 and vis2 in the log.
    Testing::TRecordingVisualizerFactory factory(&log);
    const Bo_ns::TQXMEditCtrlBaseInit listInit(Platform::Ui::TControlHandle{&ListControl});
    const Bo_ns::TQXMEditCtrlBaseInit detailsInit(Platform::Ui::TControlHandle{&DetailsControl});
    TMessageController list(&listInit, "list", log);
    TMessageController details(&detailsInit, "details", log);
    Testing::TRecordingSlave recorder("recorder", log);
    if (byMasters) {
        // A fatal assertion leaves just this function, not the test that called it, so the next
        // way of linking is still tried.
        ASSERT_TRUE(details.SetMaster(&list));
        details.SetECSelectDirectly(&list);
        ASSERT_TRUE(details.AddSlave(&recorder));
    } else {
        // The links as SetMaster leaves them: the details follow the list's mode and context.
        list.TestData().Slaves.insert(&details);
        // A link has two ends: the master's set of slaves and the slave's map of masters. Both are
        // filled, as a link with one end would be followed in one direction only.
        details.TestData().Masters[&list].Reasons = 0x1E7;
        details.SetECSelectDirectly(&list);
        details.TestData().Slaves.insert(&recorder);
    }
    // The children of a, a list with a single element, which is why the details show one entry
    // after waking up.
    Bo_ns::IBlockObject* detailsContext =
        dynamic_cast<TTestElement*>(holder->Children()->GetByIndex(0))->Children();
    for (TMessageController* controller : {&list, &details}) {
        controller->SetModeDirectly(TQXMControllerMode::cmEdit);
        // No element is selected automatically, so a selection in the list does not interfere with
        // the context set for the details.
        controller->GetOptions()->Exclude(ecoAutoSelectFirst);
    }
    list.SetContext(holder->Children(), false, nullptr);
    details.SetContext(detailsContext, false, nullptr);
    // Gives the number of update pairs, or -1 when begins and ends differ. One comparison with 1
    // thus covers the balance and the number: two begins and one end give -1.
    const auto pairs = [&log](const std::string& view) {
        const int begun = log.Count(view + ".BeginUpdateView(own)");
        return begun == log.Count(view + ".EndUpdateView(own)") ? begun : -1;
    };
    // Setting the contexts has already updated the views, and those calls must not count towards
    // the sleep.
    log.Calls.clear();

    (void)list.Send(QXM_WM_EC_APP_NOTIFY, 0, 3);
    // The message went to the list alone; the details can be asleep only through their link to it.
    // Both must drop their context and leave no lock behind.
    for (TMessageController* controller : {&list, &details}) {
        EXPECT_EQ(controller->GetControllerMode(), TQXMControllerMode::cmSleep);
        EXPECT_EQ(controller->GetContext(), nullptr);
        EXPECT_FALSE(controller->IsGUILocked());
    }
    EXPECT_EQ(pairs("vis1"), 1);
    EXPECT_EQ(pairs("vis2"), 1);

    // The sleep and the wake-up are counted apart, so that two rebuilds in one and none in the
    // other cannot add up to the right number.
    log.Calls.clear();
    (void)list.Send(QXM_WM_EC_APP_NOTIFY, 0, 5);
    EXPECT_EQ(list.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(details.GetControllerMode(), TQXMControllerMode::cmEdit);
    // Both contexts were null while asleep, so each controller must have found its own one again,
    // the same object as before.
    EXPECT_EQ(list.GetContext(), holder->Children());
    EXPECT_EQ(details.GetContext(), detailsContext);
    EXPECT_EQ(details.GetContextList()->Count(), 1u);
    EXPECT_EQ(pairs("vis1"), 1);
    EXPECT_EQ(pairs("vis2"), 1);
    if (byMasters) {
        EXPECT_GT(log.Count("recorder.OnUpdate"), 0);
        // The links are undone while all partners still exist. Detaching the details must also
        // take them out of the list's slaves.
        EXPECT_TRUE(details.RemoveSlave(&recorder));
        details.DetachFromMaster(&list);
        EXPECT_TRUE(list.TestData().Slaves.empty());
    } else {
        // Links entered by hand are removed by hand, at both ends, before the recorder and the
        // controllers are destroyed.
        details.TestData().Slaves.clear();
        details.TestData().Masters.clear();
        list.TestData().Slaves.clear();
    }
}

TEST_F(ControllerMessages, AChainHibernatesAndWakesUpTogetherOnTheProjectNotification)
{
    for (const bool byMasters : {false, true}) {
        SCOPED_TRACE(byMasters ? "linked by its masters" : "linked by hand");
        // Both runs share the fixture's log, so the second must not start with the calls of the
        // first.
        Log.Calls.clear();
        CheckChainHibernatesAndWakesUpTogether(Log, byMasters);
    }
}

}  // namespace
