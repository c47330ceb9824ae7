/*
 * Checks what an I/O unit keeps, loses and records when its mode bits or its type change in place.
 * Edits whose undo steps matter run through Edit, which returns the step labels, so a test can
 * compare the unit's state with the recorded history. Exchange warnings go to a scripted
 * presenter, and patch records are read from a captured log; both must exist before the edit they
 * observe. Constants that a test needs are written into the database parts before the units are
 * made and exchanged.
 */
#include "UnitChannelsFixture.h"

#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Containers/InterfaceNames.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t ExchangeWarning = 0x2102002E;
// The tests rely on the database having no part of this type: changing a unit to it returns false
// and inserting a unit of it returns null.
constexpr std::uint32_t MissingType = 9999;
constexpr std::uint32_t CorePart = 10;
constexpr std::uint32_t DSPPart = 23;

// The channel part (22) lists the older channel part (26) as a type whose channels it keeps,
// keeps "PFader" of a unit exchanged from it and warns of the exchange; the older part lists
// nothing.
class IOUnitTypeChangeTest : public Testing::UnitChannelsFixture
{
protected:
    // Runs the edit under the project's undo manager and returns the labels of its steps. An empty
    // list is the proof that an edit recorded nothing.
    std::vector<std::string> Edit(const std::function<void()>& edit)
    {
        return Testing::EditStepLabels(*Project->GetUndoManager(), edit);
    }

    // Matches any part of a label, so "Deinit" is also found in "Deinit Audio". A check for the
    // shorter text therefore does not tell which of the two steps was recorded.
    static bool HasLabel(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::any_of(labels.begin(), labels.end(), [&text](const std::string& label) {
            return label.find(text) != std::string::npos;
        });
    }

    // Writes to the default function block of the database part, not to a unit, so the value
    // counts for whatever unit takes up this part afterwards.
    void SetPartConst(std::uint32_t type, const char16_t* name, std::int32_t value)
    {
        (void)PartOf(FixtureVersion, type)->GetDefaultFctBlock(0)->SetConstValue(name, value);
    }

    // The cast to a reference throws std::bad_cast if the child under this id is of another type,
    // so a wrong child ends the test instead of yielding null.
    static Bo_ns::TInterfaceNames& InterfaceNames(TIOUnit& unit)
    {
        return dynamic_cast<Bo_ns::TInterfaceNames&>(*unit.GetChildByID(TIOUnit::InterfaceNamesID));
    }

    std::uint8_t HNRedundancy()
    {
        return Device->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"HNRedundancy",
                                                                                false);
    }
};

TEST_F(IOUnitTypeChangeTest, TheCurrentModeBitsChangeNothingAndRecordNothing)
{
    TIOUnit& unit = Unit(ChannelPart);
    ASSERT_EQ(unit.GetModeBits(), BasicBits);
    // Starts as true so that the later check for false can only pass if the calls really returned
    // false.
    bool changed = true;
    const std::vector<std::string> labels = Edit([&] {
        // The first call uses the full mask, the second only bit 0x2. The second runs only if the
        // first reports no change, and the result is false only if both do.
        changed = unit.SetModeBits(BasicBits, 0xFFFFFFFF) || unit.SetModeBits(BasicBits, 0x2);
    });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(labels.empty());

    // The edit runs while the argument of HasLabel is evaluated, so "changed" already holds the
    // result when the next line reads it.
    EXPECT_TRUE(HasLabel(Edit([&] { changed = unit.SetModeBits(ExtraBits, 0xFFFFFFFF); }), "Mode"));
    EXPECT_TRUE(changed);
    EXPECT_EQ(unit.GetModeBits(), ExtraBits);
    // Neither the unit nor its device may be left in the updating state once the mode change has
    // returned.
    EXPECT_FALSE(unit.IsUpdating());
    EXPECT_FALSE(Device->IsUnitUpdating());
    // The extra block's logic output came with the mode.
    EXPECT_EQ(unit.GetGPOs()->AsVector()->Size(), 3u);
}

