#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

/// A mapping's size is a whole number of these steps, the size of a huge page, so that the
/// system may back all of it with huge pages.
inline constexpr std::size_t PageMappingStep = 2 * 1024 * 1024;
/// From this size on a page buffer is a mapping of its own: filling a fresh buffer of a
/// megabyte or more otherwise costs a page fault per 4 KiB, and each growth a copy of all
/// bytes so far, where a mapping moves. Half a step already pays for a whole one.
inline constexpr std::size_t PageMappingFrom = PageMappingStep / 2;

/// Gives a page buffer back the way it was taken: a mapping is kept, up to a bound, for the
/// next large buffers, whose pages are then already there.
struct TPageRelease
{
    std::size_t Mapped = 0;  // bytes of the mapping; 0 for a buffer of the heap
    void operator()(std::uint8_t* memory) const;
};

/// Memory of a fixed size whose bytes are not set; pages of a mapping that are never written
/// cost nothing.
using TPageBuffer = std::unique_ptr<std::uint8_t[], TPageRelease>;

/// A buffer of at least size bytes, size then set to what it holds; empty when there is no
/// memory for it.
TPageBuffer AllocatePages(std::size_t& size);

/// Grows a buffer to at least size bytes, keeping its bytes, size then set to what it holds;
/// a mapping grows into the kept pages after it or moves whole instead of being copied, and
/// an empty buffer is allocated. False, the buffer as it was, when there is no memory; used
/// bytes are the ones a copy keeps.
bool GrowPages(TPageBuffer& buffer, std::size_t used, std::size_t& size);

/// Gives every kept mapping back to the system.
void ReleaseKeptPages();

}  // namespace Platform
