// The talkback grid: its caption row, the cells and their clicks, the member actions and the
// destination list of a source set in one step.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/GridViewIntf.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>
#include <QXMQVLogic/TestSupport/RecordingLogicPicker.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerTalkback;
using namespace Qxm_ctrls;

namespace {

// These actions need a selected source. 102 and 103 appear only in the full list; the tests that
// select rows check them on grids from MakeFramed, which hands over both pickers.
constexpr TQXMEditControllerAction SourceActions[] = {ecaDelete, 104, 105, 106};
constexpr TQXMEditControllerAction AllActions[] = {ecaAdd, ecaDelete, 102, 103, 104, 105, 106};

/// A talk key: a key of the talkback function class naming a source and a destination member.
class TTalkbackGridKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey
{
public:
    TTalkbackGridKey()
        : TQVObject(nullptr, 0, false, 0)
    {
        // Both properties are 8 bits wide, so a key can name only members whose ID lies between 0
        // and 255.
        for (const char16_t* name : {u"TBSrc", u"TBDest"}) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
        }
    }

    bool IsFunctionClass(Platform::UStringView function) const override
    {
        return function == u"TB";
    }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return true; }

    // Answers 999 when the property cannot be read. An 8-bit property never holds that value, so a
    // missing property cannot pass for the 0 of a freed key.
    std::uint32_t Value(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? value.AsUInt() : 999;
    }
};

/// A grid as the controller sees it: cells split into a left third and two halves of the
/// rest, with the widths and the click areas recorded.
class TTalkbackGridView : public TRecordingVisualizer, public Qvlogic_ns::IQXMGridView
{
public:
    // The callback is kept along with the rectangle, so a test can fire the click that the
    // controller attached to an area.
    struct TArea
    {
        Platform::Ui::TRect Rect;
        std::uint32_t ID = 0;
        std::int32_t Part = 0;
        std::int16_t Cursor = 0;
        TCellClick OnClick;
    };

    TTalkbackGridView(Qxm_ctrls::TQXMEditControllerBase* controller,
                      Platform::Ui::TControlHandle control,
                      TCallLog& log)
        : TRecordingVisualizer(controller, control, "grid", log)
    {}

    // Stores the default width first and the first column's width second, two entries for each
    // call.
    void SetColumnWidths(std::int32_t defaultWidth, std::int32_t firstWidth) override
    {
        Widths.push_back(defaultWidth);
        Widths.push_back(firstWidth);
    }
    // For the cell 100,40 to 166,76 the split is 100 + 66 / 3 = 122 and the middle 40 + 36 / 2 =
    // 58. Part 0 is then 100,40,122,76, part 1 is 122,40,166,58 and part 2 is 122,58,166,76.
    // Another part number gives an empty rectangle.
    Platform::Ui::TRect CellPart(const Platform::Ui::TRect& cell, std::int32_t part) const override
    {
        const std::int32_t split = cell.Left + cell.Width() / 3;
        const std::int32_t middle = cell.Top + cell.Height() / 2;
        switch (part) {
        case 0:
            return {cell.Left, cell.Top, split, cell.Bottom};
        case 1:
            return {split, cell.Top, cell.Right, middle};
        case 2:
            return {split, middle, cell.Right, cell.Bottom};
        default:
            return {};
        }
    }
    void AddClickArea(const Platform::Ui::TRect& area,
                      std::uint32_t id,
                      std::int32_t part,
                      std::int16_t cursor,
                      TCellClick onClick) override
    {
        Areas.push_back({area, id, part, cursor, std::move(onClick)});
    }

    std::vector<std::int32_t> Widths;
    std::vector<TArea> Areas;
};

/// A project whose objects find no undo manager.
class TTalkbackNoUndoProject : public Qvd_ns::TQVProject
{
public:
    using TQVProject::TQVProject;
    Bo_ns::IUndoManager* GetUndoManager() override { return nullptr; }
};

}  // namespace

