/*
 * Drives in-place editing of tree nodes through a real window and checks what reaches the view
 * controller and how long its GUI lock is held. An edit started with EditNode first asks
 * AllowEdit, then fetches an editor descriptor from CreateEditor, and on acceptance reports the
 * new text through EditChanged. TEditingController records these calls as strings and mirrors the
 * lock depth, so a test can compare the sequence as one vector. The lock has to be back at zero
 * however the edit ends: refused, accepted, cancelled, failed by an exception or cut off by
 * detaching.
 */
#include "VSTFixture.h"

#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace VSTTests {

using Qxm_ctrls::TInplaceEditorDesc;

/// A view controller that edits its cells in place as the test says, counting its GUI lock.
class TEditingController : public TViewController, public Qxm_ctrls::IVSTInplaceEdit
{
public:
    using TViewController::TViewController;

    // Counts and still passes the call on, so LockLevel can be compared with IsGUILocked, which
    // the base class answers.
    void LockGUI() override
    {
        ++LockLevel;
        TViewController::LockGUI();
    }
    void UnlockGUI() override
    {
        // The count stops at zero: an unlock without a lock before it leaves 0, not -1.
        LockLevel = std::max(LockLevel - 1, 0);
        TViewController::UnlockGUI();
    }

    // Hands out the descriptor prepared in Editor, so a test must set that before it calls
    // EditNode. The entry ends with the column, as in "create Mixer 2 -1" for NoColumn.
    void CreateEditor(Platform::Ui::TControlHandle tree,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t column,
                      TInplaceEditorDesc& editor) override
    {
        EXPECT_EQ(tree, GetVisualizer()->GetControl());
        Calls.push_back("create " + Platform::UStringToUtf8(LabelOf(object)) + " "
                        + std::to_string(column));
        editor = Editor;
    }
    // Touches the flag just to refuse; otherwise the value the caller put in stands. The call is
    // recorded before the throw, so a refusal by exception shows up in Calls as well.
    void AllowEdit(Platform::Ui::TControlHandle /*tree*/,
                   Bo_ns::IQXMEditObject* object,
                   std::int32_t /*column*/,
                   bool& allowed) override
    {
        Calls.push_back("allow " + Platform::UStringToUtf8(LabelOf(object)));
        // Kept here because a refused edit has dropped the lock again by the time EditNode
        // returns.
        LevelWhenAsked = LockLevel;
        if (RefuseWith == "throw")
            throw std::runtime_error("no edit");
        if (RefuseWith == "refuse")
            allowed = false;
    }
    void EditChanged(Platform::Ui::TControlHandle /*tree*/,
                     Bo_ns::IQXMEditObject* object,
                     std::int32_t /*column*/,
                     const Platform::UString& text) override
    {
        Calls.push_back("changed " + Platform::UStringToUtf8(LabelOf(object)) + " "
                        + Platform::UStringToUtf8(text));
        if (FailChange)
            throw std::runtime_error("change fails");
    }

    // The 12 comes back as the maxLength of the line edit.
    TInplaceEditorDesc Editor{TInplaceEditorDesc::TKind::ekLineEdit, 12, {}};
    // "throw" raises from AllowEdit and "refuse" clears the flag; other text lets the edit go on.
    std::string RefuseWith;
    bool FailChange = false;
    int LockLevel = 0;
    // Starts at -1 to tell "not asked yet" from 0, which would mean asked without a lock.
    int LevelWhenAsked = -1;
    std::vector<std::string> Calls;
};

/// The tree inside a window beside a second control that can take the focus.
class VSTEditing : public VSTFixture
{
protected:
    // The tree ends at y 110 and the line edit starts at 120, so a click on Other lands outside
    // the tree. Window owns Other as its parent.
    VSTEditing()
    {
        Window.resize(260, 160);
        Tree.setParent(&Window);
        Tree.setGeometry(0, 0, 240, 110);
        Other = new QLineEdit(&Window);
        Other->setGeometry(0, 120, 240, 24);
    }
    ~VSTEditing() override
    {
        // The tree is the fixture's; the window must not take it along.
        Controller.reset();
        // Window is a member of this class and is destroyed before the fixture's part, and a
        // QWidget deletes its children. The tree therefore has to leave it here.
        Tree.setParent(nullptr);
    }

