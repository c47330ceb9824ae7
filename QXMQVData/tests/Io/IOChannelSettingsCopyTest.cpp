/*
 * Checks how one channel hands its settings to another through CopySettingsTo, and what that does
 * to the channel layout of the receiving unit. Label, headroom, dither and AES are set on the
 * source, copied, and read back from the partner. The receiving unit's channel ids and formats
 * then tell whether a pair was made or split. The return value tells whether the partner changed,
 * so a repeated copy must answer false.
 */
#include "UnitChannelsFixture.h"

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;

/// Two units of the channel part: the one the settings come from and their partner.
class IOChannelSettingsCopyTest : public Testing::UnitChannelsFixture
{
protected:
    IOChannelSettingsCopyTest()
        : From(Unit(ChannelPart))
        , To(Unit(ChannelPart))
    {}

    // The offset counts from the base of the chosen direction, and outputs carry the Out bit in
    // addition, so output offset 2 is looked up as base + 2 with Out set. A missing channel
    // throws, because a reference cannot report it.
    static TIOChannel& At(TIOUnit& unit, std::uint32_t offset, bool output)
    {
        TIOChannel* channel = Channel(unit, (Base(unit, output) + offset) | (output ? Out : 0u));
        if (!channel)
            throw std::runtime_error("no channel");
        return *channel;
    }
    static void
    SetSettings(TIOChannel& channel, const char16_t* label, int headroom, int dither, int aes)
    {
        (void)channel.GetLabelValue()->SetText(label);
        (void)channel.SetPropValue(u"Headroom", headroom);
        (void)channel.SetPropValue(u"Dither", dither);
        (void)channel.SetPropValue(u"AES", aes);
    }
    static std::vector<int> SettingsOf(TIOChannel& channel)
    {
        return {channel.GetPropValue<int>(u"Headroom", false),
                channel.GetPropValue<int>(u"Dither", false),
                channel.GetPropValue<int>(u"AES", false)};
    }

    TIOUnit& From;
    TIOUnit& To;
};

TEST_F(IOChannelSettingsCopyTest, AnEvenAddressHandsTheFormatAndTheSettings)
{
    struct TCase
    {
        const char* What;
        std::uint32_t FromOffset;
        bool FromOutput;
        std::uint32_t ToOffset;
        bool ToOutput;
        // The two lists run in parallel: the format at an index belongs to the channel id at that
        // index. In the first row id 0 has format 1, a pair, so id 1 no longer exists beside it.
        TIDs ToChannels;
        TIDs ToFormats;
    };
    const TCase cases[] = {
        // The output pair makes the first two microphones one pair.
        {"a pair to a single channel",
         0,
         true,
         0,
         false,
         {0, 2, 3, Out | 0, Out | 2},
         {1, 0, 1, 1, 0}},
        // A single microphone splits the output pair.
        {"a single channel to a pair",
         0,
         false,
         0,
         true,
         {0, 1, 2, 3, Out | 0, Out | 1, Out | 2},
         {0, 0, 0, 1, 0, 0, 0}},
        // The second microphone lies at an odd address: the pair stays.
        {"an odd address", 1, false, 0, true, {0, 1, 2, 3, Out | 0, Out | 2}, {0, 0, 0, 1, 1, 0}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        TIOUnit& from = Unit(ChannelPart);
        TIOUnit& to = Unit(ChannelPart);
        TIOChannel& source = At(from, test.FromOffset, test.FromOutput);
        TIOChannel& partner = At(to, test.ToOffset, test.ToOutput);
        // The parity rule concerns the address, so this makes sure that an odd offset really gives
        // an odd address in this unit.
        ASSERT_EQ(source.GetFirstAudioID()->GetAddress() % 2, test.FromOffset % 2);
        SetSettings(source, u"PGM", 6, 2, 1);

        EXPECT_TRUE(source.CopySettingsTo(partner));
        EXPECT_EQ(ChannelIDs(to), test.ToChannels);
        EXPECT_EQ(Formats(to), test.ToFormats);
        EXPECT_EQ(partner.GetLabelValue()->GetText(), u"PGM");
        EXPECT_EQ(SettingsOf(partner), (std::vector<int>{6, 2, 1}));
        // Handed again, nothing changes.
        EXPECT_FALSE(source.CopySettingsTo(partner));
        EXPECT_EQ(Formats(to), test.ToFormats);
    }
}

TEST_F(IOChannelSettingsCopyTest, ChannelsWithTheSameSettingsAnswerFalse)
{
    TIOChannel& source = At(From, 0, false);
    TIOChannel& partner = At(To, 1, false);
    SetSettings(source, u"Host", 3, 1, 0);
    SetSettings(partner, u"Host", 3, 1, 0);
    EXPECT_FALSE(source.CopySettingsTo(partner));
    EXPECT_FALSE(source.CopySettingsTo(source));
    EXPECT_EQ(Formats(To), (TIDs{0, 0, 0, 1, 1, 0}));
}

}  // namespace
