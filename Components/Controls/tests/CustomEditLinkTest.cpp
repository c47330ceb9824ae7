/*
 * Runs TCustomEditLink through real edits of a filterable tree and checks what reaches the cell.
 * EditNode asks the host's OnCreateEditor for a link, the link wraps the control that the test's
 * MakeEditor builds, and ending the edit writes through OnNewText and reports through
 * OnEditChanged. MakeEditor has to be set before EditNode, because the handler calls it at that
 * moment. The host counts both callbacks, so a test can tell an edit that ended without a write
 * from one that stored text.
 */
#include "FilterTreeTestSupport.h"

#include <Components/Controls/FilterTree/CustomEditLink.h>
#include <Platform/Base/Exception.h>
#include <Platform/Loop/EventLoop.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using namespace Vtfilterablestringtree;
using Node = Virtualtrees::PVirtualNode;

// A host whose tree edits its cells with the control the test makes, recording every write.
struct TEditHost : TFilterTreeHost
{
    TEditHost()
    {
        Cell = Add(nullptr, {u"5"});
        Tree->OnNewText = [this](Virtualtrees::TVirtualStringTree*, Node node,
                                 Virtualtrees::TColumnIndex, const Platform::UString& text) {
            ++Writes;
            Texts[node] = {text};
        };
        Tree->OnEditChanged = [this](TVTFilterableStringTree*, Node, Virtualtrees::TColumnIndex,
                                     QObject*) { ++Changes; };
        Tree->OnCreateEditor = [this](Virtualtrees::TVirtualStringTree*, Node,
                                      Virtualtrees::TColumnIndex,
                                      std::shared_ptr<Virtualtrees::IVTEditLink>& link) {
            // Calling an empty std::function would throw, so a test that sets no MakeEditor hands
            // the link a null control instead.
            auto made = std::make_shared<TCustomEditLink>(MakeEditor ? MakeEditor(Tree) : nullptr);
            // Held weakly, so the host does not keep the link alive and a test can see from
            // expired() that the tree has let go of it.
            LastLink = made;
            link = made->Link();
        };
    }

    std::function<QWidget*(QWidget*)> MakeEditor;
    std::weak_ptr<TCustomEditLink> LastLink;
    Node Cell = nullptr;
    int Writes = 0;
    int Changes = 0;
};

TEST(CustomEditLinkTest, AnUnchangedTextWritesNothing)
{
    TEditHost host;
    // QPointer turns null when the widget is deleted, which separates a deletion still waiting in
    // the queue from one that has happened.
    QPointer<QLineEdit> editor;
    host.MakeEditor = [&](QWidget* parent) {
        editor = new QLineEdit(parent);
        // The same text as the host's cell, so Return finds nothing to write.
        editor->setText(QStringLiteral("5"));
        return editor.data();
    };
    ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(host.Tree->IsEditing());
    EXPECT_EQ(host.Writes, 0);
    EXPECT_EQ(host.Changes, 0);
    EXPECT_TRUE(host.LastLink.expired());
    EXPECT_TRUE(editor);  // freed through the tree's message window, later
    Platform::ProcessMessages();
    EXPECT_FALSE(editor);
}

TEST(CustomEditLinkTest, AChangedTextIsWrittenAndReported)
{
    TEditHost host;
    QLineEdit* editor = nullptr;
    host.MakeEditor = [&](QWidget* parent) {
        editor = new QLineEdit(parent);
        return editor;
    };
    ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
    // The cell holds "5", so this is a real change: one write and one report.
    editor->setText(QStringLiteral("new"));
    EXPECT_TRUE(host.Tree->EndEditNode());
    EXPECT_EQ(host.Writes, 1);
    EXPECT_EQ(host.Changes, 1);
    EXPECT_EQ(host.Texts[host.Cell].front(), u"new");
}

TEST(CustomEditLinkTest, EscapeCancelsWithoutWriting)
{
    TEditHost host;
    QLineEdit* editor = nullptr;
    host.MakeEditor = [&](QWidget* parent) {
        editor = new QLineEdit(parent);
        return editor;
    };
    ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
    editor->setText(QStringLiteral("dropped"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(host.Tree->IsEditing());
    EXPECT_EQ(host.Writes, 0);
}

TEST(CustomEditLinkTest, ASpinEditStartsAtTheCellsNumberOrAtZero)
{
    struct TCase
    {
        const char16_t* Cell;
        int Value;
    };
    for (const TCase& c : {TCase{u"5", 5}, TCase{u"x", 0}, TCase{u"", 0}}) {
        TEditHost host;
        host.Texts[host.Cell] = {c.Cell};
        QSpinBox* spin = nullptr;
        host.MakeEditor = [&](QWidget* parent) {
            spin = new QSpinBox(parent);
            spin->setRange(-10, 10);
            // No case expects 7, so the check after EditNode proves that the start comes from the
            // cell. "5" gives 5, while "x" and the empty text are no numbers and give 0 instead of
            // leaving 7. The range holds both values, so no clamping hides a wrong one.
            spin->setValue(7);
            return spin;
        };
        ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
        EXPECT_EQ(spin->value(), c.Value);
        EXPECT_TRUE(host.Tree->EndEditNode());
        // The spin edit's start is its old text, so ending at once writes nothing.
        EXPECT_EQ(host.Writes, 0);
    }
}

TEST(CustomEditLinkTest, AComboSelectsTheCellsItemAndEndsOnASelection)
{
    TEditHost host;
    host.Texts[host.Cell] = {u"two"};
    QComboBox* combo = nullptr;
    host.MakeEditor = [&](QWidget* parent) {
        combo = new QComboBox(parent);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        return combo;
    };
    ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->hidePopup();
    combo->setCurrentIndex(2);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand. The edit ends on this signal, with no call of EndEditNode.
    emit combo->activated(2);
    EXPECT_FALSE(host.Tree->IsEditing());
    EXPECT_EQ(host.Texts[host.Cell].front(), u"three");
    EXPECT_EQ(host.Changes, 1);
}

TEST(CustomEditLinkTest, WithoutAControlItMakesAnEditHoldingNull)
{
    auto link = std::make_shared<TCustomEditLink>();
    auto* edit = qobject_cast<QLineEdit*>(link->Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("NULL"));
    EXPECT_EQ(edit->parent(), nullptr);
}

TEST(CustomEditLinkTest, APlainTreeIsRefused)
{
    Virtualtrees::TVirtualStringTree plain;
    Node node = plain.AddChild(nullptr);
    TCustomEditLink link(nullptr);
    // The link accepts only the filterable tree type and reports another one by an exception,
    // before any editing starts.
    EXPECT_THROW(link.PrepareEdit(&plain, node, Virtualtrees::NoColumn), Platform::EInvalidCast);
}

TEST(CustomEditLinkTest, AnEditorThatOutlivesItsTreeIsFreedOnce)
{
    std::shared_ptr<TCustomEditLink> link;
    {
        TEditHost host;
        host.MakeEditor = [](QWidget* parent) { return new QLineEdit(parent); };
        ASSERT_TRUE(host.Tree->EditNode(host.Cell, Virtualtrees::NoColumn));
        // The lock makes the test an owner, so the link outlives the host that goes at the end of
        // this block. The editor was made as a child of the tree.
        link = host.LastLink.lock();
        host.Tree->OnCreateEditor = nullptr;
    }
    link.reset();  // its message to the tree finds no window
    // Handles whatever is still queued, so a second deletion of the editor would surface inside
    // this test.
    Platform::ProcessMessages();
}

}  // namespace
