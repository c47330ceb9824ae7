#include "UnitEditController.h"

#include "PartsBrowseViewIntf.h"
#include "UECFilterCompat.h"
#include "UnitDragCtrlObj.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvlogic_ns {

using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;
using TState = TQXMUnitDragCtrlObj;

namespace {

constexpr std::uint32_t UnitEditLog = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t ViewUpdateLog = 0x406;
constexpr std::uint32_t UnitEditFailureLog = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError;

std::uint8_t DeviceNumberOf(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? static_cast<std::uint8_t>(object->AsBO()->GetID()) : 0;
}

Platform::UString NameOf(Qvd_ns::IIOUnit* unit)
{
    return unit ? unit->GetConfigPartText(0) : Platform::UString();
}

/// The unit number and port packed as the device's port lists carry them.
TBUnitItemIdent PortIdent(std::uint8_t device, std::uint32_t packed)
{
    return TBUnitItemIdent(static_cast<std::uint16_t>(packed >> 16),
                           static_cast<std::uint16_t>(packed & 0xFFFF), TBUnitItemIdent::KindUnit,
                           nullptr, device);
}

}  // namespace

TQXMUnitEditController::TQXMUnitEditController()
    : FCompatFilter(std::make_unique<TUECFilterCompat>(this))
{}

TQXMUnitEditController::~TQXMUnitEditController()
{
    // A run still queued would end on a controller that is gone.
    FCompatFilter->Detach();
}

void TQXMUnitEditController::SetAsyncManager(Qxmthreads_ns::IQXMAsyncService* manager)
{
    FAsyncManager = manager;
    DoChangeAsyncManager();
}

void TQXMUnitEditController::DoChangeAsyncManager()
{
    if (TUECFilterCompat* task = GetCompatFilterTask())
        task->SetService(FAsyncManager);
}

TUECFilterCompat* TQXMUnitEditController::GetCompatFilterTask()
{
    return FCompatFilter.get();
}

bool TQXMUnitEditController::RefreshCompatibleParts(bool asynchronous)
{
    if (!FPartsBrowseView)
        return true;
    if (asynchronous) {
        if (TUECFilterCompat* task = GetCompatFilterTask())
            (void)task->Execute(false);
    } else {
        FPartsBrowseView->SetCompatibleParts({});
    }
    return true;
}

void TQXMUnitEditController::DoListCompatibleParts(const TPartIDModeIDList& candidates,
                                                   TPartIDModeIDList& result)
{
    result.clear();
    TUECFilterCompat* task = GetCompatFilterTask();
    if (!task)
        return;
    task->Cancel();
    task->UseGivenCandidates(candidates);
    (void)task->Execute(true);
    result = task->GetResults();
}

void TQXMUnitEditController::UpdateViews()
{
    Qxminfo_ns::LogMessage(ViewUpdateLog, u"UEC::UpdateViews - begin ...");
    if (FOnViewUpdate)
        FOnViewUpdate(this);
    Qxminfo_ns::LogMessage(ViewUpdateLog, u"UEC::UpdateViews - end ...");
}

Bo_ns::IUndoManager* TQXMUnitEditController::QueryUndoManager() const
{
    return FOnGetUndoManager ? FOnGetUndoManager() : nullptr;
}

void TQXMUnitEditController::DetachCompatFilter()
{
    if (TUECFilterCompat* task = GetCompatFilterTask())
        task->Detach();
}

void TQXMUnitEditController::SetPartsBrowseView(TQXMPartsBrowseViewInterf* view)
{
    FPartsBrowseView = view;
}

void TQXMUnitEditController::Reset()
{
    FPartsBrowseView = nullptr;
    FView = nullptr;
    FDevice = nullptr;
    FUnit = nullptr;
    FSelectedIdent.SetIdent(0);
    FSelectedIdent.SetReferencedObject(nullptr);
}

TIOUnit* TQXMUnitEditController::UnitOf(std::uint16_t number) const
{
    Qvd_ns::IIOUnit* unit = FDevice && number != 0 ? FDevice->GetIOUnit(number) : nullptr;
    return unit ? unit->AsIOUnitObject() : nullptr;
}

