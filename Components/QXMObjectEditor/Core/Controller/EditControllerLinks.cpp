// Masters and slaves: the slave set of a master, the link records of a slave, and how a slave
// follows what its masters tell it.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <exception>
#include <set>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The link SetMaster makes: context, selection, view and mode changes, and the action
/// states, for the delete action only.
constexpr std::uint32_t MasterLinkReasons = surContext | surSelection | surGUIUpdate
                                            | surModeChangeFMM | surBeginAction | surStopedAction
                                            | surDoneAction;
constexpr TQXMEditControllerAction MasterLinkAction = 7;

/// The master part of the update trace of an update that names none.
constexpr char16_t NoMasterText[] = u"<NO Master>";

/// Tells one slave the reason inside an exception scope: an exception is reported with the
/// scope's method and statement and goes on.
void TellSlave(IQXMEditControllerSlave* slave,
               TQXMEditControllerBase* master,
               std::uint32_t reason,
               const char* method,
               std::int32_t line,
               const char* statement)
{
    RunInScope(method, line, statement, [&] { slave->OnUpdate(master, reason); });
}

}  // namespace

bool TQXMEditControllerBase::SetMaster(IQXMEditController* master)
{
    if (!master)
        return false;
    // A slave takes its master's selection; choosing one of its own would fight it.
    FOptions.Exclude(ecoAutoSelectFirst);
    if (!master->AddSlave(this))
        return false;
    LinkToMaster(master->AsEditControllerBase(), true, MasterLinkReasons, {MasterLinkAction});
    FMaster = master;
    return true;
}

bool TQXMEditControllerBase::ReleaseMaster()
{
    if (!FMaster || !FMaster->RemoveSlave(this))
        return false;
    // The link record stays: DetachFromMaster or the destructor removes it.
    FMaster = nullptr;
    return true;
}

bool TQXMEditControllerBase::AddSlave(IQXMEditControllerSlave* slave)
{
    if (!slave || !FData->Slaves.insert(slave).second)
        return false;
    try {
        TellSlave(slave, this, surComplete, "TQXMEditControllerBase::AddSlave", __LINE__,
                  "SlaveController->OnUpdate(this, surComplete)");
    } catch (...) {
        // A slave that failed to take the first update is not kept: nobody would remove it
        // again, and its destruction would leave its address behind in the set.
        FData->Slaves.erase(slave);
        throw;
    }
    return true;
}

bool TQXMEditControllerBase::RemoveSlave(IQXMEditControllerSlave* slave)
{
    return slave && FData->Slaves.erase(slave) > 0;
}

void TQXMEditControllerBase::UpdateSlaves(std::uint32_t reason, const TECSlaveSet* slaves)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::UpdateSlaves", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // A slave may leave the set (or make others leave it) while it is told: the walk goes over
    // a copy, and an own slave that left meanwhile is not told any more.
    const TECSlaveSet own = FData->Slaves;
    const TECSlaveSet walk = slaves ? *slaves : own;
    for (IQXMEditControllerSlave* slave : walk) {
        if (!slave || (own.count(slave) > 0 && FData->Slaves.count(slave) == 0))
            continue;
        TellSlave(slave, this, reason, "TQXMEditControllerBase::UpdateSlaves", __LINE__,
                  "SlaveController->OnUpdate(this, Reason)");
    }
}

void TQXMEditControllerBase::LinkToMaster(TQXMEditControllerBase* master,
                                          bool add,
                                          std::uint32_t reasons,
                                          const TQXMECActionSet& actions)
{
    if (!master)
        return;
    EC_ns::TECUpdateInfoMap& masters = FData->Masters;
    const bool newLink = reasons != 0 && masters.count(master) == 0;
    EC_ns::TECUpdateInfo& link = masters[master];
    link.Reasons = add ? (link.Reasons | reasons) : (link.Reasons & ~reasons);
    for (std::uint32_t action = 0; action < TQXMECActionSet::Size; ++action) {
        if (!actions.Contains(action))
            continue;
        if (add)
            link.Actions.Include(action);
        else
            link.Actions.Exclude(action);
    }
    if ((link.Reasons & ~static_cast<std::uint32_t>(surDoDragOver)) == 0) {
        // Drag-over alone makes no link.
        masters.erase(master);
        (void)master->RemoveSlave(this);
    } else if (newLink) {
        if (FOptions.Contains(ecoDragOverFromMaster))
            link.Reasons |= surDoDragOver;
        (void)master->AddSlave(this);
    }
    // Project notifications reach only controllers that no master feeds with context or mode.
    if (HasMasterReason(nullptr, surContextFMS | surModeChangeFMM, true))
        FOptions.Exclude(ecoAppNotify);
    else if (!FOptions.Contains(ecoNoAutoAppNotify))
        FOptions.Include(ecoAppNotify);
}

std::uint32_t TQXMEditControllerBase::GetUpdateReasons(TQXMEditControllerBase* master,
                                                       TQXMEditControllerAction actionID)
{
    const auto found = master ? FData->Masters.find(master) : FData->Masters.end();
    if (found == FData->Masters.end())
        return FDefaultUpdateReasons;
    const EC_ns::TECUpdateInfo& link = found->second;
    // A link for some actions only does not hear the others.
    if (actionID != 0 && !link.Actions.Empty() && !link.Actions.Contains(actionID))
        return 0;
    return link.Reasons;
}

