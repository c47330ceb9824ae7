// The I/O unit browser: its browse modes, the unit list filtered by a keyword of the hardware
// database, the drags of the connections mode, the parts menu and its sleep around another
// controller's mode switch.

#include "IOUnitFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PartsMenu.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TCtrlIOUnitBrowseData;
using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;
using Qvlogic_ns::TQXMUnitDragCtrlObj;

namespace {

/// Records the unit edits the browser runs; the test of one may be answered.
class TRecordingBrowse : public TQXMEditCtrlIOUnitBrowse
{
public:
    using TQXMEditCtrlIOUnitBrowse::TQXMEditCtrlIOUnitBrowse;

    // Sees the browser's actions before the base class does. The trial of an edit and the edit
    // itself both arrive here as TestEditAction and differ in the edit type, so one accepted drop
    // leaves two entries in Edits.
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        // The cast gives null for null params and for other drag classes; such actions go straight
        // to the base class unrecorded.
        auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
        if (drag && actionID == TestEditAction) {
            Edits.push_back(drag->GetEditType());
            // The row count is taken while the edit is under way, so a test can tell whether the
            // lists were already emptied at that moment.
            RowsAtEdit.push_back(GetElementCount(nullptr, false, true));
            // With an Answer the result is set here and the base class never gets the edit.
            // Without one the edit is recorded and then still goes on to the base class.
            if (Answer) {
                drag->SetEditResult(*Answer);
                handled = true;
                return true;
            }
        }
        return TQXMEditCtrlIOUnitBrowse::DoOnAction(actionID, params, handled, updateView);
    }

    // Edits and RowsAtEdit grow together: the same index in both belongs to the same edit.
    std::vector<std::int32_t> Edits;
    std::vector<std::int32_t> RowsAtEdit;
    // Left empty, edits take their real course. Once set, it answers the trial and the edit alike
    // until it is changed.
    std::optional<std::int32_t> Answer;
};

}  // namespace

// The browsers of these tests are made by mode number and read through their root rows. Modes 1,
// 2, 5 and 7 are given the device's block as context, while the connections mode 6 is given the
// block of one unit.
class IOUnitBrowseTest : public IOUnitFixture
{
protected:
    void SetUp() override
    {
        IOUnitFixture::SetUp();
        Qvlogic_ns::RegisterProductControlClasses();
    }
    // The mode travels in the init record, a local that is gone once the browser is returned. The
    // control handle is empty, so a test that needs a view attaches a control itself. The context
    // may be null and be set later.
    std::unique_ptr<TRecordingBrowse> MakeBrowser(std::int32_t mode, Bo_ns::IBlockObject* context)
    {
        const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(Platform::Ui::TControlHandle(), nullptr,
                                                            mode, 0);
        return Make<TRecordingBrowse>(context, nullptr, &init);
    }
    // Reads one column of the root rows in list order. Column 0 is the row's own text; in the
    // connections mode column 1 is the connected peer.
    static std::vector<std::string> Texts(Qxm_ctrls::TQXMEditControllerBase& c,
                                          std::int32_t column = 0)
    {
        std::vector<std::string> texts;
        std::int32_t index = 0;
        for (Bo_ns::IQXMEditObject* element : Elements(c))
            texts.push_back(Platform::UStringToUtf8(c.GetElementText(element, column, index)));
        return texts;
    }
    // Gives null when the element at the index is no browse row. Most callers use the result
    // directly, so a test has to be sure of the number of rows first.
    static TCtrlIOUnitBrowseData* Row(Qxm_ctrls::TQXMEditControllerBase& c, std::int32_t index)
    {
        return dynamic_cast<TCtrlIOUnitBrowseData*>(c.GetElementObject(nullptr, index));
    }
    std::string UnitText(Qvd_ns::IIOUnit& unit)
    {
        return Platform::UStringToUtf8(Qvlogic_ns::UnitCaption(unit));
    }
};

