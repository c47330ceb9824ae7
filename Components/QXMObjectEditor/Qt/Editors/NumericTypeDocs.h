#pragma once

#include <span>

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// The property types the numeric editors (up-down, knob, picture view) document as
/// supported, in the order they list them.
std::span<const TQXMClassDocInfo> NumericEditorDocTypes();

/// The texts of the lowest and highest value options the numeric editors share.
inline constexpr const char16_t* NumericMinimumDocText =
    u"Definiert den minimalen Wert, der editiert werden kann.";
inline constexpr const char16_t* NumericMaximumDocText =
    u"Definiert den maximalen Wert, der editiert werden kann.";

}  // namespace Qxm_ctrls
