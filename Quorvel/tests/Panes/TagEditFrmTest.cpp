/*
 * Puts a device with items into a project, lets a controller select those items, hands the
 * controller and one object to the tag pane, and judges the result by the pane's title, its
 * enabled boxes and the tag manager. Where a selection matters, the order is fixed: add the items,
 * select them, then call SetObjects. Typing goes through the memo, and its effect is read back
 * both as a tag description and as steps in the project's undo history. One test builds the tag
 * group page on its own and needs no selection.
 */
#include "PaneFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/StringList.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <string>

namespace Testing {

namespace {

using Quorvel_ns::TTagEditFrm;
using Quorvel_ns::TTObjectTagFrm;

void MakeTaggable(Qvd_ns::TQVObject& object)
{
    // Keys are among the classes that carry tags.
    object.SetClassID(&Qvd_ns::ClassID_TKey, Bo_ns::TQXMVarParam());
}

class TagEditFrmTest : public TPaneTest
{
protected:
    // Keeps the QV types registered while the fixture's members live. Types is the first member,
    // so it is built before the tag manager, controller and pane and destroyed after them.
    struct TTypes
    {
        TTypes() { Qvd_ns::RegisterQVTypes(); }
        ~TTypes() { Qvd_ns::UnregisterQVTypes(); }
        // A copy's destructor would unregister the types a second time.
        TTypes(const TTypes&) = delete;
        TTypes& operator=(const TTypes&) = delete;
    };

    TagEditFrmTest()
    {
        Project.Tags = &Tags;
        Device = &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Parent");
        Source.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The fixture owns the frame through this pointer, so the destructor can choose the moment
        // it goes.
        Pane.reset(dynamic_cast<TTagEditFrm*>(Quorvel_ns::FrameClass_TTagEditFrm.Create(nullptr)));
    }
    ~TagEditFrmTest() override
    {
        // The pane goes first, while the tag manager and the source controller still exist. The
        // project is then unhooked from Tags, a member here that dies before the base fixture
        // does.
        Pane.reset();
        Project.Tags = nullptr;
    }

    TTreeItem& AddItem(const char16_t* label, bool taggable)
    {
        // Inserting at the end keeps the items in the order of the calls.
        auto* item = dynamic_cast<TTreeItem*>(Device->Items.Insert(Bo_ns::END));
        (void)item->SetLabel(label);
        if (taggable)
            MakeTaggable(*item);
        return *item;
    }
    /// The source lists the device's items and selects all of them.
    void SelectAllItems()
    {
        // The source needs its context before it can select anything. Tests call this after their
        // last AddItem, so the selection covers every item they made.
        Source.SetContext(&Device->Items, true, nullptr);
        Source.SelectAll();
    }
    std::string Title() const { return Pane->GroupBox1->title().toStdString(); }

