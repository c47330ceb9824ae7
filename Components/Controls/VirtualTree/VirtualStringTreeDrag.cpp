// Drag and drop of the string tree: drags start from a node once the mouse leaves the drag
// distance, run as the toolkit's drags carrying only the drag object's address and the
// process id, and drags over the tree are handed to its owner, which decides.

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

#include <cstdlib>
#include <utility>

namespace Virtualtrees {

using Platform::Ui::TDragControlObject;
using Platform::Ui::TDragDataObject;

namespace {

QString DragObjectFormat()
{
    return QString::fromLatin1(TVirtualStringTree::DragObjectMimeType);
}

// One runner serves the whole process. It is empty until SetDragRunner installs one, and
// RunDragLoop then falls back to the toolkit's own loop.
TVirtualStringTree::TDragRunner& InstalledDragRunner()
{
    static TVirtualStringTree::TDragRunner runner;
    return runner;
}

/// Where the last drop from this process was taken, for the end of the drag that made it.
struct TTreeDropPlace
{
    // Becomes null when the widget is destroyed, so DoDragging can't be handed a dead target.
    QPointer<QWidget> Target;
    QPoint Position;
};

TTreeDropPlace& LastTreeDrop()
{
    static TTreeDropPlace place;
    return place;
}

/// The effect a drop takes: the one the drag proposes when the owner allows it, else the
/// first the owner allows, a move before a copy before a link.
Qt::DropAction
TakenDropAction(std::uint32_t effect, Qt::DropActions possible, Qt::DropAction proposed)
{
    // Both the owner and the drag must allow an action. With an effect of move and copy (3), all
    // three possible (7) and link (4) proposed, allowed is 3; link is not in it, so the loop
    // returns move. An effect of 0 ends in IgnoreAction.
    const std::uint32_t allowed = effect & static_cast<std::uint32_t>(possible.toInt());
    if ((allowed & static_cast<std::uint32_t>(proposed)) != 0)
        return proposed;
    for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        if ((allowed & static_cast<std::uint32_t>(action)) != 0)
            return action;
    return Qt::IgnoreAction;
}

/// The control a drop target stands for: a scroll area for its viewport.
QWidget* DropControl(QObject* target)
{
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget)
        return nullptr;
    // Drops on a scroll area arrive at its viewport, a child widget the owner doesn't know as a
    // control. A widget that is not a viewport stands for itself.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : widget;
}

std::vector<Platform::UString> FormatsOf(const QMimeData* data)
{
    std::vector<Platform::UString> formats;
    if (data)
        for (const QString& format : data->formats())
            formats.push_back(PlatformQt::FromQString(format));
    return formats;
}

}  // namespace

void TVirtualStringTree::InitDragDrop()
{
    // The viewport takes the drags, so their points are those of the rows.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

// The process id is decimal and the address hexadecimal without a prefix: process 4242 and address
// 0x7f10 give "4242:7f10". DragObjectOf reads the same form back.
QByteArray TVirtualStringTree::DragObjectPayload(const TDragControlObject* object)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ':'
           + QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(object)), 16);
}

TDragControlObject* TVirtualStringTree::DragObjectOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(DragObjectFormat()))
        return nullptr;
    const QByteArray payload = data->data(DragObjectFormat());
    const qsizetype colon = payload.indexOf(':');
    // Refuses a payload with no colon (-1) and one with nothing before it (0).
    if (colon <= 0)
        return nullptr;
    bool pidRead = false;
    bool addressRead = false;
    const qint64 pid = payload.left(colon).toLongLong(&pidRead);
    const qulonglong address = payload.mid(colon + 1).toULongLong(&addressRead, 16);
    // The address means something only in the process that wrote it, and another running instance
    // can offer the same format.
    if (!pidRead || !addressRead || pid != QCoreApplication::applicationPid())
        return nullptr;
    // Only an address found among the live objects is turned back into one.
    const void* object = reinterpret_cast<const void*>(static_cast<quintptr>(address));
    if (!TDragControlObject::IsLive(object))
        return nullptr;
    return static_cast<TDragControlObject*>(const_cast<void*>(object));
}

