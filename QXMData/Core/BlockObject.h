#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ChildIndex.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

/// The name of every object's own values block: one text, so that a filter can know the
/// block by its address.
inline constexpr char16_t ValuesElemName[] = u"Values";

class IBlockObject;
class IUID;
class TBlockFilter;
class TBOBaseVector;
class TUID;
struct TBlockFilterVersion;

// Option bits of a block object.
constexpr std::uint8_t booUnlisted = 0x01;    // not entered in the parent's child index
constexpr std::uint8_t booUniqueName = 0x02;  // keeps a registered unique name
constexpr std::uint8_t booUIDTracked = 0x08;  // the data-objects registry tracks references
constexpr std::uint8_t booRootByID = 0x10;    // the data-objects registry files it by id
constexpr std::uint8_t booKeepID = 0x40;      // a filter reading its block keeps the id

// State bits of a block object.
constexpr std::uint8_t bosIDAssigned = 0x01;
constexpr std::uint8_t bosNotify = 0x02;
constexpr std::uint8_t bosRegistered = 0x04;
constexpr std::uint8_t bosBigBlock = 0x08;

/// Mode of SetID used by filters while they read: no hooks, no registry notice.
constexpr int sidQuiet = 1;

class IDataID
{
public:
    virtual ~IDataID() = default;
    /// Fills the uid with the object's path of ids, the root's first; always true.
    virtual bool GetUID(IUID& uid) const = 0;
    virtual bool GetUID(TUID& uid) const = 0;
    virtual std::uint32_t GetID() const = 0;
};

