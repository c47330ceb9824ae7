// The controls of one TFT view: the element limit of the insert and paste actions, the
// actions in their order, the class the clipboard must hold, placing, moving and resizing by
// drag and arrow keys, dropped key functions and the neighbour an arrow selects.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/QVControls/TFTCtrlDragIntf.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>
#include <QXMQVLogic/Tft/CtrlTFTViews.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerTFTViewElems;
using Qxm_ctrls::TQXMEditControllerAction;

// Tests the controller that edits the controls of one TFT view, from its action states up to
// drags, arrow keys and a linked keys controller. The fixtures build on each other: this one
// supplies the view, the clipboard and the container, the later ones add a view of known size, a
// grid of controls and the link. A drag goes through OnDragOverTFT, which decides on acceptance
// and the target rectangle, and then OnDragDropTFT, which carries it out. Controls put straight
// into the view reach hit tests and rows after UpdateViewMap and UpdateObjectsList.
class TFTViewElemsTest : public TControllerFixture
{
protected:
    TFTViewElemsTest()
    {
        Owner.Clipboard = &Clipboard;
        View = Device->GetTFTScheme()->AddView();
    }
    // Tests leave copied views or controls on the clipboard. They are dropped here, while the
    // project of the base fixture still exists.
    ~TFTViewElemsTest() override { Clipboard.Clear(); }

    std::unique_ptr<TEditControllerTFTViewElems> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerTFTViewElems>(&Owner, &init);
        // Edit mode is set before the context, so that the view is taken up for editing as soon as
        // it arrives.
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(View->AsQVO()->AsBO(), true, nullptr);
        return controller;
    }
    static bool Enabled(TEditControllerTFTViewElems& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    // Comes from the scheme's AddView and is not deleted here.
    Qvd_ns::ITFTView* View = nullptr;
    // Declared before Owner, which holds its address, and therefore destroyed after it.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-TFTViewElems"};
};

TEST_F(TFTViewElemsTest, TheContextIsTheViewWithItsControlsAndLimit)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120025u);
    EXPECT_EQ(controller->GetElementTypeName(), u"TFT View Element");
    EXPECT_EQ(controller->GetView(), View);
    EXPECT_EQ(controller->GetControls(), View->GetControls().AsVector());
    // The expected limit is read from the device's constants, so the test holds for whatever value
    // they give.
    EXPECT_EQ(controller->GetMaxElements(),
              View->AsQVO()->GetConst(u"RESOURCE.MAX_TFT_ELEMS", nullptr, 0));
    // Tag and name are joined into one string, so a single comparison covers the identifiers, the
    // names and their order.
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    for (std::int32_t index = 0; index < actions->Count(); ++index)
        names.push_back(std::to_string(actions->GetAction(index)->GetTag()) + " "
                        + Platform::UStringToUtf8(actions->GetAction(index)->GetName()));
    EXPECT_EQ(names,
              (std::vector<std::string>{"7 ECA_DEL", "5 ECA_CUT", "3 ECA_COPY", "4 ECA_PASTE",
                                        "100 ECA_ZOOMIN", "101 ECA_ZOOMOUT", "102 ECA_ZOOMORG"}));
    for (const TQXMEditControllerAction always : {50, 100, 101, 102})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    // Nothing is selected yet, and these actions need a selection.
    for (const TQXMEditControllerAction selection : {3, 5, 7, 103})
        EXPECT_FALSE(Enabled(*controller, selection)) << selection;
    // Without a surface the zoom does nothing and fails nothing.
    for (std::int32_t index = 0; index < actions->Count(); ++index) {
        if (actions->GetAction(index)->GetTag() == TEditControllerTFTViewElems::ZoomInAction) {
            EXPECT_TRUE(actions->GetAction(index)->Execute());
        }
    }
}

TEST_F(TFTViewElemsTest, AtTheElementLimitNothingIsInsertedOrPasted)
{
    auto controller = Make();
    const std::uint32_t limit = controller->GetMaxElements();
    // Written as a comparison so that it also holds for a limit of 0, where even an empty view
    // takes no element.
    EXPECT_EQ(Enabled(*controller, Qxm_ctrls::ecaAdd), limit > 0);
    // AddControl works on the view itself, past the controller, and accepts controls lying on top
    // of each other, so one cell is enough to reach any limit.
    while (View->GetControls().AsVector()->Size() < limit)
        ASSERT_NE(View->AddControl(1, {0, 0, 1, 1}, -1), nullptr);
    (void)controller->InitContext(nullptr);
    // The controls were added behind the controller's back, so its context is initialised anew
    // before the actions are asked again.
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
}