    /// Replaces the fixture's controller by an editing one over five mixers.
    TEditingController& UseEditingController()
    {
        // The old controller is gone before the next one is built from the same Init. Calling this
        // again in a loop gives a new controller with empty Calls.
        Controller.reset();
        auto editing = std::make_unique<TEditingController>(&Init);
        // Taken before the move, which empties the unique_ptr. Controller owns the object, so
        // Editing is valid just until Controller is replaced or reset.
        Editing = editing.get();
        Controller = std::move(editing);
        AddMixers(5);
        Controller->Rebuild();
        return *Editing;
    }
    void ShowWindow()
    {
        Window.show();
        QApplication::setActiveWindow(&Window);
        (void)QTest::qWaitForWindowActive(&Window);
        // Keyboard focus needs an active window, hence the order. The events are processed so that
        // the focus change has arrived before a test opens an edit.
        Tree.setFocus();
        QApplication::processEvents();
    }
    // Returns the first visible descendant of type T, or nullptr. Qt reports a widget as visible
    // only when its window is shown, so ShowWindow has to come first.
    template <class T>
    T* OpenEditor() const
    {
        for (T* editor : Tree.findChildren<T*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    QWidget Window;
    QLineEdit* Other = nullptr;
    TEditingController* Editing = nullptr;
};

// Keeps the fixture's own controller, which leaves the edit to the tree: it opens with the node's
// label and takes no lock.
TEST_F(VSTEditing, AControllerWithoutInplaceEditingGetsTheTreesEditorAndNoLock)
{
    AddMixers(3);
    Controller->Rebuild();
    ShowWindow();
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    QLineEdit* editor = OpenEditor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Mixer 2"));
    EXPECT_FALSE(Controller->IsGUILocked());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_FALSE(Controller->IsGUILocked());
}

TEST_F(VSTEditing, ARefusedEditReleasesItsLockAtOnce)
{
    for (const std::string refusal : {"refuse", "throw"}) {
        SCOPED_TRACE(refusal);
        TEditingController& controller = UseEditingController();
        controller.RefuseWith = refusal;
        // An exception from AllowEdit leaves EditNode and reaches the caller, unlike one from
        // EditChanged, which is logged and swallowed.
        if (refusal == "throw")
            EXPECT_THROW((void)Tree.EditNode(Node(2), Virtualtrees::NoColumn), std::runtime_error);
        else
            EXPECT_FALSE(Tree.EditNode(Node(2), Virtualtrees::NoColumn));
        // Level 1 during the question and 0 afterwards shows that the lock is taken before the
        // controller is asked. No "create" entry follows, as the refusal comes before an editor is
        // requested.
        EXPECT_EQ(controller.LevelWhenAsked, 1);
        EXPECT_EQ(controller.LockLevel, 0);
        EXPECT_FALSE(controller.IsGUILocked());
        EXPECT_FALSE(Tree.IsEditing());
        EXPECT_EQ(controller.Calls, std::vector<std::string>{"allow Mixer 3"});
    }
}

TEST_F(VSTEditing, AnAcceptedEditHoldsOneLockUntilItEnds)
{
    TEditingController& controller = UseEditingController();
    ShowWindow();
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    EXPECT_EQ(controller.LockLevel, 1);
    EXPECT_TRUE(controller.IsGUILocked());
    QLineEdit* editor = OpenEditor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 12);
    EXPECT_EQ(editor->text(), QStringLiteral("Mixer 2"));
    // Ten characters fit the limit of 12; a longer text would be cut by the line edit and break
    // the comparison below.
    editor->setText(QStringLiteral("Main mixer"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_FALSE(controller.IsGUILocked());
    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"allow Mixer 2", "create Mixer 2 -1",
                                                          "changed Mixer 2 Main mixer"}));

