#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/Visualizers/TFTViewVisualizer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace TFTViewVisualizerTests {

using Platform::Ui::TShiftState;
using Platform::Ui::TVirtualKey;
using Qxm_ctrls::TTFTViewVisualizer;

class TTestView;

/// A control on the test view: an element the controller lists as an edit object.
class TTestViewControl : public Testing::TTestElement, public Qvd_ns::ITFTControl
{
public:
    // Defined after TTestView, because passing the view on as a parent element needs its complete
    // type.
    TTestViewControl(TTestView* view, std::uint32_t id, Qvd_ns::TTFTRect rect);

    std::uint32_t GetElemType() const override { return 1; }
    Qvd_ns::TTFTRect GetRect(std::int32_t /*kind*/) const override { return FRect; }
    Qvd_ns::ITFTView* GetView() override;
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t /*keyNumber*/, std::uint32_t& /*entry*/) const override
    {
        return false;
    }
    Qvd_ns::IKey* GetShownKey() override { return nullptr; }

private:
    // Points back without owning: the view holds its controls, so it outlives them.
    TTestView* FView;
    Qvd_ns::TTFTRect FRect;
};

/// A view of three controls side by side on a raster of 40 x 20 cells.
class TTestView : public Testing::TTestElement, public Testing::TNeutralTFTView
{
public:
    TTestView()
    {
        for (std::uint32_t id = 1; id <= 3; ++id) {
            // The controls are 10 units wide with gaps of 2: id 1 spans 2 to 12, id 2 spans 14 to
            // 24 and id 3 spans 26 to 36, all within the width of 40.
            const std::int32_t left = static_cast<std::int32_t>(id - 1) * 12 + 2;
            Controls.push_back(std::make_unique<TTestViewControl>(
                this, id, Qvd_ns::TTFTRect{left, 4, left + 10, 14}));
        }
    }
    std::int32_t GetWidth() const override { return 40; }
    std::int32_t GetHeight() const override { return 20; }
    // Returns null for a point in a gap or in the margin, which is how a click can hit no control
    // at all.
    Qvd_ns::ITFTControl* GetControlAt(const Qvd_ns::TTFTPoint& point) override
    {
        for (const auto& control : Controls)
            if (control->GetRect(0).Contains(point.X, point.Y))
                return control.get();
        return nullptr;
    }
    Qvd_ns::ITFTControl* GetControl(std::uint32_t id) override
    {
        // Ids count from 1 and the vector from 0, so id 2 is Controls[1], while 0 and 4 give null.
        return id >= 1 && id <= Controls.size() ? Controls[id - 1].get() : nullptr;
    }

    std::vector<std::unique_ptr<TTestViewControl>> Controls;
};

TTestViewControl::TTestViewControl(TTestView* view, std::uint32_t id, Qvd_ns::TTFTRect rect)
    : Testing::TTestElement(view, id)
    , FView(view)
    , FRect(rect)
{
    Label = u"Control " + Platform::Utf8ToUString(std::to_string(id));
}

Qvd_ns::ITFTView* TTestViewControl::GetView()
{
    return FView;
}

/// Lists the controls of its context view; more than one may be selected.
class TViewController : public Testing::TTestController
{
public:
    explicit TViewController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init, "tftview")
    {
        // The tests count exactly what they select, so the controller must not pick the first
        // entry by itself.
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    }

    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t /*level*/) override
    {
        auto* view = dynamic_cast<TTestView*>(GetContextObject());
        // Lists the controls at the root level alone. For another parent nothing is added, so a
        // control does not get the whole list again as its children.
        if (!list || !view || (parent && parent != GetRootListObject()))
            return;
        for (const auto& control : view->Controls)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(control.get()),
                                         static_cast<std::int32_t>(control->GetID()),
                                         control->Label, 0));
    }
};