// With the context device alone in the project, mode 1 fills its list with one placeholder row
// instead of leaving it empty. A second device replaces that row; it is not added below it.
TEST_F(IOUnitBrowseTest, OtherDevicesOrAPlaceholder)
{
    auto browser = MakeBrowser(1, DeviceBlock());
    EXPECT_EQ(Texts(*browser), (std::vector<std::string>{"(no other devices present)"}));
    EXPECT_EQ(browser->GetControllerTypeID(), 0x01120057u);

    Qvd_ns::IBaseDevice& second = AddDevice();
    (void)second.AsQVO()->AsEditObject()->SetLabel(u"Second");
    browser->UpdateObjectsList();
    EXPECT_EQ(Texts(*browser), (std::vector<std::string>{"Second"}));
    // The device number is not the row index: the context device is number 1 and is left out, so
    // row 0 carries device 2.
    EXPECT_EQ(Row(*browser, 0)->GetDevice(), 2);
    EXPECT_EQ(browser->AsQVObject(Row(*browser, 0)), second.AsQVO());
}

TEST_F(IOUnitBrowseTest, TheAllUnitsRootStandsForTheDevice)
{
    // Both modes start with the same single root row. It has no unit behind it and answers with
    // the device's object, so actions on the root reach the device.
    for (const std::int32_t mode : {2, 5}) {
        SCOPED_TRACE(mode);
        auto browser = MakeBrowser(mode, DeviceBlock());
        ASSERT_EQ(Texts(*browser), (std::vector<std::string>{"All Units"}));
        EXPECT_EQ(browser->AsQVObject(Row(*browser, 0)), Device->AsQVO());
        // Option 4 is set in these modes and clear in the connections mode, which the next test
        // checks.
        EXPECT_TRUE(browser->GetOptions()->Contains(4));
    }
}

TEST_F(IOUnitBrowseTest, TheConnectionsModeListsThePortsAndTheirPeers)
{
    // The context here is the block of Host, so the rows are the ports of that unit and not units.
    auto browser = MakeBrowser(6, BlockOf(*Host));
    EXPECT_FALSE(browser->GetOptions()->Contains(4));
    EXPECT_FALSE(browser->GetNotifyAppOnFocus());
    const std::vector<std::string> ports = Texts(*browser);
    // Rows 0 and 2 are read below: the first port is connected to Display, the third is free.
    ASSERT_GE(ports.size(), 3u);
    const std::vector<std::string> peers = Texts(*browser, 1);
    EXPECT_EQ(peers[0], UnitText(*Display) + "."
                            + Platform::UStringToUtf8(Qvlogic_ns::UnitPortName(*Display, 1)));
    EXPECT_EQ(peers[2], "");
    // The word of a far end holds the unit number in the upper 16 bits and the port in the lower
    // ones: unit 2, port 1 gives 0x00020001. A free port gives 0, which is why zero can stand for
    // no peer.
    EXPECT_EQ(Row(*browser, 0)->GetFarEnd().Word(), (NumberOf(*Display) << 16) | 1u);
    EXPECT_EQ(Row(*browser, 0)->GetFarEndText(), Platform::Utf8ToUString(peers[0]));
    EXPECT_EQ(Row(*browser, 2)->GetFarEnd().Word(), 0u);
    // An element that is no browse row has no text of its own.
    std::int32_t index = 0;
    EXPECT_EQ(browser->GetElementText(Host->AsEditObject(), 0, index), u"dataobject invalid");
}