// The project's talkback system gets the snapshot device as its matrix device and three members,
// which are both the sources and the destinations of the matrix. Tests click cells or run actions
// on a grid controller and compare its description of a cell with the matrix byte. Row 0 and
// column 0 hold captions, so grid row r and column c stand for source r - 1 and destination c - 1.
// MakeGrid is enough for the logic; tests of drawing, widths and pickers need MakeFramed.
class TalkbackTest : public SnapshotsFixture
{
protected:
    TalkbackTest()
    {
        System = Project->GetGlobalData()->GetTalkbackSystem();
        Bo_ns::TQXMPropertyData device(static_cast<std::int32_t>(Device->AsQVO()->AsBO()->GetID()));
        (void)System->AsQVO()->AsPropertyManager()->SetPropertyValue(u"MatrixDeviceID", device);
        // The order fixes the indexes used throughout: Studio is 0, Control 1 and Booth 2, shown
        // in grid rows and columns 1 to 3.
        for (const char16_t* name : {u"Studio", u"Control", u"Booth"}) {
            Bo_ns::IBlockObject* member = Members().Insert(Bo_ns::END);
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(member)->SetLabel(name);
        }
        // Drops whatever the setup recorded, so that the history holds only what a test does
        // itself.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    Bo_ns::TBOBaseVector& Members() { return *System->GetMatrix()->GetMembers()->AsVector(); }
    std::unique_ptr<TFillCounting<TEditControllerTalkback>> MakeGrid()
    {
        return Make<TEditControllerTalkback>(System->AsQVO()->AsBO());
    }
    // The destination sits above the lower 16 bits and the source within them: source 0 to
    // destination 1 is 65536, source 1 to destination 0 is 1. Source 0 to destination 0 gives 0,
    // the same number DescribeCell reports for a column without a destination.
    static std::uint32_t Area(std::uint32_t source, std::uint32_t destination)
    {
        return destination * 65536u + source;
    }

    /// The grid built as its frame builds it: in a grid view, with both pickers and links.
    std::unique_ptr<TFillCounting<TEditControllerTalkback>> MakeFramed()
    {
        // The factory has to be in place before the controller is constructed, since that is when
        // the view is wanted. View is a bare pointer to an object handed over to the caller, so it
        // may be used only while the grid lives.
        Qxm_ctrls::SetVisualizerFactory([this](Qxm_ctrls::TQXMEditControllerBase& controller,
                                               Platform::Ui::TControlHandle control)
                                            -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            auto view = std::make_unique<TTalkbackGridView>(&controller, control, Log);
            View = view.get();
            return view;
        });
        // Only the addresses of the three ints matter: they give distinct handles, which the
        // picker tests later compare with the recorded destination.
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogicSingleAudio init(
            Platform::Ui::TControlHandle(&GridControl), &LogicPicker, &AudioPicker,
            Platform::Ui::TControlHandle(&AudioLink), Platform::Ui::TControlHandle(&LogicLink));
        auto grid = std::make_unique<TFillCounting<TEditControllerTalkback>>(&Owner, &init);
        // The factory is global and captures this fixture, so it is taken out again as soon as the
        // view exists; otherwise a later test could call it with a dead fixture.
        Qxm_ctrls::SetVisualizerFactory({});
        grid->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The grid takes its context from the navigator's node, which therefore points to the
        // system during the update and is put back afterwards.
        Bo_ns::IBlockObject* before = App.FakeNavigator.Node;
        App.FakeNavigator.Node = System->AsQVO()->AsBO();
        grid->UpdateContext(nullptr);
        App.FakeNavigator.Node = before;
        return grid;
    }
    Qvd_ns::TTalkbackMatrix& Matrix()
    {
        return dynamic_cast<Qvd_ns::TTalkbackMatrix&>(*System->GetMatrix());
    }
    // Writes the raw byte past the controller, so no undo step arises. The low six bits are the
    // state, 0x40 set means the list entry is not ticked, and 0x80 set shows priority as ticked.
    void SetCell(std::uint32_t source, std::uint32_t destination, std::uint8_t value)
    {
        (*Matrix().Entries()[source])[destination] = value;
    }
    std::uint8_t Cell(std::uint32_t source, std::uint32_t destination)
    {
        return System->GetMatrix()->GetCell(source, destination);
    }
    // The index must be that of an existing member, because the result of the cast is dereferenced
    // without a check.
    Qvd_ns::IQVObject& Member(std::uint32_t index)
    {
        return *dynamic_cast<Qvd_ns::IQVObject*>(Members().GetByIndex(index));
    }
    /// A talk key from the source to the destination member, kept in the project's keys.
    TTalkbackGridKey& AddKey(std::uint32_t source, std::uint32_t destination)
    {
        // Keys owns the object and the project's vector receives only a pointer to it. The
        // properties store member IDs, not indexes, cut to 8 bits.
        Keys.push_back(std::make_unique<TTalkbackGridKey>());
        TTalkbackGridKey& key = *Keys.back();
        (void)key.SetPropValue(u"TBSrc", static_cast<std::uint8_t>(Member(source).AsBO()->GetID()));
        (void)key.SetPropValue(u"TBDest",
                               static_cast<std::uint8_t>(Member(destination).AsBO()->GetID()));
        Bo_ns::IBOBaseVector& keys = *Project->GetXMLDataVector();
        (void)keys.InsertElem(keys.Size(), &key, false);
        return key;
    }
    // Empties the project's whole key vector from the back, not just the talk keys. The key
    // objects live on in Keys, so references from AddKey stay valid.
    void RemoveKeys()
    {
        Bo_ns::IBOBaseVector& keys = *Project->GetXMLDataVector();
        while (keys.Size() != 0)
            keys.Remove(keys.Size() - 1);
    }
    // The body of a destructor runs before the members are destroyed, so the project lets go of
    // its pointers before Keys frees the objects.
    ~TalkbackTest() override { RemoveKeys(); }

