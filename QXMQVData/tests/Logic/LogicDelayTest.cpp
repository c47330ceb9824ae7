/*
 * Tests the logic delay: its defaults, the ranges of its two times, its stored names and its
 * assignment. The tests make delays in the fixture's Delays vector and use properties by name, so
 * they cover the property layer together with the object behind it. A logic function supplies a
 * real signal where a source is needed.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class LogicDelayTest : public Testing::LogicObjectsFixture
{
protected:
    TLogicDelay& NewDelay() { return Add<TLogicDelay>(Delays); }

    static std::uint32_t Number(TLogicDelay& delay, const char16_t* name)
    {
        return delay.GetPropValue<std::uint32_t>(name, false);
    }

    // Returns the signal number of the source, with two marks for failure: 0xFFFFFFFF if the
    // property cannot be read and 0xFFFFFFFE if its value is no TLogicID. Both differ from 0,
    // which an unassigned source gives.
    static std::uint32_t SourceOf(TLogicDelay& delay)
    {
        Bo_ns::TQXMPropertyData value;
        if (!delay.GetPropertyValue(u"Source", value))
            return 0xFFFFFFFF;
        auto* id = dynamic_cast<TLogicID*>(value.AsObject());
        return id ? id->GetValue() : 0xFFFFFFFE;
    }
};

TEST_F(LogicDelayTest, ANewDelayWaitsAndPulsesForOneSecond)
{
    TLogicDelay& delay = NewDelay();
    // The times count in tenths of a second, so 10 reads as 1.0 s.
    EXPECT_EQ(Number(delay, u"TriggerDelay"), 10u);
    EXPECT_EQ(Number(delay, u"ImpulseLength"), 10u);
    EXPECT_EQ(delay.GetPropertyText(u"TriggerDelay", nullptr, u""), u"1.0 s");
    EXPECT_EQ(delay.GetPropertyText(u"ImpulseLength", nullptr, u""), u"1.0 s");
    EXPECT_EQ(SourceOf(delay), 0u);
    EXPECT_EQ(Number(delay, u"AndWithSource"), 0u);
    EXPECT_EQ(delay.GetTypeText(), u"LD");
    EXPECT_EQ(delay.GetEditFlags() & 1u, 1u);
    ASSERT_EQ(delay.GetLogicProviderCount(true), 1);
    // A delay has one provider and returns it for any index tried here, 3 as well as 0.
    EXPECT_EQ(delay.GetLogicProvider(3, false)->GetKind(), 12u);
    EXPECT_NE(delay.GetLogicProvider(0, false)->GetBaseAddr(), 0u);
    // The property is a view of the flags: setting it to 1 must give exactly this one flag.
    ASSERT_GE(delay.SetPropValue(u"AndWithSource", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(delay.GetFlags(), TLogicDelay::FlagAndWithSource);
}

TEST_F(LogicDelayTest, TheTimesCarryTheRangesOfTheProgramConstants)
{
    TLogicDelay& delay = NewDelay();
    struct TCase
    {
        const char16_t* Name;
        std::uint16_t Value;
        bool InRange;
    };
    // The rows sit on both sides of each limit. A trigger delay may be 0, an impulse needs at
    // least 1, and both end at 10000, which is 1000 seconds.
    const TCase cases[] = {
        {u"TriggerDelay", 0, true},      {u"TriggerDelay", 1, true},
        {u"TriggerDelay", 10000, true},  {u"TriggerDelay", 10001, false},
        {u"ImpulseLength", 0, false},    {u"ImpulseLength", 1, true},
        {u"ImpulseLength", 10000, true}, {u"ImpulseLength", 10001, false},
    };
    for (const TCase& test : cases) {
        const std::string what =
            Platform::UStringToUtf8(test.Name) + " " + std::to_string(test.Value);
        Bo_ns::IQXMProperty* property = delay.FindProperty(test.Name, false);
        ASSERT_NE(property, nullptr) << what;
        const Bo_ns::ttyp& type = *property->GetInfo().GetType();
        // Tests the limits that the property type announces against the expectation of the row;
        // for 10001 the upper comparison fails and InRange must be false.
        EXPECT_EQ(test.Value >= type.GetMinimum() && test.Value <= type.GetMaximum(), test.InRange)
            << what;
        // The editors hold the range: a write stores what it is given.
        ASSERT_GE(delay.SetPropValue(test.Name, static_cast<unsigned short>(test.Value)), 0)
            << what;
        EXPECT_EQ(Number(delay, test.Name), test.Value) << what;
    }
    // The limits can also be read by name, and must agree with the constants of the class.
    EXPECT_EQ(delay.GetConst(u"MAX_LOGIC_DELAY_TRIGGER_TIME", nullptr, 0),
              TLogicDelay::MaxTriggerDelay);
    EXPECT_EQ(delay.GetConst(u"MIN_LOGIC_DELAY_IMPULSE_TIME", nullptr, 0),
              TLogicDelay::MinImpulseLength);
}

TEST_F(LogicDelayTest, ThePropertiesStandInTheDelaysOwnBlock)
{
    TLogicDelay& delay = NewDelay();
    const std::vector<std::u16string> names = {u"LABEL",        u"DELAYPROVIDERID",
                                               u"TRIGGERDELAY", u"IMPULSELENGTH",
                                               u"SOURCE",       u"ANDWITHSOURCE"};
    // Both forms give the same six names. The source is a plain member here, not a separate block
    // that a write of values only would leave out.
    EXPECT_EQ(StoredNames(delay, 0), names);
    EXPECT_EQ(StoredNames(delay, Bo_ns::bffValuesOnly), names);

    Bo_ns::TObjectsList list;
    EXPECT_TRUE(delay.GetSearchProperties(list));
    // Five entries are offered for searching against six stored names, from Label first to
    // AndWithSource last.
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list[0].GetCaption(), u"Label");
    EXPECT_EQ(list[4].GetCaption(), u"AndWithSource");
}

TEST_F(LogicDelayTest, AssignKeepsTheOwnAddress)
{
    // The function has two uses: its signal becomes the source of the delay, and at the end it is
    // the object of a foreign class that Assign must refuse.
    TLogicFct& function = Add<TLogicFct>(Functions);
    TLogicDelay& from = NewDelay();
    (void)from.SetLabel(u"Door");
    // Both times differ from the default of 10, so a value that was not copied would be noticed.
    ASSERT_GE(from.SetPropValue(u"TriggerDelay", static_cast<unsigned short>(25)), 0);
    ASSERT_GE(from.SetPropValue(u"ImpulseLength", static_cast<unsigned short>(3)), 0);
    ASSERT_GE(from.SetPropValue(u"AndWithSource", static_cast<unsigned char>(1)), 0);
    Bo_ns::TQXMPropertyData source;
    ASSERT_TRUE(from.GetPropertyValue(u"Source", source));
    dynamic_cast<TLogicID*>(source.AsObject())
        ->ReInit(function.GetLogicProvider(0, false)->GetLogicID());
    TLogicDelay& to = NewDelay();
    // Noted before the assignment: everything else is copied, but the address stays with its
    // delay, or two delays would share one.
    const std::uint16_t own = to.GetLogicProvider(0, false)->GetBaseAddr();

    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(SourceOf(to), function.GetLogicProvider(0, false)->GetLogicID());
    EXPECT_EQ(to.GetLabel(), u"Door");
    EXPECT_EQ(Number(to, u"TriggerDelay"), 25u);
    EXPECT_EQ(Number(to, u"ImpulseLength"), 3u);
    EXPECT_EQ(to.GetFlags(), TLogicDelay::FlagAndWithSource);
    EXPECT_EQ(to.GetLogicProvider(0, false)->GetBaseAddr(), own);
    EXPECT_FALSE(to.Assign(function));
}

}  // namespace
