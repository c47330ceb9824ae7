#include "RasterTestView.h"

#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTView.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QTest>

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

}  // namespace TFTConfigCtrlTests
