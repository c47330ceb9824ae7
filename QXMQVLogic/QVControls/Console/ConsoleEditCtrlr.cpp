/*
 * Keeps a console's part type in step with the modules mounted on it and the console group in use.
 * UpdateAvailableConsoles starts the group search, whose result returns through
 * UpdateAvailableConsolesEnd and refills FConsoleGroups and FPrefilterAuto. The switching methods
 * build criteria, filter a prefilter into FInterchangeTypes, pick one entry and pass it to
 * SetConsoleType. Searches read the unit on workers, so DeleteUnit, SetUnitMode and SetConsoleType
 * cancel both tasks before they change anything. FSettingType and FChangingUnitType keep a type
 * change from nesting and from starting a search halfway.
 */
#include "ConsoleEditCtrlr.h"

#include "CECFilterCompat.h"
#include "CECFilterIntchgCons.h"

#include <Components/Threads/AsynchExecBase.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TBUnitItemIdent;

namespace {

constexpr std::uint32_t ConsoleLog = 0x2005;
constexpr std::uint32_t ConsoleStateLog = 0x105;
constexpr char16_t GroupNoneName[] = u"CONSOLEGROUP.CG_NONE";
constexpr char16_t ChangeConsoleTypeText[] = u"Change console type.";

std::uint32_t UnitNumberOf(IIOUnit* unit)
{
    return unit ? ConsoleObjectNumber(unit->AsQVO()) : 0;
}

// Number 0 stands for no unit, so a null unit fails here. The pointer comparison rejects a unit of
// another device that carries the same number.
bool IsInDevice(Qvd_ns::IBaseDevice* device, IIOUnit* unit)
{
    const std::uint32_t number = UnitNumberOf(unit);
    return device && number != 0 && device->GetIOUnit(number) == unit;
}

// The console's port takes the part type as something mounted there.
bool AcceptsMountedPart(IIOUnit& console, std::uint32_t port, Hwinfo_ns::IHWPartInfo* part)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWInterface* slot = console.GetPortInfo(port);
    // A port that does not exist or does not carry the mount resource can hold no module, whatever
    // the part offers.
    if (!database || !part || !slot || !slot->HasResource(Qvd_ns::TIOUnit::MountResource))
        return false;
    Bo_ns::TObjectsList plugs(u"CEC_PART_MNTIFS", nullptr);
    ListMountInterfaces(*database, part, part->GetDefaultFctBlockBits(), plugs);
    for (const Bo_ns::TListObject& plug : plugs) {
        // The listed info is used only if it really is an interface; for anything else the cast
        // gives null and the entry is passed over. One compatible interface is enough to accept
        // the part.
        auto* definition = dynamic_cast<Hwinfo_ns::IHWInterface*>(plug.GetObject<Bo_ns::IHWInfo>());
        if (definition && slot->IsCompatible(definition, console.AsPortManager(), nullptr))
            return true;
    }
    return false;
}

}  // namespace

std::uint32_t ConsoleObjectNumber(Qvd_ns::IQVObject* object)
{
    return object ? object->AsBO()->GetID() : 0;
}

// Goes up one level, from a sub-unit to its host. If the host number is 0 or the device has no
// such unit, the unit itself comes back, so the result is null only for a null unit.
IIOUnit* MainUnitOf(Qvd_ns::IBaseDevice* device, IIOUnit* unit)
{
    if (!unit || unit->GetChildID() == 0 || !device)
        return unit;
    IIOUnit* host = unit->GetHostUnitID() != 0 ? device->GetIOUnit(unit->GetHostUnitID()) : nullptr;
    return host ? host : unit;
}

TQXMConsoleEditCtrlr::TQXMConsoleEditCtrlr()
    : FFilterCompat(std::make_unique<TCECFilterCompat>(this))
    , FFilterIntchg(std::make_unique<TCECFilterIntchgCons>(this))
    , FSPDummy(&Qxmthreads_ns::TQXMAsyncExecDummy::Instance())
{
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB()) {
        const Bo_ns::TResourceValue dummy = database->GetConstByName(u"PartType.PT_CONSOLE_DUMMY");
        // Without the database or this define FPTConsoleDummy stays 0, and the placeholder tests
        // in the other methods then compare type ids with 0.
        if (dummy.Kind == Bo_ns::TResourceKind::rkDefine)
            FPTConsoleDummy = static_cast<std::uint32_t>(dummy.Value);
    }
}