/// The view-elements controller with each designer request written down.
class TRecordingViewElems : public Qvlogic_ns::TEditControllerTFTViewElems
{
public:
    explicit TRecordingViewElems(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Qvlogic_ns::TEditControllerTFTViewElems(nullptr, init)
    {}

    // The three key requests replace the inherited work and report success, so the visualizer
    // treats the key as used.
    bool MoveByKey(std::uint16_t key) override { return Record("move", key); }
    bool ResizeByKey(std::uint16_t key) override { return Record("resize", key); }
    bool SelectNeighbour(std::uint16_t key) override { return Record("neighbour", key); }
    void RestoreSelection() override { Calls.push_back("restore"); }
    void OnDragOverTFT(Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        // Dragging over records X and dropping records Y, so the two calls together show that both
        // coordinates arrive.
        Calls.push_back("dragover " + std::to_string(params->GetDragPos().X));
        params->SetAccept(true);
    }
    void OnDragDropTFT(Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        Calls.push_back("drop " + std::to_string(params->GetDragPos().Y));
    }

    std::vector<std::string> Calls;

private:
    bool Record(const char* what, std::uint16_t key)
    {
        Calls.push_back(std::string(what) + " " + std::to_string(key));
        return true;
    }
};

class TFTViewVisualizerTest : public Testing::TQXMDataTest
{
protected:
    TFTViewVisualizerTest()
    {
        // Comes before a test body builds its controller, whose visualizer is expected right after
        // construction.
        Qxm_ctrls::InstallVisualizerFactory();
        Designer.resize(400, 200);
    }
    ~TFTViewVisualizerTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    static TTFTViewVisualizer* ViewOf(Qxm_ctrls::TQXMEditControllerBase& controller)
    {
        // Gives null when the controller has no visualizer or one of another type, so the tests
        // assert on the result before relying on it.
        return dynamic_cast<TTFTViewVisualizer*>(controller.GetVisualizer());
    }

    Qxmtftgui::TTFTConfigCtrl Designer;
    // Takes the designer's handle, so Designer must be declared, and thereby constructed, before
    // this member.
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Designer)};
    TTestView View;
};

TEST_F(TFTViewVisualizerTest, TheControllersSelectionIsShownOnTheContextView)
{
    TViewController controller(&Init);
    ASSERT_NE(ViewOf(controller), nullptr);
    controller.SetContext(&View, true, nullptr);
    EXPECT_EQ(Designer.GetTFTView(), &View);
    ASSERT_TRUE(controller.SelectIndex(1));
    // The selection made in the controller is checked in the designer after this refresh. Index 1
    // is the second control, so the first must stay unselected.
    controller.RefreshObjectGUI(false);
    EXPECT_FALSE(Designer.IsControlSelected(View.Controls[0].get()));
    EXPECT_TRUE(Designer.IsControlSelected(View.Controls[1].get()));
    // Showing the selection must leave the designer with no open update and with alignment
    // enabled.
    EXPECT_EQ(Designer.GetUpdateCount(), 0);
    EXPECT_FALSE(Designer.IsAlignDisabled());
}

TEST_F(TFTViewVisualizerTest, ASelectionInTheDesignerSelectsAndDeselectsInTheController)
{
    TViewController controller(&Init);
    controller.SetContext(&View, true, nullptr);
    ASSERT_TRUE(controller.SelectIndex(0));

    // Starts with control 0 selected in the controller and ends with control 2 alone, so one
    // notification has to carry both a removal and an addition.
    Designer.SetControlSelected(View.Controls[0].get(), false);
    Designer.SetControlSelected(View.Controls[2].get(), true);
    Designer.NotifySelectionChanged();

    EXPECT_EQ(controller.GetSelectedCount(), 1u);
    EXPECT_EQ(controller.GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(View.Controls[2].get()));
}

