/*
 * Shows a TFT view on a zoomable surface where its controls can be selected, moved, resized and
 * dropped. Input handlers turn surface pixels into view units with ScreenToView, change the
 * selection or the drag state, and ask for a repaint; DoRender then passes colours, scales and the
 * view to the drawer. FRenderLock covers the view and the drawing, FSelectionLock the selected
 * controls and FDragLock the current drag, because frames may be drawn on a render thread. Whether
 * a drag may start and what a drop does is left to the callbacks. BeginUpdate and EndUpdate hold
 * repaints back and merge them into one.
 */
#include "TFTConfigCtrl.h"

#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerProperties.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/QVControls/TFTCtrlDragIntf.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Qxmtftgui {

namespace {

/// The id schemes the surface tells drags apart by.
constexpr std::int32_t TFTElementTypeSchema = 28;
constexpr std::uint32_t ColorPaletteSchema = 35;

constexpr char16_t DropRectX[] = u"DROPRECT_X";
constexpr char16_t DropRectY[] = u"DROPRECT_Y";
constexpr char16_t DropRectW[] = u"DROPRECT_W";
constexpr char16_t DropRectH[] = u"DROPRECT_H";
constexpr char16_t SchemaTypeParam[] = u"IDSchemaType";

Qvd_ns::ITFTControl* ControlOfView(Qvd_ns::ITFTView& view, std::uint32_t index)
{
    // The cast gives null for an entry that is not a TFT control, so callers test the result.
    return dynamic_cast<Qvd_ns::ITFTControl*>(view.GetControls().GetByIndex(index));
}

TTFTDropRect DropRectOf(Qxm_ctrls::TQXMEditCtrlDragObject& object)
{
    return {object.GetParam<std::int32_t>(DropRectX), object.GetParam<std::int32_t>(DropRectY),
            object.GetParam<std::int32_t>(DropRectW), object.GetParam<std::int32_t>(DropRectH)};
}

/// A byte of the definition, as the renderer's sizes are.
std::int32_t
SizeOf(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name, std::int32_t missing)
{
    if (!HasProp(properties, name))
        return missing;
    // Only the low byte is kept: a stored 300 would come back as 44.
    return static_cast<std::uint8_t>(IntProperty(properties, name, missing));
}

/// The scroll box the surface sits in: its parent, or the box around the viewport it is in.
Qxmgrid::TQXMScrollBox* ScrollBoxOf(QWidget& surface)
{
    QWidget* parent = surface.parentWidget();
    if (auto* box = dynamic_cast<Qxmgrid::TQXMScrollBox*>(parent))
        return box;
    // Null when the surface sits in no scroll box; the zoom anchor then does nothing.
    return parent ? dynamic_cast<Qxmgrid::TQXMScrollBox*>(parent->parentWidget()) : nullptr;
}

Qvd_ns::IQVProject* ProjectOf(Qvd_ns::ITFTView* view)
{
    // Each step passes a null on, so a missing view, object or project ends in null rather than a
    // crash.
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    return object ? object->GetProject() : nullptr;
}

Qvd_ns::IColorPalettes* PalettesOf(Qvd_ns::ITFTView* view)
{
    Qvd_ns::IQVProject* project = ProjectOf(view);
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetColorPalettes() : nullptr;
}

/// The palette the previews name unless that is the scheme's default, else the first one.
std::uint32_t PreviewPaletteID(Qvd_ns::ITFTView* view)
{
    Qvd_ns::IQVProject* project = ProjectOf(view);
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    const Bo_ns::TObjectIDSchema* schema = Qvd_ns::GetIDScheme(ColorPaletteSchema);
    // This id counts as no choice; without the scheme 255 takes its place.
    const std::uint32_t none = schema ? schema->DefaultID : 255;
    if (Qvd_ns::IQVObject* owner = global ? global->AsQVO() : nullptr) {
        if (HasProp(dynamic_cast<Bo_ns::IQXMPropertyManager*>(owner), u"TFTPreviewPalette")) {
            const std::uint32_t id = owner->GetItemIDValue(u"TFTPreviewPalette");
            if (id != none)
                return id;
        }
    }
    Qvd_ns::IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    Bo_ns::IBOBaseVector* list = palettes ? palettes->AsBOBaseVector() : nullptr;
    Bo_ns::IBlockObject* first = list && list->Size() > 0 ? list->GetByIndex(0) : nullptr;
    // With no preview palette named and no palettes in the list the answer is 0.
    return first ? first->GetID() : 0;
}

}  // namespace

// --- TQXMTFTCtrlDragObject ---

TQXMTFTCtrlDragObject::TQXMTFTCtrlDragObject(Platform::Ui::TControlHandle control)
    : TQXMEditCtrlDragObject(control, nullptr)
{}

