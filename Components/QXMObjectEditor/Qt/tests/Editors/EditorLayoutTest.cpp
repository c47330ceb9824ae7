/*
 * Checks where a layout puts editors and how wide it makes them. Tests add editors of known size
 * to a root, activate the tree and lay it out, in this order, because inactive children take no
 * room. GetRect gives the box an editor occupies among its siblings, while the geometry of its
 * panel also reflects margins and scrolling, so many tests compare both. Margins are listed as
 * left, top, right, bottom.
 */
#include "EditorDefinition.h"
#include "LayoutFixture.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using EditorTests::ActivateTree;
using EditorTests::LayOut;
using EditorTests::TEditorDefinition;
using EditorTests::TLayoutFrame;
using EditorTests::TSizedEditor;

constexpr std::int8_t Top = 1;
constexpr std::int8_t Left = 3;
constexpr std::int8_t Client = 5;

/// A root on a host widget with children added in order.
class EditorLayoutTest : public ::testing::Test
{
protected:
    EditorLayoutTest()
        : Root(&Frame, &Host, nullptr, TQXMEDGroupKind::gkRoot)
    {
        Host.resize(600, 400);
        Frame.SetRoot(&Root);
    }
    TSizedEditor* Add(std::int32_t width,
                      std::int32_t height,
                      std::int8_t align,
                      std::array<std::int32_t, 4> margins = {})
    {
        auto* editor = new TSizedEditor(&Frame, &Host, width, height, align, margins);
        Root.AddChild(editor);
        return editor;
    }
    void ActivateAndLayOut()
    {
        ActivateTree(Root);
        LayOut(Root);
    }

    // Root keeps the addresses of Host and Frame, so it is declared last: built after them and
    // destroyed before them.
    QWidget Host;
    TLayoutFrame Frame;
    TQXMEdit_EDGroup Root;
};

TEST_F(EditorLayoutTest, AClientEditorTakesTheAlignmentOfTheSiblingBeforeIt)
{
    // Added first, it still comes after the top-aligned one: children are sorted by alignment.
    TSizedEditor* client = Add(200, 20, Client);
    TSizedEditor* top = Add(300, 30, Top);
    ActivateAndLayOut();
    // The layout changes the alignment of the editor itself. Client turns into Top, and the editor
    // is stacked below its sibling of height 30.
    EXPECT_EQ(client->GetAlign(), Top);
    EXPECT_EQ(client->GetRect().Top, 30);
    EXPECT_EQ(top->GetRect().Top, 0);
    // Stretched to the widest of the root's children.
    EXPECT_EQ(client->GetPanel()->geometry(), QRect(0, 30, 300, 20));
}

TEST_F(EditorLayoutTest, ClientEditorsWithoutOtherNeighboursStayClient)
{
    TSizedEditor* first = Add(200, 20, Client);
    TSizedEditor* second = Add(200, 20, Client);
    ActivateAndLayOut();
    // The only neighbour is Client as well, so there is no other alignment to take over.
    EXPECT_EQ(first->GetAlign(), Client);
    EXPECT_EQ(second->GetAlign(), Client);
    // Neither top nor left: both stay at the top left.
    EXPECT_EQ(second->GetRect().Top, 0);
}

TEST_F(EditorLayoutTest, LeftAlignedEditorsAfterATopOneStartARowAndSitSideBySide)
{
    Add(400, 30, Top);
    TSizedEditor* first = Add(100, 20, Left);
    TSizedEditor* second = Add(120, 24, Left, {4, 0, 0, 0});
    ActivateAndLayOut();
    EXPECT_EQ(first->GetRect().Top, 30);
    EXPECT_EQ(first->GetRect().Left, 0);
    // The second box starts where the first one ends, at 0 + 100, and shares its top of 30, the
    // height of the editor above the row.
    EXPECT_EQ(second->GetRect().Top, 30);
    EXPECT_EQ(second->GetRect().Left, 100);
    // The margin moves the panel, not the box.
    EXPECT_EQ(second->GetPanel()->pos(), QPoint(104, 30));
    // The last of the row reaches down to the parent's bottom.
    EXPECT_EQ(second->GetRect().Bottom, Root.GetHeight());
}

