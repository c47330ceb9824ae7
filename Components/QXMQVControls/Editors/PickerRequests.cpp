/*
 * Carries picker messages from link edits to the application window, with pointers packed into the
 * message parameters; without an application object or a window nothing is sent.
 */
#include "PickerRequests.h"

#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qxm_ctrls {

namespace {

Platform::HWND PickerAppWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : Platform::HWND();
}

}  // namespace

void ReleasePicker(QObject* link, std::int32_t pickerKind)
{
    // The pair lives on the stack, which holds because SendMessage returns only once the message
    // has been handled; a posted message would leave the receiver a dangling pointer.
    const Qvlogic_ns::TPickerRelease pair{nullptr, PlatformQt::ToControlHandle(link)};
    if (const Platform::HWND window = PickerAppWindow())
        (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                    reinterpret_cast<Platform::WPARAM>(&pair), pickerKind);
}

void SendPickerRequest(std::uint32_t message, QObject* link, const void* id)
{
    if (const Platform::HWND window = PickerAppWindow())
        (void)Platform::SendMessage(window, message, reinterpret_cast<Platform::WPARAM>(link),
                                    reinterpret_cast<Platform::LPARAM>(id));
}

}  // namespace Qxm_ctrls