TEST_F(TFTViewElemsTest, AnOrderRequestDrawsTheSelectionLastOrFirst)
{
    std::vector<Bo_ns::IBlockObject*> made;
    for (std::int32_t left = 0; left < 3; ++left) {
        Qvd_ns::ITFTControl* control = View->AddControl(1, {left * 2, 0, left * 2 + 1, 1}, -1);
        ASSERT_NE(control, nullptr);
        // A new control is appended, so the last element of the vector is the one just made. The
        // vector's own pointers are kept because the order is checked against them.
        made.push_back(
            View->GetControls().AsVector()->GetByIndex(View->GetControls().AsVector()->Size() - 1));
    }
    auto controller = Make();
    controller->UpdateObjectsList();
    // Sends an order request as an action with two named parameters, the mode and the target
    // index, and returns whether it was handled.
    const auto order = [&](std::int32_t mode, std::int32_t index) {
        Qxm_ctrls::TQXMEditCtrlDragObject* params = controller->CreateActionParams(
            TEditControllerTFTViewElems::ZOrderAction, {}, true, true);
        (void)params->SetParam<std::int32_t>(u"Mode", mode);
        (void)params->SetParam<std::int32_t>(u"Index", index);
        return controller->PerformAction(TEditControllerTFTViewElems::ZOrderAction, params);
    };
    (void)controller->ClearSelection(true);
    ASSERT_TRUE(controller->SelectIndex(0));
    EXPECT_TRUE(Enabled(*controller, TEditControllerTFTViewElems::ZOrderAction));
    EXPECT_FALSE(order(1, 1)) << "another mode is not handled";
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(0), made[0]);
    // Index 1 with mode 0 sends the selected control to the end: controls 0, 1, 2 become 1, 2, 0.
    // The end of the vector is what is drawn last.
    EXPECT_TRUE(order(0, 1));
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(2), made[0]) << "drawn last";
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(0), made[1]);
}

TEST_F(TFTViewElemsTest, ViewsOnTheClipboardAreNotPastedAsElements)
{
    auto elements = Make();
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    // Shares Owner with the element controller, and through it the same clipboard.
    Qvlogic_ns::TEditControllerTFTViews views(&Owner, &init);
    views.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The context of this controller is the vector of views, not a single view.
    views.SetContext(
        dynamic_cast<Bo_ns::IBlockObject*>(Device->GetTFTScheme()->GetViews().AsVector()), true,
        nullptr);
    (void)views.ClearSelection(true);
    ASSERT_TRUE(views.SelectIndex(0));
    ASSERT_TRUE(views.PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    TQXMEditControllerAction paste = Qxm_ctrls::ecaPaste;
    // The helper Enabled takes an element controller, so this one is asked directly. The same
    // clipboard content must be accepted here and refused by the elements, which shows that the
    // class of the copied objects decides.
    EXPECT_TRUE(views.IsActionEnabled(paste, nullptr));
    EXPECT_FALSE(Enabled(*elements, Qxm_ctrls::ecaPaste));
}

}  // namespace Testing

namespace Testing {

namespace {

/// The design surface's drag object as the controller reads it.
class TTestTFTDrag : public Qxm_ctrls::TQXMEditCtrlDragObject, public Qvlogic_ns::ITFTCtrlDrag
{
public:
    explicit TTestTFTDrag(Qxm_ctrls::TQXMEditControllerBase* parent)
        : Qxm_ctrls::TQXMEditCtrlDragObject(Platform::Ui::TControlHandle(), parent)
    {}
    std::int32_t GetMode() const override { return Mode; }
    void SetMode(std::int32_t mode) override { Mode = mode; }
    Qvd_ns::TTFTPoint GetOffset() const override { return Offset; }
    Qvd_ns::ITFTControl* GetGrabbed() const override { return Grabbed; }
    Bo_ns::IBlockObject* GetDefinition() const override { return Definition; }
    bool IsShiftHeld() const override { return Shift; }

    // Takes one of the TFTDrag values while a drag runs; a completed drop sets it back to 0.
    std::int32_t Mode = 0;
    // The tests leave this at its default, so the drag position is itself the new top left corner:
    // a move to cell 6, 6 puts the control's corner at 6, 6.
    Qvd_ns::TTFTPoint Offset;
    // The control the mouse took hold of. Null when a new element is dragged in, in which case
    // Definition names its type.
    Qvd_ns::ITFTControl* Grabbed = nullptr;
    Bo_ns::IBlockObject* Definition = nullptr;
    // Asks for a move or resize to be trimmed to what fits.
    bool Shift = false;
};

/// Records what reaches action 100, the key-function assignment of the linked keys
/// controller.
class TAssigningViewElems : public TEditControllerTFTViewElems
{
public:
    using TEditControllerTFTViewElems::DoHandleECMsg;
    using TEditControllerTFTViewElems::TEditControllerTFTViewElems;

    bool DoOnAction(TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        // Other actions still run in the real controller; just the assignment is intercepted.
        if (actionID != 100)
            return TEditControllerTFTViewElems::DoOnAction(actionID, params, handled, updateView);
        // Stores how many objects the action is aimed at. A call without parameters is stored as
        // -1, which keeps it apart from a call with parameters but no hit object, stored as 0.
        Assigned.push_back(params ? static_cast<std::int32_t>(params->GetHitObjects().Count())
                                  : -1);
        // Reports the action as done, so that the caller takes the assignment for a successful
        // one.
        handled = true;
        return true;
    }

