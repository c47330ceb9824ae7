// The units tree over the controller tests' project: its view modes, row texts, and the drags
// within the tree and from a painter, against a unit edit controller that records what it is
// asked and either answers from the test's script or hands the request to the real one.

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitsTree.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Ui/DragObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace UnitsTreeTesting {

using namespace Qvlogic_ns;
using Qvd_ns::TUnitItemIdent;
using Qxmunitpainter::TQXMUnitsTree;
using Qxmunitpainter::TUnitTreeNodeData;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

/// What the tree asked, with the identities it set.
struct TAsked
{
    // The values are copied when the request arrives, so an entry still shows what was asked after
    // the sender has been changed or reused for the next request.
    std::int32_t Type = 0;
    TUnitItemIdent Source;
    TUnitItemIdent Target;
};

/// Records every request; answers from the script when one is set, else as the real
/// controller does.
class TRecordingUnitEditController : public TQXMUnitEditController
{
public:
    // The log entry is written before anyone answers. A scripted answer reaches the tree through
    // the edit result alone and leaves the handled flag untouched, while the inherited handler
    // gets both the sender and the flag.
    void OnEditCB(TQXMUnitDragCtrlObj* sender, bool* handled) override
    {
        // This has to come first: the script or the real controller may change the sender, and the
        // tests compare the type and identities as the tree set them.
        Asked.push_back(
            {sender->GetEditType(), sender->GetSourceIdent(), sender->GetTargetIdent()});
        // An empty function counts as no script, so a test that never assigns Answer runs against
        // the real controller and really edits the project.
        if (Answer) {
            sender->SetEditResult(Answer(*sender));
            return;
        }
        TQXMUnitEditController::OnEditCB(sender, handled);
    }

    // The script sees the whole request and returns the edit result. It is called for the question
    // during hovering and again for the edit on the drop, so it has to tell the two apart by the
    // edit type.
    std::function<std::int32_t(TQXMUnitDragCtrlObj&)> Answer;
    std::vector<TAsked> Asked;
};

/// Installs a drag loop for the test's drags and takes it away again.
class TDragLoopScope
{
public:
    // SetDragRunner returns the runner it replaces, so installing the new one and saving the old
    // one is a single step. The runner belongs to the class and not to one tree, so it applies to
    // every tree while the scope lives.
    explicit TDragLoopScope(TVirtualStringTree::TDragRunner runner)
        : FBefore(TVirtualStringTree::SetDragRunner(std::move(runner)))
    {}
    // The runners used here capture locals of the test by reference. Declare the scope after those
    // locals, so that the runner is taken away before they die.
    ~TDragLoopScope() { (void)TVirtualStringTree::SetDragRunner(std::move(FBefore)); }
    // A copy would put the earlier runner back twice, the second time with a moved-from function.
    TDragLoopScope(const TDragLoopScope&) = delete;
    TDragLoopScope& operator=(const TDragLoopScope&) = delete;

private:
    TVirtualStringTree::TDragRunner FBefore;
};

// The constructor points the tree at the host on device 1 but sets no view mode, so a test picks
// the mode itself once its units, locations or filter lists are in place. The helpers either call
// the tree's drag handlers directly (StartOwnDrag, Over, Drop) or send real Qt events to a
// viewport (Send, DropOnTree). The direct way tests the decisions alone, the events also test the
// path that leads to them.
class UnitsTreeTest : public Testing::TControllerFixture
{
protected:
    /// Units with audio or logic in both directions, or shown always; ports as interfaces;
    /// channels and logics of both directions at a port.
    static constexpr std::uint32_t Filter = 0xC0004403;

    // The identity names the host with item 0, so no port is selected. A test that shows a single
    // port sets the identity again with the port's number.
    UnitsTreeTest()
    {
        Ctrl.SetDevice(Device);
        Tree.SetProject(Project.get());
        Tree.SetDevice(Device);
        Tree.SetUnit(Host);
        Tree.SetIdent(TUnitItemIdent(1, NumberOf(*Host), 0));
        Tree.SetUnitEditController(&Ctrl);
        Tree.resize(TQXMUnitsTree::FrameWidth, TQXMUnitsTree::FrameHeight);
    }
    // The shutdown runs in the destructor's body, while the tree, the controller and the base
    // fixture's project all still exist.
    ~UnitsTreeTest() override { Ctrl.Shutdown(); }

    // The object's ID serves as the unit number of an identity and is narrowed to the 16 bits used
    // there.
    static std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
    // The reference belongs to the tree frame, and the same inner tree is used across mode
    // changes. Node pointers taken from it should be fetched again after a mode change.
    TVirtualStringTree& VST() { return *Tree.GetTree(); }
    /// Every row that exists, in tree order: "caption | connected" with columns, hidden rows
    /// marked.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // The walk also meets rows that a filter has hidden, which is why visibility is asked for
        // each row below.
        for (PVirtualNode node = VST().GetFirst(); node; node = VST().GetNext(node)) {
            std::string text = Platform::UStringToUtf8(VST().Text(node, 0));
            // Only mode 6 has columns. In the other modes a row is just its caption, and in mode 6
            // an unconnected port leaves the text after the bar empty, as in "Console | ".
            if (VST().ColumnCount() > 1)
                text += " | " + Platform::UStringToUtf8(VST().Text(node, 1));
            if (!VST().IsVisible(node))
                text += " (hidden)";
            rows.push_back(text);
        }
        return rows;
    }
    PVirtualNode Row(const std::string& caption)
    {
        // With equal captions the first row in tree order wins.
        for (PVirtualNode node = VST().GetFirst(); node; node = VST().GetNext(node))
            if (Platform::UStringToUtf8(VST().Text(node, 0)) == caption)
                return node;
        // Throwing ends the test at once with the missing caption in the message, instead of
        // passing a null node on to the drag helpers.
        throw std::runtime_error("no row " + caption);
    }
    QPoint PointOf(PVirtualNode node)
    {
        // The row's rectangle is in viewport coordinates, so the row must be scrolled into view
        // before it is measured. A later call for another row may scroll again and make an earlier
        // point stale.
        VST().ScrollIntoView(node, false);
        return VST().visualRect(VST().IndexOf(node)).center();
    }
    void Show()
    {
        Tree.show();
        // A failed assertion returns only from this helper. The test is marked as failed, but the
        // caller carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree));
    }
    /// The own drag started from the row, as the tree prepares it.
    Platform::Ui::TDragControlObject* StartOwnDrag(PVirtualNode node)
    {
        // Any earlier selection is cleared, so that the drag starts from exactly the given row.
        // Mode 2, for one, selects its first row by itself.
        for (PVirtualNode selected : VST().SelectedNodes())
            VST().SetSelected(selected, false);
        VST().SetSelected(node, true);
        Platform::Ui::TDragControlObject* object = nullptr;
        // The handler is called directly, without mouse or drag loop, and hands its object back
        // through the reference. The object keeps the identities of the row it started from, so a
        // test may switch the view mode afterwards and hover over rows of another kind.
        VST().OnStartDrag(&VST(), object);
        return object;
    }
    bool Over(Platform::Ui::TDragControlObject* source,
              PVirtualNode node,
              Platform::Ui::TDragState state = Platform::Ui::dsDragMove)
    {
        std::uint32_t effect = Virtualtrees::deMove;
        // Starting from false means that a handler which returns without deciding counts as a
        // refusal.
        bool accept = false;
        // The point is measured anew for each call, because PointOf may scroll the tree.
        VST().OnDragOver(&VST(), source, {}, state, PointOf(node),
                         Virtualtrees::TDropMode::dmOnNode, effect, accept);
        return accept;
    }
    // The tests call this after an accepted Over on the same row, since accepting leaves the edit
    // to carry out in the tree's work drag object.
    void Drop(Platform::Ui::TDragControlObject* source, PVirtualNode node)
    {
        std::uint32_t effect = Virtualtrees::deMove;
        VST().OnDragDrop(&VST(), source, nullptr, {}, {}, PointOf(node), effect,
                         Virtualtrees::TDropMode::dmOnNode);
    }
    /// What the platform's loop delivers for a drop at the point of the tree.
    Qt::DropAction DropOnTree(QDrag& drag, QPoint at)
    {
        // Item views receive drag events at the viewport and not at the outer widget, and the
        // points from PointOf are relative to it as well.
        QWidget* surface = VST().viewport();
        // Enter, move and drop are sent in the order of a real drag, and sendEvent returns only
        // after each one is handled. The tree therefore gets two hover events at one point before
        // the drop.
        QDragEnterEvent enter(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        // The drop carries no pressed button, because releasing the button is what causes it.
        QDropEvent drop(at, Qt::MoveAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        // The event holds a proposed action from the start, so the action alone would not show
        // that the tree took the drop. It counts only if the event was accepted.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    static void Send(QWidget* to,
                     QEvent::Type type,
                     QPoint at,
                     Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt reports no causing button for a move; held buttons are passed separately. For a
        // release the caller passes no held buttons, since that state describes the moment after
        // the event.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(to, &event);
    }
    void AssignLocation(Qvd_ns::TIOUnit& unit, const char16_t* label)
    {
        // The new location is appended to the project's list first, because the unit refers to it
        // by the ID it has there.
        auto* location =
            dynamic_cast<Qvd_ns::TLocationName*>(Project->GetLocationNames()->Insert(Bo_ns::END));
        ASSERT_NE(location, nullptr);
        ASSERT_GE(location->SetPropValue(u"Label", Platform::UString(label)), 0);
        Bo_ns::IQXMProperty* property = unit.FindProperty(u"LocationID", false);
        ASSERT_NE(property, nullptr);
        // The unit's property does not hold the label but a reference object. Setting the
        // location's ID in it is what links the two.
        auto* reference =
            dynamic_cast<Bo_ns::IItemIDRefBase*>(property->GetCachedValue().AsObject());
        ASSERT_NE(reference, nullptr);
        ASSERT_TRUE(reference->SetID(location->GetID(), true));
    }
    /// Mode 7 shows the host and the display.
    void ShowBothTypes()
    {
        // The part type travels as the integer of each list entry, and the entry's text stays
        // empty. The callers set the list before they switch to mode 7.
        Bo_ns::TObjectsList types(u"UTreeFltrObjs", nullptr);
        for (std::uint32_t type : {HostPart, DisplayPart})
            types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(type), u"", 0));
        Tree.SetFilterList(types);
    }
    // Answers the question asked while hovering with uer_Accepted and the edit itself with
    // uer_Success. For a swap, uet_SwapUnitsAccept gives uer_Accepted, and uet_SwapUnits on the
    // drop gives uer_Success. Nothing in the project changes.
    static std::int32_t Accepting(TQXMUnitDragCtrlObj& request)
    {
        const std::int32_t type = request.GetEditType();
        const bool question = type == uet_ReConnectUnitAccept || type == uet_SwapUnitsAccept
                              || type == uet_ConnectUnitAccept || type == uet_DisconnectUnitAccept;
        return question ? uer_Accepted : uer_Success;
    }

    // Declared before the tree, which is given a pointer to it. Members are destroyed in reverse
    // order, so the tree goes first and its pointer stays valid until then.
    TRecordingUnitEditController Ctrl;
    TQXMUnitsTree Tree;
};

