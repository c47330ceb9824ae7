/*
 * Keeps a tree node's entry, item-id reference and caption in step. Constructors and Assign go
 * through SetEntry, which derives reference and caption from the entry together, and Clone gets
 * there through Assign. The caption is a snapshot that GetLabel returns unchanged, while
 * GetReferencedButton asks the reference for its provider afresh at each call. Entry, reference
 * and holder are plain pointers the node does not own, so they must stay alive as long as it uses
 * them.
 */
#include "FlexKeyPosButtonInfoNode.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Tft/TFTControl.h>

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TFlexKeyPosButtonInfoNode{
    0xEFCFB00B, 0x0898, 0x416E, {0xB1, 0xB4, 0x1C, 0x73, 0x99, 0x06, 0xCE, 0x06}};

namespace {

// Null when the entry yields no value, and also when the value's object is of another kind or
// absent, because dynamic_cast passes null through.
Bo_ns::IItemIDRefBase* ReferenceOfEntry(Bo_ns::IQXMProperty& entry)
{
    Bo_ns::TQXMPropertyData value;
    if (!entry.GetValue(value))
        return nullptr;
    return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
}

}  // namespace

TFlexKeyPosButtonInfoNode::TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* /*owner*/)
    : Bo_ns::IQXMClass(&ClassID_TFlexKeyPosButtonInfoNode)
{
    SetEntry(nullptr, nullptr, 0);
}

TFlexKeyPosButtonInfoNode::TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* references,
                                                     Bo_ns::IQXMProperty* entry,
                                                     std::uint32_t position)
    : Bo_ns::IQXMClass(&ClassID_TFlexKeyPosButtonInfoNode)
{
    SetEntry(references, entry, position);
}

std::unique_ptr<Bo_ns::IQXMClass>
TFlexKeyPosButtonInfoNode::Create(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TFlexKeyPosButtonInfoNode>(owner);
}

void TFlexKeyPosButtonInfoNode::SetEntry(Bo_ns::IBlockObject* references,
                                         Bo_ns::IQXMProperty* entry,
                                         std::uint32_t position)
{
    FEntry = entry;
    // The holder is dropped when there is no entry, but the position is stored as given either
    // way.
    FReferences = entry ? references : nullptr;
    FPosition = position;
    FReference = entry ? ReferenceOfEntry(*entry) : nullptr;
    if (!entry) {
        FCaption = u"<NO Prop.Data>";
        return;
    }
    const Platform::UString name = entry->GetInfo().GetName();
    // An entry without a provider still shows its name: a property called "Pos3" gives "Node
    // Pos3(<NO IDRef.Data>)".
    Bo_ns::IItemIDProvider* item = FReference ? FReference->GetProvider(nullptr) : nullptr;
    const Platform::UString text =
        item ? item->GetGenericText(dynamic_cast<const Bo_ns::IQXMClass*>(FReferences))
             : Platform::UString(u"<NO IDRef.Data>");
    FCaption = Platform::Format(u"Node %s(%s)", name, text);
}

bool TFlexKeyPosButtonInfoNode::Assign(const Bo_ns::IQXMClass& source)
{
    const auto* node = dynamic_cast<const TFlexKeyPosButtonInfoNode*>(&source);
    if (!node)
        return false;
    // Assigning a node to itself leaves it as it is and still succeeds.
    if (node != this)
        SetEntry(node->FReferences, node->FEntry, node->FPosition);
    return true;
}

std::unique_ptr<Bo_ns::IQXMClass> TFlexKeyPosButtonInfoNode::Clone() const
{
    std::unique_ptr<Bo_ns::IQXMClass> clone = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TFlexKeyPosButtonInfoNode, nullptr, nullptr);
    // A null from the broker is handed on to the caller.
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

void TFlexKeyPosButtonInfoNode::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    if (const auto* node = dynamic_cast<const TFlexKeyPosButtonInfoNode*>(&source))
        (void)Assign(*node);
}

Platform::UString TFlexKeyPosButtonInfoNode::GetLabel() const
{
    return FCaption;
}

bool TFlexKeyPosButtonInfoNode::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    const auto* node = dynamic_cast<const TFlexKeyPosButtonInfoNode*>(other);
    // Holder and position are not compared, so two nodes without an entry count as the same; a
    // null argument never does.
    return node && node->FEntry == FEntry;
}

Bo_ns::IItemIDProvider* TFlexKeyPosButtonInfoNode::GetReferencedButton() const
{
    Bo_ns::IItemIDProvider* item = FReference ? FReference->GetProvider(nullptr) : nullptr;
    // The project's own provider stands for no element: only a control's is a button.
    return item && dynamic_cast<Qvd_ns::ITFTControl*>(item->GetOwner()) ? item : nullptr;
}

}  // namespace Qvlogic_ns
