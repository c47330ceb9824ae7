/*
 * Draws a unit's stored paint commands, either as a frame of the control or onto a caller's canvas
 * at an offset. Both paths take FLock, copy the painter's fields into a pass state, hand it to the
 * list context with BeginPass and set one transform for view and scale. Then they walk command
 * groups, and each command is prepared (colours, brush, pen, picture) before the drawer for its
 * type runs. Prepared objects stay on the commands between frames, so most of the care here goes
 * into deciding when they are stale. The scroll bars are placed and drawn separately, once a frame
 * is done.
 */
#include "KeyDrawer.h"
#include "UPCellAction.h"
#include "UPDrawers.h"
#include "UnitPainter.h"

#include <Components/Controls/BaseControl/BaseControlRender.h>
#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/Controls/Graphics/GpMatrix.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t FrameLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t FrameLogError = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError;

// The state bits worked out anew for each command in each pass. When they differ from the bits
// stored on the command, PreparePaintCmd drops its brush and pen.
constexpr std::uint32_t PassStateBits = upsSelected | upsDragDestination;
/// The top byte of a brush colour that asks for a gradient.
constexpr std::uint32_t ViewGradientBrush = 0x80;
// This gradient spans the command's own rectangle, while 0x80 spans the whole client area. In
// 0x81336699 the top byte picks the gradient and the colour used is 0xFF336699.
constexpr std::uint32_t OwnGradientBrush = 0x81;

/// The drawing surface the database renders pictures for: always usable, at the layout
/// resolution.
class TPainterReferenceGraphics final : public Platform::Ui::IReferenceGraphics
{
public:
    bool IsOk() const override { return true; }
    double GetDpiX() const override { return 96.0; }
};

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3; a plain cast would cut both
// towards zero.
std::int32_t RoundToInt(float value)
{
    return static_cast<std::int32_t>(std::lround(value));
}

/// The frame's world transform: a drawing point is moved by the view, then scaled.
Controls::GpMatrix ViewTransform(float scale, const Controls::TPoint& view)
{
    // Both steps are prepended, so the one added last acts first on a point. With scale 2 and view
    // X 10, a point at 5 lands at (5 + 10) * 2 = 30. Appending the move instead would give 5 * 2 +
    // 10 = 20 and turn the view position into pixels.
    Controls::GpMatrix matrix;
    matrix.Scale(scale, scale, Controls::GpMatrixOrder::Prepend);
    matrix.Translate(static_cast<float>(view.X), static_cast<float>(view.Y),
                     Controls::GpMatrixOrder::Prepend);
    return matrix;
}

/// A drawer's fault ends its list, never the frame.
template <class TStatement>
void PaintGuarded(const char* text, TStatement statement)
{
    // Whatever still leaves the guarded scope is dropped here, so the caller goes on with the next
    // group. Commands drawn before the fault stay on the canvas; the rest of that list is left out
    // of this frame.
    try {
        QXM_GUARDED_SCOPE(statement(), text, record);
    } catch (...) {
    }
}

}  // namespace

// Gathers the painter's fields for one pass. Both callers hold FLock and pass the result on to
// BeginPass. Selection and Formatters are addresses of the painter's own members, so the state
// must not outlive the painter.
TPaintPassState TQXMUnitPainter::FrameState()
{
    TPaintPassState state;
    state.ScreenScale = FScreenScale;
    state.Zoom = FZoom;
    state.ViewPos = FViewPos;
    state.DrawingRect = FDrawingBounds;
    state.ClientWidth = FClientWidth;
    state.ClientHeight = FClientHeight;
    state.HorzScroll = FDrawingWider;
    state.VertScroll = FDrawingTaller;
    state.Panning = GetIsPanning();
    state.SelectableTypes = FSelectableTypes;
    state.CacheWMFBitmaps = FCacheWMFBitmaps;
    state.ActiveModes = FActiveModes;
    state.ConCircleWidth = FConCircleWidth;
    state.SelectedCmd = FSelectedCmd;
    state.DragDestCmd = FDragDestCmd;
    state.MovingCmd = FMovingCmd;
    state.Selection = &FSelectedCmds;
    state.Formatters = &FCmdFormatters;
    return state;
}