// Modes.

TEST_F(UnitsTreeTest, ModeOneWithASingleDeviceShowsThePlaceholderWithoutChildren)
{
    Tree.SetViewMode(1, Filter, false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(no other devices present)"}));
    const PVirtualNode row = VST().GetFirst();
    EXPECT_EQ(VST().ChildCount(row), 0u);
    EXPECT_EQ(Tree.NodeData(row)->Kind, TUnitTreeNodeData::KindPlaceholder);
}

TEST_F(UnitsTreeTest, ModeOneListsTheOtherDevicesWithTheirUnits)
{
    Qvd_ns::IBaseDevice& other = AddDevice();
    (void)other.AsQVO()->AsEditObject()->SetLabel(u"Remote");
    (void)AddUnit(LevelsPart, &other);
    // The mode is set only after the device has its label and its unit, so the rows are built from
    // the finished project.
    Tree.SetViewMode(1, Filter, false);
    ASSERT_EQ(VST().RootNodeCount(), 1u);
    const PVirtualNode row = VST().GetFirst();
    const TUnitTreeNodeData* data = Tree.NodeData(row);
    EXPECT_EQ(data->Kind, TUnitTreeNodeData::KindDevice);
    EXPECT_EQ(data->Device, &other);
    // The fixture's own device is number 1, so the added one gets number 2.
    EXPECT_EQ(data->Ident.Device, 2);
    EXPECT_EQ(VST().ChildCount(row), 1u);
}

TEST_F(UnitsTreeTest, ModeTwoShowsAllUnitsOfTheFramesDevice)
{
    Qvd_ns::TIOUnit& card = AddUnit(LevelsPart);
    Tree.SetViewMode(2, Filter, false);
    ASSERT_EQ(VST().RootNodeCount(), 1u);
    const PVirtualNode all = VST().GetFirst();
    EXPECT_EQ(VST().Text(all, 0), u"All Units");
    // The host is on this device too but gets no row here. The filter wants units with audio or
    // logic in both directions, or units shown always, and only the added card passes.
    ASSERT_EQ(VST().ChildCount(all), 1u);
    const TUnitTreeNodeData* unit = Tree.NodeData(VST().GetFirstChild(all));
    EXPECT_EQ(unit->Kind, TUnitTreeNodeData::KindUnit);
    EXPECT_EQ(unit->Caption, card.GetLabelOrDefault());
    EXPECT_EQ(unit->Ident, TUnitItemIdent(1, NumberOf(card)));
    // The selection starts on the first row and the owner hears of it.
    EXPECT_TRUE(VST().Selected(all));
    EXPECT_EQ(Tree.GetFocusedNodeData(), Tree.NodeData(all));
}

TEST_F(UnitsTreeTest, ModeSixShowsTheHeaderAndEveryOtherModeHidesIt)
{
    Tree.SetViewMode(6, Filter, false);
    EXPECT_EQ(VST().HeaderOptions() & Virtualtrees::hoVisible, Virtualtrees::hoVisible);
    ASSERT_EQ(VST().ColumnCount(), 2);
    EXPECT_EQ(VST().ColumnText(0), u"Port");
    EXPECT_EQ(VST().ColumnText(1), u"Connected to");
    EXPECT_EQ(VST().ColumnWidth(0), 100);
    EXPECT_EQ(VST().ColumnWidth(1), 200);
    // This compares the whole value, so an extra option bit would fail the test, while the header
    // check above masks out a single bit.
    EXPECT_EQ(VST().ColumnOptions(1), Virtualtrees::coAllowClick | Virtualtrees::coDraggable);
    EXPECT_NE(VST().SelectionOptions & Virtualtrees::toFullRowSelect, 0u);
    // Each pass enters its mode from mode 6, because the last line of the loop switches back. That
    // way every mode has to remove the columns itself instead of finding them already gone.
    for (int mode : {1, 2, 3, 4, 5, 7}) {
        Tree.SetViewMode(mode, Filter, false);
        EXPECT_EQ(VST().HeaderOptions() & Virtualtrees::hoVisible, 0u) << mode;
        EXPECT_EQ(VST().ColumnCount(), 0) << mode;
        // Full row selection is expected in modes 6 and 7 only, so it does not follow the header's
        // visibility.
        EXPECT_EQ((VST().SelectionOptions & Virtualtrees::toFullRowSelect) != 0, mode == 7) << mode;
        Tree.SetViewMode(6, Filter, false);
    }
}

TEST_F(UnitsTreeTest, ModeSevenShowsOnlyUnitsWhosePartTypeIsInTheFilterList)
{
    Bo_ns::TObjectsList types(u"UTreeFltrObjs", nullptr);
    types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(HostPart), u"", 0));
    Tree.SetFilterList(types);
    Tree.SetViewMode(7, Filter, false);
    // The display does not match the list, yet its row still exists and is only invisible. Code
    // that walks this mode's rows must therefore check visibility.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"TestMountHost", "TestDisplay8 (hidden)"}));
}