// Takes only the local files among the URLs: two files and a web address give two paths, a web
// address alone gives null.
std::unique_ptr<TDragDataObject> TVirtualStringTree::DataObjectOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return nullptr;
    std::vector<Platform::UString> files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.push_back(PlatformQt::FromQString(url.toLocalFile()));
    if (files.empty())
        return nullptr;
    return std::make_unique<TDragDataObject>(std::move(files));
}

Qt::DropAction TVirtualStringTree::RunDragLoop(QDrag& drag)
{
    const TDragRunner& runner = InstalledDragRunner();
    return runner ? runner(drag)
                  : drag.exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
}

// Returns the runner that was installed, so a caller can put it back later; an empty one brings
// back the toolkit's loop.
TVirtualStringTree::TDragRunner TVirtualStringTree::SetDragRunner(TDragRunner runner)
{
    return std::exchange(InstalledDragRunner(), std::move(runner));
}

// The result tells whether the press was consumed here, not whether a drag may follow: a press on
// an unselected row returns false with FDragPending already set.
bool TVirtualStringTree::DragMousePress(QMouseEvent* event)
{
    FDragPending = false;
    FDragClickPending = false;
    if (event->button() != Qt::LeftButton || FDragging)
        return false;
    const QPoint at = event->position().toPoint();
    const THitInfo hit = GetHitTestInfoAt(at);
    if (!hit.HitNode)
        return false;
    // In manual mode the answer starts as false, so without an OnDragAllowed handler no drag
    // begins.
    bool allowed = DragMode == TDragMode::dmAutomatic;
    if (DragMode == TDragMode::dmManual && OnDragAllowed)
        OnDragAllowed(this, hit.HitNode, hit.HitColumn, allowed);
    if (!allowed)
        return false;
    FDragPending = true;
    FDragPressPos = at;
    // Pressing a selected row must not drop the other selected rows before they are dragged;
    // a press with Shift or Ctrl changes the selection as always.
    if (!Selected(hit.HitNode) || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    FDragClickPending = true;
    event->accept();
    return true;
}

bool TVirtualStringTree::DragMouseMove(QMouseEvent* event)
{
    if (!FDragPending)
        return false;
    // The button is up although no release cleared the flags, so the old press must not turn into
    // a drag.
    if ((event->buttons() & Qt::LeftButton) == 0) {
        FDragPending = false;
        FDragClickPending = false;
        return false;
    }
    event->accept();
    const QPoint moved = event->position().toPoint() - FDragPressPos;
    const int distance = QApplication::startDragDistance();
    // One axis is enough: with a distance of 10, a move of (3, 10) starts the drag and (9, 9) does
    // not.
    if (std::abs(moved.x()) < distance && std::abs(moved.y()) < distance)
        return true;
    // The tree may be gone when this returns, so no member may be used after it.
    DoDragging();
    return true;
}

void TVirtualStringTree::mouseReleaseEvent(QMouseEvent* event)
{
    const TUserInput input(*this);
    // Kept before the flags are cleared. DoDragging clears the flag too, so a release after a drag
    // does not count as a click on the selected row.
    const bool clickPending = FDragClickPending;
    FDragPending = false;
    FDragClickPending = false;
    if (!clickPending) {
        QTreeView::mouseReleaseEvent(event);
    } else {
        // No drag came of the press on a selected row: the click selects that row alone now.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            setCurrentIndex(index);
        event->accept();
    }
    if (OnClick && event->button() == Qt::LeftButton)
        OnClick(this);
}

// Runs a whole drag and returns when it is over. Events are handled meanwhile, so handlers can
// destroy the tree, the drag or the dragged object, and each is checked again before use.
void TVirtualStringTree::DoDragging()
{
    FDragPending = false;
    FDragClickPending = false;
    TDragControlObject* object = nullptr;
    if (OnStartDrag)
        OnStartDrag(this, object);
    // Holds the default object until this method returns. An object supplied by OnStartDrag is not
    // owned here; it only gets its Finished call.
    std::unique_ptr<TDragControlObject> own;
    if (!object) {
        own = std::make_unique<TDragControlObject>(PlatformQt::ToControlHandle(this));
        object = own.get();
    }
    auto* mime = new QMimeData;
    mime->setData(DragObjectFormat(), DragObjectPayload(object));
    // The drag is a child of the tree and is destroyed with it, hence the guarded pointer. It
    // takes ownership of the mime data.
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPointer<TVirtualStringTree> self(this);
    // Forgets any earlier drop, so that only one made during this drag can be read below.
    LastTreeDrop() = {};
    // While this is set, DragMousePress starts no second drag. It must be cleared on each way out
    // where the tree still exists, the exception path included.
    FDragging = true;
    Qt::DropAction action = Qt::IgnoreAction;
    try {
        action = RunDragLoop(*drag);
    } catch (...) {
        if (self)
            FDragging = false;
        if (drag)
            drag->deleteLater();
        throw;
    }
    // The drag loop may have destroyed the tree.
    if (!self)
        return;
    FDragging = false;
    const bool accepted = action != Qt::IgnoreAction;
    QWidget* target = nullptr;
    QPoint at;
    if (accepted) {
        // A drop on one of these trees was recorded by dropEvent with its exact point. For other
        // targets the cursor position at the end of the drag has to do, and without a target the
        // point stays (0, 0).
        const TTreeDropPlace& drop = LastTreeDrop();
        if (drop.Target) {
            target = drop.Target;
            at = drop.Position;
        } else if (drag && (target = DropControl(drag->target()))) {
            at = target->mapFromGlobal(QCursor::pos());
        }
    }
    if (drag)
        drag->deleteLater();
    LastTreeDrop() = {};
    const Platform::Ui::TControlHandle handle = PlatformQt::ToControlHandle(target);
    if (OnEndDrag)
        OnEndDrag(this, handle, at.x(), at.y());
    // OnEndDrag may have freed the object, so it is looked up again before the call.
    if (TDragControlObject::IsLive(object))
        object->Finished(handle, at.x(), at.y(), accepted);
}

TDropMode TVirtualStringTree::DropModeAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return TDropMode::dmNowhere;
    const QRect row = visualRect(index);
    // The outer quarters of a row mean above and below. A row 20 high at top 40 has an edge of 5
    // and its bottom at 59: 40 to 44 is above, 45 to 54 on the node, 55 to 59 below. A row under 4
    // pixels has edge 0 and is all on the node.
    const int edge = row.height() / 4;
    if (point.y() < row.top() + edge)
        return TDropMode::dmAbove;
    if (point.y() > row.bottom() - edge)
        return TDropMode::dmBelow;
    return TDropMode::dmOnNode;
}