TQXMConsoleEditCtrlr::~TQXMConsoleEditCtrlr()
{
    // The removal notice and the queued call both capture this, so they must be gone before the
    // members are. The notice goes first, because a late removal could otherwise queue a new call.
    ListenToUnitRemovals(nullptr);
    (void)Platform::MainThread::RemoveQueued(this);
    FFilterIntchg->Detach();
    FFilterCompat->Detach();
}

void TQXMConsoleEditCtrlr::CancelTasks()
{
    FFilterIntchg->Cancel();
    FFilterCompat->Cancel();
}

void TQXMConsoleEditCtrlr::ListenToUnitRemovals(Qvd_ns::IBaseDevice* device)
{
    // The device may have gone before the controller lets go of it.
    if (FNoticeDevice && Bo_ns::IBlockObject::IsBlockObject(FNoticeBlock))
        FNoticeDevice->SetUnitRemovalNotice(this, {});
    FNoticeDevice = device;
    // The block pointer is kept beside the device so that the next call can ask IsBlockObject
    // about it without touching a device that may already be gone.
    FNoticeBlock = device && device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    if (FNoticeDevice)
        FNoticeDevice->SetUnitRemovalNotice(
            this, [this](std::uint32_t unit) { HandleUnitRemoval(unit); });
}

void TQXMConsoleEditCtrlr::HandleUnitRemoval(std::uint32_t unit)
{
    LoseSelectedUnit(unit);
    if (!FConsoleUnit)
        return;
    // The searches read the console and its modules on their workers: they stop before
    // anything of the unit changes. This controller's own edits stopped them already.
    const bool searching = FSearchingConsoles;
    // The searching flag is read before this call because DoCancelTask clears it. Read afterwards,
    // it could no longer tell that a search was interrupted.
    CancelTasks();
    // When the console itself goes, all that refers to it is dropped and no new search is queued.
    if (unit == UnitNumberOf(FConsoleUnit)) {
        FConsoleUnit = nullptr;
        FConsoleUnitIdent.SetIdent(0);
        FConsMntIFs.Clear();
        return;
    }
    if (!searching)
        return;
    // Again once the unit is gone: what the old run found may name it.
    (void)Platform::MainThread::RemoveQueued(this);
    // The call reads FConsoleUnit when it runs, not now. If the console is removed in the
    // meantime, it finds null instead of a pointer to a deleted unit.
    Platform::MainThread::Queue(this, [this] {
        UpdateMountInterfaces(FConsoleUnit, FConsMntIFs);
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    });
}

void TQXMConsoleEditCtrlr::SetConsoleUnit(IIOUnit* unit)
{
    if (unit == FConsoleUnit)
        return;
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    // This runs while FConsoleUnit still names the old unit, so the searches on that unit are
    // stopped before the pointer changes.
    SetDevice(device);
    // SetDevice resets nothing when the new unit belongs to the same device, so the old console's
    // lists have to be cleared here.
    ResetConsoleData();
    FConsoleUnit = unit;
    // The ident takes 8 bits of device number and 16 bits of unit number. A unit without a device
    // gets 0 for both.
    const auto deviceNumber =
        static_cast<std::uint8_t>(device ? ConsoleObjectNumber(device->AsQVO()) : 0);
    const auto unitNumber = static_cast<std::uint16_t>(device ? UnitNumberOf(unit) : 0);
    FConsoleUnitIdent =
        TBUnitItemIdent(unitNumber, 0, TBUnitItemIdent::KindUnit, nullptr, deviceNumber);
    SetSelectedUnit(TBUnitItemIdent());
    // The mount interfaces must be current before a search starts, as its begin step builds the
    // criteria from them.
    UpdateMountInterfaces(FConsoleUnit, FConsMntIFs);
    // Automatic switching goes on for no unit or a placeholder and off for a console that already
    // has a real type. SetACTSEnabled starts a search only if this alters the state; the call
    // after it covers the case where it does not.
    SetACTSEnabled(!unit || unit->GetTypeID() == FPTConsoleDummy);
    UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    if (FOnConsoleUnitChanged)
        FOnConsoleUnitChanged(this);
}