void TQXMTFTCtrlDragObject::Reset()
{
    // The display rectangles are cleared first, while the source list is still as the drag left
    // it, before the base class resets.
    for (const Bo_ns::TListObject& entry : GetSrcObjects()) {
        // An entry may hold its control as block object or as edit object, so both are tried.
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (!control)
            control = dynamic_cast<Qvd_ns::ITFTControl*>(entry.GetEditObject());
        if (control)
            control->ClearDisplayRect();
    }
    TQXMEditCtrlDragObject::Reset();
    FGrabbed = nullptr;
    FOffset = {};
    FMode = ModeNone;
    FDefinition = nullptr;
    FShiftHeld = false;
}

// The limits come from the element type's definition, which GetElemType later reads as well. A
// definition that names no sizes gets 4 by 2 for default, minimum and maximum alike.
void TQXMTFTCtrlDragObject::SetSizeLimits(Bo_ns::IBlockObject* definition)
{
    FDefinition = definition;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(definition);
    FDefaultSize = {SizeOf(properties, u"DefaultWidth", 4),
                    SizeOf(properties, u"DefaultHeight", 2)};
    FMinSize = {SizeOf(properties, u"MinWidth", 4), SizeOf(properties, u"MinHeight", 2)};
    FMaxSize = {SizeOf(properties, u"MaxWidth", 4), SizeOf(properties, u"MaxHeight", 2)};
}

std::uint32_t TQXMTFTCtrlDragObject::ObjectCount() const
{
    // The list's getter is not const, hence the cast; the list is only read here.
    return const_cast<TQXMTFTCtrlDragObject*>(this)->GetSrcObjects().Count();
}

bool TQXMTFTCtrlDragObject::HoldsControl(const Qvd_ns::ITFTControl* control) const
{
    for (const Bo_ns::TListObject& entry :
         const_cast<TQXMTFTCtrlDragObject*>(this)->GetSrcObjects()) {
        const auto* held =
            dynamic_cast<const Qvd_ns::ITFTControl*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (!held)
            held = dynamic_cast<const Qvd_ns::ITFTControl*>(entry.GetEditObject());
        // Controls are compared by identity. A null argument never matches, because entries that
        // hold no control are passed over.
        if (held && held == control)
            return true;
    }
    return false;
}

TTFTDropRect TQXMTFTCtrlDragObject::GetDropRect() const
{
    return DropRectOf(*const_cast<TQXMTFTCtrlDragObject*>(this));
}

std::optional<std::uint32_t> TQXMTFTCtrlDragObject::GetElemType() const
{
    // Only an insert has a type to report; moving or resizing existing controls answers nothing,
    // even if a definition is set.
    if (FMode != ModeInsert || !FDefinition)
        return std::nullopt;
    return FDefinition->GetID();
}

bool TQXMTFTCtrlDragObject::IsSingleKeyFunction() const
{
    return Qvlogic_ns::IsSingleKeyFunctionOf(*const_cast<TQXMTFTCtrlDragObject*>(this));
}

Qvd_ns::TTFTPoint TQXMTFTCtrlDragObject::GetPosition() const
{
    return {GetDragPos().X, GetDragPos().Y};
}

// --- TTFTForeignDrag ---

std::uint32_t TTFTForeignDrag::ObjectCount() const
{
    // TakeDragObject(nullptr) leaves FObject null between drags; the methods here then answer
    // zero, false or a default value.
    return FObject ? FObject->GetSrcObjects().Count() : 0;
}

TTFTDropRect TTFTForeignDrag::GetDropRect() const
{
    return FObject ? DropRectOf(*FObject) : TTFTDropRect{};
}

bool TTFTForeignDrag::IsSingleKeyFunction() const
{
    return FObject && Qvlogic_ns::IsSingleKeyFunctionOf(*FObject);
}

Qvd_ns::TTFTPoint TTFTForeignDrag::GetPosition() const
{
    return FObject ? Qvd_ns::TTFTPoint{FObject->GetDragPos().X, FObject->GetDragPos().Y}
                   : Qvd_ns::TTFTPoint{};
}

// --- TTFTConfigCtrl ---

TTFTConfigCtrl::TTFTConfigCtrl(QWidget* parent, bool renderThread)
    : TQXMBaseControl(parent)
    , FRenderThread(renderThread)
{
    // A click must find the surface unfocused to only focus it, so clicks give no focus.
    setFocusPolicy(Qt::TabFocus);
    FSettings.Background = 0x808080;
    FSettings.Grid = 0x808080;
    FSettings.Selection = Platform::Ui::clHighlight;
    FSettings.Drop = Platform::Ui::clHighlight;
    FSettings.Track = 0xF0CAA6;
    FSettings.Deny = 0x0000FF;
    FSettings.Allow = 0x00FF00;
    // Nothing derives from the surface, so its renderer can be made here.
    AfterConstruction();
    UpdateBounds();
    // The drawer is given the renderer, so it is made after AfterConstruction. DoRender draws
    // nothing while FDrawer is still null.
    FDrawer = std::make_unique<TTFTControlGLDrawer>(this, GetRenderer());
}

