#pragma once

#include <QXMData/Containers/PointerSet.h>

#include <cstddef>
#include <span>
#include <vector>

namespace Bo_ns {

/// The addresses a walk streamed already. Every value streamed by its address belongs to the
/// object whose block streams it (its members or its properties' own values, streamed before
/// its children's blocks), so a read may forget an object's addresses when its block ends: the set
/// then holds only the blocks open at the time, small enough to stay in the cache, where a
/// set of every value of a tree misses it at nearly every look-up. A walk that never marks
/// keeps every address to its end.
class TStreamedAddresses
{
public:
    /// False when the address was streamed already (or is null).
    bool Insert(const void* address)
    {
        if (!FSet.Insert(address))
            return false;
        ++FCount;
        if (FMarked)
            FEntered.push_back(address);
        return true;
    }
    bool Contains(const void* address) const { return FSet.Contains(address); }
    /// How many addresses the walk entered, forgotten ones included.
    std::size_t Size() const { return FCount; }
    bool Empty() const { return FCount == 0; }

    /// Where a block starts: the addresses entered from here on can be forgotten at once.
    std::size_t Mark()
    {
        FMarked = true;
        return FEntered.size();
    }
    /// Forgets the addresses entered since the mark, at the end of its block.
    void ForgetSince(std::size_t mark)
    {
        if (mark >= FEntered.size())
            return;
        FSet.Forget(std::span<const void* const>(FEntered).subspan(mark));
        FEntered.resize(mark);
    }

private:
    TPointerSet FSet;
    std::vector<const void*> FEntered;  // since the first mark, in order
    std::size_t FCount = 0;
    bool FMarked = false;
};

/// The values a read or write streamed already: a value that several properties share is
/// streamed once.
struct TStreamedValues
{
    TStreamedAddresses Addresses;
};

}  // namespace Bo_ns