void TQXMConsoleEditCtrlr::SetACTSEnabled(bool enabled)
{
    if (enabled == FACTSEnabled)
        return;
    FACTSEnabled = enabled;
    // With the name cleared, choosing the same group again is no longer rejected by
    // SetFilterTreeRoot, so FPrefilter can be rebuilt for the new state.
    FConsoleGroupName.clear();
    UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    if (FOnACTSEnabledChanged)
        FOnACTSEnabledChanged(this);
}

void TQXMConsoleEditCtrlr::UpdateAvailableConsoles(std::int32_t /*startMode*/)
{
    // While the unit's type is being changed no search may start on it. SetConsoleType asks for
    // one itself after a successful change.
    if (FChangingUnitType)
        return;
    FPartsRefreshPending = true;
    (void)FFilterIntchg->Execute(false);
}

void TQXMConsoleEditCtrlr::UpdateAvailableConsolesEnd(Platform::UStringView groupName,
                                                      const TConsoleGroups& groups)
{
    // The task hands its own groups in; a copy first, as the owner's handler may restart it.
    const TConsoleGroups copy = groups;
    FConsoleGroups.clear();
    FPrefilterAuto.Clear();
    for (const TConsoleGroup& group : copy) {
        FConsoleGroups.push_back(group);
        // The automatic prefilter collects the types of the groups other than GroupNone (1). If
        // group 1 holds types 5 and 7 and group 2 holds type 9, only 9 gets in.
        if (group.GetGroupID() != GroupNone)
            for (const Bo_ns::TListObject& entry : group)
                FPrefilterAuto.Add(entry);
    }
    Qxminfo_ns::LogMessage(ConsoleLog,
                           u"CEC::UpdateAvailableConsolesEnd Auto-prefilter-count = %u, "
                           u"prefilter-consgrps-count = %u",
                           FPrefilterAuto.Count(),
                           static_cast<std::uint32_t>(FConsoleGroups.size()));
    // The name is empty when the begin step clears the lists and when no group claimed the current
    // type; tree root and parts filter then stay as they are. The true passed below forbids a type
    // switch, which would otherwise start another search from the result of this one.
    if (!groupName.empty()) {
        (void)SetFilterTreeRoot(groupName, true);
        UpdatePartsFilter(true);
    }
    if (FOnUpdateAvailableConsolesEnd)
        FOnUpdateAvailableConsolesEnd(this, FConsoleGroups);
}

bool TQXMConsoleEditCtrlr::SetFilterTreeRoot(Platform::UStringView groupName, bool noSwitch)
{
    if (groupName == FConsoleGroupName)
        return false;
    FConsoleGroupName = Platform::UString(groupName);
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (TQXMPartsBrowseViewInterf* view = GetPartsBrowseView(); view && database) {
        // Only the part after the last dot goes into the key: CONSOLEGROUP.CG_NONE looks up
        // HWTREE_ROOT_CG_NONE. A name without a dot is used whole.
        const std::size_t dot = groupName.rfind(u'.');
        const Platform::UStringView shortName =
            dot == Platform::UStringView::npos ? groupName : groupName.substr(dot + 1);
        Bo_ns::TObjectsList roots(u"CEC_TREEROOT", nullptr);
        (void)database->GetKeyTerms(
            Platform::UString(u"HWTREE_ROOT_") + Platform::UString(shortName), roots, nullptr);
        // A group without a root of its own leaves the tree where it is.
        if (!roots.Empty())
            (void)view->SetRootKeyword(roots[0].GetCaption());
        FPartsRefreshPending = true;
    }
    FPrefilter.Clear();
    // With automatic switching off, or for the group of no kind, the prefilter is the group's own
    // term list. Otherwise a chosen group does not narrow it: it takes the types the last search
    // collected in FPrefilterAuto. The same list serves when there is no database.
    if ((!FACTSEnabled || groupName == GroupNoneName) && database)
        (void)database->GetKeyTerms(groupName, FPrefilter, nullptr);
    else
        FPrefilter.Assign(FPrefilterAuto);
    // SwitchConsoleGroupType returns true when types were found, even if the console kept its
    // type, so the search is requested here as well.
    if (!noSwitch && SwitchConsoleGroupType())
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    return true;
}