    Qvd_ns::ITalkbackSystem* System = nullptr;
    std::vector<std::unique_ptr<TTalkbackGridKey>> Keys;
    TCallLog Log;
    TTalkbackGridView* View = nullptr;
    TRecordingAudioPicker AudioPicker;
    TRecordingLogicPicker LogicPicker;
    int GridControl = 0;
    int AudioLink = 0;
    int LogicLink = 0;
};

TEST_F(TalkbackTest, TheSystemStandsForItsMembersBehindACaptionRow)
{
    auto grid = MakeGrid();
    ASSERT_EQ(grid->GetMatrix(), System->GetMatrix());
    EXPECT_EQ(grid->GetSystem(), System);
    EXPECT_EQ(grid->GetMaxMembers(), System->GetMaxMembers());
    EXPECT_GT(grid->GetMaxMembers(), 3u);
    // One caption row and three members.
    ASSERT_EQ(Rows(*grid), 4);
    struct TCase
    {
        std::int32_t Row;
        std::int32_t Column;
        const char* Expected;
    };
    // Row 0, column 4 lies one past the last destination. Row 2, column 2 is a real connection
    // cell: it has no text because its content is drawn.
    const TCase cases[] = {
        {0, 0, "Source \\ Destination"},
        {0, 1, "Studio"},
        {0, 3, "Booth"},
        {0, 4, ""},
        {1, 0, "Studio"},
        {3, 0, "Booth"},
        {2, 2, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(*grid, c.Row, c.Column), c.Expected) << c.Row << "," << c.Column;
}

TEST_F(TalkbackTest, TheCaptionRowIsNeverSelectedAndActionsNeedOneSource)
{
    auto grid = MakeGrid();
    (void)grid->ClearSelection(true);
    (void)grid->SelectIndex(0);
    // Selecting the caption row leaves nothing selected, which is why the source actions are off
    // below.
    EXPECT_EQ(grid->GetSelectedCount(), 0u);
    for (TQXMEditControllerAction action : SourceActions)
        EXPECT_FALSE(Enabled(*grid, action)) << action;
    // One source at a time: selecting another row replaces the selection.
    (void)grid->SelectIndex(1);
    (void)grid->SelectIndex(2);
    EXPECT_EQ(grid->GetSelectedCount(), 1u);
    SelectOnly(*grid, {2});
    for (TQXMEditControllerAction action : SourceActions)
        EXPECT_TRUE(Enabled(*grid, action)) << action;
    EXPECT_TRUE(Enabled(*grid, ecaAdd));
}

TEST_F(TalkbackTest, AClickSwitchesTheConnectionInOneUndoStep)
{
    auto grid = MakeGrid();
    ASSERT_EQ(grid->DescribeCell(1, 2).State, 0);
    EXPECT_FALSE(grid->DescribeCell(1, 2).HasListEntry);
    // Row 1, column 2 is Studio to Control, so source 0 and destination 1.
    EXPECT_EQ(grid->DescribeCell(1, 2).AreaID, Area(0, 1));
    const std::uint32_t steps = UndoStepCount();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    const Qvlogic_ns::TTalkbackCell cell = grid->DescribeCell(1, 2);
    EXPECT_NE(cell.State, 0);
    // The mask 0x3F strips the list and priority bits, as the description's state covers only the
    // low six.
    EXPECT_EQ(cell.State, System->GetMatrix()->GetCell(0, 1) & 0x3F);
    EXPECT_TRUE(cell.HasListEntry);
    EXPECT_FALSE(cell.HasPriority) << "the destination has no red-light logic";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Switch Talkback Connection");
}

TEST_F(TalkbackTest, AClickOnACellTheMatrixNoLongerHasIsIgnored)
{
    auto grid = MakeGrid();
    const std::uint32_t steps = UndoStepCount();
    // Indexes 0 to 2 exist. Source 3 and destination 7 lie outside, like a click on an area drawn
    // before members were removed, and neither may leave an undo step.
    grid->CellClicked(Area(3, 0), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 7), TEditControllerTalkback::ListEntryPart);
    EXPECT_EQ(UndoStepCount(), steps);
    // Row 4 would be source 3 and column 4 destination 3; describing such a cell answers an empty
    // description.
    EXPECT_EQ(grid->DescribeCell(4, 1).State, 0);
    EXPECT_EQ(grid->DescribeCell(1, 4).AreaID, 0u);
}

