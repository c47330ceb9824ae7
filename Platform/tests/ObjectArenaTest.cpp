#include <Platform/Io/ObjectArena.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Platform::TObjectArena;

// Objects of many sizes, more than one page buffer holds: each aligned, none overlapping,
// each counted until it is released.
TEST(TObjectArenaTest, ObjectsAreAlignedApartAndCountedUntilReleased)
{
    TObjectArena* arena = TObjectArena::Create();
    EXPECT_EQ(arena->LiveObjects(), 0u);
    std::vector<std::pair<std::uint8_t*, std::size_t>> objects;
    for (std::size_t i = 0; i < 3000; ++i) {
        const std::size_t size = (i * 37) % 1500;
        auto* object = static_cast<std::uint8_t*>(arena->Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(object) % TObjectArena::Alignment, 0u);
        std::memset(object, static_cast<int>(i & 0xFF), size);
        objects.emplace_back(object, size);
    }
    EXPECT_EQ(arena->LiveObjects(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto [object, size] = objects[i];
        for (std::size_t k = 0; k < size; ++k)
            ASSERT_EQ(object[k], static_cast<std::uint8_t>(i & 0xFF));
    }
    for (const auto& [object, size] : objects)
        arena->Release(object);
    EXPECT_EQ(arena->LiveObjects(), 0u);
    arena->Close();
}

TEST(TObjectArenaTest, AnArenaClosedUnusedOrEmptiedIsFreed)
{
    TObjectArena::Create()->Close();
    TObjectArena* arena = TObjectArena::Create();
    arena->Release(arena->Allocate(16));
    // The sanitizer build reports the arena if it stayed.
    arena->Close();
}

// An object kept past its owner's close is a fault the debug build reports; the release
// build keeps the memory until the object goes.
TEST(TObjectArenaTest, AnObjectOutlivingTheCloseIsReportedOrKeepsTheMemory)
{
#ifndef NDEBUG
    EXPECT_DEATH(
        {
            TObjectArena* arena = TObjectArena::Create();
            (void)arena->Allocate(8);
            arena->Close();
        },
        "outlived its owner");
#else
    TObjectArena* arena = TObjectArena::Create();
    auto* object = static_cast<std::uint64_t*>(arena->Allocate(sizeof(std::uint64_t)));
    arena->Close();
    *object = 42;
    EXPECT_EQ(*object, 42u);
    arena->Release(object);
#endif
}

}  // namespace
