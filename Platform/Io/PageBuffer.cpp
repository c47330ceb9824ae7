#include "PageBuffer.h"

#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace Platform {

namespace {

std::size_t MappedSize(std::size_t size)
{
    return (size + PageMappingStep - 1) / PageMappingStep * PageMappingStep;
}

TPageBuffer Mapped(void* memory, std::size_t size)
{
    return TPageBuffer(static_cast<std::uint8_t*>(memory), TPageRelease{size});
}

TPageBuffer NewMapping(std::size_t size)
{
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    (void)madvise(memory, size, MADV_HUGEPAGE);
    return Mapped(memory, size);
}

// Mappings given back, kept for the next large buffers: a fresh mapping costs a page fault
// and a cleared page for every page written, which for a stream written again and again (a
// file saved, a body compressed) costs more than the writing itself. Kept pages are marked
// free, so the system takes them back when it runs short instead of swapping them; a page
// it took reads as zeros again. Neighbouring ranges join, so that a buffer grows into the
// range after it in place.
class TKeptPages
{
public:
    /// The front size bytes of the smallest kept range that holds them; null when none does.
    std::uint8_t* Take(std::size_t size)
    {
        const std::lock_guard lock(FLock);
        std::size_t best = FCount;
        for (std::size_t i = 0; i < FCount; ++i) {
            if (FRanges[i].Size >= size && (best == FCount || FRanges[i].Size < FRanges[best].Size))
                best = i;
        }
        if (best == FCount)
            return nullptr;
        std::uint8_t* const memory = FRanges[best].Start;
        TakeFront(best, size);
        return memory;
    }

    /// Whether the size bytes from at are kept, then taken.
    bool TakeAt(std::uint8_t* at, std::size_t size)
    {
        const std::lock_guard lock(FLock);
        for (std::size_t i = 0; i < FCount; ++i) {
            if (FRanges[i].Start == at && FRanges[i].Size >= size) {
                TakeFront(i, size);
                return true;
            }
        }
        return false;
    }

    void Keep(std::uint8_t* start, std::size_t size)
    {
        if (size > KeptBytes) {
            (void)munmap(start, size);
            return;
        }
        (void)madvise(start, size, MADV_FREE);
        const std::lock_guard lock(FLock);
        // The range joins the kept ranges on both sides of it; the joined range is the newest.
        for (std::size_t i = 0; i < FCount;) {
            if (FRanges[i].Start + FRanges[i].Size == start || start + size == FRanges[i].Start) {
                if (FRanges[i].Start < start)
                    start = FRanges[i].Start;
                size += FRanges[i].Size;
                FBytes -= FRanges[i].Size;
                Remove(i);
            } else {
                ++i;
            }
        }
        if (size > KeptBytes) {
            (void)munmap(start, size);
            return;
        }
        // The oldest ranges go back to the system first.
        while (FCount == KeptRanges || FBytes + size > KeptBytes) {
            (void)munmap(FRanges[0].Start, FRanges[0].Size);
            FBytes -= FRanges[0].Size;
            Remove(0);
        }
        FRanges[FCount++] = {start, size};
        FBytes += size;
    }

    void ReleaseAll()
    {
        const std::lock_guard lock(FLock);
        for (std::size_t i = 0; i < FCount; ++i)
            (void)munmap(FRanges[i].Start, FRanges[i].Size);
        FCount = 0;
        FBytes = 0;
    }

private:
    static constexpr std::size_t KeptRanges = 8;
    static constexpr std::size_t KeptBytes = std::size_t{256} << 20;

    struct TRange
    {
        std::uint8_t* Start = nullptr;
        std::size_t Size = 0;
    };

    void TakeFront(std::size_t index, std::size_t size)
    {
        FBytes -= size;
        FRanges[index].Start += size;
        FRanges[index].Size -= size;
        if (FRanges[index].Size == 0)
            Remove(index);
    }

    void Remove(std::size_t index)
    {
        for (std::size_t i = index + 1; i < FCount; ++i)
            FRanges[i - 1] = FRanges[i];
        --FCount;
    }

    std::mutex FLock;
    TRange FRanges[KeptRanges];
    std::size_t FCount = 0;
    std::size_t FBytes = 0;
};

// Never destroyed: buffers of static objects are given back after every destructor ran.
TKeptPages& KeptPages()
{
    static auto* kept = new TKeptPages;
    return *kept;
}

}  // namespace

void TPageRelease::operator()(std::uint8_t* memory) const
{
    if (Mapped != 0)
        KeptPages().Keep(memory, Mapped);
    else
        delete[] memory;
}

TPageBuffer AllocatePages(std::size_t& size)
{
    if (size < PageMappingFrom)
        return TPageBuffer(new (std::nothrow) std::uint8_t[size]);
    const std::size_t mapped = MappedSize(size);
    if (mapped < size)
        return {};
    TPageBuffer buffer;
    if (std::uint8_t* kept = KeptPages().Take(mapped))
        buffer = Mapped(kept, mapped);
    else
        buffer = NewMapping(mapped);
    if (buffer)
        size = mapped;
    return buffer;
}

bool GrowPages(TPageBuffer& buffer, std::size_t used, std::size_t& size)
{
    // An emptied buffer keeps the deleter of what it held, so only a held mapping grows in
    // place or moves.
    if (const std::size_t mapped = buffer ? buffer.get_deleter().Mapped : 0; mapped != 0) {
        const std::size_t grown = MappedSize(size);
        if (grown < size)
            return false;
        if (KeptPages().TakeAt(buffer.get() + mapped, grown - mapped)) {
            buffer.get_deleter().Mapped = grown;
            size = grown;
            return true;
        }
        // A kept range of the new size costs a copy of the used bytes, less than the fresh
        // pages a move adds.
        if (std::uint8_t* kept = KeptPages().Take(grown)) {
            if (used > 0)
                std::memcpy(kept, buffer.get(), used);
            buffer = Mapped(kept, grown);
            size = grown;
            return true;
        }
        // A buffer made of neighbouring kept ranges may be several mappings, which do not
        // move as one: it is copied then.
        if (void* memory = mremap(buffer.get(), mapped, grown, MREMAP_MAYMOVE);
            memory != MAP_FAILED) {
            (void)buffer.release();
            buffer = Mapped(memory, grown);
            size = grown;
            return true;
        }
    }
    std::size_t wanted = size;
    TPageBuffer grown = AllocatePages(wanted);
    if (!grown)
        return false;
    if (buffer && used > 0)
        std::memcpy(grown.get(), buffer.get(), used);
    buffer = std::move(grown);
    size = wanted;
    return true;
}

void ReleaseKeptPages()
{
    KeptPages().ReleaseAll();
}

}  // namespace Platform
