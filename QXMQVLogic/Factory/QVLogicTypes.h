#pragma once

namespace Qvlogic_ns {

/// The registered name of the flex-key button node: an empty quoted namespace before the
/// class, as the stored projects name it.
inline constexpr const char* FlexKeyPosButtonInfoNodeClassName = "\"\"::TFlexKeyPosButtonInfoNode";

/// Registers the project controllers' own classes with the class broker; calling it again
/// changes nothing, and a class id already registered is left as it is. Without a broker it
/// tells the debugger output and registers nothing. Main thread only.
void RegisterQVLogicTypes();

}  // namespace Qvlogic_ns
