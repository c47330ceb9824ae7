#pragma once

#include <cstdint>

namespace Qxm_ctrls {

// Pixel measures at 96 DPI that every editor places its controls by, in its panel's
// coordinates, so that the columns of neighbouring editors line up.

/// The top edge of a value control.
constexpr std::int32_t ValueControlTop = 5;
/// The height of a value control.
constexpr std::int32_t ValueControlHeight = 22;
/// The left edge of an editor's label.
constexpr std::int32_t LabelLeft = 15;
/// A check box stands where a label would, as it brings its own caption.
constexpr std::int32_t CheckBoxLeft = LabelLeft;
/// The top edge of an editor's label.
constexpr std::int32_t LabelTop = 8;
/// The width of an editor's label and the left edge of the control beside it.
constexpr std::int32_t DefaultLabelWidth = 150;
/// The left edge of a value control beside the label.
constexpr std::int32_t ValueControlLeft = DefaultLabelWidth;
/// The width of a text field and of a combo box.
constexpr std::int32_t ValueFieldWidth = DefaultLabelWidth;
/// The width of the bit-field control.
constexpr std::int32_t BitFieldWidth = 350;
/// The width of an information text that sets none.
constexpr std::int32_t InfoTextWidth = 250;
/// The size of a button.
constexpr std::int32_t ButtonWidth = 75;
constexpr std::int32_t ButtonHeight = 25;
/// The top edge of a button.
constexpr std::int32_t ButtonTop = 3;
/// Added to a measured text width, so that the text does not touch the control's edge.
constexpr std::int32_t MeasuredWidthSpacing = 4;

}  // namespace Qxm_ctrls
