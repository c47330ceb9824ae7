#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Qxmparser {

/// The memory of one expression tree: handed out front to back from a first block the owner
/// gives and from blocks of the heap after it, and given back only as a whole. A tree asks
/// for tens of small pieces per expression, so a piece costs a pointer bump in the caller
/// and no call.
class TParseArena
{
public:
    TParseArena(std::byte* first, std::size_t size)
        : FFirst(first)
        , FFirstSize(size)
        , FNext(first)
        , FEnd(first + size)
    {
        Release();
    }
    ~TParseArena() { Release(); }
    TParseArena(const TParseArena&) = delete;
    TParseArena& operator=(const TParseArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment)
    {
        // Addresses as numbers: an aligned start past the end of the block (the padding
        // alone may take more than is left) fails the same test as a piece too large.
        const auto address = reinterpret_cast<std::uintptr_t>(FNext);
        const std::uintptr_t start = (address + alignment - 1) & ~(alignment - 1);
        if (start + bytes > reinterpret_cast<std::uintptr_t>(FEnd))
            return AllocateInNewBlock(bytes, alignment);
        FNext += start - address + bytes;
        return FNext - bytes;
    }

    template <class T>
    T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }

    /// Makes an object in the arena. Its destructor is never run: what lives here owns
    /// nothing but other pieces of the arena.
    template <class T, class... TArgs>
    T* New(TArgs&&... args)
    {
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<TArgs>(args)...);
    }

    /// Gives every piece back; the first block is used again from its start. Inline: a
    /// parser releases its arena when it is made, parses and ends, mostly with no heap block.
    void Release()
    {
        if (FBlocks)
            ReleaseBlocks();
        FNext = FFirst;
        FEnd = FFirst + FFirstSize;
    }

private:
    static constexpr std::size_t FirstHeapBlock = 4096;

    void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);
    /// Frees the heap blocks (the largest kept for the thread's next arena); the next heap
    /// block starts small again.
    void ReleaseBlocks();

    struct TBlock
    {
        TBlock* Previous;
        std::size_t Size;
    };

    std::byte* FFirst;
    std::size_t FFirstSize;
    std::byte* FNext;
    std::byte* FEnd;
    TBlock* FBlocks = nullptr;
    std::size_t FNextBlockSize = FirstHeapBlock;
};

}  // namespace Qxmparser
