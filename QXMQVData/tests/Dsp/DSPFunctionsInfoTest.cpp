#include <QXMQVData/Dsp/DSPFunctionsInfo.h>

#include <gtest/gtest.h>

namespace {

using Qvd_ns::TDSPFunctionInfo;
using Qvd_ns::TDSPFunctionsInfo;

class DSPFunctionsInfoTest : public testing::Test
{
protected:
    DSPFunctionsInfoTest() { TDSPFunctionsInfo::Clear(); }
    ~DSPFunctionsInfoTest() override { TDSPFunctionsInfo::Clear(); }
};

TEST_F(DSPFunctionsInfoTest, EntriesByFunctionAndMask)
{
    TDSPFunctionsInfo::AddFunction({3, 1, u"Compressor", 7});
    TDSPFunctionsInfo::AddFunction({3, 2, u"Limiter", 8});
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 2u);
    EXPECT_EQ(TDSPFunctionsInfo::KeyOf(3, 2), 2u * 65536u + 3u);

    const TDSPFunctionInfo* found = TDSPFunctionsInfo::GetFunctionPtr(3, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Label, u"Limiter");
    EXPECT_EQ(found->GroupID, 8);

    TDSPFunctionInfo entry;
    EXPECT_TRUE(TDSPFunctionsInfo::FindFunction(3, 1, entry));
    EXPECT_EQ(entry.Label, u"Compressor");
    EXPECT_EQ(entry.GroupID, 7);

    TDSPFunctionInfo untouched{9, 9, u"kept", 1};
    EXPECT_FALSE(TDSPFunctionsInfo::FindFunction(4, 1, untouched));
    EXPECT_EQ(untouched.Label, u"kept");
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionPtr(3, 3), nullptr);
}

TEST_F(DSPFunctionsInfoTest, MasksBeyondSixteenBitsKeepTheirOwnKeys)
{
    TDSPFunctionsInfo::AddFunction({1, 0x10000, u"High", 1});
    TDSPFunctionsInfo::AddFunction({1, 0, u"Low", 1});
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 2u);
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionPtr(1, 0x10000)->Label, u"High");
}

TEST_F(DSPFunctionsInfoTest, ReadOnceUntilEmptied)
{
    EXPECT_FALSE(TDSPFunctionsInfo::IsRead());
    TDSPFunctionsInfo::ReadIniFile();
    EXPECT_TRUE(TDSPFunctionsInfo::IsRead());
    TDSPFunctionsInfo::AddFunction({1, 1, u"EQ", 1});
    TDSPFunctionsInfo::ReadIniFile();
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 1u);
    TDSPFunctionsInfo::Clear();
    EXPECT_FALSE(TDSPFunctionsInfo::IsRead());
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 0u);
}

}  // namespace