Bo_ns::TListObject TQXMConsoleEditCtrlr::SelectInterchangeType(bool preferFirst)
{
    // A real type that is still among the results with the same mode is kept, which turns the
    // switch into no change at all.
    if (FConsoleUnit && !preferFirst && FConsoleUnit->GetTypeID() != FPTConsoleDummy) {
        const auto type = static_cast<std::int32_t>(FConsoleUnit->GetTypeID());
        const auto mode = static_cast<std::int32_t>(FConsoleUnit->GetModeID());
        for (const Bo_ns::TListObject& entry : FInterchangeTypes)
            if (entry.GetID() == type && entry.GetData() == mode)
                return entry;
    }
    // Say the placeholder is type 50 and the results are 50, 7, 9. With preferFirst the answer is
    // 50; without it, and with no match for the current type, it is 7.
    for (const Bo_ns::TListObject& entry : FInterchangeTypes)
        if (preferFirst || static_cast<std::uint32_t>(entry.GetID()) != FPTConsoleDummy)
            return entry;
    // Callers recognise this empty object by its id 0 and leave the console's type alone.
    return Bo_ns::TListObject();
}

bool TQXMConsoleEditCtrlr::SwitchConsolePartType(Hwinfo_ns::IHWPartInfo* newPart)
{
    Qxminfo_ns::TFunctionProf profile(u"TQXMConsoleEditCtrlr::SwitchConsolePartType");
    TConsoleCriterionList criteria;
    (void)BuildCriterionList(FConsoleUnit, newPart, criteria, FConsMntIFs);
    const bool placeholder = FConsoleUnit && FConsoleUnit->GetTypeID() == FPTConsoleDummy;
    bool found = false;
    // A part dragged to a placeholder is matched against FPrefilter even with automatic switching
    // on, and all matches are collected. The other branch takes FPrefilterAuto and asks for the
    // first match only.
    if (!FACTSEnabled || (newPart && placeholder)) {
        found =
            FilterInterchangeTypes(FConsoleUnit, criteria, FInterchangeTypes, FPrefilter, *FSPDummy,
                                   false, static_cast<std::int32_t>(GetItemStatusMask()));
        Qxminfo_ns::LogMessage(ConsoleLog,
                               u"CEC::SwitchConsolePartType - FilterInterchangeTypes(auto OFF) "
                               u"done count = %u, crit-size = %u, prefilter-size = %u",
                               FInterchangeTypes.Count(),
                               static_cast<std::uint32_t>(criteria.size()), FPrefilter.Count());
    } else {
        found =
            FilterInterchangeTypes(FConsoleUnit, criteria, FInterchangeTypes, FPrefilterAuto,
                                   *FSPDummy, true, static_cast<std::int32_t>(GetItemStatusMask()));
        Qxminfo_ns::LogMessage(ConsoleLog,
                               u"CEC::SwitchConsolePartType - FilterInterchangeTypes(auto ON) "
                               u"done count = %u, crit-size = %u, prefilter-size = %u",
                               FInterchangeTypes.Count(),
                               static_cast<std::uint32_t>(criteria.size()), FPrefilterAuto.Count());
    }
    if (!found)
        return false;
    const Bo_ns::TListObject choice = SelectInterchangeType(false);
    // The filter may have let through nothing but the placeholder. True then means that types were
    // found, not that the console changed.
    if (choice.GetID() == 0)
        return found;
    return SetConsoleType(choice, true);
}

