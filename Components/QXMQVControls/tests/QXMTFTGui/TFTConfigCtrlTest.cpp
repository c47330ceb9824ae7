#include "RasterTestView.h"

#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTView.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace TFTConfigCtrlTests {

using Testing::TTestTFTControl;

/// A view of 40 x 20 raster cells.
class TPaintedView : public Testing::TRasterTestView
{
public:
    TPaintedView()
        : TRasterTestView(40, 20)
    {}
};

class TFTConfigCtrlTest : public Testing::TQXMDataTest
{
protected:
    TFTConfigCtrlTest()
    {
        Designer.resize(300, 160);
        Left = View.Add({2, 4, 12, 14});
        Middle = View.Add({14, 4, 24, 14});
        Right = View.Add({26, 2, 38, 18});
        Designer.SetTFTView(&View);
    }

    Testing::TTestTFTControlClass ControlClass;
    TPaintedView View;
    TTestTFTControl* Left = nullptr;
    TTestTFTControl* Middle = nullptr;
    TTestTFTControl* Right = nullptr;
    Qxmtftgui::TTFTConfigCtrl Designer;
};

TEST_F(TFTConfigCtrlTest, AClickPicksTheControlUnderTheMouseAndCtrlAddsOne)
{
    ASSERT_TRUE(Left && Middle && Right);
    int changes = 0;
    Designer.OnSelectionChanged = [&changes](Qxmtftgui::TTFTConfigCtrl*) { ++changes; };
    const auto centre = [this](const Qvd_ns::TTFTRect& r) {
        return Designer.RasterToWidget(r.Left, r.Top, r.Right, r.Bottom).center();
    };
    QTest::mouseClick(&Designer, Qt::LeftButton, Qt::NoModifier, centre(Left->Rect));
    EXPECT_EQ(Designer.GetSelectedControls(), std::vector<Qvd_ns::ITFTControl*>{Left});
    QTest::mouseClick(&Designer, Qt::LeftButton, Qt::ControlModifier, centre(Right->Rect));
    EXPECT_TRUE(Designer.IsControlSelected(Left));
    EXPECT_TRUE(Designer.IsControlSelected(Right));
    QTest::mouseClick(&Designer, Qt::LeftButton, Qt::ControlModifier, centre(Left->Rect));
    EXPECT_FALSE(Designer.IsControlSelected(Left));
    EXPECT_EQ(changes, 3);

    // Clicking the one selected control again changes nothing.
    QTest::mouseClick(&Designer, Qt::LeftButton, Qt::NoModifier, centre(Right->Rect));
    EXPECT_EQ(changes, 3);
}

TEST_F(TFTConfigCtrlTest, AnotherViewForgetsTheSelection)
{
    Designer.SetControlSelected(Middle, true);
    Designer.SetTFTView(&View);
    EXPECT_TRUE(Designer.IsControlSelected(Middle));
    Designer.SetTFTView(nullptr);
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
    EXPECT_EQ(Designer.ControlAt(QPoint(150, 80)), nullptr);
}

TEST_F(TFTConfigCtrlTest, UpdatesAndAlignmentAreCountedAndNeverGoBelowZero)
{
    Designer.BeginUpdate();
    Designer.BeginUpdate();
    Designer.EndUpdate();
    EXPECT_EQ(Designer.GetUpdateCount(), 1);
    Designer.EndUpdate();
    Designer.EndUpdate();
    EXPECT_EQ(Designer.GetUpdateCount(), 0);
    Designer.DisableAlign();
    EXPECT_TRUE(Designer.IsAlignDisabled());
    Designer.EnableAlign();
    Designer.EnableAlign();
    EXPECT_FALSE(Designer.IsAlignDisabled());
}

TEST_F(TFTConfigCtrlTest, AKeyTakenByTheHandlerIsCleared)
{
    EXPECT_EQ(Designer.KeyDown(Platform::Ui::VK_LEFT, 0), Platform::Ui::VK_LEFT);
    Designer.OnKeyDown = [](Qxmtftgui::TTFTConfigCtrl*, Platform::Ui::TVirtualKey& key,
                            Platform::Ui::TShiftState) { key = 0; };
    EXPECT_EQ(Designer.KeyDown(Platform::Ui::VK_LEFT, 0), 0);
}

