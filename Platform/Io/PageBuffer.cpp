#include "PageBuffer.h"

#include <cstring>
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
    (void)madvise(memory, size, MADV_HUGEPAGE);
    return TPageBuffer(static_cast<std::uint8_t*>(memory), TPageRelease{size});
}

}  // namespace

void TPageRelease::operator()(std::uint8_t* memory) const
{
    if (Mapped != 0)
        (void)munmap(memory, Mapped);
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
    void* memory =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    size = mapped;
    return Mapped(memory, mapped);
}

bool GrowPages(TPageBuffer& buffer, std::size_t used, std::size_t& size)
{
    // An emptied buffer keeps the deleter of what it held, so only a held mapping moves.
    if (const std::size_t mapped = buffer ? buffer.get_deleter().Mapped : 0; mapped != 0) {
        const std::size_t grown = MappedSize(size);
        if (grown < size)
            return false;
        void* memory = mremap(buffer.get(), mapped, grown, MREMAP_MAYMOVE);
        if (memory == MAP_FAILED)
            return false;
        (void)buffer.release();
        buffer = Mapped(memory, grown);
        size = grown;
        return true;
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

}  // namespace Platform
