/*
 * Checks how TVisualizerText moves text between a controller and a Qt text control. The test
 * controller keeps one text per tag and logs what SetText hands back, so each test compares the
 * control with TagTexts and the log in Received. Most tests use the fixture's QTextEdit with tag
 * 1; the last two build views directly on other widgets. Tests that look for a change clear
 * Received first, so that entries from an earlier refill cannot satisfy the check.
 */
#include "ListViewFixture.h"

#include <Components/QXMObjectEditor/Core/Visualizer/ECTextIntf.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VisualizerText.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <map>
#include <utility>

namespace ListViewTests {

using Platform::UString;
using Qxm_ctrls::TVisualizerText;

/// A controller that offers a text per tag and records what it is handed back.
class TTextController : public TListViewController, public Qxm_ctrls::IQXMEC_Text
{
public:
    using TListViewController::TListViewController;

    // With Offers off, the request falls through to the base class, which lets a test take the
    // text interface away at run time.
    void* GetInterface(const Platform::TGUID& interfaceID) override
    {
        if (Offers && interfaceID == Qxm_ctrls::IID_IQXMEC_Text)
            return static_cast<Qxm_ctrls::IQXMEC_Text*>(this);
        return TListViewController::GetInterface(interfaceID);
    }
    UString GetText(std::int32_t tag) override
    {
        if (FailText)
            throw std::runtime_error("text fails");
        // operator[] adds an empty text for a tag that is not in the map, so an unknown tag reads
        // as empty instead of failing.
        return TagTexts[tag];
    }
    void SetText(Platform::UStringView text, std::int32_t tag) override
    {
        Received.emplace_back(UString(text), tag);
    }

    bool Offers = true;
    bool FailText = false;
    std::map<std::int32_t, UString> TagTexts{{0, u"-- the script"},
                                             {1, u"line one\nline two <b>x</b>"}};
    std::vector<std::pair<UString, std::int32_t>> Received;
};

class VisualizerText : public ListViewFixture<QTextEdit, TTextController>
{
protected:
    // Tag 1 is used because its text differs from that of tag 0: a view that ignored the property
    // and read tag 0 would show "-- the script" and fail the tests.
    VisualizerText() { Control.setProperty(TVisualizerText::TagProperty, 1); }

