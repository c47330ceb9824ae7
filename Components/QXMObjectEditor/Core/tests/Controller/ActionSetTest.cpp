/*
 * Checks a set of the numbers 0 to 255 through its bytes, through single inclusions and
 * exclusions, and through comparison.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>

#include <gtest/gtest.h>

using namespace Qxm_ctrls;

namespace {

TEST(ActionSet, MemberNLivesInBitNModulo8OfByteNDiv8)
{
    const TQXMECActionSet set{0, 9, 255};
    const auto& bytes = set.Bytes();
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);
    // 255 falls in byte 255 / 8 = 31 at bit 255 % 8 = 7, hence 0x80; 9 falls in byte 1 at bit 1,
    // hence 0x02.
    EXPECT_EQ(bytes[31], 0x80);
    for (std::size_t i = 2; i < 31; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST(ActionSet, NumbersBeyondTheRangeAreNeverMembers)
{
    TQXMECActionSet set;
    set.Include(256);
    set.Include(0xFFFFFFFF);
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(256));
    set.Include(58);
    EXPECT_TRUE(set.Contains(58));
    set.Exclude(1000);
    set.Exclude(58);
    EXPECT_TRUE(set.Empty());
}

TEST(ActionSet, EqualityComparesEveryMember)
{
    TQXMECActionSet a{3, 10};
    const TQXMECActionSet b{10, 3};
    EXPECT_EQ(a, b);
    a.Include(200);
    EXPECT_FALSE(a == b);
}

}  // namespace