    TTypes Types;
    // Works on the project's own undo stack, which is why tag edits can be counted and undone
    // through Project.Undo.
    Bo_ns::TObjectTagManager Tags{&Project, 40, Project.Undo};
    TTreeDevice* Device = nullptr;
    Qvlogic_ns::TEditControllerQVBOBase Source{nullptr, nullptr};
    std::unique_ptr<TTagEditFrm> Pane;
};

// The child carries no tags but its device does, so the pane moves up to the device: the title
// names 'Parent' although the child was passed in.
TEST_F(TagEditFrmTest, AnUntaggableObjectShowsItsTaggableParent)
{
    MakeTaggable(*Device);
    TTreeItem& child = AddItem(u"Child", false);
    SelectAllItems();
    EXPECT_TRUE(Pane->SetObjects(&Source, &child));
    EXPECT_EQ(Title(), "Tag the element 'Parent':");
    EXPECT_TRUE(Pane->isEnabled());
    EXPECT_TRUE(Pane->GroupBox2->isEnabled());
    // Showing creates no tag.
    EXPECT_EQ(Tags.FindTag(Device), nullptr);
}

// Only the second key is passed in, yet the title counts two, so the number comes from the
// controller's selection. SetObjects returns false together with the disabled GroupBox2, while the
// pane itself stays enabled.
TEST_F(TagEditFrmTest, TwoObjectsAreCountedAndTheirDocumentationIsOff)
{
    AddItem(u"Key 1", true);
    TTreeItem& second = AddItem(u"Key 2", true);
    SelectAllItems();
    ASSERT_EQ(Source.GetSelectedCount(), 2u);
    EXPECT_FALSE(Pane->SetObjects(&Source, &second));
    EXPECT_EQ(Title(), "Tag 2 elements");
    EXPECT_TRUE(Pane->isEnabled());
    EXPECT_FALSE(Pane->GroupBox2->isEnabled());
}

// The device is not made taggable here, so there is no parent to move up to. Passing no controller
// and no object ends in the same title.
TEST_F(TagEditFrmTest, NothingTaggableDisablesThePane)
{
    TTreeItem& plain = AddItem(u"Plain", false);
    SelectAllItems();
    EXPECT_FALSE(Pane->SetObjects(&Source, &plain));
    EXPECT_EQ(Title(), "Tagging not supported");
    EXPECT_FALSE(Pane->isEnabled());
    EXPECT_FALSE(Pane->SetObjects(nullptr, nullptr));
    EXPECT_EQ(Title(), "Tagging not supported");
}

// Two different texts make two undo steps. One undo therefore returns from "Opens both stage
// doors" to "Opens the stage door" and leaves the tag in place.
TEST_F(TagEditFrmTest, TypingDocumentsTheObjectAndOneUndoTakesItBack)
{
    TTreeItem& key = AddItem(u"Key", true);
    SelectAllItems();
    ASSERT_TRUE(Pane->SetObjects(&Source, &key));
    Pane->Memo1->setPlainText(QStringLiteral("Opens the stage door"));
    ASSERT_NE(Tags.FindTag(&key), nullptr);
    EXPECT_EQ(Tags.FindTag(&key)->GetDescription()->GetText(), u"Opens the stage door");
    Pane->Memo1->setPlainText(QStringLiteral("Opens both stage doors"));
    EXPECT_EQ(Pane->GetController().GetDocumentation(), u"Opens both stage doors");
    Platform::TStringList steps;
    // The list is filled before the undo, so the step name checked at the end belongs to the
    // history as it stood after both edits.
    Project.Undo.FillHistoryList(steps, 0);
    // One step per differing text: the first also made the tag.
    EXPECT_EQ(steps.Count(), 2u);
    Project.Undo.Undo();
    EXPECT_EQ(Pane->GetController().GetDocumentation(), u"Opens the stage door");
    EXPECT_NE(steps.Strings(0).find(u"Edit Object Description"), Platform::UString::npos);
}

TEST_F(TagEditFrmTest, TheCountQueryIsSwallowed)
{
    // The message goes straight to the pane's own window and has to come back with 0.
    EXPECT_EQ(Platform::SendMessage(Pane->Handle(), Platform::WM_USER + 210, 0, 0), 0);
}

TEST_F(TagEditFrmTest, TheGroupPageWithoutAGroupShowsAnEmptyLabelOnWhite)
{
    std::unique_ptr<TTObjectTagFrm> page(
        dynamic_cast<TTObjectTagFrm*>(Quorvel_ns::FrameClass_TTObjectTagFrm.Create(nullptr)));
    ASSERT_NE(page, nullptr);
    // Called directly, with no group chosen beforehand, so the page has to fall back to its empty
    // state.
    page->GroupSelected();
    EXPECT_TRUE(page->TagLabel->text().isEmpty());
    EXPECT_EQ(page->TagLabel->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_FALSE(page->DetailPanel->isEnabled());
    EXPECT_EQ(page->TagsGroup->title(), QStringLiteral(" Tags "));
    EXPECT_EQ(page->EditGroup->title(), QStringLiteral(" Edit Tag "));
}

TEST_F(TagEditFrmTest, Looks)
{
    TTreeItem& key = AddItem(u"Door Key", true);
    SelectAllItems();
    ASSERT_TRUE(Pane->SetObjects(&Source, &key));
    Pane->Memo1->setPlainText(QStringLiteral("Opens the stage door"));
    // A fixed size and a finished frame come before the grab; otherwise the picture could differ
    // in size or show a pane not yet painted.
    Pane->resize(240, 320);
    Pane->show();
    WaitForFrame(*Pane);
    ExpectMatchesGolden(GrabImage(*Pane), "tag_edit_frm");
}

}  // namespace

}  // namespace Testing