bool TQXMUnitEditController::DeleteUnit(Qvd_ns::IIOUnit* unit)
{
    if (!unit || !FDevice)
        return false;
    const std::uint32_t number = unit->AsQVO()->AsBO()->GetID();
    // The channels' signal ids go with the unit; the device's deletion releases them.
    if (FUnit == unit) {
        FUnit = nullptr;
        FSelectedIdent.SetIdent(0);
        FSelectedIdent.SetReferencedObject(nullptr);
    }
    return FDevice->DeleteIOUnit(number);
}

bool TQXMUnitEditController::SetUnitModeFromDrag(TQXMUnitDragCtrlObj* dragObject,
                                                 std::int32_t mode,
                                                 IQXMUnitPainter* /*view*/)
{
    Qvd_ns::IIOUnit* unit = nullptr;
    if (dragObject && dragObject->GetSrcObjects().Count() == 1) {
        Bo_ns::IQXMEditObject* source = dragObject->GetSrcObjects()[0].GetEditObject();
        unit = dynamic_cast<Qvd_ns::IIOUnit*>(source);
    }
    bool done = false;
    if (unit) {
        // The same part in another mode: the unit's own type with the mode's id.
        done = unit->SetTypeID(unit->GetTypeID(), static_cast<std::uint32_t>(mode), 0, 0);
    }
    FEditKind = EditUnitMode;
    FResultState = done ? TState::StateDone : TState::StateFailed;
    if (dragObject) {
        dragObject->SetEditKind(EditUnitMode);
        dragObject->SetResultState(FResultState);
    }
    EditStopped(dragObject);
    return done;
}

void TQXMUnitEditController::SetItemStatusFilter(std::int32_t filter)
{
    FItemStatusFilter = filter;
}

void TQXMUnitEditController::OnEditCB(TQXMUnitDragCtrlObj* dragObject, bool& handled)
{
    handled = false;
    if (!dragObject)
        return;
    handled = true;
    FEditKind = dragObject->GetEditKind();
    switch (FEditKind) {
    case EditTestAddPart:
    case EditAddPart:
        AddPartAt(*dragObject, FEditKind == EditAddPart);
        break;
    case EditTestConnect:
    case EditConnect:
        Connect(*dragObject, FEditKind == EditConnect);
        break;
    case EditTestDisconnect:
    case EditDisconnect:
        Disconnect(*dragObject, FEditKind == EditDisconnect);
        break;
    case EditQueryConnected:
        QueryConnected(*dragObject);
        break;
    case EditTestReconnect:
    case EditReconnect:
        Reconnect(*dragObject, FEditKind == EditReconnect);
        break;
    case EditTestExchange:
    case EditExchange:
        Exchange(*dragObject, FEditKind == EditExchange);
        break;
    case EditRemove:
        Remove(*dragObject);
        break;
    default:
        handled = false;
        dragObject->SetResultState(TState::StateNotHandled);
        break;
    }
    FResultState = dragObject->GetResultState();
    const bool performed = FEditKind == EditAddPart || FEditKind == EditConnect
                           || FEditKind == EditDisconnect || FEditKind == EditReconnect
                           || FEditKind == EditExchange || FEditKind == EditRemove;
    if (handled && performed)
        EditStopped(dragObject);
}