/// The interface of every node of every data tree.
class IBlockObject : public IDataID
{
public:
    virtual bool SetID(std::uint32_t id, int mode) = 0;
    virtual void SetDefaults() = 0;
    virtual void OnAddedByParent() = 0;
    virtual void Reset() = 0;
    virtual void OnDeletingByUID() = 0;
    virtual bool IsNotifyEnabled() const = 0;
    virtual bool SetNotifyEnabled(bool enabled) = 0;
    virtual void UpgradeData(TBlockFilter& filter) = 0;
    virtual IBlockObject* GetParent() const = 0;
    virtual bool SetParent(IBlockObject* parent) = 0;
    virtual bool IsSelfOrChildOf(const IBlockObject* object) const = 0;
    virtual void AddChild(IBlockObject* child) = 0;
    virtual void RemoveChild(IBlockObject* child) = 0;
    virtual const TBlockObjectSet* GetChildMap() const = 0;
    virtual bool HasChilds() const = 0;
    virtual bool IsRelated(const IBlockObject* object) const = 0;
    virtual bool IsUnlisted() const = 0;
    virtual bool IsIDAssigned() const = 0;
    virtual IBlockObject* GetChildByID(std::uint32_t id) const = 0;
    virtual IBlockObject* GetChildByElemName(Platform::UStringView name) const = 0;
    virtual IBlockObject* GetRoot() = 0;
    virtual void SetOptions(std::uint8_t options) = 0;
    virtual std::uint32_t& GetBlockOptionRef() = 0;
    virtual void SetBlockOption(const std::uint8_t& option) = 0;
    virtual void SetBinaryFormat(std::uint8_t format) = 0;
    virtual std::uint8_t GetBinaryFormat() const = 0;
    virtual const char16_t* GetValuesElemName() const = 0;
    virtual void InvalidateID() = 0;
    virtual void MarkRegistered() = 0;
    virtual void OnIDChanging(std::uint32_t oldID, std::uint32_t& newID) = 0;
    virtual void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) = 0;
    /// Forms the unique name anew and registers it; false when no registered name was formed.
    virtual bool SetUniqueName() = 0;
    /// The object's own unique name; empty until it is formed.
    virtual const Platform::UString& GetUniqueName() const = 0;
    /// The names from the root down, joined by ".".
    virtual Platform::UString GetFullUniqueName() const = 0;
    /// Answers true; a class may veto nothing through it.
    virtual bool UniqueNameHook() = 0;
    /// Removes the subtree's names from the name registry.
    virtual bool UnRegisterAllUniqueNames() = 0;
    /// Forms and registers the subtree's names anew.
    virtual bool UpdateAllUniqueNames() = 0;
    virtual std::int32_t GetIndexInParent() const = 0;
    virtual std::int32_t GetFixedBlockSize() const = 0;
    virtual void MarkBigBlock() = 0;
    virtual bool IsBigBlock() const = 0;
    virtual void BeforeIO(TBlockFilter& filter) = 0;
    /// Lists the object's members to the filter; filter is the caller's variable, which
    /// nested blocks swap while they are open.
    virtual void DoIOObject(TBlockFilter*& filter) = 0;
    virtual std::int32_t IOHook() = 0;
    virtual void DeleteSubBO(IBlockObject* object) = 0;
    virtual void ClearWithoutNotify() = 0;
    virtual Platform::UString GetClassName() const = 0;

    /// The object the uid addresses, this object being the root it starts from; null when
    /// a step finds nothing.
    virtual IBlockObject* GetByUID(const IUID* uid) = 0;
    /// A new element of the object vector the uid addresses.
    virtual IBlockObject* AddByUID(const IUID* uid) = 0;
    /// A new element of the vector with a free id of the element's binary format; null, the
    /// vector unchanged, when no id is left.
    virtual IBlockObject* AddByParent(TBOBaseVector* vector) = 0;
    /// Reads the addressed object from a binary stream, creating it in its vector first when
    /// it is missing. The caller's uid is unchanged afterwards; a failed read leaves no
    /// created element behind.
    virtual IBlockObject*
    LoadByUID(IUID* uid, Platform::TStream& stream, const TBlockFilterVersion* version) = 0;
    /// Copies the source into this object, or into the element of this vector with the
    /// source's id, created when missing.
    virtual IBlockObject* UpdateOrAdd(IBlockObject* source, const TBlockFilterVersion* version) = 0;
    /// Deletes the addressed object from its vector; the caller's uid is unchanged afterwards.
    virtual bool DeleteByUID(IUID* uid) = 0;
    /// Whether no object of the subtree has two children with one id other than 0; the
    /// duplicates found are logged, nothing is repaired.
    virtual bool ValidateChildIDs() = 0;

    virtual bool NotifyChanging(IBlockObject* object) = 0;
    virtual bool NotifyChanged(IBlockObject* object) = 0;
    virtual TBlockFilter* GetFilter() const = 0;
    virtual std::uint8_t GetOptions() const = 0;
    /// Removes the entry of the full unique name when it names this object.
    virtual bool UnRegisterObject() = 0;
    /// Enters the full unique name in the name registry.
    virtual bool RegisterObject() = 0;

    /// Opens a sub-block of the object's IO: filter becomes the sub-block's filter.
    virtual void BeginIO(TBlockFilter*& filter,
                         const char16_t* elemName,
                         std::uint32_t blockID,
                         std::uint32_t blockOption,
                         std::int32_t fixedSize,
                         bool big) = 0;
    /// Closes it: filter is the enclosing filter again.
    virtual void EndIO(TBlockFilter*& filter) = 0;
    /// Runs after a whole read succeeded: upgrades, then finishes the children, parents first.
    virtual void DoAfterLoading(TBlockFilter* filter) = 0;
    /// Takes the values of the source through a binary image.
    virtual void CopyFrom(IBlockObject* source, const TBlockFilterVersion* version) = 0;
    /// Whether both binary images are the same, byte for byte.
    virtual bool IsEqual(IBlockObject* other, const TBlockFilterVersion* version) = 0;
    /// The object as XML text, ended by one zero character.
    virtual Platform::UString DumpToText(const TBlockFilterVersion* version) = 0;
    virtual void DumpToFile(Platform::UStringView fileName, const TBlockFilterVersion* version) = 0;
    virtual TFilterResult FromBuffer(const std::uint8_t* bytes,
                                     std::size_t count,
                                     const TBlockFilterVersion* version) = 0;
    /// Reads the object; on failure it is left as it was.
    [[nodiscard]] virtual bool FromBinaryStream(Platform::TStream& stream,
                                                bool continued,
                                                const TBlockFilterVersion* version,
                                                std::uint16_t extraFlags) = 0;
    /// Writes the object; on failure the stream is left as it was.
    [[nodiscard]] virtual bool ToBinaryStream(Platform::TStream& stream,
                                              bool continued,
                                              const TBlockFilterVersion* version) = 0;

    /// Whether the pointer denotes a live block object (its IBlockObject view). The location
    /// names the caller for diagnostics.
    static bool IsBlockObject(const IBlockObject* object, const char* location = nullptr);
    /// The number of live block objects, 0 while the framework does not run.
    static std::uint32_t GetInstancesCount();
    /// Resolves a TUID in the application's active tree, on the main thread whatever thread
    /// asks; null when it is found nowhere.
    static IBlockObject* GetObjectByUID(const IUID* uid);
};

/// The node as a child.
class IBlockObjectChild
{
public:
    virtual ~IBlockObjectChild() = default;
    virtual IBlockObject* GetParent() const = 0;
    virtual bool SetParent(IBlockObject* parent) = 0;
};

