#include "ParseArena.h"

#include <algorithm>

namespace Qxmparser {

namespace {

constexpr std::size_t BlockHeader = 2 * sizeof(std::max_align_t);
constexpr std::size_t LargestHeapBlock = 64 * 1024;

// The largest heap block a released arena gave back, kept for the next arena of the thread:
// many trees outgrow their first block by a little, and parsing them one after another would
// ask the heap for a block and free it each time.
struct TSpareBlock
{
    void* Memory = nullptr;
    std::size_t Size = 0;

    TSpareBlock() = default;
    TSpareBlock(const TSpareBlock&) = delete;
    TSpareBlock& operator=(const TSpareBlock&) = delete;
    ~TSpareBlock()
    {
        if (Memory)
            ::operator delete(Memory);
    }
};

thread_local TSpareBlock Spare;

}  // namespace

void TParseArena::ReleaseBlocks()
{
    while (FBlocks) {
        TBlock* const previous = FBlocks->Previous;
        const std::size_t size = FBlocks->Size;
        if (size > Spare.Size) {
            if (Spare.Memory)
                ::operator delete(Spare.Memory);
            Spare.Memory = FBlocks;
            Spare.Size = size;
        } else {
            ::operator delete(FBlocks);
        }
        FBlocks = previous;
    }
    FNextBlockSize = FirstHeapBlock;
}

void* TParseArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment)
{
    static_assert(sizeof(TBlock) <= BlockHeader);
    // Blocks double up to a limit, so a large tree takes few of them and a piece larger
    // than the limit a block of its own size.
    const std::size_t needed = BlockHeader + bytes + alignment;
    std::size_t size = std::max(FNextBlockSize, needed);
    void* memory = nullptr;
    if (Spare.Memory && Spare.Size >= needed) {
        memory = Spare.Memory;
        size = Spare.Size;
        Spare.Memory = nullptr;
        Spare.Size = 0;
    } else {
        memory = ::operator new(size);
    }
    FNextBlockSize = std::min(std::max(FNextBlockSize, size) * 2, LargestHeapBlock);
    auto* block = static_cast<TBlock*>(memory);
    block->Previous = FBlocks;
    block->Size = size;
    FBlocks = block;
    FNext = reinterpret_cast<std::byte*>(block) + BlockHeader;
    FEnd = reinterpret_cast<std::byte*>(block) + size;
    return Allocate(bytes, alignment);
}

}  // namespace Qxmparser