void TQXMUnitEditController::AddPartAt(TQXMUnitDragCtrlObj& drag, bool perform)
{
    Hwinfo_ns::IHWPartInfo* part = drag.GetPartDefinition();
    const TBUnitItemIdent& at = drag.SourceIdent();
    TIOUnit* host = UnitOf(at.GetUnit());
    const std::uint32_t port = at.GetPort();
    if (!FDevice || !part) {
        drag.SetResultState(TState::StateNotPossible);
        return;
    }
    const std::uint32_t type = part->GetTypeID();
    // A place with a port takes the part only where the port is free and accepts one of the
    // part's interfaces; a place without a port adds the part unconnected.
    const bool fits = port == 0 ? at.GetUnit() == 0 || host != nullptr
                                : host && host->GetConnectedItem(port) == 0
                                      && host->GetInterfaceComponent(port, type, u"");
    if (!perform) {
        drag.SetResultState(fits ? TState::StatePossible : TState::StateNotPossible);
        return;
    }
    if (!fits) {
        drag.SetResultState(TState::StateFailed);
        return;
    }
    Qvd_ns::IIOUnit* added = FDevice->InsertIOUnit(type, 0, drag.GetPartMode(), 0);
    TIOUnit* unit = added ? added->AsIOUnitObject() : nullptr;
    if (!unit) {
        drag.SetResultState(TState::StateFailed);
        return;
    }
    const auto number = static_cast<std::uint16_t>(unit->GetID());
    if (host && port != 0) {
        const std::uint32_t ownPort = unit->GetCompatibleInterfaces(Qvd_ns::TUnitItemIdent(
            DeviceNumberOf(FDevice), at.GetUnit(), static_cast<std::int16_t>(port)));
        if (ownPort == 0 || !host->ConnectPart(port, *unit, ownPort, 0)) {
            Qxminfo_ns::LogMessage(UnitEditFailureLog,
                                   u"UEC::OnEditCB - Failed to connect new unit-type(%u) to "
                                   u"unit(%u)-type(%u) on unit-port(%u), new unit was removed!",
                                   type, static_cast<std::uint32_t>(at.GetUnit()),
                                   host->GetTypeID(), port);
            (void)FDevice->DeleteIOUnit(number);
            drag.SetResultState(TState::StateFailed);
            return;
        }
    }
    drag.TargetIdent().SetIdent(
        TBUnitItemIdent::PackIdent(DeviceNumberOf(FDevice), TBUnitItemIdent::KindUnit, number, 0));
    drag.SetResultState(TState::StateDone);
}

void TQXMUnitEditController::Connect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    const TBUnitItemIdent& from = drag.SourceIdent();
    const TBUnitItemIdent& to = drag.TargetIdent();
    TIOUnit* a = UnitOf(from.GetUnit());
    TIOUnit* b = UnitOf(to.GetUnit());
    const bool possible = a && b && a != b && from.GetPort() != 0 && to.GetPort() != 0
                          && a->GetConnectedItem(from.GetPort()) == 0
                          && b->GetConnectedItem(to.GetPort()) == 0
                          && a->CanConnectPart(from.GetPort(), *b, to.GetPort());
    if (!perform) {
        drag.SetResultState(possible ? TState::StatePossible : TState::StateNotPossible);
        return;
    }
    const bool done = possible && a->ConnectPart(from.GetPort(), *b, to.GetPort(), 0);
    drag.SetResultState(done ? TState::StateDone : TState::StateFailed);
}

void TQXMUnitEditController::Disconnect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    const TBUnitItemIdent& at = drag.TargetIdent();
    TIOUnit* unit = UnitOf(at.GetUnit());
    const bool possible = unit && at.GetPort() != 0 && unit->GetConnectedItem(at.GetPort()) != 0;
    if (!perform) {
        drag.SetResultState(possible ? TState::StatePossible : TState::StateNotPossible);
        return;
    }
    const bool done = possible && unit->DisconnectPort(at.GetPort());
    drag.SetResultState(done ? TState::StateDone : TState::StateFailed);
}

void TQXMUnitEditController::QueryConnected(TQXMUnitDragCtrlObj& drag)
{
    const TBUnitItemIdent& at = drag.TargetIdent();
    TIOUnit* unit = UnitOf(at.GetUnit());
    const std::uint32_t peer = unit && at.GetPort() != 0 ? unit->GetConnectedItem(at.GetPort()) : 0;
    if (peer == 0) {
        drag.SetResultState(TState::StatePortFree);
        return;
    }
    const TBUnitItemIdent ident = PortIdent(DeviceNumberOf(FDevice), peer);
    drag.SourceIdent().SetIdent(ident.GetIdent());
    drag.SetTargetConnectedKind(TBUnitItemIdent::KindUnit);
    drag.SetResultState(TState::StatePortConnected);
}

