#pragma once

#include "EmbedViewContext.h"
#include "PaintCmdListContext.h"
#include "PaintCmdStorage.h"
#include "UPCellAction.h"
#include "UPCmdFormatters.h"
#include "UPDataNode.h"
#include "UPKeyImages.h"
#include "UPPaintCmd.h"
#include "UPPublishedProps.h"
#include "UPainterModes.h"

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Loop/LoopTimer.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Cursor.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/UnitPainterIntf.h>
#include <QXMQVLogic/QVControls/UnitsEditViewIntf.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class QMenu;
class QObject;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace Bo_ns {
class IBlockObject;
class IHWInfoDB;
}  // namespace Bo_ns

namespace Controls {
class GpGraphics;
class GpMatrix;
class TCanvas;
struct RectF;
}  // namespace Controls

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qxmtftgui {
class TTFTConfigCtrl;
}  // namespace Qxmtftgui

namespace Qvd_ns {

class IIOUnit;
class ITFTView;

/// What the painter shows.
constexpr std::int32_t upvNothing = 1;
constexpr std::int32_t upvPart = 2;
constexpr std::int32_t upvUnit = 4;

/// Embedded views nested deeper than this are not expanded: a database whose parts embed
/// each other would otherwise recurse without end.
constexpr std::uint32_t MaxEmbedViewDepth = 16;

/// The owner-drawn control that shows a hardware unit, panel or part of the hardware database
/// as paint commands. Its state changes on the main thread under the painter's lock, which
/// the render thread takes for a whole frame; events and repaints follow the release.
/// Build it with TQXMBaseControl::Create<TQXMUnitPainter>(…).
class TQXMUnitPainter : public Basecontrol::TQXMBaseControl,
                        public IQXMUnitPainterCmdsClient,
                        public Qvlogic_ns::IQXMUnitPainter,
                        public Qvlogic_ns::TQXMUnitsEditViewInterf
{
public:
    using TNotifyEvent = std::function<void(TQXMUnitPainter* sender)>;
    using TLinkedNodeEvent = std::function<bool(TQXMUnitPainter* sender, TQxmUPDataNode& node)>;

    /// designTime: the owner is in the form designer, so the painter starts only in
    /// AfterConstruction and shows its placeholder.
    explicit TQXMUnitPainter(QWidget* owner = nullptr, bool designTime = false);
    ~TQXMUnitPainter() override;
    TQXMUnitPainter(const TQXMUnitPainter&) = delete;
    TQXMUnitPainter& operator=(const TQXMUnitPainter&) = delete;

    // Reference counting is the widget tree's: no count ever frees the painter.
    std::int32_t QueryInterface(const Platform::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return TQXMBaseControl::AddRef(); }
    std::int32_t Release() override { return TQXMBaseControl::Release(); }

    /// The name, or "QXMUNITPAINTER" without one.
    Platform::UString GetControlID() override;
    /// The painter shows no drag image of its own: always null.
    void* GetDragImages() const { return nullptr; }
    Basecontrol::IQXMBaseControlRender* CreateRenderer() override;
    bool DoHandleMessage(Platform::TMessage& message) override;

    /// Once; later calls do nothing.
    void InitPainter();
    bool IsPainterInitialized() const { return FMatrix != nullptr; }
    bool IsDesignTime() const { return FDesignTime; }

    /// Under the lock; the old client is told it is detached, the new one attached.
    void SetCommandsClient(IQXMUnitPainterCmdsClient* client);
    IQXMUnitPainterCmdsClient* GetCommandsClient() const { return FCmdsClient; }

    // The painter as its own commands client.
    void OnCmdsClientAttach() override {}
    void OnCmdsClientDetach() override {}
    void BeginDataNodes() override;
    /// Drops the nodes the host has not selected and unlinks the others, so a rebuild can
    /// select them again.
    void ClearDataNodes() override;
    void EndDataNodes() override;
    std::int32_t CreateLinkedDataNode(TPaintCmd& cmd) override;
    void FreeLinkedDataNode(TPaintCmd& cmd, std::int32_t node) override;
    TUPDataNodesQueu& GetDataNodes() { return FDataNodes; }

    // Data and part views.
    /// Under the lock: the database, its connector parameters and the rebuild's database.
    void SetDataBase(Bo_ns::IHWInfoDB* db);
    Bo_ns::IHWInfoDB* GetDataBase() const { return FHWInfoDB; }
    /// Rebuilds the lists for a project unit (when it is a live I/O unit) or a bare part;
    /// true when the part has a view of the type. Holds the lock for the whole rebuild.
    bool SetPartView(Bo_ns::IBlockObject* unit,
                     Hwinfo_ns::IHWPartInfo* part,
                     bool fit,
                     const Controls::TPoint& position,
                     float zoom,
                     std::uint32_t viewType);
    /// A Rect command of the rectangle; kind 2 files it among the tools. The stored command.
    TPaintCmd* AddRectCmd(TPaintCmdStorage& storage,
                          const Controls::TRect& rect,
                          std::uint32_t brushColor,
                          const Controls::PointF& rotationCenter,
                          float rotationAngle,
                          std::int32_t kind,
                          std::int32_t drawOrder,
                          const TUnitItemIdent& elemID,
                          std::uint32_t iaType,
                          std::uint32_t penColor);

    TPaintCmdStorage& GetMainStorage() { return FMainStorage; }
    TPaintCmdStorage& GetToolStorage() { return FToolStorage; }
    TPaintCmdListContext& GetMainListContext() { return FMainListContext; }
    TPaintCmdListContext* GetCurrentListContext() { return FCurrentListContext; }
    TEmbedViewContext& GetEmbedViewContext() { return FEmbedViewContext; }
    Qxmutil_ns::TQXMSyncObject& GetPainterLock() { return FLock; }
    std::int32_t GetViewSourceKind() const { return FViewSourceKind; }
    std::uint32_t GetShownViewType() const { return FShownViewType; }
    const Controls::TRect& GetDrawingBounds() const { return FDrawingBounds; }
    const Controls::TPoint& GetViewPos() const { return FViewPos; }
    std::uint32_t GetConCircleWidth() const { return FConCircleWidth; }
    std::uint32_t GetConSensOffset() const { return FConSensOffset; }
    std::int32_t GetCmdsMoveMode() const { return FCmdsMoveMode; }
    std::int32_t GetDefaultCmdsMoveMode() const { return FDefaultCmdsMoveMode; }
    /// A copy, taken under the lock.
    TPaintCmd GetSelectedCmd();
    const TPaintCmd& GetHighlightedCmd() const { return *FHighlightedCmd; }
    /// A copy of the last command the selection found in its set.
    const TPaintCmd& GetLastSelectedCmd() const { return FLastSelectedCmd; }
    const TPaintCmdPtrSet& GetSelectedCmds() const { return FSelectedCmds; }
    const TPaintCmd& GetDestDraggedCmd() const { return *FDragDestCmd; }
    const Controls::TPoint& GetMouseDownPoint() const { return FMouseDownPoint; }
    const TPaintCmd& GetMovingCmd() const { return *FMovingCmd; }
    bool GetDeletePending() const { return FDeletePending; }
    std::vector<TUnitItemIdent>& GetBlinkIdents() { return FBlinkIdents; }
    /// The painter's values a paint pass starts from, read under the lock.
    TPaintPassState GetPassState();
    /// The painter's properties by name, as a property table reads and sets them.
    Platform::Ui::IPublishedProps& GetPublishedProps() { return FPublishedProps; }

    // Published properties. Each takes the painter's lock; a setter fires its events and
    // repaint after the release, so handlers may call the painter again.
    const Platform::UString& GetIFTypeFilter() const { return FIFTypeFilter; }
    void SetIFTypeFilter(Platform::UStringView filter);
    bool GetFitToView() const override;
    void SetFitToView(bool on);
    bool GetCenterViewOn() const;
    void SetCenterViewOn(bool on);
    std::uint32_t GetBackgroundColor() const;
    void SetBackgroundColor(std::uint32_t color);
    float GetZoom() const;
    /// Clamped to MinZoom … MaxZoom; NaN and infinities are no change.
    void SetZoom(float zoom);
    float GetScreenScale() const;
    void SetScreenScale(float scale);
    /// 0 is no change.
    void SetDeltaZoom(float delta);
    bool GetZoomEnabled() const;
    void SetZoomEnabled(bool on);
    bool GetNetConnectEnabled() const;
    void SetNetConnectEnabled(bool on);
    std::uint32_t GetSelectableTypes() const;
    void SetSelectableTypes(std::uint32_t types) override;
    std::uint32_t GetEnabledPainterModes() const;
    void SetEnabledPainterModes(std::uint32_t modes) override;
    std::uint32_t GetActivePainterModes() const override;
    void SetActivePainterModes(std::uint32_t modes) override;
    /// Switches one mode bit, taking the exclusive modes off and the selectable types along;
    /// notify asks for the actions to be registered anew and a repaint. True when it changed.
    bool SetActivePainterMode(std::uint32_t mode, bool on, bool notify);
    TUPainterEditMode GetEditMode() const;
    void SetEditmode(TUPainterEditMode mode) override;
    bool GetPanOn() const;
    void SetPanOn(bool on);
    bool GetZoomClipOn() const;
    void SetZoomClipOn(bool on);
    bool GetCacheWMFBitmaps() const { return FCacheWMFBitmaps; }
    void SetCacheWMFBitmaps(bool on) { FCacheWMFBitmaps = on; }
    bool GetTransparentMode() const;
    void SetTransparentMode(bool on);
    bool GetScrollbarsEnabled() const { return FScrollbarsEnabled; }
    void SetScrollbarsEnabled(bool on) { FScrollbarsEnabled = on; }
    bool GetDragDestCmdChanged() const { return FDragDestCmdChanged; }
    bool IsRegisteredForAppMessages() const { return FRegisteredAppMessages; }

    // View settings: zoom, position, fit and centring. The Intern forms expect the lock held;
    // what they change is announced by the outermost setter once the lock is free.
    static constexpr float MinZoom = 0.01f;
    static constexpr float MaxZoom = 3.0f;
    bool SetZoomIntern(bool clearFit, float zoom);
    void SetFitToViewIntern(bool on, bool fit = true);
    bool SetActivePainterModesIntern(std::uint32_t modes);
    bool SetEnabledPainterModesIntern(std::uint32_t modes);
    void SetEnabledPainterMode(std::uint32_t mode, bool on);
    /// Pixels of the control to drawing units at the current scale and view.
    Controls::TPoint ClientToDrawing(const Controls::TPoint& pixel) const;
    void UpdateClientArea(float scale);
    /// The client area of a control of that size (a frame's layer): what the bars leave.
    void UpdateClientArea(float scale, std::int32_t width, std::int32_t height);
    bool SetViewPosIntern(const Controls::TPoint& position);
    /// Under the lock; OnModified when the view moved.
    bool DoPositionView(const Controls::TPoint& position);
    /// Copies the scroll flags into the current context and keeps a wider or taller drawing
    /// from starting right of or below the control's origin.
    void UpdateScrollInfos();
    void CenterView();
    bool FitAndCenterView() override;
    /// Zooms and moves the view onto the commands of the nodes; an empty queue changes
    /// nothing. Always false.
    bool ZoomToCmds(const TUPDataNodesQueu& nodes);
    Controls::TRect GetViewPaintRect() const;
    void DoHandleResize() override;
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    std::int32_t GetClientWidth() const { return FClientWidth; }
    std::int32_t GetClientHeight() const { return FClientHeight; }
    bool GetDrawingWider() const { return FDrawingWider; }
    bool GetDrawingTaller() const { return FDrawingTaller; }
    void SetRegisterAction(bool on);
    bool GetRegisterAction() const;
    /// The cursor the painter gave itself last (crDefault at start).
    Platform::Ui::TCursor GetControlCursor() const { return FControlCursor; }

    // Panning by switch and by the platform's middle button.
    bool SetPanOnIntern(bool on);
    bool GetIsPanning() override;
    bool StartPanning() override;
    void StopPanning() override;

    // Zoom to a dragged rectangle, in client pixels.
    void AddZoom2ClipRectCmd(const Controls::TPoint& pixel);
    void UpdateZoom2ClipRectCmd(const Controls::TPoint& pixel);
    void StopZoom2ClipRect();
    TPaintCmdListContext& GetToolListContext() { return FToolListContext; }
    /// The zoom rectangle being dragged; null when there is none.
    const TPaintCmd* GetZoomRectCmd() const { return FZoomRect; }

    // Colours, formatters and their selectors.
    void SetCmdFlagBrushColor(std::uint32_t flag, std::uint32_t color) override;
    void SetCmdFlagPenColor(std::uint32_t flag, std::uint32_t color) override;
    std::int32_t SetFormatter(std::uint32_t penColor, std::uint32_t brushColor) override;
    void SetPCmdFmtrSelectors(const TUPFormatterISs& selectors);
    void ResetPCmdFmtrSelectors() override;
    /// The paint pass calls it when the context is marked; the mark is cleared.
    void ApplyPCmdFmtrSelectors();
    const TUPCmdFormatters& GetCmdFormatters() const { return FCmdFormatters; }

    // Blinking.
    static constexpr std::uint32_t BlinkIntervalMs = 500;
    void SetBlinkIdents(const std::vector<TUnitItemIdent>& idents);
    void ResetBlink();
    void StartBlinkTimer();
    void OnTimerBlink();
    /// Null before the first blink.
    Platform::TLoopTimer* GetBlinkTimer() { return FBlinkTimer.get(); }

    // Diagnostics, the designer's placeholder and the export of a unit's commands.
    void DumpPaintCmdsMap(const TPaintCmdGroupMap& map);
    void InitDesignmodeBackground();
    /// The form builder sets the name; in the designer the placeholder follows it.
    void SetName(Platform::UStringView name);
    static void EnumUnitPaintCmds(Bo_ns::IBlockObject* unit,
                                  std::uint32_t viewType,
                                  IUPCmdListListener* receiver);

    // TFT views inside the drawing. The render thread never makes a widget: it only copies
    // cached view bitmaps and asks the GUI thread to cache the others.
    /// The drawer of TFT display modules.
    static void DrawTFT(TPaintCmdListContext& context,
                        Controls::GpGraphics& graphics,
                        TPaintCmd& cmd,
                        float ox,
                        float oy);
    /// Copies the view's cached bitmap into the drawing rectangle, mapped to pixels; without a
    /// cached picture it asks for caching and answers false, leaving the area untouched.
    bool DrawTFTView(TPaintCmdListContext& context,
                     Controls::GpGraphics& graphics,
                     ITFTView* view,
                     const Controls::RectF& rect);
    /// Any thread: one caching request per view until the GUI thread has taken it.
    void QueueTFTViewCaching(ITFTView* view);
    std::size_t GetTFTCachingRequestCount();
    /// GUI thread: caches the oldest requested view that still lives, asks for the next turn
    /// when more wait, and repaints.
    void HandleTFTCaching();
    /// GUI thread: renders the view off-screen through a design control into its cache
    /// bitmap at twice the view's size.
    void RequestTFTViewCaching(ITFTView* view);
    /// Only while RequestTFTViewCaching renders.
    Qxmtftgui::TTFTConfigCtrl* GetTFTDesignControl() const { return FTFTDesignControl.get(); }
    static constexpr Platform::UINT QXM_WM_TFT_CACHING = Platform::WM_USER + 41;

    // Painting. Frames are drawn by DoRender on the render thread.
    /// Places and sets the scroll bars and paints the visible ones into the renderer's draw
    /// layer; GUI thread only.
    virtual void UpdateScrollBars(Basecontrol::IQXMBaseControlRender* renderer);
    /// The current view into any canvas at pixel (x, y), always in full detail; outRect, when
    /// given, receives the painted rectangle in pixels. GUI thread.
    void
    PaintTo(std::int32_t x, std::int32_t y, Controls::TRect* outRect, Controls::TCanvas& canvas);
    /// Every command of the storage makes its pen and brush anew when next drawn.
    void FreeCmdPensAndBrushes(TPaintCmdStorage& storage);
    /// Prepares the command's colours, pen, brush and images, then calls its drawer.
    void PaintCommand(TPaintCmdListContext& context,
                      TPaintCmd& cmd,
                      Controls::GpGraphics& graphics,
                      std::uint32_t state,
                      float offsetX,
                      float offsetY);
    void PreparePaintCmd(TPaintCmdListContext& context,
                         TPaintCmd& cmd,
                         Controls::GpGraphics& graphics,
                         std::uint32_t state,
                         float offsetX,
                         float offsetY);
    /// The next frame builds a new list of cell actions.
    void SetRegisterActions(bool on) { FRegisterActions = on; }
    bool GetRegisterActions() const { return FRegisterActions; }
    /// Read under the painter's lock.
    const TUPCellActions& GetCellActions() const { return *FCellActions; }

    // Cell actions: the hit areas the last registering frame left, topmost last.
    bool FindBestAction(std::int32_t x, std::int32_t y, TUPCellAction& action, std::int32_t kind);
    bool ExistActions(std::int32_t x, std::int32_t y, TUPCellActions& actions, std::int32_t kind);
    bool RunActions(std::int32_t x, std::int32_t y, std::int32_t kind);
    bool RunBestAction(std::int32_t x, std::int32_t y, std::int32_t kind);
    /// Keeps the action's rectangle and point for the drag that may follow.
    bool RunFirstAction(std::int32_t x, std::int32_t y, std::int32_t kind);
    /// Inclusive of every edge; records the point of a hit.
    bool HitTestCellAction(TUPCellAction& action, std::int32_t x, std::int32_t y);
    const Controls::TRect& GetCellActionRect() const { return FCellActionRect; }
    const Controls::PointF& GetCellActionPoint() const { return FCellActionPoint; }
    /// Selects a command of a selectable kind (the empty command empties the selection);
    /// when that changed and notify, repaints, tells the edit controller and fires OnSelect.
    bool DoSelect(const TPaintCmd& cmd, bool notify);
    // What the cell actions run, by kind.
    bool CellActionSelect(TPaintCmd* cmd, std::int32_t param, bool run);
    bool CellActionDblClick(TPaintCmd* cmd, std::int32_t param, bool run);
    bool CellActionDragDest(TPaintCmd* cmd, std::int32_t param, bool run);
    bool CellActionRClick(TPaintCmd* cmd, std::int32_t param, bool run);
    /// Pops up on a right click on a command; the frame's, not owned.
    QMenu* RClickPopupMenu = nullptr;

    // Input (UnitPainterInput.cpp): panning, zooming, cell actions, selection, highlight.
    void DoHandleMouseMove(TShiftState Shift, int X, int Y) override;
    void
    DoHandleMouseDown(Basecontrol::TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void
    DoHandleMouseUp(Basecontrol::TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// One zoom step per vertical wheel message, however many notches it carries.
    void DoHandleMouseWheel(QWheelEvent& Message) override;
    void DoHandleKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoHandleDblClick() override;
    bool MouseLeave() override;

    // The unit view the unit edit controller drives.
    std::int32_t SetEditController(Qvlogic_ns::TQXMUnitsEditViewCBInterf* controller) override;
    Qvlogic_ns::TQXMUnitsEditViewCBInterf* GetEditController() const { return FEditController; }
    void OnEditControllerShutdown() override;
    void OnSelectedUnitPortChanged(const TUnitItemIdent& ident) override;
    TUnitItemIdent GetSelectedIdent() override;
    std::uint32_t GetSelectedType() override;
    TUnitItemIdent GetDestDraggedID() override;
    std::uint32_t GetDestDraggedType() override;
    std::int32_t UpdateView() override;
    /// Enters the lock and keeps it until EndDeleteUnit, on the same thread.
    void BeginDeleteUnit() override;
    void EndDeleteUnit() override;
    /// The selected element's unit, with its item only for embedded commands and for keys,
    /// displays and encoders.
    TUnitItemIdent GetSelectedID();

    /// Shows nothing and forgets what was drawn; 0.
    std::int32_t ClearPainter();
    IIOUnit* GetDrawUnit();
    Hwinfo_ns::IHWPartInfo* GetDrawPartInfo();
    std::uint32_t GetViewTypeID();
    /// False while a drag runs; selects the first selectable command of the element.
    bool SetSelectedUnitPort(const TUnitItemIdent& ident);
    /// Under the lock; the empty command empties the selection, a command of the set leaves it
    /// while multi-selecting, another joins it (alone unless multi-selecting). True on change.
    bool SetSelectedCmd(const TPaintCmd& cmd);
    bool DoReSelect(const TPaintCmd& cmd, bool notify);
    /// Element, kind, embedded child and parent: what survives a rebuild of the lists.
    static bool IsSameCommand(const TPaintCmd& a, const TPaintCmd& b);
    bool DoHighlight(const TPaintCmd& cmd);
    /// Marks every command of the element and kind; OnHighlight when it changed.
    bool SetHighlightedCmd(const TPaintCmd& cmd);
    /// The number of selected commands with a data node; list, when given, receives them.
    std::int32_t GetSelectedDataNodes(TUPDataNodesPtrQueu* list);
    /// The selection becomes the commands of the data nodes the host marks selected.
    void ReSelectHostSelectedNodes();
    /// Repaints with new hit areas when the view moved.
    void SetViewPosition(const Controls::TPoint& position);
    /// The default and the current move mode.
    void SetCmdsMoveMode(std::int32_t mode);
    void SetCmdsMoveModeIntern(std::int32_t mode);
    /// Records the moving command; false unless a move mode applies.
    bool StartCommandMove(const TPaintCmd& cmd);
    bool DoCommandMove(std::int32_t x, std::int32_t y);
    bool EndCommandMove();
    /// The information box of the highlighted command among the context's tools.
    void AddCmdInfoText(TPaintCmdListContext& context);

    // Drags (UnitPainterDrag.cpp): the destination under the mouse, the actions a dragged
    // unit switches off, compatible marks, and what the drag ends with.
    /// Under the lock; the flag of a changed destination is set only by a change.
    bool SetDestDragged(const TPaintCmd& cmd);
    /// The callback of every drag-over hit area.
    bool DoUnitDragOver(const TPaintCmd& cmd);
    void ResetDragDestCmdChanged();
    /// The destination's data node; null without one.
    TQxmUPDataNode* GetDragOverHitNode();
    /// Marks the commands of the idents as compatible destinations from the next frame on.
    void SetCompatibleIdents(const std::vector<TUnitItemIdent>& idents);
    /// The paint pass's step while the compatible idents are marked changed.
    void ApplyCompatibleIdents();
    /// Switches the drag-over actions of the dragged unit and what hangs on it.
    bool SetDragOverActions(bool enabled);
    /// The actions of the type on the ident's commands, with the members of its list group
    /// and the embedded children (withSub); true when one changed at this level.
    bool SetCellActionsEnabled(std::int32_t type,
                               bool withSub,
                               bool enabled,
                               const TUnitItemIdent& ident);
    /// What a drag from the selected command carries.
    TUnitItemIdent GetSrcDraggedUnitID(bool useStartIdent);
    void DoStartDrag(Platform::Ui::TDragControlObject*& DragObject) override;
    void DoHandleDragOver(Platform::Ui::TDragControlObject* Source,
                          int X,
                          int Y,
                          Basecontrol::TDragState State,
                          bool& Accept) override;
    void DoHandleDragDrop(Platform::Ui::TDragControlObject* Source, int X, int Y) override;
    void DoEndDrag(Platform::Ui::TControlHandle Target, int X, int Y) override;
    void DoHandleDragCanceled() override;
    /// The enabled modes, drag-over actions, destination and compatible marks as before.
    void EndPartDrag();

    // Published events (OnClick and OnDragDrop are the base control's).
    TNotifyEvent OnSelect;
    TNotifyEvent OnHighlight;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnRClick;
    TNotifyEvent OnAutoFitChanged;
    TNotifyEvent OnAutoCenterChanged;
    TNotifyEvent OnEnabledModesChanged;
    TNotifyEvent OnActiveModesChanged;
    TNotifyEvent OnModified;
    TNotifyEvent OnDelete;
    TNotifyEvent OnInsert;
    TNotifyEvent OnSelectableTypesChanged;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnEnter;
    std::function<void(TQXMUnitPainter* sender, float x, float y)> OnDiagramPosChanged;
    TLinkedNodeEvent OnLinkedNodeInit;
    TLinkedNodeEvent OnLinkedNodeFree;
    std::function<void(TQXMUnitPainter* sender,
                       Platform::Ui::TDragControlObject* source,
                       Basecontrol::TDragState state,
                       TShiftState shift,
                       bool& accept)>
        OnDragOver;
    std::function<void(TQXMUnitPainter* sender, const TQxmUPDataNode& node, bool& allowed)>
        OnDragAllowed;

    /// The base control's step, then InitPainter; in the designer also the design defaults.
    /// Public so that Create reaches it through the painter's type.
    void AfterConstruction() override;

protected:
    bool event(QEvent* event) override;
    void DoRender(Basecontrol::IQXMBaseControlRender* renderer) override;

private:
    bool Matches(TUPCellAction& action, std::int32_t x, std::int32_t y, std::int32_t kind);
    void PaintCmdList(TPaintCmdListContext& context,
                      std::uint32_t identity,
                      Controls::GpGraphics& graphics,
                      float offsetX,
                      float offsetY);
    void PaintCmdListDrawTools(TPaintCmdListContext& context, Controls::GpGraphics& graphics);
    /// The pass values under the lock, without asking any widget.
    TPaintPassState FrameState();
    // The settings' lock scope and what they owe after it (UnitPainterSettings.cpp).
    class TSettingsLock;
    // What a setter owes once the lock is free, fired in this order.
    static constexpr std::uint32_t oweAutoFit = 0x01;
    static constexpr std::uint32_t oweAutoCenter = 0x02;
    static constexpr std::uint32_t oweEnabledModes = 0x04;
    static constexpr std::uint32_t oweActiveModes = 0x08;
    static constexpr std::uint32_t oweSelectableTypes = 0x10;
    static constexpr std::uint32_t oweModified = 0x20;
    static constexpr std::uint32_t oweRepaint = 0x40;
    void Owe(std::uint32_t events) { FPendingEvents |= events; }
    void FirePendingEvents();
    void SetControlCursor(Platform::Ui::TCursor cursor);
    Controls::TPoint AnchorPixel() const;
    float FittingZoom() const;
    float FittingZoom(double width, double height) const;
    Controls::TPoint CenteredViewPos() const;
    Controls::TPoint CenteredViewPos(double width, double height) const;
    bool DoPositionViewIntern(const Controls::TPoint& position);
    void SetSelectableTypesIntern(std::uint32_t types);
    bool SetActivePainterModeIntern(std::uint32_t mode, bool on, bool notify);
    void SetEditmodeIntern(TUPainterEditMode mode);
    void CenterViewIntern();

    void PublishProperties();
    void RegisterAppMessages(bool on);
    void HandleAppNotification(const Platform::TMessage& message);
    /// Expects the lock held.
    bool SetCellActionsEnabledIntern(std::int32_t type,
                                     bool withSub,
                                     bool enabled,
                                     const TUnitItemIdent& ident,
                                     std::set<std::uint32_t>& visited);
    /// The press point in the low and high word of a posted left-button release.
    void PostReleaseAtMouseDown();
    bool CommandMoveApplies() const;

    // The builders of the lists, under the lock.
    bool AddPartViewCmds(TEmbedViewContext& context,
                         IIOUnit* unit,
                         Hwinfo_ns::IHWPartInfo* part,
                         const TEmbedOffsets* offsets,
                         const TUnitItemIdent& parentIdent,
                         std::uint16_t parentPort,
                         const Controls::TPoint& position);
    /// view and subUnits are the embedding part's.
    bool AddEmbeddedView(TEmbedViewContext& context,
                         TPaintCmd& cmd,
                         IIOUnit* unit,
                         Hwinfo_ns::IHWPartInfo* part,
                         Hwinfo_ns::IHWPartView* view,
                         const TEmbedSubUnits& subUnits);
    /// The view of the unit mounted at the command's port, drawn where the command is.
    bool AddMountedView(TEmbedViewContext& context, TPaintCmd& cmd, IIOUnit& mounted);
    /// One level deeper, or false (logged once) when the views nest too deep.
    bool EnterEmbedding(TEmbedViewContext& context, Hwinfo_ns::IHWPartInfo& part);
    void StoreViewCmd(TEmbedViewContext& context,
                      TPaintCmd& cmd,
                      IIOUnit* unit,
                      std::uint16_t parentPort,
                      Hwinfo_ns::IHWPartView* view);
    void AddKeyCmds(TEmbedViewContext& context,
                    Hwinfo_ns::IHWPartInfo* part,
                    IIOUnit* unit,
                    const TEmbedOffsets* offsets,
                    const TUnitItemIdent& parentIdent,
                    const Controls::TPoint& position);
    void AddDisplayCmds(TEmbedViewContext& context,
                        Hwinfo_ns::IHWPartInfo* part,
                        IIOUnit* unit,
                        const TEmbedOffsets* offsets,
                        const TUnitItemIdent& parentIdent,
                        const Controls::TPoint& position);
    void AddEncoderCmds(TEmbedViewContext& context,
                        Hwinfo_ns::IHWPartInfo* part,
                        IIOUnit* unit,
                        const TEmbedOffsets* offsets,
                        const TUnitItemIdent& parentIdent,
                        const Controls::TPoint& position);
    /// What keys, displays and encoders share once their command is made.
    /// A project unit's key: the backpress picture when its part shows one, the label of
    /// the key of the number that the unit carries.
    void ApplyProjectKey(TPaintCmd& cmd, IIOUnit& unit, std::uint32_t number, bool backpress);
    void StoreElementCmd(TEmbedViewContext& context,
                         TPaintCmd& cmd,
                         const TEmbedOffsets* offsets,
                         const TUnitItemIdent& parentIdent,
                         const Controls::TPoint& position);

    // 2. Painter-mode words.
    std::uint32_t FEnabledModes = upeDefaultModes;
    std::uint32_t FRequestedEnabledModes = upeDefaultModes;
    std::uint32_t FActiveModes = upeDefaultModes & upeInitiallyActiveMask;
    bool FTransparentMode = false;
    // 3. Client area.
    std::int32_t FClientWidth = 0;
    std::int32_t FClientHeight = 0;
    bool FDrawingWider = false;
    bool FDrawingTaller = false;
    std::int32_t FVScrollWidth = 0;
    std::int32_t FHScrollHeight = 0;
    QScrollBar* FHorzScrollBar = nullptr;
    QScrollBar* FVertScrollBar = nullptr;
    // 4. What is shown.
    Bo_ns::IHWInfoDB* FHWInfoDB = nullptr;
    std::uint32_t FShownViewType = 0;
    Platform::UString FIFTypeFilter;
    TUnitItemIdent FItemIdent;
    // 5. Command references: never null, the empty command stands for none.
    const TPaintCmd* FMovingCmd = &EmptyPaintCmd();
    const TPaintCmd* FSelectedCmd = &EmptyPaintCmd();
    TPaintCmdPtrSet FSelectedCmds;
    const TPaintCmd* FDragDestCmd = &EmptyPaintCmd();
    bool FDragDestCmdChanged = false;
    const TPaintCmd* FHighlightedCmd = &EmptyPaintCmd();
    /// The last mouse point, in client pixels.
    Controls::TPoint FPoint;
    /// Where the last press of the left button was, in client pixels.
    Controls::TPoint FMouseDownPoint;
    // 6. Scale and position.
    std::uint32_t FGdiToken = 0;
    float FScreenScale = 1;
    float FZoom = 1;
    Controls::TPoint FViewPos;
    Controls::TRect FDrawingBounds;
    /// The key caps' pictures; before the storages, whose key commands give them back.
    TUPKeyImages FKeyImages;
    // 7. - 11. Storages, lock, cell actions, rebuild state, list contexts.
    TPaintCmdStorage FMainStorage;
    TPaintCmdStorage FToolStorage;
    Qxmutil_ns::TQXMSyncObject FLock;
    std::unique_ptr<TUPCellActions> FCellActions;
    TEmbedViewContext FEmbedViewContext;
    TPaintCmdListContext* FCurrentListContext = nullptr;
    TPaintCmdListContext FMainListContext;
    TPaintCmdListContext FToolListContext;
    std::mutex FTFTCachingLock;
    std::vector<Bo_ns::IBlockObject*> FTFTCachingRequests;
    std::unique_ptr<Qxmtftgui::TTFTConfigCtrl> FTFTDesignControl;
    // 12. Interaction state.
    std::int32_t FCmdsMoveMode = ucmUnknown;
    std::int32_t FDefaultCmdsMoveMode = ucmUnknown;
    std::uint32_t FEditMode = upeOff;
    std::uint32_t FConCircleWidth = 200;
    std::uint32_t FConSensOffset = 0;
    std::uint32_t FSelectableTypes = ipaDefaultSelectable;
    std::int32_t FViewSourceKind = 0;
    std::uint32_t FBackgroundColor = 0;
    // 13. Drawing objects made by InitPainter.
    std::unique_ptr<Controls::GpMatrix> FMatrix;
    Controls::TRect FCellActionRect;
    Controls::PointF FCellActionPoint;
    // 14. Links and settings.
    bool FCacheWMFBitmaps = true;
    std::unique_ptr<TPaintCmd> FZoomRectCmd;
    std::vector<TUnitItemIdent> FBlinkIdents;
    TUPFormatterISs FFormatterSelectors;
    bool FRegisterActions = false;
    TUPCmdFormatters FCmdFormatters;
    IQXMUnitPainterCmdsClient* FCmdsClient = nullptr;
    TUPDataNodesQueu FDataNodes;
    bool FPartViewUpdate = false;
    bool FScrollbarsEnabled = true;
    bool FRegisteredAppMessages = false;

    bool FDesignTime = false;
    /// The widget's enabled state as the render thread may read it.
    std::atomic<bool> FControlEnabled = true;
    TUPPublishedProps FPublishedProps;

    // View settings and modes.
    std::uint32_t FSavedEditMode = 0;
    std::uint32_t FPanSavedExclusive = 0;
    std::uint32_t FPanSavedSelectable = 0;
    std::uint32_t FClipSavedExclusive = 0;
    std::uint32_t FClipSavedEnabled = 0;
    bool FPanning = false;
    Platform::Ui::TCursor FControlCursor = 0;
    /// Points into the tool storage while a zoom rectangle is dragged.
    TPaintCmd* FZoomRect = nullptr;
    Controls::TPoint FZoomRectStart;
    /// Events and the repaint the settings owe, fired once the outermost setter let go of
    /// the lock.
    std::uint32_t FPendingEvents = 0;
    std::uint32_t FSettingsDepth = 0;
    std::unique_ptr<Platform::TLoopTimer> FBlinkTimer;

    // Interaction.
    Qvlogic_ns::TQXMUnitsEditViewCBInterf* FEditController = nullptr;
    TPaintCmd FLastSelectedCmd;
    bool FDeletePending = false;
    /// The thread that holds the lock from BeginDeleteUnit.
    std::uint32_t FDeleteThread = 0;
    /// A left-button pan drag has passed its threshold.
    bool FDragPanning = false;
    /// The dragged unit whose drag-over areas stay off until the drag ends.
    bool FDragOverOff = false;
    TUnitItemIdent FDragOverOffIdent;
};

}  // namespace Qvd_ns
