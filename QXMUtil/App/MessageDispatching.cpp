#include <Platform/Base/LastError.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/App/QXMAppData.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cassert>
#include <vector>

namespace Qxmutil_ns {

using Platform::Format;
using Platform::HWND;
using Platform::UString;
using Platform::WM_USER;
using Qxminfo_ns::InfoFormatter;
using Qxminfo_ns::LogMessage;

void TQXMAppBase::WndProc(Platform::TMessage& message)
{
    if (message.Msg == QXM_WM_DISPATCH_REQUEST) {
        const auto* request = reinterpret_cast<const TQXMDispatchRequest*>(message.WParam);
        message.Result =
            request
                    && SetMessageDispatching(request->MsgID, request->Window, request->On != 0,
                                             request->AddToHandled != 0)
                ? 1
                : 0;
        return;
    }
    if (DoHandleMsg(message))
        return;
    if (message.Msg >= WM_USER)
        message.Result = DispatchMsg(message.Msg, message.WParam, message.LParam) ? 1 : 0;
    else
        message.Result = 0;
}

bool TQXMAppBase::DoHandleMsg(Platform::TMessage&)
{
    return false;
}

bool TQXMAppBase::SetHandledMessage(std::uint32_t msgID, bool on)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    if (on)
        return FData->HandledIDs.insert(msgID).second;
    return FData->HandledIDs.erase(msgID) > 0;
}

bool TQXMAppBase::IsHandledMessage(std::uint32_t msgID) const
{
    return FData->HandledIDs.count(msgID) > 0;
}

bool TQXMAppBase::HasMessageDispatching(std::uint32_t msgID) const
{
    return FData->Receivers.count(msgID) > 0;
}

bool TQXMAppBase::SetMessageDispatching(std::uint32_t msgID,
                                        HWND window,
                                        bool on,
                                        bool addToHandled)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    auto& receivers = FData->Receivers;
    if (msgID == 0 && !on) {
        for (auto entry = receivers.begin(); entry != receivers.end();) {
            entry->second.erase(window);
            entry = entry->second.empty() ? receivers.erase(entry) : std::next(entry);
        }
        return false;
    }
    if (!addToHandled && FData->HandledIDs.count(msgID) == 0)
        return false;
    bool result = false;
    if (on) {
        result = receivers[msgID].insert(window).second;
        if (Platform::IsWindow(window)) {
            LogMessage(Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug,
                       u"TQXMAppBase::SetMessageDispatching - ON - Handle(0x%08x) MsgID(%i)",
                       window, msgID - WM_USER);
        } else if (InfoFormatter
                   && Qxminfo_ns::TQXMInfoFormatter::LinePasses(Qxminfo_ns::LogGui
                                                                    | Qxminfo_ns::LogLevelError,
                                                                InfoFormatter->GetMsgFilter())) {
            const UString error = InfoFormatter->Win32ErrorText(Platform::GetLastError());
            LogMessage(Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelError,
                       u"TQXMAppBase::SetMessageDispatching - ON - Invalid Handle(0x%08x) "
                       u"MsgID(WM_USER + %i) err: %s",
                       window, msgID - WM_USER, error);
        }
    } else {
        const auto entry = receivers.find(msgID);
        if (entry != receivers.end() && entry->second.erase(window) > 0) {
            if (entry->second.empty())
                receivers.erase(entry);
            result = true;
        }
    }
    if (result && on && addToHandled)
        SetHandledMessage(msgID, true);
    return result;
}

bool TQXMAppBase::DispatchMsg(std::uint32_t msgID, Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    const auto entry = FData->Receivers.find(msgID);
    if (entry == FData->Receivers.end())
        return false;
    // A receiver may register or remove windows while it handles the message: walk a copy
    // and skip the windows removed meanwhile.
    const std::vector<HWND> windows(entry->second.begin(), entry->second.end());
    bool answered = false;
    for (const HWND window : windows) {
        const auto current = FData->Receivers.find(msgID);
        if (current == FData->Receivers.end() || current->second.count(window) == 0)
            continue;
        Platform::SetLastError(0);
        const bool nonZero = Platform::SendMessage(window, msgID, wParam, lParam) != 0;
        const std::uint32_t error = Platform::GetLastError();
        if (!nonZero && !answered && error != 0 && InfoFormatter)
            InfoFormatter->PrintWin32Error(
                Qxminfo_ns::LogDeviceTranslator | Qxminfo_ns::LogLevelWarning,
                Format(u"TQXMAppBase::DispatchMsg - Handle(0x%08x)", window), error);
        answered = answered || nonZero;
    }
    return answered;
}

void TQXMAppBase::ReportException(const TQXMExceptionSender* sender, std::exception_ptr exception)
{
    // No provider fills an exception's stack trace, so the details stay empty.
    const UString stackTrace;
    const UString senderText =
        sender ? Format(u"0x%p %s", sender->Address, sender->Text) : UString(u"(unknown)");
    if (InfoFormatter)
        InfoFormatter->ShowMessageByID(QXM_MSG_UNEXPECTED_ERROR, u"O",
                                       ExceptionMessage(exception).value_or(u"Unknown exception"),
                                       senderText, stackTrace);
}

}  // namespace Qxmutil_ns
