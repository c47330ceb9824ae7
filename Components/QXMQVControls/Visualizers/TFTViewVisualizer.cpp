/*
 * Carries selection, keys and drags between a TFT designer widget and an edit controller.
 * Callbacks installed on the designer lead into the handlers here, which ask the controller to
 * act; in the other direction, the controller's view updates reload the designer's view and
 * selection. The designer is held by a QPointer and can vanish first, so it is tested before use.
 * Begin and end of an update must come in pairs, since the count kept by the base class decides
 * which of them reach the designer.
 */
#include "TFTViewVisualizer.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>

#include <QWidget>

namespace Qxm_ctrls {

namespace {

using Qvlogic_ns::TEditControllerTFTViewElems;
bool IsArrowKey(Platform::Ui::TVirtualKey key)
{
    return key == Platform::Ui::VK_LEFT || key == Platform::Ui::VK_UP
           || key == Platform::Ui::VK_RIGHT || key == Platform::Ui::VK_DOWN;
}

constexpr Platform::Ui::TVirtualKey SelectAllKey = 'A';

}  // namespace

TTFTViewVisualizer::TTFTViewVisualizer(TQXMEditControllerBase* controller,
                                       Qxmtftgui::TTFTConfigCtrl* control)
    : TVisualizerBase(controller)
    , FControl(control)
{
    Hook();
}

TTFTViewVisualizer::~TTFTViewVisualizer()
{
    Unhook();
}

void TTFTViewVisualizer::Hook()
{
    // Also covers a visualizer built with a null control, which then simply stays unconnected.
    if (!FControl)
        return;
    FControl->OnSelectionChanged = [this](Qxmtftgui::TTFTConfigCtrl*) { SelectionChanged(); };
    FControl->OnControlsKeyDown = [this](Qxmtftgui::TTFTConfigCtrl*, Platform::Ui::TVirtualKey& key,
                                         Platform::Ui::TShiftState shift) { KeyDown(key, shift); };
    FControl->OnCanBeginDrag = [this](Qxmtftgui::TTFTConfigCtrl*, bool& allow) {
        allow = CanBeginDrag();
    };
    FControl->OnControlsDragOver =
        [this](Qxmtftgui::TTFTConfigCtrl*, TQXMEditCtrlDragObject* object, std::int32_t x,
               std::int32_t y, Platform::Ui::TDragState state,
               bool& accept) { DragOver(object, QPoint(x, y), state, accept); };
    FControl->OnControlsDrop = [this](Qxmtftgui::TTFTConfigCtrl*, TQXMEditCtrlDragObject* object,
                                      std::int32_t x,
                                      std::int32_t y) { DragDrop(object, QPoint(x, y)); };
}

// The callbacks capture this object, and the designer may outlive it, so they must be emptied
// before the visualizer goes. Running this twice, on detaching and again in the destructor, only
// assigns null again.
void TTFTViewVisualizer::Unhook()
{
    if (!FControl)
        return;
    FControl->OnSelectionChanged = nullptr;
    FControl->OnControlsKeyDown = nullptr;
    FControl->OnCanBeginDrag = nullptr;
    FControl->OnControlsDragOver = nullptr;
    FControl->OnControlsDrop = nullptr;
}

void TTFTViewVisualizer::DetachController()
{
    Unhook();
    TVisualizerBase::DetachController();
}

Platform::Ui::TControlHandle TTFTViewVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FControl.data());
}

void TTFTViewVisualizer::BeginUpdateView(TQXMEditControllerBase* controller)
{
    // Only the outermost begin reaches the designer, so its counts stay paired with ours.
    if (FControl && FUpdateCount == 0) {
        FControl->DisableAlign();
        FControl->BeginUpdate();
    }
    TVisualizerBase::BeginUpdateView(controller);
}

void TTFTViewVisualizer::EndUpdateView(TQXMEditControllerBase* controller)
{
    // Read before the base call, which ends one level. For two nested updates the ends see 2 and
    // then 1, so only the last one releases the designer, in the reverse order of the begin.
    const bool outermost = FUpdateCount == 1;
    TVisualizerBase::EndUpdateView(controller);
    if (FControl && outermost) {
        FControl->EndUpdate();
        FControl->EnableAlign();
    }
}

void TTFTViewVisualizer::DoClearView(TQXMEditControllerBase* /*controller*/)
{
    if (FControl)
        FControl->ClearSelectedControls();
}

Qvd_ns::ITFTControl* TTFTViewVisualizer::TFTControlOf(Bo_ns::IQXMEditObject* element)
{
    // The element and its block object are views of the one control object.
    return dynamic_cast<Qvd_ns::ITFTControl*>(element);
}

void TTFTViewVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    if (!FControl)
        return;
    // The view is the controller's context; its context object is the view's control vector,
    // the container its block-object actions work on.
    Qvd_ns::ITFTView* view =
        controller ? dynamic_cast<Qvd_ns::ITFTView*>(controller->GetContext()) : nullptr;
    // A context that is no TFT view hands the designer null, so it does not go on showing the
    // previous view.
    FControl->SetTFTView(view);
    FControl->ClearSelectedControls();
    if (!view)
        return;
    Bo_ns::TObjectsList* selected = controller->GetSelectedList();
    if (!selected)
        return;
    for (const Bo_ns::TListObject& entry : *selected) {
        // The entry's edit object is tried first; its block object serves when that yields no TFT
        // control.
        Qvd_ns::ITFTControl* control = TFTControlOf(entry.GetEditObject());
        if (!control)
            control = dynamic_cast<Qvd_ns::ITFTControl*>(entry.GetObject<Bo_ns::IBlockObject>());
        // Selected controls that belong to another view are passed over.
        if (control && control->GetView() == view)
            FControl->SetControlSelected(control, true);
    }
}