TEST_F(UnitsTreeTest, ModesThreeFourAndFiveShowTheUnitItsPortAndNothing)
{
    // Mode 4 shows the port named by the identity, so the fixture's item 0 is replaced by the
    // mount port before any mode is set.
    Tree.SetIdent(TUnitItemIdent(1, NumberOf(*Host), MountPort));
    Tree.SetViewMode(3, Filter, false);
    VST().FullExpand();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"TestMountHost", "Mount", "Console", "Extension"}));
    Tree.SetViewMode(4, Filter, false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mount"}));
    EXPECT_EQ(Tree.NodeData(VST().GetFirst())->Kind, TUnitTreeNodeData::KindPort);
    Tree.SetViewMode(5, Filter, false);
    EXPECT_TRUE(Rows().empty());
    // Without rows there is no focused node, and the result is null, so users of this method have
    // to check it.
    EXPECT_EQ(Tree.GetFocusedNodeData(), nullptr);
}

TEST_F(UnitsTreeTest, AnUnchangedModeAndFilterDoNothingUnlessForced)
{
    Tree.SetViewMode(6, Filter, false);
    const TUnitTreeNodeData* before = Tree.NodeData(VST().GetFirst());
    Tree.SetViewMode(6, Filter, false);
    // The same node data address stands for rows that were left alone. After the refresh only
    // texts are compared, because the old pointer may no longer be valid.
    EXPECT_EQ(Tree.NodeData(VST().GetFirst()), before);
    Tree.Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mount | TestDisplay8.TFTMOUNT8", "Console | ",
                                                "Extension | "}));
}

