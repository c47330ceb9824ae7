/*
 * Edits the controls of one TFT view: creates, pastes, reorders, moves, resizes and selects them
 * by drag, arrow key or action, and zooms the surface that shows them. InitContext comes first, as
 * it sets the view, the control vector and the element limit that the other methods read. A drag
 * shares the DROPRECT parameters between two steps: OnDragOverTFT tests and stores a rectangle or
 * a difference, and OnDragDropTFT applies the result. TestAction judges rectangles for drags and
 * arrow keys alike. New controls come from DoCreateElement, and edits of the layout end with the
 * view's UpdateViewMap.
 */
#include "CtrlTFTViewElems.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>
#include <QXMQVLogic/QVControls/TFTCtrlDragIntf.h>
#include <QXMQVLogic/QVControls/TFTZoomSurfaceIntf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

// The constructor copies these into FEnabledActions. 100 stands for two things here, zooming in
// and assigning a key function, which DoOnAction has to tell apart.
constexpr TQXMEditControllerAction TFTViewElemsSupportedActions[] = {1,  3,  4,   5,   7,   50,
                                                                     52, 54, 100, 101, 102, 103};

// What the four values mean depends on the drag mode. For a new control or a key function, X and Y
// are the cell and W and H the size. A move stores its difference in X and Y, a resize its
// difference in W and H.
constexpr char16_t DropRectX[] = u"DROPRECT_X";
constexpr char16_t DropRectY[] = u"DROPRECT_Y";
constexpr char16_t DropRectW[] = u"DROPRECT_W";
constexpr char16_t DropRectH[] = u"DROPRECT_H";
// The type name under which TypeValues finds a control type's values in the project's item
// register.
constexpr char16_t ControlTypeValueType[] = u"QV5_TFT_CONTROLTYPE";
/// The action the linked keys controller assigns a dropped key function with.
constexpr TQXMEditControllerAction AssignKeyFunctionAction = 100;

using Qvd_ns::ITFTControl;
using Qvd_ns::TTFTRect;

// Shifts both edges of each axis, so the size stays: (2, 3, 6, 5) moved by 1 and -1 gives (3, 2,
// 7, 4).
TTFTRect Moved(TTFTRect rect, std::int32_t dx, std::int32_t dy)
{
    return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

/// The actual rectangle, not the one the designer shows while it drags.
TTFTRect ActualRect(const ITFTControl& control)
{
    // OnDragOverTFT computes its differences from this rectangle on each call. Taken from the
    // displayed one, they would add up while the pointer moves.
    return control.GetRect(2);
}

// Gives the control the rectangle and tells whether the position or the size changed.
bool TakeRect(ITFTControl& control, const TTFTRect& rect)
{
    // Both calls are made before the results are joined. Written as one || expression, a
    // successful move would skip the resize.
    const bool moved = control.SetPosition(rect.Left, rect.Top);
    const bool sized = control.SetSize(rect.Width(), rect.Height());
    return moved || sized;
}

// Width and height are stored, not the right and bottom edges, so readers have to add them to X
// and Y again.
void SetDropRect(
    TQXMEditCtrlDragObject& params, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    (void)params.SetParam<std::int32_t>(DropRectX, x);
    (void)params.SetParam<std::int32_t>(DropRectY, y);
    (void)params.SetParam<std::int32_t>(DropRectW, w);
    (void)params.SetParam<std::int32_t>(DropRectH, h);
}

// Reads the view's "viewtype" property; -1 stands for a view that has no property manager or no
// such value.
std::int32_t ViewTypeOf(Qvd_ns::ITFTView& view)
{
    Qvd_ns::IQVObject* object = view.AsQVO();
    Bo_ns::TQXMPropertyManager* values = object ? object->AsPropertyManager() : nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!values || !values->GetPropertyValue(u"viewtype", value))
        return -1;
    return value.AsInt();
}

// A step in cells with at most one axis set. Both at zero means that the key was no arrow key,
// which StepByKey and SelectNeighbour check before they do anything.
struct TArrowStep
{
    std::int32_t DX = 0;
    std::int32_t DY = 0;
};

/// The cell step of an arrow key; none for other keys.
TArrowStep StepOf(std::uint16_t key)
{
    // Y grows downwards, hence -1 for up and 1 for down.
    switch (key) {
    case TEditControllerTFTViewElems::KeyLeft:
        return {-1, 0};
    case TEditControllerTFTViewElems::KeyUp:
        return {0, -1};
    case TEditControllerTFTViewElems::KeyRight:
        return {1, 0};
    case TEditControllerTFTViewElems::KeyDown:
        return {0, 1};
    default:
        return {};
    }
}

}  // namespace

