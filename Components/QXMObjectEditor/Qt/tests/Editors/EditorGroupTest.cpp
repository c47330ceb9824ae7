/*
 * Checks the widgets a group builds, the height it reports and its place in the frame's lists.
 * Groups are hung under a root on a host widget and filled with editors of known size; most tests
 * then activate the tree and lay it out before they read sizes. Asking a group for its child host
 * makes it build its body, header and group box, so several tests call GetChildHost for that
 * effect alone. Label and options have to be set before that call.
 */
#include "EditorDefinition.h"
#include "LayoutFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

using namespace Qxm_ctrls;
using EditorTests::ActivateTree;
using EditorTests::LayOut;
using EditorTests::TEditorDefinition;
using EditorTests::TLayoutFrame;
using EditorTests::TSizedEditor;
using Platform::UString;

// Goes to the groups as their Align number and to the sized editors directly, so that both stack
// from the top.
constexpr std::int8_t GroupTop = 1;

class EditorGroupTest : public Testing::TQXMDataTest
{
protected:
    EditorGroupTest()
        : Root(&Frame, &Host, nullptr, TQXMEDGroupKind::gkRoot)
    {
        Host.resize(500, 400);
        Frame.SetRoot(&Root);
    }
    /// A group of the kind under the root, defined top-aligned with the options text.
    TQXMEdit_EDGroup*
    AddGroup(TQXMEDGroupKind kind, const char16_t* options = u"", const char16_t* label = u"")
    {
        auto* group = new TQXMEdit_EDGroup(&Frame, Root.GetChildHost(), nullptr, kind);
        // The group is handed over as a raw pointer and no test deletes it; RemoveChild on the
        // parent ends its life.
        Root.AddChild(group);
        // Set before anything asks for the child host, because a group box takes its caption when
        // it is built and ignores later labels.
        group->SetLabelText(label);
        // Each definition has its own allocation, so the address given to the group stays valid
        // when the vector grows.
        auto& definition = Definitions.emplace_back(std::make_unique<TEditorDefinition>());
        definition->SetNumber(u"Align", GroupTop);
        definition->SetText(u"Options", options);
        group->SetDefinition(definition.get());
        return group;
    }
    TSizedEditor* AddEditor(TQXMEditorBase& parent, std::int32_t height)
    {
        // GetChildHost also builds the parent group's widgets, so they exist before the editor is
        // created on them.
        auto* editor = new TSizedEditor(&Frame, parent.GetChildHost(), 200, height, GroupTop);
        parent.AddChild(editor);
        return editor;
    }

    // The order of these members matters. Root is built last from the addresses of Host and Frame,
    // and is destroyed first, while the definitions its groups point to still exist.
    QWidget Host;
    TLayoutFrame Frame;
    std::vector<std::unique_ptr<TEditorDefinition>> Definitions;
    TQXMEdit_EDGroup Root;
};

TEST_F(EditorGroupTest, AGroupWithoutChildrenIsNeverShown)
{
    TQXMEdit_EDGroup* group = AddGroup(TQXMEDGroupKind::gkGroup);
    Bo_ns::TObjectsList names;
    // The list is not empty, so the refusal below comes from the missing children.
    names.Add(Bo_ns::TListObject(Platform::UStringView(u"VALUE")));
    EXPECT_FALSE(group->HasContent());
    EXPECT_FALSE(group->ActivateIfAllowed(names));
    EXPECT_FALSE(group->IsActive());
    EXPECT_EQ(group->GetBody(), nullptr);
    EXPECT_EQ(group->GetDefinitionInfo(), u"<NO Client>");
}

TEST_F(EditorGroupTest, ARootIsAsHighAsItsActiveChildrenTogether)
{
    auto* first = new TSizedEditor(&Frame, &Host, 200, 22, GroupTop);
    auto* second = new TSizedEditor(&Frame, &Host, 200, 30, GroupTop, {0, 2, 0, 3});
    Root.AddChild(first);
    Root.AddChild(second);
    ActivateTree(Root);
    LayOut(Root);
    // The second editor counts with its top and bottom margins: 22 + (2 + 30 + 3) = 57.
    EXPECT_EQ(Root.GetHeight(), 57);
    EXPECT_EQ(Root.GetPanel(), nullptr);
    EXPECT_EQ(Root.GetChildHost(), &Host);
    (void)second->SetActive(false);
    // No layout runs in between: the height follows the active children at once, and 57 - 35
    // leaves 22.
    EXPECT_EQ(Root.GetHeight(), 22);
}

