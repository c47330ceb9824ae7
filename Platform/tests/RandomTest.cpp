/*
 * Checks that equal seeds give equal draws, also for the engine that the whole process shares.
 */
#include <Platform/Base/Random.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint32_t> Draws(std::mt19937& engine)
{
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(engine());
    return draws;
}

}  // namespace

TEST(RandomTest, EnginesSeededAlikeDrawAlike)
{
    std::mt19937 first{1234};
    std::mt19937 second{1234};
    EXPECT_EQ(Draws(first), Draws(second));
}

TEST(RandomTest, InjectedEngineGivesTheProcessItsSequence)
{
    const std::mt19937 seeded{42};
    Platform::SetRandomEngine(seeded);
    std::mt19937 expected{42};
    EXPECT_EQ(Draws(Platform::RandomEngine()), Draws(expected));
    // The draws above moved the shared engine on, so it must be set again before the sequence can
    // start over.
    Platform::SetRandomEngine(seeded);
    std::mt19937 again{42};
    EXPECT_EQ(Draws(Platform::RandomEngine()), Draws(again));
}
