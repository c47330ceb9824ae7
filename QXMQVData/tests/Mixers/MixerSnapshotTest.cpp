/*
 * Tests mixer snapshots and the rows that record a fader channel for each mixer. A row is a vector
 * of 16-bit channel ids indexed by mixer, in which 0 marks an empty entry; a snapshot holds
 * LoadableTo and AuthGroup as bit sets over mixers and authorisation groups. The helpers append
 * snapshots and rows to the device's lists, so that these can ask the device for its limits.
 * Copies that are read into are built on the stack with such a list as parent, without being
 * appended.
 */
#include "../Audio/AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Mixers/MixerSnapshotChannel.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using TEntries = std::vector<std::uint16_t>;

// Writes its label as a snapshot of another writer might.
class TLabelKeepingSnapshot : public TMixerSnapshot
{
public:
    using TMixerSnapshot::TMixerSnapshot;
    // Puts the label ahead of the property list inside the values block, which gives the reading
    // test a stored label to drop.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The scope has to be a named object, so that it lives until both the label and the
        // properties have gone through the filter.
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<Bo_ns::IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        (void)filter->DoIOPropertyList(*this);
    }
};

class MixerSnapshotTest : public Testing::AudioFixture
{
protected:
    IBaseDevice& Device() { return *Audio.GetDevice(); }
    TMixerSnapshot& NewSnapshot()
    {
        return dynamic_cast<TMixerSnapshot&>(Append(Device().GetMixerSnapshots()));
    }
    TMixerSnapshotChannel& NewRow()
    {
        return dynamic_cast<TMixerSnapshotChannel&>(Append(Device().GetSnapshotChannels()));
    }
    // Copies the row's entries into a plain vector, so that a whole row can be compared in one
    // check.
    static TEntries EntriesOf(TMixerSnapshotChannel& row)
    {
        const Bo_ns::TBVVector<std::uint16_t>& vector = row.GetMixersChannelID();
        TEntries entries;
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            entries.push_back(vector[index]);
        return entries;
    }
    static void SetEntries(TMixerSnapshotChannel& row, const TEntries& entries)
    {
        Bo_ns::TBVVector<std::uint16_t>& vector = row.GetMixersChannelID();
        // Emptied first, so that nothing of the row's earlier entries is carried over; the loop
        // then fills each index.
        vector.Resize(0, 0);
        vector.Resize(static_cast<std::uint32_t>(entries.size()), 0);
        for (std::uint32_t index = 0; index < entries.size(); ++index)
            vector[index] = entries[index];
    }
};

TEST_F(MixerSnapshotTest, ANewSnapshotMayBeSavedByAnyoneAndAppliesNowhere)
{
    TMixerSnapshot& snapshot = NewSnapshot();
    // The two defaults read in opposite ways: no restriction on who may save, but no mixer to load
    // to.
    EXPECT_EQ(snapshot.GetPropertyText(u"AuthGroup", nullptr, u"?"), u"Anyone");
    EXPECT_EQ(snapshot.GetPropertyText(u"LoadableTo", nullptr, u"?"), u"(none)");
    EXPECT_EQ(snapshot.GetTypeText(), u"Snap");
    EXPECT_EQ(snapshot.AsQVO(), &snapshot);
}

TEST_F(MixerSnapshotTest, ALabelIsNeitherWrittenNorKept)
{
    TMixerSnapshot& snapshot = NewSnapshot();
    (void)snapshot.GetLabelValue()->SetText(u"Morning");
    const Testing::TBytes bytes = Write(snapshot);
    // Writing clears the label in the snapshot itself, not just in the stored bytes.
    EXPECT_TRUE(snapshot.GetLabelValue()->GetText().empty());

    TMixerSnapshot copy(&Device().GetMixerSnapshots());
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_TRUE(copy.GetLabelValue()->GetText().empty());
    // Equal because both labels are empty by now, the source's having been cleared by the write.
    EXPECT_TRUE(snapshot.IsEqual(&copy, nullptr));

    // A stored label, as another writer may have left one, is dropped on reading.
    TLabelKeepingSnapshot labelled(&Device().GetMixerSnapshots());
    (void)labelled.GetLabelValue()->SetText(u"Stored");
    TMixerSnapshot other(&Device().GetMixerSnapshots());
    ASSERT_EQ(Read(Write(labelled), other), Bo_ns::frOk);
    EXPECT_TRUE(other.GetLabelValue()->GetText().empty());
}

