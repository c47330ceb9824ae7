#include "BlockObject.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/AllInstances.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <array>
#include <vector>

namespace Bo_ns {

IQXMDataObjects* QXMDataObjects = nullptr;

namespace {}  // namespace

TBlockObject::TBlockObject(IBlockObject* parent,
                           std::uint32_t id,
                           bool registered,
                           std::uint8_t options)
    : FParent(parent)
    , FID(id)
    , FOptions(options)
    , FBinaryFormat(parent ? parent->GetBinaryFormat() : 0)
    , FState(registered ? bosNotify | bosRegistered : bosNotify)
{
    // What a private build makes is reached by no other thread until the build hands it out.
    JoinPrivateBuild();
    EnterInstances();
    if (FParent && (options & booUnlisted) == 0)
        FParent->AddChild(this);
    if ((options & booUniqueName) != 0) {
        if (auto* values = dynamic_cast<IBVBaseVector*>(FParent);
            values && values->GetBlockObject())
            values->GetBlockObject()->SetOptions(options);
    }
    if (id != 0)
        SetID(id, 0);
}

TBlockObject::TBlockObject(const TBlockObject& source)
    : TQXMSyncObject(source)
    , IBlockObject(source)
    , IBlockObjectChild(source)
    , FParent(source.FParent)
    , FID(source.FID)
    , FOptions(source.FOptions)
    , FBinaryFormat(source.FBinaryFormat)
    , FState(source.FState)
{
    JoinPrivateBuild();
    EnterInstances();
}

TBlockObject& TBlockObject::operator=(const TBlockObject& source)
{
    if (this == &source)
        return *this;
    // An index that kept this object after it named another parent would reach it after its
    // destruction. Whatever its options said, the object leaves, as its destructor would.
    if (FParent && IBlockObject::IsBlockObject(FParent))
        FParent->RemoveChild(this);
    FParent = source.FParent;
    FID = source.FID;
    FOptions = source.FOptions;
    FBlockOption = source.FBlockOption;
    FBinaryFormat = source.FBinaryFormat;
    FState = source.FState;
    if (FParent && !IsUnlisted())
        FParent->AddChild(this);
    return *this;
}

TBlockObject::~TBlockObject()
{
    if (QXMDataObjects)
        QXMDataObjects->ObjectDestroyed(this);
    // A parent that is gone already is never called back.
    if (FParent && !IBlockObject::IsBlockObject(FParent))
        FParent = nullptr;
    if ((FOptions & booUniqueName) != 0)
        UnRegisterAllUniqueNames();
    // Whatever its options, a destroyed object must never be found by its name.
    UnRegisterObject();
    if (FParent)
        FParent->RemoveChild(this);
    LeaveInstances();
    FID = 0;
}

void TBlockObject::EnterInstances()
{
    // One look at the registry: the entry fails exactly when there is none.
    if (!RegisterInstance(this)) {
        // Such an object is never registered, so nothing will ever count it as live.
        Platform::UString stack;
        Qxmutil_ns::QXMDebug_GetStackDump(stack, 0, true);
        Platform::OutputDebugString(Platform::Format(u"QXM BO-Assert - AllInstances:\n%s", stack));
    }
}

void TBlockObject::LeaveInstances()
{
    if (UnregisterInstance(this) == TInstanceRemoval::irNotFound)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"BlockObject not valid!");
}

const char* TBlockObject::GetQualifiedClassName() const
{
    return "Bo_ns::TBlockObject";
}

Platform::UString TBlockObject::GetClassName() const
{
    const std::string_view name = GetQualifiedClassName();
    const std::size_t separator = name.find("::");
    return Platform::Cp1252ToUString(
        separator == std::string_view::npos ? name : name.substr(separator + 2));
}

