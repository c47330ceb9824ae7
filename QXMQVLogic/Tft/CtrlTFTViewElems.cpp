#include "CtrlTFTViewElems.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/QVControls/TFTZoomSurfaceIntf.h>

#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction TFTViewElemsSupportedActions[] = {1,  3,  4,   5,   7,   50,
                                                                     52, 54, 100, 101, 102, 103};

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

bool TEditControllerTFTViewElems::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(GetContext());
    Bo_ns::IBOBaseVector* controls = view ? view->GetControls().AsVector() : nullptr;
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    const std::uint32_t limit =
        object ? object->GetConst(u"RESOURCE.MAX_TFT_ELEMS", nullptr, 0) : 0;
    const bool changed = view != FView || controls != FControls || limit != FMaxElements;
    FView = view;
    FControls = controls;
    FMaxElements = limit;
    return changed;
}

Platform::UString TEditControllerTFTViewElems::GetElementTypeName()
{
    return u"TFT View Element";
}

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

bool TEditControllerTFTViewElems::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TTFTControl);
}

bool TEditControllerTFTViewElems::HasRoomForElement() const
{
    return FControls && FControls->Size() < FMaxElements;
}

bool TEditControllerTFTViewElems::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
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
    if (actionID == ZOrderAction) {
        handled = MoveSelectionInZOrder(params);
        updateView = handled;
        return handled;
    }
    if (actionID < ZoomInAction || actionID > ZoomOriginalAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    Zoom(actionID);
    handled = true;
    updateView = false;
    return true;
}

bool TEditControllerTFTViewElems::MoveSelectionInZOrder(TQXMEditCtrlDragObject* params)
{
    if (!params || !FView || !FControls || params->GetParam<std::int32_t>(u"Mode") != 0)
        return false;
    const bool toEnd = params->GetParam<std::int32_t>(u"Index") != 0;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected || selected->Empty())
        return false;
    std::vector<Bo_ns::IBlockObject*> controls;
    for (const Bo_ns::TListObject& entry : *selected)
        if (auto* control = dynamic_cast<Bo_ns::IBlockObject*>(entry.GetEditObject()))
            controls.push_back(control);
    // Later controls lie on top: the selection keeps its own order at either end.
    std::uint32_t front = 0;
    for (Bo_ns::IBlockObject* control : controls) {
        const std::int32_t index = FControls->GetIndexOf(control);
        if (index < 0)
            continue;
        const std::uint32_t target = toEnd ? FControls->Size() - 1 : front++;
        (void)FControls->Move(static_cast<std::uint32_t>(index), target, 1);
    }
    FView->UpdateViewMap();
    return true;
}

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

bool TEditControllerTFTViewElems::MoveSelectedElements(TTFTViewDirection /*direction*/)
{
    return false;
}

bool TEditControllerTFTViewElems::ResizeSelectedElements(TTFTViewDirection /*direction*/)
{
    return false;
}

bool TEditControllerTFTViewElems::SelectNeighbourElement(TTFTViewDirection /*direction*/)
{
    return false;
}

void TEditControllerTFTViewElems::RestoreSelection()
{}

bool TEditControllerTFTViewElems::DragOverView(Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/)
{
    return false;
}

void TEditControllerTFTViewElems::DropOnView(Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/)
{}

}  // namespace Qvlogic_ns
