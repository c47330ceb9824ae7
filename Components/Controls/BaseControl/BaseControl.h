#pragma once

#include <Components/Controls/BaseControl/BaseControlRender.h>
#include <Components/Controls/Graphics/Geometry.h>
#include <Components/Controls/Graphics/PaintBufferInfo.h>
#include <Platform/Base/Guid.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/CriticalSection.h>
#include <Platform/Ui/ControlHandle.h>
#include <Platform/Ui/VirtualKeys.h>

#include <QAbstractScrollArea>
#include <QPoint>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QMenu;

namespace Platform::Ui {
class TDragControlObject;
}  // namespace Platform::Ui

class QDragMoveEvent;
class QWheelEvent;

namespace Basecontrol {

/// Private messages of an owner-drawn control's own window.
constexpr Platform::UINT QXM_WM_POPUP_MENU = 0x5800;
constexpr Platform::UINT QXM_WM_SIZE_CHANGE = 0x5801;
constexpr Platform::UINT QXM_WM_AFTER_PAINT = 0x5802;
/// From the render thread after a frame: the control updates its scroll bars; WParam the
/// renderer.
constexpr Platform::UINT QXM_WM_UPDATE_SCROLLBARS = 0x5803;

/// The cursor slots the owner-drawn controls use.
constexpr std::int32_t crPanOpenHand = 10;
constexpr std::int32_t crPanClosedHand = 11;
constexpr std::int32_t crBuildAccepted = 12;
constexpr std::int32_t crBuildRejected = 13;

constexpr Platform::TGUID IID_IQXMBaseControl = {
    0x3B924FF2, 0x3626, 0x4960, {0x8B, 0x26, 0xE3, 0xBC, 0x48, 0x84, 0x00, 0xF6}};

/// What a renderer needs of its control. The interface never owns the control.
class IQXMBaseControl
{
public:
    virtual std::int32_t QueryInterface(const Platform::TGUID& iid, void** object) = 0;
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;
    virtual Platform::UString GetControlID() = 0;
    virtual IQXMBaseControlRender* CreateRenderer() = 0;
    virtual bool DestroyRenderer(IQXMBaseControlRender*& renderer) = 0;
    virtual IQXMBaseControlRender* GetRenderer() = 0;
    virtual void DoRepaint() = 0;
    virtual void Render(IQXMBaseControlRender* renderer) = 0;
    virtual void PrepareRender() = 0;
    virtual void RenderFinished() = 0;
    virtual void GetControlSize(int& width, int& height) = 0;
    virtual void SetControlSize(int& width, int& height) = 0;

protected:
    ~IQXMBaseControl() = default;
};

/// Where a drag is in its passage over a control.
enum TDragState : std::uint8_t
{
    dsDragEnter,
    dsDragLeave,
    dsDragMove,
};

enum TMouseButton : std::uint8_t
{
    mbLeft,
    mbRight,
    mbMiddle,
};

/// The base of owner-drawn, thread-rendered controls. It never draws in its paint handler:
/// the paint copies the last frame its renderer finished, and every change ends in a repaint
/// request. Each input event reaches a DoHandle… hook inside a guarded scope that names the
/// hook, so a fault in a subclass's handler is reported with its place; the toolkit's own
/// events of these inputs never fire.
///
/// Build controls with Create<T>(…): AfterConstruction must run after the most derived
/// constructor, so that the subclass's CreateRenderer is the one used.
class TQXMBaseControl : public QAbstractScrollArea, public IQXMBaseControl
{
public:
    using TShiftState = Platform::Ui::TShiftState;

    template <class T, class... TArgs>
    static T* Create(TArgs&&... args)
    {
        T* control = new T(std::forward<TArgs>(args)...);
        control->AfterConstruction();
        return control;
    }

    explicit TQXMBaseControl(QWidget* parent = nullptr);
    ~TQXMBaseControl() override;