void TVirtualStringTree::DragOverTree(QDropEvent* event, Platform::Ui::TDragState state)
{
    const QMimeData* mime = event->mimeData();
    // Looked up anew for each event, because the object can be freed between two moves; the drag
    // is then refused.
    TDragControlObject* source = DragObjectOf(mime);
    // File data is built once on entering and reused by the moves that follow.
    if (state == Platform::Ui::dsDragEnter)
        FDragData = source ? nullptr : DataObjectOf(mime);
    // Our format that names no live object of this process is refused, whatever else it holds.
    const bool refused = mime && mime->hasFormat(DragObjectFormat()) && !source;
    if (refused || (!source && !FDragData)) {
        FDragData.reset();
        FDragOverSource = nullptr;
        event->ignore();
        return;
    }
    FDragOverSource = source;
    const QPoint at = event->position().toPoint();
    // A leave event carries no position, so dragLeaveEvent reports this one.
    FDragOverPos = at;
    // The handler starts from all the actions the drag offers and may narrow them. Since accept
    // starts as false, a tree without an OnDragOver handler refuses the moves.
    std::uint32_t effect = static_cast<std::uint32_t>(event->possibleActions().toInt());
    bool accept = false;
    if (OnDragOver)
        OnDragOver(this, source, PlatformQt::QtShiftState(event->modifiers(), event->buttons()),
                   state, at, DropModeAt(at), effect, accept);
    const Qt::DropAction action =
        accept ? TakenDropAction(effect, event->possibleActions(), event->proposedAction())
               : Qt::IgnoreAction;
    if (state == Platform::Ui::dsDragEnter) {
        // Entering is accepted for any data the tree takes, so the moves that follow are asked.
        event->setDropAction(action == Qt::IgnoreAction ? event->proposedAction() : action);
        event->accept();
        return;
    }
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void TVirtualStringTree::dragEnterEvent(QDragEnterEvent* event)
{
    DragOverTree(event, Platform::Ui::dsDragEnter);
}

void TVirtualStringTree::dragMoveEvent(QDragMoveEvent* event)
{
    DragOverTree(event, Platform::Ui::dsDragMove);
}

void TVirtualStringTree::dragLeaveEvent(QDragLeaveEvent* event)
{
    // FDragOverSource is a bare address kept from the last event, so it may be cast and used only
    // if the object is still live.
    TDragControlObject* source =
        TDragControlObject::IsLive(FDragOverSource)
            ? static_cast<TDragControlObject*>(const_cast<void*>(FDragOverSource))
            : nullptr;
    // A refused drag has left both empty, so its leaving is not reported. Whatever the handler
    // puts in effect and accept is dropped.
    if ((source || FDragData) && OnDragOver) {
        std::uint32_t effect = deNone;
        bool accept = false;
        OnDragOver(this, source, PlatformQt::QtShiftState(QGuiApplication::keyboardModifiers()),
                   Platform::Ui::dsDragLeave, FDragOverPos, TDropMode::dmNowhere, effect, accept);
    }
    FDragOverSource = nullptr;
    FDragData.reset();
    event->accept();
}

void TVirtualStringTree::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    TDragControlObject* source = DragObjectOf(mime);
    FDragOverSource = nullptr;
    // Read again from the drop itself rather than kept from the hover.
    FDragData = source ? nullptr : DataObjectOf(mime);
    const bool refused = mime && mime->hasFormat(DragObjectFormat()) && !source;
    if (refused || (!source && !FDragData)) {
        FDragData.reset();
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    std::uint32_t effect = static_cast<std::uint32_t>(event->possibleActions().toInt());
    // The handler may destroy the tree, so members are touched after it only while this pointer is
    // set.
    const QPointer<TVirtualStringTree> self(this);
    if (OnDragDrop) {
        try {
            // The handler gets a plain pointer to the file data, which is released right after the
            // call and must not be kept.
            OnDragDrop(this, source, FDragData.get(), FormatsOf(mime),
                       PlatformQt::QtShiftState(event->modifiers(), event->buttons()), at, effect,
                       DropModeAt(at));
        } catch (...) {
            if (self)
                FDragData.reset();
            throw;
        }
    }
    if (!self)
        return;
    FDragData.reset();
    // A handler refuses the drop by setting effect to 0, which leaves no allowed action.
    const Qt::DropAction action =
        TakenDropAction(effect, event->possibleActions(), event->proposedAction());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
    // Tells DoDragging, still waiting in its drag loop, where the drop landed. Only drags with an
    // object of this process are recorded; dropped files are not.
    if (source)
        LastTreeDrop() = {this, at};
}

}  // namespace Virtualtrees
