#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Keys/SoftPot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;
using Testing::TBytes;
using TIDs = std::vector<std::uint32_t>;

constexpr std::uint16_t AudioNoHeader = Bo_ns::bffNoHeader;

class AudioTest : public AudioFixture
{
protected:
    /// Every list of the audio system, in the order its accessors give them.
    std::vector<IQVObjectVec*> Lists(TAudio& audio)
    {
        return {audio.GetFixedProcs(),        audio.GetFaders(),
                audio.GetFaderChs(),          audio.GetPgmBuses(),
                audio.GetOutputFcts(),        audio.GetSuperOutputFcts(),
                audio.GetCleanFeeds(),        audio.GetPots(),
                audio.GetMuteLogics(),        audio.GetInputPools(),
                audio.GetSelSourceLists(),    audio.GetOutputRoutings(),
                audio.GetSelectors(),         audio.GetSwitchInserts(),
                audio.GetSoftPots(),          audio.GetDownmixes(),
                audio.GetAES67StreamConfigs()};
    }
};

// A block of an image written without a header, with its header: where it starts and how
// many bytes it takes.
struct TRawBlock
{
    std::uint32_t ID;
    std::size_t Position;
    std::size_t Length;
};

std::vector<TRawBlock> RawInnerBlocks(const TBytes& bytes)
{
    std::vector<TRawBlock> blocks;
    const std::size_t end = 12 + Testing::WordAt(bytes, 8);
    for (std::size_t position = 12; position + 12 <= end;) {
        const std::size_t length = 12 + Testing::WordAt(bytes, position + 8);
        blocks.push_back({Testing::WordAt(bytes, position), position, length});
        position += length;
    }
    return blocks;
}

// The image with a block of the id (and four bytes of content) after each block of the
// given ids.
TBytes WithBlocksAfter(const TBytes& bytes,
                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& after)
{
    TBytes content;
    for (const TRawBlock& block : RawInnerBlocks(bytes)) {
        content.insert(content.end(), bytes.begin() + static_cast<std::ptrdiff_t>(block.Position),
                       bytes.begin() + static_cast<std::ptrdiff_t>(block.Position + block.Length));
        for (const auto& [previous, id] : after) {
            if (previous != block.ID)
                continue;
            Testing::PutU32(content, id);
            Testing::PutU32(content, 0);
            Testing::PutU32(content, 4);
            Testing::PutU32(content, 0xDEADBEEF);
        }
    }
    TBytes image(bytes.begin(), bytes.begin() + 8);
    Testing::PutU32(image, static_cast<std::uint32_t>(content.size()));
    image.insert(image.end(), content.begin(), content.end());
    return image;
}

TEST_F(AudioTest, ListsAreWrittenInTheFileOrderAfterTheValues)
{
    for (IQVObjectVec* list : Lists(Audio)) {
        if (list->AsVector()->Size() == 0)
            (void)Append(*list);
    }
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(Audio, AudioNoHeader)),
              (TIDs{1, 2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 16, 18, 19, 21, 22, 128, 23, 24}));
}

TEST_F(AudioTest, ValuesOnlyWritesTheBalanceRanges)
{
    (void)Append(*Audio.GetPots(), 5);
    const TIDs targetPots = IDsOf(*Target.GetPots());
    const TBytes bytes = Write(Audio, AudioNoHeader | Bo_ns::bffValuesOnly);
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes), (TIDs{1}));
    // The four 16-bit values, big-endian, in the order Bal1L, Bal1R, Bal2L, Bal2R.
    const std::vector<Testing::TInnerBlock> blocks = Testing::InnerBlocks(bytes);
    ASSERT_EQ(blocks.size(), 1u);
    TBytes values;
    for (std::uint32_t index = 0; index < 4; ++index) {
        const std::uint16_t value = Audio.GetBalanceRange(index).GetAddrRef();
        values.push_back(static_cast<std::uint8_t>(value >> 8));
        values.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    EXPECT_EQ(blocks[0].Content, values);

    ASSERT_EQ(Read(bytes, Target, AudioNoHeader | Bo_ns::bffValuesOnly), Bo_ns::frOk);
    for (std::uint32_t index = 0; index < 4; ++index)
        EXPECT_EQ(Target.GetBalanceRange(index).GetAddrRef(),
                  Audio.GetBalanceRange(index).GetAddrRef())
            << index;
    EXPECT_EQ(IDsOf(*Target.GetPots()), targetPots) << "the pots are no values";
}