TEditControllerTFTViewElems::TEditControllerTFTViewElems(Qxm_ctrls::IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : TFTViewElemsSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerTFTViewElems::~TEditControllerTFTViewElems() = default;

std::uint32_t TEditControllerTFTViewElems::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// Takes the view, its controls and the element limit from the context, and returns whether one of
// these three differs from before. A context that is no TFT view leaves the view and the controls
// null and the limit 0, which makes HasRoomForElement refuse additions.
bool TEditControllerTFTViewElems::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(GetContext());
    Bo_ns::IBOBaseVector* controls = view ? view->GetControls().AsVector() : nullptr;
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    const std::uint32_t limit =
        object ? object->GetConst(u"RESOURCE.MAX_TFT_ELEMS", nullptr, 0) : 0;
    // Compared before the fields are overwritten below; afterwards the old values are gone.
    const bool changed = view != FView || controls != FControls || limit != FMaxElements;
    FView = view;
    FControls = controls;
    const TQXMControllerMode mode = GetControllerMode();
    // A controller without a master tells the application about key editing. Edit mode with a view
    // sends the start event; edit mode without a view, and the off mode, send the stop event.
    // FView must be set by now, as the choice depends on it.
    if (!FMaster && (mode == TQXMControllerMode::cmEdit || mode == TQXMControllerMode::cmOff)) {
        const std::int32_t event = mode == TQXMControllerMode::cmEdit && FView
                                       ? TCtrlKeyFunctionTree::eke_KeyEdit_Start
                                       : TCtrlKeyFunctionTree::eke_KeyEdit_Stop;
        // The pointer is cast to the base class before it becomes an integer. The receiver has to
        // cast it back to exactly that class, as the address of a base part can differ from that
        // of the whole object.
        SendToApplication(
            Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, static_cast<Platform::WPARAM>(event),
            reinterpret_cast<Platform::LPARAM>(static_cast<TQXMEditControllerBase*>(this)));
    }
    FMaxElements = limit;
    // HasClipboardContent compares the held controls with FView, so its answer can change along
    // with the context.
    if (changed && GetClipboard())
        GetClipboard()->Touch();
    // The drawing order is the list's order: the top level may be reordered by drag.
    // Without a view no stale vector stays registered.
    if (Bo_ns::ISortableContainer* container = GetSortableContainer(0))
        RegisterLevelContainer(container, 0);
    else
        UnregisterLevelContainer(0);
    return changed;
}

Platform::UString TEditControllerTFTViewElems::GetElementTypeName()
{
    return u"TFT View Element";
}

// The zoom buttons call Zoom directly through their handlers, without passing through DoOnAction.
// The handlers capture this, so the actions must not fire after the controller is gone.
void TEditControllerTFTViewElems::InitActions()
{
    AddRemoveAndClipboardActions(*this);
    (void)AddAction(
        ZoomInAction, u"ECA_ZOOMIN", u"Zoom in",
        [this](Platform::Ui::TAction*) { Zoom(ZoomInAction); }, 0, u"");
    (void)AddAction(
        ZoomOutAction, u"ECA_ZOOMOUT", u"Zoom out",
        [this](Platform::Ui::TAction*) { Zoom(ZoomOutAction); }, 0, u"");
    (void)AddAction(
        ZoomOriginalAction, u"ECA_ZOOMORG", u"Original size",
        [this](Platform::Ui::TAction*) { Zoom(ZoomOriginalAction); }, 0, u"");
}

// True if the clipboard holds TFT controls whose view has the same "viewtype" as the present one.
// The first entry is taken to speak for all of them.
bool TEditControllerTFTViewElems::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    if (!FView || !ClipboardHoldsClass(*this, Qvd_ns::ClassID_TTFTControl))
        return false;
    // Controls of a fader view do not fit a master view, nor the other way round.
    Bo_ns::TObjectsList& held = GetClipboard()->GetObjects();
    if (held.Empty())
        return false;
    // An entry may give its control as the block object or as the edit object, so the second is
    // tried when the first yields none.
    auto* first = dynamic_cast<ITFTControl*>(held.begin()->GetObject<Bo_ns::IBlockObject>());
    if (!first)
        first = dynamic_cast<ITFTControl*>(held.begin()->GetEditObject());
    Qvd_ns::ITFTView* source = first ? first->GetView() : nullptr;
    return source && ViewTypeOf(*source) == ViewTypeOf(*FView);
}

// Tests for one more control: with a limit of 20, 19 controls leave room and 20 do not. False
// without a control vector.
bool TEditControllerTFTViewElems::HasRoomForElement() const
{
    return FControls && FControls->Size() < FMaxElements;
}

