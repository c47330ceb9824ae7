/*
 * Builds the knob control that the DSP configuration frame uses for its numeric parameters, with
 * one fixed size and look.
 */
#include "DSPPot.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Platform/Ui/ColorValues.h>

namespace Quorvel_ns {

namespace {

constexpr int PotWidth = 320;
constexpr int PotHeight = 50;
constexpr int KnobX = 140;
constexpr int KnobY = 25;
constexpr int KnobSize = 15;
constexpr int ScaleSize = 20;
constexpr int ValueField = 120;

}  // namespace

// The parent owns the pot. Range, position and callbacks are left to the caller, which must set
// them before the pot is of use.
Qxmpotctrl::TQXMPotCtrl*
CreateDSPPot(QWidget* parent, int left, int top, Platform::UStringView caption)
{
    auto* pot = new Qxmpotctrl::TQXMPotCtrl(parent);
    pot->setGeometry(left, top, PotWidth, PotHeight);
    pot->SetPotX(KnobX);
    pot->SetPotY(KnobY);
    pot->SetPotSize(KnobSize);
    pot->SetScalaSize(ScaleSize);
    pot->SetValueFieldLength(ValueField);
    pot->SetBorderColor(Platform::Ui::clActiveBorder);
    pot->SetBorderVisible(true);
    pot->SetCaption(caption);
    return pot;
}

}  // namespace Quorvel_ns
