/*
 * Joins a Qt scroll area to a renderer that may draw on its own thread. Qt event overrides
 * translate buttons, keys and shift states and pass them through logging wrappers to the DoHandle
 * hooks, with Deliver catching what they throw. Changes end in DoRepaint, which asks the renderer
 * for a frame; RenderFinished then posts a message to the control's own window, and WndProc
 * answers it with a viewport update that lets paintEvent show the frame. The render thread learns
 * the size only from the value PublishSize stores. Drags go from None through Pending to Running
 * and back, and RunDrag learns the target from what dropEvent left in LastControlDrop.
 */
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/DragObject.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>

namespace Basecontrol {

using Platform::UString;
using Platform::Ui::TShiftState;
using Qxminfo_ns::LogMessage;

namespace {

/// Where the last drop on a control of this kind was taken, for the end of the drag.
struct TControlDropPlace
{
    // Becomes null by itself if the target widget is destroyed, so RunDrag never hands out a
    // dangling target.
    QPointer<QWidget> Target;
    QPoint Position;
};

// One place shared by all controls of this class: the target's dropEvent writes it while the
// source's RunDrag is still inside its drag loop. It has no lock, so it belongs to the main
// thread.
TControlDropPlace& LastControlDrop()
{
    static TControlDropPlace place;
    return place;
}

// Widgets in nested layouts still have the outer widget as their parent, so looking at the top
// layout's direct items is not enough; the search descends into inner layouts. Spacer items hold
// neither a widget nor a layout and fall through.
bool HoldsWidget(const QLayout& layout, const QWidget& widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (!item)
            continue;
        if (item->widget() == &widget)
            return true;
        if (const QLayout* inner = item->layout(); inner && HoldsWidget(*inner, widget))
            return true;
    }
    return false;
}

/// Whether the parent's layout sets the widget's geometry.
bool PlacedByLayout(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout() && HoldsWidget(*parent->layout(), widget);
}

// A widget is the main thread's alone; in a debug build a call of the control's widget side
// from another thread (the render thread, say) stops the program where it happened.
void MainThreadOnly([[maybe_unused]] const char* what)
{
#ifndef NDEBUG
    if (!Platform::IsMainThread()) {
        std::fprintf(stderr, "%s ran off the main thread\n", what);
        std::abort();
    }
#endif
}

constexpr std::uint32_t LogPaint = 0x406;
constexpr std::uint32_t LogInput = 0x20005;
constexpr std::uint32_t LogInputDetail = 0x20006;
constexpr std::int32_t S_OK = 0;
constexpr std::int32_t E_NOINTERFACE = static_cast<std::int32_t>(0x80004002);

// The nine key texts of a shift state, absent members empty.
struct TKeyTexts
{
    const char16_t* Text[9];
};

// Builds the texts for a log format with nine %s in a row, so the count here and in those formats
// must stay equal. Only Shift lacks a leading comma: Ctrl with the left button gives
// ",Ctrl,MBLeft". The pointers refer to literals and outlive the call.
TKeyTexts KeyTexts(TShiftState shift)
{
    using namespace Platform::Ui;
    const auto pick = [&](std::uint16_t flag, const char16_t* text) {
        return (shift & flag) ? text : u"";
    };
    return {{pick(ssShift, u"Shift"), pick(ssAlt, u",Alt"), pick(ssCtrl, u",Ctrl"),
             pick(ssLeft, u",MBLeft"), pick(ssRight, u",MBRight"), pick(ssMiddle, u",MBMiddle"),
             pick(ssDouble, u",DblClick"), pick(ssTouch, u",FingerTouch"), pick(ssPen, u",Pen")}};
}

const char16_t* ButtonText(TMouseButton button)
{
    switch (button) {
    case mbLeft:
        return u"Left";
    case mbRight:
        return u"Right";
    case mbMiddle:
        return u"Middle";
    }
    return u"";
}

// On false the output is left unset, so callers must return before reading it. Extra buttons, such
// as back and forward, end here and raise no hook.
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

// Key events carry no button state, so their callers leave the second argument out and the result
// holds no mouse button flags from it.
TShiftState ShiftOf(const QInputEvent& event, Qt::MouseButtons buttons = Qt::NoButton)
{
    TShiftState shift = PlatformQt::QtShiftState(event.modifiers(), buttons);
    if (event.device() && event.device()->type() == QInputDevice::DeviceType::TouchScreen)
        shift |= Platform::Ui::ssTouch;
    if (event.device() && event.device()->type() == QInputDevice::DeviceType::Stylus)
        shift |= Platform::Ui::ssPen;
    return shift;
}

// No exception of a hook unwinds through the toolkit: the guarded scope has reported it,
// and the application's handler shows it.
template <class TFn>
void Deliver(TFn&& fn)
{
    try {
        fn();
    } catch (...) {
        Platform::HandleDispatchException(std::current_exception());
    }
}

}  // namespace