    std::vector<std::int32_t> Assigned;
};

constexpr std::uint32_t LabelType = 1;
constexpr std::uint32_t ButtonType = TEditControllerTFTViewElems::ButtonType;
/// The fixture's master view type: 40 x 30 cells.
constexpr std::int32_t MasterViewType = 1;

}  // namespace

/// Controls on a view of 40 x 30 cells; the fixture's element types are 20 x 10 by default
/// and 1 to 250 cells in either direction.
class TFTViewPlacementTest : public TFTViewElemsTest
{
protected:
    TFTViewPlacementTest()
    {
        // The view type comes first, so the controller gets a view that already has its 40 x 30
        // cells.
        SetViewType(*View, MasterViewType);
        Controller = std::make_unique<TAssigningViewElems>(&Owner, &Init);
        Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller->SetContext(View->AsQVO()->AsBO(), true, nullptr);
    }

    // Setting the property names the type; the second call has the view follow it and take over
    // its size.
    static void SetViewType(Qvd_ns::ITFTView& view, std::int32_t type)
    {
        (void)view.AsQVO()->AsPropertyManager()->SetPropertyValue(u"viewtype",
                                                                  Bo_ns::TQXMPropertyData(type));
        (void)dynamic_cast<Qvd_ns::TTFTView&>(view).UpdateFromViewType();
    }
    // Changes the element type itself, so the limit applies to the elements of that type
    // throughout the project and not to a single control. A failed assertion leaves this helper
    // but not the test that called it.
    void SetTypeLimit(std::uint32_t type, const char16_t* name, std::int32_t value)
    {
        Bo_ns::IQXMPropertyManager* values =
            Project->AsIR()
                ->FindProviderByTypeName(u"QV5_TFT_CONTROLTYPE", type)
                ->GetPropertyManager();
        ASSERT_GE(values->SetPropertyValue(name, Bo_ns::TQXMPropertyData(value)), 0);
    }
    // Puts a control at a fixed rectangle without the placement checks of a drag. The map update
    // lets GetControlAt find it, and the list update gives it a row. Rows follow the order of the
    // Add calls, so the first control added is index 0 for Select.
    Qvd_ns::ITFTControl* Add(Qvd_ns::TTFTRect rect, std::uint32_t type = LabelType)
    {
        Qvd_ns::ITFTControl* control = View->AddControl(type, rect, -1);
        View->UpdateViewMap();
        Controller->UpdateObjectsList();
        return control;
    }
    // Replaces the selection by the given rows. The results are discarded, so a row that cannot be
    // selected shows up in the later expectations.
    void Select(std::initializer_list<std::int32_t> indices)
    {
        (void)Controller->ClearSelection(true);
        for (const std::int32_t index : indices)
            (void)Controller->SelectIndex(index);
    }
    // Builds a drag over a cell of the view, in cells and not in pixels. With a grabbed control,
    // the controls selected at this moment become the sources, so Select has to be called first.
    // With null there are no sources, and the caller sets Definition.
    std::unique_ptr<TTestTFTDrag>
    Drag(std::int32_t mode, Qvd_ns::ITFTControl* grabbed, Platform::Ui::TPoint cell)
    {
        auto drag = std::make_unique<TTestTFTDrag>(Controller.get());
        drag->Mode = mode;
        drag->Grabbed = grabbed;
        if (grabbed) {
            for (Qvd_ns::ITFTControl* control : Selected())
                drag->AddSrcBlockObject(dynamic_cast<Bo_ns::IBlockObject*>(control), false);
        }
        drag->SetDragPos(cell);
        return drag;
    }
    // Follows the order of the controller's selected list. An entry that is no TFT control would
    // appear as a null pointer.
    std::vector<Qvd_ns::ITFTControl*> Selected()
    {
        std::vector<Qvd_ns::ITFTControl*> controls;
        for (const Bo_ns::TListObject& entry : *Controller->GetSelectedList())
            controls.push_back(dynamic_cast<Qvd_ns::ITFTControl*>(entry.GetEditObject()));
        return controls;
    }
    // Rectangle 2 is where the control is placed. Rectangle 0 is the one that follows a running
    // drag and may differ until the drop.
    static Qvd_ns::TTFTRect RectOf(Qvd_ns::ITFTControl* control) { return control->GetRect(2); }
    std::uint32_t Count() const { return View->GetControls().AsVector()->Size(); }

