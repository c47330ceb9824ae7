/*
 * Shows an assigned logic source in a read-only edit and takes a new one by drag and drop. The Qt
 * drag events unpack the tree's drag object and pass it to DragOver, which checks it against the
 * shown id, then to DragDrop and AssignLogicID. Two ids are kept apart: the shown one changes
 * through SetLogicID, a dropped one becomes the pending id. The owner, told through OnIDChange, is
 * expected to read the pending id and set the shown one itself.
 */
#include "QXMLogicLink.h"

#include "../Common/QXMQVControlsCommon.h"
#include "QXMLogicFrame.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <QDragEnterEvent>
#include <QDropEvent>

namespace Qxmlogicfrm {

namespace {

constexpr char16_t LinkNotAssignedText[] = u"(not assigned)";

// AssignLogicID compares with this result by address, so each call has to give the same object.
Qvd_ns::ILogicID* LinkSharedUnassignedID()
{
    return Qvd_ns::GetDefaultLogicID(1);
}

}  // namespace

TQXMLogicLink::TQXMLogicLink(QWidget* parent)
    : QLineEdit(parent)
    , FAssignedID(LinkSharedUnassignedID())
    , FPendingID(LinkSharedUnassignedID())
{
    setText(PlatformQt::ToQString(LinkNotAssignedText));
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    setEnabled(true);
    Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
}

TQXMLogicLink::~TQXMLogicLink()
{
    // The pointer is null when the frame was destroyed first, so either side may go away before
    // the other.
    if (FFrame)
        FFrame->ForgetLink(this);
}

void TQXMLogicLink::SetFrame(TQXMLogicFrame* frame)
{
    FFrame = frame;
}

TQXMLogicFrame* TQXMLogicLink::Frame() const
{
    return FFrame.data();
}

void TQXMLogicLink::showEvent(QShowEvent* event)
{
    // A link placed by a loaded form gets the shared look again once it is shown.
    Qxmqvcontrolscommon::ApplyLinkEditStyle(*this);
    QLineEdit::showEvent(event);
}

void TQXMLogicLink::SetLogicID(Qvd_ns::ILogicID* id)
{
    // The link keeps a bare pointer: the id has to outlive its display here.
    FAssignedID = id ? id : LinkSharedUnassignedID();
    UpdateText();
}

void TQXMLogicLink::UpdateText()
{
    if (!FAssignedID) {
        setText(PlatformQt::ToQString(LinkNotAssignedText));
        return;
    }
    Qvd_ns::IBaseDevice* device = FAssignedID->GetDevice();
    const bool otherDevice = device && device != FAssignedID->GetOwnerDevice();
    setText(PlatformQt::ToQString(FAssignedID->GetDisplayText(otherDevice, false)));
}

Qvd_ns::ILogicID* TQXMLogicLink::DraggedID(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(source);
    // The count is checked before element 0 is read, so an empty or a multiple selection gives
    // null, as a foreign or null drag object does.
    if (!dragObject || dragObject->GetSrcObjects().Count() != 1)
        return nullptr;
    return dynamic_cast<Qvd_ns::ILogicID*>(dragObject->GetSrcObjects()[0].GetEditObject());
}

bool TQXMLogicLink::DragOver(QObject* /*sender*/,
                             Platform::Ui::TDragControlObject* source,
                             QPoint /*position*/)
{
    Qvd_ns::ILogicID* candidate = DraggedID(source);
    return candidate && FAssignedID && FAssignedID->IsAccepted(candidate, false);
}

void TQXMLogicLink::DragDrop(QObject* /*sender*/,
                             Platform::Ui::TDragControlObject* source,
                             QPoint /*position*/)
{
    if (Qvd_ns::ILogicID* id = DraggedID(source))
        AssignLogicID(id, true);
}

void TQXMLogicLink::AssignLogicID(Qvd_ns::ILogicID* id, bool fire)
{
    // With fire, dropping the value already shown still counts; without it, an equal value leaves
    // the pending id alone.
    if (id && (fire || !FAssignedID || id->GetValue() != FAssignedID->GetValue())) {
        if (auto* logicID = dynamic_cast<Qvd_ns::TLogicID*>(id)) {
            // The copy is made before the old one is freed, so the id passed in may be the pending
            // copy itself.
            auto copy = std::make_unique<Qvd_ns::TLogicID>(*logicID);
            FPendingID = copy.get();
            FPendingCopy = std::move(copy);
        } else {
            // Any other implementation is not copied: the pending id then points at the caller's
            // object.
            FPendingCopy.reset();
            FPendingID = id;
        }
        // A link that shows no bound value does not report drops.
        if (fire && OnIDChange && FAssignedID != LinkSharedUnassignedID())
            OnIDChange(this);
        // The text still comes from the shown id, so it changes here only if the handler has
        // called SetLogicID.
        UpdateText();
    }
    if (FFrame)
        FFrame->SetDestination(Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(this)});
}

void TQXMLogicLink::dragEnterEvent(QDragEnterEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    if (source && DragOver(event->source(), source, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQXMLogicLink::dropEvent(QDropEvent* event)
{
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    // Acceptance is tested again, as the shown id may have changed since the drag entered.
    if (!source || !DragOver(event->source(), source, event->position().toPoint())) {
        event->ignore();
        return;
    }
    DragDrop(event->source(), source, event->position().toPoint());
    event->acceptProposedAction();
}

}  // namespace Qxmlogicfrm
