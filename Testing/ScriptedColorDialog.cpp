/*
 * Replaces the colour dialog presenter while it lives and then puts back the one it found, so
 * instances must end in reverse order of creation.
 */
#include "ScriptedColorDialog.h"

namespace Testing {

TScriptedColorDialog::TScriptedColorDialog()
    : FPrevious(Platform::Ui::GetColorDialogPresenter())
{
    Platform::Ui::SetColorDialogPresenter(this);
}

TScriptedColorDialog::~TScriptedColorDialog()
{
    Platform::Ui::SetColorDialogPresenter(FPrevious);
}

bool TScriptedColorDialog::Execute(Platform::Ui::TColor& color, std::uint32_t options)
{
    // Recorded before the colour is overwritten; a cancel leaves it unchanged.
    FRequests.push_back({color, options});
    if (!FChoice)
        return false;
    color = *FChoice;
    return true;
}

}  // namespace Testing
