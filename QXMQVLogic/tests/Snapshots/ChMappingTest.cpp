// The snapshot channel mapping controller: its columns, the in-place editors it describes and
// the edits they end in.

#include "SnapshotsFixture.h"

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/MixerSnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Snapshots/Ctrlchmapping.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerChMapping;
using Qxm_ctrls::TInplaceEditorDesc;

// Sets up three fader channels named A, B and C, mappings whose one entry is 0, and a controller
// on the device. Column 0 is the number, column 1 the label, and column 2 the channel for mixer 0.
class ChMappingTest : public SnapshotsFixture
{
protected:
    ChMappingTest()
    {
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
            if (!channel)
                throw std::runtime_error("no channel");
            (void)channel->AsQVO()->AsEditObject()->SetLabel(name);
            // Mapping entries are 16 bits wide, so the ids are narrowed here to compare directly
            // with them.
            Channels.push_back(static_cast<std::uint16_t>(channel->AsQVO()->AsBO()->GetID()));
        }
        // Each new fader channel has a mapping of its own; the tests start from none used.
        Bo_ns::TBOBaseVector& rows = *Device->GetSnapshotChannels().AsVector();
        for (std::uint32_t row = 0; row < rows.Size(); ++row) {
            auto* mapping = dynamic_cast<Qvd_ns::TMixerSnapshotChannel*>(rows.GetByIndex(row));
            if (!mapping)
                throw std::runtime_error("no mapping");
            // Emptying the entries first makes entry 0 a new one filled with 0; resizing straight
            // to 1 could keep the channel id that was there.
            mapping->GetMixersChannelID().Resize(0, 0);
            mapping->GetMixersChannelID().Resize(1, 0);
            Mappings.push_back(mapping);
        }
        // The tests use Mappings[0] and Mappings[1] without a check of their own.
        if (Mappings.size() < 2)
            throw std::runtime_error("too few mappings");
        // Made last, so the controller starts from the channels and the cleared mappings.
        Controller = Make<TEditControllerChMapping>(Device->AsQVO()->AsBO());
    }
    static void
    SetEntry(Qvd_ns::TMixerSnapshotChannel& mapping, std::uint32_t mixer, std::uint16_t id)
    {
        // Writes to the data directly, past the controller, which lets a test change a mapping
        // behind an editor's back. The entries grow as needed: mixer 2 on a single entry resizes
        // to 3, and the new ones hold 0.
        Bo_ns::TBVVector<std::uint16_t>& entries = mapping.GetMixersChannelID();
        if (entries.Size() <= mixer)
            entries.Resize(mixer + 1, 0);
        entries[mixer] = id;
    }
    static std::uint16_t Entry(Qvd_ns::TMixerSnapshotChannel& mapping, std::uint32_t mixer)
    {
        // The entry has to exist already; the constructor gives each mapping entry 0.
        return mapping.GetMixersChannelID()[mixer];
    }
    TInplaceEditorDesc Editor(std::int32_t row, std::int32_t column)
    {
        TInplaceEditorDesc editor;
        // The description is built anew from the current data at each call, so one fetched earlier
        // keeps the items of its own time.
        Controller->CreateEditor({}, Controller->GetElementObject(nullptr, row), column, editor);
        return editor;
    }
    static std::vector<std::string> ItemTexts(const TInplaceEditorDesc& editor)
    {
        std::vector<std::string> texts;
        for (const TInplaceEditorDesc::TItem& item : editor.Items)
            texts.push_back(Platform::UStringToUtf8(item.Text));
        return texts;
    }
    /// The item the edit link would select: the one whose text is the cell's.
    std::string Selected(std::int32_t row, std::int32_t column)
    {
        const std::string cell = Text(*Controller, row, column);
        for (const std::string& item : ItemTexts(Editor(row, column)))
            if (item == cell)
                return item;
        // The empty string means that no item matches, which differs from a match on "(none)".
        return "";
    }
    void Edit(std::int32_t row, std::int32_t column, const char16_t* text)
    {
        // The row is both selected and passed as the element, so the edit finds the same mapping
        // whichever of the two it goes by.
        SelectOnly(*Controller, {row});
        Controller->EditChanged({}, Controller->GetElementObject(nullptr, row), column, text);
    }

    // Ids in the order of insertion: index 0 is A, 1 is B and 2 is C.
    std::vector<std::uint16_t> Channels;
    // Not owned: the pointers lead into the device's vector of snapshot channels, in row order.
    std::vector<Qvd_ns::TMixerSnapshotChannel*> Mappings;
    std::unique_ptr<TFillCounting<TEditControllerChMapping>> Controller;
};

TEST_F(ChMappingTest, TheDevicesMappingsWithNumberLabelAndChannelPerMixer)
{
    ASSERT_EQ(Rows(*Controller), static_cast<std::int32_t>(Mappings.size()));
    EXPECT_EQ(Controller->GetDevice(), Device);
    EXPECT_EQ(Controller->GetControllerTypeID(), 0x0112003Eu);
    EXPECT_EQ(Controller->GetElementTypeName(), u"Channel Mapping");
    SetEntry(*Mappings[0], 0, Channels[1]);
    // No channel made here is expected to have id 999, so the cell reads "(unknown)". An entry of
    // 0 is a different case and reads "(none)".
    SetEntry(*Mappings[1], 0, 999);
    EXPECT_EQ(Text(*Controller, 1, 0), "2");
    EXPECT_EQ(Text(*Controller, 0, 1), Platform::UStringToUtf8(Mappings[0]->GetLabel()));
    EXPECT_EQ(Text(*Controller, 0, 2), "B");
    EXPECT_EQ(Text(*Controller, 1, 2), "(unknown)");
    SetEntry(*Mappings[1], 0, 0);
    EXPECT_EQ(Text(*Controller, 1, 2), "(none)");
}

