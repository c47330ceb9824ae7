#include "UnitChannelsFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/ChannelSettings.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// The channel part's patch records: before a change (time 3) its link (port 4) goes to
// buffer 1, the channel 1.1's settings to buffer 2, then the link and port 1 of a unit 9 are
// cut; after it (time 2) the mode bits 2 (the extra block alone) become 1, and 1 become 3
// for the revisions 08010000 to 08020000 only, the link is made again from buffer 1, for the
// unit 9 and from the empty buffer 6, the channel 1.1 is restored from buffers 2 and 1, and
// commands 0 and 7 follow.
constexpr std::uint16_t BeforeChange = 3;
constexpr std::uint16_t AfterChange = 2;
constexpr std::uint32_t LinkPort = 4;
constexpr std::uint32_t Unbounded = 0xFFFFFFFF;
constexpr std::uint32_t ExtraBlockAlone = 2;

class IOUnitPatchesTest : public Testing::UnitChannelsFixture
{
protected:
    void Run(TIOUnit& unit,
             std::uint16_t time,
             std::uint32_t revision = FixtureVersion,
             std::uint32_t upper = Unbounded)
    {
        unit.ApplyPatches(unit.GetPartInfo(), revision, upper, time, Buffers);
    }

    std::vector<std::string> Lines() const { return Log.TailsFrom("Patch "); }

    /// A channel unit of the id; what its own records logged when it was made is forgotten.
    TIOUnit& Placed(std::uint32_t id)
    {
        TIOUnit& unit = Unit(ChannelPart, id);
        Log.Clear();
        return unit;
    }

    /// A channel unit of the id with the label.
    TIOUnit& Labelled(std::uint32_t id, Platform::UStringView label)
    {
        TIOUnit& unit = Placed(id);
        (void)unit.SetLabel(label);
        return unit;
    }

    static std::uint32_t Packed(TIOUnit& unit, std::uint32_t port)
    {
        return unit.GetID() << 16 | port;
    }

    Bo_ns::TObjectsList Buffers;
    TCapturedFormatter Log{u"-debug:0x2004"};
};

TEST_F(IOUnitPatchesTest, RecordsOfAnotherTimeDoNothing)
{
    TIOUnit& unit = Placed(1);
    ASSERT_TRUE(unit.SetModeBits(ExtraBits, 0xFFFFFFFF));
    Run(unit, 1);
    Run(unit, 7);
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    EXPECT_EQ(unit.GetModeBits(), ExtraBits);
    EXPECT_EQ(Buffers.Count(), 0u);
}

// The only record with a bounded range turns a basic unit into an extra one.
TEST_F(IOUnitPatchesTest, ARecordRunsOnlyWhenItsRangeCoversBothRevisions)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Revision;
        std::uint32_t Upper;
        bool Runs;
    };
    const TCase cases[] = {
        {"upper revision beyond ToRev", FixtureVersion, Unbounded, false},
        {"revision below FromRev", 0x08000000, FixtureVersion, false},
        {"both inside", FixtureVersion, FixtureVersion, true},
        {"both at FromRev", 0x08010000, 0x08010000, true},
    };
    std::uint32_t id = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIOUnit& unit = Placed(id++);
        Log.Clear();
        Run(unit, AfterChange, c.Revision, c.Upper);
        const std::vector<std::string> lines = Lines();
        const std::string first = lines.empty() ? "" : lines.front();
        EXPECT_EQ(first, c.Runs ? "Patch applied: Type 1 OldValue(1)->NewValue(3)"
                                : "Patch skipped: Version range 08010000-08020000 not covered");
        EXPECT_EQ(unit.GetModeBits(), c.Runs ? ExtraBits : BasicBits);
    }
}

TEST_F(IOUnitPatchesTest, ModeBitsChangeOnlyFromTheirOldValueAndWithoutARebuild)
{
    TIOUnit& basic = Placed(1);
    Run(basic, AfterChange);
    EXPECT_EQ(basic.GetModeBits(), BasicBits);
    EXPECT_TRUE(Log.LinesWith(u"Type 1 ").empty());

    TIOUnit& extra = Placed(2);
    ASSERT_TRUE(extra.SetModeBits(ExtraBits, 0xFFFFFFFF));
    ASSERT_TRUE(extra.SetModeBits(ExtraBlockAlone, 0xFFFFFFFF));
    const std::uint32_t outputs = extra.GetGPOs()->AsVector()->Size();
    Run(extra, AfterChange);
    EXPECT_EQ(extra.GetModeBits(), BasicBits);
    EXPECT_EQ(Log.LinesWith(u"Patch applied: Type 1 OldValue(2)->NewValue(1)").size(), 1u);
    // The extra mode's third logic output stays until the unit is rebuilt.
    EXPECT_EQ(extra.GetGPOs()->AsVector()->Size(), outputs);
}