// Texts.

TEST_F(UnitsTreeTest, APortConnectedToAUnitElsewhereShowsItsLocation)
{
    AssignLocation(*Display, u"Studio 2");
    Tree.SetViewMode(6, Filter, false);
    // The text is built as unit, dot, port, and then the location in parentheses.
    EXPECT_EQ(Rows().front(), "Mount | TestDisplay8.TFTMOUNT8 (Studio 2)");
    const TUnitTreeNodeData* mount = Tree.NodeData(VST().GetFirst());
    // The display is on no device, which gives device number 0, and item 1 is its own port. The
    // row's own identity describes the near end, the connected identity the far end.
    EXPECT_EQ(mount->ConnectedIdent, TUnitItemIdent(0, NumberOf(*Display), 1));
    EXPECT_EQ(mount->Ident, TUnitItemIdent(1, NumberOf(*Host), MountPort));
}

TEST_F(UnitsTreeTest, APortConnectedToAUnitHereShowsNoLocation)
{
    Tree.SetViewMode(6, Filter, false);
    // The display has no location assigned here, so the text ends after the port's name and no
    // empty parentheses appear.
    EXPECT_EQ(Rows().front(), "Mount | TestDisplay8.TFTMOUNT8");
}

TEST_F(UnitsTreeTest, SignalRowsShowTheSignalsKindBeforeItsName)
{
    Qvd_ns::TIOUnit& card = AddUnit(LevelsPart);
    Tree.SetUnit(&card);
    Tree.SetIdent(TUnitItemIdent(1, NumberOf(card), 0));
    Tree.SetViewMode(3, Filter, false);
    VST().FullExpand();
    PVirtualNode signal = nullptr;
    // The search ends at the first signal row, since the condition also checks that none has been
    // found yet.
    for (PVirtualNode node = VST().GetFirst(); node && !signal; node = VST().GetNext(node))
        if (Tree.NodeData(node)->Kind == TUnitTreeNodeData::KindSignal)
            signal = node;
    ASSERT_NE(signal, nullptr) << ::testing::PrintToString(Rows());
    const TUnitTreeNodeData* data = Tree.NodeData(signal);
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(data->Object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(data->Caption, object->GetTypeText() + u": " + object->AsEditObject()->GetLabel());
}

// Drags.

TEST_F(UnitsTreeTest, AnOwnPortDragOntoADeviceRowAsksForAReconnection)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    ASSERT_EQ(own, &Tree.GetOwnDragObject());
    // The drag's target is the far end of the dragged port's connection, here port 1 of the
    // display. The row that is hovered later becomes the source of the request.
    EXPECT_EQ(Tree.GetOwnDragObject().GetTargetIdent(), TUnitItemIdent(0, NumberOf(*Display), 1));
    EXPECT_EQ(Tree.GetOwnDragObject().GetWorkValue(2), -1);
    // The switch replaces the port rows by the device row, while the drag object keeps what it
    // took from the port.
    Tree.SetViewMode(2, Filter, false);
    Ctrl.Answer = Accepting;
    EXPECT_TRUE(Over(own, VST().GetFirst()));
    ASSERT_EQ(Ctrl.Asked.size(), 1u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_ReConnectUnitAccept);
    // The "All Units" row stands for the device as a whole, so the identity has device 1 and unit
    // 0.
    EXPECT_EQ(Ctrl.Asked[0].Source, TUnitItemIdent(1, 0));
    // Once the question is accepted, the work object already holds the edit without "Accept" in
    // its name, ready for the drop.
    EXPECT_EQ(Tree.GetWorkDragObject().GetEditType(), uet_ReConnectUnit);
}

