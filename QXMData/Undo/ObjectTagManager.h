#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTag.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {

class IBOBaseVector;
class IUID;
class IUndoManager;
class TObjectsList;

/// The tags of a project's objects and the groups they belong to.
class IObjectTagManager
{
public:
    virtual ~IObjectTagManager() = default;
    /// Appends an entry for every tag in the group (the id's low 8 bits); the list's count.
    virtual std::uint32_t GetTagsOfGroup(const std::uint32_t& groupID, TObjectsList& list) = 0;
    /// Appends the colours of the tag's groups, in the order of the groups.
    virtual void GetTagColors(IObjectTag* tag, std::vector<std::uint32_t>& colors) = 0;
    /// A new tag on the object, recorded for undo; null when no tag id is free, and then
    /// nothing is recorded.
    virtual IObjectTag* AddTag(IBlockObject* object) = 0;
    /// The first tag on the object, or null.
    virtual IObjectTag* FindTag(IBlockObject* object) = 0;
    /// Deletes the object's tag, recorded for undo; false when it has none.
    virtual bool DeleteTag(IBlockObject* object) = 0;
    virtual IBOBaseVector* GetTags() = 0;
    virtual IBOBaseVector* GetGroups() = 0;
    virtual IBlockObject* GetBlockObject() = 0;
    /// Gives the objects at the to path the tags of the objects at the from path (groups, no
    /// description, not recorded for undo); the number of tags found under the from path.
    virtual std::uint32_t CopyTags(const IUID& from, const IUID& to) = 0;
};

class TObjectTags final : public TBaseObjectVector<IObjectTag>
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TObjectTags")

    TObjectTags(IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~TObjectTags() override;
};

class TObjectGroups final : public TBaseObjectVector<IObjectGroup>
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TObjectGroups")

    TObjectGroups(IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~TObjectGroups() override;
};

/// The tag manager of a project: five default groups, then what the project stores.
class TObjectTagManager final : public TBlockObject, public IObjectTagManager
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TObjectTagManager")

    /// The undo manager records the tag changes; it must outlive the manager.
    TObjectTagManager(IBlockObject* parent, std::uint32_t id, IUndoManager& undoManager);
    ~TObjectTagManager() override;

    std::uint32_t GetTagsOfGroup(const std::uint32_t& groupID, TObjectsList& list) override;
    void GetTagColors(IObjectTag* tag, std::vector<std::uint32_t>& colors) override;
    IObjectTag* AddTag(IBlockObject* object) override;
    IObjectTag* FindTag(IBlockObject* object) override;
    bool DeleteTag(IBlockObject* object) override;
    IBOBaseVector* GetTags() override { return &FTags; }
    IBOBaseVector* GetGroups() override { return &FGroups; }
    IBlockObject* GetBlockObject() override { return this; }
    std::uint32_t CopyTags(const IUID& from, const IUID& to) override;

    /// An empty "Values" block; unless the filter writes values only, the groups ("&Groups")
    /// and the tags ("&Tags").
    void DoIOObject(TBlockFilter*& filter) override;

private:
    /// A new tag with the next free id, or null (nothing added) when none is free.
    TObjectTag* NewTag();

    IUndoManager& FUndoManager;
    std::uint32_t FLargestTagID = 0xFFFF;
    TObjectGroups FGroups;
    TObjectTags FTags;
};

}  // namespace Bo_ns
