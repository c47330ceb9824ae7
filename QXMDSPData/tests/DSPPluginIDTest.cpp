/*
 * Checks TDSPPluginID as a one-byte value with a derived, read-only label: how it is constructed,
 * which text each number shows, and how it is written and read back. The tests touch the type
 * alone, through its IQXMEditObject and IBlockValue views, and as the element of a TBVVector. They
 * share no state, so their order does not matter.
 */
#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Qxmdspinfo_ns::TDSPPluginID;

class DSPPluginIDTest : public Testing::TQXMDataTest
{};

TEST_F(DSPPluginIDTest, ShowsThePluginName)
{
    struct TCase
    {
        std::uint8_t Value;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {10, u"EQ"},
        {39, u"Hinz"},
        {22, u"Delay 1s"},
        {40, u"90° Filter"},
        {200, u"(Unknown DSP Plugin: ID=200"},
        {0, u"(Unknown DSP Plugin: ID=0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(TDSPPluginID(c.Value).GetLabel(), c.Expected);
    }
}

TEST_F(DSPPluginIDTest, SettingTheTextChangesNothing)
{
    TDSPPluginID id(std::uint8_t{10});
    Bo_ns::IQXMEditObject& edit = id;
    // The label is computed from the number, so setting a text must be refused and leave both
    // number and label as they were.
    EXPECT_FALSE(edit.SetLabel(u"Gain"));
    EXPECT_EQ(id.GetValue(), 10);
    EXPECT_EQ(edit.GetLabel(), u"EQ");
}

TEST_F(DSPPluginIDTest, IsTheEightBitNumber)
{
    const std::uint8_t raw = 13;
    const Bo_ns::THexByte other(14);
    EXPECT_EQ(TDSPPluginID().GetValue(), 0);
    EXPECT_EQ(TDSPPluginID(&raw).GetValue(), 13);
    // The cast picks the constructor that takes the general value interface, not the one for
    // THexByte tested below.
    EXPECT_EQ(TDSPPluginID(static_cast<const Bo_ns::IBlockValue&>(other)).GetValue(), 14);
    EXPECT_EQ(TDSPPluginID(other).GetTypeName(), Bo_ns::THexByte().GetTypeName());
    const TDSPPluginID copy(TDSPPluginID(std::uint8_t{22}));
    EXPECT_TRUE(copy.IsEqual(TDSPPluginID(std::uint8_t{22})));
    EXPECT_FALSE(copy.IsEqual(TDSPPluginID(std::uint8_t{23})));
    EXPECT_EQ(TDSPPluginID::Create(nullptr, nullptr)->GetClassInfo() != nullptr, true);
}

TEST_F(DSPPluginIDTest, VectorSurvivesARoundTrip)
{
    Bo_ns::TBVVector<TDSPPluginID> ids(nullptr, 2, u"DSPPLUGINID", 0);
    for (const std::uint8_t value : {10, 200, 22})
        (void)ids.Insert(Bo_ns::END, TDSPPluginID(value));
    Bo_ns::TBVVector<TDSPPluginID> copy(nullptr, 2, u"DSPPLUGINID", 0);
    // ASSERT stops the test here on a failed read, because the checks below index into the copy.
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(ids), copy), Bo_ns::frOk);
    std::vector<int> values;
    for (std::uint32_t i = 0; i < copy.Size(); ++i)
        values.push_back(copy[i].GetValue());
    EXPECT_EQ(values, (std::vector<int>{10, 200, 22}));
    // A number without a name must survive unchanged, neither dropped nor replaced.
    EXPECT_EQ(copy[1].GetLabel(), u"(Unknown DSP Plugin: ID=200");
}

}  // namespace