TEST_F(ChMappingTest, AnythingButTheNumberMayBeEdited)
{
    Bo_ns::IQXMEditObject* row = Controller->GetElementObject(nullptr, 0);
    for (const auto& [column, expected] :
         std::vector<std::pair<std::int32_t, bool>>{{0, false}, {1, true}, {2, true}, {3, true}}) {
        // Starts as true, so the number column passes only if AllowEdit really writes false.
        bool allowed = true;
        Controller->AllowEdit({}, row, column, allowed);
        EXPECT_EQ(allowed, expected) << column;
    }
    const TInplaceEditorDesc label = Editor(0, 1);
    EXPECT_EQ(label.Kind, TInplaceEditorDesc::TKind::ekLineEdit);
    EXPECT_EQ(label.MaxLength, 16);
}

TEST_F(ChMappingTest, AChannelAnotherMappingUsesIsOfferedOnlyToThatOne)
{
    SetEntry(*Mappings[1], 0, Channels[0]);
    const TInplaceEditorDesc first = Editor(0, 2);
    EXPECT_EQ(first.Kind, TInplaceEditorDesc::TKind::ekDropDown);
    // Mapping 1 holds A, so row 0 is offered B and C, while row 1 still gets A because the use is
    // its own. A failure stops the test here, since the items are indexed next.
    ASSERT_EQ(ItemTexts(first), (std::vector<std::string>{"(none)", "B", "C"}));
    EXPECT_EQ(first.Items[0].Value, 0);
    EXPECT_EQ(first.Items[1].Value, Channels[1]);
    EXPECT_EQ(ItemTexts(Editor(1, 2)), (std::vector<std::string>{"(none)", "A", "B", "C"}));
    EXPECT_EQ(Selected(1, 2), "A");
    // Entry 0 selects "(none)"; an unknown channel selects nothing.
    EXPECT_EQ(Selected(0, 2), "(none)");
    SetEntry(*Mappings[0], 0, 999);
    EXPECT_EQ(Selected(0, 2), "");
}

TEST_F(ChMappingTest, ChoosingAChannelIsOneStepAndTheSameAgainNone)
{
    const std::uint32_t steps = UndoStepCount();
    const std::int32_t fills = Controller->Fills;
    Edit(0, 2, u"C");
    EXPECT_EQ(Entry(*Mappings[0], 0), Channels[2]);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // rfind with position 0 tests for a prefix, so the undo text may go on after these words.
    EXPECT_EQ(LastUndoText().rfind("Set MX Snapshot Channel Mapping", 0), 0u) << LastUndoText();
    EXPECT_GT(Controller->Fills, fills);

    const std::int32_t after = Controller->Fills;
    SelectOnly(*Controller, {0});
    // The entry already holds C, so the call reports no change and adds neither an undo step nor a
    // refill.
    EXPECT_FALSE(Controller->SetMappingForSelection(0, Channels[2]));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Controller->Fills, after);
    Undo();
    // A single undo leads back to 0, which confirms that the repeated choice left no step of its
    // own.
    EXPECT_EQ(Entry(*Mappings[0], 0), 0);
}

TEST_F(ChMappingTest, AChannelTakenMeanwhileOrUnknownTextIsRefused)
{
    // Fetched while A is still free: "(none)" and three channels make four items. The list is out
    // of date once the other mapping takes A, and the edit is judged by the data at that moment.
    const TInplaceEditorDesc offered = Editor(0, 2);
    ASSERT_EQ(ItemTexts(offered).size(), 4u);
    // The other mapping takes A while the editor is open.
    SetEntry(*Mappings[1], 0, Channels[0]);
    Edit(0, 2, u"A");
    EXPECT_EQ(Entry(*Mappings[0], 0), 0);
    Edit(0, 2, u"no such channel");
    EXPECT_EQ(Entry(*Mappings[0], 0), 0);
    // "(none)" replaces what there is.
    SetEntry(*Mappings[0], 0, Channels[1]);
    // The entry was set to B just before, because a refused edit could not be told from an
    // accepted one if it were 0 already.
    Edit(0, 2, u"(none)");
    EXPECT_EQ(Entry(*Mappings[0], 0), 0);
}

TEST_F(ChMappingTest, ALabelIsCutToSixteenAndAnEmptyOneShowsTheDefault)
{
    const std::string before = Text(*Controller, 0, 1);
    // Twenty letters, A to T; the first sixteen end at P.
    Edit(0, 1, u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Text(*Controller, 0, 1), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Text(*Controller, 1, 1), Platform::UStringToUtf8(Mappings[1]->GetLabel()));
    EXPECT_EQ(LastUndoText().rfind("Rename MX Snapshot Channel Mapping", 0), 0u) << LastUndoText();
    Edit(0, 1, u"");
    // The text from before the rename serves as the default label, so the test depends on no fixed
    // wording.
    EXPECT_EQ(Text(*Controller, 0, 1), before);
}

TEST_F(ChMappingTest, ADeviceIsTheOnlyContext)
{
    auto onMixer = Make<TEditControllerChMapping>(Mixer->AsQVO()->AsBO());
    EXPECT_EQ(Rows(*onMixer), 0);
    EXPECT_EQ(onMixer->GetMappings(), nullptr);
}

}  // namespace Testing
