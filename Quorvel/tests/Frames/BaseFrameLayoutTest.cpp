/*
 * Checks how a frame stacks its registered sub-panels and how BuildMaskList turns a list of
 * pictures into masks. A layout test hands LayoutSubPanels a list of names and then reads
 * positions, heights and hidden states from the widgets. The call log tells which hooks ran and in
 * what order, so the fixture empties it once the frame is built. The box around the panels is
 * expected to be as high as the placed panels together plus 10. The mask test needs no frame and
 * works on picture lists alone.
 */
#include "TestFrames.h"

#include <Platform/Ui/Action.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTabWidget>

#include <stdexcept>
#include <string>

namespace Testing {

namespace {

// Adds one element per name in the order given, because that order decides the stacking.
Bo_ns::TObjectsList PanelNames(std::initializer_list<const char16_t*> names)
{
    Bo_ns::TObjectsList list(u"Panels", nullptr);
    for (const char16_t* name : names)
        list.Add(Bo_ns::TListObject(name));
    return list;
}

}  // namespace

class BaseFrameLayoutTest : public TFrameTest
{
protected:
    BaseFrameLayoutTest()
        : Frame(Make<TTestFrm>(FrameClass_TTestFrm))
    {
        // Emptied after the frame exists, so that IndexOf in the tests counts from the first call
        // a layout makes.
        FrameLog().Calls.clear();
    }