bool TEditControllerTFTViewElems::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    // Zooming and the delete key are allowed without a selection. Adding depends on the element
    // limit; deleting, cutting, copying and reordering need at least one selected element. Pasting
    // has to pass the limit as well as the clipboard tests.
    switch (actionID) {
    case ZoomInAction:
    case ZoomOutAction:
    case ZoomOriginalAction:
    case ecaDeleteKey:
        return true;
    case ecaAdd:
        return HasRoomForElement();
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
    case ZOrderAction:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return HasRoomForElement() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerTFTViewElems::DoOnAction(TQXMEditControllerAction actionID,
                                             TQXMEditCtrlDragObject* params,
                                             bool& handled,
                                             bool& updateView)
{
    // The new order is applied here and not by the base class. A refused request reports neither
    // handled nor a view update.
    if (actionID == ZOrderAction) {
        handled = MoveSelectionInZOrder(params);
        updateView = handled;
        return handled;
    }
    // Performed, action 100 is the key-function assignment the linked keys controller runs;
    // the zoom-in button reaches its handler through the action itself.
    if (actionID <= ZoomInAction || actionID > ZoomOriginalAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // Reached by the ids above ZoomInAction up to ZoomOriginalAction. Zooming changes the surface
    // and no data, so no view update is asked for.
    Zoom(actionID);
    handled = true;
    updateView = false;
    return true;
}

// Moves the selected controls to the start of the drawing order when "Index" is 0, otherwise to
// its end. A "Mode" other than 0 is refused, as is an empty selection.
bool TEditControllerTFTViewElems::MoveSelectionInZOrder(TQXMEditCtrlDragObject* params)
{
    if (!params || !FView || !FControls || params->GetParam<std::int32_t>(u"Mode") != 0)
        return false;
    const bool toEnd = params->GetParam<std::int32_t>(u"Index") != 0;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected || selected->Empty())
        return false;
    // The pointers are collected before anything moves, so the loop below does not depend on the
    // selection list while the vector changes.
    std::vector<Bo_ns::IBlockObject*> controls;
    for (const Bo_ns::TListObject& entry : *selected)
        if (auto* control = dynamic_cast<Bo_ns::IBlockObject*>(entry.GetEditObject()))
            controls.push_back(control);
    // Later controls lie on top: the selection keeps its own order at either end.
    std::uint32_t front = 0;
    // With C, D, A, B in the vector and A, B selected, the way to the front puts A at 0 and B at
    // 1, giving A, B, C, D. From there the way to the end moves A behind D and then B behind A,
    // giving C, D, A, B.
    for (Bo_ns::IBlockObject* control : controls) {
        // Looked up anew for each control, because every move shifts the indices of others. A
        // control that is not in the vector is skipped and uses up no front position.
        const std::int32_t index = FControls->GetIndexOf(control);
        if (index < 0)
            continue;
        const std::uint32_t target = toEnd ? FControls->Size() - 1 : front++;
        (void)FControls->Move(static_cast<std::uint32_t>(index), target, 1);
    }
    FView->UpdateViewMap();
    return true;
}

// Zooming in and out multiplies the current factor, so repeated steps build on each other. The
// original size is absolute: a surface with twice OriginalPixelsPerInch gets the factor 2. A
// visualizer that is no zoom surface is left alone.
void TEditControllerTFTViewElems::Zoom(TQXMEditControllerAction action)
{
    auto* surface = dynamic_cast<ITFTZoomSurface*>(GetVisualizer());
    if (!surface)
        return;
    if (action == ZoomInAction)
        surface->SetZoom(surface->GetZoom() * ZoomInFactor);
    else if (action == ZoomOutAction)
        surface->SetZoom(surface->GetZoom() * ZoomOutFactor);
    else if (action == ZoomOriginalAction)
        surface->SetZoom(surface->GetPixelsPerInch() / OriginalPixelsPerInch);
}

void TEditControllerTFTViewElems::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoSelectPasted);
}

void TEditControllerTFTViewElems::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                        TQXMEditControllerBase* sender,
                                                        TQXMEditControllerAction actionID,
                                                        TQXMECActionState state,
                                                        TQXMEditCtrlDragObject* params)
{
    // The state is not looked at, so the view map is renewed at each notification about a delete,
    // before the base class passes it on.
    if (actionID == ecaDelete && FView)
        FView->UpdateViewMap();
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

// DoCreateElement has already renewed the view map, but with the one-cell placeholder. The pasted
// data have replaced that rectangle since, so the map must be renewed again.
void TEditControllerTFTViewElems::DoAfterPasteElement(Bo_ns::IQXMEditObject* element)
{
    TEditControllerQVBOBase::DoAfterPasteElement(element);
    if (FView)
        FView->UpdateViewMap();
}

// Adds a control to the view. Type and rectangle come from one of three sources, tried in this
// order: a definition dragged in, the "ElemType" and edge parameters as DropKeyFunction sets them,
// or a placeholder for a paste or a copy. Without any of them nothing is added and newObject stays
// null.
bool TEditControllerTFTViewElems::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                  TQXMEditCtrlDragObject* params,
                                                  Bo_ns::IQXMEditObject* source)
{
    const Qxminfo_ns::TQXMFI scope(u"TEditControllerTFTViewElems::DoAddElement");
    newObject = nullptr;
    if (!FView)
        return false;
    // Optional, because 0 is a type in use, the placeholder's. A plain 0 could not be told from
    // having no source at all.
    std::optional<std::uint32_t> type;
    TTFTRect rect;
    auto* drag = dynamic_cast<ITFTCtrlDrag*>(params);
    if (drag && drag->GetMode() == TFTDragEnter && drag->GetDefinition()) {
        type = drag->GetDefinition()->GetID();
        // OnDragOverTFT has stored a corner and a size: X 4 and W 3 give the edges 4 and 7.
        const std::int32_t x = params->GetParam<std::int32_t>(DropRectX);
        const std::int32_t y = params->GetParam<std::int32_t>(DropRectY);
        rect = {x, y, x + params->GetParam<std::int32_t>(DropRectW),
                y + params->GetParam<std::int32_t>(DropRectH)};
    } else if (params && params->GetParamData(u"ElemType").GetVarType() != Platform::VT_EMPTY) {
        type = static_cast<std::uint32_t>(params->GetParam<std::int32_t>(u"ElemType"));
        rect = {params->GetParam<std::int32_t>(u"Left"), params->GetParam<std::int32_t>(u"Top"),
                params->GetParam<std::int32_t>(u"Right"),
                params->GetParam<std::int32_t>(u"Bottom")};
    } else if (source || (params && params->GetActionID() == ecaPaste)) {
        // A placeholder the pasted data overwrite.
        type = 0;
        rect = {0, 0, 1, 1};
    }
    if (!type)
        return false;
    ITFTControl* control = FView->AddControl(*type, rect, -1);
    newObject = dynamic_cast<Bo_ns::IQXMEditObject*>(control);
    FView->UpdateViewMap();
    return newObject != nullptr;
}