TTFTConfigCtrl::~TTFTConfigCtrl()
{
    // The painter stops before the drawer is freed, since a render thread could otherwise be
    // inside DoRender using it.
    if (GetRenderer())
        GetRenderer()->StopPainter();
    FDrawer.reset();
    // Also clears the selection. The repaint this asks for draws nothing, because the drawer is
    // gone.
    SetTFTView(nullptr);
    {
        const Qxmutil_ns::TBAutoLock lock(&FDragLock, true);
        // The current drag may be FOwnDrag, so the pointer is cleared before that object is freed
        // below.
        FCurrentDrag = nullptr;
    }
    FOwnDrag.reset();
}

Basecontrol::IQXMBaseControlRender* TTFTConfigCtrl::CreateRenderer()
{
    return new Basecontrol::TQXMBaseControlRenderGL(this, FRenderThread);
}

void TTFTConfigCtrl::DoRepaint()
{
    // A repaint asked for from inside a repaint is dropped, not remembered.
    if (FRepainting)
        return;
    FRepainting = true;
    try {
        TQXMBaseControl::DoRepaint();
    } catch (...) {
        // Without this reset a single exception would leave the flag set and block each later
        // repaint.
        FRepainting = false;
        throw;
    }
    FRepainting = false;
}

void TTFTConfigCtrl::Repaint()
{
    // While an update is open the request is dropped; the last EndUpdate repaints once for all of
    // them.
    if (FUpdateCount == 0)
        DoRepaint();
}

void TTFTConfigCtrl::UpdateBounds()
{
    int width = 0;
    int height = 0;
    GetControlSize(width, height);
    // While aligning is disabled the computed size is dropped, not kept for later.
    if (!IsAlignDisabled())
        resize(width, height);
}

void TTFTConfigCtrl::SetTFTView(Qvd_ns::ITFTView* view)
{
    {
        // FRenderLock is taken before FSelectionLock; code that needs both should keep this order.
        // Holding it keeps a frame from seeing the new view with the old size or colours.
        const Qxmutil_ns::TBAutoLock renderLock(&FRenderLock, true);
        if (view) {
            // The size is cached, so GetControlSize works without touching the view. A null view
            // leaves the last size and colour table in place.
            FViewWidth = view->GetWidth();
            FViewHeight = view->GetHeight();
            Qvd_ns::IColorPalettes* palettes = PalettesOf(view);
            FillColorTable(FSettings, palettes ? palettes->GetDefaultPalette() : nullptr);
        }
        FView = view;
        if (GetRenderer())
            GetRenderer()->SetRenderFlag(TFT_REBUILD_FLAG, true);
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        // The selection holds plain pointers to controls of the previous view, so it cannot
        // outlive the change.
        FSelected.clear();
    }
    // Placed after the block, so both locks are released before a new frame is asked for.
    Repaint();
}

// --- selection ---

bool TTFTConfigCtrl::IsSelected(const Qvd_ns::ITFTControl* control)
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, false);
    return control && std::find(FSelected.begin(), FSelected.end(), control) != FSelected.end();
}

void TTFTConfigCtrl::ClearSelection()
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
    FSelected.clear();
}

// Returns whether the selection changed. With A selected, a plain pick of B leaves B, an added B
// leaves A and B, an added A takes A out again, and a plain pick of A changes nothing and answers
// false.
bool TTFTConfigCtrl::SelectControl(Qvd_ns::ITFTControl* control, bool add, bool silent)
{
    bool changed = false;
    if (!control) {
        ClearSelection();
        // Picking nothing counts as a change even when the selection was already empty, so the
        // callback still runs unless silent.
        changed = true;
    } else if (!IsSelected(control)) {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        if (!add)
            FSelected.clear();
        FSelected.push_back(control);
        changed = true;
    } else if (add) {
        changed = DeselectControl(control);
    }
    // The locks taken above are released by now, so the callback may call GetSelectedControls or
    // change the selection.
    if (changed && !silent)
        NotifySelectionChanged();
    return changed;
}

void TTFTConfigCtrl::SelectSameType(Qvd_ns::ITFTControl* control)
{
    {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        FSelected.clear();
        // A null control, or no view, leaves the selection empty; the callback still runs.
        if (control && FView) {
            for (std::uint32_t i = 0; i < FView->GetControls().Size(); ++i) {
                Qvd_ns::ITFTControl* other = ControlOfView(*FView, i);
                if (other && other->GetElemType() == control->GetElemType())
                    FSelected.push_back(other);
            }
        }
    }
    NotifySelectionChanged();
}