    /// What the fixture's core allows a view of its device.
    static constexpr std::uint32_t ElementLimit = 64;
    // Declared before Controller, which is given its address, so that it is destroyed later.
    const Bo_ns::TQXMEditCtrlBaseInit Init{Platform::Ui::TControlHandle()};
    std::unique_ptr<TAssigningViewElems> Controller;
};

TEST_F(TFTViewPlacementTest, TheViewTakesItsRasterFromTheMasterViewType)
{
    EXPECT_EQ(View->GetWidth(), 40);
    EXPECT_EQ(View->GetHeight(), 30);
    EXPECT_EQ(Controller->GetView(), View);
    EXPECT_EQ(Controller->GetMaxElements(), ElementLimit);
    EXPECT_TRUE(Controller->GetEnabledActions().Contains(Qxm_ctrls::ecaReorder))
        << "the top level is reorderable";
    EXPECT_TRUE(Controller->GetOptions()->Contains(Qxm_ctrls::ecoSelectPasted));
    Bo_ns::IBlockObject* object = dynamic_cast<Bo_ns::IBlockObject*>(Add({0, 0, 2, 2}));
    // Keeps the original pointer, because MapToListedObject may replace the one it is given.
    Bo_ns::IBlockObject* const control = object;
    EXPECT_TRUE(Controller->MapToListedObject(object));
    EXPECT_EQ(object, control);
    object = View->AsQVO()->AsBO();
    // The view is the context and not one of its own rows, so it is refused and the pointer is set
    // to null.
    EXPECT_FALSE(Controller->MapToListedObject(object));
    EXPECT_EQ(object, nullptr);
    Select({0});
    bool any = false;
    EXPECT_EQ(Controller->GetSelectionState(any), 1u);
    EXPECT_TRUE(any);
}

TEST_F(TFTViewPlacementTest, AnElementFromTheListIsPlacedAtItsDefaultSizeOrRefused)
{
    // The owner of the type's property provider is the element type object, which is what a drag
    // from the element list carries.
    Bo_ns::IBlockObject* label =
        Project->AsIR()->FindProviderByTypeName(u"QV5_TFT_CONTROLTYPE", LabelType)->GetOwner();
    ASSERT_NE(label, nullptr);
    struct TCase
    {
        Platform::Ui::TPoint Cell;
        bool Accepted;
    };
    // The default size is 20 x 10 on 40 x 30 cells. At 2, 3 the element ends at 22, 13 and fits.
    // At 21, 3 it would end at column 41 and is refused. At 20, 20 it ends exactly at 40, 30,
    // which still fits because the right and bottom bounds are exclusive.
    for (const TCase c : {TCase{{2, 3}, true}, TCase{{21, 3}, false}, TCase{{20, 20}, true}}) {
        auto drag = Drag(Qvlogic_ns::TFTDragEnter, nullptr, c.Cell);
        drag->Definition = label;
        Controller->OnDragOverTFT(drag.get());
        EXPECT_EQ(drag->GetAccept(), c.Accepted) << c.Cell.X;
        // The size is reported for the refused position too.
        EXPECT_EQ(drag->GetParam<std::int32_t>(u"DROPRECT_W"), 20);
        EXPECT_EQ(drag->GetParam<std::int32_t>(u"DROPRECT_H"), 10);
    }
    // The loop merely hovered and created nothing, so the drop below has to make the first and
    // only control.
    auto drag = Drag(Qvlogic_ns::TFTDragEnter, nullptr, {2, 3});
    drag->Definition = label;
    Controller->OnDragOverTFT(drag.get());
    Controller->OnDragDropTFT(drag.get());
    ASSERT_EQ(Count(), 1u);
    Qvd_ns::ITFTControl* made = View->GetControlAt({2, 3});
    ASSERT_NE(made, nullptr);
    // The corner is the drag cell and the size the type's default: 2 + 20 = 22 and 3 + 10 = 13.
    EXPECT_EQ(RectOf(made), (Qvd_ns::TTFTRect{2, 3, 22, 13}));
    EXPECT_EQ(made->GetElemType(), LabelType);
}

TEST_F(TFTViewPlacementTest, AtTheElementLimitANewElementIsNotAccepted)
{
    // The fillers share the single cell at 0, 0. The target area from 2, 3 stays free, so a
    // refusal there comes from the limit and not from a lack of space.
    while (Count() < Controller->GetMaxElements())
        ASSERT_NE(View->AddControl(LabelType, {0, 0, 1, 1}, -1), nullptr);
    (void)Controller->InitContext(nullptr);
    EXPECT_FALSE(Enabled(*Controller, Qxm_ctrls::ecaPaste));
    auto drag = Drag(Qvlogic_ns::TFTDragEnter, nullptr, {2, 3});
    drag->Definition =
        Project->AsIR()->FindProviderByTypeName(u"QV5_TFT_CONTROLTYPE", LabelType)->GetOwner();
    Controller->OnDragOverTFT(drag.get());
    EXPECT_FALSE(drag->GetAccept());
}

TEST_F(TFTViewPlacementTest, AMoveOffTheLeftEdgeIsRefusedAndAShiftMoveIsTrimmedBesideANeighbour)
{
    Qvd_ns::ITFTControl* moved = Add({0, 0, 4, 2});
    Qvd_ns::ITFTControl* neighbour = Add({6, 0, 10, 2});
    Select({0});
    // The control would start at column -1, outside the view.
    auto left = Drag(Qvlogic_ns::TFTDragMove, moved, {-1, 0});
    Controller->OnDragOverTFT(left.get());
    EXPECT_FALSE(left->GetAccept());

    auto beside = Drag(Qvlogic_ns::TFTDragMove, moved, {4, 0});
    // At column 4 the four cells would reach to 8 and cover the neighbour, which starts at 6. With
    // Shift the control is cut to the columns 4 to 6 instead of being refused.
    beside->Shift = true;
    Controller->OnDragOverTFT(beside.get());
    ASSERT_TRUE(beside->GetAccept());
    EXPECT_EQ(beside->GetParam<std::int32_t>(u"DROPRECT_X"), 4);
    // While hovering, the trimmed rectangle is held as the tracking one; the drop then makes it
    // the placed one.
    EXPECT_EQ(moved->GetRect(0), (Qvd_ns::TTFTRect{4, 0, 6, 2})) << "the tracking rectangle";
    Controller->OnDragDropTFT(beside.get());
    EXPECT_EQ(RectOf(moved), (Qvd_ns::TTFTRect{4, 0, 6, 2}));
    EXPECT_EQ(RectOf(neighbour), (Qvd_ns::TTFTRect{6, 0, 10, 2}));
    // The drop finishes the drag by resetting the mode and emptying the source list.
    EXPECT_EQ(beside->GetMode(), 0);
    EXPECT_EQ(beside->GetSrcObjects().Count(), 0u);
    // Cell 5, 1 lay outside the control's old rectangle. Finding it there shows that the drop also
    // updated the view's map, which the test does not do itself.
    EXPECT_EQ(View->GetControlAt({5, 1}), moved);
}

TEST_F(TFTViewPlacementTest, ResizingTwoElementsChangesBothByWhatTheMoreLimitedTakes)
{
    // Leaves the second element one cell of growth, from 4 to 5.
    SetTypeLimit(ButtonType, u"MaxWidth", 5);
    Qvd_ns::ITFTControl* wide = Add({0, 0, 4, 2});
    Qvd_ns::ITFTControl* limited = Add({0, 5, 4, 7}, ButtonType);
    Select({0, 1});
    auto drag = Drag(Qvlogic_ns::TFTDragResize, wide, {7, 1});
    drag->Shift = true;
    Controller->OnDragOverTFT(drag.get());
    ASSERT_TRUE(drag->GetAccept());
    // In a resize, the DROPRECT sizes carry the change and not the resulting size. The pointer
    // asks for more, but the limited element takes one column, so both grow by 1 and end 5 cells
    // wide.
    EXPECT_EQ(drag->GetParam<std::int32_t>(u"DROPRECT_W"), 1);
    EXPECT_EQ(drag->GetParam<std::int32_t>(u"DROPRECT_H"), 0);
    Controller->OnDragDropTFT(drag.get());
    EXPECT_EQ(RectOf(wide), (Qvd_ns::TTFTRect{0, 0, 5, 2}));
    EXPECT_EQ(RectOf(limited), (Qvd_ns::TTFTRect{0, 5, 5, 7}));
}

TEST_F(TFTViewPlacementTest, ArrowKeysMayOverlapButNeverLeaveTheView)
{
    Qvd_ns::ITFTControl* control = Add({0, 0, 4, 2});
    Qvd_ns::ITFTControl* other = Add({4, 0, 8, 2});
    Select({0});
    // Unlike a drag, a key move does not look at neighbours: the columns 1 to 5 overlap the other
    // control, which starts at 4.
    EXPECT_TRUE(Controller->MoveByKey(TEditControllerTFTViewElems::KeyRight));
    EXPECT_EQ(RectOf(control), (Qvd_ns::TTFTRect{1, 0, 5, 2})) << "over the other";
    EXPECT_TRUE(Controller->MoveByKey(TEditControllerTFTViewElems::KeyLeft));
    // The previous step brought the control back to column 0, so a further step left would leave
    // the view. It returns false and changes nothing.
    EXPECT_FALSE(Controller->MoveByKey(TEditControllerTFTViewElems::KeyLeft));
    EXPECT_FALSE(Controller->MoveByKey(TEditControllerTFTViewElems::KeyUp));
    EXPECT_FALSE(Controller->MoveByKey(13)) << "no arrow";
    EXPECT_EQ(RectOf(control), (Qvd_ns::TTFTRect{0, 0, 4, 2}));
    // The down arrow moves the lower edge: the height goes from 2 to 3 while the top stays.
    EXPECT_TRUE(Controller->ResizeByKey(TEditControllerTFTViewElems::KeyDown));
    EXPECT_EQ(RectOf(control), (Qvd_ns::TTFTRect{0, 0, 4, 3}));
    Select({1});
    // Starting at column 4, 32 steps bring the left edge to 36 and the right edge to 40, the width
    // of the view.
    for (std::int32_t step = 0; step < 32; ++step)
        (void)Controller->MoveByKey(TEditControllerTFTViewElems::KeyRight);
    EXPECT_EQ(RectOf(other), (Qvd_ns::TTFTRect{36, 0, 40, 2})) << "stopped at the edge";
    // With the right edge at 40, one more column of width would lie outside.
    EXPECT_FALSE(Controller->ResizeByKey(TEditControllerTFTViewElems::KeyRight));
}

TEST_F(TFTViewPlacementTest, TheSelectedElementsGiveEachOfTheirTypesOnce)
{
    Add({0, 0, 2, 2});
    Add({4, 0, 6, 2});
    Add({8, 0, 10, 2}, ButtonType);
    Select({0, 1, 2});
    Bo_ns::TObjectsList types;
    // The return value counts the types that were added to the list: three elements of two types
    // give 2.
    EXPECT_EQ(Controller->CollectElementTypes(types), 2);
    ASSERT_EQ(types.Count(), 2u);
    // Types appear in the order in which the selection first uses them, the label before the
    // button.
    EXPECT_EQ(types[0].GetID(), static_cast<std::int32_t>(LabelType));
    EXPECT_EQ(types[1].GetID(), static_cast<std::int32_t>(ButtonType));
    // As edit objects, which the element type list selects by.
    auto* type = dynamic_cast<Qvd_ns::IQVObject*>(
        Project->AsIR()->FindProviderByTypeName(u"QV5_TFT_CONTROLTYPE", ButtonType)->GetOwner());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(types[1].GetEditObject(), static_cast<Bo_ns::IQXMEditObject*>(type->AsEditObject()));
    // The list is not cleared by the call. Both types are still in it, so nothing is added.
    EXPECT_EQ(Controller->CollectElementTypes(types), 0) << "already listed";
}

TEST_F(TFTViewPlacementTest, MovesAndResizesAreUndoSteps)
{
    Qvd_ns::ITFTControl* control = Add({0, 0, 4, 2});
    Select({0});
    // Reads the caption of the newest undo step, or an empty string if there is none.
    const auto lastText = [this] {
        auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project->GetUndoManager()->GetLastStep());
        return step ? Platform::UStringToUtf8(step->Text) : std::string();
    };
    ASSERT_TRUE(Controller->MoveByKey(TEditControllerTFTViewElems::KeyDown));
    EXPECT_EQ(lastText(), "Move TFT View Element");
    ASSERT_TRUE(Controller->ResizeByKey(TEditControllerTFTViewElems::KeyRight));
    EXPECT_EQ(lastText(), "Resize TFT View Element");
    // The two key steps have left the control at 0, 1 with 5 x 2 cells. Dragged to 6, 6 it
    // therefore ends at 11, 8.
    auto drag = Drag(Qvlogic_ns::TFTDragMove, control, {6, 6});
    Controller->OnDragOverTFT(drag.get());
    ASSERT_TRUE(drag->GetAccept());
    Controller->OnDragDropTFT(drag.get());
    EXPECT_EQ(RectOf(control), (Qvd_ns::TTFTRect{6, 6, 11, 8}));
    EXPECT_EQ(lastText(), "Move TFT View Element");
    // One undo takes back the drag alone. The rectangle returns to 0, 1, 5, 3, with the key move
    // and the key resize still in effect.
    Project->GetUndoManager()->Undo();
    EXPECT_EQ(RectOf(control), (Qvd_ns::TTFTRect{0, 1, 5, 3}));
}