/// The node of every data tree. It knows its parent and the children that entered
/// themselves in its child index, but owns none of them: members and containers do. Live
/// from construction to destruction in the all-instances registry.
class TBlockObject : public Qxmutil_ns::TQXMSyncObject,
                     public IBlockObject,
                     public IBlockObjectChild
{
public:
    TBlockObject(IBlockObject* parent, std::uint32_t id, bool registered, std::uint8_t options);
    /// Takes parent, id, options, format and state, but starts with an empty child index and
    /// no current filter; it is not entered in the parent's child index.
    TBlockObject(const TBlockObject& source);
    /// Takes parent, id, options, block option, format and state; keeps its own child index.
    /// Leaves the old parent's child index and, unless the options say unlisted, enters the
    /// new parent's.
    TBlockObject& operator=(const TBlockObject& source);
    ~TBlockObject() override;

    /// The qualified name the class is known by ("Bo_ns::TBlockMsg").
    virtual const char* GetQualifiedClassName() const;
    /// The qualified name without its first namespace prefix.
    Platform::UString GetClassName() const override;

    bool GetUID(IUID& uid) const override;
    bool GetUID(TUID& uid) const override;
    std::uint32_t GetID() const override { return FID; }
    bool SetID(std::uint32_t id, int mode) override;
    void SetDefaults() override {}
    void OnAddedByParent() override {}
    /// Resets the sub-objects (ResetChildren).
    void Reset() override;
    /// Walks the object with the init filter: every value 0, optional sub-objects dropped.
    virtual void ClearValues();
    /// Walks the object with the init filter: Reset on every sub-object, values untouched.
    virtual void ResetChildren();
    void OnDeletingByUID() override {}
    bool IsNotifyEnabled() const override { return (FState & bosNotify) != 0; }
    bool SetNotifyEnabled(bool enabled) override;
    void UpgradeData(TBlockFilter& /*filter*/) override {}
    IBlockObject* GetParent() const override { return FParent; }
    bool SetParent(IBlockObject* parent) override;
    bool IsSelfOrChildOf(const IBlockObject* object) const override;
    void AddChild(IBlockObject* child) override;
    void RemoveChild(IBlockObject* child) override;
    /// The index itself; a reader holds this object's lock while it looks into it.
    const TBlockObjectSet* GetChildMap() const override
    {
        return FChildren ? &FChildren->Set : nullptr;
    }
    bool HasChilds() const override;
    bool IsRelated(const IBlockObject* object) const override;
    bool IsUnlisted() const override { return (FOptions & booUnlisted) != 0; }
    bool IsIDAssigned() const override { return (FState & bosIDAssigned) != 0; }
    IBlockObject* GetChildByID(std::uint32_t id) const override;
    IBlockObject* GetChildByElemName(Platform::UStringView name) const override;
    IBlockObject* GetRoot() override;
    void SetOptions(std::uint8_t options) override { FOptions = options; }
    std::uint8_t GetOptions() const override { return static_cast<std::uint8_t>(FOptions); }
    std::uint32_t& GetBlockOptionRef() override { return FBlockOption; }
    void SetBlockOption(const std::uint8_t& option) override { FBlockOption = option; }
    void SetBinaryFormat(std::uint8_t format) override;
    std::uint8_t GetBinaryFormat() const override { return FBinaryFormat; }
    const char16_t* GetValuesElemName() const override { return ValuesElemName; }
    void InvalidateID() override;
    void MarkRegistered() override { FState |= bosRegistered; }
    void OnIDChanging(std::uint32_t /*oldID*/, std::uint32_t& /*newID*/) override {}
    void OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t /*newID*/) override {}
    std::int32_t GetIndexInParent() const override;
    std::int32_t GetFixedBlockSize() const override { return -1; }
    void MarkBigBlock() override { FState |= bosBigBlock; }
    bool IsBigBlock() const override { return (FState & bosBigBlock) != 0; }
    void BeforeIO(TBlockFilter& /*filter*/) override {}
    std::int32_t IOHook() override { return 0; }
    void DeleteSubBO(IBlockObject* /*object*/) override {}
    void ClearWithoutNotify() override {}
    IBlockObject* GetByUID(const IUID* uid) override;
    IBlockObject* AddByUID(const IUID* uid) override;
    IBlockObject* AddByParent(TBOBaseVector* vector) override;
    IBlockObject*
    LoadByUID(IUID* uid, Platform::TStream& stream, const TBlockFilterVersion* version) override;
    IBlockObject* UpdateOrAdd(IBlockObject* source, const TBlockFilterVersion* version) override;
    bool DeleteByUID(IUID* uid) override;
    bool ValidateChildIDs() override;
    bool NotifyChanging(IBlockObject* object) override;
    bool NotifyChanged(IBlockObject* object) override;
    TBlockFilter* GetFilter() const override { return FFilter; }

    void BeginIO(TBlockFilter*& filter,
                 const char16_t* elemName,
                 std::uint32_t blockID,
                 std::uint32_t blockOption,
                 std::int32_t fixedSize,
                 bool big) override;
    void EndIO(TBlockFilter*& filter) override;
    void DoAfterLoading(TBlockFilter* filter) override;
    void CopyFrom(IBlockObject* source, const TBlockFilterVersion* version) override;
    bool IsEqual(IBlockObject* other, const TBlockFilterVersion* version) override;
    Platform::UString DumpToText(const TBlockFilterVersion* version) override;
    void DumpToFile(Platform::UStringView fileName, const TBlockFilterVersion* version) override;
    TFilterResult FromBuffer(const std::uint8_t* bytes,
                             std::size_t count,
                             const TBlockFilterVersion* version) override;
    [[nodiscard]] bool FromBinaryStream(Platform::TStream& stream,
                                        bool continued,
                                        const TBlockFilterVersion* version,
                                        std::uint16_t extraFlags) override;
    [[nodiscard]] bool ToBinaryStream(Platform::TStream& stream,
                                      bool continued,
                                      const TBlockFilterVersion* version) override;

    std::uint8_t GetState() const { return FState; }
    bool UniqueNameHook() override { return true; }

    /// Sets the text the unique name is formed from; an element of an object vector takes its
    /// own class name instead. The text is not copied and must outlive the object.
    virtual void SetElemName(const char16_t* name);
    /// Forms the name anew (prefix and id, or the container's element name and id), registers
    /// it and renews the subtree's names; false when no registered name was formed.
    bool SetUniqueName() override;
    const Platform::UString& GetUniqueName() const override { return FUniqueName; }
    /// The names from the root down, joined by ".".
    Platform::UString GetFullUniqueName() const override;
    bool RegisterObject() override;
    /// Removes the entry of the full name when it names this object.
    bool UnRegisterObject() override;
    bool UnRegisterAllUniqueNames() override;
    bool UpdateAllUniqueNames() override;

