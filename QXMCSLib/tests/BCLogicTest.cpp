#include "RecordImages.h"

#include <QXMCSLib/BCLogic.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <optional>

namespace Qxmcslib_ns {

namespace {

using namespace Qxmcslib_ns::Testing;

using BCLogicTest = ::Testing::TQXMDataTest;

// The state of the address, or nothing when the logic does not answer for it.
std::optional<bool> StateOf(const TBCLogic& logic, std::uint32_t address)
{
    bool state = false;
    if (!logic.GetLogicState(address, state))
        return std::nullopt;
    return state;
}

}  // namespace

TEST_F(BCLogicTest, StatesAreBitsFromAddressFour)
{
    TBCLogic logic(nullptr, 0);
    const TBytes payload = {0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x80};
    logic.FillFromRaw(payload.data(), payload.size());
    EXPECT_EQ(logic.GetPID(), 1u);
    EXPECT_EQ(logic.GetDID(), 5);
    struct TCase
    {
        std::uint32_t Address;
        std::optional<bool> Expected;
    };
    const TCase cases[] = {
        {0x05000004, true},         {0x05000005, false},        {0x05000013, true},
        {0x05000014, std::nullopt}, {0x06000004, std::nullopt}, {0x05000003, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StateOf(logic, c.Address), c.Expected) << std::hex << c.Address;
}

TEST_F(BCLogicTest, AddressBase2000StartsThere)
{
    TBCLogic logic(nullptr, 2000);
    const TBytes payload = {0x00, 0x00, 0x00, 0x01, 0x05, 0x03};
    logic.FillFromRaw(payload.data(), payload.size());
    EXPECT_EQ(StateOf(logic, 0x05000000 | 2000), true);
    EXPECT_EQ(StateOf(logic, 0x05000000 | 2001), true);
    EXPECT_EQ(StateOf(logic, 0x05000000 | 2002), false);
    EXPECT_EQ(StateOf(logic, 0x05000000 | 1999), std::nullopt);
    EXPECT_EQ(StateOf(logic, 0x05000004), std::nullopt);
}

TEST_F(BCLogicTest, ShortPayloadsGiveWhatTheyHold)
{
    TBCLogic logic(nullptr, 0);
    const TBytes ids = {0x00, 0x00, 0x00, 0x02, 0x09};
    logic.FillFromRaw(ids.data(), ids.size());
    EXPECT_EQ(logic.GetPID(), 2u);
    EXPECT_EQ(logic.GetDID(), 9);
    EXPECT_EQ(logic.GetStates().Size(), 0u);
    const TBytes three = {0x00, 0x00, 0x00};
    logic.FillFromRaw(three.data(), three.size());
    EXPECT_EQ(logic.GetPID(), 0u);
    EXPECT_EQ(logic.GetDID(), 0);
    EXPECT_EQ(StateOf(logic, 0x00000004), std::nullopt);
}

TEST_F(BCLogicTest, ImageCountsTheStatesInOneByte)
{
    TBCLogic logic(nullptr, 0);
    const TBytes payload = {0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x80};
    logic.FillFromRaw(payload.data(), payload.size());
    const TBytes image = Block(Block(Join({BigEndian(1), {0x05}, {0x02}, {0x01, 0x80}}), 1));
    EXPECT_EQ(WriteImage(logic), image);

    TBCLogic read(nullptr, 0);
    ASSERT_LT(ReadImage(read, image), Bo_ns::frError);
    EXPECT_EQ(read.GetPID(), 1u);
    EXPECT_EQ(read.GetDID(), 5);
    ASSERT_EQ(read.GetStates().Size(), 2u);
    EXPECT_EQ(StateOf(read, 0x05000013), true);
}

TEST_F(BCLogicTest, MoreThan255StatesKeepTheFirst255)
{
    TBytes payload = {0x00, 0x00, 0x00, 0x01, 0x05};
    payload.resize(5 + 300, 0xFF);
    TBCLogic logic(nullptr, 0);
    logic.FillFromRaw(payload.data(), payload.size());
    ASSERT_EQ(logic.GetStates().Size(), 255u);
    EXPECT_EQ(StateOf(logic, 0x05000000 | (4 + 255 * 8 - 1)), true);
    EXPECT_EQ(StateOf(logic, 0x05000000 | (4 + 255 * 8)), std::nullopt);

    TBCLogic read(nullptr, 0);
    ASSERT_LT(ReadImage(read, WriteImage(logic)), Bo_ns::frError);
    EXPECT_EQ(read.GetStates().Size(), 255u);
}

}  // namespace Qxmcslib_ns