// The dragged row is the connected port 0. Whether the row it is dropped on has a peer decides the
// edit: a free port makes it a reconnect, a connected one a swap. Each case expects the matching
// trial type first and then the edit type.
TEST_F(IOUnitBrowseTest, AConnectedPortDraggedOntoAnotherPortTestsAndRunsTheEdit)
{
    struct TCase
    {
        const char* Name;
        std::int32_t Hit;
        bool HitConnected;
        std::int32_t Test;
        std::int32_t Do;
    };
    // Used for its unit number: the connected case needs a peer other than Display to write into
    // the hit row.
    Qvd_ns::TIOUnit& second = AddUnit(DisplayPart);
    const TCase cases[] = {
        {"onto a free port", 2, false, Qvlogic_ns::uet_ReConnectUnitAccept,
         Qvlogic_ns::uet_ReConnectUnit},
        {"onto a connected port", 2, true, Qvlogic_ns::uet_SwapUnitsAccept,
         Qvlogic_ns::uet_SwapUnits},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto browser = MakeBrowser(6, BlockOf(*Host));
        // The trial and the edit are both answered by the recorder, so the base class does not
        // carry them out on Host and the second case starts from the same connection as the first.
        browser->Answer = Qvlogic_ns::uer_Accepted;
        TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), browser.get());
        drag.AddSrcObject(Row(*browser, 0), false);
        // The host has one port a display fits: the hit row is told it has a peer.
        if (c.HitConnected)
            Row(*browser, c.Hit)
                ->SetFarEnd(
                    Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(NumberOf(second)), 1), u"",
                    u"", u"");
        // The far end of the hit row has to be set before the drag is judged, since the edit type
        // is chosen from it.
        drag.AddHitObject(Row(*browser, c.Hit), false);
        // Dragging over runs the trial edit and leaves its outcome in the drag object, where the
        // drop finds it.
        EXPECT_TRUE(browser->DoDragOver(&drag));
        EXPECT_TRUE(drag.GetAccept());
        EXPECT_EQ(drag.GetSourceIdent().Unit, NumberOf(*Host));
        // Both rows are ports of Host, so a target unit of Display can only come from the peer of
        // the dragged port, not from the hit row itself.
        EXPECT_EQ(drag.GetTargetIdent().Unit, NumberOf(*Display));
        // Counted after the trial and before the drop, as the number the list has to come back to.
        const std::int32_t rows = browser->GetElementCount(nullptr, false, true);
        browser->DoDragDrop(&drag);
        // One entry comes from the drag over and one from the drop: the drop relies on the stored
        // acceptance and does not repeat the trial.
        EXPECT_EQ(browser->Edits, (std::vector<std::int32_t>{c.Test, c.Do}));
        // The edit itself runs on emptied lists; they are filled again after it.
        EXPECT_EQ(browser->RowsAtEdit, (std::vector<std::int32_t>{rows, 0}));
        EXPECT_EQ(browser->GetElementCount(nullptr, false, true), rows);
    }
}

TEST_F(IOUnitBrowseTest, APortOntoItselfOrARefusedTestDropsNothing)
{
    auto browser = MakeBrowser(6, BlockOf(*Host));
    // Source and hit are the same row. The drag over is turned down before a trial is made, so
    // Edits stays empty.
    TQXMUnitDragCtrlObj self(Platform::Ui::TControlHandle(), browser.get());
    self.AddSrcObject(Row(*browser, 0), false);
    self.AddHitObject(Row(*browser, 0), false);
    EXPECT_FALSE(browser->DoDragOver(&self));
    EXPECT_FALSE(self.GetAccept());
    EXPECT_TRUE(browser->Edits.empty());

    browser->Answer = Qvlogic_ns::uer_NotAccepted;
    TQXMUnitDragCtrlObj refused(Platform::Ui::TControlHandle(), browser.get());
    refused.AddSrcObject(Row(*browser, 0), false);
    refused.AddHitObject(Row(*browser, 2), false);
    // A refused trial still returns true, because the two rows do make up an edit. The refusal
    // shows in GetAccept alone, so a caller must look at both.
    EXPECT_TRUE(browser->DoDragOver(&refused));
    EXPECT_FALSE(refused.GetAccept());
    browser->DoDragDrop(&refused);
    // The single entry is the trial of the drag over; the drop added none.
    EXPECT_EQ(browser->Edits.size(), 1u);
    // The connected item is packed like a far end word, so shifting by 16 leaves the unit number:
    // 0x00020001 gives 2.
    EXPECT_EQ(Host->GetConnectedItem(MountPort) >> 16, NumberOf(*Display));
}

TEST_F(IOUnitBrowseTest, TheConnectionsModeSetsUpTwoColumns)
{
    // The views made by the factory write into this log by reference, so it is declared before the
    // browser that owns them.
    TCallLog log;
    TRecordingTreeView* view = nullptr;
    // The factory is set for the whole process, not for one browser, and its lambda refers to
    // locals of this test.
    Qxm_ctrls::SetVisualizerFactory(
        [&](Qxm_ctrls::TQXMEditControllerBase& controller, Platform::Ui::TControlHandle control) {
            auto made = std::make_unique<TRecordingTreeView>(&controller, control, "tree", log);
            // The browser side takes ownership of the view; the raw pointer kept here is good for
            // as long as the browser in the block below lives.
            view = made.get();
            return made;
        });
    // Only the address matters: it makes a handle that is not null, so that the browser asks the
    // factory for a view.
    int control = 0;
    {
        auto browser = MakeBrowser(6, nullptr);
        ASSERT_TRUE(browser->SetGUIControl(Platform::Ui::TControlHandle(&control), true));
        ASSERT_NE(view, nullptr);
        // The context follows the control, so the view is already there when the columns are set
        // up.
        browser->SetContext(BlockOf(*Host), true, nullptr);
        EXPECT_EQ(view->Columns, (std::vector<std::string>{"Port 100 0", "Connected to 200 0"}));
        ASSERT_FALSE(view->Calls.empty());
        // Only the last call is compared, so earlier calls to the view may change without breaking
        // this test.
        EXPECT_EQ(view->Calls.back(), "no lines");
        // Leaving the connections mode has to undo what it set up: the columns go, and the focus
        // notification, off in mode 6, is on again.
        browser->SetBrowseMode(3);
        EXPECT_TRUE(view->Columns.empty());
        ASSERT_FALSE(view->Calls.empty());
        EXPECT_EQ(view->Calls.back(), "cell");
        EXPECT_TRUE(browser->GetNotifyAppOnFocus());
    }
    Qxm_ctrls::SetVisualizerFactory(nullptr);
}

