#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

class QLineEdit;

namespace Bo_ns {
class IBlockObject;
class IQXMPropertyManager;
class TTreeObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class IQXMEditorContainerProvider;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Virtualtrees {
struct TVirtualNode;
}  // namespace Virtualtrees

namespace Quorvel_ns {

/// The application's provider for property editors and the lists they fill; none without an
/// application.
Qxm_ctrls::IQXMEditorContainerProvider* AppEditorProvider();

/// The object's property manager; none without an object.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::IQVObject* object);

/// The block object stored at the start of the node's data, checked with the instance
/// registry first: a dead object's pointer is cleared in the node. Without a node, or with
/// data too short for a pointer, a shared empty slot.
Bo_ns::IBlockObject*& GetNodeBlockObjectRef(Virtualtrees::TVirtualNode* node);

/// The tree-object view of the node's object; null for no node, a dead object or an object
/// of another class.
Bo_ns::TTreeObject* GetNodeTreeObject(Virtualtrees::TVirtualNode* node);

/// The display text of the named property's value; without such a property the text of the
/// undefined value 0x7FFFFFFF. The kind names the caller's use and does not change the text.
Platform::UString GetPropertyValueText(Bo_ns::IQXMPropertyManager* manager,
                                       Platform::UStringView name,
                                       std::int32_t kind);

/// Whether the action is a property change of exactly one object whose changed property's
/// script holds "MODEBITSCHANGE": the change switches a unit's mode and with it what the unit
/// is made of.
bool ChangesUnitModeBits(Qxm_ctrls::TQXMEditCtrlDragObject* params, std::int32_t actionID);

/// The key filter of a digits-only edit (a PIN), which edits the edit's text itself: a digit
/// is appended while the text is shorter than the maximum, replaces the character behind the
/// caret (caret one place on) in a full text, and is dropped at the end of a full text;
/// backspace removes the selection or the character before the caret, and 0x2E removes the
/// selection or, from the second position on, the character before the caret. A handled key
/// stays as it was, any other becomes 0; the caller lets no key reach the edit afterwards.
void KeyPressDigitsOnly(QLineEdit* edit,
                        Platform::UStringView allowed,
                        int maxLength,
                        char16_t& key);

}  // namespace Quorvel_ns
