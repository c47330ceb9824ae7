#include "LogicObjectsFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Logic/ClockLogic.h>
#include <QXMQVData/Logic/LogicFct.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class ClockLogicTest : public Testing::LogicObjectsFixture
{
protected:
    TClockLogic& NewClock() { return Add<TClockLogic>(Clocks); }
};

TEST_F(ClockLogicTest, PropertyWritesKeepTheBitsOfTheirFields)
{
    struct TWrite
    {
        const char16_t* Name;
        std::uint32_t Value;
    };
    struct TCase
    {
        const char* What;
        std::vector<TWrite> Writes;
        std::uint32_t Start;
        std::uint32_t Stop;
    };
    const TCase cases[] = {
        {"a new clock logic", {}, 0, 0},
        {"every day over one o'clock", {{u"StartTime", 3600}, {u"StartDays", 0x7F}}, 0x00FE0E10, 0},
        {"a time beyond 17 bits", {{u"StartTime", 131072}}, 0, 0},
        {"days beyond 7 bits", {{u"StopDays", 0x1FF}}, 0, 0x00FE0000},
        {"a time the editors refuse", {{u"StopTime", 100000}}, 0, 100000},
        {"a stop before the start",
         {{u"StartTime", 7200}, {u"StopTime", 3600}, {u"StopDays", 0x01}},
         7200,
         0x00020E10},
    };
    for (const TCase& test : cases) {
        TClockLogic& clock = NewClock();
        // Bits beyond a field are reported and left out; the field's bits are stored.
        for (const TWrite& write : test.Writes)
            (void)clock.SetPropValue(write.Name, write.Value);
        EXPECT_EQ(clock.GetStart(), test.Start) << test.What;
        EXPECT_EQ(clock.GetStop(), test.Stop) << test.What;
        EXPECT_EQ(clock.GetPropValue<std::uint32_t>(u"StartTime", false), test.Start & 0x1FFFF)
            << test.What;
        EXPECT_EQ(clock.GetPropValue<std::uint32_t>(u"StopDays", false), test.Stop >> 17)
            << test.What;
    }
}

TEST_F(ClockLogicTest, ANewClockLogicHasItsAddressAndTexts)
{
    TClockLogic& clock = NewClock();
    EXPECT_EQ(clock.GetTypeText(), u"CL");
    EXPECT_EQ(clock.GetEditFlags() & 1u, 1u);
    ASSERT_EQ(clock.GetLogicProviderCount(false), 1);
    EXPECT_EQ(clock.GetLogicProvider(0, true)->GetKind(), 28u);
    EXPECT_NE(clock.GetLogicProvider(0, true)->GetBaseAddr(), 0u);
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(clock.GetSearchProperties(list));
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list[1].GetCaption(), u"StartTime");
}

TEST_F(ClockLogicTest, ValuesHoldTheListWithTheLabelLast)
{
    TClockLogic& clock = NewClock();
    // Each word is one member, stored under the first of its fields.
    const std::vector<std::u16string> names = {u"CLOCKPROVIDERID", u"STARTTIME", u"STOPTIME",
                                               u"LABEL"};
    EXPECT_EQ(StoredNames(clock, 0), names);
    EXPECT_EQ(StoredNames(clock, Bo_ns::bffValuesOnly), names);
}

TEST_F(ClockLogicTest, AssignTakesTheScheduleAndLabelButNotTheAddress)
{
    TClockLogic& from = NewClock();
    ASSERT_GE(from.SetPropValue(u"StartTime", 3600u), 0);
    ASSERT_GE(from.SetPropValue(u"StopDays", 0x60u), 0);
    (void)from.SetLabel(u"Night");
    TClockLogic& to = NewClock();
    const std::uint16_t own = to.GetLogicProvider(0, false)->GetBaseAddr();
    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(to.GetStart(), from.GetStart());
    EXPECT_EQ(to.GetStop(), from.GetStop());
    EXPECT_EQ(to.GetPropValue<std::uint32_t>(u"StopDays", false), 0x60u);
    EXPECT_EQ(to.GetLabel(), u"Night");
    EXPECT_EQ(to.GetLogicProvider(0, false)->GetBaseAddr(), own);
    EXPECT_FALSE(to.Assign(Add<TLogicFct>(Functions)));
}

}  // namespace
