#pragma once

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class ITFTControl;
class ITFTView;
}  // namespace Qvd_ns

namespace Qxmtftgui {

class TTFTControlGLDrawer;

/// The drag object of drags on the design surface: the controls it moves or resizes (its
/// source list), or the element type it inserts, with the grab offset and the size limits of
/// that type. The drawer reads it while it paints the drop preview.
class TQXMTFTCtrlDragObject : public Qxm_ctrls::TQXMEditCtrlDragObject,
                              public ITFTDrawerDrag,
                              public Qvlogic_ns::ITFTCtrlDrag
{
public:
    static constexpr std::int32_t ModeNone = 0;
    static constexpr std::int32_t ModeInsert = TFTDragEnter;
    static constexpr std::int32_t ModeMove = TFTDragMove;
    static constexpr std::int32_t ModeResize = TFTDragResize;

    explicit TQXMTFTCtrlDragObject(Platform::Ui::TControlHandle control);

    /// Every dragged control forgets its preview rectangle, then the base empties the object;
    /// grabbed control, offset, mode and definition go too.
    void Reset() override;
    /// Keeps the element type's definition and reads its default, minimum and maximum sizes as
    /// bytes; a missing width is 4, a missing height 2.
    virtual void SetSizeLimits(Bo_ns::IBlockObject* definition);

    std::int32_t GetMode() const override { return FMode; }
    void SetMode(std::int32_t mode) override { FMode = mode; }
    Qvd_ns::TTFTPoint GetOffset() const override { return FOffset; }
    void SetOffset(Qvd_ns::TTFTPoint offset) { FOffset = offset; }
    Qvd_ns::ITFTControl* GetGrabbed() const override { return FGrabbed; }
    void SetGrabbed(Qvd_ns::ITFTControl* control) { FGrabbed = control; }
    Bo_ns::IBlockObject* GetDefinition() const override { return FDefinition; }
    bool IsShiftHeld() const override { return FShiftHeld; }
    /// The surface takes it from the keyboard while the drag moves.
    void SetShiftHeld(bool held) { FShiftHeld = held; }
    void ClearDefinition() { FDefinition = nullptr; }
    Qvd_ns::TTFTSize GetMinSize() const { return FMinSize; }
    Qvd_ns::TTFTSize GetMaxSize() const { return FMaxSize; }
    Qvd_ns::TTFTSize GetDefaultSize() const { return FDefaultSize; }

    // What the drawer reads.
    bool IsTFTControlDrag() const override { return true; }
    std::int32_t GetDragState() const override { return FMode; }
    std::uint32_t ObjectCount() const override;
    bool HoldsControl(const Qvd_ns::ITFTControl* control) const override;
    TTFTDropRect GetDropRect() const override;
    /// The inserted element type: the definition's id.
    std::optional<std::uint32_t> GetElemType() const override;
    Qvd_ns::ITFTControl* GetDragElem() const override { return nullptr; }
    bool IsSingleKeyFunction() const override;
    Qvd_ns::TTFTPoint GetPosition() const override;

private:
    std::int32_t FMode = ModeNone;
    Qvd_ns::TTFTPoint FOffset;
    Qvd_ns::TTFTSize FMinSize;
    Qvd_ns::TTFTSize FMaxSize;
    Qvd_ns::TTFTSize FDefaultSize;
    Qvd_ns::ITFTControl* FGrabbed = nullptr;
    Bo_ns::IBlockObject* FDefinition = nullptr;
    bool FShiftHeld = false;
};

/// How the drawer sees a drag object of another controller dragged over the surface (a key
/// function from a list, say): no TFT control drag, but its objects and position count.
class TTFTForeignDrag : public ITFTDrawerDrag
{
public:
    void SetObject(Qxm_ctrls::TQXMEditCtrlDragObject* object) { FObject = object; }
    bool IsTFTControlDrag() const override { return false; }
    std::int32_t GetDragState() const override { return 0; }
    std::uint32_t ObjectCount() const override;
    bool HoldsControl(const Qvd_ns::ITFTControl* /*control*/) const override { return false; }
    TTFTDropRect GetDropRect() const override;
    std::optional<std::uint32_t> GetElemType() const override { return std::nullopt; }
    Qvd_ns::ITFTControl* GetDragElem() const override { return nullptr; }
    bool IsSingleKeyFunction() const override;
    Qvd_ns::TTFTPoint GetPosition() const override;

private:
    Qxm_ctrls::TQXMEditCtrlDragObject* FObject = nullptr;
};

/// The design surface of one TFT view: draws the view through its drawer, keeps the selection
/// of controls, turns clicks into selection changes and drags that move, resize or insert
/// controls, and zooms. It changes no project data: every drag, drop and key goes to its
/// owner through the events.
class TTFTConfigCtrl : public Basecontrol::TQXMBaseControl, public ITFTDrawerSurface
{
public:
    using TNotifyEvent = std::function<void(TTFTConfigCtrl* sender)>;
    using TCanBeginDragEvent = std::function<void(TTFTConfigCtrl* sender, bool& allow)>;
    /// X and Y in view units.
    using TControlsDragOverEvent = std::function<void(TTFTConfigCtrl* sender,
                                                      Qxm_ctrls::TQXMEditCtrlDragObject* object,
                                                      std::int32_t x,
                                                      std::int32_t y,
                                                      Platform::Ui::TDragState state,
                                                      bool& accept)>;
    using TControlsDropEvent = std::function<void(TTFTConfigCtrl* sender,
                                                  Qxm_ctrls::TQXMEditCtrlDragObject* object,
                                                  std::int32_t x,
                                                  std::int32_t y)>;
    /// A handler that takes the key sets it to 0.
    using TControlsKeyDownEvent = std::function<void(
        TTFTConfigCtrl* sender, Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift)>;

    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 2.0;
    /// The distance the mouse moves with the button down before a drag starts.
    static constexpr int DragThreshold = 5;

