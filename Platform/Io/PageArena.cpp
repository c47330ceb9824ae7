#include "PageArena.h"

#include <algorithm>
#include <new>

namespace Platform {

namespace {

// A small file's tables fit in the first buffer; a large file's take buffers as large as a
// few huge pages.
constexpr std::size_t FirstArenaStep = 4 * 1024;
constexpr std::size_t LastArenaStep = 4 * PageMappingStep;

}  // namespace

void TPageArena::Release()
{
    FBuffers.clear();
    FNext = nullptr;
    FLeft = 0;
    FStep = 0;
}

void TPageArena::Expect(std::size_t bytes)
{
    // The next step doubles FStep.
    FStep = std::max(FStep, std::min(bytes, LastArenaStep) / 2);
}

void* TPageArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    const std::size_t skip =
        FNext ? (alignment - reinterpret_cast<std::uintptr_t>(FNext) % alignment) % alignment : 0;
    if (!FNext || FLeft < skip || FLeft - skip < bytes) {
        FStep = std::clamp(2 * FStep, FirstArenaStep, LastArenaStep);
        if (bytes > static_cast<std::size_t>(-1) - alignment)
            throw std::bad_alloc();
        std::size_t size = std::max(FStep, bytes + alignment);
        FBuffers.reserve(FBuffers.size() + 1);
        TPageBuffer buffer = AllocatePages(size);
        if (!buffer)
            throw std::bad_alloc();
        FNext = buffer.get();
        FLeft = size;
        FBuffers.push_back(std::move(buffer));
        return do_allocate(bytes, alignment);
    }
    std::uint8_t* const memory = FNext + skip;
    FNext = memory + bytes;
    FLeft -= skip + bytes;
    return memory;
}

}  // namespace Platform