TQXMBaseControl::TQXMBaseControl(QWidget* parent)
    : QAbstractScrollArea(parent)
    , FWindow([this](Platform::TMessage& message) { WndProc(message); })
{
    // With both bars off and no frame the viewport fills the whole control; resizeEvent relies on
    // this when it sets the viewport to the contents rectangle.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, Qt reports moves only while a button is down, and hover handling in the
    // hooks would get nothing.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Every drag reaches the hooks; they decide, and foreign drops carry no object.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

TQXMBaseControl::~TQXMBaseControl()
{
    // The renderer goes first, while the buffer and the other members still exist. A virtual call
    // from a destructor does not reach subclasses, so an override of DestroyRenderer is not used
    // here. FWindow is declared last and therefore destroyed before the other members, which ends
    // the messages into WndProc.
    DestroyRenderer(FRenderer);
    FOwnBuffer.reset();
}

// Creates what needs virtual dispatch and so cannot run in the constructor, where CreateRenderer
// would resolve to this class's version. Until it has run FRenderer is null, and DoRepaint and
// paintEvent do nothing.
void TQXMBaseControl::AfterConstruction()
{
    // Qt no longer clears the background before a paint, which avoids flicker but obliges the
    // shown frame to cover the whole viewport.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    if (!FOwnBuffer) {
        FOwnBuffer = std::make_unique<Qxmpaint_ns::TPaintBufferInfo>();
        FOwnBuffer->Id = 0;
    }
    if (!FRenderer)
        FRenderer = CreateRenderer();
    // Qt holds back the resize event of a widget that is not shown yet, so without this call the
    // render thread could read 0 by 0 until then.
    PublishSize();
    // The renderer took the id as it was made; a new name reaches it from here.
    QObject::connect(this, &QObject::objectNameChanged, this, [this] {
        if (auto* renderer = dynamic_cast<TQXMBaseControlRenderer*>(FRenderer))
            renderer->SetControlID(GetControlID());
    });
}

void TQXMBaseControl::PublishSize()
{
    MainThreadOnly("TQXMBaseControl::PublishSize");
    // Both numbers travel in one atomic value: 640 by 480 is stored as 640 shifted up 32 bits,
    // plus 480. The casts to 32 unsigned bits come first so that a negative height could not
    // spread its sign bits over the width.
    FPublishedSize.store(static_cast<std::uint64_t>(static_cast<std::uint32_t>(width())) << 32
                         | static_cast<std::uint32_t>(height()));
}