// Draws one frame in a fixed order: background, the groups of the main list, its tools, then the
// tools of an overlay list. If there is no current list, canvas, storage or transform, nothing is
// drawn, but the scroll bar message is still sent when a window handle and a renderer exist.
void TQXMUnitPainter::DoRender(Basecontrol::IQXMBaseControlRender* renderer)
{
    Qxminfo_ns::LogMessage(FrameLogDebug, u"%s (%p)", u"TQXMUnitPainter::DoRender",
                           static_cast<const void*>(this));
    const Qxminfo_ns::TQXMFI trace(u"TQXMUnitPainter::DoRender");
    Controls::TCanvas* canvas = renderer ? renderer->GetCanvas() : nullptr;
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        // The drawing is always the main list's; a current list of its own (the zoom
        // rectangle's) only adds its commands on top. Its tools live until the drag ends, so
        // the pass must not clear them.
        TPaintCmdListContext* context = FCurrentListContext ? &FMainListContext : nullptr;
        // Null when the main list is itself the current one, so its tools are not drawn twice.
        TPaintCmdListContext* overlay =
            FCurrentListContext != &FMainListContext ? FCurrentListContext : nullptr;
        if (context && context->Storage && context->Transform && canvas) {
            // Comes before FrameState, which copies the client size and scroll flags into the
            // pass; called later, its effect would miss this frame.
            if (Qxmpaint_ns::TPaintBufferInfo* layer = renderer->GetDrawBuffer())
                UpdateClientArea(FScreenScale * FZoom, layer->Description.Width,
                                 layer->Description.Height);
            if ((context->ContextFlags & pcxCompatibleChanged) != 0)
                ApplyCompatibleIdents();
            context->BeginPass(FrameState(), canvas);
            // The main list's tools last for one frame. Anything meant for the tool group has to
            // be added after this line and before PaintCmdListDrawTools runs below.
            context->Storage->ClearTools();
            context->Storage->ApplyFormatterSelectors(FFormatterSelectors);
            if ((FActiveModes & upeShowCmdInfo) != 0)
                AddCmdInfoText(*context);

            // Nothing is selectable while a pan lasts, so a pass then would leave no hit areas.
            // The press that starts a pan hit-tests after starting it, and this thread may
            // draw in between: the areas wait for the first pass after the pan.
            std::unique_ptr<TUPCellActions> actions;
            const bool panning = GetIsPanning();
            if (FRegisterActions && FControlEnabled && !panning)
                actions = std::make_unique<TUPCellActions>();
            // The request is used up by the first pass without panning, even if the control is
            // disabled. In that case no areas are gathered and the previous set stays in force.
            if (!panning)
                FRegisterActions = false;
            // A borrowed pointer to a local object, or null when no areas are wanted. It is valid
            // for this pass only and is reset before the ownership moves on.
            context->CellActions = actions.get();
            context->ConCircleWidth = FConCircleWidth;

            Controls::GpGraphics graphics(canvas->Painter());
            if (!context->HighQuality) {
                graphics.SetInterpolationMode(Controls::InterpolationModeLowQuality);
                graphics.SetSmoothingMode(Controls::SmoothingModeHighSpeed);
                graphics.SetTextRenderingHint(Controls::TextRenderingHintAntiAlias);
            } else {
                graphics.SetCompositingQuality(Controls::CompositingQualityHighQuality);
                graphics.SetInterpolationMode(Controls::InterpolationModeDefault);
                graphics.SetSmoothingMode(Controls::SmoothingModeDefault);
                graphics.SetTextRenderingHint(Controls::TextRenderingHintClearTypeGridFit);
            }
            if (!FTransparentMode)
                graphics.Clear(Platform::Ui::ColorToARGB(FBackgroundColor));
            *context->Transform = ViewTransform(context->Scale, context->ViewPos);
            graphics.SetTransform(*context->Transform);

            // Each group has its own guard, so a fault in one leaves the others to be drawn. Owner
            // and bounds go into the context first because PaintCmdList receives only the
            // identity.
            for (auto& [key, group] : context->Storage->GetStartIdentGroups()) {
                context->Part = group.Owner;
                context->GroupRect = group.Bounds;
                // A plain copy for the lambda, since structured bindings cannot be captured before
                // C++20.
                const std::uint32_t identity = key;
                PaintGuarded("TQXMUnitPainter::PaintCmdList(FPC, 0, 0 , SI->second.ElemID.Ident, "
                             "&OutputPlus)",
                             [&] { PaintCmdList(*context, identity, graphics, 0, 0); });
            }
            // Runs after all groups, so the tools lie on top of the drawing.
            PaintGuarded("TQXMUnitPainter::PaintCmdListDrawTools(FPC, &OutputPlus)",
                         [&] { PaintCmdListDrawTools(*context, graphics); });
            if (overlay && overlay->Storage && overlay->Transform) {
                // The overlay shares the frame's state and matrix, so its commands line up with
                // the drawing beneath. Only its tool group is painted, and it gets no collector
                // for hit areas.
                overlay->BeginPass(FrameState(), canvas);
                *overlay->Transform = *context->Transform;
                overlay->CellActions = nullptr;
                PaintGuarded("TQXMUnitPainter::PaintCmdListDrawTools(FPC, &OutputPlus)",
                             [&] { PaintCmdListDrawTools(*overlay, graphics); });
            }

            context->CellActions = nullptr;
            // The new areas replace the old ones only after the whole pass and still under the
            // lock, so a half-filled set is never put in place. Without a new set the old one
            // stays.
            if (actions && actions.get() != FCellActions.get()) {
                FCellActions = std::move(actions);
                Qxminfo_ns::LogMessage(
                    FrameLogDebug,
                    u"UP::PaintBackground - CellActions update after paintcommand processing.");
                // While a drag lasts, new hit areas of the dragged unit are no destinations.
                if (FDragOverOff) {
                    std::set<std::uint32_t> visited;
                    (void)SetCellActionsEnabledIntern(Basecontrol::caDragOver, true, false,
                                                      FDragOverOffIdent, visited);
                }
            }
            graphics.Flush();
        }
    }
    // After the lock: the GUI thread may be waiting for it and must be free to answer.
    if (Handle() && renderer)
        (void)Platform::SendMessage(Handle(), Basecontrol::QXM_WM_UPDATE_SCROLLBARS,
                                    reinterpret_cast<Platform::WPARAM>(renderer), 0);
}

