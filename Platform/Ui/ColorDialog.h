#pragma once

#include <Platform/Ui/ColorValues.h>

#include <cstdint>

namespace Platform::Ui {

// Options of a colour request.
/// The dialog opens with its custom-colour part shown.
constexpr std::uint32_t cdFullOpen = 0x0002;
/// Any colour may be chosen, not only those the display shows solid.
constexpr std::uint32_t cdAnyColor = 0x0100;

/// Asks the user for a colour, modally on the main thread.
class IColorDialogPresenter
{
public:
    virtual ~IColorDialogPresenter() = default;
    /// Starts with the colour; true when the user confirmed a choice, which the colour then
    /// holds (never a system colour). A cancel leaves the colour as it was.
    virtual bool Execute(TColor& color, std::uint32_t options) = 0;
};

/// Installs the presenter the program asks for colours with; null: none installed.
void SetColorDialogPresenter(IColorDialogPresenter* presenter);
IColorDialogPresenter* GetColorDialogPresenter();

/// Asks the installed presenter; without one the request counts as cancelled, which is also
/// what a program without a screen answers.
bool ExecuteColorDialog(TColor& color, std::uint32_t options);

}  // namespace Platform::Ui
