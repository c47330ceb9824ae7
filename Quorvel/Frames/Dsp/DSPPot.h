#pragma once

#include <Platform/Text/UString.h>

class QWidget;

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Quorvel_ns {

/// A pot of the DSP editors, 320 by 50 at the place: the caption at the left, the knob at
/// 140,25 (size 15, scale 20), a 120-pixel value field and a border in the active-border
/// colour.
Qxmpotctrl::TQXMPotCtrl*
CreateDSPPot(QWidget* parent, int left, int top, Platform::UStringView caption);

}  // namespace Quorvel_ns