TEST_F(TFTViewVisualizerTest, AClickOnAControlSelectsItInTheController)
{
    TViewController controller(&Init);
    controller.SetContext(&View, true, nullptr);
    Designer.show();
    QApplication::setActiveWindow(&Designer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Designer));
    Designer.setFocus();
    // Four surface pixels to the view unit at zoom 1.
    const Qvd_ns::TTFTRect cells = View.Controls[1]->GetRect(0);
    // The centre in view units is (Left + Right) / 2, times 4 pixels, hence the factor 2: (14 +
    // 24) * 2 = 76 and (4 + 14) * 2 = 36.
    const QPoint centre((cells.Left + cells.Right) * 2, (cells.Top + cells.Bottom) * 2);
    // Confirms the mapping before the click, so a wrong scale fails here and not as a selection
    // error.
    ASSERT_EQ(View.GetControlAt(Designer.ScreenToView(centre.x(), centre.y())),
              View.Controls[1].get());

    QTest::mouseClick(Designer.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(controller.GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(View.Controls[1].get()));
    EXPECT_EQ(controller.GetSelectedCount(), 1u);

    // Pixel (1, 1) lies in view unit (0, 0), left of and above the first control at (2, 4), so the
    // click clears the selection.
    QTest::mouseClick(Designer.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(controller.GetSelectedCount(), 0u);
}

// One key press and the requests it should cause; an empty list means that the key is to be left
// unhandled.
struct TKeyCase
{
    // Becomes part of the test's name, so it has to be unique and free of spaces and punctuation.
    const char* Name;
    TVirtualKey Key;
    TShiftState Shift;
    std::vector<std::string> Calls;
};

class TFTViewVisualizerKeys : public TFTViewVisualizerTest,
                              public ::testing::WithParamInterface<TKeyCase>
{};

TEST_P(TFTViewVisualizerKeys, ReachTheViewElementsController)
{
    const TKeyCase& c = GetParam();
    TRecordingViewElems controller(&Init);
    ASSERT_NE(ViewOf(controller), nullptr);
    // The handler takes the key by reference and sets it to 0 once it is used, so a copy is passed
    // and the parameter stays intact for the comparison.
    TVirtualKey left = c.Key;
    Designer.DoHandleKeyDown(left, c.Shift);
    EXPECT_EQ(controller.Calls, c.Calls);
    EXPECT_EQ(left, c.Calls.empty() ? c.Key : 0);
}

// The numbers in the expected calls are the virtual key codes: 37 for left, 39 for right and 40
// for down. The modifier decides which request an arrow key turns into.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    TFTViewVisualizerKeys,
    ::testing::Values(
        TKeyCase{"CtrlRightMoves", Platform::Ui::VK_RIGHT, Platform::Ui::ssCtrl, {"move 39"}},
        TKeyCase{"ShiftDownResizes", Platform::Ui::VK_DOWN, Platform::Ui::ssShift, {"resize 40"}},
        TKeyCase{"BareLeftMovesTheSelection", Platform::Ui::VK_LEFT, 0, {"neighbour 37"}},
        TKeyCase{"CtrlARestoresTheSelection", 'A', Platform::Ui::ssCtrl, {"restore"}},
        TKeyCase{"BareAIsLeftAlone", 'A', 0, {}},
        TKeyCase{"OtherKeysAreLeftAlone", Platform::Ui::VK_RETURN, Platform::Ui::ssCtrl, {}}),
    [](const ::testing::TestParamInfo<TKeyCase>& caseInfo) {
        return std::string(caseInfo.param.Name);
    });

TEST_F(TFTViewVisualizerTest, AnotherControllerLeavesTheKeysAlone)
{
    TViewController controller(&Init);
    ASSERT_NE(ViewOf(controller), nullptr);
    // Ctrl with the right arrow is a move for the view-elements controller; with this other
    // controller type the key must come back unchanged.
    TVirtualKey key = Platform::Ui::VK_RIGHT;
    Designer.DoHandleKeyDown(key, Platform::Ui::ssCtrl);
    EXPECT_EQ(key, Platform::Ui::VK_RIGHT);
}

