#pragma once

// The project's change notifications as the application's hidden window receives them.

#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/App/QXMApp.h>

#include <utility>
#include <vector>

namespace Testing {

/// Starts an application object and records every message 1076 (code, data) that reaches its
/// window while it lives.
class TProjectNotices
{
public:
    TProjectNotices();
    ~TProjectNotices();
    TProjectNotices(const TProjectNotices&) = delete;
    TProjectNotices& operator=(const TProjectNotices&) = delete;

    /// The codes received, in order.
    std::vector<Platform::WPARAM> Codes() const;

    std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>> Received;
    /// Whether the application took the window as the messages' receiver.
    bool Dispatching = false;

private:
    Qxmutil_ns::TQXMAppBase FApp;
    Platform::TMessageWindow FWindow;
};

}  // namespace Testing