    /// With renderThread the frames are drawn on a thread of their own, else on the caller's.
    explicit TTFTConfigCtrl(QWidget* parent = nullptr, bool renderThread = false);
    ~TTFTConfigCtrl() override;

    /// Binds the view (null unbinds) under the render lock, forgets the selection and
    /// repaints; the next frame builds every element anew.
    void SetTFTView(Qvd_ns::ITFTView* view);
    Qvd_ns::ITFTView* GetTFTView() const { return FView; }

    // Selection.
    /// Read under the selection lock: the drawer asks it from the render thread.
    bool IsSelected(const Qvd_ns::ITFTControl* control) override;
    /// Null clears; a plain click on an unselected control selects it alone, on a selected one
    /// keeps the selection; with add a selected control is removed, another appended. Answers
    /// whether the selection changed; unless silent a change is notified.
    bool SelectControl(Qvd_ns::ITFTControl* control, bool add, bool silent);
    /// Every control of the view of the control's element type, then notified.
    void SelectSameType(Qvd_ns::ITFTControl* control);
    bool DeselectControl(Qvd_ns::ITFTControl* control);
    /// OnSelectionChanged, then a repaint.
    void NotifySelectionChanged();
    /// The owner's side: marks a control selected or not without notifying; nothing for null.
    void SetControlSelected(Qvd_ns::ITFTControl* control, bool selected);
    bool IsControlSelected(const Qvd_ns::ITFTControl* control) { return IsSelected(control); }
    void ClearSelectedControls();
    /// A copy taken under the selection lock.
    std::vector<Qvd_ns::ITFTControl*> GetSelectedControls();

    // Zoom, colours and geometry.
    double GetZoom() const { return FZoom; }
    /// Clamped to MinZoom .. MaxZoom; the scroll position of a scroll box parent follows.
    void SetZoom(double zoom);
    void SetGripSize(std::int32_t factor);
    /// Each repaints only when the colour changes; the background also gives the opaque ARGB
    /// the drawer clears with.
    void SetColorBG(Platform::Ui::TColor color);
    void SetColorGrid(Platform::Ui::TColor color);
    void SetColorSelect(Platform::Ui::TColor color);
    void SetColorDrop(Platform::Ui::TColor color);
    void SetColorTrack(Platform::Ui::TColor color);
    void SetColorDeny(Platform::Ui::TColor color);
    void SetColorAllow(Platform::Ui::TColor color);
    std::uint32_t GetBackgroundARGB() const { return FBackgroundARGB; }
    /// The font colour: the text colours of the control's palette.
    void SetColorFont(Platform::Ui::TColor color);
    Platform::Ui::TColor GetColorFont() const { return FFontColor; }
    /// The original height is the control's height times this factor.
    void SetHeightFactor(float factor) { FHeightFactor = factor; }
    float GetHeightFactor() const { return FHeightFactor; }
    std::int32_t GetOriginalHeight() const;
    const TTFTDrawSettings& GetDrawSettings() const { return FSettings; }
    /// Surface pixels (view units × 4 × zoom) to view units, truncated toward zero.
    Qvd_ns::TTFTPoint ScreenToView(std::int32_t x, std::int32_t y) const;
    /// Whether the surface pixel lies on the resizable control's bottom-right grip: the
    /// triangle whose legs are the grip factor × 5 view units.
    bool IsOnResizeGrip(const Qvd_ns::ITFTControl* control, std::int32_t x, std::int32_t y) const;
    /// The view's size at the zoom (255 x 255 units without a view); the height follows the
    /// width's ratio, 0 for a view without height.
    void GetControlSize(int& width, int& height) override;
    /// The bounds follow the view's size at the zoom.
    void UpdateBounds();

    // Rendering.
    Basecontrol::IQXMBaseControlRender* CreateRenderer() override;
    /// Once: a frame drawn on the calling thread that resizes the surface asks for another from
    /// inside itself, and the running one already draws at the new size.
    void DoRepaint() override;
    /// One frame of the bound view through the drawer, under the render lock.
    void DoRender(Basecontrol::IQXMBaseControlRender* renderer) override;
    /// After a frame: the zoom's scroll anchor is applied.
    void DoRenderFinished() override;
    /// Draws one frame at once and paints it into the canvas with its top-left at (x, y); the
    /// surface stays in canvas mode from then on. The scale changes nothing.
    void PaintTo(int x, int y, QPainter* canvas, double scale);
    TTFTControlGLDrawer* GetDrawer() const { return FDrawer.get(); }

