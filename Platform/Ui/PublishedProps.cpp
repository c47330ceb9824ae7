/*
 * Stores properties as a flat list of entries, each holding a name, a kind, an ordinal and, for
 * enumerations, the value names. The Add methods append entries, and the readers and setters reach
 * them through one linear, case-insensitive lookup. An enumeration's ordinal is an index into its
 * value names, so setting by name and setting by number change the same field.
 */
#include "PublishedProps.h"

#include <Platform/Text/CaseMapping.h>

#include <utility>

namespace Platform::Ui {

void TPublishedPropsTable::AddInteger(UStringView name, std::int64_t value)
{
    FEntries.push_back({UString(name), TPropKind::Integer, value, {}});
}

void TPublishedPropsTable::AddEnumeration(UStringView name,
                                          std::vector<UString> valueNames,
                                          std::int64_t value)
{
    FEntries.push_back({UString(name), TPropKind::Enumeration, value, std::move(valueNames)});
}

void TPublishedPropsTable::AddBoolean(UStringView name, bool value)
{
    // The order matters: the ordinal indexes this list, so false is 0 and true is 1.
    AddEnumeration(name, {u"False", u"True"}, value ? 1 : 0);
}

// The first match wins: adding a name twice, even in different letter case, leaves the later entry
// unreachable.
const TPublishedPropsTable::TEntry* TPublishedPropsTable::Lookup(UStringView name) const
{
    for (const TEntry& entry : FEntries) {
        if (CompareTextIgnoreCase(entry.Name, name) == 0)
            return &entry;
    }
    return nullptr;
}

TPublishedPropsTable::TEntry* TPublishedPropsTable::Lookup(UStringView name)
{
    return const_cast<TEntry*>(std::as_const(*this).Lookup(name));
}

TPropKind TPublishedPropsTable::Find(UStringView name) const
{
    const TEntry* entry = Lookup(name);
    return entry ? entry->Kind : TPropKind::Missing;
}

std::int64_t TPublishedPropsTable::GetOrd(UStringView name) const
{
    const TEntry* entry = Lookup(name);
    return entry ? entry->Ord : 0;
}

UString TPublishedPropsTable::GetEnumName(UStringView name) const
{
    const TEntry* entry = Lookup(name);
    // SetOrd stores numbers without a range check, so the index is checked here: after
    // SetOrd(name, 2) a Boolean, with two value names, yields an empty string.
    if (!entry || entry->Kind != TPropKind::Enumeration || entry->Ord < 0
        || static_cast<std::size_t>(entry->Ord) >= entry->ValueNames.size())
        return {};
    return entry->ValueNames[static_cast<std::size_t>(entry->Ord)];
}

bool TPublishedPropsTable::SetOrd(UStringView name, std::int64_t value)
{
    TEntry* entry = Lookup(name);
    if (!entry)
        return false;
    entry->Ord = value;
    return true;
}

bool TPublishedPropsTable::SetEnumName(UStringView name, UStringView value)
{
    TEntry* entry = Lookup(name);
    if (!entry || entry->Kind != TPropKind::Enumeration)
        return false;
    for (std::size_t i = 0; i < entry->ValueNames.size(); ++i) {
        if (CompareTextIgnoreCase(entry->ValueNames[i], value) == 0) {
            entry->Ord = static_cast<std::int64_t>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Platform::Ui
