#include <QXMData/HWInfo/HWInfoDBLinkBO.h>

#include <gtest/gtest.h>

namespace {

TEST(HWInfoDBLinkBOTest, TheLinkStartsEmptyAndReportsOnlyRealChanges)
{
    Bo_ns::THWInfoDBLinkBO link;
    EXPECT_EQ(link.GetHWInfoDB(), nullptr);
    EXPECT_EQ(link.AsBO(), static_cast<Bo_ns::IBlockObject*>(&link));
    // Any address stands for a database here: the link only keeps it.
    auto* database = reinterpret_cast<Bo_ns::IHWInfoDB*>(&link);
    EXPECT_TRUE(link.SetHWInfoDB(database));
    EXPECT_FALSE(link.SetHWInfoDB(database));
    EXPECT_EQ(link.GetHWInfoDB(), database);
    EXPECT_TRUE(link.SetHWInfoDB(nullptr));
    EXPECT_EQ(link.GetHWInfoDB(), nullptr);
}

}  // namespace
