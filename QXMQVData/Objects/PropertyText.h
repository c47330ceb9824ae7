#pragma once

#include <Platform/Text/UString.h>

namespace Bo_ns {
class TQXMPropertyData;
}

namespace Qvd_ns {

/// The text a property value holds: a string object's text, else the value as text. The
/// change events of label properties see either form.
Platform::UString TextIn(const Bo_ns::TQXMPropertyData& value);

}  // namespace Qvd_ns