bool TQXMEditControllerBase::HasMasterReason(TQXMEditControllerBase* master,
                                             std::uint32_t reasons,
                                             bool any) const
{
    const auto qualifies = [reasons, any](const EC_ns::TECUpdateInfo& link) {
        return any ? (link.Reasons & reasons) != 0 : (link.Reasons & reasons) == reasons;
    };
    if (master) {
        const auto found = FData->Masters.find(master);
        return found != FData->Masters.end() && qualifies(found->second);
    }
    for (const auto& [linked, link] : FData->Masters) {
        if (qualifies(link))
            return true;
    }
    return false;
}

bool TQXMEditControllerBase::IsMasterActionLinked(TQXMEditControllerBase* master,
                                                  TQXMEditControllerAction actionID) const
{
    if (!master || actionID == 0)
        return false;
    const auto found = FData->Masters.find(master);
    return found != FData->Masters.end() && found->second.Actions.Contains(actionID);
}

std::int32_t TQXMEditControllerBase::CollectDirectSlaves(TECSlaveSet& slaves,
                                                         std::uint32_t reasons,
                                                         TQXMEditControllerBase* excluded,
                                                         TQXMEditControllerAction actionID)
{
    IQXMEditControllerSlave* excludedSlave = excluded;
    for (IQXMEditControllerSlave* slave : FData->Slaves) {
        if (slave != excludedSlave && (slave->GetUpdateReasons(this, actionID) & reasons) != 0)
            slaves.insert(slave);
    }
    return static_cast<std::int32_t>(slaves.size());
}

void TQXMEditControllerBase::DetachFromMaster(TQXMEditControllerBase* master)
{
    if (!master)
        return;
    DoOnDetachFromMaster(master);
    if (FData->Masters.count(master) > 0)
        LinkToMaster(master, false, ~std::uint32_t{0}, TQXMECActionSet{});
    else
        (void)master->RemoveSlave(this);
    // Compared as interface, without asking the master: it may be in its destructor.
    if (FMaster && FMaster == static_cast<IQXMEditController*>(master))
        FMaster = nullptr;
}

void TQXMEditControllerBase::OnUpdate(TQXMEditControllerBase* master, std::uint32_t reason)
{
    const UString what = Platform::Format(u"%s - UpdtReason(%s) master(%s)", GetTraceName(),
                                          GetUpdateReasonText(reason),
                                          master ? master->GetTraceName() : UString(NoMasterText));
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::OnUpdate", what);
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (master)
        DoOnUpdate(master, reason);
}

void TQXMEditControllerBase::DoOnUpdate(TQXMEditControllerBase* master, std::uint32_t reason)
{
    if (!master)
        return;
    const TQXMControllerMode masterMode = master->GetControllerMode();
    // A master going to sleep or waking up tells its slaves itself.
    if (IsSleepingMode(masterMode))
        return;
    const std::uint32_t wanted = GetUpdateReasons(master, 0);
    // The reason is compared as a whole word; a combined one matches none of the cases.
    const bool complete = reason == surComplete;
    if ((complete || reason == surModeChangeFMM) && (wanted & surModeChangeFMM) != 0)
        SetEditMode(masterMode);
    if (ControllerMode != TQXMControllerMode::cmEdit
        && ControllerMode != TQXMControllerMode::cmRestore)
        return;
    // The first update of a new link runs only the first step that applies.
    if ((complete || reason == surContext) && (wanted & surContext) != 0) {
        SetContext(master->GetContext(), true, this);
        return;
    }
    const bool selection = complete || reason == surSelection;
    if (selection && (wanted & surContextFMS) != 0) {
        UpdateContext(master);
        if (complete)
            return;
    }
    if (selection && (wanted & surSelection) != 0 && !FData->Infos.empty()) {
        const bool cleared = ClearSelection(true);
        const bool selected = SelectList(master->GetSelectedList(), true);
        if (cleared && !selected)
            UpdateObjectGUI();
        return;
    }
    if ((complete || reason == surGUIUpdate) && (wanted & surGUIUpdate) != 0)
        RefreshObjectGUI(true);
}

TQXMEditControllerBase*
TQXMEditControllerBase::FindRelatedController(std::uint32_t controllerTypeID)
{
    if (GetControllerTypeID() == controllerTypeID)
        return this;
    // Every controller below this one that takes part in its actions, each once (links may
    // form cycles), ordered by address.
    std::set<TQXMEditControllerBase*> related;
    std::vector<TQXMEditControllerBase*> pending{this};
    while (!pending.empty()) {
        TQXMEditControllerBase* controller = pending.back();
        pending.pop_back();
        TECSlaveSet direct;
        (void)controller->CollectDirectSlaves(direct, surExecActions, nullptr, 0);
        for (IQXMEditControllerSlave* slave : direct) {
            auto* linked = dynamic_cast<TQXMEditControllerBase*>(slave);
            if (linked && linked != this && related.insert(linked).second)
                pending.push_back(linked);
        }
    }
    for (TQXMEditControllerBase* controller : related) {
        if (controller->GetControllerTypeID() == controllerTypeID)
            return controller;
    }
    return nullptr;
}

TQXMEditControllerBase*
TQXMEditControllerBase::FindControllerByTypeID(IQXMEC_Container* container,
                                               std::uint32_t controllerTypeID)
{
    if (!container)
        return nullptr;
    Bo_ns::TObjectsList controllers(u"EC_Util_FindEC", nullptr);
    (void)container->FillControllerList(controllers);
    for (const Bo_ns::TListObject& entry : controllers) {
        auto* controller =
            dynamic_cast<TQXMEditControllerBase*>(entry.GetObject<Bo_ns::IQXMEditObject>());
        if (controller && controller->GetControllerTypeID() == controllerTypeID)
            return controller;
    }
    return nullptr;
}

}  // namespace Qxm_ctrls