// Turns the message into the reorder action that MoveSelectionInZOrder carries out: WParam becomes
// "Mode" and LParam becomes "Index". The result is 1 if the action was performed and 0 if not.
void TEditControllerTFTViewElems::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != QXM_WM_EC_TFT_ZORDER) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ZOrderAction, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    (void)params->SetParam<std::int32_t>(u"Mode", static_cast<std::int32_t>(message.WParam));
    (void)params->SetParam<std::int32_t>(u"Index", static_cast<std::int32_t>(message.LParam));
    message.Result = PerformAction(ZOrderAction, params) ? 1 : 0;
}

// The level plays no part. Without controls the cast of the null pointer gives null, which makes
// InitContext unregister the level.
Bo_ns::ISortableContainer* TEditControllerTFTViewElems::GetSortableContainer(std::int32_t /*level*/)
{
    return dynamic_cast<Bo_ns::ISortableContainer*>(FControls);
}

// Lets TFT controls through unchanged; for anything else, null included, the object is cleared and
// false returned.
bool TEditControllerTFTViewElems::MapToListedObject(Bo_ns::IBlockObject*& object)
{
    if (dynamic_cast<ITFTControl*>(object))
        return true;
    object = nullptr;
    return false;
}

// Adds the type of each selected control once, with the type number as its id, and returns how
// many were added. Two controls of type 1 and one of type 3 add two entries to an empty list.
// Types already in the list are neither repeated nor counted.
std::int32_t TEditControllerTFTViewElems::CollectElementTypes(Bo_ns::TObjectsList& list)
{
    std::int32_t added = 0;
    for (ITFTControl* control : SelectedControls()) {
        Qvd_ns::IQVObject* type = control->GetTypeInfo();
        const auto number = static_cast<std::int32_t>(control->GetElemType());
        if (!type || list.ContainsId(number))
            continue;
        list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(type->AsEditObject()),
                                    number, u"", 0));
        ++added;
    }
    return added;
}

std::uint32_t TEditControllerTFTViewElems::GetSelectionState(bool& any)
{
    const std::uint32_t count = GetSelectedCount();
    any = count != 0;
    return count;
}

// ---- Placement -----------------------------------------------------------------------------

Bo_ns::IQXMPropertyManager* TEditControllerTFTViewElems::TypeValues(std::uint32_t elemType) const
{
    Qvd_ns::IQVObject* object = FView ? FView->AsQVO() : nullptr;
    Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
    Bo_ns::IItemRegister* items = project ? project->AsIR() : nullptr;
    Bo_ns::IItemIDProvider* item =
        items ? items->FindProviderByTypeName(ControlTypeValueType, elemType) : nullptr;
    return item ? item->GetPropertyManager() : nullptr;
}

// Returns one limit or default size of a control type, or 0 if it has no such value.
// CheckElementRect takes a maximum of 0 as no maximum.
std::int32_t TEditControllerTFTViewElems::TypeByte(std::uint32_t elemType,
                                                   const char16_t* name) const
{
    Bo_ns::IQXMPropertyManager* values = TypeValues(elemType);
    Bo_ns::TQXMPropertyData value;
    if (!values || !values->GetPropertyValue(name, value))
        return 0;
    // The limits are bytes in the element type lists.
    return static_cast<std::uint8_t>(value.AsInt());
}

