#pragma once

#include <Platform/Io/PageBuffer.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace Platform {

/// Memory handed out in order from page buffers and given back only all at once: the many
/// small tables of a large file then share a few buffers, which the system may back with huge
/// pages, instead of taking a heap block each. A block given back early stays used until the
/// arena is released, so what grows should grow in steps.
class TPageArena final : public std::pmr::memory_resource
{
public:
    TPageArena() = default;
    TPageArena(const TPageArena&) = delete;
    TPageArena& operator=(const TPageArena&) = delete;

    /// Gives back all memory handed out; nothing may use it afterwards.
    void Release();
    /// Takes the next buffer at once as large as so many bytes (within the arena's limits),
    /// for a user that knows it will need about that much: the small first steps of a large
    /// user would each take fresh pages of their own.
    void Expect(std::size_t bytes);

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* /*memory*/, std::size_t /*bytes*/, std::size_t /*alignment*/) override
    {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<TPageBuffer> FBuffers;
    std::uint8_t* FNext = nullptr;
    std::size_t FLeft = 0;
    /// The size of the next buffer, which doubles up to a limit.
    std::size_t FStep = 0;
};

}  // namespace Platform