TEST_F(TFTViewVisualizerTest, DragsOverAndDropsReachTheViewElementsControllerWithThePosition)
{
    TRecordingViewElems controller(&Init);
    TTFTViewVisualizer* view = ViewOf(controller);
    ASSERT_NE(view, nullptr);
    Qxm_ctrls::TQXMEditCtrlDragObject drag(PlatformQt::ToControlHandle(&Designer), &controller);
    // Starts as false, so a true afterwards must come from the controller's SetAccept by way of
    // the visualizer.
    bool accept = false;
    ASSERT_TRUE(static_cast<bool>(Designer.OnControlsDragOver));
    Designer.OnControlsDragOver(&Designer, &drag, 30, 40, Platform::Ui::dsDragEnter, accept);
    EXPECT_TRUE(accept);
    // The drop uses another position than the drag over, so a position left from the earlier call
    // would show up as 40 instead of 41.
    Designer.OnControlsDrop(&Designer, &drag, 31, 41);
    const std::vector<std::string> expected{"dragover 30", "drop 41"};
    EXPECT_EQ(controller.Calls, expected);
    EXPECT_EQ(drag.ActionInfo().TargetController, &controller);
}

TEST_F(TFTViewVisualizerTest, TheZoomActionsOfTheViewElementsControllerZoomTheDesigner)
{
    Qvlogic_ns::TEditControllerTFTViewElems controller(nullptr, &Init);
    ASSERT_NE(ViewOf(controller), nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    Designer.SetZoom(1.0);
    // The tool buttons run the actions themselves; performed, action 100 is the key-function
    // assignment of the linked keys controller.
    const auto execute = [&controller](Qxm_ctrls::TQXMEditControllerAction tag) {
        Platform::Ui::TActionList* actions = controller.GetActionList();
        for (std::int32_t index = 0; index < actions->Count(); ++index)
            if (actions->GetAction(index)->GetTag() == static_cast<std::int32_t>(tag))
                return actions->GetAction(index)->Execute();
        return false;
    };
    ASSERT_TRUE(execute(Qvlogic_ns::TEditControllerTFTViewElems::ZoomInAction));
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 1.1);
    ASSERT_TRUE(
        controller.PerformAction(Qvlogic_ns::TEditControllerTFTViewElems::ZoomOutAction, nullptr));
    // Zooming out multiplies by 0.9 and does not undo the step in: 1.0 * 1.1 * 0.9 = 0.99.
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 1.1 * 0.9);
    ASSERT_TRUE(controller.PerformAction(
        Qvlogic_ns::TEditControllerTFTViewElems::ZoomOriginalAction, nullptr));
    // The original zoom depends on the screen: at 96 dpi it is 96 / 90, about 1.07, and not 1.0.
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), Designer.logicalDpiX() / 90.0);
}

TEST_F(TFTViewVisualizerTest, ADragOverAnotherControllerIsNotAccepted)
{
    TViewController controller(&Init);
    Qxm_ctrls::TQXMEditCtrlDragObject drag(PlatformQt::ToControlHandle(&Designer), &controller);
    bool accept = false;
    Designer.OnControlsDragOver(&Designer, &drag, 3, 4, Platform::Ui::dsDragEnter, accept);
    EXPECT_FALSE(accept);
}

TEST_F(TFTViewVisualizerTest, ADragStartsOnlyWhileTheControllerEnablesTheDragAction)
{
    TViewController controller(&Init);
    controller.SetContext(&View, true, nullptr);
    ASSERT_TRUE(controller.SelectIndex(0));
    // Set to the opposite of the expected answer, so the handler has to write false. The second
    // call starts from that false and has to write true.
    bool allow = true;
    Designer.OnCanBeginDrag(&Designer, allow);
    EXPECT_FALSE(allow);

    controller.EnabledActions().Include(TTFTViewVisualizer::DragStartAction);
    Designer.OnCanBeginDrag(&Designer, allow);
    EXPECT_TRUE(allow);
}

TEST_F(TFTViewVisualizerTest, DetachingRemovesTheHandlers)
{
    TViewController controller(&Init);
    ASSERT_NE(ViewOf(controller), nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Platform::Ui::TControlHandle(), false));
    // The designer outlives the controller of this test, so a handler left behind could still be
    // called after the controller is gone.
    EXPECT_FALSE(static_cast<bool>(Designer.OnControlsKeyDown));
    EXPECT_FALSE(static_cast<bool>(Designer.OnCanBeginDrag));
    EXPECT_FALSE(static_cast<bool>(Designer.OnSelectionChanged));
}

}  // namespace TFTViewVisualizerTests
