/*
 * Records the project's change messages by routing them from an application object to a window of
 * its own. The application must be started before the route is set, and the route is removed
 * before shutdown, while the window handle is still valid.
 */
#include <QXMQVData/TestSupport/ProjectNotices.h>

namespace Testing {

namespace {

constexpr Platform::UINT ProjectChanged = Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED;

}  // namespace

TProjectNotices::TProjectNotices()
    : FWindow([this](Platform::TMessage& message) {
        // Other messages reaching the window are left out, so Received holds only change notices.
        if (message.Msg == ProjectChanged)
            Received.emplace_back(message.WParam, message.LParam);
    })
{
    FApp.Startup();
    Dispatching = FApp.SetMessageDispatching(ProjectChanged, FWindow.Handle(), true, true);
}

TProjectNotices::~TProjectNotices()
{
    (void)FApp.SetMessageDispatching(ProjectChanged, FWindow.Handle(), false, false);
    FApp.Shutdown();
}

std::vector<Platform::WPARAM> TProjectNotices::Codes() const
{
    std::vector<Platform::WPARAM> codes;
    for (const auto& message : Received)
        codes.push_back(message.first);
    return codes;
}

}  // namespace Testing