    // A cancelled edit releases it too and changes nothing.
    controller.Calls.clear();
    ASSERT_TRUE(Tree.EditNode(Node(3), Virtualtrees::NoColumn));
    EXPECT_EQ(controller.LockLevel, 1);
    OpenEditor<QLineEdit>()->setText(QStringLiteral("Other"));
    QTest::keyClick(OpenEditor<QLineEdit>(), Qt::Key_Escape);
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"allow Mixer 4", "create Mixer 4 -1"}));
}

TEST_F(VSTEditing, ADropDownOffersTheControllersItems)
{
    TEditingController& controller = UseEditingController();
    // Set before the edit starts, since CreateEditor copies the descriptor at that moment.
    controller.Editor = {TInplaceEditorDesc::TKind::ekDropDown, 0, {{u"Left", 1}, {u"Right", 2}}};
    ShowWindow();
    ASSERT_TRUE(Tree.EditNode(Node(0), Virtualtrees::NoColumn));
    auto* combo = Tree.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Right"));
    // The item's value travels beside its text: index 1 shows "Right" and carries 2.
    EXPECT_EQ(combo->itemData(1).toInt(), 2);
    combo->hidePopup();
    Tree.CancelEditNode();
    EXPECT_EQ(controller.LockLevel, 0);
}

TEST_F(VSTEditing, ClickingAnotherControlCancelsUnlessAutoAcceptIsSetAgain)
{
    TEditingController& controller = UseEditingController();
    ShowWindow();
    // Both halves depend on this flag: while it is clear, losing the focus cancels the edit, and
    // once it is set below, the same click accepts the text.
    ASSERT_EQ(Tree.StringOptions & Virtualtrees::toAutoAcceptEditChange, 0u);
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    OpenEditor<QLineEdit>()->setText(QStringLiteral("Lost"));
    QTest::mouseClick(Other, Qt::LeftButton);
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"allow Mixer 2", "create Mixer 2 -1"}));

    controller.Calls.clear();
    Tree.StringOptions |= Virtualtrees::toAutoAcceptEditChange;
    // The first click left the focus on Other, so the tree needs it back before the second edit.
    Tree.setFocus();
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    OpenEditor<QLineEdit>()->setText(QStringLiteral("Kept"));
    QTest::mouseClick(Other, Qt::LeftButton);
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"allow Mixer 2", "create Mixer 2 -1",
                                                          "changed Mixer 2 Kept"}));
}

TEST_F(VSTEditing, AThrowingChangeIsLoggedAndSwallowed)
{
    TCapturedFormatter log{u"-debug:0x20002"};
    TEditingController& controller = UseEditingController();
    controller.FailChange = true;
    ShowWindow();
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    OpenEditor<QLineEdit>()->setText(QStringLiteral("Broken"));
    // Qt does not support exceptions that leave an event handler, so the visualizer has to catch
    // this one before it gets back to the key event.
    EXPECT_NO_THROW(QTest::keyClick(OpenEditor<QLineEdit>(), Qt::Key_Return));
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_EQ(log.LinesWith(u"TVSTVisualizer::OnEditChanged - Unknown Exception!").size(), 1u);
}

TEST_F(VSTEditing, DetachingWithAnOpenEditReleasesItsLock)
{
    TEditingController& controller = UseEditingController();
    ShowWindow();
    ASSERT_TRUE(Tree.EditNode(Node(1), Virtualtrees::NoColumn));
    // Without a lock held here, the zero after detaching would prove nothing.
    ASSERT_EQ(controller.LockLevel, 1);
    Controller->GetVisualizer()->DetachController();
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(controller.LockLevel, 0);
    EXPECT_EQ(OpenEditor<QLineEdit>(), nullptr);
}

}  // namespace VSTTests