private:
    void EnterInstances();
    void LeaveInstances();
    /// The one walk over the child index: under this object's lock, in the index's order,
    /// until visit answers false; the child it stopped at, else null. A visit may call back
    /// into the tree and change the index on this thread; the walk then reaches only children
    /// still in it, and none that entered it after the walk began (save one that took the
    /// address of a child that left).
    IBlockObject* ForEachChild(const std::function<bool(IBlockObject*)>& visit) const;

    Platform::UString FUniqueName;           // this object's lock (written under its write lock)
    Platform::UString FRegisteredName;       // the name-registry lock; the key held there
    std::unique_ptr<TChildIndex> FChildren;  // this object's lock
    std::uint64_t FChildChanges = 0;         // this object's lock; AddChild, RemoveChild
    TBlockFilter* FFilter = nullptr;
    IBlockObject* FParent;
    std::uint32_t FID;
    std::uint32_t FOptions;
    const char16_t* FNamePrefix = nullptr;
    Platform::UString FOwnPrefix;  // the class name, when the prefix comes from it
    std::uint32_t FBlockOption = 0;
    std::uint8_t FBinaryFormat = 0;
    std::uint8_t FState;
};

/// The lock of a block object, or null for null (scoped locks on null do nothing).
Qxmutil_ns::IQXMSyncObject* LockOf(const IBlockObject* object);

/// The object registered under the full unique name; leading "$" are dropped and case does
/// not count. Null when none.
IBlockObject* GetBlockObjectByUniqueName(Platform::UStringView name);

/// At least the length of the longest full unique name registered (it may stay longer after
/// removals): a name longer than this, leading "$" dropped, names no object.
std::size_t GetLongestUniqueNameLength();

class TObjectsList;

/// Fills the list with the elements of the object vector named by its unique name (leading
/// "$" dropped; an empty name means the owner itself) and answers the list's count; without
/// a list the vector's size. 0 when the name names no object vector.
std::uint32_t
FillObjectsListByUniqueName(IBlockObject* owner, TObjectsList* list, Platform::UStringView name);

/// Resets the object and tells the data-objects registry; null does nothing.
void ResetObject(IBlockObject* object);

}  // namespace Bo_ns
