#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {

class IBVBaseVector;
class IObjectTagManager;

extern const TQXMClassID ClassID_TObjectTag;

/// A user's tag on an object of a project: a description and memberships in tag groups.
class IObjectTag
{
public:
    QXM_CLASS_NAME("Bo_ns::IObjectTag")

    virtual ~IObjectTag() = default;
    /// False for a group the tag has.
    virtual bool AddGroup(std::uint8_t groupID) = 0;
    /// False for a group the tag lacks.
    virtual bool RemoveGroup(std::uint8_t groupID) = 0;
    virtual bool HasGroup(std::uint8_t groupID) const = 0;
    /// The reference takes the object's path and resolves it.
    virtual void SetObject(IBlockObject* object) = 0;
    /// The tagged object, or null.
    virtual IBlockObject* GetObject() = 0;
    /// The colours of the tag's groups, in the order of the groups.
    virtual void GetColors(std::vector<std::uint32_t>& colors) = 0;
    virtual IObjectTagManager* GetTagManager() = 0;
    virtual TBVarString2* GetDescription() = 0;
    /// No description and no group.
    virtual bool IsEmpty() const = 0;
    virtual IBlockObject* GetBlockObject() = 0;
    virtual IBVBaseVector* GetGroupIDs() = 0;
    virtual const IBVBaseVector* GetGroupIDs() const = 0;
    virtual IUIDAuto* GetReference() = 0;
};

/// A tag, an element of its manager's tags vector. It refers to its object by path, so it is
/// stored apart from it and survives its moves.
class TObjectTag : public IQXMClass, public TBlockObject, public IObjectTag
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TObjectTag")

    static constexpr std::uint16_t MaxDescriptionLength = 32000;

    TObjectTag(IBlockObject* parent, std::uint32_t id);
    ~TObjectTag() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);

    bool AddGroup(std::uint8_t groupID) override;
    bool RemoveGroup(std::uint8_t groupID) override;
    bool HasGroup(std::uint8_t groupID) const override;
    void SetObject(IBlockObject* object) override;
    IBlockObject* GetObject() override { return FReference.GetObject(); }
    void GetColors(std::vector<std::uint32_t>& colors) override;
    IObjectTagManager* GetTagManager() override;
    TBVarString2* GetDescription() override { return &FDescription; }
    bool IsEmpty() const override;
    IBlockObject* GetBlockObject() override { return this; }
    IBVBaseVector* GetGroupIDs() override { return &FGroupIDs; }
    const IBVBaseVector* GetGroupIDs() const override { return &FGroupIDs; }
    IUIDAuto* GetReference() override { return &FReference; }

    /// "Values" with "Description"; unless the filter writes values only, the reference
    /// ("&UID") and the group ids ("&Groups").
    void DoIOObject(TBlockFilter*& filter) override;

    TBVVector<std::uint8_t>& GroupIDs() { return FGroupIDs; }

private:
    TUIDAuto FReference;
    TBVVector<std::uint8_t> FGroupIDs;
    TBVarString2 FDescription;
};

}  // namespace Bo_ns
