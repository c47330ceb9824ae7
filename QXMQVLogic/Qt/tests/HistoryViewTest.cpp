/*
 * Shows a project's diary in a real Qt tree through the history controller and checks order, row
 * heights, hidden entries and the saving of a note. The fixture adds its entries before MakeView
 * sets the diary as context. The clock stands still after all their stamps, which is what makes a
 * note saved during a test the newest entry.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Base/TimeSource.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerHistoryEdit.h>
#include <QXMQVLogic/tests/Views/HistoryFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerHistoryEdit;

/// The history window's list, small, over a project with three entries, one of them hidden.
class HistoryViewTest : public HistoryFixture
{
protected:
    // The entries go in oldest first, so the newest-first order seen in the tree is the
    // controller's work and not the order of insertion. The second one is the hidden entry.
    HistoryViewTest()
    {
        Tree.resize(360, 220);
        (void)AddEntry(u"20261228170000", u"Ann", u"Cabling checked");
        (void)AddEntry(u"20261229090531", u"Saver", u"Saved as 'Show'", true);
        (void)AddEntry(u"20261229101500", u"Bob", u"  Gain of the stage inputs\nlowered by 3 dB  ");
    }

    std::unique_ptr<TEditControllerHistoryEdit> MakeView()
    {
        auto controller = std::make_unique<TEditControllerHistoryEdit>(nullptr, &Init);
        controller->UpdateVisualizer();
        // The window's list has one column without header: a tree without columns leaves
        // its rows to the framework's own painting.
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(false);
            view->SetColumn(0, u"", 340, 0);
            view->EndColumnsUpdate();
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(&Project.Diary, true, nullptr);
        return controller;
    }

    /// 2027-05-11, after every entry's stamp in any time zone.
    Platform::TManualTimeSource Clock{1'000'000'000, std::int64_t{1810000000} * 1'000'000};
    // Declared after Clock, which it puts in force, and therefore ended before Clock is destroyed.
    Platform::TTimeSourceScope ClockScope{Clock};
    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(HistoryViewTest, TheEntriesNewestFirstWithTheHiddenOneShown)
{
    auto controller = MakeView();
    // Level 1 brings in the hidden entry, which level 0 leaves out.
    controller->SetShowHidden(1);
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    Virtualtrees::PVirtualNode newest = Tree.GetFirst();
    const std::int32_t line = QFontMetrics(Tree.font()).height();
    // A row takes three lines and one more for each line feed in its text: Bob's entry has one and
    // gets 4, the Saver's has none and gets 3.
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(newest)).height(), 4 * line) << "one line feed";
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(Tree.GetNextSibling(newest))).height(), 3 * line);
    ExpectMatchesGolden(Tree, "history_with_hidden_entry");
}

TEST_F(HistoryViewTest, LevelZeroLeavesTheHiddenEntryOut)
{
    auto controller = MakeView();
    Tree.show();
    WaitForFrame(Tree);
    // The hidden entry keeps its node in the tree, so the nodes must be asked for their
    // visibility; the root node count would not tell.
    std::uint32_t visible = 0;
    for (Virtualtrees::PVirtualNode node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
        visible += Tree.IsVisible(node) ? 1 : 0;
    EXPECT_EQ(visible, 2u);
}

TEST_F(HistoryViewTest, ANoteSavedInTheWindowBecomesTheNewestEntry)
{
    auto controller = MakeView();
    Tree.show();
    WaitForFrame(Tree);
    // The window's "Save to History": the memo as the note, enabled by it, then saved.
    ASSERT_TRUE(controller->SetUserNote(u"Rehearsal done"));
    ASSERT_TRUE(controller->HasUserNote());
    EXPECT_EQ(controller->SaveUserNote(), 0);
    // The three entries and the note; the hidden one counts here although it is not shown.
    EXPECT_EQ(Tree.RootNodeCount(), 4u);
    // The search includes the line feed, so the note has to begin a line of its own below the
    // entry's first line.
    EXPECT_NE(Tree.Text(Tree.GetFirst(), 0).find(u"\nRehearsal done"), Platform::UString::npos)
        << "a stamp of now is the newest";
    // Undo takes back the save, and the text returns as the unsaved note instead of being lost.
    Project.Undo.Undo();
    EXPECT_EQ(controller->GetUserNote(), u"Rehearsal done");
}

}  // namespace
}  // namespace Testing
