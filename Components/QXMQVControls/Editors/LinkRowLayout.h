#pragma once

#include <cstdint>

class QLabel;
class QPushButton;
class QWidget;

namespace Qxm_ctrls {

/// What the link editors add below their button.
inline constexpr std::int32_t LinkBottomExtra = 4;

/// Lays the caption, the link edit and its picker button out in one row at the top offset,
/// the button at a fixed gap right of the link edit.
void PlaceLinkRow(QLabel* label, QWidget* link, QPushButton* button, std::int32_t top);
/// Where the next control right of the button starts.
std::int32_t RightOfLinkButton(const QPushButton* button);

}  // namespace Qxm_ctrls
