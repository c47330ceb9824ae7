#pragma once

#include <Platform/Text/UString.h>

namespace Platform::Ui {

/// Asks the user for one line of text, modally on the main thread.
class IInputQueryPresenter
{
public:
    virtual ~IInputQueryPresenter() = default;
    /// The edit starts with the text; true when the user confirmed, the text then holding the
    /// answer. A cancel leaves the text as it was.
    virtual bool Execute(const UString& caption, const UString& prompt, UString& text) = 0;
};

/// Installs the presenter the program asks for texts with; null: none installed.
void SetInputQueryPresenter(IInputQueryPresenter* presenter);
IInputQueryPresenter* GetInputQueryPresenter();

/// Asks the installed presenter; without one the query counts as cancelled, which is also
/// what a program without a screen answers.
bool ExecuteInputQuery(const UString& caption, const UString& prompt, UString& text);

}  // namespace Platform::Ui
