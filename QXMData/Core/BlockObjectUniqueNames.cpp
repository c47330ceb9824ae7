// Unique names: a prefix (or the element name of the parent container) and the id, joined
// with the ancestors' names, entered in one registry of the process.

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <map>

namespace Bo_ns {

namespace {

using TNameRegistry = std::map<Platform::UString, TBlockObject*>;

// Both live from first use to the end of the process, so late destructors still find them.
// Every thread shares the lock, whatever private build first asked for it.
Qxmutil_ns::TQXMSyncObject& NamesLock()
{
    static Qxmutil_ns::TQXMSyncObject lock;
    return lock;
}

TNameRegistry& Names()
{
    static TNameRegistry names;
    return names;
}

// Grows with every key entered and is not lowered on removal: an upper bound of the keys'
// lengths, enough to skip look-ups of names that cannot be there.
std::size_t& LongestName()
{
    static std::size_t longest = 0;
    return longest;
}

bool IsGenericElemName(Platform::UStringView name)
{
    constexpr Platform::UStringView generic[] = {u"Elem",   u"IVector",          u"BVVector",
                                                 u"Vector", u"SortedBaseVector", u"BaseVector"};
    for (const Platform::UStringView candidate : generic) {
        if (name == candidate)
            return true;
    }
    return false;
}

Platform::UStringView WithoutDollars(Platform::UStringView name)
{
    const std::size_t first = name.find_first_not_of(u'$');
    return first == Platform::UStringView::npos ? Platform::UStringView() : name.substr(first);
}

}  // namespace

void TBlockObject::SetElemName(const char16_t* name)
{
    if (dynamic_cast<IBOBaseVector*>(FParent)) {
        FOwnPrefix = GetClassName();
        FNamePrefix = FOwnPrefix.c_str();
        return;
    }
    FNamePrefix = name;
    SetID(GetID(), 0);
}

bool TBlockObject::SetUniqueName()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    UnRegisterAllUniqueNames();
    bool registered = false;
    if (FNamePrefix && !IsIDAssigned()) {
        // Without an id the address names the object; all of it, so two objects never share
        // a name.
        FUniqueName = Platform::Format(u"%p", static_cast<const void*>(this));
    } else if (FNamePrefix) {
        Platform::UStringView base = FNamePrefix;
        if (const auto* container = dynamic_cast<const IBBaseContainer*>(FParent)) {
            const char16_t* elemName = container->GetElemName();
            if (elemName && *elemName && !IsGenericElemName(elemName))
                base = elemName;
        }
        FUniqueName = Platform::UpperCase(Platform::Format(u"%s%u", base, FID));
        registered = RegisterObject();
    }
    UpdateAllUniqueNames();
    return registered;
}

Platform::UString TBlockObject::GetFullUniqueName() const
{
    Platform::UString full;
    if (const auto* parent = dynamic_cast<const TBlockObject*>(FParent))
        full = parent->GetFullUniqueName();
    if (!full.empty() && !FUniqueName.empty())
        full += u'.';
    full += FUniqueName;
    return full;
}

bool TBlockObject::RegisterObject()
{
    const Platform::UString full = GetFullUniqueName();
    const Qxmutil_ns::TBAutoLock lock(&NamesLock(), true, QXM_LOCATION);
    TNameRegistry& names = Names();
    if (!FRegisteredName.empty() && FRegisteredName != full) {
        if (const auto old = names.find(FRegisteredName); old != names.end() && old->second == this)
            names.erase(old);
    }
    names[full] = this;
    LongestName() = std::max(LongestName(), full.size());
    FRegisteredName = full;
    return true;
}

bool TBlockObject::UnRegisterObject()
{
    // The key kept at registration is removed, so an object whose ancestors were renamed or
    // destroyed meanwhile still leaves the registry.
    if (FRegisteredName.empty())
        return false;
    const Qxmutil_ns::TBAutoLock lock(&NamesLock(), true, QXM_LOCATION);
    TNameRegistry& names = Names();
    const auto found = names.find(FRegisteredName);
    FRegisteredName.clear();
    // Another object registered under the same name keeps its entry.
    if (found == names.end() || found->second != this)
        return false;
    names.erase(found);
    return true;
}

bool TBlockObject::UnRegisterAllUniqueNames()
{
    if (!FUniqueName.empty())
        UnRegisterObject();
    ForEachChild([](IBlockObject* child) {
        if (auto* node = dynamic_cast<TBlockObject*>(child))
            node->UnRegisterAllUniqueNames();
        return true;
    });
    return true;
}

bool TBlockObject::UpdateAllUniqueNames()
{
    ForEachChild([](IBlockObject* child) {
        if (auto* node = dynamic_cast<TBlockObject*>(child))
            node->SetUniqueName();
        return true;
    });
    return true;
}

IBlockObject* GetBlockObjectByUniqueName(Platform::UStringView name)
{
    const Platform::UString key = Platform::UpperCase(WithoutDollars(name));
    const Qxmutil_ns::TBAutoLock lock(&NamesLock(), false, QXM_LOCATION);
    const auto found = Names().find(key);
    return found == Names().end() ? nullptr : found->second;
}

std::size_t GetLongestUniqueNameLength()
{
    const Qxmutil_ns::TBAutoLock lock(&NamesLock(), false, QXM_LOCATION);
    return LongestName();
}

}  // namespace Bo_ns

namespace Bo_ns {

std::uint32_t
FillObjectsListByUniqueName(IBlockObject* owner, TObjectsList* list, Platform::UStringView name)
{
    const Platform::UString key = Platform::UpperCase(WithoutDollars(name));
    IBlockObject* found = key.empty() ? owner : GetBlockObjectByUniqueName(key);
    auto* vector = dynamic_cast<TBOBaseVector*>(found);
    if (!vector)
        return 0;
    if (!list)
        return vector->Size();
    vector->FillObjectsList(list);
    return static_cast<std::uint32_t>(list->Count());
}

}  // namespace Bo_ns