void TQXMUnitEditController::Reconnect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    // The target's port leaves its peer for the free port of the source ident.
    const TBUnitItemIdent& moving = drag.TargetIdent();
    const TBUnitItemIdent& to = drag.SourceIdent();
    TIOUnit* unit = UnitOf(moving.GetUnit());
    TIOUnit* other = UnitOf(to.GetUnit());
    const std::uint32_t port = moving.GetPort();
    const bool possible = unit && other && unit != other && port != 0 && to.GetPort() != 0
                          && unit->GetConnectedItem(port) != 0
                          && other->GetConnectedItem(to.GetPort()) == 0
                          && unit->IsInterfaceCompatible(port, *other, to.GetPort());
    if (!perform) {
        drag.SetResultState(possible ? TState::StatePossible : TState::StateNotPossible);
        return;
    }
    bool done = false;
    if (possible) {
        const std::uint32_t previous = unit->GetConnectedItem(port);
        done = unit->DisconnectPort(port) && unit->ConnectPart(port, *other, to.GetPort(), 0);
        // A reconnection that cannot be made leaves the old connection as it was.
        if (!done) {
            if (TIOUnit* peer = UnitOf(static_cast<std::uint16_t>(previous >> 16)))
                (void)unit->ConnectPart(port, *peer, previous & 0xFFFF, 0);
        }
    }
    drag.SetResultState(done ? TState::StateDone : TState::StateFailed);
}

void TQXMUnitEditController::Exchange(TQXMUnitDragCtrlObj& drag, bool perform)
{
    TIOUnit* unit = UnitOf(drag.SourceIdent().GetUnit());
    Hwinfo_ns::IHWPartInfo* part = drag.GetPartDefinition();
    const bool possible = unit && part && part->GetTypeID() != unit->GetTypeID();
    if (!perform) {
        drag.SetResultState(possible ? TState::StatePossible : TState::StateNotPossible);
        return;
    }
    const bool done = possible && unit->SetTypeID(part->GetTypeID(), drag.GetPartMode(), 0, 0);
    drag.SetResultState(done ? TState::StateDone : TState::StateFailed);
}

void TQXMUnitEditController::Remove(TQXMUnitDragCtrlObj& drag)
{
    const std::uint16_t number = drag.TargetIdent().GetUnit();
    TIOUnit* unit = IsUnitRemovable(number) ? UnitOf(number) : nullptr;
    drag.SetResultState(unit && DeleteUnit(unit) ? TState::StateDone : TState::StateFailed);
}

void TQXMUnitEditController::EditStopped(TQXMUnitDragCtrlObj* drag)
{
    if (FOnEditStop)
        FOnEditStop(TUECEditStopSource{this, drag});
}

void TQXMUnitEditController::ListCompatibleUnits(const TBUnitItemIdent& ident,
                                                 TUnitIdentSet& idents,
                                                 bool flag)
{
    TIOUnit* unit = UnitOf(ident.GetUnit());
    if (!unit || ident.GetPort() == 0)
        return;
    Bo_ns::TObjectsList candidates(u"UEC_COMPATIBLE", nullptr);
    (void)FDevice->ListCompatibleUnits(ident.GetPort(), *unit, candidates, flag);
    const std::uint8_t device = DeviceNumberOf(FDevice);
    for (const Bo_ns::TListObject& entry : candidates)
        idents.insert(PortIdent(device, static_cast<std::uint32_t>(entry.GetData())).GetIdent());
}

void TQXMUnitEditController::ListMountPlaces(std::uint32_t partType,
                                             std::uint32_t /*mode*/,
                                             TUnitIdentSet& idents,
                                             Platform::UStringView /*keyword*/)
{
    if (!FDevice)
        return;
    const std::uint8_t device = DeviceNumberOf(FDevice);
    Bo_ns::TBOBaseVector& units = *FDevice->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<TIOUnit*>(units.GetByIndex(index));
        if (!unit)
            continue;
        Bo_ns::TObjectsList ports(u"UEC_MOUNTPORTS", nullptr);
        (void)unit->ListPortInterfaces(ports);
        for (const Bo_ns::TListObject& entry : ports) {
            const auto port = static_cast<std::uint32_t>(entry.GetID());
            if (unit->GetConnectedItem(port) == 0
                && unit->GetInterfaceComponent(port, partType, u""))
                idents.insert(TBUnitItemIdent::PackIdent(device, TBUnitItemIdent::KindUnit,
                                                         static_cast<std::uint16_t>(unit->GetID()),
                                                         static_cast<std::uint16_t>(port)));
        }
    }
}

bool TQXMUnitEditController::IsSelectedPortConnected()
{
    TIOUnit* unit = UnitOf(FSelectedIdent.GetUnit());
    const std::uint16_t port = FSelectedIdent.GetKind() == TBUnitItemIdent::KindUnit
                                   ? FSelectedIdent.GetPort()
                                   : std::uint16_t{0};
    return unit && port != 0 && unit->GetConnectedItem(port) != 0;
}

