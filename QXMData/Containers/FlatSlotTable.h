#pragma once

#include <QXMData/Containers/FibonacciSlot.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace Bo_ns {

/// An open-addressing hash table of slots in one array, probed linearly. A slot type has a
/// member `key` (a number or a pointer) whose value-initialised form marks an empty slot, so
/// that key is never entered. Removal shifts the slots of the probe run back instead of
/// leaving marks, so look-ups after many removals stay as short as after none.
///
/// Against a node-based map, an entry costs no allocation of its own and a look-up touches
/// one cache line: with thousands of vectors of thousands of entries each, the cache misses
/// of walking nodes would grow with the data set.
template <class TSlot>
class TFlatSlotTable
{
public:
    using TKey = decltype(TSlot::key);

    TFlatSlotTable() = default;
    TFlatSlotTable(const TFlatSlotTable&) = delete;
    TFlatSlotTable& operator=(const TFlatSlotTable&) = delete;

    std::uint32_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }

    /// The slot of the key, or null.
    TSlot* Find(TKey key) const
    {
        if (FSize == 0 || key == TKey{})
            return nullptr;
        for (std::size_t slot = Home(key);; slot = (slot + 1) & FMask) {
            TSlot& entry = FSlots[slot];
            if (entry.key == key)
                return &entry;
            if (entry.key == TKey{})
                return nullptr;
        }
    }

    /// The slot of the key, entered value-initialised when new; the flag says whether it was.
    /// Slots found before may move.
    std::pair<TSlot*, bool> Emplace(TKey key)
    {
        // One probe finds the key or the free slot it goes into, unless the table must grow
        // first.
        std::size_t slot = 0;
        if (FSlots) {
            for (slot = Home(key); FSlots[slot].key != TKey{}; slot = (slot + 1) & FMask)
                if (FSlots[slot].key == key)
                    return {&FSlots[slot], false};
        }
        if ((FSize + 1) * 2 > Capacity()) {
            Grow();
            slot = FreeSlotOf(key);
        }
        FSlots[slot] = TSlot{};
        FSlots[slot].key = key;
        ++FSize;
        return {&FSlots[slot], true};
    }

    /// Takes the key's slot out; false when there was none.
    bool Erase(TKey key)
    {
        TSlot* found = Find(key);
        if (!found)
            return false;
        std::size_t hole = static_cast<std::size_t>(found - FSlots.get());
        for (std::size_t next = (hole + 1) & FMask; FSlots[next].key != TKey{};
             next = (next + 1) & FMask) {
            // A slot moves into the hole when its home does not lie after the hole (in the
            // cyclic order) up to its place: else the probe from its home would stop at the
            // hole.
            const std::size_t home = Home(FSlots[next].key);
            const bool stays =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays)
                continue;
            FSlots[hole] = FSlots[next];
            hole = next;
        }
        FSlots[hole] = TSlot{};
        --FSize;
        return true;
    }

    /// Makes room for that many entries without growing again.
    void Reserve(std::uint32_t count)
    {
        std::size_t capacity = MinCapacity;
        while (capacity < static_cast<std::size_t>(count) * 2)
            capacity *= 2;
        if (capacity > Capacity())
            Rehash(capacity);
    }

    /// Halves the slots of a table at most an eighth full, for a table emptied after a large
    /// tree that is to give its memory back; never below the starting size.
    void ShrinkIfSparse()
    {
        if (Capacity() > MinCapacity && static_cast<std::size_t>(FSize) * 8 < Capacity())
            Rehash(Capacity() / 2);
    }

    /// The slots the table holds now.
    std::size_t Capacity() const { return FSlots ? FMask + 1 : 0; }

    /// Empties the table and gives its storage back.
    void Clear()
    {
        FSlots.reset();
        FSize = 0;
        FMask = 0;
        FShift = 64;
    }

    /// Calls the visit with every slot in use, in no particular order; the visit must not
    /// change the table.
    template <class TVisit>
    void ForEach(TVisit&& visit) const
    {
        for (std::size_t slot = 0; slot < Capacity(); ++slot)
            if (FSlots[slot].key != TKey{})
                visit(FSlots[slot]);
    }

private:
    static constexpr std::size_t MinCapacity = 8;

    static std::uint64_t KeyBits(TKey key)
    {
        if constexpr (std::is_pointer_v<TKey>) {
            // Objects made one after another lie a fixed step apart, and at some table sizes
            // the multiplicative hash alone maps such steps onto a few slots: loading a
            // database of 2,000 parts probed 15 to 35 slots per entry while the registry of
            // live objects held 32,000 to 130,000 of them. Mixing the bits first breaks the
            // steps up. Numbers are left as they are: counted ones spread evenly under the
            // multiplicative hash alone.
            auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
            bits ^= bits >> 33;
            bits *= 0xFF51AFD7ED558CCDull;
            bits ^= bits >> 33;
            return bits;
        } else {
            return static_cast<std::uint64_t>(key);
        }
    }

    std::size_t Home(TKey key) const { return FibonacciSlot(KeyBits(key), FShift) & FMask; }

    /// The first free slot of the key's probe, for a key known not to be in the table.
    std::size_t FreeSlotOf(TKey key) const
    {
        std::size_t slot = Home(key);
        while (FSlots[slot].key != TKey{})
            slot = (slot + 1) & FMask;
        return slot;
    }

    void Grow() { Rehash(Capacity() == 0 ? MinCapacity : Capacity() * 2); }

    void Rehash(std::size_t capacity)
    {
        const std::size_t oldCapacity = Capacity();
        std::unique_ptr<TSlot[]> old = std::move(FSlots);
        FSlots = std::make_unique<TSlot[]>(capacity);
        FMask = capacity - 1;
        FShift = FibonacciShift(capacity);
        for (std::size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key == TKey{})
                continue;
            FSlots[FreeSlotOf(old[i].key)] = old[i];
        }
    }

    std::unique_ptr<TSlot[]> FSlots;
    std::uint32_t FSize = 0;
    std::size_t FMask = 0;
    int FShift = 64;
};

}  // namespace Bo_ns