TEST_F(IOUnitPatchesTest, AStoreAndARestoreRunMakeTheLinkAgain)
{
    TIOUnit& unit = Labelled(1, u"Stage");
    TIOUnit& peer = Labelled(2, u"Booth");
    ASSERT_TRUE(unit.ConnectPart(LinkPort, peer, LinkPort, 0));

    Run(unit, BeforeChange);
    // The link in buffer 1, the channel 1.1's settings in buffer 2.
    ASSERT_EQ(Buffers.Count(), 2u);
    EXPECT_EQ(Buffers[0].GetID(), 1);
    EXPECT_EQ(Buffers[1].GetID(), 2);
    EXPECT_EQ(Buffers[0].GetCaption(), u"");
    EXPECT_EQ(static_cast<std::uint32_t>(Buffers[0].GetData()), Packed(peer, LinkPort));
    EXPECT_EQ(unit.GetConnectedItem(LinkPort), 0u);
    EXPECT_EQ(peer.GetConnectedItem(LinkPort), 0u);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Patch applied: Type 2 BufferID 1 Store Connection Stage.4 -> Booth.4",
                           "Patch applied: Type 6 Disconnect Stage.4",
                           "Patch failed: Type 6 Disconnect 9.1",
                       }));

    Log.Clear();
    Run(unit, AfterChange);
    EXPECT_EQ(unit.GetConnectedItem(LinkPort), Packed(peer, LinkPort));
    EXPECT_EQ(peer.GetConnectedItem(LinkPort), Packed(unit, LinkPort));
    // The record for the unit 9 finds no such unit; the one of buffer 6 finds no entry.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Patch skipped: Version range 08010000-08020000 not covered",
                           "Patch applied: Type 3 BufferID 1 Restore Connection Stage.X -> Booth.4",
                           "Patch failed: Type 3 BufferID 1 Restore Connection 9.X -> Booth.4",
                           "Patch failed unknown command type: 0",
                           "Patch failed unknown command type: 7",
                       }));
}

TEST_F(IOUnitPatchesTest, WithoutTheirEntriesRestoresDoNothing)
{
    TIOUnit& unit = Placed(1);
    Run(unit, AfterChange);
    EXPECT_EQ(unit.GetConnections()->AsVector()->Size(), 0u);
    EXPECT_EQ(Buffers.Count(), 0u);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Patch skipped: Version range 08010000-08020000 not covered",
                           "Patch failed unknown command type: 0",
                           "Patch failed unknown command type: 7",
                       }));
}

// Any entry of the id will do, wherever it stands and whatever its text.
TEST_F(IOUnitPatchesTest, ARestoreTakesItsEntryByIdAlone)
{
    TIOUnit& unit = Placed(1);
    TIOUnit& peer = Placed(2);
    Buffers.Add(Bo_ns::TListObject(6, u"", 0));
    Buffers.Add(Bo_ns::TListObject(1, u"some text", static_cast<std::int32_t>(Packed(peer, 4))));
    Run(unit, AfterChange);
    EXPECT_EQ(unit.GetConnectedItem(LinkPort), Packed(peer, LinkPort));
    EXPECT_EQ(Buffers.Count(), 2u);
}

TEST_F(IOUnitPatchesTest, DisconnectsReportWhatTheyCouldNotCut)
{
    TIOUnit& unit = Labelled(1, u"Stage");
    Run(unit, BeforeChange);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Patch failed: Type 6 Disconnect Stage.4",
                           "Patch failed: Type 6 Disconnect 9.1",
                       }));
}

// The records name the channel 1.1: the channel of the unit's first range at address 1.
TEST_F(IOUnitPatchesTest, ChannelSettingsAreStoredAndRestoredByBufferID)
{
    TIOUnit& unit = Placed(1);
    auto* channel = dynamic_cast<TIOChannel*>(unit.FindChannelByAudioID(1, 1));
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(channel->SetLabel(u"Host"));
    Run(unit, BeforeChange);
    ASSERT_EQ(Buffers.Count(), 1u);
    EXPECT_EQ(Buffers[0].GetID(), 2);
    EXPECT_NE(Buffers[0].GetEditObject(), nullptr);

    ASSERT_TRUE(channel->SetLabel(u"Guest"));
    Run(unit, AfterChange);
    EXPECT_EQ(channel->GetLabelValue()->GetText(), u"Host");
}

}  // namespace
