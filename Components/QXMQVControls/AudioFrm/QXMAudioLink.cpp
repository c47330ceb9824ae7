/*
 * Shows an assigned audio id in a one-line edit and takes a new one by drag and drop or by typing.
 * A drop runs from dropEvent through DragDrop to ChangeAudioID, which stores a pending id and
 * calls OnIDChange; the owner's call of SetAudioID ends the pending state. Typing opens when the
 * assigned id is a stream name: keyPressEvent filters the keys and marks the text as edited, and
 * Enter or the loss of focus commits it through OnTextChange. RefreshText builds the shown text
 * and prefers the pending id to the assigned one.
 */
#include "QXMAudioLink.h"

#include "../Common/QXMQVControlsCommon.h"
#include "QXMAudioFrm.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>

namespace Qxmaudiofrm {

namespace {

/// The text of the shared unassigned id before the id types exist.
constexpr char16_t NotAssignedText[] = u"(not assigned)";

// These codes are compared with the first character of a key event's text, not with Qt key
// numbers.
constexpr int KeyBackspace = 8;
constexpr int KeyEscape = 27;
constexpr int KeyFullStop = 46;

Qvd_ns::IAudioID* SharedUnassignedID()
{
    return Qvd_ns::GetDefaultAudioID();
}

}  // namespace

TQXMAudioLink::TQXMAudioLink(QWidget* parent)
    : QLineEdit(parent)
    , FAssignedID(SharedUnassignedID())
    , FPendingID(SharedUnassignedID())
{
    setText(PlatformQt::ToQString(NotAssignedText));
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (FEdited)
            MarkEdited();
    });
}

TQXMAudioLink::~TQXMAudioLink()
{
    // FFrame is a QPointer and reads null once the frame is destroyed, so either of the two may go
    // first. A living frame has to drop its pointer to this link here.
    if (FFrame)
        FFrame->ForgetLink(this);
}

void TQXMAudioLink::SetFrame(TQXMAudioFrm* frame)
{
    FFrame = frame;
}

TQXMAudioFrm* TQXMAudioLink::Frame() const
{
    return FFrame.data();
}

void TQXMAudioLink::showEvent(QShowEvent* event)
{
    // A link placed by a loaded form gets the shared look again once it is shown.
    if (!IsStreamName())
        Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
    QLineEdit::showEvent(event);
}

void TQXMAudioLink::SetAudioID(Qvd_ns::IAudioID* id)
{
    // An owner that shows the pending id itself keeps it alive through the link.
    if (id && id == FPendingCopy.get())
        FAssignedCopy = std::move(FPendingCopy);
    else if (id != FAssignedCopy.get())
        FAssignedCopy.reset();
    // Apart from FAssignedCopy the link owns no assigned id. The caller's object is held as a bare
    // pointer and must live until the next SetAudioID.
    FAssignedID = id ? id : SharedUnassignedID();
    FPendingID = nullptr;
    FPendingCopy.reset();
    auto* streamName = dynamic_cast<Qvd_ns::IStreamNameID*>(FAssignedID);
    setReadOnly(!streamName);
    // An id that is not a stream name resets both display flags, so SetShowStereo and
    // SetShowDevice must be called after SetAudioID to count for it.
    if (!streamName) {
        FShowStereo = false;
        FShowDevice = false;
    }
    FStreamName = streamName != nullptr;
    FChecker = streamName ? &streamName->GetCharFilter() : nullptr;
    FEdited = false;
    SetBaseColor(streamName != nullptr);
    // The pending id is already null here, so the text comes from the newly assigned id.
    RefreshText();
}

void TQXMAudioLink::SetShowStereo(bool on)
{
    FShowStereo = on;
    RefreshText();
}

void TQXMAudioLink::SetShowDevice(bool on)
{
    FShowDevice = on;
    RefreshText();
}

void TQXMAudioLink::SetBaseColor(bool window)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, window ? Controls::ToQColor(Platform::Ui::clWindow)
                                            : Controls::ToQColor(Platform::Ui::clBtnFace));
    setPalette(colours);
}

void TQXMAudioLink::RefreshText()
{
    Qvd_ns::IAudioID* id = FPendingID ? FPendingID : FAssignedID;
    if (!id) {
        setText(PlatformQt::ToQString(NotAssignedText));
        return;
    }
    if (dynamic_cast<Qvd_ns::IStreamNameID*>(id)) {
        setText(PlatformQt::ToQString(id->GetDisplayText(false, false, false, false)));
        return;
    }
    // LocalizeID runs before the text is read, so a change it makes to the id shows in this same
    // refresh. Its result is not needed, because the text is built either way.
    if (!id->IsSet() || !id->FindProvider()) {
        if (auto* localize = dynamic_cast<Bo_ns::IIDLocalize*>(id))
            (void)localize->LocalizeID(0);
    }
    // Reached in an editable link when the pending id is no stream name. If that id is unset, the
    // field is left empty for typing instead of showing a placeholder text.
    if (!isReadOnly() && !id->IsSet()) {
        clear();
        return;
    }
    // The pair text needs both FShowStereo and a set id; an unset id gets the plain display text
    // even with stereo on.
    const Platform::UString name = !FShowStereo || !id->IsSet()
                                       ? id->GetDisplayText(false, true, FShowDevice, false)
                                       : id->GetPairText(false, FShowDevice, false);
    setText(PlatformQt::ToQString(name));
}

Qvd_ns::IAudioID* TQXMAudioLink::DraggedID(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(source);
    // The count is tested first because the return below reads element 0. A drag of two or more
    // objects is refused as a whole.
    if (!dragObject || dragObject->GetSrcObjects().Count() != 1)
        return nullptr;
    return dynamic_cast<Qvd_ns::IAudioID*>(dragObject->GetSrcObjects()[0].GetEditObject());
}

