#include "PointerSet.h"

namespace Bo_ns {

namespace {

// A registry starts with room for a few dozen objects.
constexpr std::uint32_t FirstEntries = 32;

}  // namespace

bool TPointerSet::Insert(const void* address)
{
    if (!address)
        return false;
    if (FSlots.Capacity() == 0)
        FSlots.Reserve(FirstEntries);
    return FSlots.Emplace(address).second;
}

bool TPointerSet::Erase(const void* address)
{
    if (!address || !FSlots.Erase(address))
        return false;
    // A registry emptied after a large tree gives its memory back.
    FSlots.ShrinkIfSparse();
    return true;
}

void TPointerSet::Forget(std::span<const void* const> addresses)
{
    for (const void* address : addresses)
        (void)FSlots.Erase(address);
}

}  // namespace Bo_ns
