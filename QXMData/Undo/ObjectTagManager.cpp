/*
 * Owns two vectors, the groups and the tags, and links them through group ids that the tags hold.
 * Adding and deleting a tag are wrapped in an edit operation that saves the whole tags vector
 * first, so undo brings back the vector as it was. NewTag does the bare insertion and numbering
 * for both AddTag and CopyTags, and leaves the recording to its caller. Lookups walk the vectors
 * from the front and skip elements that are null.
 */
#include "ObjectTagManager.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/UndoManager.h>

#include <set>

namespace Bo_ns {

namespace {

struct TDefaultGroup
{
    const char16_t* Label;
    std::uint32_t Color;
};

constexpr TDefaultGroup DefaultGroups[] = {
    {u"Speakers", 0x0080FFFF}, {u"Headphones", 0x00FFD2FF}, {u"DJ", 0x008CC8FF},
    {u"Guests", 0x00FFE793},   {u"Technician", 0x008080FF},
};

}  // namespace

TObjectTags::TObjectTags(IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : TBaseObjectVector<IObjectTag>(&ClassID_TObjectTag, parent, id, elemName, 0)
{}

TObjectTags::~TObjectTags() = default;

TObjectGroups::TObjectGroups(IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : TBaseObjectVector<IObjectGroup>(&ClassID_TObjectGroup, parent, id, elemName, 0)
{}

TObjectGroups::~TObjectGroups() = default;

TObjectTagManager::TObjectTagManager(IBlockObject* parent,
                                     std::uint32_t id,
                                     IUndoManager& undoManager)
    : TBlockObject(parent, id, false, 0)
    , FUndoManager(undoManager)
    , FGroups(this, 2, u"OBJECT_TAG_GROUPS")
    , FTags(this, 3, u"OBJECT_TAGS")
{
    for (const TDefaultGroup& defaults : DefaultGroups) {
        auto* group = dynamic_cast<IObjectGroup*>(FGroups.Insert(END));
        if (!group)
            continue;
        // The size already includes the new group, so the ids run from 1 for the first default to
        // 5 for the last. Reordering the table would therefore change which group a given id
        // means.
        group->GetBlockObject()->SetID(FGroups.Size(), 0);
        group->GetEditObject()->SetLabel(defaults.Label);
        group->SetColor(defaults.Color);
    }
}

TObjectTagManager::~TObjectTagManager() = default;

std::uint32_t TObjectTagManager::GetTagsOfGroup(const std::uint32_t& groupID, TObjectsList& list)
{
    // Tags store group ids in one byte, so a groupID of 0x102 selects the same tags as 2.
    const auto group = static_cast<std::uint8_t>(groupID);
    for (std::uint32_t i = 0; i < FTags.Size(); ++i) {
        IObjectTag* tag = FTags[i];
        if (tag && tag->HasGroup(group))
            list.Add(TListObject(tag->GetBlockObject(), 0, u"", 0));
    }
    // Entries that the caller had in the list before the call are counted too.
    return list.Count();
}

void TObjectTagManager::GetTagColors(IObjectTag* tag, std::vector<std::uint32_t>& colors)
{
    if (!tag)
        return;
    // Walking the groups rather than the tag's ids sets the colour order, and an id without a
    // group yields no colour.
    for (std::uint32_t i = 0; i < FGroups.Size(); ++i) {
        IObjectGroup* group = FGroups[i];
        if (group && tag->HasGroup(static_cast<std::uint8_t>(group->GetBlockObject()->GetID())))
            colors.push_back(group->GetColor());
    }
}

TObjectTag* TObjectTagManager::NewTag()
{
    // The element enters the vector before its id is chosen, so running out of ids means taking it
    // out again.
    auto* tag = dynamic_cast<TObjectTag*>(FTags.Insert(END));
    if (!tag)
        return nullptr;
    const std::uint32_t id = FTags.GetHighestUniqueID(1, FLargestTagID);
    // Every id from 1 to the largest is taken: the next would be one that a path cannot
    // hold, and the tag would address another after a save.
    if (id > FLargestTagID) {
        FTags.DeleteElem(tag);
        return nullptr;
    }
    tag->SetID(id, 0);
    return tag;
}

IObjectTag* TObjectTagManager::AddTag(IBlockObject* object)
{
    FUndoManager.BeginEditOperation();
    // The vector must be saved before NewTag changes it, or the image would already hold the new
    // tag. Inside a caller's open operation, this record joins the caller's step.
    FUndoManager.SaveObject(&FTags, u"Add", u"", u"");
    TObjectTag* tag = NewTag();
    if (tag)
        tag->SetObject(object);
    else
        FUndoManager.DiscardLastSavedObject();  // nothing was added: the step ends empty
    FUndoManager.EndEditOperation(u"Add");
    return tag;
}

IObjectTag* TObjectTagManager::FindTag(IBlockObject* object)
{
    // Without this check null would match the first tag whose own object cannot be found.
    if (!object)
        return nullptr;
    for (std::uint32_t i = 0; i < FTags.Size(); ++i) {
        IObjectTag* tag = FTags[i];
        if (tag && tag->GetObject() == object)
            return tag;
    }
    return nullptr;
}

bool TObjectTagManager::DeleteTag(IBlockObject* object)
{
    // Looking first means that a miss opens no operation and leaves the history alone.
    IObjectTag* tag = FindTag(object);
    if (!tag)
        return false;
    FUndoManager.BeginEditOperation();
    FUndoManager.SaveObject(&FTags, u"Delete", u"", u"");
    FTags.DeleteElem(tag->GetBlockObject());
    FUndoManager.EndEditOperation(u"Delete");
    return true;
}

std::uint32_t TObjectTagManager::CopyTags(const IUID& from, const IUID& to)
{
    // The ids are gathered before anything is copied, because NewTag appends to the vector being
    // searched. If the target lies below the source, a copy could otherwise be found and copied
    // again.
    std::set<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < FTags.Size(); ++i) {
        IObjectTag* tag = FTags[i];
        if (tag && from.IsPrefixOf(*tag->GetReference()->GetUID()))
            ids.insert(tag->GetBlockObject()->GetID());
    }
    IBlockObject* root = GetRoot();
    for (const std::uint32_t id : ids) {
        auto* source = dynamic_cast<TObjectTag*>(FTags.GetByID(id));
        if (!source)
            continue;
        // The start of the tagged object's path is exchanged for the target path. With from 4/2
        // and to 4/9, a tag on 4/2/7 leads to the object at 4/9/7.
        TUID path;
        path.CopyIDs(*source->GetReference()->GetUID());
        (void)path.ReplaceIDs(0, to);
        IBlockObject* object = root ? root->GetByUID(&path) : nullptr;
        if (!object)
            continue;
        TObjectTag* copy = NewTag();
        if (!copy)
            continue;
        copy->SetObject(object);
        copy->GroupIDs().CopyFrom(&source->GroupIDs());
    }
    // Tags without a counterpart object are counted as well: three found and two copied still
    // gives 3.
    return static_cast<std::uint32_t>(ids.size());
}

void TObjectTagManager::DoIOObject(TBlockFilter*& filter)
{
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    EndIO(filter);
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* groups = &FGroups;
    (void)filter->DoIONamedBO(u"&Groups", groups, 2);
    IBlockObject* tags = &FTags;
    (void)filter->DoIONamedBO(u"&Tags", tags, 3);
}

}  // namespace Bo_ns
