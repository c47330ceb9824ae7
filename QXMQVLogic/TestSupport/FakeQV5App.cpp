/*
 * Stands in for the editor's application in tests: navigation questions are answered from pointers
 * the test sets, and window messages pass a test hook before the inherited handling. The
 * constructor wires the object's own members into its application pointers, so tests fill those
 * members and code under test reaches them through the usual interfaces. Navigator calls are
 * logged before they are answered, so refused ones show up too.
 */
#include "FakeQV5App.h"

#include <QXMQVData/Manager/QV5AppMessages.h>

#include <cstdio>

namespace Testing {

namespace {

std::string NavigatorObjectText(const Bo_ns::IBlockObject* object)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(object));
    // The result of "%p" for a null pointer depends on the platform, so null gets a fixed text
    // that logs can be compared with.
    return object ? text : "null";
}

}  // namespace

TFakeNavigator::TFakeNavigator(TCallLog& log)
    : FLog(log)
{}

bool TFakeNavigator::Navigate(Bo_ns::IBlockObject* object)
{
    FLog.Add("navigator.Navigate(" + NavigatorObjectText(object) + ")");
    // Null is stored as well, so Navigate(nullptr) clears the last target and answers false.
    Navigated = object;
    return object != nullptr;
}

Bo_ns::IBlockObject*
TFakeNavigator::GetNavigationObject(std::uint32_t actionID, bool onlyWhileRunning, bool treeNode)
{
    FLog.Add("navigator.GetNavigationObject(" + std::to_string(actionID) + ","
             + (onlyWhileRunning ? "running" : "any") + "," + (treeNode ? "node" : "selected")
             + ")?");
    // Other action ids are logged but get null, whatever the four pointers hold.
    if (actionID != 106)
        return nullptr;
    if (onlyWhileRunning)
        return treeNode ? RunningNode : RunningSelected;
    return treeNode ? Node : Selected;
}

TFakeQV5App::TFakeQV5App()
{
    Navigator = &FakeNavigator;
    QVBase = &FakeQVBase;
    FakeQVBase.ProjManager = &ProjectManager;
    CommunicationClient = &Client;
    // The shell opens the project's notification for the windows that register for it.
    (void)SetHandledMessage(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, true);
    // The editor's application takes these ids itself too, so its views may register for them.
    (void)SetHandledMessage(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, true);
    (void)SetHandledMessage(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, true);
}

TFakeQV5App::~TFakeQV5App() = default;

Qxm_ctrls::IQXMEditorContainerProvider* TFakeQV5App::GetEditorContainerProvider()
{
    return &Provider;
}

bool TFakeQV5App::DoHandleMsg(Platform::TMessage& message)
{
    // Calling an empty std::function throws, hence the test.
    if (OnReceived)
        OnReceived(message);
    return TResolvingApplication::DoHandleMsg(message);
}

std::vector<Platform::TMessage> TFakeQV5App::ReceivedOf(Platform::UINT message) const
{
    std::vector<Platform::TMessage> found;
    for (const Platform::TMessage& received : Received) {
        if (received.Msg == message)
            found.push_back(received);
    }
    return found;
}

}  // namespace Testing