TEST_F(UnitsTreeTest, AnOwnDragOntoAnotherUnitSwapsAndOntoTheConnectedUnitIsRefused)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    ShowBothTypes();
    Tree.SetViewMode(7, Filter, false);
    Ctrl.Answer = Accepting;
    // The host's row is another unit than the display the port is connected to.
    EXPECT_TRUE(Over(own, VST().GetFirst()));
    ASSERT_EQ(Ctrl.Asked.size(), 1u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_SwapUnitsAccept);
    EXPECT_EQ(Ctrl.Asked[0].Source, TUnitItemIdent(1, NumberOf(*Host)));
    EXPECT_EQ(Tree.GetWorkDragObject().GetEditType(), uet_SwapUnits);
    // The second row is the display, to which the port is already connected. The tree refuses by
    // itself, and the count below stays at 1 because the controller is not asked.
    EXPECT_FALSE(Over(own, VST().GetNext(VST().GetFirst())));
    EXPECT_EQ(Ctrl.Asked.size(), 1u);
}

TEST_F(UnitsTreeTest, HoveringTheSameRowTwiceAsksTheControllerOnce)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    Ctrl.Answer = Accepting;
    const PVirtualNode console = Row("Console");
    EXPECT_TRUE(Over(own, console, Platform::Ui::dsDragEnter));
    // The answer for the row entered first is reused: three hover events over "Console" make one
    // request. Moving on to "Extension" makes the second.
    EXPECT_TRUE(Over(own, console));
    EXPECT_TRUE(Over(own, console));
    EXPECT_EQ(Ctrl.Asked.size(), 1u);
    EXPECT_TRUE(Over(own, Row("Extension")));
    EXPECT_EQ(Ctrl.Asked.size(), 2u);
}

TEST_F(UnitsTreeTest, AForeignConnectDragOverAFreePortAsksToConnect)
{
    Show();
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    Tree.SetViewMode(2, Filter | 0x4000, false);
    TQXMUnitDragCtrlObj painterDrag(Platform::Ui::TControlHandle(), nullptr);
    painterDrag.SetEditType(uet_ConnectUnitAccept);
    // For a drag from elsewhere the target is the painter's port. The tree passes it on unchanged
    // and only adds the hovered row as the source.
    painterDrag.SetTargetIdent(TUnitItemIdent(1, NumberOf(*Host), ExtensionPort));
    Ctrl.Answer = Accepting;
    const PVirtualNode all = VST().GetFirst();
    EXPECT_TRUE(Over(&painterDrag, all, Platform::Ui::dsDragEnter));
    ASSERT_EQ(Ctrl.Asked.size(), 1u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_ConnectUnitAccept);
    EXPECT_EQ(Ctrl.Asked[0].Source, TUnitItemIdent(1, 0));
    EXPECT_EQ(Ctrl.Asked[0].Target, TUnitItemIdent(1, NumberOf(*Host), ExtensionPort));
    EXPECT_EQ(Tree.GetWorkDragObject().GetEditType(), uet_ConnectUnit);
    // The painter's own object is never written.
    EXPECT_EQ(painterDrag.GetEditType(), uet_ConnectUnitAccept);
    (void)slot;
}