bool TQXMUnitEditController::IsUnitRemovable(std::uint32_t unitNumber)
{
    Qvd_ns::IIOUnit* unit = FDevice && unitNumber != 0 ? FDevice->GetIOUnit(unitNumber) : nullptr;
    return unit && unit->IsRemovable();
}

void TQXMUnitEditController::BeginPartDrag(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           std::int32_t& /*result*/,
                                           bool& /*handled*/)
{}

void TQXMUnitEditController::PartDragStep2(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           std::int32_t& /*result*/,
                                           bool& /*handled*/)
{}

void TQXMUnitEditController::PartDragStep3(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           std::int32_t& /*result*/,
                                           bool& /*handled*/)
{}

void TQXMUnitEditController::SetDevice(Qvd_ns::IBaseDevice* device)
{
    if (device == FDevice)
        return;
    FDevice = device;
    FUnit = nullptr;
    FSelectedIdent.SetIdent(0);
    FSelectedIdent.SetReferencedObject(nullptr);
}

bool TQXMUnitEditController::GetStandardPort(Qvd_ns::IIOUnit* console,
                                             std::uint32_t mountPort,
                                             std::uint32_t& port,
                                             Qvd_ns::IIOUnit*& unit)
{
    port = 0;
    unit = nullptr;
    TIOUnit* desk = console ? console->AsIOUnitObject() : nullptr;
    if (!desk || !FDevice || FDevice->GetIOUnit(desk->GetID()) != console)
        return false;
    std::uint32_t standard = desk->GetAutoConnectPorts(mountPort);
    if (standard == 0)
        return false;
    TIOUnit* holder = desk->ResolveMappedPort(standard);
    if (!holder)
        return false;
    port = standard;
    unit = holder;
    return true;
}

void TQXMUnitEditController::SelectUnitIdent(const TBUnitItemIdent& ident)
{
    FSelectedIdent.SetIdent(ident.GetIdent());
    TIOUnit* unit = UnitOf(ident.GetUnit());
    FUnit = unit;
    FSelectedIdent.SetReferencedObject(unit);
    Qxminfo_ns::LogMessage(UnitEditLog, u"Selected Unit Ident(%u.%u) Ptr(%p) Name(%s)",
                           static_cast<std::uint32_t>(ident.GetUnit()),
                           static_cast<std::uint32_t>(ident.GetPort()),
                           static_cast<const void*>(unit), NameOf(unit));
}

void TQXMUnitEditController::SetView(IQXMUnitPainter* view)
{
    FView = view;
}

void TQXMUnitEditController::ListSwitchableParts(Bo_ns::TObjectsList& list)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // The unit is found again by its number: another editor may have deleted it meanwhile.
    TIOUnit* unit = UnitOf(FSelectedIdent.GetUnit());
    Hwinfo_ns::IHWPartInfo* own = unit ? unit->GetPartInfo() : nullptr;
    if (!database || !own)
        return;
    Bo_ns::TObjectsList parts(u"UEC_PARTS", nullptr);
    (void)database->ListParts(parts);
    Bo_ns::TObjectsList candidates(u"UEC_SWITCHABLE", nullptr);
    for (const Bo_ns::TListObject& entry : parts) {
        Hwinfo_ns::IHWPartInfo* part = database->GetPart(static_cast<std::uint32_t>(entry.GetID()));
        if (part && part != own && part->GetClass() == own->GetClass())
            candidates.Add(Bo_ns::TListObject(entry.GetID(), part->GetPartName(), 0));
    }
    (void)database->FilterPartByState(candidates, static_cast<std::uint32_t>(FItemStatusFilter));
    for (const Bo_ns::TListObject& entry : candidates)
        list.Add(Bo_ns::TListObject(entry));
}

bool TQXMUnitEditController::SelectPartType(const Bo_ns::TListObject& partType)
{
    TIOUnit* unit = UnitOf(FSelectedIdent.GetUnit());
    return unit && unit->SetTypeID(static_cast<std::uint32_t>(partType.GetID()), 0, 0, 0);
}

void TQXMUnitEditController::ReportSelection(const TBUnitItemIdent& ident)
{
    SelectUnitIdent(ident);
    if (FOnSelect)
        FOnSelect(this, ident);
}

}  // namespace Qvlogic_ns
