#pragma once

#include <Platform/Text/UString.h>

namespace Platform::Ui {

/// The system clipboard as far as the program uses it: texts only. The GUI installs one;
/// without it the text is kept in the process, so headless runs and tests read what was put.
class ITextClipboardHook
{
public:
    virtual ~ITextClipboardHook() = default;
    virtual void SetText(UStringView text) = 0;
    virtual UString GetText() const = 0;
};

/// Installs the GUI's hook; null goes back to the text kept in the process.
void SetTextClipboardHook(ITextClipboardHook* hook);

/// Replaces the clipboard's text.
void SetClipboardText(UStringView text);
/// The clipboard's text; empty when it holds none.
UString GetClipboardText();

}  // namespace Platform::Ui