bool TQXMConsoleEditCtrlr::SwitchConsoleGroupType()
{
    if (!FConsoleUnit)
        return false;
    TConsoleCriterionList criteria;
    (void)BuildCriterionList(FConsoleUnit, nullptr, criteria, FConsMntIFs);
    const bool found =
        FilterInterchangeTypes(FConsoleUnit, criteria, FInterchangeTypes, FPrefilter, *FSPDummy,
                               false, static_cast<std::int32_t>(GetItemStatusMask()));
    Qxminfo_ns::LogMessage(ConsoleLog,
                           u"CEC::SwitchConsoleGroupType - FilterInterchangeTypes done count = "
                           u"%u, crit-size = %u, prefilter-size = %u",
                           FInterchangeTypes.Count(), static_cast<std::uint32_t>(criteria.size()),
                           FPrefilter.Count());
    if (found) {
        // With no port criteria (mask 3) no mounted module ties the console to its type, so the
        // first result is taken. With at least one, the current type is kept if it is still
        // listed.
        const Bo_ns::TListObject choice = SelectInterchangeType(CountCriteria(criteria, 3) == 0);
        if (choice.GetID() != 0)
            (void)SetConsoleType(choice, true);
    }
    // Reports whether types were found. Whether SetConsoleType changed anything is not passed on.
    return found;
}

bool TQXMConsoleEditCtrlr::SetConsoleType(const Bo_ns::TListObject& type, bool updateViews)
{
    Bo_ns::IUndoManager* undo = QueryUndoManager();
    // The edit operation opens before it is known whether anything will change, so each path has
    // to reach the matching EndEditOperation below; an early return in between would leave it
    // open.
    if (undo)
        undo->BeginEditOperation();
    // Id and mode are copied out here because ResetConsoleData below clears FInterchangeTypes, the
    // list such entries are picked from.
    const auto typeID = static_cast<std::uint32_t>(type.GetID());
    auto mode = static_cast<std::uint32_t>(type.GetData());
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // A type the database does not know is refused before the searches are stopped.
    const bool known = database && database->GetPart(typeID);
    bool changed = false;
    // A change of mode alone also counts as a change. FSettingType turns a nested call, for
    // instance from the owner's handler, into one that does nothing and returns false.
    if (FConsoleUnit && !FSettingType && known
        && (FConsoleUnit->GetTypeID() != typeID || FConsoleUnit->GetModeID() != mode)) {
        FSettingType = true;
        Qvd_ns::TIOUnit* console = FConsoleUnit->AsIOUnitObject();
        Qxminfo_ns::LogMessage(ConsoleLog, u"CHanging console type of unit %s from %d to %d",
                               console ? console->GetUnitName(false) : Platform::UString(),
                               static_cast<std::int32_t>(FConsoleUnit->GetTypeID()),
                               static_cast<std::int32_t>(typeID));
        // This stops both searches before the unit changes under them, and drops lists that were
        // computed for the old type.
        ResetConsoleData();
        Qxminfo_ns::TFunctionProf profile(u"TQXMConsoleEditCtrlr::SetConsoleType");
        FChangingUnitType = true;
        // The owner's handler, if set, carries out the change in place of SetTypeID and may
        // rewrite mode, which is why mode is not const.
        if (FOnSetConsoleType)
            changed = FOnSetConsoleType(this, FConsoleUnit, typeID, mode);
        else
            changed = FConsoleUnit->SetTypeID(typeID, mode, 0, 0);
        // This must be cleared before UpdateAvailableConsoles below, which returns at once while
        // the flag is set.
        FChangingUnitType = false;
        if (changed) {
            // The new type brings its own mount interfaces. They are read before the search starts
            // because its criteria come from this list.
            UpdateMountInterfaces(FConsoleUnit, FConsMntIFs);
            UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
            if (HasEditStopHandler()) {
                SetLastEdit(EditConsoleType, uer_Success);
                FireEditStop();
            }
            if (updateViews)
                UpdateViews();
        }
        // Cleared only after the views and edit-stop handlers have run, so a type change requested
        // from one of them is refused.
        FSettingType = false;
    }
    if (undo)
        undo->EndEditOperation(ChangeConsoleTypeText);
    return changed;
}