TEST_F(EditorLayoutTest, ATopAlignedChildIsStretchedToItsParentsClientWidthLessItsMargins)
{
    auto* group = new TQXMEdit_EDGroup(&Frame, &Host, nullptr, TQXMEDGroupKind::gkPanel);
    Root.AddChild(group);
    auto* wide = new TSizedEditor(&Frame, group->GetChildHost(), 300, 22, Top);
    auto* narrow = new TSizedEditor(&Frame, group->GetChildHost(), 100, 22, Top, {5, 0, 5, 0});
    group->AddChild(wide);
    group->AddChild(narrow);
    ActivateAndLayOut();
    EXPECT_EQ(group->GetClientWidth(), 300);
    // The widest child sets the client width of 300; less the margins of 5 on both sides, 290
    // remain. The panel then starts at x = 5.
    EXPECT_EQ(narrow->GetRect().Right, 290);
    EXPECT_EQ(narrow->GetPanel()->geometry(), QRect(5, 22, 290, 22));
}

TEST_F(EditorLayoutTest, AChildIsStretchedAgainstSiblingsThatComeAfterItAndALayoutRepeatsItself)
{
    auto* group = new TQXMEdit_EDGroup(&Frame, &Host, nullptr, TQXMEDGroupKind::gkPanel);
    Root.AddChild(group);
    TEditorDefinition definition;
    definition.SetNumber(u"Align", Top);
    group->InitPositions(&definition);
    group->AddChild(new TSizedEditor(&Frame, group->GetChildHost(), 100, 22, Top));
    // The group's own child is only 100 wide. The group can reach 461 only if the layout knows the
    // widths of all siblings before it stretches the first.
    TSizedEditor* wide = Add(461, 22, Top);
    // Activated as a frame activates, without a layout on the way: no size is known before.
    Bo_ns::TObjectsList names;
    names.Add(Bo_ns::TListObject(Platform::UStringView(u"VALUE")));
    ASSERT_TRUE(Root.ActivateIfAllowed(names));
    // The second round must give the same numbers; a layout that started from the stretched sizes
    // of the first could drift.
    for (int layout = 0; layout < 2; ++layout) {
        LayOut(Root);
        EXPECT_EQ(group->GetRect().Right, 461) << layout;
        EXPECT_EQ(group->GetPanel()->width(), 461) << layout;
        EXPECT_EQ(wide->GetRect().Top, 22) << layout;
    }
}

TEST_F(EditorLayoutTest, AnEditorWhoseChildrenAreInactiveHasOnlyItsMargins)
{
    auto* parent = new TSizedEditor(&Frame, &Host, 400, 22, Top, {2, 3, 4, 5});
    Root.AddChild(parent);
    parent->AddChild(new TSizedEditor(&Frame, parent->GetChildHost(), 100, 22, Top));
    // Nothing is activated here, so the inactive child adds nothing and the editor's own 400 by 22
    // does not count either. The margins remain: 3 + 5 = 8 high and 2 + 4 = 6 wide.
    EXPECT_EQ(parent->GetHeight(), 8);
    EXPECT_EQ(parent->GetWidth(), 6);
}

TEST_F(EditorLayoutTest, ALevelOneEditorIsPlacedAgainstTheFramesScrollPosition)
{
    Add(400, 100, Top);
    TSizedEditor* below = Add(400, 22, Top, {0, 4, 0, 0});
    Frame.SetScroll(0, 40);
    ActivateAndLayOut();
    EXPECT_EQ(below->GetRect().Top, 100);
    // The panel sits at 100 + 4 - 40 = 64: the box's top plus the margin, less the scroll offset.
    // The box itself stays unscrolled.
    EXPECT_EQ(below->GetPanel()->y(), 64);
    // Read back before the next layout, the position is unscrolled again.
    below->ResetLayout();
    // Taken from the panel's position, 64 + 40 gives 104. Without adding the offset, each layout
    // would move the editor up by another 40.
    EXPECT_EQ(below->GetTop(), 104);
}