TEST_F(MixerSnapshotTest, TheBitSetsSurviveTheFilter)
{
    TMixerSnapshot& snapshot = NewSnapshot();
    // 5 sets bits 0 and 2, and 3 sets bits 0 and 1; the values differ, so properties swapped on
    // the way would show.
    ASSERT_GE(snapshot.SetPropValue(u"LoadableTo", 5u), 0);
    ASSERT_GE(snapshot.SetPropValue(u"AuthGroup", 3u), 0);
    TMixerSnapshot copy(&Device().GetMixerSnapshots());
    ASSERT_EQ(Read(Write(snapshot), copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetPropValue<std::uint32_t>(u"LoadableTo", false), 5u);
    EXPECT_EQ(copy.GetPropValue<std::uint32_t>(u"AuthGroup", false), 3u);
}

TEST_F(MixerSnapshotTest, TheSaveGroupsAreShownByTheirNames)
{
    Qvd_ns::TQVObjectVec& groups = Project->GlobalData().GetAdministration()->GetAuthGroups();
    const char16_t* names[] = {u"Producers", u"Guests", u"Engineers"};
    // The groups with ids 0 to 2 exist already and are just renamed here.
    for (std::uint32_t id = 0; id < 3; ++id) {
        auto* group = dynamic_cast<TQVObject*>(groups.GetByID(id));
        ASSERT_NE(group, nullptr) << id;
        ASSERT_TRUE(group->SetLabel(names[id]));
    }
    TMixerSnapshot& snapshot = NewSnapshot();
    // 0x05 has bits 0 and 2 set, which pick Producers and Engineers; Guests has id 1 and is left
    // out.
    ASSERT_GE(snapshot.SetPropValue(u"AuthGroup", 0x05u), 0);
    EXPECT_EQ(snapshot.GetPropertyText(u"AuthGroup", nullptr, u"?"), u"Producers, Engineers");
}

// The mixers' bits are repaired on every walk and mean nothing to the user; the groups' are
// listed.
TEST_F(MixerSnapshotTest, OnlyTheRepairOfTheAuthorisationGroupsIsListed)
{
    TMixerSnapshot& snapshot = NewSnapshot();
    // 0x20 is bit 5, beyond the mixers 0 to 3 that this device can hold.
    ASSERT_GE(snapshot.SetPropValue(u"LoadableTo", 0x20u), 0);
    ASSERT_FALSE(snapshot.ValidData());
    Bo_ns::TQXMResultInfos results(nullptr, 1, u"Results", 0);
    EXPECT_TRUE(snapshot.FixData(&results));
    // The repair reports success but lists nothing. The same result list is used again below, so
    // it has to be empty at this point.
    EXPECT_EQ(results.Size(), 0u);

    // Group 7 taken away, its bit names no group.
    Project->GlobalData().GetAdministration()->GetAuthGroups().Resize(7);
    // 0x80 is bit 7, while the groups left after the resize have ids 0 to 6.
    ASSERT_GE(snapshot.SetPropValue(u"AuthGroup", 0x80u), 0);
    ASSERT_FALSE(snapshot.ValidData());
    EXPECT_TRUE(snapshot.FixData(&results));
    ASSERT_EQ(results.Size(), 1u);
    auto* info = dynamic_cast<Bo_ns::IQXMResultInfo*>(results.GetByIndex(0));
    ASSERT_NE(info, nullptr);
    // The entry names the property that was repaired, and is found here by its name in capitals.
    EXPECT_TRUE(info->IsPropertyName(u"AUTHGROUP"));
}

TEST_F(MixerSnapshotTest, ANewRowHoldsOneEmptyEntryPerPossibleMixer)
{
    const std::int32_t mixers = Device().GetMaxMixers();
    // The expected rows below have four entries because of this limit.
    ASSERT_EQ(mixers, 4);
    TMixerSnapshotChannel& row = NewRow();
    EXPECT_EQ(EntriesOf(row), TEntries(4, 0));
    EXPECT_EQ(row.GetTypeText(), u"MAP CH");
    EXPECT_EQ(row.AsQVO(), &row);

    // Outside a device there is no limit to ask.
    TMixerSnapshotChannel alone(nullptr);
    // Made directly rather than through a list, so the defaults are asked for here.
    alone.SetDefaults();
    EXPECT_TRUE(EntriesOf(alone).empty());

    // A device that holds fewer mixers, and one whose limit was lowered after a row was made.
    Testing::TConstantsDevice device{Project.get(), 66};
    // The limit drops from 4 to 2 in the last round, after a row was made under the higher one, so
    // a remembered limit would show.
    for (const std::int32_t limit : {1, 4, 2}) {
        SCOPED_TRACE(limit);
        device.Consts[u"RESOURCE.MAX_MIXERS"] = limit;
        auto& other = dynamic_cast<TMixerSnapshotChannel&>(Append(device.GetSnapshotChannels()));
        EXPECT_EQ(EntriesOf(other), TEntries(static_cast<std::size_t>(limit), 0));
        // Five entries exceed each of the limits and some are not 0, so restoring the defaults has
        // to both shorten and clear the row.
        SetEntries(other, {3, 0, 0, 0, 5});
        other.SetDefaults();
        EXPECT_EQ(EntriesOf(other), TEntries(static_cast<std::size_t>(limit), 0));
    }
}

// One operation on one row, with the entries before and after it.
struct TRowCase
{
    const char* Name;
    TEntries Before;
    enum
    {
        Assign,
        Clear,
        Taken,
        Count
    } Operation;
    std::uint16_t ID;
    // The mixer's index for Assign, but the new number of entries for Count.
    std::uint8_t Mixer;
    TEntries After;
    // Matters for Taken alone; the other operations leave the result false.
    bool IsTaken = false;
};

TEST_F(MixerSnapshotTest, TheRowOperationsKeepOneChannelPerRow)
{
    // Assigning 7 to mixer 2 in {5, 0, 0, 9} empties the other entries, which keeps a row to one
    // channel. A mixer index past the end makes the row grow: index 5 gives six entries. Clearing
    // empties just the entries equal to the id. The wide ids guard against comparing in 8 bits,
    // where 300 would become 44: channel 44 must see 300 as another channel, and clearing 300 must
    // leave 44 alone.
    const TRowCase cases[] = {
        {"assign", {5, 0, 0, 9}, TRowCase::Assign, 7, 2, {0, 0, 7, 0}},
        {"assign grows", {0, 0, 0, 0}, TRowCase::Assign, 7, 5, {0, 0, 0, 0, 0, 7}},
        {"own channel", {0, 7, 0, 0}, TRowCase::Taken, 7, 0, {0, 7, 0, 0}, false},
        {"free row", {0, 0, 0, 0}, TRowCase::Taken, 7, 0, {0, 0, 0, 0}, false},
        {"other channel", {0, 7, 3, 0}, TRowCase::Taken, 7, 0, {0, 7, 3, 0}, true},
        {"wide id", {300, 0}, TRowCase::Taken, 44, 0, {300, 0}, true},
        {"clear", {7, 0, 7, 2}, TRowCase::Clear, 7, 0, {0, 0, 0, 2}},
        {"clear wide id", {300, 44}, TRowCase::Clear, 300, 0, {0, 44}},
        {"shrink", {1, 2, 3, 4}, TRowCase::Count, 0, 2, {1, 2}},
        {"grow", {1}, TRowCase::Count, 0, 3, {1, 0, 0}},
        {"empty", {1, 2}, TRowCase::Count, 0, 0, {}},
    };
    for (const TRowCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case gets a new row, so no entries pass from one case to the next.
        TMixerSnapshotChannel& row = NewRow();
        SetEntries(row, test.Before);
        bool taken = false;
        switch (test.Operation) {
        case TRowCase::Assign:
            row.AssignFaderChannel(test.ID, test.Mixer);
            break;
        case TRowCase::Clear:
            row.ClearFaderChannel(test.ID);
            break;
        case TRowCase::Taken:
            taken = row.IsTakenByOther(test.ID);
            break;
        case TRowCase::Count:
            row.SetMixerCount(test.Mixer);
            break;
        }
        EXPECT_EQ(EntriesOf(row), test.After);
        EXPECT_EQ(taken, test.IsTaken);
    }
}

TEST_F(MixerSnapshotTest, RowChangesAreRecordedInsideAnEditOperation)
{
    TMixerSnapshotChannel& row = NewRow();
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    row.AssignFaderChannel(7, 1);
    row.ClearFaderChannel(7);
    undo.EndEditOperation(u"Test");
    const std::vector<std::string> labels = Testing::LastUndoLabels(undo);
    // One recorded step for the assignment and one for the clearing.
    ASSERT_EQ(labels.size(), 2u);
    // Finding the text at position 0 makes this a test of how the label begins.
    for (const std::string& label : labels)
        EXPECT_EQ(label.rfind("Update SnapshotChannels", 0), 0u) << label;
    // One undo takes back both changes. Had it reversed the clearing alone, channel 7 would be
    // back at index 1.
    undo.Undo();
    EXPECT_EQ(EntriesOf(row), TEntries(4, 0));

    // Outside an edit operation nothing is recorded, and the row changes all the same.
    const Bo_ns::IUndoStep* last = undo.GetLastStep();
    row.AssignFaderChannel(9, 0);
    EXPECT_EQ(EntriesOf(row), (TEntries{9, 0, 0, 0}));
    row.ClearFaderChannel(9);
    EXPECT_EQ(EntriesOf(row), TEntries(4, 0));
    // The same step is still the last one, so neither change outside the operation was recorded.
    EXPECT_EQ(undo.GetLastStep(), last);
    EXPECT_EQ(undo.GetSavedCount(false), 0);
}

TEST_F(MixerSnapshotTest, TheRowWritesItsEntriesUnlessValuesOnly)
{
    TMixerSnapshotChannel& row = NewRow();
    (void)row.SetLabel(u"Desk");
    // Mixer 3 is the last of the four, so the row becomes {0, 0, 0, 12}.
    row.AssignFaderChannel(12, 3);
    // Block 1 holds the values and block 2 the entries, which are skipped when only values are
    // written.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(row, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(row, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
    TMixerSnapshotChannel copy(&Device().GetSnapshotChannels());
    ASSERT_EQ(Read(Write(row), copy), Bo_ns::frOk);
    EXPECT_EQ(EntriesOf(copy), (TEntries{0, 0, 0, 12}));
    // The label comes back along with the entries, unlike a snapshot's label, which is dropped.
    EXPECT_EQ(copy.GetLabel(), u"Desk");
}

}  // namespace