TEST_F(TFTConfigCtrlTest, GoldenThreeControlsWithTheMiddleOneSelected)
{
    Designer.SetControlSelected(Middle, true);
    Designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Designer));
    Testing::ExpectMatchesGolden(Designer, "tft_config_selection");
}

/// A test element whose size may change, unless it is marked fixed.
class TSizedControl : public TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo**)
    {
        return std::make_unique<TSizedControl>(parent);
    }
    bool IsResizable() const override { return !Fixed; }
    bool Fixed = false;
};

/// The surface sized to its view at zoom 1.0, so widget pixels are surface pixels (4 per unit).
class TFTConfigSurfaceTest : public Testing::TQXMDataTest
{
protected:
    TFTConfigSurfaceTest()
    {
        Designer.resize(161, 81);
        Left = Sized(View.Add({2, 4, 12, 14}));
        Middle = Sized(View.Add({14, 4, 24, 14}));
        Right = Sized(View.Add({26, 2, 38, 18}));
        Right->ElemType = 2;
        Left->ElemType = 2;
        Designer.SetTFTView(&View);
        Designer.OnSelectionChanged = [this](Qxmtftgui::TTFTConfigCtrl*) { ++Changes; };
    }
    static TSizedControl* Sized(TTestTFTControl* control)
    {
        return dynamic_cast<TSizedControl*>(control);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&Designer, Qt::LeftButton, modifiers, at);
    }
    void Move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), Designer.mapToGlobal(QPointF(at)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Designer, &event);
    }
    void Wheel(int delta)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Designer, &event);
    }

    Testing::TTestTFTControlClass ControlClass{&TSizedControl::Create};
    TPaintedView View;
    TSizedControl* Left = nullptr;
    TSizedControl* Middle = nullptr;
    TSizedControl* Right = nullptr;
    int Changes = 0;
    Qxmtftgui::TTFTConfigCtrl Designer;
};

TEST_F(TFTConfigSurfaceTest, AClickOnEmptySpaceClearsTheSelectionAndNotifiesOnce)
{
    ASSERT_TRUE(Left && Middle && Right);
    Designer.SetControlSelected(Left, true);
    Designer.SetControlSelected(Middle, true);
    Click(QPoint(100, 2));
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
    EXPECT_EQ(Changes, 1);
}

TEST_F(TFTConfigSurfaceTest, ThePlainCtrlAndShiftClicksFollowTheSelectionRules)
{
    // Controls by number: 0 Left, 1 Middle, 2 Right (0 and 2 share their type).
    struct TStep
    {
        int Control;
        Qt::KeyboardModifiers Modifiers;
        std::vector<int> Selected;
        int Changes;
    };
    const TStep steps[] = {
        {0, Qt::NoModifier, {0}, 1},
        {1, Qt::ControlModifier, {0, 1}, 2},
        // A plain click on a selected control keeps the selection for a drag.
        {0, Qt::NoModifier, {0, 1}, 2},
        {0, Qt::ControlModifier, {1}, 3},
        {1, Qt::NoModifier, {1}, 3},
        {2, Qt::ShiftModifier, {0, 2}, 5},
    };
    TSizedControl* const controls[3] = {Left, Middle, Right};
    Qxmtftgui::ITFTDrawerSurface& surface = Designer;
    for (const TStep& step : steps) {
        const Qvd_ns::TTFTRect r = controls[step.Control]->Rect;
        Click(QPoint(r.Left * 4 + 6, r.Top * 4 + 6), step.Modifiers);
        std::vector<Qvd_ns::ITFTControl*> expected;
        for (int number : step.Selected)
            expected.push_back(controls[number]);
        EXPECT_EQ(Designer.GetSelectedControls(), expected) << step.Control;
        EXPECT_EQ(Changes, step.Changes) << step.Control;
        for (TSizedControl* control : controls)
            EXPECT_EQ(surface.IsSelected(control),
                      std::find(expected.begin(), expected.end(), control) != expected.end());
    }
}