// Checks the rectangle's size and its right and bottom edges against the type and the view. With
// fit it also trims the caller's rectangle, which may therefore differ afterwards even if the
// result is false. Left and Top are not checked here; TestAction does that itself for a move.
bool TEditControllerTFTViewElems::CheckElementRect(ITFTControl* element,
                                                   TTFTRect& rect,
                                                   std::uint32_t elemType,
                                                   bool fit)
{
    if (!FView)
        return false;
    const std::int32_t width = FView->GetWidth();
    const std::int32_t height = FView->GetHeight();
    // An empty control could never be seen or picked again.
    const std::int32_t minWidth = std::max(TypeByte(elemType, u"MinWidth"), 1);
    const std::int32_t minHeight = std::max(TypeByte(elemType, u"MinHeight"), 1);
    const std::int32_t maxWidth = TypeByte(elemType, u"MaxWidth");
    const std::int32_t maxHeight = TypeByte(elemType, u"MaxHeight");
    bool passed = true;
    // With fit, the first pass judges the rectangle as given and then trims it, and the second
    // pass judges the trimmed one; its result counts. Without fit nothing is trimmed and the first
    // result carries over.
    for (std::int32_t pass = 0; pass < 2; ++pass) {
        const bool placed = fit ? FView->CanPlaceRect(rect, element) : passed;
        passed = placed && rect.Width() >= minWidth && rect.Height() >= minHeight
                 && rect.Right <= width && rect.Bottom <= height;
        if (pass > 0 || !fit)
            continue;
        // In a view 20 wide with a minimum of 2, the edges 18 and 24 become 18 and 20, which the
        // second pass finds wide enough. From 19 the trimmed width is 1, the minimum pushes the
        // edge out to 21, and the second pass refuses it for crossing the view.
        rect.Right = std::min(rect.Right, width);
        rect.Bottom = std::min(rect.Bottom, height);
        if (rect.Width() < minWidth)
            rect.Right = rect.Left + minWidth;
        if (rect.Height() < minHeight)
            rect.Bottom = rect.Top + minHeight;
        // Applied last, so a maximum below the minimum wins here and the second pass then fails on
        // the minimum.
        if (maxWidth > 0 && rect.Width() > maxWidth)
            rect.Right = rect.Left + maxWidth;
        if (maxHeight > 0 && rect.Height() > maxHeight)
            rect.Bottom = rect.Top + maxHeight;
    }
    return passed;
}

// Decides whether a control of the type may take the rectangle for the given action. With fit the
// rectangle may come back trimmed, and callers go on with what they get back. Without a view the
// answer is false.
bool TEditControllerTFTViewElems::TestAction(
    ITFTControl* element, std::uint32_t elemType, std::int32_t action, TTFTRect& rect, bool fit)
{
    if (!FView)
        return false;
    // An existing control's own type counts, which is why callers that pass a control can pass 0
    // as the type.
    if (element)
        elemType = element->GetElemType();
    const std::int32_t width = FView->GetWidth();
    const std::int32_t height = FView->GetHeight();
    std::uint32_t hitCount = 0;
    ITFTControl* hit = nullptr;
    bool result = false;
    switch (action) {
    case TestNewElement:
        result = CheckElementRect(element, rect, elemType, fit);
        // A new button also needs a logic range from its device. A view without a device, or a
        // device without an allocation provider, refuses the button.
        if (result && elemType == ButtonType) {
            Qvd_ns::IBaseDevice* device = FView->AsQVO() ? FView->AsQVO()->GetDevice() : nullptr;
            Qvd_ns::IAllocProvider* alloc = device ? device->AsAllocProvider() : nullptr;
            result = alloc && alloc->CanAllocateLogicRanges(1, 1);
        }
        break;
    case TestMove:
        result = rect.Left >= 0 && rect.Top >= 0 && CheckElementRect(element, rect, elemType, fit);
        break;
    case TestResize:
        result = CheckElementRect(element, rect, elemType, fit);
        break;
    case TestKeyFunction: {
        if (elemType != ButtonType)
            break;
        // The top left corner is the cell under the pointer. A button there is accepted whatever
        // the size of the rectangle.
        ITFTControl* at = FView->GetControlAt({rect.Left, rect.Top});
        result = (at && at->GetElemType() == ButtonType)
                 || CheckElementRect(element, rect, elemType, fit);
        // On a free cell a new button would have to be created, so the test for a new element
        // follows, including the allocation.
        if (result && !at)
            result = TestAction(nullptr, elemType, TestNewElement, rect, fit);
        break;
    }
    case TestMoveByKey:
    case TestResizeByKey:
        // Overlaps are allowed; the view's edges are not crossed.
        result = rect.Left >= 0 && rect.Top >= 0 && rect.Left < width && rect.Top < height
                 && rect.Right <= width && rect.Bottom <= height;
        // The count and the control found go to the log below and do not affect the result.
        hitCount = FView->FindControlInRect(rect, hit);
        break;
    default:
        break;
    }
    Qxminfo_ns::LogMessage(
        Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelAll,
        u"%s Action: %d DropRect: (%d, %d) (%d, %d) HitCount: %d HitElem: %p Elem: %p Result: %d",
        u"TEditControllerTFTViewElems::TestAction", action, rect.Left, rect.Top, rect.Right,
        rect.Bottom, static_cast<std::int32_t>(hitCount), static_cast<const void*>(hit),
        static_cast<const void*>(element), result ? 1 : 0);
    return result;
}

// ---- Dragging ------------------------------------------------------------------------------

std::vector<ITFTControl*>
TEditControllerTFTViewElems::DraggedControls(TQXMEditCtrlDragObject& params)
{
    std::vector<ITFTControl*> controls;
    for (const Bo_ns::TListObject& entry : params.GetSrcObjects()) {
        auto* control = dynamic_cast<ITFTControl*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (!control)
            control = dynamic_cast<ITFTControl*>(entry.GetEditObject());
        if (control && control->GetView() == FView)
            controls.push_back(control);
    }
    return controls;
}

