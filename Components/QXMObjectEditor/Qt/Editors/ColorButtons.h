#pragma once

#include <Platform/Ui/ColorValues.h>

#include <cstdint>
#include <functional>

class QAbstractButton;
class QWidget;

namespace Qxm_ctrls {

/// Where the picture editors' background buttons stand and what they choose.
struct TColorButtonPlace
{
    Platform::Ui::TColor Color;
    std::int32_t Left;
};
inline constexpr TColorButtonPlace WhiteColorButton{Platform::Ui::clWhite, 120};
inline constexpr TColorButtonPlace GrayColorButton{Platform::Ui::clGray, 95};
inline constexpr TColorButtonPlace BlackColorButton{Platform::Ui::clBlack, 70};
inline constexpr std::int32_t ColorButtonSize = 25;
inline constexpr std::int32_t ColorButtonGlyphSize = 16;

/// A 25 × 25 button on the parent at the place's left and the top, showing a black-outlined
/// square of its colour, that calls the handler with its colour when clicked. The parent owns
/// it.
QAbstractButton* CreateColorButton(QWidget* parent,
                                   const TColorButtonPlace& place,
                                   std::int32_t top,
                                   std::function<void(Platform::Ui::TColor)> onClick);
/// The colour a button made by CreateColorButton chooses; black for any other.
Platform::Ui::TColor ColorButtonTag(const QAbstractButton* button);

}  // namespace Qxm_ctrls
