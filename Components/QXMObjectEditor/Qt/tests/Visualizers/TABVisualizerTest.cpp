/*
 * Drives a QTabBar through TTABVisualizer and checks both directions: lists and selections of the
 * controller show in the bar, and a tab change in the bar selects in the controller. A test sets
 * the controller's tables and flags first, then lists elements with ListMixers or refills the bar
 * with RebuildView, since the bar reads its texts during these calls. The bar's current index and
 * the controller's Selection are compared separately, as they may differ on purpose. A second
 * fixture uses a controller whose list shrinks while the view is reading it.
 */
#include "ListViewFixture.h"

#include <Components/QXMObjectEditor/Qt/Visualizers/TABVisualizer.h>
#include <Testing/Qt/GoldenImage.h>

#include <QTabBar>

#include <algorithm>

namespace ListViewTests {

using Platform::UString;
using Qxm_ctrls::TTABVisualizer;

class TABVisualizer : public ListViewFixture<QTabBar>
{
protected:
    // Null if the controller has no visualizer or one of another type; the first test asserts this
    // before it uses the result.
    TTABVisualizer* Visualizer() const
    {
        return dynamic_cast<TTABVisualizer*>(Controller->GetVisualizer());
    }
    std::vector<QString> TabTexts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < Control.count(); ++i)
            texts.push_back(Control.tabText(i));
        return texts;
    }
};

TEST_F(TABVisualizer, AnEmptyListShowsNoTabs)
{
    ASSERT_NE(Visualizer(), nullptr);
    ListMixers(0);
    EXPECT_EQ(Control.count(), 0);
    // With no tabs QTabBar reports -1 as its current index.
    EXPECT_EQ(Control.currentIndex(), -1);
    EXPECT_EQ(Visualizer()->GetViewCount(), 0u);
}

TEST_F(TABVisualizer, TabsShowTheControllersFirstColumnAndKeepTheirElements)
{
    // Texts is keyed by the element's label: "Mixer 2" shows its cell for column 0, "Second", and
    // the others, having no entry, show their labels.
    Controller->Texts[u"Mixer 2"] = {u"Second", u"unused"};
    ListMixers(3);
    EXPECT_EQ(TabTexts(), (std::vector<QString>{"Mixer 1", "Second", "Mixer 3"}));
    EXPECT_EQ(Controller->AskedColumns, (std::set<std::int32_t>{0}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The tab data holds the address of the IQXMEditObject part of the element. The cast to
        // that interface comes before the one to void*, because a base may lie at another address
        // than the whole object.
        EXPECT_EQ(Control.tabData(i).value<void*>(),
                  static_cast<void*>(static_cast<Bo_ns::IQXMEditObject*>(Element(i))));
        EXPECT_EQ(Controller->TextReads[i], 1);
    }
    EXPECT_EQ(Visualizer()->GetViewCount(), 3u);
}

TEST_F(TABVisualizer, WithoutSelectionTheFirstTabShowsAndTheControllerIsNotTold)
{
    ListMixers(3);
    // QTabBar makes its first tab current by itself, so index 0 here is no selection, and the
    // controller's stays empty.
    EXPECT_EQ(Control.currentIndex(), 0);
    EXPECT_TRUE(Controller->Selection().empty());
    ASSERT_TRUE(Controller->SelectIndex(2));
    // Refilling moves the bar's current index as tabs go and come. None of these moves may reach
    // the controller, or the selection {2} would be replaced.
    Controller->RebuildView();
    EXPECT_EQ(Control.currentIndex(), 2);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{2})) << "refilling chose nothing";
}

TEST_F(TABVisualizer, ASelectionMadeInCodeMovesTheBarToItsTab)
{
    ListMixers(3);
    ASSERT_EQ(Control.currentIndex(), 0);
    ASSERT_TRUE(Controller->SelectIndex(2));
    EXPECT_EQ(Control.currentIndex(), 2);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{2}));
    // Nothing selected leaves the bar where it is.
    (void)Controller->ClearSelection(true);
    EXPECT_EQ(Control.currentIndex(), 2);
}