TEST_F(EditorGroupTest, GroupBoxesAreNamedByTheGroupPanelsBeforeThemAndCaptionedWithTheLabel)
{
    TQXMEdit_EDGroup* box = AddGroup(TQXMEDGroupKind::gkGroupBox, u"", u"Inputs");
    (void)box->GetChildHost();
    ASSERT_NE(box->GetGroupBox(), nullptr);
    EXPECT_EQ(box->GetGroupBox()->objectName(), "ED_GrpBox_0");
    EXPECT_EQ(box->GetGroupBox()->title(), " Inputs ");
    (void)AddGroup(TQXMEDGroupKind::gkPanel)->GetChildHost();
    (void)AddGroup(TQXMEDGroupKind::gkGroup)->GetChildHost();
    TQXMEdit_EDGroup* later = AddGroup(TQXMEDGroupKind::gkGroupBox);
    (void)later->GetChildHost();
    // The number counts group panels of every kind built so far: the first box is 0, the panel 1,
    // the plain group 2, and this box 3.
    EXPECT_EQ(later->GetGroupBox()->objectName(), "ED_GrpBox_3");
    EXPECT_EQ(later->GetGroupIndex(), 3);
    ASSERT_EQ(Frame.GetPanels().size(), 4u);
    // A label set later does not reach the caption.
    box->SetLabelText(u"Outputs");
    EXPECT_EQ(box->GetGroupBox()->title(), " Inputs ");
}

TEST_F(EditorGroupTest, ADestroyedGroupLeavesTheFramesListsAndTakesItsChildrenAlong)
{
    TQXMEdit_EDGroup* first = AddGroup(TQXMEDGroupKind::gkGroupBox, u"$ShowHeader:1");
    TQXMEdit_EDGroup* second = AddGroup(TQXMEDGroupKind::gkPanel);
    AddEditor(*first, 22);
    AddEditor(*second, 22);
    ActivateTree(Root);
    LayOut(Root);
    // The root is not in the list, so the two added groups are the only entries.
    ASSERT_EQ(Frame.GetGroups().size(), 2u);
    // From here on first is gone and must not be used. Its panel leaves the frame's list together
    // with the group.
    EXPECT_TRUE(Root.RemoveChild(first));
    ASSERT_EQ(Frame.GetGroups().size(), 1u);
    EXPECT_EQ(Frame.GetGroups().front(), second);
    ASSERT_EQ(Frame.GetPanels().size(), 1u);
    EXPECT_EQ(Frame.GetPanels().front(), second->GetBody());
}

TEST_F(EditorGroupTest, AHeaderClickCollapsesTheBodyToTheHeaderAndASecondExpandsIt)
{
    TQXMEdit_EDGroup* group = AddGroup(TQXMEDGroupKind::gkPanel, u"$ShowHeader:1");
    AddEditor(*group, 22);
    TQXMEdit_EDGroup* below = AddGroup(TQXMEDGroupKind::gkPanel);
    AddEditor(*below, 30);
    ActivateTree(Root);
    LayOut(Root);
    ASSERT_NE(group->GetHeader(), nullptr);
    // The header takes 15 and the editor 22, together 37, which is also where the next panel
    // starts.
    EXPECT_EQ(group->GetHeight(), 37);
    EXPECT_EQ(below->GetPanel()->y(), 37);
    QTest::mouseClick(group->GetHeader(), Qt::LeftButton);
    EXPECT_TRUE(group->GetBody()->isHidden());
    EXPECT_EQ(group->GetHeight(), TQXMEdit_EDGroup::HeaderHeight);
    // The click lays out the tree by itself: the panel below moves from 37 up to 15 without a call
    // to LayOut.
    EXPECT_EQ(below->GetPanel()->y(), 15);
    group->HeaderClick();
    EXPECT_FALSE(group->GetBody()->isHidden());
    EXPECT_EQ(group->GetHeight(), 37);
    EXPECT_EQ(below->GetPanel()->y(), 37);
}

