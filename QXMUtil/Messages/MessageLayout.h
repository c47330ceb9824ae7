#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Qxminfo_ns {

/// One button of a message dialog.
struct TMsgButton
{
    Platform::UString Caption;  // empty for an unknown letter
    std::int32_t Result = 0;
    bool IsDefault = false;
};

/// What the button letters of a message ask for. Empty letters mean one OK button.
struct TMsgButtonSet
{
    std::vector<TMsgButton> Buttons;
    bool ShowLink = false;               // "M": the link line under the text
    std::int32_t CountdownSeconds = -1;  // "T" and a digit; -1 without count-down
};

TMsgButtonSet ParseButtonLetters(Platform::UStringView letters);

enum class TMsgKey : std::uint8_t
{
    mkEscape,
    mkEnter,
};

/// The result a key gives: Escape cancels (2) always, even during a count-down and without a
/// Cancel button; Enter takes the default button's result, 0 without a default button.
std::int32_t MessageKeyResult(TMsgKey key, const TMsgButtonSet& buttons);

/// The link line of "M".
inline constexpr Platform::UStringView MessageLinkText =
    u"\nClick here to learn more about this message";

/// The state of a count-down at one moment: buttons disabled and the line shown until two
/// seconds after the deadline.
struct TCountdownState
{
    bool Running = false;
    Platform::UString Text;
};
TCountdownState CountdownAt(std::uint64_t deadlineMs, std::uint64_t nowMs);

/// Breaks the text at blanks into lines no wider than maxWidth; existing line breaks stay,
/// and a word wider than maxWidth keeps a line of its own.
std::vector<Platform::UString>
WrapMessageText(Platform::UStringView text,
                int maxWidth,
                const std::function<int(Platform::UStringView)>& measure);

/// The inputs and results of the dialog layout, in pixels at scale s = DPI / 96.
struct TMsgLayoutInput
{
    int TextWidth = 0;
    int LabelHeight = 0;
    int ImageWidth = 41;
    int ImageHeight = 41;
    int LinkWidth = 0;
    int LinkHeight = 0;
    bool ShowLink = false;
    int ButtonCount = 1;
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
    double Scale = 1.0;
};

struct TMsgLayout
{
    bool Wrap = false;  // the text is wider than half the screen
    int WrapWidth = 0;  // the line width to wrap at
    int ImageLeft = 0;
    int LabelLeft = 68;
    int LabelTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int FormLeft = 0;
    int FormTop = 0;
    std::vector<int> ButtonLefts;
    int ButtonTop = 0;
};

/// Lays the dialog out; labelWidth is the text's width after any wrapping.
TMsgLayout LayoutMessageDialog(const TMsgLayoutInput& input, int labelWidth);

}  // namespace Qxminfo_ns