// Sorts the controller's elements into two lists by asking the designer about each one, so the
// controller receives the complete state rather than a difference. Elements that are no TFT
// control enter neither list. The focused object is announced only when the controller's answer to
// the selection call is true.
void TTFTViewVisualizer::SelectionChanged()
{
    if (!FEC || !FControl)
        return;
    Bo_ns::TObjectsList selected(TFTViewSelectedListName, this);
    Bo_ns::TObjectsList deselected(TFTViewDeselectedListName, this);
    const std::int32_t count = FEC->GetElementCount(FEC->GetRootListObject(), false, false);
    for (std::int32_t i = 0; i < count; ++i) {
        Bo_ns::IQXMEditObject* element = FEC->GetElementObject(nullptr, i);
        Qvd_ns::ITFTControl* control = TFTControlOf(element);
        if (!control)
            continue;
        if (FControl->IsControlSelected(control))
            selected.Add(Bo_ns::TListObject(element));
        else
            deselected.Add(Bo_ns::TListObject(element));
    }
    if (FEC->SelectObjects(&selected, &deselected, true))
        NotifyFocusedObject();
}

void TTFTViewVisualizer::KeyDown(Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift)
{
    auto* elements = dynamic_cast<TEditControllerTFTViewElems*>(FEC);
    if (!elements || key == 0)
        return;
    const bool ctrl = (shift & Platform::Ui::ssCtrl) != 0;
    const bool withShift = (shift & Platform::Ui::ssShift) != 0;
    bool taken = false;
    if (IsArrowKey(key)) {
        taken = true;
        const auto code = static_cast<std::uint16_t>(key);
        // Ctrl is tested first, so Ctrl+Shift+Left moves the selection and Shift+Left resizes it,
        // while Left alone goes to a neighbour. The designer is repainted only if the move or
        // resize reports a change.
        if (ctrl || withShift) {
            const bool changed = ctrl ? elements->MoveByKey(code) : elements->ResizeByKey(code);
            if (changed && FControl)
                FControl->DoRepaint();
        } else {
            (void)elements->SelectNeighbour(code);
        }
    } else if (key == SelectAllKey && ctrl) {
        taken = true;
        elements->RestoreSelection();
    }
    if (!taken)
        return;
    // An arrow key is used up even when nothing moved; other keys left the method above with their
    // value intact.
    key = 0;
    NotifyFocusedObject();
}

bool TTFTViewVisualizer::CanBeginDrag()
{
    if (!FEC)
        return false;
    // The drag object is fetched first because the enabled test below is made against it; without
    // one, no drag begins.
    TQXMEditCtrlDragObject* params = FEC->GetDragObject(GetControl(), DragStartAction, true, true);
    if (!params)
        return false;
    TQXMEditControllerAction action = DragStartAction;
    return FEC->IsActionEnabled(action, params);
}

void TTFTViewVisualizer::StoreTarget(TQXMEditCtrlDragObject& params, QPoint point)
{
    // Set on every drag-over and again on the drop, so the controller works with the latest point
    // and with itself as target.
    params.ActionInfo().TargetController = FEC;
    params.SetDragPos({point.x(), point.y()});
}

void TTFTViewVisualizer::DragOver(TQXMEditCtrlDragObject* params,
                                  QPoint point,
                                  Platform::Ui::TDragState state,
                                  bool& accept)
{
    if (!FEC || !params)
        return;
    // Hit objects from an earlier target are dropped on entry only, and the ownership option then
    // follows this controller's own setting. Later moves keep both.
    if (state == Platform::Ui::dsDragEnter) {
        params->ClearHitObjects();
        (void)params->SetOptions(dcoOwnedHitObjects,
                                 FEC->GetOptions()->Contains(ecoOwnListObjects));
    }
    params->SetDragState(state);
    StoreTarget(*params, point);
    auto* elements = dynamic_cast<TEditControllerTFTViewElems*>(FEC);
    if (!elements)
        return;
    elements->OnDragOverTFT(params);
    // Reached only with the TFT view-elements controller; on the earlier exits the caller's value
    // of accept stays unchanged.
    accept = params->GetAccept();
}

void TTFTViewVisualizer::DragDrop(TQXMEditCtrlDragObject* params, QPoint point)
{
    auto* elements = dynamic_cast<TEditControllerTFTViewElems*>(FEC);
    if (!params || !elements)
        return;
    StoreTarget(*params, point);
    elements->OnDragDropTFT(params);
    if (FControl)
        FControl->DoRepaint();
}

double TTFTViewVisualizer::GetZoom() const
{
    return FControl ? FControl->GetZoom() : 1.0;
}

void TTFTViewVisualizer::SetZoom(double zoom)
{
    if (FControl)
        FControl->SetZoom(zoom);
}

double TTFTViewVisualizer::GetPixelsPerInch() const
{
    // Without a designer the answer is 96 pixels per inch, so callers can still divide by it.
    return FControl ? static_cast<double>(FControl->logicalDpiX()) : 96.0;
}

}  // namespace Qxm_ctrls
