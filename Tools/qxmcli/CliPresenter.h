#pragma once

#include <Platform/Ui/MessagePresenter.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Qxmcli_ns {

/// Receives one line of text, without its line break.
using TLineSink = std::function<void(std::string_view line)>;

/// Answers the program's messages without a user: a scripted answer for the ids given, else
/// the auto-answer presenter's choice. Each message goes to the sink first, with its id, so
/// that a user can script it the next time.
class TCliPresenter : public Platform::Ui::IMessagePresenter
{
public:
    TCliPresenter(std::map<std::uint32_t, char16_t> answers, TLineSink sink);
    std::int32_t Execute(const Platform::Ui::TMsgRequest& request) override;

    /// "0x<id> <text>" of the last message shown since the last call, its line breaks as
    /// blanks: the reason a failed command gives; empty when none was shown.
    std::string TakeLastMessage();

private:
    std::map<std::uint32_t, char16_t> FAnswers;
    TLineSink FSink;
    std::string FLastMessage;
};

}  // namespace Qxmcli_ns