bool TQXMAudioLink::DragOver(QObject* /*sender*/,
                             Platform::Ui::TDragControlObject* source,
                             QPoint /*position*/)
{
    Qvd_ns::IAudioID* candidate = DraggedID(source);
    return candidate && FAssignedID && FAssignedID->IsAccepted(candidate);
}

void TQXMAudioLink::DragDrop(QObject* sender,
                             Platform::Ui::TDragControlObject* source,
                             QPoint position)
{
    if (!DragOver(sender, source, position))
        return;
    // With fire set, dropping the value already shown is still reported to the owner.
    ChangeAudioID(DraggedID(source), true);
}

void TQXMAudioLink::SetOnIDChange(TIDChangeEvent event)
{
    if (!event) {
        OnIDChange = nullptr;
        return;
    }
    // An empty handler must not get here: the wrapping lambda would pass the test in ChangeAudioID
    // and then call an empty function.
    OnIDChange = [event = std::move(event)](TQXMAudioLink* sender) { event(sender); };
}

void TQXMAudioLink::ChangeAudioID(Qvd_ns::IAudioID* id, bool fire)
{
    if (id && (fire || !FAssignedID || id->GetValue() != FAssignedID->GetValue())) {
        if (auto* audioID = dynamic_cast<Qvd_ns::TAudioID*>(id)) {
            // The new copy is complete before the old one is freed, so passing the current pending
            // id again works. Ids of other types are not copied and must outlive their pending
            // state.
            FPendingCopy = std::make_unique<Qvd_ns::TAudioID>(*audioID);
            FPendingID = FPendingCopy.get();
        } else {
            FPendingCopy.reset();
            FPendingID = id;
        }
        // The owner may call SetAudioID inside this handler, which clears the pending id. The text
        // is therefore refreshed afterwards: it shows the applied id if the owner took it, else
        // the pending one.
        if (fire && OnIDChange)
            OnIDChange(this);
        RefreshText();
        if (OnTextChange)
            OnTextChange(this);
    }
    if (FFrame)
        FFrame->SetDestination(Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(this)});
}

void TQXMAudioLink::MarkEdited()
{
    FEdited = true;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qxmqvcontrolscommon::PendingEditColor());
    setPalette(colours);
}

void TQXMAudioLink::Commit()
{
    // The handler runs while FEdited is still true, so IsEdited can tell it that typed text is
    // being committed.
    if (OnTextChange)
        OnTextChange(this);
    SetBaseColor(true);
    FEdited = false;
}

void TQXMAudioLink::keyPressEvent(QKeyEvent* event)
{
    if (!FStreamName || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // Enter is consumed even without an edit, so QLineEdit does not see it and emits no
    // returnPressed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FEdited)
            Commit();
        return;
    }
    if (key == Qt::Key_Delete) {
        MarkEdited();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (control && key == Qt::Key_V) {
        MarkEdited();
        QLineEdit::keyPressEvent(event);
        // The check covers the whole text after the paste, not just the pasted part. One refused
        // character empties the field, including what stood there before, and the edit stays
        // marked.
        const Platform::UString typed = PlatformQt::FromQString(text());
        if (FChecker && !FChecker->IsTextAllowed(typed.c_str(), Bo_ns::cfkAll))
            clear();
        return;
    }
    if (control && key == Qt::Key_X) {
        MarkEdited();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (control && key == Qt::Key_C) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const int code = typed.isEmpty() ? 0 : typed.at(0).unicode();
    // A full stop enters here without asking FChecker.
    if (key == Qt::Key_Backspace || code == KeyBackspace || key == Qt::Key_Escape
        || code == KeyEscape || code == KeyFullStop) {
        MarkEdited();
        if (key != Qt::Key_Escape)
            QLineEdit::keyPressEvent(event);
        return;
    }
    // Arrow keys have no text and give code 0; shortcuts such as Ctrl+A can give a control
    // character. Both go on without marking an edit. The test for 0 must come first, since typed
    // may be empty.
    if (code == 0 || typed.at(0).category() == QChar::Other_Control) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A refused character is swallowed, so neither the text nor the edited state changes.
    if (FChecker && !FChecker->IsCharAllowed(static_cast<char16_t>(code), Bo_ns::cfkAll))
        return;
    MarkEdited();
    QLineEdit::keyPressEvent(event);
}

void TQXMAudioLink::focusInEvent(QFocusEvent* event)
{
    if (FStreamName) {
        // Each focus visit starts clean, so leaving the field without typing commits nothing.
        FEdited = false;
        SetBaseColor(true);
    }
    QLineEdit::focusInEvent(event);
}

void TQXMAudioLink::focusOutEvent(QFocusEvent* event)
{
    // Leaving the field commits like Enter does. After Enter FEdited is already false, so the same
    // edit is not reported twice.
    if (FStreamName && FEdited)
        Commit();
    QLineEdit::focusOutEvent(event);
}

void TQXMAudioLink::dragEnterEvent(QDragEnterEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    // The same DragOver test decides here, during moves and again in DragDrop, so the cursor
    // feedback agrees with what a drop would do.
    if (source && DragOver(event->source(), source, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQXMAudioLink::dragMoveEvent(QDragMoveEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    if (source && DragOver(event->source(), source, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQXMAudioLink::dropEvent(QDropEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    DragDrop(event->source(), source, event->position().toPoint());
    event->acceptProposedAction();
}

}  // namespace Qxmaudiofrm
