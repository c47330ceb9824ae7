#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IQXMEditObject;
}  // namespace Bo_ns

namespace Platform::Ui {
struct TRect;
}  // namespace Platform::Ui

namespace Qxm_ctrls {
class ICellCanvas;
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The columns most lists open with: the element's 1-based position, then its label; empty
/// for any other column and without an element.
Platform::UString NumberedLabelText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    Bo_ns::IQXMEditObject* object,
                                    std::int32_t column);

/// The caption the user's language gives the object's property: the language provider's text
/// of the property's caption key with the object's XML class name; the name itself without a
/// provider or a property manager.
Platform::UString PropertyCaptionOf(Qvd_ns::IQVObject& object, const Platform::UString& name);

/// How far above a cell's bottom edge the lists with page-break rows write their texts.
constexpr std::int32_t BottomTextOffset = 17;

/// Writes the text at the cell's left edge, BottomTextOffset above its bottom, on a clear
/// brush: a double-height page-break row keeps its upper half empty. The brush is solid again
/// afterwards.
void DrawTextAboveBottom(Qxm_ctrls::ICellCanvas& canvas,
                         const Platform::Ui::TRect& rect,
                         const Platform::UString& text);

}  // namespace Qvlogic_ns
