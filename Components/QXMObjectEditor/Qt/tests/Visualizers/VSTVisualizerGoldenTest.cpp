/*
 * Renders the tree in typical set-ups and compares the pictures with stored golden images. A test
 * fills the controller, sets the options and images that the nodes depend on, calls Rebuild, and
 * only then shows the tree and grabs it. Asserts on node state come before the picture where they
 * can, so a failure tells a wrong state from wrong painting.
 */
#include "VSTFixture.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CellCanvas.h>
#include <PlatformQt/QtImageFactory.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace VSTTests {

class VSTGolden : public VSTFixture
{
protected:
    // Activates and focuses the tree before the frame is awaited, because selection and focus are
    // painted differently in an inactive window. Selection and expansion must be done before this
    // call.
    void Show(const char* golden)
    {
        Tree.show();
        QApplication::setActiveWindow(&Tree);
        (void)QTest::qWaitForWindowActive(&Tree);
        Tree.setFocus();
        Testing::WaitForFrame(Tree);
        Testing::ExpectMatchesGolden(Tree, golden);
    }
};

TEST_F(VSTGolden, FiveRowsWithoutHeaderShowTheSelectedAndFocusedRow)
{
    AddMixers(5);
    Controller->Rebuild();
    (void)Controller->SelectIndex(1);
    RefreshView();
    Tree.SetFocusedNode(Node(1));
    Show("vst_rows_selected");
}

TEST_F(VSTGolden, FiveRowsInTwoColumnsLeaveTheSelectionToTheirOwnPainting)
{
    AddMixers(5);
    const Qxm_ctrls::TVSTHeaderInfo columns[] = {{u"Name", 110, 0}, {u"Type", 110, 0}};
    // The header comes before the rebuild; its two columns are what moves the selection painting
    // from the tree to the visualizer.
    TVSTVisualizer::SetHeaderColumns(&Tree, columns, 2);
    Controller->Rebuild();
    (void)Controller->SelectIndex(1);
    Controller->RebuildView();
    Tree.SetFocusedNode(Node(1));
    ASSERT_TRUE(Tree.Selected(Node(1)));
    // With a header of two columns the tree paints no selection and no focus frame: the
    // visualizer paints the selected cells itself.
    EXPECT_NE(Tree.PaintOptions & Virtualtrees::toAlwaysHideSelection, 0u);
    Show("vst_columns_selected");
}

TEST_F(VSTGolden, ATreeWithOneOpenBranchAndADisabledRow)
{
    Testing::TTestElement* inputs = Controller->Elements.Add(u"Inputs");
    (void)inputs->AddChild(u"Input 1");
    (void)inputs->AddChild(u"Input 2");
    Testing::TTestElement* outputs = Controller->Elements.Add(u"Outputs");
    (void)outputs->AddChild(u"Output 1");
    (void)Controller->Elements.Add(u"Spare");
    // Matched by label: one disabled row is a child inside the open branch, the other a root
    // without children.
    Controller->Disabled = {u"Input 2", u"Spare"};
    Controller->OnlyUserOpens = true;
    Controller->GetOptions()->Include(Qxm_ctrls::ecoTreeMode);
    Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible
                                                | Qxm_ctrls::ViewOptionTree);
    Controller->Rebuild();
    // Opened after the rebuild, when the node exists. Outputs is left alone, so the picture holds
    // an open and a closed branch.
    Tree.SetExpanded(Node(0), true);
    // Child indices start at 0, so this is "Input 2".
    ASSERT_TRUE(Tree.IsDisabled(Child(Node(0), 1)));
    Show("vst_tree_open_branch_disabled");
}

TEST_F(VSTGolden, CheckBoxesInBothStates)
{
    AddMixers(4);
    Controller->CheckType = Virtualtrees::ctCheckBox;
    Controller->Checked = {u"Mixer 1", u"Mixer 3"};
    Controller->Rebuild();
    // Mixers 1 and 3 are checked, 2 and 4 are not; the first two nodes stand for both states.
    ASSERT_EQ(Tree.CheckState(Node(0)), Virtualtrees::csCheckedNormal);
    ASSERT_EQ(Tree.CheckState(Node(1)), Virtualtrees::csUncheckedNormal);
    Show("vst_check_boxes");
}

TEST_F(VSTGolden, ImagesFromASixteenPixelList)
{
    Controller->Images = std::make_unique<Platform::Ui::TImageList>(16, 16);
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 150, 60), QColor(40, 80, 200)};
    for (const QColor& colour : colours) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(colour);
        // With a one-pixel pen the outline reaches from pixel 1 to 14, which leaves a transparent
        // margin of one pixel in the 16 by 16 image.
        painter.drawRect(1, 1, 13, 13);
        painter.end();
        (void)Controller->Images->Add(std::make_shared<PlatformQt::TQtBitmap>(image));
    }
    Controller->GetVisualizer()->UpdateImages();
    AddMixers(4);
    // Mixer 4 has no entry, so the picture also covers a row without an index of its own.
    Controller->ImageIndices = {{u"Mixer 1", 0}, {u"Mixer 2", 1}, {u"Mixer 3", 2}};
    Controller->Rebuild();
    Show("vst_images");
}

TEST_F(VSTGolden, AnActionRowAtTheEndIsPaintedGreyWithItsTextIndented)
{
    AddMixers(3);
    Controller->GetOptions()->Include(Qxm_ctrls::ecoActionRows);
    Controller->EnabledActions().Include(Qxm_ctrls::ecaAdd);
    Controller->Rebuild();
    // Three mixers and the one action row for adding.
    ASSERT_EQ(Tree.RootNodeCount(), 4u);
    // Does not use Show: the window is not activated, and the viewport alone is grabbed.
    Tree.show();
    Testing::WaitForFrame(Tree);
    // The tree hands the row to the controller after painting it, in the row's own
    // coordinates.
    const QImage image = Testing::GrabImage(*Tree.viewport());
    Testing::ExpectMatchesGolden(image, "vst_action_row");
}

}  // namespace VSTTests