TEST_F(TalkbackTest, ASourcesDestinationListIsSetInOneStep)
{
    auto grid = MakeGrid();
    // Only connected cells have a list entry, so two connections are made first for the list
    // actions to work on.
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::ConnectionPart);
    SelectOnly(*grid, {1});
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::ListNoneAction, nullptr));
    EXPECT_FALSE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_FALSE(grid->DescribeCell(1, 3).ListEntryTicked);
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::ListAllAction, nullptr));
    EXPECT_TRUE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_TRUE(grid->DescribeCell(1, 3).ListEntryTicked);
    // A click on the list part flips just this one entry, here from ticked to clear, under an undo
    // text of its own.
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ListEntryPart);
    EXPECT_FALSE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_EQ(LastUndoText(), "Switch Talkback List Entry");
}

TEST_F(TalkbackTest, MembersAreAddedAndRemoved)
{
    auto grid = MakeGrid();
    ASSERT_TRUE(grid->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Members().Size(), 4u);
    // The rows are rebuilt before they are counted: caption row plus four members make five.
    grid->UpdateObjectsList();
    ASSERT_EQ(Rows(*grid), 5);
    SelectOnly(*grid, {1});
    ASSERT_TRUE(grid->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Members().Size(), 3u);
}

TEST_F(TalkbackTest, WithoutATalkbackSystemNothingIsOffered)
{
    auto grid = Make<TEditControllerTalkback>(Device->AsQVO()->AsBO());
    EXPECT_EQ(grid->GetMatrix(), nullptr);
    Bo_ns::TObjectsList corner;
    // The caption row still gives its corner cell without a matrix, so the list is not empty and
    // row 0 remains.
    grid->FillElementList(&corner, nullptr, 0);
    EXPECT_EQ(corner.Count(), 1u) << "only the corner cell";
    for (TQXMEditControllerAction action : AllActions)
        EXPECT_FALSE(Enabled(*grid, action)) << action;
    // Clicking and describing both have to cope with a missing matrix: the click does nothing and
    // the state reads 0.
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    EXPECT_EQ(grid->DescribeCell(1, 2).State, 0);
}

TEST_F(TalkbackTest, PriorityIsOfferedOnlyToADestinationWithARedLight)
{
    auto grid = MakeGrid();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::ConnectionPart);
    auto* booth = dynamic_cast<Qvd_ns::IQVObject*>(Members().GetByIndex(2));
    Bo_ns::TQXMPropertyManager* properties = booth->AsPropertyManager();
    // This is the member's own property object, not a copy, so setting an address on it changes
    // what the grid sees for Booth.
    auto* redLight = properties->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic");
    ASSERT_NE(redLight, nullptr);
    ASSERT_TRUE(redLight->SetAddress(12));
    // Control and Booth are both connected to the same source, so the red-light address is the
    // only difference that can decide about priority.
    EXPECT_FALSE(grid->DescribeCell(1, 2).HasPriority);
    const Qvlogic_ns::TTalkbackCell cell = grid->DescribeCell(1, 3);
    EXPECT_TRUE(cell.HasPriority);
    EXPECT_FALSE(cell.PriorityTicked);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::PriorityPart);
    EXPECT_TRUE(grid->DescribeCell(1, 3).PriorityTicked);
    EXPECT_EQ(LastUndoText(), "Switch Talkback Priority");
}