// Tests the drag at the present cell, sets whether a drop is accepted and stores in the DROPRECT
// parameters what the drop needs. Nothing is edited yet; a move merely changes the rectangles
// shown.
void TEditControllerTFTViewElems::OnDragOverTFT(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return;
    // Refused from the start, so that each early return below leaves the drop refused.
    params->SetAccept(false);
    if (!FView)
        return;
    // Filled in once per drag object. A move writes X and Y and a resize W and H, so the other
    // pair stays at 0 instead of empty.
    if (params->GetParamData(DropRectW).GetVarType() == Platform::VT_EMPTY)
        SetDropRect(*params, 0, 0, 0, 0);
    const Platform::Ui::TPoint cell = params->GetDragPos();
    auto* drag = dynamic_cast<ITFTCtrlDrag*>(params);
    // A drag object of another kind counts as mode 0. The branches below use drag without a check,
    // so the mode constants must not be 0.
    const std::int32_t mode = drag ? drag->GetMode() : 0;
    const bool fit = drag && drag->IsShiftHeld();
    if (mode == TFTDragMove || mode == TFTDragResize) {
        ITFTControl* grabbed = drag->GetGrabbed();
        const std::vector<ITFTControl*> controls = DraggedControls(*params);
        if (!grabbed || controls.empty())
            return;
        const TTFTRect anchor = ActualRect(*grabbed);
        if (mode == TFTDragMove) {
            // The offset is where the control was grabbed. Grabbed one cell in from a left edge at
            // 5, with the pointer now at 9, the difference is 9 - 1 - 5 = 3.
            const std::int32_t dx = cell.X - drag->GetOffset().X - anchor.Left;
            const std::int32_t dy = cell.Y - drag->GetOffset().Y - anchor.Top;
            // All controls are tested before one is shown at its new place. Otherwise a refusal
            // halfway would leave part of the selection displaced on screen.
            for (ITFTControl* control : controls) {
                TTFTRect rect = Moved(ActualRect(*control), dx, dy);
                if (!TestAction(control, 0, TestMove, rect, fit))
                    return;
            }
            params->SetAccept(true);
            (void)params->SetParam<std::int32_t>(DropRectX, dx);
            (void)params->SetParam<std::int32_t>(DropRectY, dy);
            // The first loop dropped its rectangles, so they are built again. The repeated test
            // trims them when fit is on, and the trimmed rectangle is the one shown.
            for (ITFTControl* control : controls) {
                TTFTRect rect = Moved(ActualRect(*control), dx, dy);
                (void)TestAction(control, 0, TestMove, rect, fit);
                control->SetDisplayRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
            }
            return;
        }
        // The right edge lies one past the last cell, hence the 1. With edges 2 and 6 and the
        // pointer on cell 7 the difference is 2, and the new edge 8 takes in cell 7.
        std::int32_t dw = cell.X - anchor.Right + 1;
        std::int32_t dh = cell.Y - anchor.Bottom + 1;
        for (ITFTControl* control : controls) {
            const TTFTRect actual = ActualRect(*control);
            TTFTRect rect = actual;
            rect.Right += dw;
            rect.Bottom += dh;
            if (!TestAction(control, 0, TestResize, rect, fit))
                return;
            // Every control changes by what the most limited one takes.
            const std::int32_t takenW = rect.Right - actual.Right;
            const std::int32_t takenH = rect.Bottom - actual.Bottom;
            // Absolute values make this work for growing and shrinking alike. If the pointer asks
            // for 4 and a control takes 2, the controls after it are tested with 2, and the drop
            // applies 2 to every control.
            if (std::abs(takenW) < std::abs(dw))
                dw = takenW;
            if (std::abs(takenH) < std::abs(dh))
                dh = takenH;
        }
        params->SetAccept(true);
        (void)params->SetParam<std::int32_t>(DropRectW, dw);
        (void)params->SetParam<std::int32_t>(DropRectH, dh);
        return;
    }
    // The definition's id is the control type, and its default size makes the rectangle at the
    // pointer.
    if (mode == TFTDragEnter) {
        Bo_ns::IBlockObject* definition = drag->GetDefinition();
        if (!definition || !HasRoomForElement())
            return;
        const std::uint32_t type = definition->GetID();
        TTFTRect rect{cell.X, cell.Y, cell.X + TypeByte(type, u"DefaultWidth"),
                      cell.Y + TypeByte(type, u"DefaultHeight")};
        params->SetAccept(TestAction(nullptr, type, TestNewElement, rect, fit));
        // Stored after the test, so that the drop gets the trimmed rectangle. It is written for a
        // refused one as well.
        SetDropRect(*params, rect.Left, rect.Top, rect.Width(), rect.Height());
        return;
    }
    if (IsSingleKeyFunctionOf(*params))
        DragOverKeyFunction(*params);
}

