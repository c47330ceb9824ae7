#include <Platform/Io/PageArena.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

std::uintptr_t Address(void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory);
}

TEST(PageArenaTest, BlocksAreAlignedAndDoNotOverlap)
{
    Platform::TPageArena arena;
    const std::uintptr_t odd = Address(arena.allocate(3, 1));
    const std::uintptr_t aligned = Address(arena.allocate(8, 8));
    EXPECT_EQ(aligned % 8, 0u);
    EXPECT_GE(aligned, odd + 3);
    // Larger than any step: a buffer of its own.
    const std::uintptr_t large = Address(arena.allocate(64u << 20, 64));
    EXPECT_EQ(large % 64, 0u);
    arena.Release();
    EXPECT_EQ(Address(arena.allocate(16, 16)) % 16, 0u);
}

// After Expect, the blocks of so many bytes follow each other in one buffer, where the small
// first steps would have started a new buffer every few blocks.
TEST(PageArenaTest, ExpectedBytesComeFromOneBuffer)
{
    constexpr std::size_t Block = 512;
    constexpr std::size_t Blocks = 1000;
    Platform::TPageArena arena;
    arena.Expect(Block * (Blocks + 1));
    const std::uintptr_t first = Address(arena.allocate(Block, 8));
    std::size_t following = 0;
    for (std::size_t i = 1; i <= Blocks; ++i)
        following += Address(arena.allocate(Block, 8)) == first + i * Block ? 1 : 0;
    EXPECT_EQ(following, Blocks);
}

}  // namespace