// Hands out the interface without counting a reference, since AddRef and Release do nothing; the
// pointer is valid only as long as the widget lives. An unknown id clears the output, while a null
// output pointer is refused before anything is written.
std::int32_t TQXMBaseControl::QueryInterface(const Platform::TGUID& iid, void** object)
{
    if (!object)
        return E_NOINTERFACE;
    if (iid == IID_IQXMBaseControl) {
        *object = static_cast<IQXMBaseControl*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Calls must be paired with Unlock. The methods of this class do not take this lock themselves, so
// holding it shuts out only other callers of Lock.
void TQXMBaseControl::Lock()
{
    FLock.Enter();
}

void TQXMBaseControl::Unlock()
{
    FLock.Leave();
}

// Reads a QObject property, hence the thread check. The render side gets a changed name pushed
// through SetControlID instead of asking here.
UString TQXMBaseControl::GetControlID()
{
    MainThreadOnly("TQXMBaseControl::GetControlID");
    const QString name = objectName();
    if (!name.isEmpty())
        return name.toStdU16String();
    return u"QXMBASECTRL";
}

bool TQXMBaseControl::DoHandleMessage(Platform::TMessage&)
{
    return false;
}

void TQXMBaseControl::DoRepaint()
{
    MainThreadOnly("TQXMBaseControl::DoRepaint");
    // A request made while hidden is dropped, not remembered; showEvent makes a new one when the
    // control appears.
    if (!isVisible() || !FRenderer)
        return;
    LogMessage(LogPaint, u"%s FControl(%p)", u"TQXMBaseControl::DoRepaint",
               static_cast<const void*>(static_cast<IQXMBaseControl*>(this)));
    FRenderer->RequestPaint();
}

bool TQXMBaseControl::MouseLeave()
{
    bool result = false;
    QXM_GUARDED_SCOPE(result = DoHandleMouseLeave(), "Result = DoHandleMouseLeave()", leaveRecord);
    return result;
}

// The caller owns the result and gives it back through DestroyRenderer. An override that returns a
// type not derived from TQXMBaseControlRenderer gets no name changes, and WaitForFrame does not
// wait for it.
IQXMBaseControlRender* TQXMBaseControl::CreateRenderer()
{
    return new TQXMBaseControlRenderer(this, true);
}

// The painter is stopped before the delete so that it is not still working on an object being
// freed. The caller's pointer is cleared through the reference, which makes a second call
// harmless.
bool TQXMBaseControl::DestroyRenderer(IQXMBaseControlRender*& renderer)
{
    if (renderer) {
        renderer->StopPainter();
        delete renderer;
    }
    renderer = nullptr;
    return true;
}

void TQXMBaseControl::RenderFinished()
{
    // The hook runs on the calling thread, before the main thread is told of the frame, so an
    // override must not touch widgets when the renderer is threaded.
    DoRenderFinished();
    // Whether the control still shows is asked on the main thread, when the message arrives.
    Qxmutil_ns::PostMessageChecked(FWindow.Handle(), QXM_WM_AFTER_PAINT, 0, 0,
                                   Platform::UStringView(u"TQXMBaseControl::RenderFinished"));
}

void TQXMBaseControl::GetControlSize(int& width, int& height)
{
    // The widget's own size is current on the main thread, while the published one changes only
    // when PublishSize runs.
    if (Platform::IsMainThread()) {
        width = this->width();
        height = this->height();
        return;
    }
    // Off the main thread only the pair the last resize published, read as one.
    const std::uint64_t size = FPublishedSize.load();
    width = static_cast<int>(static_cast<std::uint32_t>(size >> 32));
    height = static_cast<int>(static_cast<std::uint32_t>(size));
}

// Width travels in WParam and height in LParam, and WndProc unpacks them in that order. From the
// main thread the message is sent, so the resize is done on return; from another thread it is
// posted and happens later. Neither argument is changed.
void TQXMBaseControl::SetControlSize(int& width, int& height)
{
    const auto w = static_cast<Platform::WPARAM>(width);
    const auto h = static_cast<Platform::LPARAM>(height);
    if (!Platform::IsMainThread()) {
        // Whether the window exists is asked on the main thread, when the message arrives.
        Qxmutil_ns::PostMessageChecked(FWindow.Handle(), QXM_WM_SIZE_CHANGE, w, h,
                                       Platform::UStringView(u"TQXMBaseControl::SetControlSize"));
        return;
    }
    if (testAttribute(Qt::WA_WState_Created))
        Platform::SendMessage(FWindow.Handle(), QXM_WM_SIZE_CHANGE, w, h);
}

void TQXMBaseControl::DoRender(IQXMBaseControlRender*)
{}

void TQXMBaseControl::DoHandleResize()
{
    MainThreadOnly("TQXMBaseControl::DoHandleResize");
    // The rectangle holds the position as well as the size, so a control that moved since the last
    // call also repaints. Right and bottom are built from width and height because QRect::right()
    // is one less: left 10 and width 100 give 110 here, not 109.
    const QRect g = geometry();
    const Controls::TRect bounds{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (bounds != FLastBounds)
        DoRepaint();
    FLastBounds = bounds;
}

void TQXMBaseControl::DoHandleMouseMove(TShiftState, int, int)
{}
void TQXMBaseControl::DoHandleMouseDown(TMouseButton, TShiftState, int, int)
{}
void TQXMBaseControl::DoHandleMouseUp(TMouseButton, TShiftState, int, int)
{}
void TQXMBaseControl::DoHandleMouseWheel(QWheelEvent&)
{}
void TQXMBaseControl::DoHandleDragDrop(Platform::Ui::TDragControlObject*, int, int)
{}
void TQXMBaseControl::DoHandleDragOver(
    Platform::Ui::TDragControlObject*, int, int, TDragState, bool&)
{}
void TQXMBaseControl::DoHandleKeyDown(std::uint16_t&, TShiftState)
{}
void TQXMBaseControl::DoHandleKeyUp(std::uint16_t&, TShiftState)
{}

void TQXMBaseControl::Click()
{
    LogMessage(LogInput, u"%s", u"TQXMBaseControl::Click");
    QXM_GUARDED_SCOPE(DoHandleClick(), "DoHandleClick()", clickRecord);
}

void TQXMBaseControl::DblClick()
{
    LogMessage(LogInput, u"%s", u"TQXMBaseControl::DblClick");
    QXM_GUARDED_SCOPE(DoHandleDblClick(), "DoHandleDblClick()", dblClickRecord);
}

void TQXMBaseControl::MouseMove(TShiftState Shift, int X, int Y)
{
    const TKeyTexts k = KeyTexts(Shift);
    LogMessage(LogInputDetail, u"%s At (%d, %d) Keys: %s%s%s%s%s%s%s%s%s",
               u"TQXMBaseControl::MouseMove", X, Y, k.Text[0], k.Text[1], k.Text[2], k.Text[3],
               k.Text[4], k.Text[5], k.Text[6], k.Text[7], k.Text[8]);
    QXM_GUARDED_SCOPE(DoHandleMouseMove(Shift, X, Y), "DoHandleMouseMove(Shift, X, Y)", moveRecord);
}

void TQXMBaseControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TKeyTexts k = KeyTexts(Shift);
    LogMessage(LogInput, u"%s At (%d, %d) Button: %s Keys: %s%s%s%s%s%s%s%s%s",
               u"TQXMBaseControl::MouseDown", X, Y, ButtonText(Button), k.Text[0], k.Text[1],
               k.Text[2], k.Text[3], k.Text[4], k.Text[5], k.Text[6], k.Text[7], k.Text[8]);
    QXM_GUARDED_SCOPE(DoHandleMouseDown(Button, Shift, X, Y),
                      "DoHandleMouseDown(Button, Shift, X, Y)", downRecord);
}

void TQXMBaseControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TKeyTexts k = KeyTexts(Shift);
    LogMessage(LogInput, u"%s At (%d, %d) Button: %s Keys: %s%s%s%s%s%s%s%s%s",
               u"TQXMBaseControl::MouseUp", X, Y, ButtonText(Button), k.Text[0], k.Text[1],
               k.Text[2], k.Text[3], k.Text[4], k.Text[5], k.Text[6], k.Text[7], k.Text[8]);
    QXM_GUARDED_SCOPE(DoHandleMouseUp(Button, Shift, X, Y), "DoHandleMouseUp(Button, Shift, X, Y)",
                      upRecord);
}

void TQXMBaseControl::MouseWheelHandler(QWheelEvent& Message)
{
    QXM_GUARDED_SCOPE(DoHandleMouseWheel(Message), "DoHandleMouseWheel(Message)", wheelRecord);
}

void TQXMBaseControl::DragDrop(Platform::Ui::TDragControlObject* Source, int X, int Y)
{
    LogMessage(LogInput, u"%s At (%d, %d)", u"TQXMBaseControl::DragDrop", X, Y);
    QXM_GUARDED_SCOPE(DoHandleDragDrop(Source, X, Y), "DoHandleDragDrop(Source, X, Y)", dropRecord);
    // Runs after the hook and outside its guarded scope; what it throws is still caught by the
    // Deliver in dropEvent.
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

// Ignored while another drag is pending or running. With immediate set, the call returns only
// after the whole drag is over, and the control may be gone by then, so nothing may touch members
// after RunDrag.
void TQXMBaseControl::BeginDrag(bool immediate, int threshold)
{
    if (FDragPhase != TDragPhase::None)
        return;
    // A threshold of 0 is kept as given and lets the next move with the left button down start the
    // drag, whatever its distance.
    FDragThreshold = threshold < 0 ? QApplication::startDragDistance() : threshold;
    FDragStart = mapFromGlobal(QCursor::pos());
    // While the left button is held, distance counts from the press, not from where the mouse has
    // got to since, so movement made before this call is not lost.
    if (FPressedLeft)
        FDragStart = FLastPress;
    FDragPhase = TDragPhase::Pending;
    if (immediate)
        RunDrag();
}

void TQXMBaseControl::EndDrag(bool /*drop*/)
{
    // A running drag ends in its own loop with the drop or the cancel of the platform.
    if (FDragPhase == TDragPhase::Pending)
        FDragPhase = TDragPhase::None;
}

void TQXMBaseControl::DoStartDrag(Platform::Ui::TDragControlObject*& DragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

void TQXMBaseControl::DoEndDrag(Platform::Ui::TControlHandle Target, int X, int Y)
{
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}

void TQXMBaseControl::RunDrag()
{
    using Platform::Ui::TDragControlObject;
    using Virtualtrees::TVirtualStringTree;
    // Set before any hook runs: a nested BeginDrag is refused, and the Pending checks in EndDrag
    // and mouseReleaseEvent leave the running drag alone.
    FDragPhase = TDragPhase::Running;
    LogMessage(LogInput, u"%s", u"TQXMBaseControl::RunDrag");
    TDragControlObject* object = nullptr;
    QXM_GUARDED_SCOPE(DoStartDrag(object), "DoStartDrag(DragObject)", startRecord);
    // Owns only the substitute object and keeps it alive until this method returns, past the drag
    // loop and the Finished call. An object from DoStartDrag is not deleted here.
    std::unique_ptr<TDragControlObject> own;
    if (!object) {
        own = std::make_unique<TDragControlObject>(PlatformQt::ToControlHandle(this));
        object = own.get();
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(TVirtualStringTree::DragObjectMimeType),
                  TVirtualStringTree::DragObjectPayload(object));
    // The drag takes ownership of the mime data and is itself a child of the control, so it can
    // vanish along with the control during the loop; the guarded pointer shows whether it is still
    // there to release.
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPointer<TQXMBaseControl> self(this);
    // Clears what an earlier drag left, so that an old target is not taken for the result of this
    // one.
    LastControlDrop() = {};
    const Qt::DropAction action = TVirtualStringTree::RunDragLoop(*drag);
    if (drag)
        drag->deleteLater();
    // The drag loop may have destroyed the control.
    if (!self)
        return;
    // The phase is reset and the drop place copied and cleared before the end hooks, so a hook may
    // begin a new drag without being refused or overwriting this result.
    FDragPhase = TDragPhase::None;
    TControlDropPlace drop = LastControlDrop();
    LastControlDrop() = {};
    // Both conditions are needed. A drop taken by another program or another kind of widget yields
    // an action but records no target, and a target destroyed meanwhile reads as null; these count
    // as canceled.
    const bool accepted = action != Qt::IgnoreAction && drop.Target;
    QWidget* target = accepted ? drop.Target.data() : nullptr;
    const Platform::Ui::TControlHandle handle = PlatformQt::ToControlHandle(target);
    QXM_GUARDED_SCOPE(DoEndDrag(handle, drop.Position.x(), drop.Position.y()),
                      "DoEndDrag(Target, X, Y)", endRecord);
    if (!accepted)
        DragCanceled();
    // The end hooks may have freed the object, so it is asked for by address before use. It hears
    // of the outcome last, after DoEndDrag and, for a drag not accepted, DragCanceled.
    if (TDragControlObject::IsLive(object))
        object->Finished(handle, drop.Position.x(), drop.Position.y(), accepted);
}

void TQXMBaseControl::DragCanceled()
{
    LogMessage(LogInput, u"%s", u"TQXMBaseControl::DragCanceled");
    QXM_GUARDED_SCOPE(DoHandleDragCanceled(), "DoHandleDragCanceled()", cancelRecord);
}

void TQXMBaseControl::DragOver(
    Platform::Ui::TDragControlObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    LogMessage(LogInputDetail, u"%s At (%d, %d)", u"TQXMBaseControl::DragOver", X, Y);
    QXM_GUARDED_SCOPE(DoHandleDragOver(Source, X, Y, State, Accept),
                      "DoHandleDragOver(Source, X, Y, State, Accept)", overRecord);
}

void TQXMBaseControl::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const TKeyTexts k = KeyTexts(Shift);
    LogMessage(LogInput, u"%s Code 0x%04X Keys: %s%s%s%s%s%s%s%s%s", u"TQXMBaseControl::KeyDown",
               static_cast<unsigned>(Key), k.Text[0], k.Text[1], k.Text[2], k.Text[3], k.Text[4],
               k.Text[5], k.Text[6], k.Text[7], k.Text[8]);
    QXM_GUARDED_SCOPE(DoHandleKeyDown(Key, Shift), "DoHandleKeyDown(Key, Shift)", keyDownRecord);
    // The key is passed by reference through both calls, so this handler sees the value the hook
    // left, 0 if the hook cleared it.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TQXMBaseControl::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    const TKeyTexts k = KeyTexts(Shift);
    LogMessage(LogInput, u"%s Code 0x%04X Keys: %s%s%s%s%s%s%s%s%s", u"TQXMBaseControl::KeyUp",
               static_cast<unsigned>(Key), k.Text[0], k.Text[1], k.Text[2], k.Text[3], k.Text[4],
               k.Text[5], k.Text[6], k.Text[7], k.Text[8]);
    QXM_GUARDED_SCOPE(DoHandleKeyUp(Key, Shift), "DoHandleKeyUp(Key, Shift)", keyUpRecord);
}

void TQXMBaseControl::Resize()
{
    QXM_GUARDED_SCOPE(DoHandleResize(), "DoHandleResize()", resizeRecord);
}

void TQXMBaseControl::ShowPopupMenu(int x, int y)
{
    LogMessage(LogInput, u"%s At (%d, %d)", u"TQXMBaseControl::ShowPopupMenu", x, y);
    // The coordinates are screen ones, as QMenu::popup expects. The call returns while the menu is
    // still open.
    if (PopupMenu)
        PopupMenu->popup(QPoint(x, y));
}

void TQXMBaseControl::TrackMouseLeave()
{
    // Qt always sends the leave event; the flag records that one is awaited.
    FTrackingMouseLeave = true;
}

void TQXMBaseControl::WaitForFrame()
{
    // The messages a frame leaves (a size change) can ask for further frames: wait until a
    // round asks for none.
    for (int round = 0; round < 16; ++round) {
        Platform::ProcessMessages();
        QCoreApplication::sendPostedEvents();
        auto* renderer = dynamic_cast<TQXMBaseControlRenderer*>(FRenderer);
        if (!renderer || !renderer->IsThreaded())
            break;
        // The count is taken before waiting and compared after the messages are delivered: if it
        // is unchanged, nothing in this round asked for another frame. The limit of 16 rounds
        // keeps a control that requests a frame after each frame from looping forever.
        const std::uint64_t requests = renderer->RequestCount();
        (void)renderer->WaitIdle();
        Platform::ProcessMessages();
        QCoreApplication::sendPostedEvents();
        if (renderer->RequestCount() == requests)
            break;
    }
    // Paints at once, where update() would only queue a paint for later.
    viewport()->repaint();
}

void TQXMBaseControl::WndProc(Platform::TMessage& message)
{
    switch (message.Msg) {
    case QXM_WM_SIZE_CHANGE: {
        LogMessage(LogPaint, u"%s Msg QXM_WM_SIZE_CHANGE Width(%d) Height (%d)",
                   u"TQXMBaseControl::WndProc", static_cast<int>(message.WParam),
                   static_cast<int>(message.LParam));
        // SetControlSize posts without asking whether the window exists, so a message that arrives
        // too early is dropped here.
        if (!testAttribute(Qt::WA_WState_Created))
            return;
        // The renderer posts the size it last saw; when a layout places the control, that
        // size may already be stale and would shrink the control until the next relayout.
        if (!PlacedByLayout(*this)) {
            // Only the size is to change, so the current position is read now and passed back
            // unchanged.
            const int left = x();
            const int top = y();
            QXM_GUARDED_SCOPE(setGeometry(left, top, static_cast<int>(message.WParam),
                                          static_cast<int>(message.LParam)),
                              "SetBounds(Left, Top, Msg.WParam, Msg.LParam)", boundsRecord);
        }
        // Also needed when a layout kept its own size: the last frame may have been drawn for
        // another one.
        DoRepaint();
        return;
    }
    case QXM_WM_POPUP_MENU:
        QXM_GUARDED_SCOPE(
            ShowPopupMenu(static_cast<int>(message.WParam), static_cast<int>(message.LParam)),
            "ShowPopupMenu(Msg.WParam, Msg.LParam)", popupRecord);
        return;
    case QXM_WM_AFTER_PAINT:
        LogMessage(LogPaint, u"%s Msg QXM_WM_AFTER_PAINT received", u"TQXMBaseControl::WndProc");
        // A frame that finishes after the control was hidden is not shown; showEvent asks for a
        // fresh one.
        if (isVisible())
            viewport()->update();
        return;
    // Subclasses get only the messages not handled above, QXM_WM_UPDATE_SCROLLBARS among them;
    // what they decline goes to the default procedure.
    default:
        if (DoHandleMessage(message))
            return;
        Platform::DefWindowProc(message);
    }
}

bool TQXMBaseControl::event(QEvent* event)
{
    // This comes before the base class because QWidget::event uses Tab and Backtab for focus
    // changes before keyPressEvent is reached. A hook that sets the code to 0 ends the press here,
    // without OnKeyDown. Otherwise the press goes on, and the hook can see it again through
    // keyPressEvent. If the hook throws, consumed stays false.
    if (event->type() == QEvent::KeyPress && FKeyDownOnNotification) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::uint16_t code = PlatformQt::QtKeyToVK(key->key(), key->modifiers());
        bool consumed = false;
        Deliver([&] {
            QXM_GUARDED_SCOPE(DoHandleKeyDown(code, ShiftOf(*key)), "DoHandleKeyDown(Key, Shift)",
                              noteRecord);
            consumed = code == 0;
        });
        if (consumed) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::Leave) {
        bool handled = false;
        Deliver([&] { handled = MouseLeave(); });
        // Cleared whether or not the hook handled the leave, so a caller must ask again through
        // TrackMouseLeave for the next one.
        FTrackingMouseLeave = false;
        if (handled)
            return true;
    }
    return QAbstractScrollArea::event(event);
}

bool TQXMBaseControl::viewportEvent(QEvent* event)
{
    // The viewport's own leave is the control's leave too while no scroll bar shows.
    return QAbstractScrollArea::viewportEvent(event);
}

void TQXMBaseControl::paintEvent(QPaintEvent*)
{
    if (!FRenderer)
        return;
    LogMessage(LogPaint, u"%s FControl(%p)", u"TQXMBaseControl::Paint",
               static_cast<const void*>(static_cast<IQXMBaseControl*>(this)));
    // A scroll area paints on its viewport, not on itself. The painter lives outside the guarded
    // call, so it is closed properly even if Show throws.
    QPainter painter(viewport());
    Deliver([&] { FRenderer->Show(painter, nullptr); });
}

void TQXMBaseControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Published before the hook and the repaint request, so that a frame started by either reads
    // the new size.
    PublishSize();
    Deliver([&] { Resize(); });
    // A hook that resizes the control from inside this event leaves the scroll area's
    // viewport at the size of the outer event; the control has no scroll bars, so its
    // viewport is its contents.
    if (viewport()->geometry() != contentsRect())
        viewport()->setGeometry(contentsRect());
    DoRepaint();
}

