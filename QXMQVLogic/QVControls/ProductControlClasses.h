#pragma once

namespace Qvlogic_ns {

// The registered names of the product controls' node classes, as stored data names them.
inline constexpr const char* CtrlHWPartDataClassName = "Qv_ctrls::TCtrlHWPartData";
inline constexpr const char* CtrlIOUnitBrowseDataClassName = "Qv_ctrls::TCtrlIOUnitBrowseData";
inline constexpr const char* CtrlPortNodeDataClassName = "Qv_ctrls::TCtrlPortNodeData";

/// Registers the node classes of the product controls with the class broker, after the
/// generic editors and before the product editors. Calling it again changes nothing, and a
/// class id already registered is left as it is. Without a broker it registers nothing. Main
/// thread only.
void RegisterProductControlClasses();

}  // namespace Qvlogic_ns
