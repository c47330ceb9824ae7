/*
 * Fetches a part's option list from the hardware database and reduces it to entry numbers or to
 * entry captions. Both public functions read through ListOptions, so equal arguments ask the same
 * question and only the kept part of each entry differs.
 */
#include "PartOptionLists.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Qvd_ns {

namespace {

Bo_ns::TObjectsList ListOptions(Bo_ns::IHWInfoDB& database,
                                Hwinfo_ns::IHWPartInfo* part,
                                std::uint32_t mask,
                                Platform::UStringView key,
                                Platform::UStringView listName)
{
    // The result of the query is dropped, so callers cannot tell a failed query from a part
    // without options.
    Bo_ns::TObjectsList list(listName, nullptr);
    (void)database.GetPartOptions(part, mask, key, list);
    return list;
}

}  // namespace

std::set<std::uint32_t> PartOptionNumbers(Bo_ns::IHWInfoDB& database,
                                          Hwinfo_ns::IHWPartInfo* part,
                                          std::uint32_t mask,
                                          Platform::UStringView key,
                                          Platform::UStringView listName)
{
    std::set<std::uint32_t> numbers;
    // The set sorts and merges: ids 3, 1, 3 come back as 1, 3.
    for (const Bo_ns::TListObject& entry : ListOptions(database, part, mask, key, listName))
        numbers.insert(static_cast<std::uint32_t>(entry.GetID()));
    return numbers;
}

std::vector<Platform::UString> PartOptionNames(Bo_ns::IHWInfoDB& database,
                                               Hwinfo_ns::IHWPartInfo* part,
                                               std::uint32_t mask,
                                               Platform::UStringView key,
                                               Platform::UStringView listName)
{
    std::vector<Platform::UString> names;
    for (const Bo_ns::TListObject& entry : ListOptions(database, part, mask, key, listName)) {
        // Entries without a caption are left out but repeats stay, so a name's index need not
        // match its entry's index in the list.
        if (!entry.GetCaption().empty())
            names.push_back(entry.GetCaption());
    }
    return names;
}

}  // namespace Qvd_ns
