#pragma once

// The index an object keeps of its children. Its nodes come from blocks of the index's own:
// children that enter one after another, as a tree being read does, then have their nodes
// one after another, and a walk over the index reads its memory in order instead of taking a
// miss for every node.

#include <cstddef>
#include <memory>
#include <set>

namespace Bo_ns {

class IBlockObject;

/// Nodes of one size, cut from blocks that double as the index grows; a node given back is
/// taken again first. The blocks are freed with the pool.
class TChildNodePool
{
public:
    TChildNodePool() = default;
    TChildNodePool(const TChildNodePool&) = delete;
    TChildNodePool& operator=(const TChildNodePool&) = delete;
    ~TChildNodePool();

    /// A node of the size, which is the same at every call.
    void* Take(std::size_t size);
    void Give(void* node) noexcept;

private:
    struct TLink
    {
        TLink* Next;
    };

    TLink* FBlocks = nullptr;  // each block starts with its link
    TLink* FFree = nullptr;
    std::byte* FNext = nullptr;
    std::size_t FLeft = 0;  // nodes left in the newest block
    std::size_t FStep = 0;  // nodes of the newest block
};

/// Takes single nodes from the pool, anything else (and everything without a pool) from the
/// heap. A copy of an index gets no pool: it may outlive the object.
template <class T>
struct TChildNodeAllocator
{
    using value_type = T;

    TChildNodeAllocator() noexcept = default;
    explicit TChildNodeAllocator(TChildNodePool* pool) noexcept
        : Pool(pool)
    {}
    template <class U>
    TChildNodeAllocator(const TChildNodeAllocator<U>& other) noexcept
        : Pool(other.Pool)
    {}

    T* allocate(std::size_t count)
    {
        if (count == 1 && Pool)
            return static_cast<T*>(Pool->Take(sizeof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* node, std::size_t count) noexcept
    {
        if (count == 1 && Pool)
            Pool->Give(node);
        else
            std::allocator<T>().deallocate(node, count);
    }
    TChildNodeAllocator select_on_container_copy_construction() const { return {}; }

    template <class U>
    bool operator==(const TChildNodeAllocator<U>& other) const noexcept
    {
        return Pool == other.Pool;
    }

    TChildNodePool* Pool = nullptr;
};

/// The children that entered themselves in a node, ordered by address; not owned.
using TBlockObjectSet =
    std::set<IBlockObject*, std::less<IBlockObject*>, TChildNodeAllocator<IBlockObject*>>;

/// An object's child index with the pool of its nodes.
struct TChildIndex
{
    TChildNodePool Pool;
    TBlockObjectSet Set{TChildNodeAllocator<IBlockObject*>(&Pool)};
};

}  // namespace Bo_ns