TEST(EditorLayoutHostTest, ALevelOneTopEditorIsAsWideAsTheHostLessItsMarginsWhenThatIsWider)
{
    QWidget window;
    window.resize(500, 300);
    TQXMEditorContainer container(0x01120003, &window, nullptr, nullptr);
    QWidget* host = container.GetHostControl();
    ASSERT_NE(host, nullptr);
    // This frame is tied to a container, so the layout can take the width of the host into
    // account.
    TLayoutFrame frame(&container);
    TQXMEdit_EDGroup root(&frame, host, nullptr, TQXMEDGroupKind::gkRoot);
    frame.SetRoot(&root);
    auto* editor = new TSizedEditor(&frame, host, 200, 22, Top, {4, 0, 6, 0});
    root.AddChild(editor);
    auto* nested = new TQXMEdit_EDGroup(&frame, host, nullptr, TQXMEDGroupKind::gkPanel);
    root.AddChild(nested);
    auto* inner = new TSizedEditor(&frame, nested->GetChildHost(), 150, 22, Top);
    nested->AddChild(inner);
    ActivateTree(root);
    // At 500 the host is wider than the editor and sets the width; at 120 it is narrower, and the
    // editor keeps its own 200.
    for (const int width : {500, 120}) {
        window.resize(width, 300);
        host->resize(width, 300);
        LayOut(root);
        // The 10 is the sum of the editor's left and right margins, 4 + 6.
        const int hostWidth = host->contentsRect().width() - 10;
        EXPECT_EQ(editor->GetPanel()->width(), std::max(hostWidth, 200)) << width;
        EXPECT_EQ(editor->GetPanel()->x(), 4);
        // Below level 1 the box's width holds.
        EXPECT_EQ(inner->GetPanel()->width(), 150) << width;
    }
}

TEST_F(EditorLayoutTest, ASecondFirstPassChangesNothing)
{
    Add(400, 30, Top);
    TSizedEditor* left = Add(100, 20, Left);
    TSizedEditor* right = Add(120, 20, Left);
    ActivateAndLayOut();
    // Copies, because the passes below may write to the same boxes again.
    const std::vector<TQXMEditorRect> before{left->GetRect(), right->GetRect()};
    const int calcs = left->CalcCount;
    // The true pass comes before the false one, and no ResetLayout is called in between, so the
    // values already found have to hold.
    Root.SetupPosition(true);
    Root.SetupPosition(false);
    const std::vector<TQXMEditorRect> after{left->GetRect(), right->GetRect()};
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].Left, before[i].Left);
        EXPECT_EQ(after[i].Top, before[i].Top);
        EXPECT_EQ(after[i].Right, before[i].Right);
        EXPECT_EQ(after[i].Bottom, before[i].Bottom);
    }
    // Equal boxes could also come from calculating again; the unchanged count shows that the size
    // was not calculated a second time.
    EXPECT_EQ(left->CalcCount, calcs);
}

TEST_F(EditorLayoutTest, FindSiblingStepsOverInactiveChildrenInItsDirection)
{
    TSizedEditor* a = Add(10, 10, Top);
    TSizedEditor* b = Add(10, 10, Top);
    TSizedEditor* c = Add(10, 10, Top);
    (void)a->SetActive(true);
    (void)c->SetActive(true);
    struct TCase
    {
        std::int32_t Index;
        bool ActiveOnly;
        bool Forward;
        TQXMEditorBase* Expected;
    };
    // Index 1 is b, which is inactive: it is returned as it is, or passed over to a backwards and
    // c forwards when only active children count. The search starts at the index itself, so 0
    // gives a. The values -1 and 3 lie outside the three children and give null.
    const TCase cases[] = {
        {1, false, false, b}, {1, true, false, a},        {1, true, true, c},
        {0, true, false, a},  {-1, false, true, nullptr}, {3, false, false, nullptr},
    };
    for (const TCase& c2 : cases)
        EXPECT_EQ(Root.FindSibling(c2.Index, c2.ActiveOnly, c2.Forward), c2.Expected)
            << c2.Index << c2.ActiveOnly << c2.Forward;
    (void)a->SetActive(false);
    // Now neither b nor a is active, and the active c is not found because it lies in the other
    // direction.
    EXPECT_EQ(Root.FindSibling(1, true, false), nullptr);
}

TEST_F(EditorLayoutTest, UpdateSizeByControlTakesTheControlsEdgesAndTellsAChange)
{
    TSizedEditor* editor = Add(10, 10, Top);
    // As a child of the panel the control has its position measured from the panel's corner. It is
    // destroyed at the end of the test, before the panel, so Qt does not delete it a second time.
    QWidget control(editor->GetPanel());
    control.setGeometry(15, 5, 150, 22);
    // The size reaches from the panel's corner to the control's far edges plus the extra space: 15
    // + 150 + 4 = 169 wide and 5 + 22 + 1 = 28 high.
    EXPECT_TRUE(editor->UpdateSizeByControl(&control, 4, 1));
    EXPECT_EQ(editor->GetWidth(), 169);
    EXPECT_EQ(editor->GetHeight(), 28);
    // The same control gives the same size, so no change is reported; a null control reports none
    // either.
    EXPECT_FALSE(editor->UpdateSizeByControl(&control, 4, 1));
    EXPECT_FALSE(editor->UpdateSizeByControl(nullptr, 0, 0));
}

}  // namespace
