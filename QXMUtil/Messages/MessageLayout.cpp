/*
 * Does the parsing and arithmetic behind a message dialog without creating a window. Button
 * letters become a button set, which the key handling searches for its result, and the count-down
 * line is worked out from two clock readings. Text is wrapped through a measuring function of the
 * caller, and the layout then turns measured sizes into positions, so wrapping and measuring come
 * first. Nothing is kept between calls.
 */
#include "MessageLayout.h"

#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>

#include <algorithm>
#include <cmath>

namespace Qxminfo_ns {

namespace {

// An unknown letter returns false and leaves the button untouched. The parser ignores the answer,
// so such a letter still adds a button, with an empty caption and result 0.
bool ButtonOfLetter(char16_t letter, TMsgButton& button)
{
    struct TLetter
    {
        char16_t Letter;
        const char16_t* Caption;
        std::int32_t Result;
    };
    using namespace Platform::Ui;
    constexpr TLetter letters[] = {
        {u'A', u"&Abort", MessageAnswerAbort}, {u'C', u"&Cancel", MessageAnswerCancel},
        {u'N', u"&No", MessageAnswerNo},       {u'O', u"&OK", MessageAnswerOK},
        {u'R', u"&Retry", MessageAnswerRetry}, {u'Y', u"&Yes", MessageAnswerYes}};
    for (const TLetter& entry : letters) {
        if (entry.Letter == letter) {
            button.Caption = entry.Caption;
            button.Result = entry.Result;
            return true;
        }
    }
    return false;
}

int Scaled(int pixels, double scale)
{
    return static_cast<int>(std::lround(pixels * scale));
}

}  // namespace

TMsgButtonSet ParseButtonLetters(Platform::UStringView letters)
{
    TMsgButtonSet set;
    Platform::UString rest(letters.empty() ? Platform::UStringView(u"O") : letters);
    // M and T are options, not buttons, so they are cut out before the loop turns the remaining
    // letters into buttons. "YNT5" sets 5 seconds and leaves "YN"; a T at the very end sets 0.
    if (const std::size_t link = rest.find(u'M'); link != Platform::UString::npos) {
        set.ShowLink = true;
        rest.erase(link, 1);
    }
    if (const std::size_t t = rest.find(u'T'); t != Platform::UString::npos) {
        const char16_t digit = t + 1 < rest.size() ? rest[t + 1] : u'\0';
        set.CountdownSeconds = digit >= u'0' && digit <= u'9' ? digit - u'0' : 0;
        rest.erase(t, t + 1 < rest.size() ? 2 : 1);
    }
    bool nextIsDefault = false;
    for (const char16_t c : rest) {
        // The mark applies to the next button only: "Y!N" gives Yes, then No as the default.
        if (c == u'!') {
            nextIsDefault = true;
            continue;
        }
        TMsgButton button;
        ButtonOfLetter(c, button);
        button.IsDefault = nextIsDefault;
        nextIsDefault = false;
        set.Buttons.push_back(button);
    }
    return set;
}

std::int32_t MessageKeyResult(TMsgKey key, const TMsgButtonSet& buttons)
{
    if (key == TMsgKey::mkEscape)
        return 2;
    for (const TMsgButton& button : buttons.Buttons) {
        if (button.IsDefault)
            return button.Result;
    }
    return 0;
}

// The times are made signed before subtracting, as an unsigned difference would wrap once the
// deadline has passed. With a deadline of 10000, the time 9500 leaves 0 and shows 1 s, 11500
// leaves -1 and shows 0 s, and 12000 leaves -2 and ends the count-down.
TCountdownState CountdownAt(std::uint64_t deadlineMs, std::uint64_t nowMs)
{
    // Divided toward zero, as the count-down line counts.
    const std::int64_t remaining =
        (static_cast<std::int64_t>(deadlineMs) - static_cast<std::int64_t>(nowMs)) / 1000;
    TCountdownState state;
    if (remaining < -1)
        return state;
    state.Running = true;
    state.Text = Platform::Format(u"Please, notice the message above! (Continue in %lld s)",
                                  static_cast<long long>(remaining + 1));
    return state;
}

// With characters one unit wide and a maximum of 5, "aa bbb cc" remembers the blank at 2, finds
// "aa bbb" too wide at 6 and stores "aa", then splits "bbb cc" at the end of the text.
std::vector<Platform::UString>
WrapMessageText(Platform::UStringView text,
                int maxWidth,
                const std::function<int(Platform::UStringView)>& measure)
{
    std::vector<Platform::UString> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = Platform::UStringView::npos;
    // Runs one step past the last character so that the final line is stored too; an empty text
    // gives one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (end || text[i] == u'\n') {
            const Platform::UStringView line = text.substr(lineStart, i - lineStart);
            if (lastBreak != Platform::UStringView::npos && measure(line) > maxWidth) {
                lines.emplace_back(text.substr(lineStart, lastBreak - lineStart));
                lines.emplace_back(text.substr(lastBreak + 1, i - lastBreak - 1));
            } else {
                lines.emplace_back(line);
            }
            lineStart = i + 1;
            lastBreak = Platform::UStringView::npos;
            continue;
        }
        if (text[i] != u' ')
            continue;
        if (measure(text.substr(lineStart, i - lineStart)) <= maxWidth) {
            lastBreak = i;
        } else if (lastBreak != Platform::UStringView::npos) {
            lines.emplace_back(text.substr(lineStart, lastBreak - lineStart));
            lineStart = lastBreak + 1;
            lastBreak = i;
            if (measure(text.substr(lineStart, i - lineStart)) > maxWidth) {
                // The word after the break is wider than a line by itself.
                lines.emplace_back(text.substr(lineStart, i - lineStart));
                lineStart = i + 1;
                lastBreak = Platform::UStringView::npos;
            }
        } else {
            // A word wider than the line keeps a line of its own.
            lines.emplace_back(text.substr(lineStart, i - lineStart));
            lineStart = i + 1;
        }
    }
    return lines;
}