TEST_F(TFTViewPlacementTest, AKeyFunctionDroppedOnTheViewIsAssignedToAButton)
{
    // The drags below refer to this object, so it is declared first and outlives them.
    Qvd_ns::TQVIDProvider function(nullptr, u"Function", 5, nullptr,
                                   Qvd_ns::GetIDScheme(Qvlogic_ns::KeyFunctionSchema), nullptr);
    // Builds the plain drag object, which has no mode and no grabbed control. The controller has
    // to recognise a key function by the identifier scheme of its source object.
    const auto keyDrag = [&](Platform::Ui::TPoint cell) {
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), Controller.get());
        // An empty entry is added first and then filled in place through its index.
        drag->GetSrcObjects().Add(Bo_ns::TListObject());
        drag->GetSrcObjects()[0].SetObject<Bo_ns::IItemIDProvider>(function.GetItemIDProvider(),
                                                                   false);
        drag->SetDragPos(cell);
        return drag;
    };
    Qvd_ns::ITFTControl* button = Add({0, 0, 4, 2}, ButtonType);
    // Lies in the bottom right corner, where a button of default size starting at 31, 26 would not
    // fit into the view.
    Qvd_ns::ITFTControl* label = Add({30, 25, 40, 30}, LabelType);

    auto onButton = keyDrag({1, 1});
    Controller->OnDragOverTFT(onButton.get());
    EXPECT_TRUE(onButton->GetAccept());
    Controller->OnDragDropTFT(onButton.get());
    // One assignment with one hit object. The existing button was the target, so no control was
    // added, and the button ends up selected.
    EXPECT_EQ(Controller->Assigned, std::vector<std::int32_t>{1});
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(Selected(), std::vector<Qvd_ns::ITFTControl*>{button});

    // The cells from 10, 10 to 30, 20 touch neither the button nor the label. The drop there first
    // creates a button of default size and then assigns the function to it, which adds the second
    // 1 to Assigned.
    auto onEmpty = keyDrag({10, 10});
    Controller->OnDragOverTFT(onEmpty.get());
    EXPECT_TRUE(onEmpty->GetAccept());
    Controller->OnDragDropTFT(onEmpty.get());
    ASSERT_EQ(Count(), 3u);
    Qvd_ns::ITFTControl* made = View->GetControlAt({10, 10});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetElemType(), ButtonType);
    EXPECT_EQ(RectOf(made), (Qvd_ns::TTFTRect{10, 10, 30, 20})) << "the button's default size";
    EXPECT_EQ(Controller->Assigned, (std::vector<std::int32_t>{1, 1}));

    auto onLabel = keyDrag({31, 26});
    Controller->OnDragOverTFT(onLabel.get());
    EXPECT_FALSE(onLabel->GetAccept()) << "no button fits there";
    // The drop is sent although the drag was not accepted, to show that it changes nothing on its
    // own account.
    Controller->OnDragDropTFT(onLabel.get());
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(Controller->Assigned.size(), 2u) << "nothing assigned to the label";
    EXPECT_EQ(View->GetControlAt({31, 26}), label);
}