    // IQXMBaseControl: reference counting is the widget tree's, so it counts nothing.
    std::int32_t QueryInterface(const Platform::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    virtual void Lock();
    virtual void Unlock();
    /// The object name when set, else the control's kind.
    Platform::UString GetControlID() override;
    IQXMBaseControlRender* GetRenderer() override { return FRenderer; }
    /// Whole-message handling before the control's own; true when done.
    virtual bool DoHandleMessage(Platform::TMessage& message);
    /// Requests a frame while the control is showing and has a renderer.
    void DoRepaint() override;
    virtual bool MouseLeave();
    /// A threaded TQXMBaseControlRenderer; subclasses may bring their own.
    IQXMBaseControlRender* CreateRenderer() override;
    bool DestroyRenderer(IQXMBaseControlRender*& renderer) override;
    void Render(IQXMBaseControlRender* renderer) override { DoRender(renderer); }
    void PrepareRender() override { DoPrepareRender(); }
    /// Render thread: the frame is finished; its window shows it on the main thread.
    void RenderFinished() override;
    void GetControlSize(int& width, int& height) override;
    /// Brings the control to the size on the main thread; nothing before its window exists.
    void SetControlSize(int& width, int& height) override;

    virtual void DoRender(IQXMBaseControlRender* renderer);
    virtual void DoPrepareRender() {}
    virtual void DoRenderFinished() {}
    /// Repaints when the bounds changed since the last call.
    virtual void DoHandleResize();
    virtual void DoHandleMouseMove(TShiftState Shift, int X, int Y);
    virtual void DoHandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoHandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoHandleMouseWheel(QWheelEvent& Message);
    virtual void DoHandleDragDrop(Platform::Ui::TDragControlObject* Source, int X, int Y);
    virtual void DoHandleDragCanceled() {}
    virtual void DoHandleDragOver(
        Platform::Ui::TDragControlObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DoHandleKeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void DoHandleKeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual bool DoHandleMouseLeave() { return false; }
    virtual void DoHandleClick() {}
    virtual void DoHandleDblClick() {}

    virtual bool GetIsPanning() { return false; }
    virtual bool StartPanning() { return false; }
    virtual void StopPanning() {}

    // The event wrappers: a log line, then the hook in its guarded scope.
    void Click();
    void DblClick();
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseWheelHandler(QWheelEvent& Message);
    void DragDrop(Platform::Ui::TDragControlObject* Source, int X, int Y);
    /// The drag source calls it when its drag ends without a drop.
    void DragCanceled();
    void DragOver(
        Platform::Ui::TDragControlObject* Source, int X, int Y, TDragState State, bool& Accept);

    // Drags from the control. A drag carries a drag object of this process in the program's
    // drag format; drops of other processes and of objects that are gone carry none.
    /// Starts a drag at once, or (immediate false) once the mouse moved threshold pixels
    /// with the left button down; a negative threshold is the platform's distance.
    void BeginDrag(bool immediate, int threshold = -1);
    /// Ends the control's drag: a pending one is forgotten, a running one left to end.
    void EndDrag(bool drop);
    /// A drag is pending or running.
    bool IsDragging() const { return FDragPhase != TDragPhase::None; }
    /// Asks OnStartDrag for the drag object; without one the drag carries a plain object.
    virtual void DoStartDrag(Platform::Ui::TDragControlObject*& DragObject);
    /// Fires OnEndDrag; target is null after a drag that no control took.
    virtual void DoEndDrag(Platform::Ui::TControlHandle Target, int X, int Y);
    void KeyDown(std::uint16_t& Key, TShiftState Shift);
    void KeyUp(std::uint16_t& Key, TShiftState Shift);
    void Resize();

    void ShowPopupMenu(int x, int y);
    /// Asks for one leave notification; the next leave clears the request.
    void TrackMouseLeave();
    bool TrackingMouseLeave() const { return FTrackingMouseLeave; }

    /// Key presses reach DoHandleKeyDown before focus navigation; a hook that clears the key
    /// consumes the press.
    bool KeyDownOnNotification() const { return FKeyDownOnNotification; }
    void SetKeyDownOnNotification(bool value) { FKeyDownOnNotification = value; }

    Platform::HWND Handle() const { return FWindow.Handle(); }
    Qxmpaint_ns::TPaintBufferInfo* OwnPaintBuffer() { return FOwnBuffer.get(); }

    /// Waits until the renderer drew every frame requested so far, delivers the posted
    /// messages and repaints at once, so a test sees the last frame.
    void WaitForFrame();

    QMenu* PopupMenu = nullptr;
    std::function<void(
        TQXMBaseControl* sender, Platform::Ui::TDragControlObject* source, int x, int y)>
        OnDragDrop;
    std::function<void(TQXMBaseControl* sender, Platform::Ui::TDragControlObject*& object)>
        OnStartDrag;
    std::function<void(TQXMBaseControl* sender, Platform::Ui::TControlHandle target, int x, int y)>
        OnEndDrag;
    std::function<void(TQXMBaseControl* sender, std::uint16_t& key, TShiftState shift)> OnKeyDown;
    /// Toolkit events that the wrappers never raise: only the hooks see these inputs.
    std::function<void(TQXMBaseControl* sender)> OnClick;
    std::function<void(TQXMBaseControl* sender, TShiftState shift, int x, int y)> OnMouseMove;

protected:
    /// Runs after the most derived constructor (see Create).
    virtual void AfterConstruction();
    void WndProc(Platform::TMessage& message);

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class TDragPhase : std::uint8_t
    {
        None,
        Pending,
        Running,
    };
    void DragOverEvent(QDragMoveEvent& event, TDragState state);
    /// Runs the drag to its end: the drag loop, then DoEndDrag and the object's Finished.
    void RunDrag();
    /// Main thread: makes the size the one the render thread reads.
    void PublishSize();
    void PressEvent(QMouseEvent& event, bool doubleClick);

    Platform::TCriticalSection FLock;
    IQXMBaseControlRender* FRenderer = nullptr;
    /// Width in the high half, height in the low one: a frame never meets the width of one
    /// size and the height of another.
    std::atomic<std::uint64_t> FPublishedSize{0};
    std::unique_ptr<Qxmpaint_ns::TPaintBufferInfo> FOwnBuffer;
    Controls::TRect FLastBounds;
    bool FTrackingMouseLeave = false;
    bool FKeyDownOnNotification = false;
    bool FPressedLeft = false;
    TDragPhase FDragPhase = TDragPhase::None;
    int FDragThreshold = 0;
    QPoint FDragStart;
    QPoint FLastPress;
    Platform::TMessageWindow FWindow;
};

}  // namespace Basecontrol