TEST_F(TFTConfigSurfaceTest, AClickOnTheGripResizesElsewhereMovesWithTheGrabOffset)
{
    // Left ends at pixels (48, 56); its grip is the triangle of legs 20 pixels there.
    Click(QPoint(46, 54));
    EXPECT_EQ(Designer.GetPressMode(), 5);
    EXPECT_EQ(Designer.GetPressOffset(), (Qvd_ns::TTFTPoint{0, 0}));
    Click(QPoint(13, 21));
    EXPECT_EQ(Designer.GetPressMode(), 4);
    EXPECT_EQ(Designer.GetPressOffset(), (Qvd_ns::TTFTPoint{1, 1}));
    EXPECT_TRUE(Designer.IsOnResizeGrip(Left, 30, 38));
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 30, 34));
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 48, 56));
    Left->Fixed = true;
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 46, 54));
    Move(QPoint(46, 54));
    EXPECT_EQ(Designer.cursor().shape(), Qt::ArrowCursor);
    Left->Fixed = false;
    Move(QPoint(45, 54));
    EXPECT_EQ(Designer.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(TFTConfigSurfaceTest, SixtyWheelStepsReachEachZoomLimit)
{
    for (int i = 0; i < 60; ++i)
        Wheel(120);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 2.0);
    for (int i = 0; i < 60; ++i)
        Wheel(-120);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 0.1);
    Designer.SetZoom(7);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 2.0);
}

TEST_F(TFTConfigSurfaceTest, ScreenToViewTruncatesAndTheSizeFollowsTheZoom)
{
    EXPECT_EQ(Designer.ScreenToView(7, 9), (Qvd_ns::TTFTPoint{1, 2}));
    Designer.SetZoom(0.5);
    EXPECT_EQ(Designer.ScreenToView(7, 9), (Qvd_ns::TTFTPoint{3, 4}));
    std::int32_t width = 0;
    std::int32_t height = 0;
    Designer.GetControlSize(width, height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 40);
}

TEST_F(TFTConfigSurfaceTest, TheDrawSettingsStartAtTheirDefaultsAndTheBackgroundGivesOpaqueARGB)
{
    const Qxmtftgui::TTFTDrawSettings& settings = Designer.GetDrawSettings();
    EXPECT_EQ(settings.Background, 0x808080u);
    EXPECT_EQ(settings.Grid, 0x808080u);
    EXPECT_EQ(settings.Selection, Platform::Ui::clHighlight);
    EXPECT_EQ(settings.Drop, Platform::Ui::clHighlight);
    EXPECT_EQ(settings.Track, 0xF0CAA6u);
    EXPECT_EQ(settings.Deny, 0x0000FFu);
    EXPECT_EQ(settings.Allow, 0x00FF00u);
    EXPECT_EQ(Designer.GetBackgroundARGB(), 0xFF000000u);
    Designer.SetColorBG(0x0000FF);
    EXPECT_EQ(Designer.GetBackgroundARGB(), 0xFFFF0000u);
    EXPECT_EQ(settings.Background, 0x0000FFu);
    Designer.SetColorBG(Platform::Ui::clHighlight);
    EXPECT_EQ(Designer.GetBackgroundARGB(),
              Platform::Ui::ColorToARGB(Platform::Ui::clHighlight) | 0xFF000000u);
    Designer.SetColorAllow(0x123456);
    EXPECT_EQ(settings.Allow, 0x123456u);
}

TEST_F(TFTConfigSurfaceTest, WithoutAViewAClickDoesNothingAndTheSizeIsThatOf255Units)
{
    Designer.SetTFTView(nullptr);
    Click(QPoint(20, 20));
    EXPECT_EQ(Changes, 0);
    std::int32_t width = 0;
    std::int32_t height = 0;
    Designer.GetControlSize(width, height);
    EXPECT_EQ(width, 1020);
    EXPECT_EQ(height, 1020);
}

}  // namespace TFTConfigCtrlTests
