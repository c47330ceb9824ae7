/*
 * Keeps a list of named properties and answers typed reads and writes by running the accessors
 * stored with each name. The two add operations append entries, and every query or write goes
 * through one linear lookup that ignores case, so a name added twice resolves to the entry added
 * first. Boolean entries also have a text form, which integer entries lack.
 */
#include "UPPublishedProps.h"

#include <Platform/Text/CaseMapping.h>

#include <utility>

namespace Qvd_ns {

namespace {

constexpr char16_t UPFalseName[] = u"False";
constexpr char16_t UPTrueName[] = u"True";

}  // namespace

void TUPPublishedProps::AddInteger(Platform::UStringView name, TGetter get, TSetter set)
{
    FEntries.push_back({Platform::UString(name), false, std::move(get), std::move(set)});
}

void TUPPublishedProps::AddBoolean(Platform::UStringView name, TGetter get, TSetter set)
{
    FEntries.push_back({Platform::UString(name), true, std::move(get), std::move(set)});
}

// The result points into the vector, so a later add can invalidate it; callers use it at once and
// don't keep it.
const TUPPublishedProps::TEntry* TUPPublishedProps::Lookup(Platform::UStringView name) const
{
    for (const TEntry& entry : FEntries) {
        if (Platform::CompareTextIgnoreCase(entry.Name, name) == 0)
            return &entry;
    }
    return nullptr;
}

Platform::Ui::TPropKind TUPPublishedProps::Find(Platform::UStringView name) const
{
    const TEntry* entry = Lookup(name);
    if (!entry)
        return Platform::Ui::TPropKind::Missing;
    return entry->Boolean ? Platform::Ui::TPropKind::Enumeration : Platform::Ui::TPropKind::Integer;
}

std::int64_t TUPPublishedProps::GetOrd(Platform::UStringView name) const
{
    // An unknown name reads as 0, the same as a property whose value is 0; Find tells the two
    // apart.
    const TEntry* entry = Lookup(name);
    return entry ? entry->Get() : 0;
}

Platform::UString TUPPublishedProps::GetEnumName(Platform::UStringView name) const
{
    const TEntry* entry = Lookup(name);
    if (!entry || !entry->Boolean)
        return {};
    return entry->Get() != 0 ? UPTrueName : UPFalseName;
}

bool TUPPublishedProps::SetOrd(Platform::UStringView name, std::int64_t value)
{
    const TEntry* entry = Lookup(name);
    if (!entry || !entry->Set)
        return false;
    // A boolean setter only sees 0 or 1, so writing 5 passes 1; integers go through unchanged,
    // with no range check.
    entry->Set(entry->Boolean ? static_cast<std::int64_t>(value != 0) : value);
    return true;
}

bool TUPPublishedProps::SetEnumName(Platform::UStringView name, Platform::UStringView value)
{
    const TEntry* entry = Lookup(name);
    if (!entry || !entry->Boolean || !entry->Set)
        return false;
    // Case is ignored, so "TRUE" sets 1. Text such as "1" matches neither name, and the setter
    // isn't called.
    if (Platform::CompareTextIgnoreCase(value, UPTrueName) == 0) {
        entry->Set(1);
        return true;
    }
    if (Platform::CompareTextIgnoreCase(value, UPFalseName) == 0) {
        entry->Set(0);
        return true;
    }
    return false;
}

}  // namespace Qvd_ns
