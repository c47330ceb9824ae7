/*
 * Shows the assigned pot as text and turns a dropped pot into a change request to the owner. Qt
 * drag events are unpacked to a drag object and passed to DragOver and DragDrop, which other code
 * can also call directly. A drop does not alter FAssignedID: DragDrop offers a temporary copy
 * through OnIDChange, and the display changes once the owner calls SetPotID.
 */
#include "QXMPotLink.h"

#include "../Common/QXMQVControlsCommon.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <PlatformQt/QtText.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <QDragEnterEvent>
#include <QDropEvent>

#include <memory>

namespace Qxmpotfrm {

namespace {

Qvd_ns::IPotID* NoPot()
{
    return Qvd_ns::GetDefaultPotID();
}

/// The one pot id a controller's drag object carries; null for anything else.
Qvd_ns::TPotID* DraggedPot(Platform::Ui::TDragControlObject* source)
{
    return Qxm_ctrls::SingleDraggedIDOf<Qvd_ns::TPotID>(source);
}

}  // namespace

TQXMPotLink::TQXMPotLink(QWidget* parent)
    : QLineEdit(parent)
    , FAssignedID(NoPot())
{
    setText(PlatformQt::ToQString(NotAssignedText));
    // Typing is blocked while drops stay allowed; click focus keeps the link out of the Tab order.
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    setEnabled(true);
    Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
}

TQXMPotLink::~TQXMPotLink() = default;

void TQXMPotLink::showEvent(QShowEvent* event)
{
    // A link placed by a loaded form gets the shared look again once it is shown.
    Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
    QLineEdit::showEvent(event);
}

void TQXMPotLink::SetPotID(Qvd_ns::IPotID* id)
{
    // Only the pointer is kept, so the id must stay alive for as long as the link shows it.
    FAssignedID = id ? id : NoPot();
    UpdateText();
}

void TQXMPotLink::SetShowStereo(bool on)
{
    FShowStereo = on;
    UpdateText();
}

void TQXMPotLink::SetShowOwner(bool on)
{
    FShowOwner = on;
    UpdateText();
}

void TQXMPotLink::SetShowDisplayOnly(bool on)
{
    FShowDisplayOnly = on;
    UpdateText();
}

void TQXMPotLink::UpdateText()
{
    if (!FAssignedID) {
        setText(PlatformQt::ToQString(NotAssignedText));
        return;
    }
    // The suffix needs both the option and a display-only pot; a pot with the text "X" then reads
    // "X (Display Only)".
    Platform::UString text = FAssignedID->GetText(FShowStereo ? 1u : 0u, FShowOwner);
    if (FShowDisplayOnly && FAssignedID->IsDisplayOnly())
        text += DisplayOnlySuffix;
    setText(PlatformQt::ToQString(text));
}

bool TQXMPotLink::DragOver(QObject* /*sender*/,
                           Platform::Ui::TDragControlObject* source,
                           QPoint /*position*/)
{
    Qvd_ns::TPotID* candidate = DraggedPot(source);
    // The assigned pot decides what it accepts, so even an unassigned link judges candidates,
    // through the shared no-pot value.
    return candidate && FAssignedID && FAssignedID->IsAccepted(*candidate);
}

void TQXMPotLink::DragDrop(QObject* /*sender*/,
                           Platform::Ui::TDragControlObject* source,
                           QPoint /*position*/)
{
    Qvd_ns::TPotID* dropped = DraggedPot(source);
    if (!dropped)
        return;
    // The picker's tree may be rebuilt by the owner's write: the copy outlives the drag.
    std::unique_ptr<Bo_ns::IQXMClass> clone = dropped->Clone();
    auto* copy = dynamic_cast<Qvd_ns::TPotID*>(clone.get());
    if (!copy)
        return;
    (void)copy->Assign(*dropped);
    // DraggedPot returned a pot, so the source is a controller's drag object and the static_cast
    // holds. The lists are emptied only after the copy is complete; dropped is not touched again
    // after this.
    auto* dragObject = static_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(source);
    dragObject->ClearSrcObjects();
    dragObject->ClearHitObjects();
    SetPendingID(copy, true);
    // The clone is freed when this method returns, so the pointer is reset first. A handler that
    // wants to keep the pot has to take its value during OnIDChange.
    FPendingID = nullptr;
}

void TQXMPotLink::SetPendingID(Qvd_ns::IPotID* id, bool notify)
{
    if (!id)
        return;
    if (!notify && FAssignedID && id->GetValue() == FAssignedID->GetValue())
        return;
    FPendingID = id;
    if (notify && OnIDChange)
        OnIDChange(this);
    // Runs after the handler, so the text matches whatever pot the owner has assigned by then; if
    // the owner refused, the old text stays.
    UpdateText();
}

void TQXMPotLink::dragEnterEvent(QDragEnterEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    if (source && DragOver(event->source(), source, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQXMPotLink::dropEvent(QDropEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    // Asked again at the drop, because the assigned pot may have changed since the drag entered.
    if (!source || !DragOver(event->source(), source, event->position().toPoint())) {
        event->ignore();
        return;
    }
    DragDrop(event->source(), source, event->position().toPoint());
    event->acceptProposedAction();
}

}  // namespace Qxmpotfrm