TEST_F(AudioTest, BlocksOfOlderListsArePassedOver)
{
    for (std::uint32_t id : {3u, 8u})
        (void)Append(*Audio.GetPots(), id);
    (void)Append(*Audio.GetInputPools());
    (void)Append(*Audio.GetSwitchInserts(), 1);
    (void)Append(*Audio.GetFixedProcs(), 2);
    const TBytes written = Write(Audio, AudioNoHeader);
    const TBytes older = WithBlocksAfter(written, {{4, 5}, {16, 17}, {19, 20}});
    ASSERT_EQ(Testing::TopLevelBlockIDs(older), (TIDs{1, 4, 5, 7, 16, 17, 19, 20, 128}))
        << "the empty lists are left out";

    ASSERT_EQ(Read(older, Target, AudioNoHeader), Bo_ns::frOk);
    EXPECT_EQ(Write(Target, AudioNoHeader), written);
}

TEST_F(AudioTest, OlderDataRenumbersTheLists)
{
    struct TCase
    {
        const char* What;
        std::uint32_t Version;
        TIDs SelSourceLists;
        TIDs MuteLogics;
        TIDs Downmixes;
    };
    const TCase cases[] = {
        {"7.98 counts the source lists from 1", 0x07620000, {2, 3, 4}, {0, 1}, {1, 2}},
        {"7.99.0.0 keeps every id", 0x07630000, {1, 2, 3}, {4, 7}, {3, 5}},
    };
    for (std::uint32_t id : {3u, 1u, 2u})
        (void)Append(*Audio.GetSelSourceLists(), id);
    // A new mute logic numbers the list afresh: the ids are set once both exist.
    Bo_ns::IBlockObject& firstLogic = Append(*Audio.GetMuteLogics());
    Bo_ns::IBlockObject& secondLogic = Append(*Audio.GetMuteLogics());
    (void)firstLogic.SetID(4, 0);
    (void)secondLogic.SetID(7, 0);
    for (std::uint32_t id : {3u, 5u})
        (void)Append(*Audio.GetDownmixes(), id);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto copy = NewProject(3);
        TAudio& read = AddAudio(*copy);
        ASSERT_EQ(Read(Write(Audio, 0, c.Version), read), Bo_ns::frOk);
        copy->RunAfterLoadProcs();
        TIDs lists = IDsOf(*read.GetSelSourceLists());
        std::sort(lists.begin(), lists.end());
        EXPECT_EQ(lists, c.SelSourceLists);
        EXPECT_EQ(IDsOf(*read.GetMuteLogics()), c.MuteLogics);
        EXPECT_EQ(IDsOf(*read.GetDownmixes()), c.Downmixes);
    }
}

TEST_F(AudioTest, PotsWithoutIDOrProviderGoAfterARead)
{
    // The test makes every pot itself: the balance pots of the new device go first.
    Audio.GetPots()->AsVector()->Clear();
    const std::uint32_t balance = Audio.GetBalanceRange(0).GetAddrRef();
    ASSERT_NE(balance, 0u);
    constexpr std::uint32_t Unprovided = 300;
    // A pot range of another device of the project that reads: no range of the own device
    // has its address.
    TAudio& other = AddAudio(*Copy, DeviceNumber + 1);
    // The soft pots' ranges below take the own device's next two addresses: the other
    // device's range lies beyond them.
    TPotProviderID skipped(&other, 3, 2, true, nullptr);
    TPotProviderID elsewhere(&other, 3, 1, true, nullptr);
    const std::uint32_t foreign = elsewhere.GetAddrRef();
    ASSERT_NE(foreign, 0u);
    struct TPotCase
    {
        const char* What;
        std::uint32_t ID;
        bool Kept;
    };
    // Two deleted pots follow each other: the walk goes on with the one after them.
    const TPotCase pots[] = {
        {"no id, deleted before its provider is asked", 0, false},
        {"no pot range of the device has the id", Unprovided, false},
        {"the balance range provides it", balance, true},
        {"only a range of another device has the id", foreign, false},
    };
    struct TSoftCase
    {
        const char* What;
        bool Kept;
    };
    // A soft pot's pot is the one at its own range's first address.
    const TSoftCase softPots[] = {
        {"its pot was deleted before", false},
        {"its pot stays", true},
    };
    for (const TPotCase& c : pots) {
        auto& pot = Append(*Audio.GetPots());
        (void)pot.SetID(c.ID, 0);
    }
    std::uint32_t softID = 0;
    TIDs softAddresses;
    for (const TSoftCase& c : softPots) {
        auto* softPot = dynamic_cast<TSoftPot*>(&Append(*Audio.GetSoftPots(), ++softID));
        ASSERT_NE(softPot, nullptr);
        const std::uint32_t address = softPot->GetPotProvider()->GetEncoderAddr();
        ASSERT_NE(address, 0u) << c.What;
        ASSERT_NE(address, foreign) << c.What;
        softAddresses.push_back(address);
        // A new soft pot makes its pot among the device's pots.
        ASSERT_NE(Audio.GetPot(address), nullptr) << c.What;
        if (!c.Kept) {
            ASSERT_EQ(Audio.GetDevice()->GetEncoderList()->DeleteByID(address), 1) << c.What;
        }
    }
    ASSERT_EQ(Read(Write(Audio, AudioNoHeader), Target, AudioNoHeader), Bo_ns::frOk);
    Log.Clear();
    Copy->RunAfterLoadProcs();

    TIDs keptPots;
    for (const TPotCase& c : pots) {
        if (c.Kept)
            keptPots.push_back(c.ID);
    }
    // A soft pot read back takes its range's first address as id.
    const TIDs softIDs = softAddresses;
    for (std::size_t index = 0; index < std::size(softPots); ++index) {
        if (softPots[index].Kept)
            keptPots.push_back(softIDs[index]);
    }
    EXPECT_EQ(IDsOf(*Target.GetPots()), keptPots);
    TIDs keptSoftPots;
    std::vector<std::string> expected = {
        "Pot (Pot 1) had no ID. Deleted.", "Pot 300 had no provider. Deleted.",
        "Pot " + std::to_string(foreign) + " had no provider. Deleted."};
    for (std::size_t index = 0; index < std::size(softPots); ++index) {
        if (softPots[index].Kept)
            keptSoftPots.push_back(softIDs[index]);
        else
            expected.push_back("SoftPot " + std::to_string(softIDs[index])
                               + " had no provider. Deleted.");
    }
    EXPECT_EQ(IDsOf(*Target.GetSoftPots()), keptSoftPots);
    std::vector<std::string> logged;
    for (const Platform::UString& line : Log.LinesWith(u" Deleted.")) {
        const std::string text = Platform::UStringToUtf8(line);
        const std::size_t soft = text.find("SoftPot ");
        logged.push_back(text.substr(soft != std::string::npos ? soft : text.find("Pot ")));
    }
    EXPECT_EQ(logged, expected);
}

