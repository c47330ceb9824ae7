/*
 * Ties a path reference to an object together with a list of group ids and a description. The tag
 * knows nothing of the groups beyond their ids, so colours are asked of the manager, which is
 * found by climbing the tree. All three parts are passed through the filter in DoIOObject, the
 * description inside the values block and the other two after it.
 */
#include "ObjectTag.h"

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/BaseTypes.h>

namespace Bo_ns {

const TQXMClassID ClassID_TObjectTag{
    0x6460D5DC, 0x1094, 0x4C7A, {0x99, 0x95, 0x30, 0x92, 0x9C, 0xB8, 0x15, 0x10}};

TObjectTag::TObjectTag(IBlockObject* parent, std::uint32_t id)
    : IQXMClass(&EmptyClassID)
    , TBlockObject(parent, id, false, 0)
    , FReference(this, 2)
    , FGroupIDs(this, 2, u"OBJECT_TAG_GROUPIDS", 0)
    , FDescription(this, MaxDescriptionLength, u"", vsoBigSize, nullptr)
{}

TObjectTag::~TObjectTag() = default;

std::unique_ptr<IQXMClass> TObjectTag::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    auto tag = std::make_unique<TObjectTag>(parent, 0);
    tag->SetClassID(&ClassID_TObjectTag, TQXMVarParam());
    return tag;
}

bool TObjectTag::AddGroup(std::uint8_t groupID)
{
    // Keeps each id in the list once, which is why RemoveGroup can stop after deleting a single
    // entry.
    if (FGroupIDs.Contains(groupID))
        return false;
    FGroupIDs.Insert(END, groupID);
    return true;
}

bool TObjectTag::RemoveGroup(std::uint8_t groupID)
{
    const auto position = FGroupIDs.GetIterator(groupID);
    if (position == FGroupIDs.end())
        return false;
    FGroupIDs.Delete(position);
    return true;
}

bool TObjectTag::HasGroup(std::uint8_t groupID) const
{
    return FGroupIDs.Contains(groupID);
}

void TObjectTag::SetObject(IBlockObject* object)
{
    FReference.SetObject(object);
}

void TObjectTag::GetColors(std::vector<std::uint32_t>& colors)
{
    if (IObjectTagManager* manager = GetTagManager())
        manager->GetTagColors(this, colors);
}

IObjectTagManager* TObjectTag::GetTagManager()
{
    // The parent is the tags vector and its parent is the manager, hence two steps up. A tag
    // outside such a tree gets null, and GetColors then leaves its output untouched.
    IBlockObject* tags = GetParent();
    return tags ? dynamic_cast<IObjectTagManager*>(tags->GetParent()) : nullptr;
}

bool TObjectTag::IsEmpty() const
{
    // The reference does not count: a tag that points to an object is still empty without text and
    // groups.
    return FDescription.GetLength() == 0 && FGroupIDs.Size() == 0;
}

void TObjectTag::DoIOObject(TBlockFilter*& filter)
{
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    (void)filter->DoIO(u"Description", static_cast<IBlockValue&>(FDescription), nullptr);
    EndIO(filter);
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* reference = &FReference;
    (void)filter->DoIONamedBO(u"&UID", reference, 0);
    IBlockObject* groups = &FGroupIDs;
    (void)filter->DoIONamedBO(u"&Groups", groups, 2);
}

}  // namespace Bo_ns
