#include "CtrlPotSourceTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvlogic_ns {

using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

TCtrlPotSourceTree::TCtrlPotSourceTree(Qxm_ctrls::IQXMEC_Container* owner,
                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {Qxm_ctrls::ecaViewDrag, AssignAction, AutoFollowAction})
        FEnabledActions.Include(action);
}

TCtrlPotSourceTree::~TCtrlPotSourceTree() = default;

std::uint32_t TCtrlPotSourceTree::GetControllerTypeID() const
{
    return ControllerTypeID;
}

Platform::UString TCtrlPotSourceTree::GetCaption()
{
    return Caption;
}

void TCtrlPotSourceTree::InitActions()
{
    TEditControllerQVBOBase::InitActions();
    (void)AddAction(AssignAction, u"ECA_POTID_ASSIGN", u"Assign", nullptr, 0, u"");
    (void)AddAction(AutoFollowAction, u"ECA_SWITCH_AUTOFOLLOW", u"Auto Follow", nullptr, 0, u"");
}

bool TCtrlPotSourceTree::IsActionEnabled(TQXMEditControllerAction& actionID,
                                         TQXMEditCtrlDragObject* params)
{
    if (actionID == AssignAction)
        return SelectedPot() != nullptr;
    if (actionID == AutoFollowAction)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TCtrlPotSourceTree::DoOnAction(TQXMEditControllerAction actionID,
                                    TQXMEditCtrlDragObject* params,
                                    bool& handled,
                                    bool& updateView)
{
    if (actionID == AssignAction) {
        handled = true;
        DoAssign();
        return true;
    }
    if (actionID == AutoFollowAction) {
        handled = true;
        SwitchAutoFollow(!FAutoFollow);
        return true;
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

bool TCtrlPotSourceTree::ResolveContext(Bo_ns::IBlockObject*& context,
                                        Qxm_ctrls::TQXMEditControllerBase* /*remote*/)
{
    if (!FOwner)
        return false;
    if (Qvd_ns::IBaseDevice* device = FOwner->GetDevice())
        context = device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    else if (Qvd_ns::IQVProject* project = FOwner->GetProject())
        context = project->AsQVO() ? project->AsQVO()->AsBO() : nullptr;
    else
        context = FOwner->AsBO();
    return context != nullptr;
}

void TCtrlPotSourceTree::FillElementList(Bo_ns::TObjectsList* list,
                                         Bo_ns::TListObject* /*parent*/,
                                         std::int32_t level)
{
    if (!list || level != 0 || !FOwner)
        return;
    if (!FNonePot) {
        if (Qvd_ns::TPotID* none = Qvd_ns::GetDefaultPotID())
            FNonePot = std::make_unique<Qvd_ns::TPotID>(*none);
    }
    // A pot the destination cannot take is no choice.
    if (!FNonePot || !FDestination || !FDestination->IsAccepted(*FNonePot))
        return;
    Bo_ns::TListObject row(0, NoneNodeText, 0);
    row.SetObject<Bo_ns::IQXMEditObject>(FNonePot->AsEditObject(), false);
    list->Add(std::move(row));
}

Platform::UString TCtrlPotSourceTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& index)
{
    if (FNonePot && object == FNonePot->AsEditObject())
        return NoneNodeText;
    return TEditControllerQVBOBase::GetElementText(object, column, index);
}

void TCtrlPotSourceTree::SetDestination(Qvd_ns::IQVObject* owner,
                                        const TPickerTarget& source,
                                        Qvd_ns::IPotID* destination)
{
    const TQXMControllerMode mode = GetControllerMode();
    if (mode != TQXMControllerMode::cmEdit && mode != TQXMControllerMode::cmOff)
        return;
    FOwner = owner;
    FDestination = destination;
    FSource = source;
    FRequesting = nullptr;
    FDropProperty.clear();
    if (owner)
        SetEditMode(TQXMControllerMode::cmEdit);
    if (GetControllerMode() == TQXMControllerMode::cmEdit)
        SetContext(owner ? owner->AsBO() : nullptr, true, nullptr);
    if (TQXMEditCtrlDragObject* params = source.DragObject) {
        Qxm_ctrls::TQXMEditControllerBase* sender = params->GetController();
        if (!sender)
            sender = params->GetParent();
        FRequesting = dynamic_cast<Qxm_ctrls::IQXMEditController*>(sender);
        FDropProperty = params->GetParamStr(DropPropertyParam);
    }
}

Qvd_ns::TPotID* TCtrlPotSourceTree::SelectedPot()
{
    return dynamic_cast<Qvd_ns::TPotID*>(GetFirstSelected());
}

void TCtrlPotSourceTree::DoAssign()
{
    Qvd_ns::TPotID* selected = SelectedPot();
    const bool bound = FSource.Control || FRequesting;
    if (!selected || !bound)
        return;
    // The drag carries a copy: the destination's write may rebuild this tree.
    Qvd_ns::TPotID copy(*selected);
    TQXMEditCtrlDragObject dragObject(Platform::Ui::TControlHandle(), this);
    dragObject.AddSrcObject(copy.AsEditObject());
    if (FSource.Control) {
        if (FDropOnControl)
            (void)FDropOnControl(FSource.Control, dragObject);
        return;
    }
    (void)dragObject.SetParam(DropPropertyParam, FDropProperty);
    (void)dragObject.SetParam(AssignDirectParam, true);
    FRequesting->OnDragOver(&dragObject);
    if (dragObject.GetAccept())
        FRequesting->OnDragDrop(&dragObject, 0);
}

void TCtrlPotSourceTree::SwitchAutoFollow(bool on)
{
    FAutoFollow = on;
}

}  // namespace Qvlogic_ns