    TVisualizerText* Visualizer() const
    {
        return dynamic_cast<TVisualizerText*>(Controller->GetVisualizer());
    }
};

TEST_F(VisualizerText, TheTextOfTheControlsTagIsShownAsPlainText)
{
    ASSERT_NE(Visualizer(), nullptr);
    ASSERT_EQ(Visualizer()->GetRichEdit(), &Control);
    Controller->Rebuild();
    EXPECT_EQ(Control.toPlainText(), "line one\nline two <b>x</b>");
    EXPECT_EQ(Visualizer()->GetViewCount(), 1u);
    EXPECT_TRUE(Control.updatesEnabled());
}

TEST_F(VisualizerText, EveryChangeGoesBackWithTheTag)
{
    Controller->Rebuild();
    Controller->Received.clear();
    Control.show();
    // The caret goes to the end so that the typed "!" follows "</b>", as the expected text
    // requires.
    Control.moveCursor(QTextCursor::End);
    QTest::keyClicks(&Control, "!");
    ASSERT_FALSE(Controller->Received.empty());
    EXPECT_EQ(Controller->Received.back(),
              std::make_pair(UString(u"line one\nline two <b>x</b>!"), std::int32_t{1}));
}

TEST_F(VisualizerText, TheViewsOwnRefillPassesNothingBack)
{
    // Were the clear passed on, the controller would hold an empty text when the refill reads.
    Controller->Rebuild();
    Controller->Received.clear();
    Controller->RebuildView();
    EXPECT_TRUE(Controller->Received.empty());
    EXPECT_EQ(Control.toPlainText(), "line one\nline two <b>x</b>");
}

TEST_F(VisualizerText, TheCaretStaysWhereItWasAcrossAnUpdate)
{
    Controller->Rebuild();
    // Block 1 is the second line, "line two <b>x</b>"; three steps to the right put the caret at
    // position 3 in it.
    QTextCursor cursor(Control.document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    Control.setTextCursor(cursor);
    Controller->RebuildView();
    EXPECT_EQ(Control.textCursor().blockNumber(), 1);
    EXPECT_EQ(Control.textCursor().positionInBlock(), 3);

    // A shorter text keeps the caret inside it.
    Controller->TagTexts[1] = u"one";
    // The new text "one" has a single block of three characters, so the old place, block 1
    // position 3, is gone and the caret is expected at block 0 position 3, the very end.
    Controller->RebuildView();
    EXPECT_EQ(Control.textCursor().blockNumber(), 0);
    EXPECT_EQ(Control.textCursor().positionInBlock(), 3);
}

TEST_F(VisualizerText, WithoutTheInterfaceTheControlStaysEmptyAndPassesNothing)
{
    Controller->Offers = false;
    Control.setPlainText("old");
    Controller->Rebuild();
    EXPECT_EQ(Control.toPlainText(), "");
    // This changes the control after the rebuild, so a handler that still passed text on would
    // leave an entry in Received.
    Control.setPlainText("typed");
    EXPECT_TRUE(Controller->Received.empty());
    EXPECT_TRUE(Control.updatesEnabled());
}

TEST_F(VisualizerText, AFailingTextLeavesTheUpdateClosed)
{
    Controller->FailText = true;
    EXPECT_ANY_THROW(Controller->RebuildView());
    EXPECT_TRUE(Control.updatesEnabled());
    // The count must be back at 0 although GetText threw in the middle of the update; otherwise
    // the control would stay frozen for later updates.
    EXPECT_EQ(Visualizer()->GetUpdateCount(), 0);
}

TEST_F(VisualizerText, AMemoAndAnEditBoundDirectlyShowAndPassTheirText)
{
    QPlainTextEdit memo;
    QLineEdit edit;
    edit.setProperty(TVisualizerText::TagProperty, 0);
    struct TCase
    {
        const char* Name;
        QWidget* Control;
        std::int32_t Tag;
        QString Shown;
    };
    memo.setProperty(TVisualizerText::TagProperty, 1);
    const TCase cases[] = {
        {"memo", &memo, 1, "line one\nline two <b>x</b>"},
        {"edit", &edit, 0, "-- the script"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVisualizerText view(Controller.get(), c.Control);
        EXPECT_EQ(view.GetRichEdit(), nullptr);
        // Comparing both sides as booleans checks in one line that the getter is set for its own
        // kind of widget and null for the other.
        EXPECT_EQ(view.GetMemo() != nullptr, c.Control == &memo);
        EXPECT_EQ(view.GetEdit() != nullptr, c.Control == &edit);
        view.UpdateView(Controller.get());
        const QString shown = c.Control == &memo ? memo.toPlainText() : edit.text();
        EXPECT_EQ(shown, c.Shown);
        Controller->Received.clear();
        if (c.Control == &memo)
            memo.setPlainText("typed");
        else
            edit.setText("typed");
        ASSERT_FALSE(Controller->Received.empty());
        // Only the last entry counts, since one change of text may be reported more than once.
        EXPECT_EQ(Controller->Received.back(), std::make_pair(UString(u"typed"), c.Tag));

        view.DetachController();
        Controller->Received.clear();
        // Both widgets are changed in each round, so a handler left on either of them would show
        // up.
        edit.setText("after");
        memo.setPlainText("after");
        EXPECT_TRUE(Controller->Received.empty()) << "no handler is left";
    }
}

TEST_F(VisualizerText, AControlOfAnotherKindShowsNothing)
{
    QWidget plain;
    TVisualizerText view(Controller.get(), &plain);
    view.UpdateView(Controller.get());
    EXPECT_EQ(view.GetRichEdit(), nullptr);
    EXPECT_EQ(view.GetMemo(), nullptr);
    EXPECT_EQ(view.GetEdit(), nullptr);
    // The widget is converted to QObject before void*, because the address of a base class may
    // differ from that of the whole object.
    EXPECT_EQ(view.GetControl().Get(), static_cast<void*>(static_cast<QObject*>(&plain)));
}

}  // namespace ListViewTests