TEST_F(TalkbackTest, TheFramesGridGetsItsColumnWidths)
{
    auto grid = MakeFramed();
    ASSERT_NE(View, nullptr);
    // The default width of 66 comes first, then 110 for the column with the source names.
    EXPECT_EQ(View->Widths, (std::vector<std::int32_t>{66, 110}));
}

TEST_F(TalkbackTest, SwitchingAKeyMadeConnectionRemovesItAndFreesTheKey)
{
    auto grid = MakeGrid();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    TTalkbackGridKey& key = AddKey(0, 1);
    // Run for its effect and not for its answer: it reads the project's keys anew, which turns the
    // clicked connection from state 1 into 2.
    ASSERT_TRUE(grid->InitContext(nullptr) || true);
    ASSERT_EQ(grid->DescribeCell(1, 2).State, 2);
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    EXPECT_EQ(grid->DescribeCell(1, 2).State, 0);
    // Freeing sets both properties to 0 and leaves the key in place, ready to be used for another
    // pair.
    EXPECT_EQ(key.Value(u"TBSrc"), 0u);
    EXPECT_EQ(key.Value(u"TBDest"), 0u);
    EXPECT_EQ(LastUndoText(), "Switch Talkback Connection");
}

TEST_F(TalkbackTest, ReinitialisingForgetsTheConnectionsOfARemovedKey)
{
    auto grid = MakeGrid();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    (void)AddKey(0, 1);
    (void)AddKey(0, 2);
    (void)grid->InitContext(nullptr);
    // State 1 is a connection made by a click, 3 one made only by a key, and 2 one made by both.
    // Studio to Control was clicked and has a key, Studio to Booth has only the key.
    ASSERT_EQ(grid->DescribeCell(1, 2).State, 2);
    ASSERT_EQ(grid->DescribeCell(1, 3).State, 3);
    RemoveKeys();
    (void)grid->InitContext(nullptr);
    // Without the keys, 2 falls back to 1 because the click remains, and 3 falls to 0 because
    // nothing else held it.
    EXPECT_EQ(grid->DescribeCell(1, 2).State, 1);
    EXPECT_EQ(grid->DescribeCell(1, 3).State, 0);
}

TEST_F(TalkbackTest, ListingTheNotAssignedDestinationsHidesTheKeyMadeOnes)
{
    auto grid = MakeGrid();
    struct TCase
    {
        std::uint32_t Destination;
        std::uint8_t Before;
        bool Hidden;
    };
    // Each state with its list bit set and clear: only the state decides.
    const TCase cases[] = {{0, 0x01, false}, {1, 0x02, true}, {2, 0x03, true}};
    // Starting from both list bits shows that the action writes the bit in both directions: 0x41
    // loses 0x40, while 0x02 gains it and becomes 0x42.
    for (std::uint8_t listBit : {std::uint8_t{0x00}, std::uint8_t{0x40}}) {
        for (const TCase& c : cases)
            SetCell(1, c.Destination, static_cast<std::uint8_t>(c.Before | listBit));
        // Grid row 2 is source 1, the row whose cells were just set.
        SelectOnly(*grid, {2});
        ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::ListUnassignedAction, nullptr));
        for (const TCase& c : cases) {
            EXPECT_EQ((Cell(1, c.Destination) & 0x40) != 0, c.Hidden)
                << int(c.Before) << " list bit " << int(listBit);
            // The list action may touch only the list bit; the state must come through unchanged.
            EXPECT_EQ(Cell(1, c.Destination) & 0x3F, c.Before);
        }
    }
    EXPECT_EQ(grid->GetActionUndoText(TEditControllerTalkback::ListUnassignedAction, nullptr),
              u"List not assigned Destinations");
    EXPECT_EQ(grid->GetActionUndoText(TEditControllerTalkback::ListAllAction, nullptr),
              u"List allDestinations");
}

