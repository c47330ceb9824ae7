#include "HWDefines.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWIOTypes.h>
#include <Platform/Diag/Console.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <iterator>

namespace Hwinfo_ns {

namespace {

bool IsWildcard(Platform::UStringView name)
{
    return name.starts_with(u'*');
}

}  // namespace

THWDefines::THWDefines(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : THWDBObjectVector(&ClassID_THWDefine, parent, id, elemName, 0)
{}

THWDefines::~THWDefines() = default;

void THWDefines::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    IndexDefines();
}

void THWDefines::IndexDefines()
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    // The defines of a namespace mostly follow each other: the entry of the define before is
    // tried first, so most defines need neither a copy of their namespace nor a search.
    // Names are appended in list order and each touched namespace is put in order once at
    // the end, the last of one value kept.
    auto entry = FNamespaces.end();
    std::vector<TNamespace*> touched;
    for (auto it = Begin(); it != End(); ++it) {
        const auto* define = Bo_ns::CachedCast<const THWDefine>(*it);
        if (!define)
            continue;
        const Platform::UString& name = define->GetValName();
        const std::size_t dot = name.find(u'.');
        const Platform::UStringView nameSpace = dot == Platform::UString::npos
                                                    ? Platform::UStringView(ResourcePrefix)
                                                    : Platform::UStringView(name).substr(0, dot);
        if (!nameSpace.empty()) {
            if (entry == FNamespaces.end() || entry->first != nameSpace) {
                entry = FNamespaces.try_emplace(Platform::UString(nameSpace)).first;
                touched.push_back(&entry->second);
            }
            entry->second.emplace_back(define->GetValue(), name);
        }
        // The database answers the name of a define's hash from then on.
        if (database)
            database->RegisterStringHash(define->GetID(), name);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TNamespace* entries : touched) {
        // Stable: of one value, what was filed later stays behind what was filed before.
        std::stable_sort(entries->begin(), entries->end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto kept = entries->begin();
        for (auto it = entries->begin(); it != entries->end(); ++it) {
            const auto next = std::next(it);
            if (next != entries->end() && next->first == it->first)
                continue;
            if (kept != it)
                *kept = std::move(*it);
            ++kept;
        }
        entries->erase(kept, entries->end());
    }
}

const Platform::UString* THWDefines::NameOf(const TNamespace& entries, std::uint32_t value)
{
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), value,
                         [](const auto& entry, std::uint32_t v) { return entry.first < v; });
    return found != entries.end() && found->first == value ? &found->second : nullptr;
}

THWDefine* THWDefines::Find(Platform::UStringView name) const
{
    return dynamic_cast<THWDefine*>(GetByID(HashName(name)));
}

bool THWDefines::HasValue(Platform::UStringView nameSpace, std::uint32_t value)
{
    const TNamespace& entries = FNamespaces[Platform::UpperCase(nameSpace)];
    return NameOf(entries, value) != nullptr;
}

void THWDefines::Dump() const
{
    Platform::UString text = u"\nKnown constants, related to namespaces:\n";
    for (const auto& [nameSpace, entries] : FNamespaces) {
        text += Platform::Format(u"\"%s\" : (%d) = ", nameSpace,
                                 static_cast<std::int32_t>(entries.size()));
        for (const auto& [value, name] : entries)
            text += Platform::Format(u"%s = %d, ", name, static_cast<std::int32_t>(value));
        text += u"\n";
    }
    Platform::Console::Write(text);
}

bool THWDefines::Exists(Platform::UStringView name) const
{
    return IsWildcard(name) || Find(name) != nullptr;
}

bool THWDefines::IsDefined(Platform::UStringView name) const
{
    if (IsWildcard(name))
        return true;
    const THWDefine* define = Find(name);
    return define && define->GetValue() != static_cast<std::uint32_t>(Bo_ns::VALUE_UNDEFINED);
}

std::int32_t THWDefines::GetValue(Platform::UStringView name) const
{
    if (const THWDefine* define = Find(name))
        return static_cast<std::int32_t>(define->GetValue());
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogDataTypeCast | Qxminfo_ns::LogLevelCommon,
                           u"CONST \"%s\" not defined!\n", WithoutDollars(name));
    return 0;
}

Platform::UString THWDefines::GetDefineText(Platform::UStringView nameSpace, std::uint32_t value)
{
    const Platform::UString key =
        nameSpace.empty() ? Platform::UString(ResourcePrefix) : Platform::UpperCase(nameSpace);
    const Platform::UString* found = NameOf(FNamespaces[key], value);
    return found ? *found : Platform::UString(UndefinedText);
}

IHWDefine* THWDefines::FindDefineByValue(Platform::UStringView nameSpace, std::uint32_t value)
{
    const auto entries = FNamespaces.find(Platform::UpperCase(nameSpace));
    if (entries == FNamespaces.end())
        return nullptr;
    const Platform::UString* name = NameOf(entries->second, value);
    return name ? Find(*name) : nullptr;
}

}  // namespace Hwinfo_ns