// Neither notifies nor repaints; SelectControl does that for it. False means the control was not
// selected.
bool TTFTConfigCtrl::DeselectControl(Qvd_ns::ITFTControl* control)
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
    const auto found = std::find(FSelected.begin(), FSelected.end(), control);
    if (found == FSelected.end())
        return false;
    FSelected.erase(found);
    return true;
}

void TTFTConfigCtrl::NotifySelectionChanged()
{
    // The callback runs before the repaint, so changes it makes appear in the same frame.
    if (OnSelectionChanged)
        OnSelectionChanged(this);
    Repaint();
}

// Sets the state from outside: unlike SelectControl it does not call OnSelectionChanged, and it
// returns without a repaint when the control is already in the wanted state.
void TTFTConfigCtrl::SetControlSelected(Qvd_ns::ITFTControl* control, bool selected)
{
    if (!control)
        return;
    {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        const auto found = std::find(FSelected.begin(), FSelected.end(), control);
        if (selected && found == FSelected.end())
            FSelected.push_back(control);
        else if (!selected && found != FSelected.end())
            FSelected.erase(found);
        else
            return;
    }
    Repaint();
}

void TTFTConfigCtrl::ClearSelectedControls()
{
    ClearSelection();
    Repaint();
}

std::vector<Qvd_ns::ITFTControl*> TTFTConfigCtrl::GetSelectedControls()
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, false);
    // The copy is made under the lock, so callers can walk it while the selection changes.
    return FSelected;
}

// --- zoom, colours, geometry ---

void TTFTConfigCtrl::SetZoom(double zoom)
{
    // Must come before the new zoom is stored, because the anchor is converted to view units with
    // the zoom still on screen.
    SaveScrollAnchor();
    FZoom = std::clamp(zoom, MinZoom, MaxZoom);
    Repaint();
}

void TTFTConfigCtrl::SetGripSize(std::int32_t factor)
{
    if (factor == FGripSize)
        return;
    FGripSize = factor;
    Repaint();
}

void TTFTConfigCtrl::SetSetting(Platform::Ui::TColor TTFTDrawSettings::*setting,
                                Platform::Ui::TColor color)
{
    // An unchanged colour costs no repaint.
    if (FSettings.*setting == color)
        return;
    FSettings.*setting = color;
    Repaint();
}

void TTFTConfigCtrl::SetColorBG(Platform::Ui::TColor color)
{
    if (FSettings.Background == color)
        return;
    // Set before SetSetting, which repaints at once and would otherwise show the old background.
    // The alpha byte is forced to opaque.
    FBackgroundARGB = Platform::Ui::ColorToARGB(color) | 0xFF000000u;
    SetSetting(&TTFTDrawSettings::Background, color);
}

void TTFTConfigCtrl::SetColorFont(Platform::Ui::TColor color)
{
    if (FFontColor == color)
        return;
    FFontColor = color;
    const QColor text = QColor::fromRgba(Platform::Ui::ColorToARGB(color) | 0xFF000000u);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
    Repaint();
}

std::int32_t TTFTConfigCtrl::GetOriginalHeight() const
{
    return static_cast<std::int32_t>(static_cast<float>(height()) * FHeightFactor);
}

void TTFTConfigCtrl::SetColorGrid(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Grid, color);
}

void TTFTConfigCtrl::SetColorSelect(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Selection, color);
}

void TTFTConfigCtrl::SetColorDrop(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Drop, color);
}

void TTFTConfigCtrl::SetColorTrack(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Track, color);
}

void TTFTConfigCtrl::SetColorDeny(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Deny, color);
}

void TTFTConfigCtrl::SetColorAllow(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Allow, color);
}

Qvd_ns::TTFTPoint TTFTConfigCtrl::ScreenToView(std::int32_t x, std::int32_t y) const
{
    // The quotient is cut towards zero: at scale 4 and zoom 1.5, pixel 100 lies in view unit 16.
    return {static_cast<std::int32_t>(x / (FScaleX * FZoom)),
            static_cast<std::int32_t>(y / (FScaleY * FZoom))};
}

