/*
 * Edits the list of monitor sets of the active project. The context is resolved from the project,
 * and the enabled checks, the set count and the limit all read that context, so without it nothing
 * can be added. Element texts come from the objects themselves. Renaming is started from the
 * action notification, before the base class handles the same notification.
 */
#include "Ctrllogicmonitor.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction LogicMonitorSupportedActions[] = {ecaAdd, ecaDelete, ecaRename};

}  // namespace

TEditControllerLogicMonitor::TEditControllerLogicMonitor(IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // This only makes the actions available at all; IsActionEnabled decides by context and
    // selection whether one can run at the moment.
    for (const TQXMEditControllerAction action : LogicMonitorSupportedActions)
        FEnabledActions.Include(action);
}

std::uint32_t TEditControllerLogicMonitor::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // A handler's id counts only when the handler answers true; otherwise whatever it wrote is
    // dropped and the constant is returned.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerLogicMonitor::ResolveContext(Bo_ns::IBlockObject*& context,
                                                 TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    if (!project) {
        context = nullptr;
        return false;
    }
    // A project without a monitor or without sets still counts as resolved, but with a null
    // context: SetCount then answers 0 and ecaAdd stays disabled.
    Qvd_ns::IQVLogicMonitor* monitor = project->GetLogicMonitor();
    Bo_ns::IBOBaseVector* sets = monitor ? monitor->GetMonitorSets() : nullptr;
    context = sets ? sets->GetBlockObject() : nullptr;
    return true;
}

std::uint32_t TEditControllerLogicMonitor::SetCount() const
{
    auto* sets = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    return sets ? sets->Size() : 0;
}

UString TEditControllerLogicMonitor::GetCaption()
{
    return u"Logic Monitor";
}

UString TEditControllerLogicMonitor::GetElementTypeName()
{
    return u"Logic Monitor Set";
}

UString TEditControllerLogicMonitor::GetElementText(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t column,
                                                    std::int32_t& /*index*/)
{
    if (!object || column != 0)
        return UString();
    return object->GetLabel();
}

void TEditControllerLogicMonitor::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(ecaRename, u"ECA_RENAME", u"Rename", nullptr, 0, u"");
    (void)AddAction(0, u"ECA_DUMMMY", u"-", nullptr, 0, u"");
}

bool TEditControllerLogicMonitor::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // The limit is exclusive: with 99 sets one more may be added, with 100 none.
        return GetContext() && SetCount() < MaxMonitorSets;
    case ecaDelete:
    case ecaRename:
        return GetSelectedCount() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerLogicMonitor::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                        TQXMEditControllerBase* sender,
                                                        TQXMEditControllerAction actionID,
                                                        TQXMECActionState state,
                                                        TQXMEditCtrlDragObject* params)
{
    // Only this controller's own rename counts, and only at its beginning and while enabled. The
    // null test on params must come before ActionInfo is read.
    if (sender == this && actionID == ecaRename && state == eatActionBegin && params
        && params->ActionInfo().Enabled)
        MultiRename(params);
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

}  // namespace Qvlogic_ns