TEST_F(UnitsTreeTest, AForeignDisconnectDragTargetsTheUnitRow)
{
    Show();
    ShowBothTypes();
    Tree.SetViewMode(7, Filter, false);
    TQXMUnitDragCtrlObj painterDrag(Platform::Ui::TControlHandle(), nullptr);
    // This is the tree's own constant for the drag's edit type, and the controller is asked with
    // uet_DisconnectUnitAccept instead. The hovered row is the target here, not the source as in a
    // connect request.
    painterDrag.SetEditType(TQXMUnitsTree::IOViewsDisconnectEditType);
    Ctrl.Answer = Accepting;
    EXPECT_TRUE(Over(&painterDrag, VST().GetFirst(), Platform::Ui::dsDragEnter));
    ASSERT_EQ(Ctrl.Asked.size(), 1u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_DisconnectUnitAccept);
    EXPECT_EQ(Ctrl.Asked[0].Target, TUnitItemIdent(1, NumberOf(*Host)));
}

TEST_F(UnitsTreeTest, ADragWithoutAUnitDragObjectOrControllerIsRefused)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject plain{Platform::Ui::TControlHandle()};
    // The script would accept any question, so the refusals below come from the tree itself, and
    // the empty log at the end confirms that nobody was asked.
    Ctrl.Answer = Accepting;
    EXPECT_FALSE(Over(&plain, VST().GetFirst(), Platform::Ui::dsDragEnter));
    EXPECT_FALSE(Over(nullptr, VST().GetFirst()));
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    // The drag is started while the controller is still set, and "Console" is a row that would
    // otherwise be accepted. The missing controller is thus the only reason left for the refusal.
    Tree.SetUnitEditController(nullptr);
    EXPECT_FALSE(Over(own, Row("Console")));
    EXPECT_TRUE(Ctrl.Asked.empty());
}

TEST_F(UnitsTreeTest, ADropThatSucceedsRebuildsTheRows)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    // The question is accepted without side effects. Only the edit itself changes the host, so the
    // new row texts can come only from a rebuild after the drop.
    Ctrl.Answer = [this](TQXMUnitDragCtrlObj& request) {
        if (request.GetEditType() != uet_SwapUnits)
            return Accepting(request);
        // What the edit does to the device the refresh then shows.
        (void)Host->DisconnectPort(MountPort);
        return uer_Success;
    };
    const PVirtualNode console = Row("Console");
    ASSERT_TRUE(Over(own, console, Platform::Ui::dsDragEnter));
    Drop(own, console);
    // One question came from hovering and one edit from the drop. The drop does not repeat the
    // question.
    ASSERT_EQ(Ctrl.Asked.size(), 2u);
    EXPECT_EQ(Ctrl.Asked[1].Type, uet_SwapUnits);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mount | ", "Console | ", "Extension | "}));
}

TEST_F(UnitsTreeTest, AFailedDropLeavesTheRows)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* own = StartOwnDrag(VST().GetFirst());
    // The question is accepted, so the drop does reach the controller, and only the edit fails.
    Ctrl.Answer = [](TQXMUnitDragCtrlObj& request) {
        return request.GetEditType() == uet_SwapUnitsAccept ? uer_Accepted : uer_Failed;
    };
    const PVirtualNode console = Row("Console");
    const TUnitTreeNodeData* before = Tree.NodeData(console);
    ASSERT_TRUE(Over(own, console, Platform::Ui::dsDragEnter));
    Drop(own, console);
    // A rebuild would replace the node data. The unchanged address shows that a failed edit leaves
    // the rows in place.
    EXPECT_EQ(Tree.NodeData(console), before);
}

TEST_F(UnitsTreeTest, AMouseDragWithinTheTreeSwapsThePorts)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Ctrl.Answer = Accepting;
    Qt::DropAction taken = Qt::IgnoreAction;
    // A real drag loop would block and wait for the user's mouse. The runner takes its place,
    // delivers the drop itself and returns the action as the loop's result.
    const TDragLoopScope loop([&](QDrag& drag) {
        taken = DropOnTree(drag, PointOf(Row("Extension")));
        return taken;
    });
    QWidget* surface = VST().viewport();
    const QPoint down = PointOf(VST().GetFirst());
    Send(surface, QEvent::MouseButtonPress, down, Qt::LeftButton);
    // The move of 30 pixels is well beyond Qt's usual start distance of 10, so the tree treats it
    // as a drag and not as a click.
    Send(surface, QEvent::MouseMove, down + QPoint(0, 30), Qt::LeftButton);
    Send(surface, QEvent::MouseButtonRelease, down + QPoint(0, 30), Qt::NoButton);
    EXPECT_NE(taken, Qt::IgnoreAction);
    // Enter and move hover over the same row and cause one question, the drop causes the edit, so
    // three events make two requests.
    ASSERT_EQ(Ctrl.Asked.size(), 2u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_SwapUnitsAccept);
    EXPECT_EQ(Ctrl.Asked[1].Type, uet_SwapUnits);
    // The row dropped on is the source, and the far end of the dragged port is the target. The
    // dragged mount port itself appears in neither.
    EXPECT_EQ(Ctrl.Asked[1].Source, TUnitItemIdent(1, NumberOf(*Host), ExtensionPort));
    EXPECT_EQ(Ctrl.Asked[1].Target, TUnitItemIdent(0, NumberOf(*Display), 1));
}

