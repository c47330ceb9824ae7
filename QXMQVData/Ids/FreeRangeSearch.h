#pragma once

// The first-fit search that logic and pot ranges share; only the lists' element types and
// which ranges take part differ.

#include "LogicProviderID.h"

#include <cstdint>

namespace Qvd_ns {

/// Walks the list in its order (sorted by first address) for count addresses from start on.
/// firstOf gives a range's first address, or nothing for a range the search does not see.
/// The candidate is kept in 32 bits so that a range near the top of the address space cannot
/// wrap it back to a low address that looks free.
template <class TList, class TFirstOf>
bool FindFreeRangeIn(std::uint16_t& start,
                     std::uint16_t count,
                     std::uint32_t capacity,
                     const TList& allocated,
                     const TReservedAddresses* reserved,
                     TFirstOf firstOf)
{
    const std::uint32_t limit = capacity & 0xFFFF;
    const auto isReserved = [reserved](std::uint32_t address) {
        return reserved && address <= 0xFFFF
               && reserved->contains(static_cast<std::uint16_t>(address));
    };
    std::uint32_t candidate = start;
    for (const auto* range : allocated) {
        std::uint32_t first = 0;
        if (!firstOf(*range, first))
            continue;
        const std::uint32_t end = first + range->GetCount();
        if (end < candidate)
            continue;
        if (first >= candidate + count && candidate + count < limit && !isReserved(candidate))
            break;
        candidate = end;
    }
    while (isReserved(candidate))
        ++candidate;
    start = static_cast<std::uint16_t>(candidate);
    return candidate + count < limit;
}

}  // namespace Qvd_ns
