/*
 * Checks switch inserts: the stereo range they register with the device, what assignment copies,
 * what is stored and what a reset releases. A test appends an insert under a chosen number and
 * asks it for its signal range. The device keeps a list of such ranges, which shows whether an
 * insert still holds its signals. Source, selector and label can pass from one insert to another,
 * but the signal addresses stay with their owner.
 */
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;
using TIDs = std::vector<std::uint32_t>;

class SwitchInsertTest : public AudioFixture
{
protected:
    // The caller picks the number, so a test with several inserts has to pass different ones.
    TSwitchInsert& NewInsert(std::uint32_t id)
    {
        auto* insert = dynamic_cast<TSwitchInsert*>(&Append(*Audio.GetSwitchInserts(), id));
        if (!insert)
            throw std::runtime_error("no switch insert");
        return *insert;
    }

    IBaseDevice& Device() { return *Audio.GetDevice(); }
};

TEST_F(SwitchInsertTest, ANewInsertProvidesOneStereoPair)
{
    TSwitchInsert& insert = NewInsert(1);
    ISignalProvidingObject* signals = insert.AsSignalProvidingObject();
    ASSERT_EQ(signals->GetProviderCount(), 1u);
    const IAudioIDProvider* range = signals->GetProvider(0);
    EXPECT_EQ(range->GetKind(), 18u);
    EXPECT_EQ(range->GetFormat(), 1u);
    EXPECT_EQ(range->GetCount(), 2u);
    EXPECT_FALSE(range->IsOutput());
    // Find answers with the size of the list when the range is not in it, so a smaller result
    // means that the range is registered.
    EXPECT_LT(Device().GetAudioIDProviders().Find(range), Device().GetAudioIDProviders().Size());
    EXPECT_EQ(insert.GetTypeText(), u"SI");
}

TEST_F(SwitchInsertTest, AssignTakesSourceAndSelectorButNotTheSignals)
{
    TSwitchInsert& from = NewInsert(1);
    TSwitchInsert& to = NewInsert(2);
    const std::uint32_t midi = Audio.GetProvider(IAudio::ProviderMIDI)->GetDataAddr();
    ASSERT_GE(from.SetPropertyValue(TSwitchInsert::SourceName,
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned int>(midi))),
              0);
    (void)from.SetLabel(u"Comp");
    const std::uint32_t ownSignals = to.GetProvider(0)->GetDataAddr();
    // The two inserts must start with different addresses, otherwise the last check could not tell
    // a kept address from a copied one.
    ASSERT_NE(ownSignals, from.GetProvider(0)->GetDataAddr());

    EXPECT_TRUE(to.Assign(from));
    // The two fallback texts differ, so a property missing on both sides would fail the comparison
    // and not pass as equal.
    for (const char16_t* name : {TSwitchInsert::SourceName, TSwitchInsert::SelectorIDName})
        EXPECT_EQ(to.GetPropertyText(name, nullptr, u"-"),
                  from.GetPropertyText(name, nullptr, u"+"))
            << Platform::UStringToUtf8(name);
    // A fresh insert serves as the reference for an unset source. Without it, two sources that
    // were both never set would also compare as equal.
    EXPECT_NE(to.GetPropertyText(TSwitchInsert::SourceName, nullptr, u""),
              NewInsert(3).GetPropertyText(TSwitchInsert::SourceName, nullptr, u""));
    EXPECT_EQ(to.GetLabel(), u"Comp");
    EXPECT_EQ(to.GetProvider(0)->GetDataAddr(), ownSignals);
}

TEST_F(SwitchInsertTest, ValuesOnlyLeavesTheSignalsOut)
{
    TSwitchInsert& insert = NewInsert(1);
    // Block 128 is the part that carries the signals; block 1 remains in both forms.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(insert, Bo_ns::bffNoHeader)), (TIDs{1, 128}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(insert, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
}

TEST_F(SwitchInsertTest, AResetGivesTheSignalsBack)
{
    TSwitchInsert& insert = NewInsert(1);
    // The pointer has to be fetched before the reset, because afterwards the insert has no
    // provider left to ask.
    const IAudioIDProvider* range = insert.GetProvider(0);
    insert.Reset();
    EXPECT_EQ(insert.GetProviderCount(), 0u);
    EXPECT_EQ(Device().GetAudioIDProviders().Find(range), Device().GetAudioIDProviders().Size());
}

}  // namespace