TEST_F(TFTViewPlacementTest, TheOrderMessageRunsTheOrderRequest)
{
    Add({0, 0, 2, 2});
    Add({4, 0, 6, 2});
    Bo_ns::IBlockObject* first = View->GetControls().AsVector()->GetByIndex(0);
    Select({0});
    // The first parameter carries the mode and the second the index, the same pair an order
    // request takes by name.
    Platform::TMessage message{Qxm_ctrls::QXM_WM_EC_TFT_ZORDER, 0, 1, 0};
    Controller->DoHandleECMsg(message);
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(1), first) << "drawn last";
    // Index 0 would bring the control back to the front if the mode were ignored, so the unchanged
    // order proves that it is checked.
    message.WParam = 1;
    message.LParam = 0;
    Controller->DoHandleECMsg(message);
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(1), first) << "another mode does nothing";
}

TEST_F(TFTViewPlacementTest, AViewInEditModeStartsTheKeyEditing)
{
    // The fixture's constructor has already set edit mode and context, so the test merely reads
    // what was sent meanwhile.
    const std::vector<Platform::TMessage> events =
        App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().WParam, static_cast<Platform::WPARAM>(1));
    // The controller is cast to its base class before its address becomes a number, because the
    // receiver gets a base class pointer and the two addresses need not be equal.
    EXPECT_EQ(events.back().LParam,
              reinterpret_cast<Platform::LPARAM>(
                  static_cast<Qxm_ctrls::TQXMEditControllerBase*>(Controller.get())));
}