// Draws the commands of one group in draw order, and nothing if the identity is unknown. The
// offsets are in drawing units, because the transform scales them along with the commands.
void TQXMUnitPainter::PaintCmdList(TPaintCmdListContext& context,
                                   std::uint32_t identity,
                                   Controls::GpGraphics& graphics,
                                   float offsetX,
                                   float offsetY)
{
    TPaintCmdsGroup* group = context.Storage->FindStartIdentGroup(identity);
    if (!group)
        return;
    // The order is kept across frames. Code that adds a command to the group or changes a value
    // that DrawOrderLess compares has to clear Sorted, or the old order stays.
    if (!group->Sorted) {
        group->Cmds.sort(TPaintCmd::DrawOrderLess);
        group->Sorted = true;
    }
    for (TPaintCmd* cmd : group->Cmds) {
        std::uint32_t state = 0;
        // Marks are given only to commands whose type shares a bit with the mask: with mask 0x6, a
        // command of type 0x1 is drawn plain even while selected. Selection is looked up by
        // command, but the drag destination by element and type, so several commands can carry
        // that mark at once.
        if ((cmd->IAType & context.SelectableTypes) != 0) {
            if (context.SelectedCmds.contains(cmd))
                state |= upsSelected;
            if (cmd->ElemID == context.DragDestElem && cmd->IAType == context.DragDestType)
                state |= upsDragDestination;
        }
        PaintCommand(context, *cmd, graphics, state, offsetX, offsetY);
        // This flag holds for a single drawing of the command and has to be set again for the next
        // one.
        cmd->StateFlags &= ~upsSameMovingUnit;
    }
}

// Tools are sorted on each call and drawn without an offset. State 0 means they show neither
// selection nor drag marks.
void TQXMUnitPainter::PaintCmdListDrawTools(TPaintCmdListContext& context,
                                            Controls::GpGraphics& graphics)
{
    TPaintCmdsGroup& tools = context.Storage->GetToolGroup();
    if (tools.Cmds.empty())
        return;
    tools.Cmds.sort(TPaintCmd::DrawOrderLess);
    for (TPaintCmd* cmd : tools.Cmds)
        PaintCommand(context, *cmd, graphics, 0, 0, 0);
}