TEST_F(IOUnitBrowseTest, TheUnitListShowsAndRemovesOnlyTheKeywordsTypes)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    auto browser = MakeBrowser(7, DeviceBlock());
    // The three rows are Host, Display and the unit just added, which comes last and so is row 2.
    ASSERT_EQ(Elements(*browser).size(), 3u);
    // Without a keyword the rows are in the list, yet row 0 is not visible. The keyword filter
    // works on visibility and does not take rows out.
    EXPECT_FALSE(browser->IsElementVisible(Row(*browser, 0)));

    EXPECT_TRUE(browser->SetFilter(u"IO_UNITS_SHOWALWAYS"));
    // SetFilter returns whether the filter changed, so setting the same keyword again gives false.
    EXPECT_FALSE(browser->SetFilter(u"IO_UNITS_SHOWALWAYS"));
    ASSERT_EQ(browser->GetFilterObjects().Count(), 1u);
    EXPECT_FALSE(browser->IsElementVisible(Row(*browser, 0)));
    EXPECT_TRUE(browser->IsElementVisible(Row(*browser, 2)));
    EXPECT_EQ(Row(*browser, 2)->GetUnit(), NumberOf(levels));

    Qxm_ctrls::TQXMEditControllerAction remove = Qxm_ctrls::ecaDelete;
    (void)browser->ClearSelection(false);
    // The selection is emptied before each check, so that the answer for deleting depends on this
    // one row. Row 0 is hidden by the filter and may not be deleted; row 2 matches the keyword and
    // may.
    ASSERT_TRUE(browser->SelectIndex(0));
    EXPECT_FALSE(browser->IsActionEnabled(remove, nullptr));
    (void)browser->ClearSelection(false);
    ASSERT_TRUE(browser->SelectIndex(2));
    EXPECT_TRUE(browser->IsActionEnabled(remove, nullptr));
}

// Unlike the keyword, the kind filter takes rows out of the list itself, so the tests count
// elements and do not ask for visibility.
TEST_F(IOUnitBrowseTest, TheUnitKindFilterNarrowsTheUnitsAndThePorts)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    auto browser = MakeBrowser(7, DeviceBlock());
    ASSERT_EQ(Elements(*browser).size(), 3u);
    const std::int32_t kind = levels.GetUnitKind();
    browser->SetUnitKindFilter(kind);
    const std::size_t ofKind = Elements(*browser).size();
    // At least the added unit is of its own kind. The others may share that kind, hence a range
    // and not an exact count.
    ASSERT_GE(ofKind, 1u);
    ASSERT_LE(ofKind, 3u);
    for (std::size_t index = 0; index < ofKind; ++index)
        EXPECT_EQ(Device->GetIOUnit(Row(*browser, static_cast<std::int32_t>(index))->GetUnit())
                      ->GetUnitKind(),
                  kind);
    // A kind no unit has lists nothing; 0 lists every unit again.
    browser->SetUnitKindFilter(0x7FFF);
    EXPECT_TRUE(Elements(*browser).empty());
    browser->SetUnitKindFilter(0);
    EXPECT_EQ(Elements(*browser).size(), 3u);

    auto ports = MakeBrowser(6, BlockOf(*Host));
    ASSERT_FALSE(Elements(*ports).empty());
    // The same filter works on the connections mode: Host has ports, but none is left for a kind
    // that no unit has.
    ports->SetUnitKindFilter(0x7FFF);
    EXPECT_TRUE(Elements(*ports).empty());
}