    std::unique_ptr<TTestFrm> Frame;
};

TEST_F(BaseFrameLayoutTest, RegisteredPanelsStartHidden)
{
    EXPECT_EQ(Frame->GetFrameData().SubPanels.size(), 3u);
    // isHidden() tells the widget's own state, so it can be checked without showing the frame.
    EXPECT_TRUE(Frame->PanelA->isHidden());
    EXPECT_TRUE(Frame->PanelB->isHidden());
    EXPECT_TRUE(Frame->PanelC->isHidden());
}

TEST_F(BaseFrameLayoutTest, NamedPanelsAreStackedInListOrder)
{
    // "X.PANELB" finds PanelB: the text up to the point is dropped and case is ignored. PanelB is
    // listed first, so it takes y 0 and PanelA starts at PanelB's height.
    Frame->LayoutSubPanels(PanelNames({u"X.PANELB", u"PanelA"}));
    EXPECT_EQ(Frame->PanelB->y(), 0);
    EXPECT_EQ(Frame->PanelB->x(), 0);
    EXPECT_EQ(Frame->PanelA->y(), Frame->PanelB->height());
    EXPECT_EQ(Frame->ScrollBox->height(), Frame->PanelB->height() + Frame->PanelA->height() + 10);
    EXPECT_FALSE(Frame->PanelA->isHidden());
    EXPECT_FALSE(Frame->PanelB->isHidden());
    EXPECT_TRUE(Frame->PanelC->isHidden()) << "a panel no element names ends hidden";
    EXPECT_EQ(Frame->PanelA->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Frame->PanelC->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(FrameLog().IndexOf("TTestFrm.ShowSubPanel(PanelB)"), 0);
    EXPECT_EQ(FrameLog().IndexOf("TTestFrm.ShowSubPanel(PanelA)"), 1);
    EXPECT_EQ(FrameLog().Count("TTestFrm.SubPanelVisibilityChanged(PanelC,0)"), 1);
    EXPECT_EQ(FrameLog().Count("TTestFrm.SubPanelVisibilityChanged(PanelA,1)"), 1);
    EXPECT_FALSE(Frame->IsLayingOut());
}

TEST_F(BaseFrameLayoutTest, APanelIsPlacedOncePerElementAndUnknownNamesPlaceNothing)
{
    // A name without a point is taken whole, so "panelc" places PanelC. "PANELC" asks for the same
    // panel again and must not log a second call or add to the height.
    Frame->LayoutSubPanels(PanelNames({u"Nothing", u"A.B.PanelC", u"panelc", u"PANELC"}));
    // Only the text after the first point counts, so "A.B.PanelC" asks for "B.PanelC".
    EXPECT_EQ(FrameLog().Count("TTestFrm.ShowSubPanel(PanelC)"), 1);
    EXPECT_EQ(Frame->PanelC->y(), 0);
    EXPECT_EQ(Frame->ScrollBox->height(), Frame->PanelC->height() + 10);
    EXPECT_TRUE(Frame->PanelA->isHidden());
    // The log is not emptied between the two layouts, so a count that stays at 1 means the second
    // one placed nothing. PanelC, visible until then, is hidden again.
    Frame->LayoutSubPanels(PanelNames({u"Unknown"}));
    EXPECT_EQ(FrameLog().Count("TTestFrm.ShowSubPanel(PanelC)"), 1);
    EXPECT_TRUE(Frame->PanelC->isHidden());
}

TEST_F(BaseFrameLayoutTest, AnUnnamedPanelEndsHidden)
{
    QFrame unnamed(Frame->Content);
    Frame->HideSubPanel(&unnamed);
    // Makes the panel visible before the layout, so the check below passes only if LayoutSubPanels
    // hides it.
    unnamed.show();
    Frame->LayoutSubPanels(PanelNames({u"", u"X."}));
    EXPECT_TRUE(unnamed.isHidden());
}

TEST_F(BaseFrameLayoutTest, TheLayoutFlagHoldsWhileTheHookRunsAndFallsAfterItsException)
{
    bool inside = false;
    // The hook reads the flag in the middle of a layout and then leaves by an exception. The flag
    // has to fall while the stack unwinds, or the frame would go on reporting a layout that has
    // ended.
    Frame->OnShowSubPanel = [&](QWidget*) {
        inside = Frame->IsLayingOut();
        throw std::runtime_error("the panel cannot be filled");
    };
    EXPECT_THROW(Frame->LayoutSubPanels(PanelNames({u"PanelA"})), std::runtime_error);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(Frame->IsLayingOut());
}

TEST_F(BaseFrameLayoutTest, PanelsOnATabPageAreStackedToo)
{
    QTabWidget tabs;
    // addTab gives the page to the tab widget, which deletes it.
    auto* page = new QWidget;
    tabs.addTab(page, "Page");
    QFrame first(page);
    first.setObjectName("First");
    first.resize(50, 14);
    Frame->HideSubPanel(&first);
    Frame->LayoutSubPanels(PanelNames({u"first"}));
    EXPECT_EQ(first.y(), 0);
    // The tab widget itself takes the height: 14 for the panel plus 10.
    EXPECT_EQ(tabs.height(), 24);
    first.setParent(nullptr);
}

TEST_F(BaseFrameLayoutTest, TwoHundredNamesOverTwentyPanelsArePlacedOnce)
{
    // The panels have two owners, this vector and their Qt parent. The vector goes first, at the
    // end of the test, and each panel then leaves its parent, so none is deleted twice.
    std::vector<std::unique_ptr<QFrame>> panels;
    for (int index = 0; index < 20; ++index) {
        auto panel = std::make_unique<QFrame>(Frame->Content);
        panel->setObjectName(QString("Extra%1").arg(index));
        panel->resize(40, 2);
        Frame->HideSubPanel(panel.get());
        panels.push_back(std::move(panel));
    }
    Bo_ns::TObjectsList list(u"Panels", nullptr);
    // The names run from EXTRA0 to EXTRA24, each eight times. 0 to 19 match a panel, 20 to 24
    // match none, and the repeats must add nothing: 20 panels of height 2 plus 10 give 50.
    for (int index = 0; index < 200; ++index)
        list.Add(Bo_ns::TListObject(
            Platform::Utf8ToUString("P." + std::string("EXTRA") + std::to_string(index % 25))));
    Frame->LayoutSubPanels(list);
    for (const auto& panel : panels)
        EXPECT_FALSE(panel->isHidden()) << panel->objectName().toStdString();
    EXPECT_EQ(Frame->ScrollBox->height(), 20 * 2 + 10);
}

TEST(BaseFrameMaskList, EachPictureGetsAWhiteBottomRowAndWhiteTurnsTransparent)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    Platform::Ui::TImageList source(16, 16);
    (void)source.Add(std::make_shared<PlatformQt::TQtBitmap>(red));
    (void)source.Add(nullptr);
    // The target already holds one picture. A count of 2 after the call means that it was replaced
    // by the two source pictures; appending would give 3.
    Platform::Ui::TImageList target(16, 16);
    (void)target.Add(std::make_shared<PlatformQt::TQtBitmap>(red));
    Quorvel_ns::TBaseFrame::BuildMaskList(source, target);
    ASSERT_EQ(target.Count(), 2);
    const auto* first = dynamic_cast<const PlatformQt::TQtBitmap*>(target.Get(0).get());
    ASSERT_NE(first, nullptr);
    const QImage& mask = first->Image();
    ASSERT_EQ(mask.size(), QSize(16, 16));
    // Row 15 is the bottom row of a picture 16 high: white and fully transparent. Row 14 just
    // above must still be opaque red.
    for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(mask.pixel(x, 15), qRgba(255, 255, 255, 0));
        EXPECT_EQ(mask.pixel(x, 14), qRgba(255, 0, 0, 255));
    }
    // The work picture was painted white again: the empty second picture is all clear.
    const auto* second = dynamic_cast<const PlatformQt::TQtBitmap*>(target.Get(1).get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Image().pixel(3, 3), qRgba(255, 255, 255, 0));
}

}  // namespace Testing