bool TBlockObject::SetID(std::uint32_t id, int mode)
{
    const bool keepsName = (FOptions & booUniqueName) != 0;
    if (id == FID && IsIDAssigned()) {
        if (keepsName && FUniqueName.empty())
            SetUniqueName();
        return false;
    }
    std::uint32_t newID = id;
    if (IsIDAssigned() && mode != sidQuiet)
        OnIDChanging(FID, newID);
    const std::uint32_t oldID = FID;
    FID = newID;
    FState |= bosIDAssigned;
    if (auto* container = CachedCast<IBBaseContainer>(FParent))
        container->OnChildIDChanged(this, oldID);
    if (keepsName)
        SetUniqueName();
    if (mode == sidQuiet)
        return true;
    OnIDChanged(oldID, newID);
    if (QXMDataObjects)
        QXMDataObjects->ObjectIDChanged(this, oldID, newID);
    return true;
}

void TBlockObject::InvalidateID()
{
    FState &= static_cast<std::uint8_t>(~bosIDAssigned);
    SetUniqueName();
}

void TBlockObject::Reset()
{
    ResetChildren();
}

void TBlockObject::ClearValues()
{
    // The init filter reads no data: it cannot fail, and what it meets is in its messages.
    TInitFilter filter(ioClearValues);
    (void)filter.Read(u"", this);
}

void TBlockObject::ResetChildren()
{
    TInitFilter filter(ioResetChildren);
    (void)filter.Read(u"", this);
}

bool TBlockObject::SetNotifyEnabled(bool enabled)
{
    if (IsNotifyEnabled() == enabled)
        return false;
    if (enabled)
        FState |= bosNotify;
    else
        FState &= static_cast<std::uint8_t>(~bosNotify);
    return true;
}

bool TBlockObject::SetParent(IBlockObject* parent)
{
    if (parent == FParent)
        return false;
    if (!IsUnlisted() && FParent)
        FParent->RemoveChild(this);
    FParent = parent;
    if (!IsUnlisted() && FParent)
        FParent->AddChild(this);
    return true;
}

bool TBlockObject::IsSelfOrChildOf(const IBlockObject* object) const
{
    if (object == static_cast<const IBlockObject*>(this))
        return true;
    return FParent && FParent->IsSelfOrChildOf(object);
}

void TBlockObject::AddChild(IBlockObject* child)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (!FChildren)
        FChildren = std::make_unique<TChildIndex>();
    // Children made one after another mostly lie at rising addresses: the hint finds their
    // place at the end without a descent of the tree.
    FChildren->Set.insert(FChildren->Set.end(), child);
    ++FChildChanges;
}

void TBlockObject::RemoveChild(IBlockObject* child)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (FChildren)
        FChildren->Set.erase(child);
    ++FChildChanges;
}

bool TBlockObject::HasChilds() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return FChildren != nullptr;
}

bool TBlockObject::IsRelated(const IBlockObject* object) const
{
    if (!object)
        return false;
    if (object == static_cast<const IBlockObject*>(this))
        return true;
    if (!FParent)
        return false;
    return IsSelfOrChildOf(object) || object->IsSelfOrChildOf(this);
}

namespace {

// The children one walk visits, copied before the first visit: a walk of every object of a
// tree (each load's after-loading pass) copies each object's children onto the stack, and
// only a long list into a buffer of the thread, shared by the nested walks (an inner one
// above the outer), instead of into a list of its own on the heap.
class TChildWalkCopy
{
public:
    explicit TChildWalkCopy(const TBlockObjectSet& children)
        : FCount(children.size())
    {
        if (FCount <= FSmall.size()) {
            std::size_t i = 0;
            for (IBlockObject* child : children)
                FSmall[i++] = child;
            return;
        }
        std::vector<IBlockObject*>& shared = Shared();
        FBase = shared.size();
        shared.insert(shared.end(), children.begin(), children.end());
    }
    TChildWalkCopy(const TChildWalkCopy&) = delete;
    TChildWalkCopy& operator=(const TChildWalkCopy&) = delete;
    ~TChildWalkCopy()
    {
        if (FCount <= FSmall.size())
            return;
        std::vector<IBlockObject*>& shared = Shared();
        shared.resize(FBase);
        // A walk over a huge set of children leaves no huge buffer to the thread.
        if (FBase == 0 && shared.capacity() > KeptCapacity)
            std::vector<IBlockObject*>().swap(shared);
    }