TEST_F(IOUnitBrowseTest, AMixersDefaultUnitIsNoRowOfTheUnits)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    (void)levels.SetMixerID(0);
    auto browser = MakeBrowser(7, DeviceBlock());
    // The numbers before the default unit exists are the measure; the list must be the same after
    // the refresh, although the device then has one more unit.
    const std::vector<std::uint32_t> listed = UnitNumbers(*browser);
    ASSERT_FALSE(listed.empty());
    Qvd_ns::IVirtualMixer* mixer = Device->GetVirtualMixer(0);
    ASSERT_NE(mixer, nullptr);
    // Asking the mixer brings its default unit for this part into being. The check of
    // IsDefaultUnit makes sure that the refresh below really has such a unit to leave out.
    Qvd_ns::IIOUnit* made = mixer->GetDefaultUnit(LevelsPart);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->AsIOUnitObject()->IsDefaultUnit());
    browser->UpdateObjectsList();
    EXPECT_EQ(UnitNumbers(*browser), listed);
    // Under "All Units" too.
    auto tree = MakeBrowser(2, DeviceBlock());
    Bo_ns::TObjectsList* units = nullptr;
    // GetChildList returns the children through the reference, so the pointer starts as null and
    // is checked as well as the result.
    ASSERT_TRUE(tree->GetChildList(tree->GetElementObject(nullptr, 0), units));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->Count(), listed.size());
}

TEST_F(IOUnitBrowseTest, ARenameOrALabelEditMakesTheCaptionsAgain)
{
    const std::int32_t actions[] = {Qxm_ctrls::ecaRename,
                                    TQXMEditCtrlIOUnitBrowse::InterfaceLabelAction};
    for (const std::int32_t action : actions) {
        SCOPED_TRACE(action);
        // Made anew for each action and before the rename, so its rows hold the caption from
        // before the new label.
        auto browser = MakeBrowser(7, DeviceBlock());
        ASSERT_FALSE(Elements(*browser).empty());
        TCtrlIOUnitBrowseData* row = Row(*browser, 0);
        Qvd_ns::IIOUnit* unit = Device->GetIOUnit(row->GetUnit());
        ASSERT_NE(unit, nullptr);
        (void)unit->AsQVO()->AsEditObject()->SetLabel(
            Platform::Utf8ToUString("Renamed " + std::to_string(action)));
        const Platform::UString caption = Qvlogic_ns::UnitCaption(*unit);
        // A row keeps its caption as stored text, so after the label change it is out of date
        // until the browser is told. Without this check the test could pass with nothing to
        // update.
        ASSERT_NE(row->GetLabelValue()->GetText(), caption);
        // Another action leaves the stored caption alone.
        browser->NotifyElementsChanged(Qxm_ctrls::ecaAdd, {0});
        EXPECT_NE(row->GetLabelValue()->GetText(), caption);
        browser->NotifyElementsChanged(action, {0});
        // The row pointer is still the one fetched before: the caption is renewed in place, and
        // the row is not replaced.
        EXPECT_EQ(row->GetLabelValue()->GetText(), caption);
    }
}

TEST_F(IOUnitBrowseTest, AUnitsRowAsksTheUnitForItsTagAndOtherRowsShowNone)
{
    // A unit's class is not among the taggable ones, so the unit answers no tag even when
    // asked to make one; its row shows what the unit answers.
    Bo_ns::IQXMTaggableObject* taggable = Host->AsQVO()->AsTaggable();
    // Having the interface does not mean that the object can be tagged; IsTaggable has to be asked
    // as well.
    ASSERT_NE(taggable, nullptr);
    EXPECT_FALSE(taggable->IsTaggable());
    EXPECT_EQ(taggable->GetObjectTag(true), nullptr);

    auto browser = MakeBrowser(7, DeviceBlock());
    auto ports = MakeBrowser(6, BlockOf(*Host));
    ASSERT_FALSE(Elements(*browser).empty());
    ASSERT_FALSE(Elements(*ports).empty());
    for (TQXMEditCtrlIOUnitBrowse* c : {browser.get(), ports.get()}) {
        for (Bo_ns::IQXMEditObject* element : Elements(*c)) {
            // Column -1 is a legal question too. No tag means colour 0 and a list of colours that
            // stays empty.
            for (std::int32_t column : {-1, 0, 1}) {
                std::vector<Platform::Ui::TColor> colours;
                EXPECT_EQ(c->GetElementTagColor(element, column, &colours), 0u);
                EXPECT_TRUE(colours.empty());
            }
        }
    }
    std::int32_t column = 0;
    // Neither an element nor a list for the colours is required; the answer is then 0 too.
    EXPECT_EQ(browser->GetElementTagColor(nullptr, column, nullptr), 0u);
}

