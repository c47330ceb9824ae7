#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Quorvel_ns {

// The windows the panes tell of what the user did; 0 while there is none, so a message to
// it goes nowhere.

/// The application's window.
inline Platform::HWND PaneAppWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : 0;
}

/// The main window's window.
inline Platform::HWND PaneMainFormWindow()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVMainForm* form = app ? app->GetMainForm() : nullptr;
    return form ? form->GetMessageHandle() : 0;
}

}  // namespace Quorvel_ns