// Tests with the default size of a button, since a key function dropped on a free cell creates
// one. Fit is off, so the rectangle stays at the pointer.
void TEditControllerTFTViewElems::DragOverKeyFunction(TQXMEditCtrlDragObject& params)
{
    const Platform::Ui::TPoint cell = params.GetDragPos();
    TTFTRect rect{cell.X, cell.Y, cell.X + TypeByte(ButtonType, u"DefaultWidth"),
                  cell.Y + TypeByte(ButtonType, u"DefaultHeight")};
    params.SetAccept(TestAction(nullptr, ButtonType, TestKeyFunction, rect, false));
    SetDropRect(params, rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Carries out what OnDragOverTFT prepared. Moves and resizes are applied here as one undo step, a
// new control goes through the add action, and a single key function goes to DropKeyFunction.
void TEditControllerTFTViewElems::OnDragDropTFT(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return;
    params->SetAccept(false);
    if (!FView)
        return;
    auto* drag = dynamic_cast<ITFTCtrlDrag*>(params);
    const std::int32_t mode = drag ? drag->GetMode() : 0;
    if (mode == TFTDragMove || mode == TFTDragResize) {
        if (IsGUIUpdating())
            return;
        const std::int32_t dw = params->GetParam<std::int32_t>(DropRectW);
        const std::int32_t dh = params->GetParam<std::int32_t>(DropRectH);
        Bo_ns::IUndoManager* undo = GetUndoManager();
        if (undo)
            undo->BeginEditOperation();
        bool changed = false;
        for (ITFTControl* control : DraggedControls(*params)) {
            // A move takes the rectangle that the drag showed, so it must be read before
            // ClearDisplayRect. A resize has shown none and is computed from the actual rectangle
            // and the stored difference.
            TTFTRect rect = control->GetRect(0);
            if (mode == TFTDragResize) {
                rect = ActualRect(*control);
                rect.Right += dw;
                rect.Bottom += dh;
            }
            control->ClearDisplayRect();
            // TakeRect stands first, because with changed in front the controls after the first
            // changed one would be skipped.
            changed = TakeRect(*control, rect) || changed;
        }
        if (undo)
            undo->EndEditOperation(mode == TFTDragMove ? MoveElementText : ResizeElementText);
        FView->UpdateViewMap();
        // Without source objects and mode, a further drop of the same drag object cannot apply the
        // change a second time.
        if (changed) {
            params->ClearSrcObjects();
            drag->SetMode(0);
            RefreshObjectGUI(true);
        }
        return;
    }
    if (mode == TFTDragEnter) {
        const Qxminfo_ns::TQXMFI scope(u"TEditControllerTFTViewElems::OnDragDropTFT");
        (void)PerformAction(ecaAdd, params);
        return;
    }
    if (IsSingleKeyFunctionOf(*params))
        DropKeyFunction(*params);
}

// Assigns the dropped key function to the button under the pointer, and on a free cell creates
// that button first. The button is selected afterwards; if there is none, the selection ends up
// empty.
void TEditControllerTFTViewElems::DropKeyFunction(TQXMEditCtrlDragObject& params)
{
    const Platform::Ui::TPoint cell = params.GetDragPos();
    const Qvd_ns::TTFTPoint at{cell.X, cell.Y};
    LockGUI();
    ITFTControl* control = FView->GetControlAt(at);
    if (!control) {
        const std::int32_t x = params.GetParam<std::int32_t>(DropRectX);
        const std::int32_t y = params.GetParam<std::int32_t>(DropRectY);
        TTFTRect rect{x, y, x + TypeByte(ButtonType, u"DefaultWidth"),
                      y + TypeByte(ButtonType, u"DefaultHeight")};
        if (TestAction(nullptr, ButtonType, TestNewElement, rect, false)) {
            // These parameters lead DoCreateElement to its "ElemType" branch. The drag's own
            // parameters are not used for it, as they describe a key function.
            TQXMEditCtrlDragObject* add =
                CreateActionParams(ecaAdd, Platform::Ui::TControlHandle(), true, true);
            if (add) {
                (void)add->SetParam<std::int32_t>(u"ElemType",
                                                  static_cast<std::int32_t>(ButtonType));
                (void)add->SetParam<std::int32_t>(u"Top", rect.Top);
                (void)add->SetParam<std::int32_t>(u"Left", rect.Left);
                (void)add->SetParam<std::int32_t>(u"Right", rect.Right);
                (void)add->SetParam<std::int32_t>(u"Bottom", rect.Bottom);
                (void)PerformAction(ecaAdd, add);
            }
        }
        // The add action does not hand back the new control, so it is looked up at the same cell.
        // It stays null if the test or the creation failed.
        control = FView->GetControlAt(at);
    }
    // Only a button carries the key a function is assigned to; another control under the
    // drop takes nothing.
    if (control && control->GetElemType() != ButtonType)
        control = nullptr;
    if (control) {
        // Hit objects left from the drag must go first, or the function could reach them as well
        // as the button's key.
        params.ClearHitObjects();
        // The keys controller assigns the function to the key the button carries: the key
        // itself, not an owned copy of it, is the hit object.
        (void)params.SetOptions(dcoOwnedHitObjects, false);
        if (auto* key = dynamic_cast<Bo_ns::IQXMEditObject*>(control->GetKey()))
            params.AddHitObject(key, false, -1);
        (void)PerformAction(AssignKeyFunctionAction, &params);
    }
    UnlockGUI();
    // The list is brought up to date before the selection, so that a button just created is
    // already in it.
    UpdateObjectsList();
    (void)ClearSelection(true);
    if (control)
        SelectControl(control);
}

void TEditControllerTFTViewElems::SelectControl(ITFTControl* control)
{
    if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(control))
        (void)Select(object, true);
}

// ---- Arrow keys ----------------------------------------------------------------------------

std::vector<ITFTControl*> TEditControllerTFTViewElems::SelectedControls()
{
    std::vector<ITFTControl*> controls;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected)
        return controls;
    for (const Bo_ns::TListObject& entry : *selected) {
        auto* control = dynamic_cast<ITFTControl*>(entry.GetEditObject());
        if (!control)
            control = dynamic_cast<ITFTControl*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (control && control->GetView() == FView)
            controls.push_back(control);
    }
    return controls;
}

