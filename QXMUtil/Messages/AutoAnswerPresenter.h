#pragma once

#include <Platform/Ui/MessagePresenter.h>

namespace Qxminfo_ns {

/// The presenter of a program without a GUI: answers as suppressed dialogs are answered
/// (Y, O, N, C, R, A by priority) and writes caption and text to the debugger output and, when
/// that does not reach standard error, to standard error, so a command-line user sees the
/// message once.
class TAutoAnswerPresenter : public Platform::Ui::IMessagePresenter
{
public:
    std::int32_t Execute(const Platform::Ui::TMsgRequest& request) override;
};

/// The answer the button letters give without a user.
std::int32_t AutomaticAnswer(Platform::UStringView letters);

}  // namespace Qxminfo_ns
