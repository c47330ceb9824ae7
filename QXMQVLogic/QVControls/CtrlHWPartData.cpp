/*
 * Implements the tree node that stands for either a hardware part or a group, told apart by
 * whether a part definition is set. Copying runs through one routine that both assignment entry
 * points share, and cloning has the class broker build an empty node and then fills it by that
 * same routine. Comparison decides whether two nodes stand for the same row, not whether all their
 * fields match.
 */
#include "CtrlHWPartData.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Class/QxmClassBroker.h>

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TCtrlHWPartData{
    0x401E3105, 0x36B3, 0x4E19, {0xA6, 0xE3, 0x9A, 0x7C, 0xCF, 0x8C, 0x0B, 0x22}};

TCtrlHWPartData::TCtrlHWPartData()
    : IQXMClass(&ClassID_TCtrlHWPartData)
{}

// A null part gives type id 0 and leaves the caption empty. The item status starts at 0 here, not
// at NoItemStatus.
TCtrlHWPartData::TCtrlHWPartData(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mode)
    : IQXMClass(&ClassID_TCtrlHWPartData)
    , FPartTypeID(part ? part->GetTypeID() : 0)
    , FModeID(mode)
    , FPart(part)
{
    if (part)
        FCaption = Platform::UString(part->GetPartName());
}

TCtrlHWPartData::~TCtrlHWPartData() = default;

std::unique_ptr<Bo_ns::IQXMClass> TCtrlHWPartData::Create(Bo_ns::IBlockObject* /*parent*/,
                                                          Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCtrlHWPartData>();
}

void TCtrlHWPartData::SetValueText(Platform::UStringView text)
{
    (void)FValue.SetText(text);
    (void)FValue.ApplyMaxLength();
}

bool TCtrlHWPartData::AssignFrom(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TCtrlHWPartData*>(&source);
    if (!other)
        return false;
    if (other == this)
        return true;
    FCaption = other->FCaption;
    FTermName = other->FTermName;
    (void)FValue.SetText(other->FValue.GetText());
    FPartTypeID = other->FPartTypeID;
    FModeID = other->FModeID;
    FItemStatus = other->FItemStatus;
    // Only the pointer is copied, so both nodes refer to the same definition object.
    FPart = other->FPart;
    FNodeKey = other->FNodeKey;
    return true;
}

bool TCtrlHWPartData::Assign(const Bo_ns::IQXMClass& source)
{
    // The class identity and the edit face are separate bases, so this casts across from one to
    // the other; a source without an edit face gives false.
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(&source);
    return edit && AssignFrom(*edit);
}

std::unique_ptr<Bo_ns::IQXMClass> TCtrlHWPartData::Clone() const
{
    Bo_ns::TQXMClassInfo* info = GetClassInfo();
    std::unique_ptr<Bo_ns::IQXMClass> clone =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(info->GetClassID(), nullptr, nullptr);
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

void TCtrlHWPartData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    (void)AssignFrom(source);
}

bool TCtrlHWPartData::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    const auto* node = dynamic_cast<const TCtrlHWPartData*>(other);
    if (!node || node->FNodeKey != FNodeKey)
        return false;
    // A group has no definition to compare, so its term decides among the nodes with the same key.
    if (!node->FPart)
        return node->FTermName == FTermName;
    return node->FPart == FPart && node->FModeID == FModeID && node->FItemStatus == FItemStatus;
}

}  // namespace Qvlogic_ns