// Moves or resizes the whole selection by one cell as one undo step. Returns whether something
// changed; other keys, an empty selection or a refused control give false.
bool TEditControllerTFTViewElems::StepByKey(std::uint16_t key, std::int32_t action)
{
    const TArrowStep step = StepOf(key);
    if (!FView || (step.DX == 0 && step.DY == 0))
        return false;
    const std::vector<ITFTControl*> controls = SelectedControls();
    // The new rectangles are collected first and applied in a second loop. If one control would
    // leave the view, none of them is touched.
    std::vector<TTFTRect> rects;
    for (ITFTControl* control : controls) {
        TTFTRect rect = ActualRect(*control);
        if (action == TestMoveByKey) {
            rect = Moved(rect, step.DX, step.DY);
        } else {
            // The top left corner stays: right and down make the control larger, left and up make
            // it smaller.
            rect.Right += step.DX;
            rect.Bottom += step.DY;
        }
        if (!TestAction(control, 0, action, rect, false))
            return false;
        rects.push_back(rect);
    }
    if (controls.empty() || IsGUIUpdating())
        return false;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    bool changed = false;
    // Both vectors run in parallel, as each control added exactly one rectangle above. TakeRect
    // stands before changed so that it runs for every control.
    for (std::size_t index = 0; index < controls.size(); ++index)
        changed = TakeRect(*controls[index], rects[index]) || changed;
    if (undo)
        undo->EndEditOperation(action == TestMoveByKey ? MoveElementText : ResizeElementText);
    FView->UpdateViewMap();
    if (changed)
        RefreshObjectGUI(true);
    return changed;
}

bool TEditControllerTFTViewElems::MoveByKey(std::uint16_t key)
{
    return StepByKey(key, TestMoveByKey);
}

bool TEditControllerTFTViewElems::ResizeByKey(std::uint16_t key)
{
    return StepByKey(key, TestResizeByKey);
}

// Selects another control in the direction of the key, seen from the middle of the first selected
// one. Returns false and keeps the selection if none is found.
bool TEditControllerTFTViewElems::SelectNeighbour(std::uint16_t key)
{
    const TArrowStep step = StepOf(key);
    const std::vector<ITFTControl*> selected = SelectedControls();
    if (!FView || selected.empty() || (step.DX == 0 && step.DY == 0))
        return false;
    ITFTControl* first = selected.front();
    const TTFTRect rect = ActualRect(*first);
    const std::int32_t startX = rect.Left + rect.Width() / 2;
    const std::int32_t startY = rect.Top + rect.Height() / 2;
    const bool alongRow = step.DX != 0;
    // Bands widen across the direction; in each the cells are probed outwards.
    const std::int32_t bands = alongRow ? FView->GetHeight() : FView->GetWidth();
    const std::int32_t reach = alongRow ? FView->GetWidth() : FView->GetHeight();
    ITFTControl* found = nullptr;
    // From the middle (10, 5) and the right key, band 1 probes rows 4, 5 and 6, each from column
    // 12 onwards, and band 2 rows 3 to 7. The first control met ends the search, so an earlier row
    // counts before a shorter distance.
    for (std::int32_t band = 1; !found && band < bands; ++band) {
        for (std::int32_t offset = -band; !found && offset <= band; ++offset) {
            for (std::int32_t distance = 2; !found && distance <= reach; ++distance) {
                const Qvd_ns::TTFTPoint cell =
                    alongRow ? Qvd_ns::TTFTPoint{startX + step.DX * distance, startY + offset}
                             : Qvd_ns::TTFTPoint{startX + offset, startY + step.DY * distance};
                ITFTControl* control = FView->GetControlAt(cell);
                // The start control can cover probed cells itself, so it must be left out or it
                // would be found as its own neighbour.
                if (control && control != first)
                    found = control;
            }
        }
    }
    if (!found)
        return false;
    // The lock covers both steps, clearing the selection and selecting the new control.
    LockGUI();
    (void)ClearSelection(true);
    SelectControl(found);
    UnlockGUI();
    return true;
}

void TEditControllerTFTViewElems::RestoreSelection()
{}

}  // namespace Qvlogic_ns
