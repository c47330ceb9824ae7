#pragma once

// The parameters a source picker and the controller that asked it exchange on a parameter
// object.

namespace Qvlogic_ns {

/// The destination property of a picked or dropped source (a text).
constexpr char16_t DropPropertyParam[] = u"DropProperty";
/// Set on a source that comes back from a picker: it is assigned to the selected element.
constexpr char16_t AssignDirectParam[] = u"AssignDirect";

}  // namespace Qvlogic_ns