// Preparation comes first because it supplies the brush, pen and picture for the drawer. A type
// with no drawer is skipped, with an error in the log unless it is one of the silent types, and
// the list goes on.
void TQXMUnitPainter::PaintCommand(TPaintCmdListContext& context,
                                   TPaintCmd& cmd,
                                   Controls::GpGraphics& graphics,
                                   std::uint32_t state,
                                   float offsetX,
                                   float offsetY)
{
    PreparePaintCmd(context, cmd, graphics, state, offsetX, offsetY);
    if (const TPaintCmdDrawer drawer = PaintCmdDrawerOf(cmd.Type)) {
        drawer(context, graphics, cmd, offsetX, offsetY);
        return;
    }
    if (IsSilentPaintCmdType(cmd.Type))
        return;
    Qxminfo_ns::LogMessage(FrameLogError, u"PaintCommand - commandtype(%i/%s) not handled",
                           static_cast<std::int32_t>(cmd.Type),
                           Hwinfo_ns::PaintCmdKindName(cmd.Type));
}

void TQXMUnitPainter::PreparePaintCmd(TPaintCmdListContext& context,
                                      TPaintCmd& cmd,
                                      Controls::GpGraphics&,
                                      std::uint32_t state,
                                      float offsetX,
                                      float offsetY)
{
    // The working colours start again from the command's base colours in each pass, so a choice
    // made by ChooseColors in one frame does not carry over to the next.
    cmd.BrushColor = cmd.BColor;
    cmd.PenColor = cmd.PColor;
    cmd.ScreenPos = {RoundToInt(offsetX), RoundToInt(offsetY)};
    // Brush and pen are kept until one of these three conditions holds. A command that has just
    // been selected has stored bits 0 against upsSelected, so both are rebuilt once and then
    // reused. A colour that changes for another reason needs ChangeFlags set to become visible.
    if (cmd.ChangeFlags != 0 || (cmd.StateFlags & PassStateBits) != (state & PassStateBits)
        || (context.ContextFlags & pcxForceRebuild) != 0) {
        // Only the two pass bits are replaced; other flags, such as upsSameMovingUnit, survive.
        cmd.StateFlags = (cmd.StateFlags & ~PassStateBits) | (state & PassStateBits);
        cmd.Brush.reset();
        cmd.Pen.reset();
        cmd.ChangeFlags = 0;
    }
    const float penWidth = cmd.GetPenWidth();
    cmd.ChooseColors(context.Formatters.get());
    const float s = context.Scale;
    if (!cmd.Brush) {
        // The top byte is a gradient marker or plain alpha. For 0x80336699 in high quality the
        // gradient runs between a lighter and a darker 0xFF336699; in low quality the same value
        // goes to a solid brush, where 0x80 acts as alpha.
        const std::uint32_t top = cmd.BrushColor >> 24;
        const std::uint32_t opaque = cmd.BrushColor | 0xFF000000;
        if (context.HighQuality && top == ViewGradientBrush && s > 0) {
            // The brush is measured in drawing units, so the pixel size is divided by the scale:
            // 800 pixels at scale 2 are 400 units. The test for s > 0 above protects this
            // division.
            const Controls::RectF area{0, 0, static_cast<float>(context.ClientWidth) / s,
                                       static_cast<float>(context.ClientHeight) / s};
            auto gradient = std::make_unique<Controls::GpLinearGradientBrush>(
                area, ScaleBrightness(opaque, 40), ScaleBrightness(opaque, -40), 45.0f, false);
            gradient->SetBlendBellShape(0.5f, 0.5f);
            cmd.Brush = std::move(gradient);
        } else if (context.HighQuality && top == OwnGradientBrush) {
            // X2 and Y2 serve as width and height here, not as a second corner, and do so again
            // for the picture size below.
            cmd.Brush = std::make_unique<Controls::GpLinearGradientBrush>(
                Controls::RectF{offsetX + cmd.X1, offsetY + cmd.Y1, cmd.X2, cmd.Y2},
                ScaleBrightness(opaque, -20), ScaleBrightness(opaque, 20), 45.0f, true);
        } else {
            cmd.Brush = std::make_unique<Controls::GpSolidBrush>(cmd.BrushColor);
        }
    }
    if (!cmd.Pen)
        cmd.Pen = std::make_unique<Controls::GpPen>(cmd.PenColor, penWidth);
    // A picture is fetched once and kept while Image is set. With caching on, the command does not
    // own it and no target size is given. With caching off, the command owns a picture made for
    // its size on screen: a width of 50 at scale 1.5 asks for 75 pixels.
    if ((cmd.Type == upcImage || cmd.Type == upcMetafile) && cmd.Source && !cmd.Image) {
        static const TPainterReferenceGraphics reference;
        const bool cache = context.CacheImages;
        cmd.SetOwnsImage(!cache);
        const Hwinfo_ns::TImageTarget target{0, 0, RoundToInt(cmd.X2 * s), RoundToInt(cmd.Y2 * s)};
        cmd.Image = cmd.Source->GetImage(&reference, cache, cache ? nullptr : &target);
    }
    if (cmd.Type == upcKey) {
        if (TKeyDrawInfo* info = cmd.GetKeyDrawInfo()) {
            // A key whose source is now KindNone loses its leftover picture, while a named one is
            // fetched on first use. Keys with another kind of source are left as they are.
            TKeyBitmaps& bitmaps = info->Image;
            if (bitmaps.Source.Kind == TKeyBitmapSource::KindNone && bitmaps.GetImage())
                bitmaps.SetImage(nullptr, false);
            else if (bitmaps.Source.Kind == TKeyBitmapSource::KindNamed && bitmaps.Source.Provider
                     && !bitmaps.GetImage())
                bitmaps.SetImage(bitmaps.Source.Provider->AcquireImage(bitmaps.Source.Name), false);
        }
    }
}

