#pragma once

#include <Platform/Ui/MessagePresenter.h>

#include <cstdint>
#include <functional>
#include <map>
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

private:
    std::map<std::uint32_t, char16_t> FAnswers;
    TLineSink FSink;
};

}  // namespace Qxmcli_ns
