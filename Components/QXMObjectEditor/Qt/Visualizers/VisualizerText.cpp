/*
 * Keeps a text control and one of the controller's texts in step, in both directions. DoClearView
 * and DoUpdateView work as a pair inside an update counted by FUpdateCount: the first remembers
 * the caret, stops repainting and empties the control, the second refills it, and FinishUpdate
 * restores caret and repainting. While that count is above zero OnTextChange ignores the control's
 * signals; at other times it sends the whole text to the controller. The control is held through
 * guarded pointers, which turn null if it is destroyed first.
 */
#include "VisualizerText.h"

#include "FocusInHook.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/ECTextIntf.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

// The rich edit and the memo share the document type, so the caret code can treat them alike. A
// line edit has no document and gives null.
QTextDocument* TextViewDocument(QTextEdit* richEdit, QPlainTextEdit* memo)
{
    if (richEdit)
        return richEdit->document();
    return memo ? memo->document() : nullptr;
}

}  // namespace

// The casts find out which kind of control this is; for null or another kind of widget all three
// stay null and nothing is connected. The control is also the context of its connection, which
// therefore ends with it.
TVisualizerText::TVisualizerText(TQXMEditControllerBase* controller, QWidget* control)
    : TVisualizerBase(controller)
    , FRichEdit(qobject_cast<QTextEdit*>(control))
    , FControl(control)
{
    // At most one kind is set, in this order.
    if (!FRichEdit)
        FMemo = qobject_cast<QPlainTextEdit*>(control);
    if (!FRichEdit && !FMemo)
        FEdit = qobject_cast<QLineEdit*>(control);
    if (FRichEdit)
        FChangeConnection = QObject::connect(FRichEdit, &QTextEdit::textChanged, FRichEdit,
                                             [this] { OnTextChange(); });
    else if (FMemo)
        FChangeConnection = QObject::connect(FMemo, &QPlainTextEdit::textChanged, FMemo,
                                             [this] { OnTextChange(); });
    else if (FEdit)
        FChangeConnection = QObject::connect(FEdit, &QLineEdit::textChanged, FEdit,
                                             [this](const QString&) { OnTextChange(); });
    if (FRichEdit || FMemo || FEdit)
        FFocusHook = std::make_unique<TFocusInHook>(control, [this] { NotifyFocusedObject(); });
}

TVisualizerText::~TVisualizerText()
{
    Unhook();
}

// The handlers come off before the base class lets go of the controller, so no change of the text
// is passed on in between.
void TVisualizerText::DetachController()
{
    Unhook();
    TVisualizerBase::DetachController();
}

// Can run twice, from DetachController and then from the destructor: a connection already cut and
// an empty hook are simply left as they are.
void TVisualizerText::Unhook()
{
    QObject::disconnect(FChangeConnection);
    FFocusHook.reset();
}

IQXMEC_Text* TVisualizerText::GetTextInterface() const
{
    return FEC ? static_cast<IQXMEC_Text*>(FEC->GetInterface(IID_IQXMEC_Text)) : nullptr;
}

// A control without the property, or with one that is not a number, yields tag 0, because
// QVariant::toInt falls back to 0.
std::int32_t TVisualizerText::GetTag() const
{
    return FControl ? FControl->property(TagProperty).toInt() : 0;
}

void TVisualizerText::DoClearView(TQXMEditControllerBase* /*controller*/)
{
    QWidget* lines = FRichEdit ? static_cast<QWidget*>(FRichEdit) : FMemo;
    if (lines) {
        // Just the outermost update saves the state. A nested one would find updates already off,
        // save that, and leave the control frozen at the end.
        if (FUpdateCount == 1) {
            FUpdatesWereEnabled = lines->updatesEnabled();
            lines->setUpdatesEnabled(false);
        }
        // Must be read before the clearing below, which moves the caret to the start.
        FCaretPos = GetCaretPos();
        if (FRichEdit)
            FRichEdit->clear();
        else
            FMemo->clear();
        return;
    }
    if (FEdit)
        FEdit->setText(QString());
}

void TVisualizerText::DoUpdateView(TQXMEditControllerBase* /*controller*/)
{
    try {
        // If the controller offers no text interface, the control stays empty as DoClearView left
        // it.
        if (IQXMEC_Text* text = GetTextInterface()) {
            // A script or message is text: it is never taken for markup.
            const QString shown = PlatformQt::ToQString(text->GetText(GetTag()));
            if (FRichEdit)
                FRichEdit->setPlainText(shown);
            else if (FMemo)
                FMemo->setPlainText(shown);
            else if (FEdit)
                FEdit->setText(shown);
        }
    } catch (...) {
        // Reading the text may throw; repainting has to be switched on again before the exception
        // goes on, or the control would stay frozen.
        FinishUpdate();
        throw;
    }
    FinishUpdate();
}

void TVisualizerText::FinishUpdate()
{
    QWidget* lines = FRichEdit ? static_cast<QWidget*>(FRichEdit) : FMemo;
    // A nested update leaves the caret and repainting to the outermost one. A line edit has
    // neither saved.
    if (!lines || FUpdateCount != 1)
        return;
    SetCaretPos(FCaretPos);
    lines->setUpdatesEnabled(FUpdatesWereEnabled);
}

QPoint TVisualizerText::GetCaretPos() const
{
    const QTextCursor cursor =
        FRichEdit ? FRichEdit->textCursor() : (FMemo ? FMemo->textCursor() : QTextCursor());
    if (cursor.isNull())
        return {};
    return {cursor.positionInBlock(), cursor.blockNumber()};
}

void TVisualizerText::SetCaretPos(QPoint position)
{
    QTextDocument* document = TextViewDocument(FRichEdit, FMemo);
    if (!document)
        return;
    // A caret beyond the new text stands at the end of its last line.
    const QTextBlock block = document->findBlockByNumber(
        std::clamp(position.y(), 0, std::max(document->blockCount() - 1, 0)));
    const int column = std::clamp(position.x(), 0, std::max(block.length() - 1, 0));
    QTextCursor cursor(document);
    // The cursor wants a position in the whole document, hence the block's start plus the column.
    cursor.setPosition(block.position() + column);
    if (FRichEdit)
        FRichEdit->setTextCursor(cursor);
    else
        FMemo->setTextCursor(cursor);
}

std::uint32_t TVisualizerText::GetViewElementCount()
{
    return 1;
}

Platform::Ui::TControlHandle TVisualizerText::GetControl() const
{
    return PlatformQt::ToControlHandle(FControl.data());
}

void TVisualizerText::OnTextChange()
{
    // The view's own clear and refill are no edits: passing them on would hand the controller
    // an empty text before the refill reads it back, and lose what it held.
    if (FUpdateCount > 0)
        return;
    IQXMEC_Text* text = GetTextInterface();
    if (!text)
        return;
    QString whole;
    if (FRichEdit)
        whole = FRichEdit->toPlainText();
    else if (FMemo)
        whole = FMemo->toPlainText();
    else if (FEdit)
        whole = FEdit->text();
    text->SetText(PlatformQt::FromQString(whole), GetTag());
}

}  // namespace Qxm_ctrls