// Drops the pens and brushes of all groups and of the tools, but keeps pictures. PreparePaintCmd
// builds new ones when a command is next drawn.
void TQXMUnitPainter::FreeCmdPensAndBrushes(TPaintCmdStorage& storage)
{
    const auto free = [](TPaintCmdsGroup& group) {
        for (TPaintCmd* cmd : group.Cmds) {
            cmd->Pen.reset();
            cmd->Brush.reset();
        }
    };
    for (auto& entry : storage.GetStartIdentGroups())
        free(entry.second);
    free(storage.GetToolGroup());
}

// Draws the first group of the main list, without tools, onto a canvas of the caller's choice. The
// offset is given in pixels. If the main list has no transform, it returns before drawing and
// leaves outRect untouched.
void TQXMUnitPainter::PaintTo(std::int32_t x,
                              std::int32_t y,
                              Controls::TRect* outRect,
                              Controls::TCanvas& canvas)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    const Qxminfo_ns::TQXMFI trace(u"TQXMUnitPainter::PaintTo");
    // Empties the hit areas even if nothing is drawn afterwards; they come back with a frame that
    // registers them.
    if (FCellActions)
        FCellActions->clear();
    if (!FMainListContext.Transform)
        return;
    Controls::GpGraphics graphics(canvas.Painter());
    graphics.SetCompositingQuality(Controls::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Controls::InterpolationModeBilinear);
    graphics.SetSmoothingMode(Controls::SmoothingModeAntiAlias);
    if (!FTransparentMode)
        graphics.Clear(Platform::Ui::ColorToARGB(FBackgroundColor));

    TPaintCmdListContext& context = FMainListContext;
    const float s = FScreenScale * FZoom;
    TPaintPassState state = FrameState();
    // The size of the target replaces that of the control, so gradients over the client area fit
    // the canvas being drawn. Only the local state changes, not the painter's fields.
    if (QPaintDevice* device = canvas.Painter().device()) {
        state.ClientWidth = device->width();
        state.ClientHeight = device->height();
    }
    context.BeginPass(state, &canvas);
    context.GroupRect = FDrawingBounds;
    // Forces fresh brushes and pens, since those left by a screen frame may belong to another
    // client size or quality. The flag is cleared after drawing and the new objects are freed, so
    // the next frame builds its own.
    context.ContextFlags |= pcxForceRebuild;
    context.HighQuality = true;
    context.CellActions = nullptr;
    TPaintCmdGroupMap& groups = FMainStorage.GetStartIdentGroups();
    if (!context.Part && !groups.empty())
        context.Part = groups.begin()->second.Owner;
    *context.Transform = ViewTransform(s, FViewPos);
    graphics.SetTransform(*context.Transform);
    // The transform multiplies the offset by the scale, so it is divided out first: 30 pixels at
    // scale 1.5 become 20 units and land at 30 pixels again.
    if (s > 0 && !groups.empty())
        PaintCmdList(context, groups.begin()->first, graphics, static_cast<float>(x) / s,
                     static_cast<float>(y) / s);
    context.ContextFlags &= ~pcxForceRebuild;
    graphics.Flush();
    FreeCmdPensAndBrushes(FMainStorage);
    // Reports the drawing bounds in scaled pixels, without the view position or the offset: a
    // right edge of 200 at scale 1.5 gives 300.
    if (outRect) {
        *outRect = {RoundToInt(static_cast<float>(FDrawingBounds.Left) * s),
                    RoundToInt(static_cast<float>(FDrawingBounds.Top) * s),
                    RoundToInt(static_cast<float>(FDrawingBounds.Right) * s),
                    RoundToInt(static_cast<float>(FDrawingBounds.Bottom) * s)};
    }
}