    // Dragging.
    /// The surface's own drag object, made on first use.
    TQXMTFTCtrlDragObject* GetDragObject();
    /// Prepares the own drag object for the selection and starts the drag once the mouse
    /// moved DragThreshold pixels.
    virtual void
    BeginDragControls(std::int32_t mode, Qvd_ns::TTFTPoint offset, Qvd_ns::ITFTControl* control);
    /// Under the drag lock: an edit-controller drag object becomes the remembered one; another
    /// source leaves it, or makes the own one remembered when none is; null forgets.
    Qxm_ctrls::TQXMEditCtrlDragObject* TakeDragObject(Platform::Ui::TDragControlObject* source);
    ITFTDrawerDrag* GetCurrentDragObject() override;

    // Input hooks of the base control.
    void DoHandleMouseMove(TShiftState shift, int x, int y) override;
    void
    DoHandleMouseDown(Basecontrol::TMouseButton button, TShiftState shift, int x, int y) override;
    void
    DoHandleMouseUp(Basecontrol::TMouseButton button, TShiftState shift, int x, int y) override;
    void DoHandleMouseWheel(QWheelEvent& message) override;
    void DoHandleDragDrop(Platform::Ui::TDragControlObject* source, int x, int y) override;
    void DoHandleDragCanceled() override;
    void DoHandleDragOver(Platform::Ui::TDragControlObject* source,
                          int x,
                          int y,
                          Basecontrol::TDragState state,
                          bool& accept) override;
    void DoHandleKeyDown(std::uint16_t& key, TShiftState shift) override;
    bool DoHandleMouseLeave() override;
    /// The platform's drag steps: the drag carries the own drag object, and its end only
    /// forgets the remembered one; the toolkit's start and end events are never raised.
    void DoStartDrag(Platform::Ui::TDragControlObject*& dragObject) override;
    void DoEndDrag(Platform::Ui::TControlHandle target, int x, int y) override;

    QPoint GetLastMousePos() const { return FLastMouse; }

    /// Counted; the last end repaints.
    void BeginUpdate();
    void EndUpdate();
    std::int32_t GetUpdateCount() const { return FUpdateCount; }
    /// Counted; while disabled the control does not follow its parent's size.
    void DisableAlign();
    void EnableAlign();
    bool IsAlignDisabled() const { return FAlignLevel > 0; }

    TNotifyEvent OnSelectionChanged;
    TCanBeginDragEvent OnCanBeginDrag;
    TControlsDragOverEvent OnControlsDragOver;
    TControlsDropEvent OnControlsDrop;
    TControlsKeyDownEvent OnControlsKeyDown;

protected:
    /// The selection is drawn in the highlight colour while the surface has the focus, in the
    /// grey-text colour otherwise.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetSetting(Platform::Ui::TColor TTFTDrawSettings::*setting, Platform::Ui::TColor color);
    void Repaint();
    /// Asks for the frame after one that found an animation still running.
    void RequestFollowingFrame(Basecontrol::IQXMBaseControlRender& renderer);
    void SaveScrollAnchor();
    void ApplyScrollAnchor();
    void ClearSelection();

    const bool FRenderThread;
    bool FRepainting = false;
    bool FFollowingFramePending = false;
    double FZoom = 1.0;
    std::int32_t FViewWidth = 255;
    std::int32_t FViewHeight = 255;
    float FScaleX = 4.0f;
    float FScaleY = 4.0f;
    std::int32_t FGripSize = 1;
    QPoint FLastMouse;
    /// Scroll positions and mouse point in view units, recorded before a zoom.
    std::int32_t FAnchorScrollX = 0;
    std::int32_t FAnchorScrollY = 0;
    std::int32_t FAnchorMouseX = 0;
    std::int32_t FAnchorMouseY = 0;
    TTFTDrawSettings FSettings;
    std::uint32_t FBackgroundARGB = 0xFF000000;
    Platform::Ui::TColor FFontColor = Platform::Ui::clWindowText;
    float FHeightFactor = 1.0f;
    Qxmutil_ns::TQXMSyncObject FRenderLock;
    Qxmutil_ns::TQXMSyncObject FSelectionLock;
    Qxmutil_ns::TQXMSyncObject FDragLock;
    std::unique_ptr<TTFTControlGLDrawer> FDrawer;
    Qvd_ns::ITFTView* FView = nullptr;
    std::vector<Qvd_ns::ITFTControl*> FSelected;
    std::unique_ptr<TQXMTFTCtrlDragObject> FOwnDrag;
    Qxm_ctrls::TQXMEditCtrlDragObject* FCurrentDrag = nullptr;
    TTFTForeignDrag FForeignDrag;
    std::int32_t FUpdateCount = 0;
    std::int32_t FAlignLevel = 0;
};

}  // namespace Qxmtftgui
