#pragma once

#include <Platform/Ui/ColorDialog.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Testing {

/// Installed for its life: answers each colour request with the scripted choice, or cancels
/// without one, and records the requests.
class TScriptedColorDialog : public Platform::Ui::IColorDialogPresenter
{
public:
    struct TRequest
    {
        Platform::Ui::TColor Color;
        std::uint32_t Options;
    };

    TScriptedColorDialog();
    ~TScriptedColorDialog() override;
    TScriptedColorDialog(const TScriptedColorDialog&) = delete;
    TScriptedColorDialog& operator=(const TScriptedColorDialog&) = delete;

    /// The colour the next requests confirm; none: they cancel.
    void Answer(std::optional<Platform::Ui::TColor> choice) { FChoice = choice; }
    bool Execute(Platform::Ui::TColor& color, std::uint32_t options) override;

    const std::vector<TRequest>& Requests() const { return FRequests; }

private:
    Platform::Ui::IColorDialogPresenter* FPrevious;
    std::optional<Platform::Ui::TColor> FChoice;
    std::vector<TRequest> FRequests;
};

}  // namespace Testing
