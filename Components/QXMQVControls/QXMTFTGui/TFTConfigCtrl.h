#pragma once

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qvd_ns {
class ITFTControl;
class ITFTView;
}  // namespace Qvd_ns

namespace Qxmtftgui {

/// Shows one TFT view: its display area inside a frame with the outlines of its controls, or
/// the empty frame while no view is bound. The controls it shows selected are drawn
/// highlighted; a click selects the control under the mouse (Ctrl adds or removes it).
class TTFTControlGLDrawer;

class TTFTConfigCtrl : public QWidget, public ITFTDrawerSurface, public Basecontrol::IQXMBaseControl
{
public:
    using TNotifyEvent = std::function<void(TTFTConfigCtrl* sender)>;
    /// A key reached the control; a handler that takes it sets the key to 0.
    using TKeyEvent = std::function<void(
        TTFTConfigCtrl* sender, Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift)>;
    using TStartDragEvent =
        std::function<void(TTFTConfigCtrl* sender, Platform::Ui::TDragControlObject*& dragObject)>;
    using TDragOverEvent = std::function<void(TTFTConfigCtrl* sender,
                                              Platform::Ui::TDragControlObject* source,
                                              QPoint point,
                                              Platform::Ui::TDragState state,
                                              bool& accept)>;
    using TDragDropEvent = std::function<void(
        TTFTConfigCtrl* sender, Platform::Ui::TDragControlObject* source, QPoint point)>;
    using TEndDragEvent = std::function<void(TTFTConfigCtrl* sender, QWidget* target)>;

    explicit TTFTConfigCtrl(QWidget* parent = nullptr);
    ~TTFTConfigCtrl() override;

    /// Binds the view (null unbinds), forgets the selection and repaints.
    void SetTFTView(Qvd_ns::ITFTView* view);
    Qvd_ns::ITFTView* GetTFTView() const { return FView; }

    /// Marks a control of the view selected or not; nothing for null.
    void SetControlSelected(Qvd_ns::ITFTControl* control, bool selected);
    bool IsControlSelected(const Qvd_ns::ITFTControl* control) const;
    void ClearSelectedControls();
    const std::vector<Qvd_ns::ITFTControl*>& GetSelectedControls() const { return FSelected; }
    /// Tells OnSelectionChanged that the user changed the selection.
    void SelectionChanged();

    /// Read under the selection lock: the drawer asks it from the render thread.
    bool IsSelected(const Qvd_ns::ITFTControl* control) override;
    /// No drag runs on the surface yet.
    ITFTDrawerDrag* GetCurrentDragObject() override { return nullptr; }
    /// Null clears; a plain click on an unselected control selects it alone, on a selected one
    /// keeps the selection; with add a selected control is removed, another appended. Answers
    /// whether the selection changed; unless silent a change is notified.
    bool SelectControl(Qvd_ns::ITFTControl* control, bool add, bool silent);
    /// Every control of the view of the control's element type, then notified.
    void SelectSameType(Qvd_ns::ITFTControl* control);
    bool DeselectControl(Qvd_ns::ITFTControl* control);
    /// OnSelectionChanged, then a repaint.
    void NotifySelectionChanged();

    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 2.0;
    double GetZoom() const { return FZoom; }
    /// Clamped to MinZoom .. MaxZoom.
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
    /// Surface pixels (view units × 4 × zoom) to view units, truncated toward zero.
    Qvd_ns::TTFTPoint ScreenToView(std::int32_t x, std::int32_t y) const;
    /// Whether the surface pixel lies on the resizable control's bottom-right grip: the
    /// triangle whose legs are the grip factor × 5 view units.
    bool IsOnResizeGrip(const Qvd_ns::ITFTControl* control, std::int32_t x, std::int32_t y) const;
    /// The view's size at the zoom (255 x 255 units without a view); the height follows the
    /// width's ratio, 0 for a view without height.
    void GetControlSize(int& width, int& height) override;