TEST_F(UnitsTreeTest, APainterDragConnectsAFreePortThroughTheController)
{
    // The painter's drag object travels in the in-process payload; the real controller
    // answers and connects the panel slot at the host's free extension slot.
    Show();
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    Tree.SetUnit(&slot);
    Tree.SetIdent(TUnitItemIdent(1, NumberOf(slot), 0));
    Tree.SetViewMode(6, Filter, false);
    ASSERT_FALSE(Rows().empty());
    // The payload is made from this object's address, so the object must outlive the drop. The
    // drag is declared after it and is therefore destroyed first.
    TQXMUnitDragCtrlObj painterDrag(Platform::Ui::TControlHandle(), nullptr);
    painterDrag.SetEditType(uet_ConnectUnitAccept);
    painterDrag.SetTargetIdent(TUnitItemIdent(1, NumberOf(*Host), ExtensionPort));
    auto* mime = new QMimeData;
    mime->setData(TVirtualStringTree::DragObjectMimeType,
                  TVirtualStringTree::DragObjectPayload(&painterDrag));
    QDrag drag(&Tree);
    // The drag takes ownership of the mime data here, so the test must not delete it.
    drag.setMimeData(mime);
    const Qt::DropAction taken = DropOnTree(drag, PointOf(VST().GetFirst()));
    EXPECT_NE(taken, Qt::IgnoreAction) << ::testing::PrintToString(Rows());
    ASSERT_EQ(Ctrl.Asked.size(), 2u);
    EXPECT_EQ(Ctrl.Asked[1].Type, uet_ConnectUnit);
    EXPECT_EQ(Tree.GetWorkDragObject().GetEditResult(), uer_Success);
    EXPECT_EQ(Host->GetConnectedUnit(ExtensionPort), &slot);
    // The tree shows the panel slot's ports, and the first row now names the host as its
    // connection, so the rows were rebuilt after the edit.
    EXPECT_NE(Rows().front().find("TestMountHost"), std::string::npos)
        << ::testing::PrintToString(Rows());
}

/// A painter beside the tree, in the same process, with one port command of the host.
class UnitsTreePainterTest : public UnitsTreeTest
{
protected:
    UnitsTreePainterTest()
        : Painter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>())
    {
        PainterHost.resize(300, 200);
        Painter->setParent(&PainterHost);
        Painter->SetDataBase(Database);
        Painter->SetBackgroundColor(0xFFFFFF);
        // With fitting and centring switched off, the picture starts at the origin, and CentreOf
        // can turn drawing units into pixels by scaling alone.
        Painter->SetFitToView(false);
        Painter->SetCenterViewOn(false);
        Painter->setGeometry(0, 0, 300, 200);
        (void)Painter->SetPartView(nullptr, Database->GetPart(HostPart), false, {0, 0}, 1.0f, 1);
        PainterHost.show();
    }
    Qvd_ns::TPaintCmd* AddPort(const TUnitItemIdent& elem)
    {
        // The painter's lock is held while its storage gets a new command, so drawing does not
        // read a half-changed list.
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        return Painter->AddRectCmd(Painter->GetMainStorage(), {500, 0, 620, 120}, 0xFF4080FF, {}, 0,
                                   0, 1000 + elem.Item, elem, Qvd_ns::ipaLink, 0xFF000000);
    }
    // Actions must be registered before the repaint, because the frame drawn then is what the
    // mouse is tested against. Waiting for it keeps the following press from meeting an older
    // frame.
    void Redraw()
    {
        Painter->SetRegisterActions(true);
        Painter->DoRepaint();
        Painter->WaitForFrame();
    }
    QPoint CentreOf(const Qvd_ns::TPaintCmd& cmd)
    {
        // X2 and Y2 are taken as width and height. With X1 at 500, X2 at 120 and a scale of 0.5,
        // the centre is 560 units, or pixel 280.
        const float scale = Painter->GetScreenScale() * Painter->GetZoom();
        return {static_cast<int>(std::lround((cmd.X1 + cmd.X2 / 2) * scale)),
                static_cast<int>(std::lround((cmd.Y1 + cmd.Y2 / 2) * scale))};
    }

    QWidget PainterHost;
    // The painter is owned here and is also a child of PainterHost. Declared last, it is destroyed
    // first and leaves its parent by itself. In the reverse order the parent would delete it and
    // this pointer would do so again.
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> Painter;
};

