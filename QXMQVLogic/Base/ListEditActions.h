#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Platform/Text/UString.h>

namespace Platform {
struct TGUID;
}  // namespace Platform

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

/// How a list names and runs the edit actions it shares with the other lists.
struct TListEditActionNames
{
    /// Put between "ECA_" and the action's own part of the names.
    const char16_t* NameInfix = u"";
    const char16_t* AddCaption = u"Add";
    /// Null: the framework's Add.
    Qxm_ctrls::TECActionHandler OnAdd = nullptr;
    /// A separator between Remove and Cut, as the lists with a context menu show it.
    bool Separated = false;
};

/// Adds Add, Remove, Cut, Copy and Paste with their usual shortcuts.
void AddListEditActions(Qxm_ctrls::TQXMEditControllerBase& controller,
                        TListEditActionNames names = {});

/// Whether the clipboard holds a cut from the controller's own context. A cut completes by
/// removing its elements from where they came: pasted back there they would be gone.
bool HoldsOwnCut(const Qxm_ctrls::TQXMEditControllerBase& controller);

/// Whether the clipboard's content is of the class; false for content without a class.
bool ClipboardHoldsClass(const Qxm_ctrls::TQXMEditControllerBase& controller,
                         const Platform::TGUID& classID);

}  // namespace Qvlogic_ns