TEST_F(TalkbackTest, TheSourcePickerStartsFromTheMembersSourceOnTheMatrixDevice)
{
    auto grid = MakeFramed();
    SelectOnly(*grid, {2});
    ASSERT_TRUE(Enabled(*grid, TEditControllerTalkback::SelectAudioAction));
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::SelectAudioAction, nullptr));
    const std::string device = std::to_string(Device->AsQVO()->AsBO()->GetID());
    EXPECT_EQ(AudioPicker.Calls,
              (std::vector<std::string>{"SetupFor(" + device + ",0)", "ShowHostForm"}));
    EXPECT_EQ(AudioPicker.Destination.Control, Platform::Ui::TControlHandle(&AudioLink));
    // Compares addresses: the picker must be given the member's own audio ID. The check against
    // null below keeps two missing properties from counting as equal.
    EXPECT_EQ(AudioPicker.CurrentValue,
              Member(1).AsPropertyManager()->GetPropValue<Qvd_ns::TAudioID>(u"Source"));
    EXPECT_NE(AudioPicker.CurrentValue, nullptr);
    EXPECT_TRUE(LogicPicker.Calls.empty());
}

TEST_F(TalkbackTest, TheLogicPickerStartsFromTheMembersRedLightLogic)
{
    auto grid = MakeFramed();
    // Row 3 is member 2, Booth. Its red-light logic has no address set here, yet the picker still
    // receives the property object.
    SelectOnly(*grid, {3});
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::SelectLogicAction, nullptr));
    const std::string device = std::to_string(Device->AsQVO()->AsBO()->GetID());
    EXPECT_EQ(LogicPicker.Calls,
              (std::vector<std::string>{"SetupFor(" + device + ",0)", "ShowHostForm"}));
    EXPECT_EQ(LogicPicker.Destination.Control, Platform::Ui::TControlHandle(&LogicLink));
    EXPECT_EQ(LogicPicker.CurrentValue,
              Member(2).AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic"));
    EXPECT_NE(LogicPicker.CurrentValue, nullptr);
}

TEST_F(TalkbackTest, WithoutAMatrixDeviceNeitherPickerIsOffered)
{
    // The device is taken away before the grid is made, so the grid never sees one.
    Bo_ns::TQXMPropertyData none(0);
    (void)System->AsQVO()->AsPropertyManager()->SetPropertyValue(u"MatrixDeviceID", none);
    ASSERT_EQ(System->GetMatrixDevice(), nullptr);
    auto grid = MakeFramed();
    SelectOnly(*grid, {1});
    // Delete being on proves that a source is selected, and MakeFramed supplies the pickers, so
    // only the missing device keeps 102 and 103 off.
    EXPECT_TRUE(Enabled(*grid, ecaDelete));
    for (TQXMEditControllerAction action : {102, 103})
        EXPECT_FALSE(Enabled(*grid, action)) << action;
    EXPECT_FALSE(grid->PerformAction(TEditControllerTalkback::SelectAudioAction, nullptr));
    EXPECT_TRUE(AudioPicker.Calls.empty());
}

TEST_F(TalkbackTest, TheCaptionRowOffersNoPicker)
{
    auto grid = MakeFramed();
    (void)grid->ClearSelection(true);
    (void)grid->SelectIndex(0);
    // Pickers and matrix device are both present here; what is missing is a selected source.
    for (TQXMEditControllerAction action : {102, 103})
        EXPECT_FALSE(Enabled(*grid, action)) << action;
}