// The grip is the corner cut off by a diagonal at the control's bottom right, tested with the sum
// of x and y. For a right edge at 100, a bottom at 50 and grips of 10 by 10 pixels, the sum must
// lie strictly between 130 and 150: (95, 45) hits, (85, 45) does not.
bool TTFTConfigCtrl::IsOnResizeGrip(const Qvd_ns::ITFTControl* control,
                                    std::int32_t x,
                                    std::int32_t y) const
{
    if (!control || !control->IsResizable())
        return false;
    const Qvd_ns::TTFTRect rect = control->GetRect(0);
    const Qvd_ns::TTFTPoint at = ScreenToView(x, y);
    // The diagonal test alone would also accept points far outside the control, so the point must
    // first lie in its rectangle.
    if (!rect.Contains(at.X, at.Y))
        return false;
    const auto right = static_cast<std::int32_t>(rect.Right * FScaleX * FZoom);
    const auto bottom = static_cast<std::int32_t>(rect.Bottom * FScaleY * FZoom);
    const auto gripX = static_cast<std::int32_t>(FGripSize * 5 * FScaleX * FZoom);
    const auto gripY = static_cast<std::int32_t>(FGripSize * 5 * FScaleY * FZoom);
    return x + y < right + bottom && x + y > (right - gripX) + (bottom - gripY);
}

void TTFTConfigCtrl::GetControlSize(int& width, int& height)
{
    width = static_cast<std::int32_t>(FViewWidth * FScaleX * FZoom);
    const double fullWidth = static_cast<double>(FViewWidth) * FScaleX;
    // The height follows the width after its rounding, which keeps the proportions. A view of 10
    // by 100 at scale 1 and zoom 1.05 gets width 10 and height 100, not 105. An empty view gets
    // height 0 instead of a division by zero.
    height = FViewHeight == 0 || fullWidth <= 0
                 ? 0
                 : static_cast<std::int32_t>(FViewHeight * FScaleY * (width / fullWidth));
}

// --- rendering ---

void TTFTConfigCtrl::DoRender(Basecontrol::IQXMBaseControlRender* renderer)
{
    // Held for the whole frame, so SetTFTView cannot swap the view while the drawer walks through
    // it.
    const Qxmutil_ns::TBAutoLock lock(&FRenderLock, true);
    if (!FDrawer || !renderer)
        return;
    int width = 0;
    int height = 0;
    GetControlSize(width, height);
    // Colours, sizes, zoom and background are all handed over before BeginFrame, anew for each
    // frame, so the setters need only change fields and ask for a repaint.
    FDrawer->SetDrawSettings(FSettings);
    FDrawer->SetTargetSize(width, height);
    FDrawer->SetScales(static_cast<std::int32_t>(FScaleX), static_cast<std::int32_t>(FScaleY),
                       static_cast<std::int32_t>(4 * FScaleX));
    // The renderer draws one of its units as one pixel at scale 1; the surface shows a view
    // unit as FScaleX pixels at zoom 1, and its hit tests and size count so.
    const auto scale = static_cast<float>(FZoom * FScaleX);
    // PaintTo switches the drawer to canvas mode; the zoom then goes to the canvas instead of the
    // renderer.
    if (*FDrawer->CanvasMode() != 0)
        FDrawer->SetCanvasZoom(scale);
    else
        FDrawer->SetRenderZoom(scale);
    FDrawer->SetBackground(FBackgroundARGB);
    FDrawer->BeginFrame();
    if (FView)
        FDrawer->LoadPalette(PalettesOf(FView), PreviewPaletteID(FView));
    // The drawer is called without a view too. False means the picture is not finished, and
    // another frame is requested below.
    const bool complete = FDrawer->DrawView(FView);
    FDrawer->EndFrame();
    if (!complete)
        RequestFollowingFrame(*renderer);
}

void TTFTConfigCtrl::RequestFollowingFrame(Basecontrol::IQXMBaseControlRender& renderer)
{
    auto* paced = dynamic_cast<Basecontrol::TQXMBaseControlRenderer*>(&renderer);
    // A threaded renderer, or one that is not a TQXMBaseControlRenderer, takes the request
    // directly.
    if (!paced || paced->IsThreaded()) {
        renderer.RequestPaint();
        return;
    }
    // A frame drawn on the calling thread cannot ask for the next from inside itself: the
    // next comes a frame interval later from the event loop.
    if (FFollowingFramePending)
        return;
    FFollowingFramePending = true;
    // Passing the surface as context drops the timer if the surface is destroyed before it fires.
    QTimer::singleShot(static_cast<int>(paced->GetFrameInterval()), this, [this] {
        // Cleared before the repaint, so the frame drawn there can book the one after it.
        FFollowingFramePending = false;
        Repaint();
    });
}

// Applies the anchor that SetZoom saved, once a frame has been drawn. A queued call is dropped if
// the surface is gone before it is delivered.
void TTFTConfigCtrl::DoRenderFinished()
{
    // The render thread only posts; the scroll bars are the main thread's.
    if (Platform::IsMainThread())
        ApplyScrollAnchor();
    else
        QMetaObject::invokeMethod(
            this, [this] { ApplyScrollAnchor(); }, Qt::QueuedConnection);
}