TEST_F(AudioTest, ATreeWalkSeesFourLists)
{
    const Bo_ns::IBlockObject* expected[] = {
        Audio.GetOutputFcts()->AsVector(), Audio.GetSuperOutputFcts()->AsVector(),
        Audio.GetFixedProcs()->AsVector(), Audio.GetDownmixes()->AsVector()};
    ASSERT_EQ(Audio.GetTreeChildCount(), 4);
    for (std::int32_t index = 0; index < 4; ++index)
        EXPECT_EQ(Audio.GetTreeChild(index), expected[index]) << index;
    EXPECT_EQ(Audio.GetTreeChild(4), nullptr);
    EXPECT_EQ(Audio.GetTreeChild(-1), nullptr);
    EXPECT_FALSE(Audio.IsTaggable());
    EXPECT_EQ(Audio.GetInfoText(), u"Audio System");
    EXPECT_EQ(Audio.GetConfigPartName(), u"Audio");
    EXPECT_EQ(Audio.AsQVO()->AsBO()->GetID(), 8u);
    EXPECT_EQ(Audio.GetClassName(), u"TAudio");
}

TEST_F(AudioTest, ItsOwnSignalsAreFourInputRanges)
{
    ISignalProvidingObject* signals = Audio.AsSignalProvidingObject();
    ASSERT_EQ(signals->GetProviderCount(), 4u);
    const std::uint32_t kinds[] = {10, 19, 11, 12};
    const std::uint32_t counts[] = {16, 8, 64, 64};
    for (std::uint32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const IAudioIDProvider* range = signals->GetProvider(index);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->GetKind(), kinds[index]);
        EXPECT_EQ(range->GetCount(), counts[index]);
        EXPECT_EQ(range->GetFormat(), 3u);
        EXPECT_FALSE(range->IsOutput());
        EXPECT_FALSE(signals->IsOutputProvider(index));
    }
    EXPECT_EQ(signals->GetProvider(4), nullptr);

    IAudioIDProvider* vca = signals->GetProvider(IAudio::ProviderVCA);
    const TAudioIDCreationInfo fifthVCA(19, 0, 1, false, vca->GetFirstAddress() + 4, 0, false);
    EXPECT_EQ(signals->FindProvider(fifthVCA), vca);
    const TAudioIDCreationInfo output(19, 0, 1, true, vca->GetFirstAddress() + 4, 0, false);
    EXPECT_EQ(signals->FindProvider(output), nullptr) << "the ranges are inputs";
    EXPECT_NE(signals->GetAudioID(IAudio::ProviderVCA, 7), nullptr);
    EXPECT_EQ(signals->GetAudioID(IAudio::ProviderVCA, 8), nullptr);
    EXPECT_EQ(signals->GetAudioID(4, 0), nullptr);
}

TEST_F(AudioTest, AResetTakesOnlyTheBalanceRangesOutWithTheirPots)
{
    (void)Append(*Audio.GetPots(), 5);
    ASSERT_EQ(IDsOf(*Audio.GetPots()), (TIDs{1, 2, 3, 4, 5}));
    Audio.Reset();
    EXPECT_EQ(IDsOf(*Audio.GetPots()), TIDs{5});
    EXPECT_EQ(Audio.GetProviderCount(), 4u);
}

}  // namespace
