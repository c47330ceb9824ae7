#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/MixerTimer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

class MixerTimerTest : public Testing::ProjectFixture
{
protected:
    MixerTimerTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        Project = NewProject();
        Mixer = std::make_unique<TVirtualMixer>(Project.get());
        Mixer->InitDefaults();
    }

    TMixerTimer& Timer(std::uint32_t index)
    {
        auto* timer = dynamic_cast<TMixerTimer*>(Mixer->GetTimers()->GetByIndex(index));
        EXPECT_NE(timer, nullptr) << index;
        return *timer;
    }
    static std::uint32_t Value(TMixerTimer& timer, const char16_t* name)
    {
        return timer.GetPropValue<unsigned int>(name, false);
    }
    static TLogicID* Logic(TMixerTimer& timer, const char16_t* name)
    {
        return timer.GetPropValue<TLogicID>(name);
    }

    std::unique_ptr<TQVProject> Project;
    std::unique_ptr<TVirtualMixer> Mixer;
};

// The mixer holds as many timers as its constant says, numbered from 0; without a label a
// timer shows its type text and position.
TEST_F(MixerTimerTest, TheMixerSizesItsTimersToItsConstant)
{
    Bo_ns::IBOBaseVector& timers = *Mixer->GetTimers();
    ASSERT_EQ(timers.Size(), 4u);
    for (std::uint32_t index = 0; index < timers.Size(); ++index)
        EXPECT_EQ(Timer(index).GetID(), index);
    EXPECT_EQ(Timer(0).GetLabel(), u"(Timer 1)");
    EXPECT_EQ(Timer(3).GetLabel(), u"(Timer 4)");
    // A second initialisation keeps the count.
    Mixer->InitDefaults();
    EXPECT_EQ(timers.Size(), 4u);
}

// "TimerMode" and "StopAtZero" are bits 0 to 2 and bit 3 of "Options"; the other bits have
// no property of their own.
TEST_F(MixerTimerTest, ModeAndStopAtZeroAreBitsOfTheOptions)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Options;  // set first
        std::uint32_t Mode;     // then these, unless 0xFF
        std::uint32_t StopAtZero;
        std::uint32_t ExpectedOptions;
        std::uint32_t ExpectedMode;
        std::uint32_t ExpectedStopAtZero;
    };
    const TCase cases[] = {
        {"mode 5, stop at zero", 0, 5, 1, 0x0000000D, 5, 1},
        {"high bits only", 0xFFFFFFF0, 0xFF, 0xFF, 0xFFFFFFF0, 0, 0},
        {"mode over high bits", 0xFFFFFFF0, 2, 0xFF, 0xFFFFFFF2, 2, 0},
        {"stop at zero cleared", 0x0000000F, 0xFF, 0, 0x00000007, 7, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMixerTimer& timer = Timer(1);
        (void)timer.SetPropValue(u"Options", c.Options);
        if (c.Mode != 0xFF)
            (void)timer.SetPropValue(u"TimerMode", c.Mode);
        if (c.StopAtZero != 0xFF)
            (void)timer.SetPropValue(u"StopAtZero", c.StopAtZero);
        EXPECT_EQ(Value(timer, u"Options"), c.ExpectedOptions);
        EXPECT_EQ(timer.GetOptionsWord(), c.ExpectedOptions);
        EXPECT_EQ(Value(timer, u"TimerMode"), c.ExpectedMode);
        EXPECT_EQ(Value(timer, u"StopAtZero"), c.ExpectedStopAtZero);
    }
}

// "Values" holds the three logic ids, the label and the whole options word, big-endian; read back
// into another timer, everything returns.
TEST_F(MixerTimerTest, TheStoredFormKeepsTheLogicsTheLabelAndTheWholeOptionsWord)
{
    TMixerTimer& timer = Timer(2);
    ASSERT_NE(Logic(timer, u"Start"), nullptr);
    ASSERT_NE(Logic(timer, u"Stop"), nullptr);
    ASSERT_NE(Logic(timer, u"Reset"), nullptr);
    (void)Logic(timer, u"Start")->SetValue(0x40000101);
    (void)Logic(timer, u"Stop")->SetValue(0x40000102);
    (void)Logic(timer, u"Reset")->SetValue(0x40000103);
    (void)timer.GetLabelValue()->SetText(u"Clock");
    (void)timer.SetPropValue(u"Options", 0xABCDEF1Du);

    const TBytes bytes = Write(timer, Bo_ns::bffNoHeader);
    // The object block (id, option, size), then "Values" (id 1, option, size): the three
    // logic ids, the label with its length byte and the options word.
    const TBytes values = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16,
                           0x40, 0x00, 0x01, 0x01, 0x40, 0x00, 0x01, 0x02, 0x40, 0x00, 0x01, 0x03,
                           0x05, 'C',  'l',  'o',  'c',  'k',  0xAB, 0xCD, 0xEF, 0x1D};
    ASSERT_EQ(bytes.size(), 12 + values.size());
    EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.end()), values);

    TMixerTimer& copy = Timer(3);
    ASSERT_EQ(Read(bytes, copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(Logic(copy, u"Start")->GetValue(), 0x40000101u);
    EXPECT_EQ(Logic(copy, u"Stop")->GetValue(), 0x40000102u);
    EXPECT_EQ(Logic(copy, u"Reset")->GetValue(), 0x40000103u);
    EXPECT_EQ(copy.GetLabel(), u"Clock");
    EXPECT_EQ(copy.GetOptionsWord(), 0xABCDEF1Du);
    EXPECT_EQ(Value(copy, u"TimerMode"), 5u);
    EXPECT_EQ(Value(copy, u"StopAtZero"), 1u);
}

// The mixer writes its timers as "&Timers", after its snapshot options and before the user
// restrictions, combined logics and automix groups its defaults gave it, unless the filter
// skips optional sub-objects; its empty lists leave no block.
TEST_F(MixerTimerTest, TheMixerWritesItsTimersUnlessValuesOnly)
{
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*Mixer, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{
                  1, TVirtualMixer::BID_SnapshotOptions, TVirtualMixer::BID_Timers,
                  TVirtualMixer::BID_UserRestrictions, TVirtualMixer::BID_CombinedLogics,
                  TVirtualMixer::BID_AMXGroups}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*Mixer, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
    (void)Timer(0).SetPropValue(u"Options", 0x12u);
    const TBytes bytes = Write(*Mixer, 0);
    TVirtualMixer copy(Project.get());
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    ASSERT_EQ(copy.GetTimers()->Size(), 4u);
    auto* first = dynamic_cast<TMixerTimer*>(copy.GetTimers()->GetByIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOptionsWord(), 0x12u);
}

}  // namespace