TEST_F(IOUnitBrowseTest, ARowShowsItsCaptionAndTheTextOfTheUnitItRefersTo)
{
    auto browser = MakeBrowser(7, DeviceBlock());
    ASSERT_FALSE(Elements(*browser).empty());
    TCtrlIOUnitBrowseData& row = *Row(*browser, 0);
    const Platform::UString caption = row.GetLabelValue()->GetText();
    ASSERT_FALSE(caption.empty());
    ASSERT_NE(row.GetObject(), nullptr);
    // The label is put together from three parts: caption "A", reference caption "B" and object
    // label "C" give "A/B -> C".
    EXPECT_EQ(row.GetLabel(), caption + u"/" + row.GetReference().GetCaption() + u" -> "
                                  + row.GetObject()->GetLabel());
    // A row without an object has nothing to refer to, so its label is the bare caption with
    // neither slash nor arrow.
    TCtrlIOUnitBrowseData bare;
    (void)bare.GetLabelValue()->SetText(u"(no other devices present)");
    EXPECT_EQ(bare.GetLabel(), u"(no other devices present)");
}

TEST_F(IOUnitBrowseTest, AClearedRowKeepsItsPlaceButNeitherItsObjectNorItsListObject)
{
    auto browser = MakeBrowser(7, DeviceBlock());
    ASSERT_FALSE(Elements(*browser).empty());
    // The clearing is done on a copy, so the browser's own row stays whole. The copy is owned by
    // made; row only points into it.
    const std::unique_ptr<Bo_ns::IQXMClass> made = Row(*browser, 0)->Clone();
    auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(made.get());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetObject(), nullptr);
    ASSERT_NE(row->GetRowObject().GetEditObject(), nullptr);
    const std::uint16_t unit = row->GetUnit();
    EXPECT_TRUE(row->ClearObject());
    EXPECT_EQ(row->GetObject(), nullptr);
    EXPECT_EQ(row->GetRowObject().GetEditObject(), nullptr);
    EXPECT_EQ(row->GetUnit(), unit);
    // ClearObject returns whether there was something to clear, so the second call gives false.
    EXPECT_FALSE(row->ClearObject());
    // The listed row keeps its object.
    EXPECT_NE(Row(*browser, 0)->GetObject(), nullptr);
}

TEST_F(IOUnitBrowseTest, AClickOnTheFirstSelectedRowTellsTheSelectionAgain)
{
    auto browser = MakeBrowser(7, DeviceBlock());
    ASSERT_GE(Elements(*browser).size(), 2u);
    std::vector<std::size_t> heard;
    browser->SetOnMultiSelect(
        [&heard](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            heard.push_back(objects.Count());
        });
    (void)browser->ClearSelection(false);
    ASSERT_TRUE(browser->SelectIndex(0));
    // Selecting the row may have told the handler already, so the record is emptied to leave just
    // what the click causes.
    heard.clear();
    browser->DoOnSelectionClick(Row(*browser, 0));
    EXPECT_EQ(heard, std::vector<std::size_t>{1u});
    // Another row or none is not the selection.
    browser->DoOnSelectionClick(Row(*browser, 1));
    browser->DoOnSelectionClick(nullptr);
    EXPECT_EQ(heard, std::vector<std::size_t>{1u});
    // With no handler set, a click on the selected row passes without effect.
    browser->SetOnMultiSelect(nullptr);
    browser->DoOnSelectionClick(Row(*browser, 0));
    EXPECT_EQ(heard, std::vector<std::size_t>{1u});
}

