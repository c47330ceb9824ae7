#pragma once

namespace Qvlogic_ns {

/// The parameters of a drag object that a picker's drop reads: the property of the target the
/// dragged id goes to, and whether it is assigned without asking.
inline constexpr char16_t DropPropertyParam[] = u"DropProperty";
inline constexpr char16_t AssignDirectParam[] = u"AssignDirect";

}  // namespace Qvlogic_ns
