#pragma once

#include <QXMData/Containers/FlatSlotTable.h>

#include <cstddef>
#include <span>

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
    bool Contains(const void* address) const { return address && FSlots.Find(address); }
    std::size_t Size() const { return FSlots.Size(); }
    bool Empty() const { return FSlots.Empty(); }
    void Clear() { FSlots.Clear(); }

    /// Calls visit with every address in the set; the set must not change meanwhile.
    template <class TVisit>
    void ForEach(TVisit&& visit) const
    {
        FSlots.ForEach([&](const TSlot& slot) { visit(slot.key); });
    }

private:
    struct TSlot
    {
        const void* key = nullptr;
    };

    TFlatSlotTable<TSlot> FSlots;
};

}  // namespace Bo_ns
