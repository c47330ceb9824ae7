#pragma once

namespace Platform {
struct TGUID;
}  // namespace Platform

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

/// Adds Remove, then Cut, Copy and Paste with their usual shortcuts, each named "ECA_", the
/// infix and the action's own part. Separated: with a separator between Remove and Cut, as
/// the lists with a context menu show it.
void AddRemoveAndClipboardActions(Qxm_ctrls::TQXMEditControllerBase& controller,
                                  const char16_t* nameInfix = u"",
                                  bool separated = false);

/// Whether the clipboard holds a cut from the controller's own context. A cut completes by
/// removing its elements from where they came: pasted back there they would be gone.
bool HoldsOwnCut(const Qxm_ctrls::TQXMEditControllerBase& controller);

/// Whether the clipboard holds anything and its content is of the class; false for content
/// without a class.
bool ClipboardHoldsClass(const Qxm_ctrls::TQXMEditControllerBase& controller,
                         const Platform::TGUID& classID);

}  // namespace Qvlogic_ns