bool TQXMConsoleEditCtrlr::IsAutoPrefilterActive() const
{
    // A single candidate leaves nothing to choose from, so the prefilter counts as active from two
    // types on.
    return FACTSEnabled && FPrefilterAuto.Count() > 1;
}

void TQXMConsoleEditCtrlr::ResetConsoleData()
{
    Qxminfo_ns::LogMessage(ConsoleStateLog, u"CEC::ResetConsoleData, ...");
    CancelTasks();
    FConsMntIFs.Clear();
    FConsoleGroups.clear();
    FInterchangeTypes.Clear();
}

void TQXMConsoleEditCtrlr::ResetDeviceData()
{
    Qxminfo_ns::LogMessage(ConsoleStateLog, u"CEC::ResetDeviceData, ...");
    // The searches are stopped and the lists emptied before the caller lets go of the device they
    // refer to.
    ResetConsoleData();
    CancelTasks();
}

void TQXMConsoleEditCtrlr::SetPartsBrowseView(TQXMPartsBrowseViewInterf* view)
{
    TQXMUnitEditController::SetPartsBrowseView(view);
    if (view) {
        // Without this flag UpdatePartsFilter returns at once and the new view would not be
        // filtered.
        FPartsRefreshPending = true;
        UpdatePartsFilter(true);
    }
}

void TQXMConsoleEditCtrlr::Shutdown()
{
    Qxminfo_ns::LogMessage(ConsoleStateLog, u"CEC::Shutdown ...");
    // The unit pointer goes first, so whatever is called during the rest of the shutdown finds no
    // console to work on.
    FConsoleUnit = nullptr;
    FConsoleUnitIdent.SetIdent(0);
    FConsoleGroupName.clear();
    ResetDeviceData();
    // As in the destructor, the notice ends before the queue is emptied, so that no removal can
    // queue a call afterwards.
    ListenToUnitRemovals(nullptr);
    (void)Platform::MainThread::RemoveQueued(this);
    FFilterIntchg->Detach();
    FFilterCompat->Detach();
    FSettingType = false;
    TQXMUnitEditController::Shutdown();
}

std::int32_t TQXMConsoleEditCtrlr::DeleteUnit(IIOUnit* unit)
{
    // This state remains the result when the unit is not in the controller's device; only the
    // branch below replaces it with success.
    SetLastEdit(uet_DeleteUnit, StateRunning);
    Qvd_ns::IBaseDevice* device = GetDevice();
    if (IsInDevice(device, unit)) {
        // Deleting a built-in sub-unit deletes the unit that holds it.
        IIOUnit* main = MainUnitOf(device, unit);
        // The searches read the console's units on their workers: they end before one goes.
        CancelTasks();
        (void)TQXMUnitEditController::DeleteUnit(main);
        // The interface list is refreshed before the switch, which builds its criteria from it.
        UpdateMountInterfaces(FConsoleUnit, FConsMntIFs);
        // With a module gone there may be fewer criteria to meet, so a type that was ruled out
        // before can now fit.
        if (FACTSEnabled)
            (void)SwitchConsolePartType(nullptr);
        // Set after the switch on purpose: a type change in there may have recorded
        // EditConsoleType as the last edit, and the caller is to see the deletion.
        SetLastEdit(uet_DeleteUnit, uer_Success);
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    }
    FireEditStop();
    return GetLastEditResult();
}

bool TQXMConsoleEditCtrlr::SetUnitMode(IIOUnit* unit, std::uint32_t modeBits, std::uint32_t mask)
{
    SetLastEdit(uet_SetUnitMode, StateRunning);
    CancelTasks();
    const bool done = unit && unit->SetModeBits(modeBits, mask);
    // Which mount interfaces a console offers depends on its mode bits, so the list is read again
    // for the console but not for a module.
    if (unit && unit == FConsoleUnit)
        UpdateMountInterfaces(FConsoleUnit, FConsMntIFs);
    UpdateViews();
    if (unit && unit == GetSelectedUnit() && FOnSelectedUnitModeChanged)
        FOnSelectedUnitModeChanged(this);
    if (done) {
        SetLastEdit(uet_SetUnitMode, uer_Success);
        FireEditStop();
    }
    // The search is requested even when the mode was refused, because CancelTasks above has
    // stopped any that was running.
    UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    return done;
}