TEST_F(TalkbackTest, ACellIsDrawnWithItsImageAreasAndCheckBoxes)
{
    auto grid = MakeFramed();
    Platform::Ui::TImageList images;
    grid->SetImageList(&images);
    auto* booth = Member(2).AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic");
    // Without a red-light address the cell would have no priority part, and the second case would
    // lack its "Prio" text, check box and area.
    ASSERT_TRUE(booth->SetAddress(12));
    // 0x00 is no connection, so only the image and its area are expected. 0x81 is state 1 with
    // priority on and the 0x40 bit clear, so both boxes are drawn ticked.
    SetCell(0, 1, 0x00);
    SetCell(0, 2, 0x81);
    // With 66 by 36 pixels the view splits the cell at x = 122 and y = 58, which gives the text
    // rectangles in the table. Each check box is 13 pixels square, in the top right corner of its
    // part.
    const Platform::Ui::TRect rect{100, 40, 166, 76};
    struct TCase
    {
        std::int32_t Column;
        std::vector<std::string> Calls;
        std::vector<std::int32_t> Parts;
    };
    const TCase cases[] = {
        {2, {"Image(0) 100,40"}, {0}},
        {3,
         {"Image(1) 100,40", "BrushStyle(clear)",
          "TextRect(122,40,166,58) 122,40 \"Prio\" font=000000", "BrushStyle(solid)",
          "CheckBox(153,40,166,53) ticked", "BrushStyle(clear)",
          "TextRect(122,58,166,76) 122,58 \"List\" font=000000", "BrushStyle(solid)",
          "CheckBox(153,58,166,71) ticked"},
         {0, 1, 2}},
    };
    for (const TCase& c : cases) {
        // The view collects areas over all draws, so they are cleared for each cell to let the
        // indexes start at 0.
        View->Areas.clear();
        TRecordingCellCanvas canvas;
        bool defaultDraw = true;
        // Element 1 is the first source, because element 0 is the caption row.
        grid->DrawElementText(grid->GetElementObject(nullptr, 1), &canvas, c.Column, u"", rect,
                              defaultDraw);
        EXPECT_EQ(canvas.Calls, c.Calls) << c.Column;
        ASSERT_EQ(View->Areas.size(), c.Parts.size()) << c.Column;
        for (std::size_t index = 0; index < c.Parts.size(); ++index) {
            EXPECT_EQ(View->Areas[index].Part, c.Parts[index]);
            EXPECT_EQ(View->Areas[index].ID, Area(0, static_cast<std::uint32_t>(c.Column - 1)));
        }
        EXPECT_EQ(View->Areas[0].Cursor, -21);
        EXPECT_EQ(View->Areas[0].Rect, (Platform::Ui::TRect{100, 40, 122, 76}));
    }
    // The area's click is the cell's click.
    View->Areas.back().OnClick(View->Areas.back().ID, View->Areas.back().Part);
    EXPECT_EQ(Cell(0, 2) & 0x40, 0x40);
    EXPECT_EQ(LastUndoText(), "Switch Talkback List Entry");
}

TEST_F(TalkbackTest, HeadersAndTheCaptionRowDrawNothing)
{
    auto grid = MakeFramed();
    SetCell(0, 0, 0x01);
    const Platform::Ui::TRect rect{0, 0, 66, 36};
    // The pairs are the corner, a destination caption, a source name and the column past the last
    // destination. In each one defaultDraw stays true, which leaves the drawing to the control.
    for (const auto& [row, column] :
         {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 4}}) {
        TRecordingCellCanvas canvas;
        bool defaultDraw = true;
        grid->DrawElementText(grid->GetElementObject(nullptr, row), &canvas, column, u"", rect,
                              defaultDraw);
        EXPECT_TRUE(canvas.Calls.empty()) << row << "," << column;
        EXPECT_TRUE(defaultDraw);
    }
    EXPECT_TRUE(View->Areas.empty());
}

TEST_F(TalkbackTest, WithoutAnUndoManagerACellStillSwitches)
{
    std::mt19937 random(2);
    // The generator is declared before the project, so it is destroyed after it.
    TTalkbackNoUndoProject project(nullptr, 3, nullptr, random);
    Qvd_ns::ITalkbackSystem* system = project.GetGlobalData()->GetTalkbackSystem();
    ASSERT_NE(system, nullptr);
    Bo_ns::TBOBaseVector& members = *system->GetMatrix()->GetMembers()->AsVector();
    // Two members are the fewest that give a source 1 and a destination 0.
    for (int count = 0; count < 2; ++count)
        (void)members.Insert(Bo_ns::END);
    auto grid = Make<TEditControllerTalkback>(system->AsQVO()->AsBO());
    ASSERT_EQ(grid->GetMatrix(), system->GetMatrix());
    ASSERT_EQ(grid->GetUndoManager(), nullptr);
    const std::uint32_t steps = UndoStepCount();
    // Source 1 to destination 0 is row 2, column 1. The change must reach the matrix directly, as
    // there is no manager to record it.
    grid->CellClicked(Area(1, 0), TEditControllerTalkback::ConnectionPart);
    EXPECT_EQ(grid->DescribeCell(2, 1).State, 1);
    grid->CellClicked(Area(1, 0), TEditControllerTalkback::ListEntryPart);
    EXPECT_FALSE(grid->DescribeCell(2, 1).ListEntryTicked);
    // The count belongs to the fixture's own project, so this shows that the clicks did not record
    // a step there instead.
    EXPECT_EQ(UndoStepCount(), steps);
}

}  // namespace Testing