void TQXMBaseControl::moveEvent(QMoveEvent* event)
{
    QAbstractScrollArea::moveEvent(event);
    DoRepaint();
}

void TQXMBaseControl::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    PublishSize();
    DoRepaint();
}

void TQXMBaseControl::mousePressEvent(QMouseEvent* event)
{
    PressEvent(*event, false);
}

// Qt sends a double-click event in place of the second press, so this serves both. A full left
// double click gives MouseDown, Click, MouseUp, DblClick, MouseDown with ssDouble, Click, MouseUp.
void TQXMBaseControl::PressEvent(QMouseEvent& event, bool doubleClick)
{
    TMouseButton button;
    if (!ButtonOf(event.button(), button))
        return;
    const QPoint at = event.position().toPoint();
    if (button == mbLeft) {
        // Recorded before the hooks run, because a MouseDown hook that calls BeginDrag needs this
        // press as its starting point.
        FPressedLeft = true;
        FLastPress = at;
    }
    TShiftState shift = ShiftOf(event, event.buttons());
    if (doubleClick) {
        if (button == mbLeft)
            Deliver([&] { DblClick(); });
        shift |= Platform::Ui::ssDouble;
    }
    Deliver([&] { MouseDown(button, shift, at.x(), at.y()); });
}

void TQXMBaseControl::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const QPoint at = event->position().toPoint();
    // A click is a left press and release inside the control.
    const bool click = button == mbLeft && FPressedLeft && viewport()->rect().contains(at);
    if (button == mbLeft) {
        FPressedLeft = false;
        // A drag that waited for the mouse to move ends with the button: the next press may
        // begin another.
        if (FDragPhase == TDragPhase::Pending)
            FDragPhase = TDragPhase::None;
    }
    // The decision was stored before FPressedLeft was cleared. Click comes before MouseUp, and the
    // released button is already missing from buttons(), so the shift state of MouseUp does not
    // contain it.
    if (click)
        Deliver([&] { Click(); });
    Deliver([&] { MouseUp(button, ShiftOf(*event, event->buttons()), at.x(), at.y()); });
}

void TQXMBaseControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    PressEvent(*event, true);
}

void TQXMBaseControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Each axis is tested alone: with a threshold of 10, a move by (7, 7) does not start the drag
    // but (10, 0) does. The move that starts it is not reported to MouseMove, and returning at
    // once matters because RunDrag may have outlived the control.
    if (FDragPhase == TDragPhase::Pending && (event->buttons() & Qt::LeftButton)
        && (std::abs(at.x() - FDragStart.x()) >= FDragThreshold
            || std::abs(at.y() - FDragStart.y()) >= FDragThreshold)) {
        Deliver([&] { RunDrag(); });
        return;
    }
    Deliver([&] { MouseMove(ShiftOf(*event, event->buttons()), at.x(), at.y()); });
}

// The base class is not called, so the scroll area does no scrolling of its own; the hook decides
// what the wheel does.
void TQXMBaseControl::wheelEvent(QWheelEvent* event)
{
    Deliver([&] { MouseWheelHandler(*event); });
}

void TQXMBaseControl::keyPressEvent(QKeyEvent* event)
{
    // The translated code is a local copy: a hook that clears it affects OnKeyDown but not the Qt
    // event.
    std::uint16_t code = PlatformQt::QtKeyToVK(event->key(), event->modifiers());
    Deliver([&] { KeyDown(code, ShiftOf(*event)); });
}

