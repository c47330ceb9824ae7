#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Bo_ns {

/// A set of addresses in one array, for registries that every object of a tree enters and
/// leaves: no allocation per entry, and a look-up touches one or two neighbouring slots
/// where a node-based set walks a path of nodes spread over the heap. The order of a walk
/// over it is neither address nor insertion order.
class TPointerSet
{
public:
    TPointerSet() = default;

    /// False when the address was in the set already. Null is never entered.
    bool Insert(const void* address);
    /// False when the address was not in the set.
    bool Erase(const void* address);
    /// Takes the addresses out and keeps the slots: for a set that empties and fills again
    /// many times over, where giving memory back would only cost rehashes.
    void Forget(std::span<const void* const> addresses);
    bool Contains(const void* address) const;
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    void Clear();

    /// Calls visit with every address in the set; the set must not change meanwhile.
    template <class TVisit>
    void ForEach(TVisit&& visit) const
    {
        for (const void* slot : FSlots) {
            if (slot)
                visit(slot);
        }
    }

private:
    std::size_t SlotOf(const void* address) const;
    void Rehash(std::size_t slots);
    bool EraseKeepingSlots(const void* address);

    // Linear probing over a power of two of slots; empty slots are null. Erasing shifts the entries
    // after a slot back, so no slot is ever marked deleted and a look-up stops at the first empty
    // slot.
    std::vector<const void*> FSlots;
    std::size_t FSize = 0;
    /// 64 less the number of bits of a slot index.
    std::uint8_t FShift = 64;
};

}  // namespace Bo_ns
