/*
 * Checks how fader channels are laid onto layer 0 of the faders, how channels without a source are
 * swept out, and how a unit's channels are turned into fader channels. The tests append faders and
 * channels straight to the device's audio object, without building the PV layout. All three
 * operations return a count and leave the channels on the faders in list order, starting at the
 * first fader.
 */
#include "WizardsConfigHelperFixture.h"

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardChannelsTest;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardChannelsTest, TheChannelsAreLaidOntoTheFadersInOrderAndTheRestCleared)
{
    ASSERT_NE(Device, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 12);
    const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 10);
    // Faders 11 and 12 carried channels before.
    ASSERT_TRUE(faders[10]->SetLayerFaderCh(0, channels[0], nullptr));
    // Channels 0 and 1 belong on faders 0 and 1, so if the surplus faders were not cleared, both
    // channels would end up on two faders.
    ASSERT_TRUE(faders[11]->SetLayerFaderCh(0, channels[1], nullptr));
    // The result counts the channels laid, 10, not the 12 faders visited.
    EXPECT_EQ(TWizardsConfigHelper::UpdateChannelAssignment(*Device), 10);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(faders[i]->GetLayerFaderCh(0), channels[i]) << i;
    EXPECT_EQ(faders[10]->GetLayerFaderCh(0), nullptr);
    EXPECT_EQ(faders[11]->GetLayerFaderCh(0), nullptr);
}

TEST_F(WizardChannelsTest, TheSweeperDeletesTheChannelsWithoutSource)
{
    ASSERT_NE(Device, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 4);
    const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 3);
    // Only the middle channel gets a source, so the sweep deletes channels 0 and 2 and one of
    // three remains. The pointers to those two must not be used after it.
    ASSERT_TRUE(channels[1]->GetSource()->SetValue(0x01000102));
    EXPECT_EQ(TWizardsConfigHelper::CleanSweeper(*Device), 2);
    ASSERT_EQ(audio->GetFaderChs()->AsVector()->Size(), 1u);
    // No channel was on a fader before, so the sweep itself lays the survivor, and it moves up to
    // the first fader instead of keeping its old index.
    EXPECT_EQ(faders[0]->GetLayerFaderCh(0), channels[1]);
    EXPECT_EQ(faders[1]->GetLayerFaderCh(0), nullptr);
}

TEST_F(WizardChannelsTest, AUnitsChannelsBecomeFaderChannelsOfTheFirstPool)
{
    ASSERT_NE(Helper, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 4);
    // In this fixture a unit of type 2498 comes with two channels, one of type 2495 with none.
    IIOUnit* box = Add(20, 2498);
    ASSERT_NE(box->GetChannels(), nullptr);
    ASSERT_EQ(box->GetChannels()->AsVector()->Size(), 2u);
    EXPECT_EQ(Helper->AddUnitChannelsToInputPool(*box), 2);
    // The log names the unit by its type, 2498, not by its ID, 20.
    EXPECT_EQ(Log.LinesWith(u"Wizard: Add all Channels of Unit 2498 to InputPool 1").size(), 1u);
    IQVObjectVec* channels = audio->GetFaderChs();
    ASSERT_EQ(channels->AsVector()->Size(), 2u);
    const std::vector<Platform::UString> labels{u"Mic 1", u"Mic 2"};
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* channel = dynamic_cast<IFaderCh*>(channels->AsVector()->GetByIndex(i));
        ASSERT_NE(channel, nullptr);
        Bo_ns::IQXMPropertyManager* properties = channel->AsQVO()->AsPropertyManager();
        // The pool is stored in the channel as a number counted from 1, matching "InputPool 1" in
        // the log.
        EXPECT_EQ(properties->GetPropValue<std::uint32_t>(u"Pool", false), 1u) << i;
        EXPECT_EQ(properties->GetPropertyText(u"Label", nullptr, u""), labels[i]);
        // The channel's first audio address is its source.
        auto* unitChannel =
            dynamic_cast<IQVChannel*>(box->GetChannels()->AsVector()->GetByIndex(i));
        ASSERT_NE(unitChannel, nullptr);
        ASSERT_NE(unitChannel->GetFirstAudioID(), nullptr);
        // The values are compared, not the objects: fader channel and unit channel each have an ID
        // object of their own.
        EXPECT_EQ(channel->GetSource()->GetValue(), unitChannel->GetFirstAudioID()->GetValue());
        // And the channels lie on the faders in order.
        EXPECT_EQ(faders[i]->GetLayerFaderCh(0), channel) << i;
    }
    // Two channels on four faders leave the third one empty.
    EXPECT_EQ(faders[2]->GetLayerFaderCh(0), nullptr);

    // A unit without channels adds none.
    EXPECT_EQ(Helper->AddUnitChannelsToInputPool(*Add(21, 2495)), 0);
    // The list still holds the two channels of the first unit, so the call without channels
    // removed nothing either.
    EXPECT_EQ(channels->AsVector()->Size(), 2u);
}

}  // namespace