TEST_F(IOUnitBrowseTest, TheMenuHasAnItemPerTypeAndASeparator)
{
    auto browser = MakeBrowser(7, DeviceBlock());
    Qvlogic_ns::TPartsMenuParent parent{u"Parts", {}};
    // Given no types, the menu stays empty, without even a separator.
    browser->BuildTreeMenu(parent, nullptr, nullptr);
    EXPECT_TRUE(parent.Items.empty());

    Bo_ns::TObjectsList types(u"Types", nullptr);
    types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(HostPart), u"", 0));
    types.Add(
        Bo_ns::TListObject(static_cast<std::int32_t>(Qvlogic_ns::PartsMenuSeparatorID), u"", 0));
    // This number belongs to no known part, so the caption falls back to the text of the entry.
    // The name is made from the number as eight hex digits, 0xABCD giving "Parts_0000ABCD".
    types.Add(Bo_ns::TListObject(0xABCD, u"Unknown", 0));
    Qvlogic_ns::QXMBuildPartsMenu(parent, nullptr, nullptr, &types);
    ASSERT_EQ(parent.Items.size(), 3u);
    EXPECT_EQ(parent.Items[1].Caption, u"-");
    EXPECT_EQ(parent.Items[2].Name, u"Parts_0000ABCD");
    EXPECT_EQ(parent.Items[2].Caption, u"Unknown");
    // Without a callback an item keeps its defaults: no image, and enabled.
    EXPECT_EQ(parent.Items[0].ImageIndex, -1);
    EXPECT_TRUE(parent.Items[0].Enabled);
}

TEST_F(IOUnitBrowseTest, TheMenuCaptionNamesThePartAndTheModeOfTheEntry)
{
    struct TCase
    {
        std::int32_t Mode;
        const char16_t* Caption;
        std::uint32_t Bits;
    };
    // The same part is entered twice with different data. Mode 0 gives the "Audio" caption and the
    // bits 0x3, mode 1 the "Control" caption and 0x1.
    const TCase cases[] = {{0, u"TestIO Audio", 0x3}, {1, u"TestIO Control", 0x1}};
    for (const TCase& c : cases) {
        Bo_ns::TObjectsList types(u"Types", nullptr);
        // The entry's own text is empty, so the caption must come from the part and its mode.
        types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(IOPart), u"", c.Mode));
        Qvlogic_ns::TPartsMenuParent parent{u"Parts", {}};
        std::vector<std::uint32_t> told;
        // The callback gets each item by reference after caption, name and bits are filled in.
        // What it sets on the item is kept in the menu, as the check of Enabled shows.
        Qvlogic_ns::QXMBuildPartsMenu(
            parent, nullptr,
            [&told](Qvlogic_ns::TPartsMenuItem& item) {
                told.push_back(item.FctBlockBits);
                // The tag carries the list entry's data, here the mode, so the item of mode 0
                // stays enabled and that of mode 1 does not.
                item.Enabled = item.Tag.GetData() == 0;
            },
            &types);
        ASSERT_EQ(parent.Items.size(), 1u);
        EXPECT_EQ(parent.Items[0].Caption, c.Caption);
        EXPECT_EQ(parent.Items[0].Name, u"Parts_0000000B");
        EXPECT_EQ(told, std::vector<std::uint32_t>{c.Bits});
        EXPECT_EQ(parent.Items[0].Enabled, c.Mode == 0);
    }
}

TEST_F(IOUnitBrowseTest, AnotherControllersModeSwitchPutsTheBrowserToSleepUntilDone)
{
    auto browser = MakeBrowser(2, DeviceBlock());
    auto other = MakeBrowser(2, DeviceBlock());
    TQXMUnitDragCtrlObj params(Platform::Ui::TControlHandle(), other.get());
    // The origin decides whether a browser reacts: it compares the controller named here with
    // itself.
    params.ActionInfo().OriginController = other.get();
    browser->HibernateOnActionState(TQXMEditCtrlIOUnitBrowse::UnitModeAction, 2, &params);
    EXPECT_EQ(browser->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmSleep);
    // The same action in state 6 ends the sleep that state 2 began, so the two states have to come
    // as a pair.
    browser->HibernateOnActionState(TQXMEditCtrlIOUnitBrowse::UnitModeAction, 6, &params);
    EXPECT_EQ(browser->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    // Its own mode switch does not.
    params.ActionInfo().OriginController = browser.get();
    browser->HibernateOnActionState(TQXMEditCtrlIOUnitBrowse::UnitModeAction, 2, &params);
    EXPECT_EQ(browser->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
}

}  // namespace Testing
