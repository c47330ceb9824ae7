#include "ChildIndex.h"

#include <algorithm>
#include <new>

namespace Bo_ns {

namespace {

// A parent of one child takes little; one of thousands takes blocks of a few pages.
constexpr std::size_t FirstStep = 2;
constexpr std::size_t LastStep = 1024;

}  // namespace

TChildNodePool::~TChildNodePool()
{
    while (FBlocks) {
        TLink* next = FBlocks->Next;
        ::operator delete(FBlocks);
        FBlocks = next;
    }
}

void* TChildNodePool::Take(std::size_t size)
{
    if (FFree) {
        TLink* node = FFree;
        FFree = node->Next;
        return node;
    }
    // A given back node holds the link of the free list.
    const std::size_t node = std::max(size, sizeof(TLink));
    const std::size_t aligned = (node + alignof(std::max_align_t) - 1) / alignof(std::max_align_t)
                                * alignof(std::max_align_t);
    if (FLeft == 0) {
        const std::size_t step = std::clamp(2 * FStep, FirstStep, LastStep);
        auto* block =
            static_cast<TLink*>(::operator new(alignof(std::max_align_t) + step * aligned));
        block->Next = FBlocks;
        FBlocks = block;
        FNext = reinterpret_cast<std::byte*>(block) + alignof(std::max_align_t);
        FLeft = step;
        FStep = step;
    }
    void* taken = FNext;
    FNext += aligned;
    --FLeft;
    return taken;
}

void TChildNodePool::Give(void* node) noexcept
{
    auto* link = static_cast<TLink*>(node);
    link->Next = FFree;
    FFree = link;
}

}  // namespace Bo_ns