void TQXMBaseControl::keyReleaseEvent(QKeyEvent* event)
{
    std::uint16_t code = PlatformQt::QtKeyToVK(event->key(), event->modifiers());
    Deliver([&] { KeyUp(code, ShiftOf(*event)); });
}

void TQXMBaseControl::dragEnterEvent(QDragEnterEvent* event)
{
    DragOverEvent(*event, dsDragEnter);
}

void TQXMBaseControl::dragMoveEvent(QDragMoveEvent* event)
{
    DragOverEvent(*event, dsDragMove);
}

void TQXMBaseControl::DragOverEvent(QDragMoveEvent& event, TDragState state)
{
    // Starts as a refusal, so a control whose hook leaves the flag alone takes no drops.
    bool accept = false;
    const QPoint at = event.position().toPoint();
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event.mimeData());
    Deliver([&] { DragOver(source, at.x(), at.y(), state, accept); });
    // A refused enter would end the moves the control is asked about: the program's own drag
    // objects are always let in, and the move that follows each enter gives the answer.
    event.setAccepted(accept || (state == dsDragEnter && source));
}

void TQXMBaseControl::dragLeaveEvent(QDragLeaveEvent*)
{
    bool accept = false;
    // Qt's leave event has no position, so the cursor's is used, and it may lie outside the
    // control. There is no drag object either, and the hook's answer is discarded.
    const QPoint at = mapFromGlobal(QCursor::pos());
    Deliver([&] { DragOver(nullptr, at.x(), at.y(), dsDragLeave, accept); });
}

void TQXMBaseControl::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    Platform::Ui::TDragControlObject* source =
        Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
    // Only the program's own live drag objects are dropped; anything else is refused.
    if (!source) {
        event->ignore();
        return;
    }
    // Stored before the hook so that the source's RunDrag finds the target even if the hook
    // throws. Accepting the proposed action afterwards supplies the other half of its test, an
    // action that is not IgnoreAction.
    LastControlDrop() = {this, at};
    Deliver([&] { DragDrop(source, at.x(), at.y()); });
    event->acceptProposedAction();
}

}  // namespace Basecontrol