TEST_F(TABVisualizer, ChangingTheTabSelectsTheElementOfItsIndex)
{
    ListMixers(3);
    Control.setCurrentIndex(1);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1}));
    // An index outside the tabs is no change.
    Control.setCurrentIndex(7);
    EXPECT_EQ(Control.currentIndex(), 1);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1}));
}

/// Lists fewer elements once the first tab's text was read, as a controller whose list
/// changes while the view reads it.
class TShrinkingController : public TListViewController
{
public:
    using TListViewController::TListViewController;

    std::int32_t
    GetElementCount(Bo_ns::TListObject* listObject, bool recursive, bool withoutRows) override
    {
        const std::int32_t count =
            TListViewController::GetElementCount(listObject, recursive, withoutRows);
        return Shrunk ? std::min(count, 1) : count;
    }
    // The list shrinks during the first text read. With three elements the view has asked the
    // count as 3, reads tab 0, and is told 1 from then on, so it has to stop after one tab.
    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t column,
                             std::int32_t index) override
    {
        Shrunk = Shrink;
        return TListViewController::GetElementTextAt(object, column, index);
    }

    // Set by a test to arm the shrinking; Shrunk follows it at the next text read, so the count
    // stays whole until then.
    bool Shrink = false;
    bool Shrunk = false;
};

class TABVisualizerShrinking : public ListViewFixture<QTabBar, TShrinkingController>
{};

TEST_F(TABVisualizerShrinking, TheCountIsAskedAgainBeforeEachTab)
{
    ListMixers(3);
    ASSERT_EQ(Control.count(), 3);
    Controller->Shrink = true;
    // Drops the reads of the first listing. TextReads is keyed by index, so a size of 1 afterwards
    // means that a single element was read.
    Controller->TextReads.clear();
    Controller->RebuildView();
    EXPECT_EQ(Control.count(), 1);
    EXPECT_EQ(Controller->TextReads.size(), 1u) << "no element read beyond the new end";
}

TEST_F(TABVisualizer, AnElementThatFailsLeavesTheUpdateClosed)
{
    ListMixers(3);
    // Elements 0 and 1 get their tabs before the third throws. The exception leaves RebuildView,
    // yet the bar must accept repaints again and the update count must be back at 0.
    Controller->FailAt = 2;
    EXPECT_ANY_THROW(Controller->RebuildView());
    EXPECT_EQ(Control.count(), 2);
    EXPECT_TRUE(Control.updatesEnabled());
    EXPECT_EQ(Visualizer()->GetUpdateCount(), 0);
}

TEST_F(TABVisualizer, TheFocusTellsTheApplicationUntilTheViewGoes)
{
    Testing::TTestApplication app;
    ListMixers(2);
    Controller->NotifyOnFocus(true);
    ASSERT_TRUE(Controller->SelectIndex(0));
    // Selecting may have announced the object already, so the test counts from here instead of
    // expecting exactly one message.
    const std::size_t before = FocusedMessages(app).size();
    SendFocusIn(Control);
    ASSERT_EQ(FocusedMessages(app).size(), before + 1);

    // An empty handle unbinds the bar from the controller. The bar itself lives on and still
    // changes its tab to 1, but the controller keeps {0} and no further message is sent.
    ASSERT_TRUE(Controller->SetGUIControl(Platform::Ui::TControlHandle(), false));
    SendFocusIn(Control);
    Control.setCurrentIndex(1);
    EXPECT_EQ(FocusedMessages(app).size(), before + 1);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{0})) << "no handler is left";
}

TEST_F(TABVisualizer, GoldenATabBarWithTheSecondSelected)
{
    ListMixers(3);
    ASSERT_TRUE(Controller->SelectIndex(1));
    Controller->RebuildView();
    Control.show();
    Testing::WaitForFrame(Control);
    Testing::ExpectMatchesGolden(Control, "tab_second_selected");
}

}  // namespace ListViewTests
