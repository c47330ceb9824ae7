#include "PointerSet.h"

#include <QXMData/Containers/FibonacciSlot.h>

namespace Bo_ns {

namespace {

constexpr std::size_t FirstSlots = 64;

}  // namespace

std::size_t TPointerSet::SlotOf(const void* address) const
{
    return FibonacciSlot(reinterpret_cast<std::uintptr_t>(address), FShift);
}

bool TPointerSet::Insert(const void* address)
{
    if (!address)
        return false;
    // At most half full, so that probe runs stay short.
    if ((FSize + 1) * 2 > FSlots.size())
        Rehash(FSlots.empty() ? FirstSlots : FSlots.size() * 2);
    for (std::size_t slot = SlotOf(address);; slot = (slot + 1) & (FSlots.size() - 1)) {
        if (FSlots[slot] == address)
            return false;
        if (!FSlots[slot]) {
            FSlots[slot] = address;
            ++FSize;
            return true;
        }
    }
}

bool TPointerSet::Erase(const void* address)
{
    if (!EraseKeepingSlots(address))
        return false;
    // A registry emptied after a large tree gives its memory back.
    if (FSlots.size() > FirstSlots && FSize * 8 < FSlots.size())
        Rehash(FSlots.size() / 2);
    return true;
}

void TPointerSet::Forget(std::span<const void* const> addresses)
{
    for (const void* address : addresses)
        (void)EraseKeepingSlots(address);
}

bool TPointerSet::EraseKeepingSlots(const void* address)
{
    if (!address || FSlots.empty())
        return false;
    const std::size_t mask = FSlots.size() - 1;
    std::size_t slot = SlotOf(address);
    while (FSlots[slot] != address) {
        if (!FSlots[slot])
            return false;
        slot = (slot + 1) & mask;
    }
    // A later entry of the run whose home slot lies at or before the gap moves into it, so
    // that no look-up meets an empty slot before its entry.
    std::size_t gap = slot;
    for (std::size_t next = (gap + 1) & mask; FSlots[next]; next = (next + 1) & mask) {
        const std::size_t home = SlotOf(FSlots[next]);
        const bool mayMove = ((next - home) & mask) >= ((next - gap) & mask);
        if (mayMove) {
            FSlots[gap] = FSlots[next];
            gap = next;
        }
    }
    FSlots[gap] = nullptr;
    --FSize;
    return true;
}

bool TPointerSet::Contains(const void* address) const
{
    if (!address || FSlots.empty())
        return false;
    for (std::size_t slot = SlotOf(address); FSlots[slot];
         slot = (slot + 1) & (FSlots.size() - 1)) {
        if (FSlots[slot] == address)
            return true;
    }
    return false;
}

void TPointerSet::Clear()
{
    FSlots.clear();
    FSlots.shrink_to_fit();
    FSize = 0;
    FShift = 64;
}

void TPointerSet::Rehash(std::size_t slots)
{
    std::vector<const void*> old(slots, nullptr);
    old.swap(FSlots);
    FShift = static_cast<std::uint8_t>(FibonacciShift(slots));
    for (const void* address : old) {
        if (!address)
            continue;
        std::size_t slot = SlotOf(address);
        while (FSlots[slot])
            slot = (slot + 1) & (FSlots.size() - 1);
        FSlots[slot] = address;
    }
}

}  // namespace Bo_ns
