#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform::Ui {

/// One message for the user: its dialog kind (the id's top three bits), text, id and button
/// letters.
struct TMsgRequest
{
    std::int32_t Kind = 0;
    UString Text;
    std::uint32_t Id = 0;
    UString Letters;
};

/// What a message answers for each of its buttons: the letters "O", "C", "A", "R", "Y", "N".
constexpr std::int32_t MessageAnswerOK = 1;
constexpr std::int32_t MessageAnswerCancel = 2;
constexpr std::int32_t MessageAnswerAbort = 3;
constexpr std::int32_t MessageAnswerRetry = 4;
constexpr std::int32_t MessageAnswerYes = 6;
constexpr std::int32_t MessageAnswerNo = 7;

/// Shows a message modally on the main thread and answers the button's result.
class IMessagePresenter
{
public:
    virtual ~IMessagePresenter() = default;
    virtual std::int32_t Execute(const TMsgRequest& request) = 0;
};

/// Installs the presenter the program shows its messages with; null: none installed.
void SetMessagePresenter(IMessagePresenter* presenter);
IMessagePresenter* GetMessagePresenter();

}  // namespace Platform::Ui