bool TQXMConsoleEditCtrlr::CanDeleteUnit(std::uint32_t unitNumber)
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    IIOUnit* unit = device && unitNumber != 0 ? device->GetIOUnit(unitNumber) : nullptr;
    // The console itself cannot be deleted in its own editor; number 0 and unknown numbers end
    // here too.
    if (!unit || unit == FConsoleUnit)
        return false;
    Qvd_ns::IQVObject* object = unit->AsQVO();
    // Child units and component units belong to another unit and are not deletable by themselves.
    return object && object->AsBO() && unit->GetChildID() == 0 && unit->GetComponentID() == 0;
}

void TQXMConsoleEditCtrlr::HandlePartDragBegin(Hwinfo_ns::IHWPartInfo* part,
                                               bool& changed,
                                               bool& handled)
{
    if (!part)
        return;
    // The drag is marked as handled for any part, even if the checks below then leave the console
    // as it is.
    handled = true;
    if (!FACTSEnabled || !FConsoleUnit || !GetDevice())
        return;
    if (!SwitchConsolePartType(part))
        return;
    UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    changed = true;
    if (HasEditStopHandler()) {
        SetLastEdit(EditConsoleType, uer_Success);
        FireEditStop();
    }
}

void TQXMConsoleEditCtrlr::SetDevice(Qvd_ns::IBaseDevice* device)
{
    if (device != GetDevice()) {
        // The reset runs only for a different device and before the base class takes it over, so
        // the searches end while the old device is still set.
        ResetDeviceData();
        ListenToUnitRemovals(device);
    }
    TQXMUnitEditController::SetDevice(device);
}

void TQXMConsoleEditCtrlr::SetSelectedUnit(const TBUnitItemIdent& ident)
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    // An equal ident is not enough to skip the work: after a deletion the same number may name
    // another unit, so the unit pointers must match as well.
    if (ident.GetIdent() == GetSelectedIdent().GetIdent()
        && GetSelectedUnit() == GetUnitByNumber(ident.GetUnit()))
        return;
    if (ident.GetUnit() != 0 && FConsoleUnit && device) {
        const std::uint32_t consoleNumber = UnitNumberOf(FConsoleUnit);
        std::uint32_t port = 0;
        if (ident.GetUnit() == consoleNumber) {
            port = ident.GetPort();
        } else if (IIOUnit* unit = MainUnitOf(device, device->GetIOUnit(ident.GetUnit()))) {
            // A module mounted in another module still sits at one of the console's ports.
            Qvd_ns::TMountPath path;
            (void)device->FindMountPath(*unit, IIOUnit::MountResource, path);
            // Suppose the console is unit 1 and the selected module sits in unit 4, which is
            // mounted at console port 3. The path element with Unit 1 then gives port 3, whatever
            // port of unit 4 the module uses. If no element names the console, the port stays 0.
            for (const Qvd_ns::TMountPathElement& element : path)
                if (element.Unit == consoleNumber)
                    port = element.Port;
        }
        (void)FConsoleUnitIdent.SetItem(static_cast<std::int16_t>(port), 0);
    }
    TQXMUnitEditController::SetSelectedUnit(ident);
}

void TQXMConsoleEditCtrlr::FilterParts(const TPartIDModeIDList& parts, TPartIDModeIDList& result)
{
    // FilterParts sets the flag because the browser now has a new list of parts, so the next
    // UpdatePartsFilter must not be skipped.
    FPartsRefreshPending = true;
    TQXMUnitEditController::FilterParts(parts, result);
}