TEST_F(TFTViewPlacementTest, ControlsOfAViewOfAnotherViewTypeAreNotPasted)
{
    Add({0, 0, 2, 2});
    Qvd_ns::ITFTView* wide = Device->GetTFTScheme()->AddView();
    SetViewType(*wide, 2);
    Qvd_ns::ITFTView* same = Device->GetTFTScheme()->AddView();
    SetViewType(*same, MasterViewType);
    Select({0});
    ASSERT_TRUE(Controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    // Uses the same container as the copying controller and therefore sees the same clipboard.
    TAssigningViewElems other(&Owner, &Init);
    other.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    other.SetContext(wide->AsQVO()->AsBO(), true, nullptr);
    EXPECT_FALSE(Enabled(other, Qxm_ctrls::ecaPaste));
    // The controller and the clipboard are the same as before; the view type is the difference
    // that makes pasting possible.
    other.SetContext(same->AsQVO()->AsBO(), true, nullptr);
    EXPECT_TRUE(Enabled(other, Qxm_ctrls::ecaPaste));
}

/// Nine controls of 4 x 2 cells in three rows and columns, ten cells apart.
class TFTViewNeighbourTest : public TFTViewPlacementTest
{
protected:
    TFTViewNeighbourTest()
    {
        // Filled row by row, so a control's index is row * 3 + column, in Grid as well as in the
        // controller's list. Index 4 is the middle one, at 10, 10.
        for (std::int32_t row = 0; row < 3; ++row)
            for (std::int32_t column = 0; column < 3; ++column)
                Grid.push_back(Add({column * 10, row * 10, column * 10 + 4, row * 10 + 2}));
    }
    std::vector<Qvd_ns::ITFTControl*> Grid;
};

TEST_F(TFTViewNeighbourTest, TheArrowSelectsTheNearestControlInItsDirection)
{
    struct TCase
    {
        std::int32_t From;
        std::uint16_t Key;
        std::int32_t To;
    };
    // From the middle, the neighbours are 5, 3, 1 and 7. Control 5 is in the last column and
    // control 0 in the first row, so -1 stands for no neighbour that way.
    for (const TCase c : {TCase{4, TEditControllerTFTViewElems::KeyRight, 5},
                          TCase{4, TEditControllerTFTViewElems::KeyLeft, 3},
                          TCase{4, TEditControllerTFTViewElems::KeyUp, 1},
                          TCase{4, TEditControllerTFTViewElems::KeyDown, 7},
                          TCase{5, TEditControllerTFTViewElems::KeyRight, -1},
                          TCase{0, TEditControllerTFTViewElems::KeyUp, -1}}) {
        Select({c.From});
        EXPECT_EQ(Controller->SelectNeighbour(c.Key), c.To >= 0) << c.From << " " << c.Key;
        // Without a neighbour the selection stays on the control it started from.
        EXPECT_EQ(Selected(), std::vector<Qvd_ns::ITFTControl*>{Grid[c.To >= 0 ? c.To : c.From]})
            << c.From << " " << c.Key;
    }
}

/// The keys controller linked as the TFT frame links it: action 100 reaches it. What it
/// does with a function is the keys controller's own test; here the key it is handed counts.
class TFTViewKeyFunctionTest : public TFTViewPlacementTest
{
protected:
    // Notes the keys and the number of sources that an assignment hands over. HitKeys grows with
    // each such call, whereas Sources holds the number from the latest one.
    class TRecordingKeys : public Qvlogic_ns::TEditControllerKeys
    {
    public:
        using Qvlogic_ns::TEditControllerKeys::TEditControllerKeys;

        bool DoOnAction(TQXMEditControllerAction actionID,
                        Qxm_ctrls::TQXMEditCtrlDragObject* params,
                        bool& handled,
                        bool& updateView) override
        {
            // An assignment without parameters has nothing to record and goes to the real
            // controller like the other actions.
            if (actionID != 100 || !params)
                return Qvlogic_ns::TEditControllerKeys::DoOnAction(actionID, params, handled,
                                                                   updateView);
            for (const Bo_ns::TListObject& hit : params->GetHitObjects())
                HitKeys.push_back(dynamic_cast<Qvd_ns::IKey*>(hit.GetEditObject()));
            Sources = params->GetSrcObjects().Count();
            handled = true;
            return true;
        }

        std::vector<Qvd_ns::IKey*> HitKeys;
        std::uint32_t Sources = 0;
    };

    TFTViewKeyFunctionTest()
    {
        // A second controller on the same view. The inherited one intercepts action 100 itself, so
        // the plain class is needed for the action to travel on to the linked controller.
        Elements = std::make_unique<TEditControllerTFTViewElems>(&Owner, &Init);
        Elements->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Elements->SetContext(View->AsQVO()->AsBO(), true, nullptr);
        Keys = std::make_unique<TRecordingKeys>(nullptr, nullptr);
        Keys->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Keys->SetECSelect(Elements.get());
        // The action set names 100 as what the element controller passes on to the keys
        // controller.
        Keys->LinkToMaster(Elements.get(), true, 0x10, Qxm_ctrls::TQXMECActionSet{100});
    }
    ~TFTViewKeyFunctionTest() override
    {
        // The keys controller is linked to the element controller, so it is released first.
        Keys.reset();
        Elements.reset();
    }

    std::unique_ptr<TEditControllerTFTViewElems> Elements;
    std::unique_ptr<TRecordingKeys> Keys;
};

TEST_F(TFTViewKeyFunctionTest, TheLinkedKeysControllerIsHandedTheButtonsOwnKey)
{
    Qvd_ns::ITFTControl* button = View->AddControl(ButtonType, {0, 0, 4, 2}, -1);
    ASSERT_NE(button, nullptr);
    // The button was added to the view directly. Without this update the hit test at cell 1, 1
    // would not find it.
    View->UpdateViewMap();
    ASSERT_NE(button->GetKey(), nullptr);
    Qvd_ns::TQVIDProvider function(nullptr, u"Function", 5, nullptr,
                                   Qvd_ns::GetIDScheme(Qvlogic_ns::KeyFunctionSchema), nullptr);
    Qxm_ctrls::TQXMEditCtrlDragObject drag(Platform::Ui::TControlHandle(), Elements.get());
    drag.GetSrcObjects().Add(Bo_ns::TListObject());
    drag.GetSrcObjects()[0].SetObject<Bo_ns::IItemIDProvider>(function.GetItemIDProvider(), false);
    drag.SetDragPos({1, 1});
    Elements->OnDragOverTFT(&drag);
    EXPECT_TRUE(drag.GetAccept());
    Elements->OnDragDropTFT(&drag);
    // Pointers are compared, so the keys controller must receive the very key the button owns, and
    // exactly once.
    EXPECT_EQ(Keys->HitKeys, std::vector<Qvd_ns::IKey*>{button->GetKey()}) << "not a copy";
    EXPECT_EQ(Keys->Sources, 1u);
}

}  // namespace Testing
