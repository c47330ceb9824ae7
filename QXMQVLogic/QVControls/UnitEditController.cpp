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
/// The drag object's plain ident with the unit kind the edits read it with.
TBUnitItemIdent IdentOf(const Qvd_ns::TUnitItemIdent& ident)
{
    return TBUnitItemIdent(ident, TBUnitItemIdent::KindUnit, nullptr);
}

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
    FEditKind = uet_SetUnitMode;
    FResultState = done ? uer_Success : uer_Failed;
    if (dragObject) {
        dragObject->SetEditType(uet_SetUnitMode);
        dragObject->SetEditResult(FResultState);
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
    FEditKind = dragObject->GetEditType();
    switch (FEditKind) {
    case uet_AddConnectPartAccept:
    case uet_AddConnectPart:
        AddPartAt(*dragObject, FEditKind == uet_AddConnectPart);
        break;
    case uet_ConnectUnitAccept:
    case uet_ConnectUnit:
        Connect(*dragObject, FEditKind == uet_ConnectUnit);
        break;
    case uet_DisconnectUnitAccept:
    case uet_DisconnectUnit:
        Disconnect(*dragObject, FEditKind == uet_DisconnectUnit);
        break;
    case uet_IsPortConnected:
        QueryConnected(*dragObject);
        break;
    case uet_ReConnectUnitAccept:
    case uet_ReConnectUnit:
        Reconnect(*dragObject, FEditKind == uet_ReConnectUnit);
        break;
    case uet_SwapUnitsAccept:
    case uet_SwapUnits:
        Exchange(*dragObject, FEditKind == uet_SwapUnits);
        break;
    case uet_DeleteUnit:
        Remove(*dragObject);
        break;
    default:
        handled = false;
        dragObject->SetEditResult(uer_NoImpl);
        break;
    }
    FResultState = dragObject->GetEditResult();
    const bool performed = FEditKind == uet_AddConnectPart || FEditKind == uet_ConnectUnit
                           || FEditKind == uet_DisconnectUnit || FEditKind == uet_ReConnectUnit
                           || FEditKind == uet_SwapUnits || FEditKind == uet_DeleteUnit;
    if (handled && performed)
        EditStopped(dragObject);
}

void TQXMUnitEditController::AddPartAt(TQXMUnitDragCtrlObj& drag, bool perform)
{
    Hwinfo_ns::IHWPartInfo* part = drag.GetPart();
    const TBUnitItemIdent at = IdentOf(drag.GetSourceIdent());
    TIOUnit* host = UnitOf(at.GetUnit());
    const std::uint32_t port = at.GetPort();
    if (!FDevice || !part) {
        drag.SetEditResult(uer_NotAccepted);
        return;
    }
    const std::uint32_t type = part->GetTypeID();
    // A place with a port takes the part only where the port is free and accepts one of the
    // part's interfaces; a place without a port adds the part unconnected.
    const bool fits = port == 0 ? at.GetUnit() == 0 || host != nullptr
                                : host && host->GetConnectedItem(port) == 0
                                      && host->GetInterfaceComponent(port, type, u"");
    if (!perform) {
        drag.SetEditResult(fits ? uer_Accepted : uer_NotAccepted);
        return;
    }
    if (!fits) {
        drag.SetEditResult(uer_Failed);
        return;
    }
    Qvd_ns::IIOUnit* added = FDevice->InsertIOUnit(type, 0, drag.GetPartMode(), 0);
    TIOUnit* unit = added ? added->AsIOUnitObject() : nullptr;
    if (!unit) {
        drag.SetEditResult(uer_Failed);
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
            drag.SetEditResult(uer_Failed);
            return;
        }
    }
    drag.SetTargetIdent(Qvd_ns::TUnitItemIdent(DeviceNumberOf(FDevice), number, 0));
    drag.SetEditResult(uer_Success);
}

void TQXMUnitEditController::Connect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    const TBUnitItemIdent from = IdentOf(drag.GetSourceIdent());
    const TBUnitItemIdent to = IdentOf(drag.GetTargetIdent());
    TIOUnit* a = UnitOf(from.GetUnit());
    TIOUnit* b = UnitOf(to.GetUnit());
    const bool possible = a && b && a != b && from.GetPort() != 0 && to.GetPort() != 0
                          && a->GetConnectedItem(from.GetPort()) == 0
                          && b->GetConnectedItem(to.GetPort()) == 0
                          && a->CanConnectPart(from.GetPort(), *b, to.GetPort());
    if (!perform) {
        drag.SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
        return;
    }
    const bool done = possible && a->ConnectPart(from.GetPort(), *b, to.GetPort(), 0);
    drag.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::Disconnect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    const TBUnitItemIdent at = IdentOf(drag.GetTargetIdent());
    TIOUnit* unit = UnitOf(at.GetUnit());
    const bool possible = unit && at.GetPort() != 0 && unit->GetConnectedItem(at.GetPort()) != 0;
    if (!perform) {
        drag.SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
        return;
    }
    const bool done = possible && unit->DisconnectPort(at.GetPort());
    drag.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::QueryConnected(TQXMUnitDragCtrlObj& drag)
{
    const TBUnitItemIdent at = IdentOf(drag.GetTargetIdent());
    TIOUnit* unit = UnitOf(at.GetUnit());
    const std::uint32_t peer = unit && at.GetPort() != 0 ? unit->GetConnectedItem(at.GetPort()) : 0;
    if (peer == 0) {
        drag.SetEditResult(uer_PortNotConnected);
        return;
    }
    drag.SetSourceIdent(Qvd_ns::ToUnitItemIdent(PortIdent(DeviceNumberOf(FDevice), peer)));
    drag.SetEditResult(uer_PortConnected);
}

void TQXMUnitEditController::Reconnect(TQXMUnitDragCtrlObj& drag, bool perform)
{
    // The target's port leaves its peer for the free port of the source ident.
    const TBUnitItemIdent moving = IdentOf(drag.GetTargetIdent());
    const TBUnitItemIdent to = IdentOf(drag.GetSourceIdent());
    TIOUnit* unit = UnitOf(moving.GetUnit());
    TIOUnit* other = UnitOf(to.GetUnit());
    const std::uint32_t port = moving.GetPort();
    const bool possible = unit && other && unit != other && port != 0 && to.GetPort() != 0
                          && unit->GetConnectedItem(port) != 0
                          && other->GetConnectedItem(to.GetPort()) == 0
                          && unit->IsInterfaceCompatible(port, *other, to.GetPort());
    if (!perform) {
        drag.SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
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
    drag.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::Exchange(TQXMUnitDragCtrlObj& drag, bool perform)
{
    TIOUnit* unit = UnitOf(drag.GetSourceIdent().Unit);
    Hwinfo_ns::IHWPartInfo* part = drag.GetPart();
    const bool possible = unit && part && part->GetTypeID() != unit->GetTypeID();
    if (!perform) {
        drag.SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
        return;
    }
    const bool done = possible && unit->SetTypeID(part->GetTypeID(), drag.GetPartMode(), 0, 0);
    drag.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::Remove(TQXMUnitDragCtrlObj& drag)
{
    const std::uint16_t number = drag.GetTargetIdent().Unit;
    TIOUnit* unit = IsUnitRemovable(number) ? UnitOf(number) : nullptr;
    drag.SetEditResult(unit && DeleteUnit(unit) ? uer_Success : uer_Failed);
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
