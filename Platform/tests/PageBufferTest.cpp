#include <Platform/Io/PageBuffer.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

using Platform::PageMappingFrom;
using Platform::PageMappingStep;

void FillPattern(std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

bool HasPattern(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(i * 7 + 3))
            return false;
    }
    return true;
}

// Below the mapping size a buffer is exactly as large as asked; from it on, whole steps.
TEST(PageBufferTest, SizesAreWhatWasAskedOrWholeMappingSteps)
{
    struct TCase
    {
        std::size_t asked;
        std::size_t held;
    };
    const TCase cases[] = {
        {1, 1},
        {PageMappingFrom - 1, PageMappingFrom - 1},
        {PageMappingFrom, PageMappingStep},
        {PageMappingStep, PageMappingStep},
        {PageMappingStep + 1, 2 * PageMappingStep},
        {5 * PageMappingStep - 7, 5 * PageMappingStep},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.asked);
        std::size_t size = c.asked;
        const Platform::TPageBuffer buffer = Platform::AllocatePages(size);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(size, c.held);
        EXPECT_EQ(buffer.get_deleter().Mapped != 0, c.asked >= PageMappingFrom);
        FillPattern(buffer.get(), size);
        EXPECT_TRUE(HasPattern(buffer.get(), size));
    }
}

// Growth from the heap into a mapping copies the used bytes; a mapping that grows keeps all
// of them.
TEST(PageBufferTest, GrowthKeepsTheBytes)
{
    std::size_t size = 1000;
    Platform::TPageBuffer buffer = Platform::AllocatePages(size);
    ASSERT_TRUE(buffer);
    FillPattern(buffer.get(), size);

    std::size_t grown = 3 * PageMappingStep;
    ASSERT_TRUE(Platform::GrowPages(buffer, 1000, grown));
    EXPECT_EQ(grown, 3 * PageMappingStep);
    EXPECT_NE(buffer.get_deleter().Mapped, 0u);
    EXPECT_TRUE(HasPattern(buffer.get(), 1000));
    FillPattern(buffer.get(), grown);

    // The used bytes are what a growth must keep: a kept range of pages that another buffer
    // gave back may take the place of the mapping, and only those bytes are copied into it.
    std::size_t again = 7 * PageMappingStep + 1;
    ASSERT_TRUE(Platform::GrowPages(buffer, grown, again));
    EXPECT_EQ(again, 8 * PageMappingStep);
    EXPECT_TRUE(HasPattern(buffer.get(), 3 * PageMappingStep));
}

// An empty buffer, also one that held a mapping and keeps its deleter, grows into a new one.
TEST(PageBufferTest, AnEmptyBufferGrowsIntoANewOne)
{
    Platform::TPageBuffer buffer;
    std::size_t size = 100;
    ASSERT_TRUE(Platform::GrowPages(buffer, 0, size));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(size, 100u);

    std::size_t mapped = 2 * PageMappingStep;
    ASSERT_TRUE(Platform::GrowPages(buffer, 0, mapped));
    EXPECT_NE(buffer.get_deleter().Mapped, 0u);
    buffer.reset();
    std::size_t again = 3 * PageMappingStep;
    ASSERT_TRUE(Platform::GrowPages(buffer, 0, again));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(again, 3 * PageMappingStep);
    FillPattern(buffer.get(), again);
    EXPECT_TRUE(HasPattern(buffer.get(), again));
}

// A mapping given back serves the next large buffer, which grows into the rest of it in
// place; the sizes are the ones a fresh mapping has.
TEST(PageBufferTest, GivenBackMappingsServeTheNextBuffers)
{
    Platform::ReleaseKeptPages();
    std::size_t size = 4 * PageMappingStep;
    Platform::TPageBuffer first = Platform::AllocatePages(size);
    ASSERT_TRUE(first);
    std::uint8_t* const start = first.get();
    first.reset();

    std::size_t small = PageMappingFrom;
    Platform::TPageBuffer buffer = Platform::AllocatePages(small);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.get(), start);
    EXPECT_EQ(small, PageMappingStep);
    EXPECT_EQ(buffer.get_deleter().Mapped, PageMappingStep);
    FillPattern(buffer.get(), small);

    std::size_t grown = 3 * PageMappingStep - 5;
    ASSERT_TRUE(Platform::GrowPages(buffer, small, grown));
    EXPECT_EQ(buffer.get(), start);
    EXPECT_EQ(grown, 3 * PageMappingStep);
    EXPECT_EQ(buffer.get_deleter().Mapped, grown);
    EXPECT_TRUE(HasPattern(buffer.get(), small));
    FillPattern(buffer.get(), grown);

    // Past the kept range the buffer moves or is copied, its bytes with it.
    std::size_t beyond = 6 * PageMappingStep;
    ASSERT_TRUE(Platform::GrowPages(buffer, grown, beyond));
    EXPECT_EQ(beyond, 6 * PageMappingStep);
    EXPECT_EQ(buffer.get_deleter().Mapped, beyond);
    EXPECT_TRUE(HasPattern(buffer.get(), grown));
    FillPattern(buffer.get(), beyond);
    EXPECT_TRUE(HasPattern(buffer.get(), beyond));
    buffer.reset();
    Platform::ReleaseKeptPages();
}

// A buffer whose next pages are not kept takes a kept range elsewhere that holds its growth,
// with a copy of its used bytes.
TEST(PageBufferTest, GrowthIntoAKeptRangeElsewhereKeepsTheBytes)
{
    Platform::ReleaseKeptPages();
    std::size_t size = PageMappingStep;
    Platform::TPageBuffer buffer = Platform::AllocatePages(size);
    ASSERT_TRUE(buffer);
    FillPattern(buffer.get(), size);
    std::size_t keptSize = 5 * PageMappingStep;
    Platform::TPageBuffer kept = Platform::AllocatePages(keptSize);
    ASSERT_TRUE(kept);
    kept.reset();

    std::size_t grown = 2 * PageMappingStep;
    ASSERT_TRUE(Platform::GrowPages(buffer, size, grown));
    EXPECT_EQ(grown, 2 * PageMappingStep);
    EXPECT_TRUE(HasPattern(buffer.get(), size));
    FillPattern(buffer.get(), grown);
    EXPECT_TRUE(HasPattern(buffer.get(), grown));
    buffer.reset();
    Platform::ReleaseKeptPages();
}

TEST(PageBufferTest, SizesWithoutMemoryGiveNoBuffer)
{
    std::size_t size = static_cast<std::size_t>(-1) - 5;
    EXPECT_FALSE(Platform::AllocatePages(size));
    EXPECT_EQ(size, static_cast<std::size_t>(-1) - 5);

    std::size_t small = 64;
    Platform::TPageBuffer buffer = Platform::AllocatePages(small);
    ASSERT_TRUE(buffer);
    FillPattern(buffer.get(), small);
    std::size_t huge = static_cast<std::size_t>(-1) / 2;
    EXPECT_FALSE(Platform::GrowPages(buffer, small, huge));
    ASSERT_TRUE(buffer);
    EXPECT_TRUE(HasPattern(buffer.get(), small));
}

}  // namespace