void TQXMConsoleEditCtrlr::UpdatePartsFilter(bool async)
{
    if (!FPartsRefreshPending)
        return;
    // The request is used up even if a type change in progress suppresses the filter. After a
    // successful change UpdateAvailableConsoles sets the flag again.
    FPartsRefreshPending = false;
    if (FChangingUnitType)
        return;
    TQXMUnitEditController::UpdatePartsFilter(async);
}

void TQXMConsoleEditCtrlr::HandleOnBeforeEditCB(TQXMUnitDragCtrlObj* editObject,
                                                bool& /*flag*/,
                                                bool& handled)
{
    if (!editObject)
        return;
    switch (editObject->GetEditType()) {
    case 1:
    case 7:
        handled = true;
        editObject->SetEditResult(uer_NotAccepted);
        break;
    case 2:
        // No free units in a console's editor.
        handled = true;
        break;
    case 3: {
        handled = true;
        const Qvd_ns::TUnitItemIdent& source = editObject->GetSourceIdent();
        // The edit is accepted only on the edited console itself, with a real type, at a port
        // other than 0 that takes the part. The item number of the source ident serves as the
        // port.
        const bool allowed =
            FConsoleUnit && FConsoleUnit->GetTypeID() != FPTConsoleDummy
            && source.Unit == UnitNumberOf(FConsoleUnit) && source.Item != 0
            && AcceptsMountedPart(*FConsoleUnit, static_cast<std::uint16_t>(source.Item),
                                  editObject->GetPart());
        editObject->SetEditResult(allowed ? uer_Accepted : uer_NotAccepted);
        break;
    }
    // For other edit types handled keeps the value the caller gave it.
    default:
        break;
    }
}

void TQXMConsoleEditCtrlr::HandleOnAfterEditCB(TQXMUnitDragCtrlObj* editObject,
                                               bool& changed,
                                               bool done)
{
    // Only an edit that was completed with success leads to a new search; a refused or aborted one
    // ends here, before the base class is called.
    if (!editObject || !done || editObject->GetEditResult() != uer_Success)
        return;
    switch (editObject->GetEditType()) {
    case 4: {
        Qxminfo_ns::TFunctionProf profile(u"TQXMConsoleEditCtrlr::HandleOnAfterEditCB");
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
        break;
    }
    case uet_ReConnectUnit:
        // A module moved to another port may have left its controller's port behind.
        (void)CheckModuleControllerConnection(false, true);
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
        break;
    case uet_DeleteUnit:
        UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
        break;
    default:
        break;
    }
    // The module's controller connection is checked before the selection follows the edit.
    TQXMUnitEditController::HandleOnAfterEditCB(editObject, changed, done);
}

void TQXMConsoleEditCtrlr::DoListCompatibleParts(const TPartIDModeIDList& candidates,
                                                 TPartIDModeIDList& result)
{
    // The passed candidates are not used: the filter task supplies the whole result.
    result.clear();
    (void)candidates;
    // A filter run still under way is stopped first. The output is read directly after
    // Execute(true), so this method relies on the task having finished by then.
    FFilterCompat->Cancel();
    (void)FFilterCompat->Execute(true);
    result = FFilterCompat->GetOutput();
}

TUECFilterCompat* TQXMConsoleEditCtrlr::GetFilterTask()
{
    return FFilterCompat.get();
}

void TQXMConsoleEditCtrlr::DoChangeAsyncManager()
{
    Qxminfo_ns::LogMessage(ConsoleStateLog, u"CEC::DoChangeAsyncManager ...");
    // Each task holds a service of its own, so a new manager has to be passed to both of them.
    FFilterIntchg->SetService(GetAsyncManager());
    FFilterCompat->SetService(GetAsyncManager());
    TQXMUnitEditController::DoChangeAsyncManager();
}

void TQXMConsoleEditCtrlr::RefreshViews()
{
    // The order matters: this call sets FPartsRefreshPending, without which UpdatePartsFilter
    // would return without filtering.
    UpdateAvailableConsoles(SYNCH_UPDTAVLBLCONS);
    UpdatePartsFilter(false);
}

}  // namespace Qvlogic_ns
