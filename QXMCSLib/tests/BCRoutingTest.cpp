#include "RecordImages.h"

#include <QXMCSLib/BCRouting.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <utility>

namespace Qxmcslib_ns {

namespace {

using namespace Qxmcslib_ns::Testing;

using BCRoutingTest = ::Testing::TQXMDataTest;
using TPairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TPairs PairsOf(TBCRouting& routing)
{
    TPairs pairs;
    TBCCrosspoints& crosspoints = routing.GetCrosspoints();
    for (std::uint32_t i = 0; i < crosspoints.Size(); ++i)
        pairs.emplace_back(crosspoints[i]->GetOutputAddr(), crosspoints[i]->GetInputAddr());
    return pairs;
}

const TBytes RoutingPayload = {0x00, 0x00, 0x00, 0x01, 0x07, 0x02, 0x00, 0x00, 0x00, 0x10, 0x00,
                               0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x21};

}  // namespace

TEST_F(BCRoutingTest, PayloadGivesIdsAndCrosspoints)
{
    TBCRouting routing(nullptr);
    routing.FillFromRaw(RoutingPayload.data(), RoutingPayload.size());
    EXPECT_EQ(routing.GetPID(), 1u);
    EXPECT_EQ(routing.GetDID(), 7);
    EXPECT_EQ(routing.GetCPCount(), 2);
    EXPECT_EQ(PairsOf(routing), (TPairs{{0x10, 0x20}, {0x11, 0x21}}));
}

TEST_F(BCRoutingTest, OnlyWholePairsAreRead)
{
    TBytes payload = RoutingPayload;
    payload[5] = 3;
    payload.insert(payload.end(), {0x00, 0x00, 0x00, 0x12, 0x00, 0x00});
    TBCRouting routing(nullptr);
    routing.FillFromRaw(payload.data(), payload.size());
    EXPECT_EQ(PairsOf(routing), (TPairs{{0x10, 0x20}, {0x11, 0x21}}));

    // A second fill replaces the crosspoints.
    const TBytes none = {0x00, 0x00, 0x00, 0x02, 0x08};
    routing.FillFromRaw(none.data(), none.size());
    EXPECT_EQ(routing.GetPID(), 2u);
    EXPECT_EQ(routing.GetCPCount(), 0);
    EXPECT_TRUE(PairsOf(routing).empty());
}

TEST_F(BCRoutingTest, ImageHoldsThePairsInTheValuesBlock)
{
    TBCRouting routing(nullptr);
    routing.FillFromRaw(RoutingPayload.data(), RoutingPayload.size());
    const TBytes image = Block(Block(Join({BigEndian(1),
                                           {0x07},
                                           {0x02},
                                           BigEndian(0x10),
                                           BigEndian(0x20),
                                           BigEndian(0x11),
                                           BigEndian(0x21)}),
                                     1));
    EXPECT_EQ(WriteImage(routing), image);

    TBCRouting read(nullptr);
    ASSERT_LT(ReadImage(read, image), Bo_ns::frError);
    EXPECT_EQ(read.GetDID(), 7);
    EXPECT_EQ(PairsOf(read), (TPairs{{0x10, 0x20}, {0x11, 0x21}}));
}

TEST_F(BCRoutingTest, ImageCountsOnlyThePairsThereAre)
{
    TBytes payload = RoutingPayload;
    payload[5] = 3;
    TBCRouting routing(nullptr);
    routing.FillFromRaw(payload.data(), payload.size());
    EXPECT_EQ(routing.GetCPCount(), 3);
    const TBytes image = WriteImage(routing);
    ASSERT_GT(image.size(), 13u);
    EXPECT_EQ(image[13], 2);
    TBCRouting read(nullptr);
    EXPECT_LT(ReadImage(read, image), Bo_ns::frError);
    EXPECT_EQ(PairsOf(read).size(), 2u);
}

}  // namespace Qxmcslib_ns