// First places both bars from the current view, then paints them into the frame if a renderer is
// given and this is the main thread.
void TQXMUnitPainter::UpdateScrollBars(Basecontrol::IQXMBaseControlRender* renderer)
{
    if (!FHorzScrollBar || !FVertScrollBar || !isVisible() || !parentWidget())
        return;
    // Held in an optional so that the lock, when taken, lasts to the end of the method.
    std::optional<Qxmutil_ns::TBAutoLock> lock;
    if (!Platform::IsMainThread())
        lock.emplace(&FLock, true, QXM_LOCATION);
    const float s = FScreenScale * FZoom;
    const auto place = [&](QScrollBar* bar, bool show, const QRect& geometry, int page,
                           float extent, float view) {
        if (!show) {
            bar->hide();
            return;
        }
        // Setting range and value would emit signals, and connected slots would take them for
        // scrolling by the user.
        const QSignalBlocker detached(bar);
        bar->setGeometry(geometry);
        bar->setPageStep(page);
        // Range comes before value because Qt clamps the value to the current range. For a drawing
        // 400 high at scale 1.5 with view Y -100, the range is 0 to 600 and the value 150.
        bar->setRange(0, RoundToInt(extent * s));
        bar->setValue(RoundToInt(-s * view));
        bar->show();
        bar->raise();
        bar->update();
    };
    // The bars lie just outside the client area: with a client width of 800, the vertical one
    // starts at pixel column 800.
    place(FVertScrollBar, FScrollbarsEnabled && FDrawingTaller && FDrawingBounds.Height() > 0,
          QRect(FClientWidth, 0, FVScrollWidth, FClientHeight), FClientHeight,
          static_cast<float>(FDrawingBounds.Height()), static_cast<float>(FViewPos.Y));
    place(FHorzScrollBar, FScrollbarsEnabled && FDrawingWider && FDrawingBounds.Width() > 0,
          QRect(0, FClientHeight, FClientWidth, FHScrollHeight), FClientWidth,
          static_cast<float>(FDrawingBounds.Width()), static_cast<float>(FViewPos.X));
    if (!FScrollbarsEnabled || !renderer || !Platform::IsMainThread())
        return;
    // The frame's painter still holds the layer: the bars are drawn with it.
    Controls::TCanvas* canvas = renderer->GetCanvas();
    if (!canvas)
        return;
    QPainter& painter = canvas->Painter();
    for (QScrollBar* bar : {FVertScrollBar, FHorzScrollBar}) {
        if (!bar->isVisible())
            continue;
        // The painter may still carry the frame's transform and clipping, which would zoom, shift
        // or cut the bars. Both are switched off for the drawing and then restored.
        painter.save();
        painter.resetTransform();
        painter.setClipping(false);
        bar->render(&painter, bar->pos(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
}

}  // namespace Qvd_ns
