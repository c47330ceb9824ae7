/*
 * Covers what the visualizer shows apart from records and selection: scrolling to an element,
 * header columns, paint and selection options, partial updates, the row count and images. Most
 * tests change the controller or the header, let the visualizer update, and read the result from
 * the tree. Where it matters how much was fetched again, the controller's read logs are emptied
 * first and then compared exactly.
 */
#include "VSTFixture.h"

#include <PlatformQt/QtImageFactory.h>

#include <gmock/gmock.h>

#include <QImage>
#include <QScrollBar>

namespace VSTTests {

using testing::ElementsAre;

class VSTViews : public VSTFixture
{};

TEST_F(VSTViews, ShowElementScrollsToAKnownElementOnly)
{
    AddMixers(50);
    Controller->Rebuild();
    ShowTree();
    ASSERT_EQ(Tree.verticalScrollBar()->value(), 0);
    // Only indices 0 to 49 exist, so 999 is ignored and the view stays where it is.
    Controller->GetVisualizer()->ShowElement(999);
    EXPECT_EQ(Tree.verticalScrollBar()->value(), 0);
    Controller->GetVisualizer()->ShowElement(40);
    EXPECT_GT(Tree.verticalScrollBar()->value(), 0);
    // A moved scroll bar alone would not prove that the right row was reached.
    EXPECT_TRUE(Tree.IsFullyVisible(Node(40)));
}

TEST_F(VSTViews, HeaderColumnsAreTakenAddedAndDeletedFromTheLast)
{
    const Qxm_ctrls::TVSTHeaderInfo two[] = {{u"Name", 120, 0}, {u"Type", 100, 4}};
    TVSTVisualizer::SetHeaderColumns(&Tree, two, 2);
    ASSERT_EQ(Tree.ColumnCount(), 2);
    EXPECT_EQ(Tree.ColumnText(1), u"Type");
    EXPECT_EQ(Tree.ColumnWidth(1), 100);
    EXPECT_EQ(Tree.ColumnOptions(1), 4u);
    const Qxm_ctrls::TVSTHeaderInfo one[] = {{u"Element", 200, 0}};
    // An unusual height, so that the return to the default below can be seen.
    Tree.SetHeaderHeight(30);
    TVSTVisualizer::SetHeaderColumns(&Tree, one, 1);
    // Going from two columns to one deletes the last and overwrites the first with the new text
    // and width.
    ASSERT_EQ(Tree.ColumnCount(), 1);
    EXPECT_EQ(Tree.ColumnText(0), u"Element");
    EXPECT_EQ(Tree.ColumnWidth(0), 200);
    EXPECT_NE(Tree.HeaderOptions() & Virtualtrees::hoVisible, 0u);
    EXPECT_EQ(Tree.HeaderHeight(), Virtualtrees::TVirtualStringTree::DefaultHeaderHeight);
    // A count of 0 allows a null array; it removes the remaining column and hides the header.
    TVSTVisualizer::SetHeaderColumns(&Tree, nullptr, 0);
    EXPECT_EQ(Tree.ColumnCount(), 0);
    EXPECT_EQ(Tree.HeaderOptions() & Virtualtrees::hoVisible, 0u);
}

TEST_F(VSTViews, TwoShownColumnsLeaveTheSelectionToTheVisualizer)
{
    AddMixers(2);
    Controller->Rebuild();
    const std::uint32_t own = Virtualtrees::toAlwaysHideSelection | Virtualtrees::toHideFocusRect;
    EXPECT_EQ(Tree.PaintOptions & own, 0u);
    const Qxm_ctrls::TVSTHeaderInfo two[] = {{u"Name", 120, 0}, {u"Type", 100, 0}};
    TVSTVisualizer::SetHeaderColumns(&Tree, two, 2);
    Controller->Rebuild();
    // Compared with the whole mask, because both bits have to be set and not just one of them.
    EXPECT_EQ(Tree.PaintOptions & own, own);
    // The array still has two entries, but the count of 1 makes only the first a column.
    TVSTVisualizer::SetHeaderColumns(&Tree, two, 1);
    Controller->Rebuild();
    EXPECT_EQ(Tree.PaintOptions & own, 0u);
}

TEST_F(VSTViews, MultiSelectionFollowsTheControllersAction)
{
    AddMixers(2);
    Controller->Rebuild();
    EXPECT_EQ(Tree.SelectionOptions & Virtualtrees::toMultiSelect, 0u);
    Controller->AllowMultiSelect();
    Controller->Rebuild();
    EXPECT_NE(Tree.SelectionOptions & Virtualtrees::toMultiSelect, 0u);
}

TEST_F(VSTViews, UpdateObjectsRereadsOnlyTheRowsAsked)
{
    AddMixers(5);
    Controller->Rebuild();
    (void)Tree.TotalCount();
    // All five records were filled by the rebuild and TotalCount; their reads are dropped so that
    // only the update is counted.
    Controller->TextReads.clear();
    Controller->Texts[u"Mixer 3"] = {u"Renamed"};
    const Qxm_ctrls::TECIndexSet rows{2};
    Controller->GetVisualizer()->UpdateObjects(&rows);
    // Index 2 was read once, and no other row was read.
    EXPECT_THAT(Controller->TextReads, ElementsAre(std::make_pair(2, 1)));
    EXPECT_EQ(Tree.Text(Node(2), Virtualtrees::NoColumn), u"Renamed");
    Controller->GetVisualizer()->UpdateObjects(nullptr);
    // The log is unchanged: a null set of rows reads nothing again.
    EXPECT_THAT(Controller->TextReads, ElementsAre(std::make_pair(2, 1)));
}

TEST_F(VSTViews, TheViewCountIsTheNumberOfShownRows)
{
    AddMixers(5);
    Controller->Hidden = {u"Mixer 2"};
    Controller->Rebuild();
    // Rows never initialised count as shown until the tree reaches them.
    (void)Tree.TotalCount();
    // Five elements less the hidden "Mixer 2".
    EXPECT_EQ(Controller->GetVisualizer()->GetViewCount(), 4u);
}

TEST_F(VSTViews, ImagesComeFromTheControllersListAndAreAskedAgainWhenFlagged)
{
    Controller->Images = std::make_unique<Platform::Ui::TImageList>(16, 16);
    for (const Qt::GlobalColor colour : {Qt::red, Qt::green}) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        (void)Controller->Images->Add(std::make_shared<PlatformQt::TQtBitmap>(image));
    }
    (void)Controller->Images->Add(nullptr);
    Controller->GetVisualizer()->UpdateImages();
    // The null bitmap keeps its place as the third image, 16 by 16 like the others. Leaving it out
    // would shift the index of any image behind it.
    ASSERT_EQ(Tree.Images.size(), 3u);
    EXPECT_EQ(Tree.Images[0].toImage().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(Tree.Images[2].size(), QSize(16, 16));
    ASSERT_TRUE(Tree.OnGetImageIndex);
    AddMixers(2);
    Controller->ImageIndices = {{u"Mixer 1", 1}, {u"Mixer 2", 0}};
    // Marks the answer for "Mixer 2" as one to be asked for again, while that for "Mixer 1" may be
    // kept in its record.
    Controller->AskAgain = {u"Mixer 2"};
    Controller->Rebuild();
    EXPECT_EQ(Tree.ImageIndex(Node(0), Virtualtrees::NoColumn), 1);
    EXPECT_EQ(Tree.ImageIndex(Node(1), Virtualtrees::NoColumn), 0);
    Controller->ImageReads.clear();
    Controller->ImageIndices[u"Mixer 2"] = 1;
    EXPECT_EQ(Tree.ImageIndex(Node(0), Virtualtrees::NoColumn), 1);
    EXPECT_EQ(Tree.ImageIndex(Node(1), Virtualtrees::NoColumn), 1);
    // "Mixer 1" was answered from its record. Only "Mixer 2" went back to the controller, once,
    // and so picked up the change from 0 to 1.
    EXPECT_THAT(Controller->ImageReads, ElementsAre(std::make_pair(UString(u"Mixer 2"), 1)));
}

}  // namespace VSTTests