TEST_F(UnitsTreePainterTest, APainterDragMeetsTheTreeWithItsUnitDragObject)
{
    Show();
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    Tree.SetUnit(&slot);
    Tree.SetIdent(TUnitItemIdent(1, NumberOf(slot), 0));
    Tree.SetViewMode(6, Filter, false);
    // Both modes are enabled but moving is the active one, so mounting starts only through the
    // Ctrl key at the press.
    Painter->SetEnabledPainterModes(Qvd_ns::upeMoveCmds | Qvd_ns::upeMounting);
    Painter->SetEditmode(Qvd_ns::upeMoveCmds);
    const TUnitItemIdent extension(1, NumberOf(*Host), ExtensionPort);
    const Qvd_ns::TPaintCmd* port = AddPort(extension);
    Redraw();
    // The painter's visualizer hands out the unit drag object of the port it drags from.
    std::unique_ptr<TQXMUnitDragCtrlObj> object;
    // The painter gets a bare pointer, while the test keeps ownership in a variable outside the
    // handler. The object has to live until the drop has been handled.
    Painter->OnStartDrag = [&](Basecontrol::TQXMBaseControl*,
                               Platform::Ui::TDragControlObject*& dragObject) {
        object = std::make_unique<TQXMUnitDragCtrlObj>(Platform::Ui::TControlHandle(), nullptr);
        object->SetEditType(uet_ConnectUnitAccept);
        object->SetTargetIdent(extension);
        dragObject = object.get();
    };
    Qt::DropAction taken = Qt::IgnoreAction;
    const TDragLoopScope loop([&](QDrag& drag) {
        taken = DropOnTree(drag, PointOf(VST().GetFirst()));
        return taken;
    });
    const QPoint down = CentreOf(*port);
    QWidget* surface = Painter->viewport();
    // Ctrl on a port begins the painter's mounting drag.
    Send(surface, QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::ControlModifier);
    Send(surface, QEvent::MouseMove, down + QPoint(0, 6), Qt::LeftButton, Qt::ControlModifier);
    Send(surface, QEvent::MouseButtonRelease, down + QPoint(0, 6), Qt::NoButton);
    // This shows that the gesture really began a drag. Without it the later checks would fail with
    // no hint of the cause.
    ASSERT_NE(object, nullptr);
    EXPECT_NE(taken, Qt::IgnoreAction);
    // The log needs at least two entries before the first two are read.
    ASSERT_GE(Ctrl.Asked.size(), 2u);
    EXPECT_EQ(Ctrl.Asked[0].Type, uet_ConnectUnitAccept);
    EXPECT_EQ(Ctrl.Asked[1].Type, uet_ConnectUnit);
    EXPECT_EQ(Host->GetConnectedUnit(ExtensionPort), &slot);
}

TEST_F(UnitsTreePainterTest, ATreeDragMeetsThePainterWithTheTreesDragObject)
{
    Show();
    Tree.SetViewMode(6, Filter, false);
    Platform::Ui::TDragControlObject* over = nullptr;
    TUnitItemIdent dragged;
    // The handler only notes what it was given and refuses, so the painter takes part in no edit.
    // If the source is not a unit drag object, the cast gives null and the identity keeps its
    // default.
    Painter->OnDragOver = [&](Qvd_ns::TQXMUnitPainter*, Platform::Ui::TDragControlObject* source,
                              Basecontrol::TDragState, Platform::Ui::TShiftState, bool& accept) {
        over = source;
        if (auto* unit = dynamic_cast<TQXMUnitDragCtrlObj*>(source))
            dragged = unit->GetSourceIdent();
        accept = false;
    };
    // The runner sends enter and move but no drop and reports an ignored action, so for the tree
    // the drag ends as cancelled.
    const TDragLoopScope loop([&](QDrag& drag) {
        QWidget* surface = Painter->viewport();
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        return Qt::IgnoreAction;
    });
    QWidget* surface = VST().viewport();
    const QPoint down = PointOf(VST().GetFirst());
    Send(surface, QEvent::MouseButtonPress, down, Qt::LeftButton);
    Send(surface, QEvent::MouseMove, down + QPoint(0, 30), Qt::LeftButton);
    Send(surface, QEvent::MouseButtonRelease, down + QPoint(0, 30), Qt::NoButton);
    // Comparing addresses shows that the painter receives the tree's own object through the
    // in-process payload and not a copy.
    EXPECT_EQ(over, &Tree.GetOwnDragObject());
    EXPECT_EQ(dragged, TUnitItemIdent(1, NumberOf(*Host), MountPort));
}

TEST_F(UnitsTreeTest, GoldenModeSixOfTheFixtureDevice)
{
    AssignLocation(*Display, u"Studio 2");
    Tree.SetViewMode(6, Filter, false);
    // The size is fixed before the window is shown, so the picture has the dimensions of the
    // stored image and not the frame's default size.
    Tree.resize(320, 110);
    Show();
    Testing::ExpectMatchesGolden(Tree, "units_tree_mode6");
}

}  // namespace UnitsTreeTesting