TEST_F(IOUnitTypeChangeTest, ATypeTheDatabaseLacksIsRefusedBeforeAnythingChanges)
{
    TIOUnit& unit = Unit(OldChannelPart);
    // Taken before the attempt, so that the comparison afterwards covers the id of each channel
    // and their order, not just their number.
    const std::vector<std::uint32_t> channels = ChannelIDs(unit);
    bool changed = true;
    Testing::TScriptedPresenter presenter;
    const std::vector<std::string> labels =
        Edit([&] { changed = unit.SetTypeID(MissingType, 0, 0, 0); });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(unit.GetTypeID(), OldChannelPart);
    EXPECT_EQ(unit.GetModeBits(), BasicBits);
    EXPECT_EQ(ChannelIDs(unit), channels);
    // No request was scripted and none may arrive: the refusal comes before the user would be
    // asked or warned about an exchange.
    EXPECT_TRUE(presenter.Requests().empty());

    // A new unit of such a type is not made at all.
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_EQ(Device->InsertIOUnit(MissingType, 0, 0, 0), nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
}

// What an exchange keeps and what it sets up anew, each way between the two channel parts.
TEST_F(IOUnitTypeChangeTest, AnExchangeKeepsWhatTheNewPartAllows)
{
    // The two "PFader" constants differ from each other and from the 7 written to each unit, so
    // the final value shows its source: 7 was kept, 253 comes from the older part and 254 would
    // come from the channel part.
    SetPartConst(ChannelPart, u"RESOURCE.PFader", 254);
    SetPartConst(OldChannelPart, u"RESOURCE.MaxLevelIn", 12);
    SetPartConst(ChannelPart, u"RESOURCE.MaxLevelOut", 9);
    SetPartConst(OldChannelPart, u"RESOURCE.PFader", 253);
    struct TCase
    {
        const char* what;
        std::uint32_t from;
        std::uint32_t to;
        // Decides two checks at once: whether the label "Host" is still on the first channel, and
        // whether a "Deinit Audio" step must be missing from the history.
        bool channelsKept;
        std::uint8_t pfader;
        char maxLevelIn;
        char maxLevelOut;
    };
    const TCase cases[] = {
        // The channel part lists the older one and keeps "PFader"; it defines the output's
        // maximum level only, so the input's stays.
        {"older to newer", OldChannelPart, ChannelPart, true, 7, 0, 9},
        // The older part lists nothing and keeps nothing: every constant it has applies.
        {"newer to older", ChannelPart, OldChannelPart, false, 253, 12, 0},
    };
    for (const TCase& c : cases) {
        // Names the case in a failure message, as both directions run through the same checks.
        SCOPED_TRACE(c.what);
        TIOUnit& unit = Unit(c.from);
        (void)unit.SetPropValue(u"PFader", static_cast<std::uint8_t>(7));
        (void)unit.SetPropValue(u"MaxLevelIn", static_cast<char>(0));
        (void)unit.SetPropValue(u"MaxLevelOut", static_cast<char>(0));
        // One entry is put in so that the size of 0 after the exchange shows a real clearing and
        // not a list that was empty from the start.
        InterfaceNames(unit).Resize(1, Bo_ns::TInterfaceName{});
        TIOChannel* first = Channel(unit, Base(unit, false));
        ASSERT_NE(first, nullptr);
        (void)first->GetLabelValue()->SetText(u"Host");

        Testing::TScriptedPresenter presenter;
        // Scripted in both passes, though only the way to the newer part raises the warning. This
        // test does not count the requests; the next one does.
        presenter.Expect(ExchangeWarning, 1);
        bool changed = false;
        const std::vector<std::string> labels =
            Edit([&] { changed = unit.SetTypeID(c.to, 0, 0, 0); });
        ASSERT_TRUE(changed);
        EXPECT_EQ(unit.GetTypeID(), c.to);
        EXPECT_TRUE(HasLabel(labels, "Type"));
        // Neither part lists the other for its interface names.
        EXPECT_TRUE(HasLabel(labels, "Deinit"));
        EXPECT_EQ(InterfaceNames(unit).Size(), 0u);
        // With channels kept, as from older to newer, the audio part must not be torn down; from
        // newer to older the step must be there.
        EXPECT_EQ(HasLabel(labels, "Deinit Audio"), !c.channelsKept);
        // The channel is looked up again because the earlier pointer need not be valid after an
        // exchange that sets the channels up anew.
        TIOChannel* now = Channel(unit, Base(unit, false));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetLabelValue()->GetText() == u"Host", c.channelsKept);
        EXPECT_EQ(unit.GetPFader(), c.pfader);
        EXPECT_EQ(unit.GetPropValue<char>(u"MaxLevelIn", false), c.maxLevelIn);
        // From older to newer the unit's 0 becomes the channel part's 9. From newer to older it
        // stays 0, since only the channel part was given this constant here.
        EXPECT_EQ(unit.GetPropValue<char>(u"MaxLevelOut", false), c.maxLevelOut);
        EXPECT_FALSE(unit.IsUpdating());
        EXPECT_FALSE(Device->IsUnitUpdating());
    }
}