    // The frames of the drawer: the surface is the renderer's control.
    std::int32_t QueryInterface(const Platform::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    Platform::UString GetControlID() override { return u"TFTConfigCtrl"; }
    Basecontrol::IQXMBaseControlRender* CreateRenderer() override;
    bool DestroyRenderer(Basecontrol::IQXMBaseControlRender*& renderer) override;
    Basecontrol::IQXMBaseControlRender* GetRenderer() override { return FRenderer.get(); }
    void DoRepaint() override { update(); }
    /// One frame of the view through the drawer, under the render lock.
    void Render(Basecontrol::IQXMBaseControlRender* renderer) override;
    void PrepareRender() override {}
    void RenderFinished() override {}
    void SetControlSize(int& /*width*/, int& /*height*/) override {}
    /// Draws one frame at once and paints it into the canvas with its top-left at (x, y); the
    /// surface stays in canvas mode from then on. The scale changes nothing.
    void PaintTo(int x, int y, QPainter* canvas, double scale);
    TTFTControlGLDrawer* GetDrawer() const { return FDrawer.get(); }
    const TTFTDrawSettings& GetDrawSettings() const { return FSettings; }
    /// What the last left click on a control would drag: 0 nothing, 4 move, 5 resize, with
    /// the grab offset in view units.
    std::int32_t GetPressMode() const { return FPressMode; }
    Qvd_ns::TTFTPoint GetPressOffset() const { return FPressOffset; }

    /// Counted; the last end repaints.
    void BeginUpdate();
    void EndUpdate();
    std::int32_t GetUpdateCount() const { return FUpdateCount; }
    /// Counted; while disabled the control does not follow its parent's size.
    void DisableAlign();
    void EnableAlign();
    bool IsAlignDisabled() const { return FAlignLevel > 0; }

    /// The control's own handling of a key; answers whether it took the key. The designer
    /// itself takes none yet.
    virtual bool HandleOwnKey(Platform::Ui::TVirtualKey key, Platform::Ui::TShiftState shift);
    /// Delivers a key as the keyboard would: own handling first, then OnKeyDown when it was
    /// not taken. Answers the key as it is afterwards (0 once taken).
    Platform::Ui::TVirtualKey KeyDown(Platform::Ui::TVirtualKey key,
                                      Platform::Ui::TShiftState shift);

    /// The control of the view under the point of the widget; null when none.
    Qvd_ns::ITFTControl* ControlAt(QPoint point) const;
    /// Where a raster rectangle of the view lies in the widget.
    QRect RasterToWidget(std::int32_t left,
                         std::int32_t top,
                         std::int32_t right,
                         std::int32_t bottom) const;

    TNotifyEvent OnSelectionChanged;
    TKeyEvent OnKeyDown;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    /// The selection is drawn in the highlight colour while the surface has the focus, in the
    /// grey-text colour otherwise.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetSetting(Platform::Ui::TColor TTFTDrawSettings::*setting, Platform::Ui::TColor color);
    QRect DisplayRect() const;
    double Scale() const;

    Qvd_ns::ITFTView* FView = nullptr;
    double FZoom = 1.0;
    float FScaleX = 4.0f;
    float FScaleY = 4.0f;
    std::int32_t FGripSize = 1;
    std::int32_t FPressMode = 0;
    Qvd_ns::TTFTPoint FPressOffset;
    Qxmutil_ns::TQXMSyncObject FRenderLock;
    Qxmutil_ns::TQXMSyncObject FSelectionLock;
    TTFTDrawSettings FSettings;
    std::uint32_t FBackgroundARGB = 0xFF000000;
    std::unique_ptr<Basecontrol::IQXMBaseControlRender> FRenderer;
    std::unique_ptr<TTFTControlGLDrawer> FDrawer;
    std::vector<Qvd_ns::ITFTControl*> FSelected;
    std::int32_t FUpdateCount = 0;
    std::int32_t FAlignLevel = 0;
};

}  // namespace Qxmtftgui