void TTFTConfigCtrl::PaintTo(int x, int y, QPainter* canvas, double /*scale*/)
{
    Basecontrol::IQXMBaseControlRender* renderer = GetRenderer();
    if (!canvas || !renderer || !FDrawer)
        return;
    // Held over both drawing and showing, so a frame from the render thread cannot come between
    // them.
    const Qxmutil_ns::TBAutoLock lock(&FRenderLock, true);
    FDrawer->SetCanvasMode(1);
    QXM_GUARDED_SCOPE(renderer->DoRender(), "GetRenderer()->DoRender()", paintRecord);
    int width = 0;
    int height = 0;
    GetControlSize(width, height);
    canvas->save();
    // The clip is set before the translation, since x and y are in the caller's coordinates. The
    // other way round a clip at (10, 20) would begin at (20, 40).
    canvas->setClipRect(x, y, width, height);
    canvas->translate(x, y);
    renderer->Show(*canvas, nullptr);
    // Undoes the clip and the shift, so the caller's painter is left as it was.
    canvas->restore();
}

// --- zoom anchor ---

void TTFTConfigCtrl::SaveScrollAnchor()
{
    Qxmgrid::TQXMScrollBox* box = ScrollBoxOf(*this);
    if (!box)
        return;
    // Converts pixels to view units, rounded to the nearest: 100 pixels at zoom 1.5 become 67.
    const auto units = [this](int value) { return static_cast<std::int32_t>(value / FZoom + 0.5); };
    FAnchorScrollX = units(box->horizontalScrollBar()->value());
    FAnchorScrollY = units(box->verticalScrollBar()->value());
    FAnchorMouseX = units(FLastMouse.x());
    FAnchorMouseY = units(FLastMouse.y());
}

void TTFTConfigCtrl::ApplyScrollAnchor()
{
    Qxmgrid::TQXMScrollBox* box = ScrollBoxOf(*this);
    if (!box)
        return;
    const auto apply = [this](QScrollBar* bar, std::int32_t& scroll, std::int32_t& mouse) {
        // Two zeros mean there is no anchor on this axis, so ordinary frames leave the scroll bar
        // alone.
        if (scroll <= 0 && mouse <= 0)
            return;
        bar->setValue(static_cast<int>((mouse - scroll) * FZoom + 0.5));
        // Clearing both values uses the anchor up; otherwise each later frame would move the bar
        // again, against the user's own scrolling.
        scroll = 0;
        mouse = 0;
    };
    apply(box->horizontalScrollBar(), FAnchorScrollX, FAnchorMouseX);
    apply(box->verticalScrollBar(), FAnchorScrollY, FAnchorMouseY);
}

// --- dragging ---

TQXMTFTCtrlDragObject* TTFTConfigCtrl::GetDragObject()
{
    // Made on first use and kept for later drags, so each drag has to clear what the last one left
    // in it.
    if (!FOwnDrag)
        FOwnDrag = std::make_unique<TQXMTFTCtrlDragObject>(PlatformQt::ToControlHandle(this));
    return FOwnDrag.get();
}

void TTFTConfigCtrl::BeginDragControls(std::int32_t mode,
                                       Qvd_ns::TTFTPoint offset,
                                       Qvd_ns::ITFTControl* control)
{
    BeginDrag(false, DragThreshold);
    TQXMTFTCtrlDragObject* drag = GetDragObject();
    // The object is reused, so the element type of an earlier insert and the earlier source
    // objects are removed first.
    drag->ClearDefinition();
    drag->SetGrabbed(control);
    drag->ClearSrcObjects();
    for (Qvd_ns::ITFTControl* selected : GetSelectedControls())
        if (auto* block = dynamic_cast<Bo_ns::IBlockObject*>(selected))
            drag->AddSrcBlockObject(block, false);
    // The width stands for all four parameters: they are created together, as zeros, when the
    // object does not have them yet.
    if (!HasProp(drag->GetParams(), DropRectW)) {
        (void)drag->SetParam<std::int32_t>(DropRectX, 0);
        (void)drag->SetParam<std::int32_t>(DropRectY, 0);
        (void)drag->SetParam<std::int32_t>(DropRectW, 0);
        (void)drag->SetParam<std::int32_t>(DropRectH, 0);
    }
    const Qvd_ns::TTFTRect rect = control ? control->GetRect(0) : Qvd_ns::TTFTRect{};
    // The drag starts at the grabbed control's top left corner, or at the origin when there is no
    // control.
    drag->SetDragPos({rect.Left, rect.Top});
    if (mode == TQXMTFTCtrlDragObject::ModeMove) {
        (void)drag->SetParam<std::int32_t>(DropRectX, 0);
        (void)drag->SetParam<std::int32_t>(DropRectY, 0);
    } else if (mode == TQXMTFTCtrlDragObject::ModeResize) {
        // A resize carries the change of size, which the drawer adds to each dragged control
        // until a drag move is taken: it starts as none, else a refused first move would
        // show the control twice its size.
        (void)drag->SetParam<std::int32_t>(DropRectW, 0);
        (void)drag->SetParam<std::int32_t>(DropRectH, 0);
    }
    drag->SetMode(mode);
    drag->SetOffset(offset);
}