TEST_F(IOUnitTypeChangeTest, AnExchangeWarnsWithTheDatabasesTextAndTheChannelsSetUpAnew)
{
    TIOUnit& unit = Unit(OldChannelPart);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(ExchangeWarning, 1);
    ASSERT_TRUE(unit.SetTypeID(ChannelPart, 0, 0, 0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, ExchangeWarning);
    // The text is the database's sentence followed by one "- " line for each channel set up anew,
    // here only "Mic 2".
    EXPECT_EQ(presenter.Requests()[0].Text, u"The old inputs become microphones.\n- Mic 2\n");

    // Back to the older part: neither a text nor a list, so no warning.
    ASSERT_TRUE(unit.SetTypeID(OldChannelPart, 0, 0, 0));
    // Requests add up over both exchanges, so a count that is still 1 means the second one asked
    // nothing.
    EXPECT_EQ(presenter.Requests().size(), 1u);
}

TEST_F(IOUnitTypeChangeTest, ACoreControllerWithoutCoreRedundancySwitchesItOff)
{
    struct TCase
    {
        const char* what;
        std::uint32_t type;
        // A piece of the log line that must match exactly, including the two blanks in "does
        // support".
        const char16_t* says;
        std::uint8_t redundancy;
    };
    const TCase cases[] = {
        {"core without redundancy", CorePart, u"does NOT support", 0},
        {"DSP card with redundancy", DSPPart, u"does  support", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched on again in each pass, because the first case leaves it at 0 and the second
        // must start from 1 to show that its unit leaves it alone.
        ASSERT_GE(Device->AsQVO()->AsPropertyManager()->SetPropValue(u"HNRedundancy",
                                                                     static_cast<std::uint8_t>(1)),
                  0);
        // Created after the property is set and before the unit is made, and anew in each pass, so
        // exactly one matching line is expected per case.
        TCapturedFormatter log{u"-debug:0x2004"};
        (void)Unit(c.type);
        const std::vector<Platform::UString> lines =
            log.LinesWith(u"identified as core controller");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), Platform::UString::npos)
            << Platform::UStringToUtf8(lines[0]);
        EXPECT_EQ(HNRedundancy(), c.redundancy);
    }
}

// The old part's records run before an exchange, the new part's after it, with the upper
// revision unbounded: a record of a bounded range never runs from an exchange.
TEST_F(IOUnitTypeChangeTest, AnExchangeRunsTheRecordsOfTheOldPartBeforeAndOfTheNewAfter)
{
    constexpr std::uint32_t LinkPort = 4;
    TIOUnit& unit = Unit(ChannelPart, 1);
    // The labels "Stage" and "Booth" make the two ends recognisable in the patch lines, which
    // print them with the port, as in "Stage.4 -> Booth.4".
    TIOUnit& peer = Unit(ChannelPart, 2);
    (void)unit.SetLabel(u"Stage");
    (void)peer.SetLabel(u"Booth");
    ASSERT_TRUE(unit.ConnectPart(LinkPort, peer, LinkPort, 0));
    TCapturedFormatter log{u"-debug:0x2004"};
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(unit.SetTypeID(OldChannelPart, 0, 0, 0));
    // Compares the whole list, so order counts: the connection is stored before it is cut. The
    // last record fails, yet SetTypeID has returned true, so a failing record does not stop the
    // exchange.
    EXPECT_EQ(log.TailsFrom("Patch "), (std::vector<std::string>{
                                           "Patch applied: Type 2 BufferID 1 Store Connection "
                                           "Stage.4 -> Booth.4",
                                           "Patch applied: Type 6 Disconnect Stage.4",
                                           "Patch failed: Type 6 Disconnect 9.1",
                                       }));
    // The peer was never edited itself; its port is free because the disconnect record ran on the
    // unit's side.
    EXPECT_EQ(peer.GetConnectedItem(LinkPort), 0u);

    // Without this the lines of the first exchange would still be in front, and the check of the
    // first line would read one of them.
    log.Clear();
    presenter.Expect(ExchangeWarning, 1);
    ASSERT_TRUE(unit.SetTypeID(ChannelPart, 0, 0, 0));
    const std::vector<std::string> after = log.TailsFrom("Patch ");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "Patch skipped: Version range 08010000-08020000 not covered");
    EXPECT_EQ(unit.GetModeBits(), BasicBits);
}

}  // namespace