    std::size_t Count() const { return FCount; }
    // The shared buffer is read by position each time: an inner walk may have moved it.
    IBlockObject* operator[](std::size_t i) const
    {
        return FCount <= FSmall.size() ? FSmall[i] : Shared()[FBase + i];
    }

private:
    static constexpr std::size_t KeptCapacity = 4096;
    static std::vector<IBlockObject*>& Shared()
    {
        thread_local std::vector<IBlockObject*> entries;
        return entries;
    }

    std::array<IBlockObject*, 16> FSmall;
    std::size_t FCount;
    std::size_t FBase = 0;
};

}  // namespace

IBlockObject* TBlockObject::ForEachChild(const std::function<bool(IBlockObject*)>& visit) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (!FChildren || FChildren->Set.empty())
        return nullptr;
    // The lock keeps other threads out, but it is re-entrant: a visit may add or remove
    // children on this thread, which would leave a walk over the index itself stranded.
    const TChildWalkCopy children(FChildren->Set);
    // While the index is as it was copied, every child of the copy is still in it: only a
    // change sends the walk to look each one up.
    const std::uint64_t changes = FChildChanges;
    for (std::size_t i = 0; i < children.Count(); ++i) {
        IBlockObject* child = children[i];
        const bool present =
            FChildChanges == changes || (FChildren && FChildren->Set.count(child) != 0);
        if (present && !visit(child))
            return child;
    }
    return nullptr;
}

IBlockObject* TBlockObject::GetChildByID(std::uint32_t id) const
{
    return ForEachChild([id](IBlockObject* child) { return child->GetID() != id; });
}

IBlockObject* TBlockObject::GetChildByElemName(Platform::UStringView name) const
{
    const Platform::UString wanted = Platform::UpperCase(name);
    IBlockObject* found = ForEachChild([&wanted](IBlockObject* child) {
        const auto* vector = dynamic_cast<const IBOBaseVector*>(child);
        const char16_t* elemName = vector ? vector->GetElemName() : nullptr;
        return !(elemName && Platform::UpperCase(elemName) == wanted);
    });
    if (found)
        return found;
    Qxminfo_ns::LogMessage(
        Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
        u"TBlockObject::GetChildByElemName - NO Child found with elementname: %s in class: %s",
        wanted, GetClassName());
    return nullptr;
}

IBlockObject* TBlockObject::GetRoot()
{
    return FParent ? FParent->GetRoot() : this;
}

void TBlockObject::SetBinaryFormat(std::uint8_t format)
{
    if (format == FBinaryFormat)
        return;
    FBinaryFormat = format;
    ForEachChild([format](IBlockObject* child) {
        child->SetBinaryFormat(format);
        return true;
    });
}

std::int32_t TBlockObject::GetIndexInParent() const
{
    const auto* vector = dynamic_cast<const IBOBaseVector*>(FParent);
    return vector ? vector->GetIndexOf(this) : -1;
}

bool TBlockObject::NotifyChanging(IBlockObject* object)
{
    const bool live = IBlockObject::IsBlockObject(object);
    if (!IsNotifyEnabled() || !FParent)
        return live;
    return FParent->NotifyChanging(live ? object : this);
}

bool TBlockObject::NotifyChanged(IBlockObject* object)
{
    const bool live = IBlockObject::IsBlockObject(object);
    if (!IsNotifyEnabled() || !FParent)
        return live;
    return FParent->NotifyChanged(live ? object : this);
}

Qxmutil_ns::IQXMSyncObject* LockOf(const IBlockObject* object)
{
    return CachedCast<Qxmutil_ns::IQXMSyncObject>(const_cast<IBlockObject*>(object));
}

void ResetObject(IBlockObject* object)
{
    if (!object)
        return;
    object->Reset();
    if (QXMDataObjects)
        QXMDataObjects->ObjectReset(object);
}

}  // namespace Bo_ns