// Decides which object counts as the current drag. Null ends the drag, and an edit control's drag
// object replaces the current one. A source of another kind keeps the current object, or brings in
// the surface's own when there is none.
Qxm_ctrls::TQXMEditCtrlDragObject*
TTFTConfigCtrl::TakeDragObject(Platform::Ui::TDragControlObject* source)
{
    const Qxmutil_ns::TBAutoLock lock(&FDragLock, true);
    if (!source) {
        FCurrentDrag = nullptr;
    } else if (auto* edit = dynamic_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(source)) {
        FCurrentDrag = edit;
    } else if (!FCurrentDrag) {
        FCurrentDrag = GetDragObject();
    }
    // Updated under the same lock as FCurrentDrag, so GetCurrentDragObject sees the two in step.
    FForeignDrag.SetObject(FCurrentDrag);
    return FCurrentDrag;
}

ITFTDrawerDrag* TTFTConfigCtrl::GetCurrentDragObject()
{
    const Qxmutil_ns::TBAutoLock lock(&FDragLock, false);
    if (!FCurrentDrag)
        return nullptr;
    // The surface's own object serves the drawer directly; one from another control is reached
    // through the FForeignDrag wrapper.
    if (auto* own = dynamic_cast<TQXMTFTCtrlDragObject*>(FCurrentDrag))
        return own;
    return &FForeignDrag;
}

void TTFTConfigCtrl::DoStartDrag(Platform::Ui::TDragControlObject*& dragObject)
{
    dragObject = GetDragObject();
}

void TTFTConfigCtrl::DoEndDrag(Platform::Ui::TControlHandle /*target*/, int /*x*/, int /*y*/)
{
    (void)TakeDragObject(nullptr);
}

