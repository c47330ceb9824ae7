#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

class QLineEdit;

namespace Bo_ns {
class IBlockObject;
class IQXMPropertyManager;
class TTreeObject;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class IQXMEditorContainerProvider;
}  // namespace Qxm_ctrls

namespace Virtualtrees {
struct TVirtualNode;
}  // namespace Virtualtrees

namespace Quorvel_ns {

/// The application's provider for property editors and the lists they fill; none without an
/// application.
Qxm_ctrls::IQXMEditorContainerProvider* AppEditorProvider();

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

/// The key filter of a digits-only edit (a PIN): backspace and 0x2E remove, a digit is added
/// or overwrites a full text after the caret, anything else is refused. A refused key becomes
/// 0; an accepted one stays as it was and the edit already holds the new text. The allowed
/// characters are fixed to the digits.
void FilterNumericKey(QLineEdit* edit, Platform::UStringView allowed, int maxLength, char16_t& key);

}  // namespace Quorvel_ns