TMsgLayout LayoutMessageDialog(const TMsgLayoutInput& input, int labelWidth)
{
    TMsgLayout layout;
    const double s = input.Scale;
    const int halfScreen = input.ScreenWidth / 2;
    layout.Wrap = input.TextWidth > halfScreen;
    layout.WrapWidth = halfScreen - 68;
    // Centres the image on x = 34, the middle of the 68 pixels left of the label: a width of 41
    // gives 34 - 20 = 14.
    layout.ImageLeft = 34 - input.ImageWidth / 2;
    layout.LabelTop = Scaled(10, s);
    int width = input.ButtonCount * 70 + 65;
    width = std::max(width, layout.LabelLeft + labelWidth + Scaled(10, s));
    if (input.ShowLink) {
        layout.ClientHeight =
            std::max(input.ImageHeight, input.LabelHeight + input.LinkHeight) + Scaled(80, s);
        width = std::max(width, layout.LabelLeft + input.LinkWidth + Scaled(10, s));
    } else {
        layout.ClientHeight = std::max(input.ImageHeight, input.LabelHeight) + Scaled(80, s);
    }
    layout.ClientWidth = width;
    const int n = input.ButtonCount;
    // Buttons start 70 apart, and the row without its last gap of 5 is centred: in a width of 378,
    // two buttons start at 189 - 67 = 122 and at 192.
    for (int i = 0; i < n; ++i)
        layout.ButtonLefts.push_back(width / 2 + i * 70 - (n * 70 - 5) / 2);
    layout.ButtonTop = Scaled(10, s);
    layout.FormLeft = input.ScreenWidth / 2 - width / 2;
    layout.FormTop = input.ScreenHeight / 2 - layout.ClientHeight / 2;
    return layout;
}

}  // namespace Qxminfo_ns