void TTFTConfigCtrl::DoHandleDragOver(Platform::Ui::TDragControlObject* source,
                                      int x,
                                      int y,
                                      Basecontrol::TDragState state,
                                      bool& accept)
{
    // Without a handler the accept flag is left as the caller set it.
    if (!OnControlsDragOver)
        return;
    const Qvd_ns::TTFTPoint p = ScreenToView(x, y);
    // What is being dragged is worked out once, on entering. An element type dragged in turns the
    // drag into an insert that carries the size limits of that type.
    if (state == Basecontrol::dsDragEnter) {
        auto* tft = dynamic_cast<TQXMTFTCtrlDragObject*>(source);
        // The parameter's presence is tested before its value is read, and the count before the
        // first source object is taken.
        if (tft && tft->GetSrcObjects().Count() > 0 && HasProp(tft->GetParams(), SchemaTypeParam)
            && tft->GetParam<std::int32_t>(SchemaTypeParam) == TFTElementTypeSchema) {
            Bo_ns::TListObject& first = tft->GetSrcObjects()[0];
            auto* block = first.GetObject<Bo_ns::IBlockObject>();
            auto* type = dynamic_cast<Qvd_ns::IQVIDProvider*>(block);
            // The type may be held as edit object instead of block object.
            if (!type)
                type = dynamic_cast<Qvd_ns::IQVIDProvider*>(first.GetEditObject());
            if (type) {
                tft->SetMode(TQXMTFTCtrlDragObject::ModeInsert);
                tft->SetSizeLimits(dynamic_cast<Bo_ns::IBlockObject*>(type->AsQVO()));
            }
        }
    }
    Qxm_ctrls::TQXMEditCtrlDragObject* object = TakeDragObject(source);
    // Drag messages carry no modifiers; the keyboard's state at this move counts.
    if (auto* tft = dynamic_cast<TQXMTFTCtrlDragObject*>(object))
        tft->SetShiftHeld((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    // The handler gets view units and decides about accepting; the repaint after it shows any drop
    // rectangle it has set.
    OnControlsDragOver(this, object, p.X, p.Y, static_cast<Platform::Ui::TDragState>(state),
                       accept);
    Repaint();
}

void TTFTConfigCtrl::DoHandleDragDrop(Platform::Ui::TDragControlObject* source, int x, int y)
{
    if (!OnControlsDrop)
        return;
    const Qvd_ns::TTFTPoint p = ScreenToView(x, y);
    // The drag stays current while the handler runs and is ended only afterwards, so the repaint
    // below no longer shows it.
    OnControlsDrop(this, TakeDragObject(source), p.X, p.Y);
    (void)TakeDragObject(nullptr);
    Repaint();
}

void TTFTConfigCtrl::DoHandleDragCanceled()
{
    (void)TakeDragObject(nullptr);
}

// --- input ---

void TTFTConfigCtrl::DoHandleMouseMove(TShiftState /*shift*/, int x, int y)
{
    TrackMouseLeave();
    // Remembered even without a view, because SetZoom uses it for the scroll anchor.
    FLastMouse = QPoint(x, y);
    if (!FView)
        return;
    Qvd_ns::ITFTControl* hit = FView->GetControlAt(ScreenToView(x, y));
    setCursor(hit && IsOnResizeGrip(hit, x, y) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void TTFTConfigCtrl::DoHandleMouseDown(Basecontrol::TMouseButton button,
                                       TShiftState shift,
                                       int x,
                                       int y)
{
    if (!FView)
        return;
    // The first click on an unfocused surface ends here, with any button, so it cannot change the
    // selection or start a drag.
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (button != Basecontrol::mbLeft)
        return;
    const Qvd_ns::TTFTPoint p = ScreenToView(x, y);
    std::int32_t mode = TQXMTFTCtrlDragObject::ModeNone;
    Qvd_ns::TTFTPoint offset;
    Qvd_ns::ITFTControl* control = FView->GetControlAt(p);
    if (!control) {
        // A click beside the controls clears the selection.
        SelectControl(nullptr, false, false);
        return;
    }
    const bool changed = SelectControl(control, (shift & Platform::Ui::ssCtrl) != 0, false);
    // Shift replaces the selection just made with all controls of the same type.
    if ((shift & Platform::Ui::ssShift) != 0)
        SelectSameType(control);
    // A control that was already selected, or is the only one, can be moved or resized. When a
    // Ctrl click has just added a second control, the mode stays ModeNone.
    if (!changed || GetSelectedControls().size() == 1) {
        if (IsOnResizeGrip(control, x, y)) {
            mode = TQXMTFTCtrlDragObject::ModeResize;
        } else {
            const Qvd_ns::TTFTRect rect = control->GetRect(0);
            mode = TQXMTFTCtrlDragObject::ModeMove;
            // Where in the control the mouse took hold, in view units: a press at (30, 20) on a
            // control at (25, 12) gives (5, 8).
            offset = {p.X - rect.Left, p.Y - rect.Top};
        }
    }
    // Without a handler to allow it, no drag begins.
    bool allow = false;
    if (OnCanBeginDrag)
        OnCanBeginDrag(this, allow);
    if (allow)
        BeginDragControls(mode, offset, control);
}

void TTFTConfigCtrl::DoHandleMouseUp(Basecontrol::TMouseButton /*button*/,
                                     TShiftState /*shift*/,
                                     int /*x*/,
                                     int /*y*/)
{}

void TTFTConfigCtrl::DoHandleMouseWheel(QWheelEvent& message)
{
    // One step scales by 1.05 or 0.95, and SetZoom keeps the result within its limits. A step up
    // and one down give 0.9975 of the zoom, not exactly the old one.
    SetZoom(FZoom * (message.angleDelta().y() > 0 ? 1.05 : 0.95));
    // An event left unaccepted would go on to the parent, which could scroll as well as zoom.
    message.accept();
}

void TTFTConfigCtrl::DoHandleKeyDown(std::uint16_t& key, TShiftState shift)
{
    if (OnControlsKeyDown)
        OnControlsKeyDown(this, key, shift);
}

bool TTFTConfigCtrl::DoHandleMouseLeave()
{
    // The origin stands for no mouse position, so a later zoom has no mouse part in its anchor.
    FLastMouse = QPoint(0, 0);
    return false;
}

void TTFTConfigCtrl::focusInEvent(QFocusEvent* event)
{
    // The selection colour follows the focus, highlight with it and grey without it, and replaces
    // a colour given to SetColorSelect.
    FSettings.Selection = Platform::Ui::clHighlight;
    TQXMBaseControl::focusInEvent(event);
    Repaint();
}

void TTFTConfigCtrl::focusOutEvent(QFocusEvent* event)
{
    FSettings.Selection = Platform::Ui::clGrayText;
    TQXMBaseControl::focusOutEvent(event);
    Repaint();
}

// --- update and align counts ---

void TTFTConfigCtrl::BeginUpdate()
{
    // Updates nest; repaints resume when each BeginUpdate has been matched by an EndUpdate.
    ++FUpdateCount;
}

void TTFTConfigCtrl::EndUpdate()
{
    // An unmatched call is ignored, so the count cannot drop below zero.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        DoRepaint();
}

void TTFTConfigCtrl::DisableAlign()
{
    ++FAlignLevel;
}

void TTFTConfigCtrl::EnableAlign()
{
    // Reaching zero resizes nothing by itself; the size changes with the next UpdateBounds.
    if (FAlignLevel > 0)
        --FAlignLevel;
}

}  // namespace Qxmtftgui
