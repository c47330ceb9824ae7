#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IQXMEditObject;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

/// The columns most lists open with: the element's 1-based position, then its label; empty
/// for any other column and without an element.
Platform::UString NumberedLabelText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    Bo_ns::IQXMEditObject* object,
                                    std::int32_t column);

}  // namespace Qvlogic_ns