TEST_F(EditorGroupTest, AHiddenBodyWithoutHeaderAddsNothing)
{
    TQXMEdit_EDGroup* group = AddGroup(TQXMEDGroupKind::gkPanel);
    AddEditor(*group, 22);
    ActivateTree(Root);
    LayOut(Root);
    EXPECT_EQ(group->GetHeight(), 22);
    group->GetBody()->setVisible(false);
    // There is no header to keep a height of its own, so the group falls from 22 to 0 and the root
    // with it.
    EXPECT_EQ(group->GetHeight(), 0);
    EXPECT_EQ(Root.GetHeight(), 0);
}

TEST_F(EditorGroupTest, AGroupBoxIsThreePixelsSmallerThanItsPanelAfterEveryLayout)
{
    TQXMEdit_EDGroup* box = AddGroup(TQXMEDGroupKind::gkGroupBox, u"", u"Inputs");
    TSizedEditor* editor = AddEditor(*box, 22);
    ActivateTree(Root);
    // The second height shows that the box follows its panel on later layouts and is not sized
    // just once when built.
    for (std::int32_t height : {22, 40}) {
        editor->Height = height;
        LayOut(Root);
        const QSize panel = box->GetBody()->size();
        EXPECT_EQ(box->GetGroupBox()->size(), QSize(panel.width() - 3, panel.height() - 3));
        EXPECT_EQ(box->GetHeight(), height + TQXMEdit_EDGroup::GroupBoxExtent);
    }
}

TEST_F(EditorGroupTest, ShowHeaderGivesAHeaderOnlyForAValueOfOneOrMore)
{
    struct TCase
    {
        const char16_t* Options;
        bool Header;
    };
    const TCase cases[] = {{u"", false},
                           {u"$ShowHeader:0", false},
                           {u"$ShowHeader:1", true},
                           {u"$ShowHeader:7", true}};
    for (const TCase& c : cases) {
        TQXMEdit_EDGroup* group = AddGroup(TQXMEDGroupKind::gkPanel, c.Options);
        (void)group->GetChildHost();
        EXPECT_EQ(group->GetShowHeader(), c.Header) << UString(c.Options).size();
        EXPECT_EQ(group->GetHeader() != nullptr, c.Header) << UString(c.Options).size();
    }
}

TEST_F(EditorGroupTest, TheDefinitionInfoListsTheActiveChildren)
{
    TQXMEdit_EDGroup* box = AddGroup(TQXMEDGroupKind::gkGroupBox, u"", u"Inputs");
    TSizedEditor* editor = AddEditor(*box, 22);
    editor->SetLabelText(u"Gain");
    ActivateTree(Root);
    LayOut(Root);
    const UString info = box->GetDefinitionInfo();
    // A position of 0 means the text starts this way. The box adds 25 to its editor in both
    // directions: 22 + 25 = 47 high and 200 + 25 = 225 wide.
    EXPECT_EQ(info.find(u"GroupBox(\"Inputs\") dimensions T/H = 0/47;  L/W = 0/225; "), 0u)
        << Platform::UStringToUtf8(info);
    EXPECT_NE(info.find(u"\nClients(1):\nControl(QWidget) Control-Width/Height("), UString::npos);
    EXPECT_NE(info.find(u"\n\nED_NULL(\"Gain\") T/H = 0/22;  L/W = 0/200;"), UString::npos)
        << Platform::UStringToUtf8(info);
}

TEST_F(EditorGroupTest, TheGroupsDocumentationIsOneRecord)
{
    const TQXMClassDocInfo* info = TQXMEdit_EDGroup::GetClassDocInfo();
    EXPECT_EQ(UString(info->Name), u"EDGroup");
    EXPECT_EQ(UString(info->Text), u"...");
    EXPECT_EQ(info->ChildCount, 0);
    // The same address on a second call shows that the record is shared and not made anew for each
    // caller.
    EXPECT_EQ(info, TQXMEdit_EDGroup::GetClassDocInfo());
}

}  // namespace
