#include "UECUnitHelpers.h"
#include "UnitDragCtrlObj.h"
#include "UnitEditController.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;
using Qvd_ns::TUnitItemIdent;

namespace {

constexpr std::uint32_t AddConnectFailureLog =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t RequestFaultLog = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError;

std::uint16_t NumberOfUnit(const TIOUnit* unit)
{
    return unit ? static_cast<std::uint16_t>(unit->GetID()) : 0;
}

std::int16_t PortLeadingTo(TIOUnit& unit, const TIOUnit& other)
{
    return static_cast<std::int16_t>(unit.GetPortOf(other));
}

}  // namespace

void TQXMUnitEditController::OnEditCB(TQXMUnitDragCtrlObj* sender, bool* handled)
{
    bool localHandled = false;
    bool& isHandled = handled ? *handled : localHandled;
    bool changed = false;
    // Nothing may leave towards the view that dropped: a fault answers failure.
    try {
        if (FOnEditBegin)
            FOnEditBegin(sender);
        HandleOnBeforeEditCB(sender, changed, isHandled);
        if (!isHandled && sender) {
            sender->SetEditResult(uer_NoImpl);
            RunRequest(*sender, isHandled);
        }
        if (changed || (sender && sender->GetEditResult() == uer_Success))
            UpdateViews();
        changed = false;
        HandleOnAfterEditCB(sender, changed, isHandled);
        EditStopped(TUECEditStopSource{nullptr, sender});
        if (changed)
            UpdateViews();
    } catch (...) {
        Qxminfo_ns::LogMessage(RequestFaultLog, u"UEC::OnEditCB - request type(%i) failed",
                               sender ? sender->GetEditType() : 0);
        if (sender)
            sender->SetEditResult(uer_Failed);
    }
}

void TQXMUnitEditController::HandleOnBeforeEditCB(TQXMUnitDragCtrlObj* /*sender*/,
                                                  bool& /*changed*/,
                                                  bool& /*handled*/)
{}

void TQXMUnitEditController::HandleOnAfterEditCB(TQXMUnitDragCtrlObj* sender,
                                                 bool& /*changed*/,
                                                 bool handled)
{
    if (!sender || !handled || sender->GetEditResult() != uer_Success)
        return;
    const TUnitItemIdent target = sender->GetTargetIdent();
    const auto kind = static_cast<std::uint16_t>(sender->GetWorkValue(1));
    switch (sender->GetEditType()) {
    case uet_AddConnectPart:
        if (TIOUnit* unit = UnitOf(target.Unit))
            (void)unit->UpdatePFaderAssociations();
        SetSelectedUnit(TBUnitItemIdent(target, kind, nullptr));
        break;
    case uet_ReConnectUnit:
        SetSelectedUnit(TBUnitItemIdent(target, kind, nullptr));
        break;
    default:
        break;
    }
}

void TQXMUnitEditController::RunRequest(TQXMUnitDragCtrlObj& request, bool& handled)
{
    const TUnitItemIdent source = request.GetSourceIdent();
    const TUnitItemIdent target = request.GetTargetIdent();
    TIOUnit* sourceUnit = UnitOf(source.Unit);
    TIOUnit* targetUnit = UnitOf(target.Unit);
    Hwinfo_ns::IHWPartInfo* part = request.GetPart();
    const std::uint32_t type = part ? part->GetTypeID() : 0;
    const auto sourceItem = static_cast<std::uint16_t>(source.Item);
    const auto targetItem = static_cast<std::uint16_t>(target.Item);
    auto accept = [&request](bool yes) {
        request.SetEditResult(yes ? uer_Accepted : uer_NotAccepted);
    };
    auto done = [&request](bool yes) { request.SetEditResult(yes ? uer_Success : uer_Failed); };

    handled = true;
    switch (request.GetEditType()) {
    case uet_AddPartAccept:
        request.SetEditResult(uer_Accepted);
        break;
    case uet_AddPart:
        AddPartRequest(request);
        break;
    case uet_AddConnectPartAccept:
        accept(FDevice && FDevice->IsConnectable(sourceUnit, nullptr, type, u"", nullptr));
        break;
    case uet_AddConnectPart:
        AddConnectPartRequest(request);
        break;
    case uet_ConnectUnitAccept:
        if (sourceItem != 0 && targetItem != 0) {
            accept(sourceUnit && targetUnit
                   && sourceUnit->CanConnectPart(sourceItem, *targetUnit, targetItem));
        } else {
            // The device's text argument filters interface names; a mode is none of them.
            accept(FDevice && sourceUnit && targetUnit
                   && FDevice->IsConnectable(sourceUnit, nullptr, targetUnit->GetTypeID(), u"",
                                             nullptr)
                   && FDevice->IsConnectable(targetUnit, nullptr, sourceUnit->GetTypeID(), u"",
                                             nullptr));
        }
        break;
    case uet_ConnectUnit:
        ConnectRequest(request);
        break;
    case uet_DisconnectUnitAccept:
        request.SetEditResult(TQXMUnitDragCtrlObj::QueryPortConnected(FDevice, target));
        break;
    case uet_DisconnectUnit:
        done(targetUnit && targetItem != 0 && targetUnit->DisconnectPort(targetItem));
        break;
    case uet_AreUnitsConnected:
        request.SetEditResult(TQXMUnitDragCtrlObj::QueryUnitsConnected(FDevice, target, source));
        break;
    case uet_IsPortConnected: {
        std::uint32_t farPort = 0;
        TIOUnit* peer = targetUnit && targetItem != 0
                            ? targetUnit->GetConnectedPort(targetItem, farPort)
                            : nullptr;
        if (peer) {
            TUnitItemIdent written = source;
            written.Unit = NumberOfUnit(peer);
            written.Item = static_cast<std::int16_t>(farPort);
            request.SetSourceIdent(written);
            request.SetEditResult(uer_PortConnected);
        } else {
            request.SetEditResult(uer_PortNotConnected);
        }
        break;
    }
    case uet_ReConnectUnitAccept: {
        const std::int32_t state = TQXMUnitDragCtrlObj::QueryPortConnected(FDevice, target);
        if (state == uer_Accepted)
            accept(sourceUnit && targetUnit
                   && sourceUnit->CanConnectPart(sourceItem, *targetUnit, targetItem));
        else
            request.SetEditResult(state);
        break;
    }
    case uet_ReConnectUnit:
        done(targetUnit && sourceUnit && targetItem != 0 && targetUnit->DisconnectPort(targetItem)
             && sourceUnit->ConnectPart(sourceItem, *targetUnit, targetItem, 0));
        break;
    case uet_SwapUnitsAccept:
        if ((source.Unit == 0 && source.Item == 0) || (target.Unit == 0 && target.Item == 0))
            break;
        accept(TQXMUnitDragCtrlObj::QueryPortConnected(FDevice, target) == uer_Accepted
               && TQXMUnitDragCtrlObj::QueryPortConnected(FDevice, source) == uer_Accepted
               && sourceUnit && targetUnit
               && sourceUnit->CanConnectPart(sourceItem, *targetUnit, targetItem));
        break;
    case uet_SwapUnits:
        SwapRequest(request);
        break;
    case uet_ExternalEdit:
        ExternalEditRequest(request);
        break;
    default:
        handled = false;
        break;
    }
}

void TQXMUnitEditController::AddPartRequest(TQXMUnitDragCtrlObj& request)
{
    Hwinfo_ns::IHWPartInfo* part = request.GetPart();
    const std::uint32_t mode = request.GetPartMode();
    // Mode numbers start at 0 here (the part's default mode), so only a missing part is
    // "not given".
    if (!part)
        return;
    IIOUnit* added = FDevice ? FDevice->InsertIOUnit(part->GetTypeID(), 0, 0, 0) : nullptr;
    TIOUnit* unit = added ? added->AsIOUnitObject() : nullptr;
    if (!unit) {
        request.SetEditResult(uer_Failed);
        return;
    }
    (void)UECApplyPartMode(*unit, mode);
    TUnitItemIdent target = request.GetTargetIdent();
    target.Unit = NumberOfUnit(unit);
    request.SetTargetIdent(target);
    request.SetEditResult(uer_Success);
}

void TQXMUnitEditController::AddConnectPartRequest(TQXMUnitDragCtrlObj& request)
{
    Hwinfo_ns::IHWPartInfo* part = request.GetPart();
    const std::uint32_t mode = request.GetPartMode();
    // Mode numbers start at 0 here (the part's default mode), so only a missing part is
    // "not given".
    if (!part)
        return;
    TUnitItemIdent source = request.GetSourceIdent();
    TUnitItemIdent target = request.GetTargetIdent();
    const std::uint32_t type = part->GetTypeID();
    TIOUnit* partner = UnitOf(source.Unit);
    IIOUnit* added = FDevice ? FDevice->InsertIOUnit(type, 0, 0, 0) : nullptr;
    TIOUnit* unit = added ? added->AsIOUnitObject() : nullptr;
    if (!unit) {
        request.SetEditResult(uer_Failed);
        return;
    }
    (void)UECApplyPartMode(*unit, mode);
    if (source.Unit == 0) {
        for (std::int32_t index = 0; index < GetUnitCount(); ++index) {
            TIOUnit* candidate = UECUnitObject(GetUnit(index));
            if (!candidate || candidate == unit || UECIsExcluded(*candidate))
                continue;
            if (FDevice->IsConnectable(candidate, nullptr, type, u"", nullptr)) {
                partner = candidate;
                source.Unit = NumberOfUnit(candidate);
                source.Device = UECDeviceNumber(FDevice);
                break;
            }
        }
    }
    bool connected = true;
    if (partner) {
        if (source.Item == 0) {
            connected = FDevice->ConnectPartsInterfaces(unit, partner, u"", 0) != 0;
            if (connected) {
                target.Item = PortLeadingTo(*unit, *partner);
                source.Item = PortLeadingTo(*partner, *unit);
            }
        } else {
            connected = FDevice->ConnectTwoPartsInterfaces(
                            unit, partner, static_cast<std::uint16_t>(source.Item), 0)
                        != 0;
            if (connected)
                target.Item = PortLeadingTo(*unit, *partner);
        }
    }
    if (!connected) {
        Qxminfo_ns::LogMessage(AddConnectFailureLog,
                               u"UEC::OnEditCB - Failed to connect new unit-type(%u) to "
                               u"unit(%u)-type(%u) on unit-port(%u), new unit was removed!",
                               type, static_cast<std::uint32_t>(NumberOfUnit(partner)),
                               partner->GetTypeID(),
                               static_cast<std::uint32_t>(static_cast<std::uint16_t>(source.Item)));
        (void)FDevice->DeleteIOUnit(NumberOfUnit(unit));
        request.SetSourceIdent(source);
        request.SetEditResult(uer_Failed);
        return;
    }
    target.Unit = NumberOfUnit(unit);
    target.Device = UECDeviceNumber(FDevice);
    request.SetSourceIdent(source);
    request.SetTargetIdent(target);
    request.SetWorkValues(request.GetWorkValue(0), 1, request.GetWorkValue(2));
    request.SetEditResult(uer_Success);
}

void TQXMUnitEditController::ConnectRequest(TQXMUnitDragCtrlObj& request)
{
    TUnitItemIdent source = request.GetSourceIdent();
    TUnitItemIdent target = request.GetTargetIdent();
    TIOUnit* sourceUnit = UnitOf(source.Unit);
    TIOUnit* targetUnit = UnitOf(target.Unit);
    bool done = false;
    if (!sourceUnit || !targetUnit) {
        // A request naming a missing unit passes none and fails.
    } else if (source.Item != 0 && target.Item != 0) {
        done = sourceUnit->ConnectPart(static_cast<std::uint16_t>(source.Item), *targetUnit,
                                       static_cast<std::uint16_t>(target.Item), 0);
    } else if (source.Item == 0 && target.Item == 0) {
        done = FDevice->ConnectPartsInterfaces(targetUnit, sourceUnit, u"", 0) != 0;
        if (done) {
            target.Item = PortLeadingTo(*targetUnit, *sourceUnit);
            source.Item = PortLeadingTo(*sourceUnit, *targetUnit);
        }
    } else {
        const bool sourceFixed = source.Item != 0;
        TIOUnit& fixed = sourceFixed ? *sourceUnit : *targetUnit;
        TIOUnit& free = sourceFixed ? *targetUnit : *sourceUnit;
        const std::int16_t given = sourceFixed ? source.Item : target.Item;
        done =
            FDevice->ConnectTwoPartsInterfaces(&free, &fixed, static_cast<std::uint16_t>(given), 0)
            != 0;
        if (done)
            (sourceFixed ? target : source).Item = PortLeadingTo(free, fixed);
    }
    request.SetSourceIdent(source);
    request.SetTargetIdent(target);
    request.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::SwapRequest(TQXMUnitDragCtrlObj& request)
{
    const TUnitItemIdent source = request.GetSourceIdent();
    const TUnitItemIdent target = request.GetTargetIdent();
    if ((source.Unit == 0 && source.Item == 0) || (target.Unit == 0 && target.Item == 0))
        return;
    TIOUnit* sourceUnit = UnitOf(source.Unit);
    TIOUnit* targetUnit = UnitOf(target.Unit);
    const auto sourceItem = static_cast<std::uint16_t>(source.Item);
    const auto targetItem = static_cast<std::uint16_t>(target.Item);
    std::uint32_t sourcePeerPort = 0;
    std::uint32_t targetPeerPort = 0;
    TIOUnit* sourcePeer =
        sourceUnit ? sourceUnit->GetConnectedPort(sourceItem, sourcePeerPort) : nullptr;
    TIOUnit* targetPeer =
        targetUnit ? targetUnit->GetConnectedPort(targetItem, targetPeerPort) : nullptr;
    if (!sourceUnit || !targetUnit || !sourcePeer || !targetPeer)
        return;
    // A first disconnection that succeeded stays done when the second fails.
    if (!sourcePeer->DisconnectPort(sourcePeerPort) || !targetUnit->DisconnectPort(targetItem))
        return;
    const bool done = sourceUnit->ConnectPart(sourceItem, *targetUnit, targetItem, 0)
                      && targetPeer->ConnectPart(targetPeerPort, *sourcePeer, sourcePeerPort, 0);
    request.SetEditResult(done ? uer_Success : uer_Failed);
}

void TQXMUnitEditController::ExternalEditRequest(TQXMUnitDragCtrlObj& request)
{
    if (!FExternalEdit) {
        request.SetEditResult(uer_NoHandler);
        return;
    }
    request.SetEditResult(uer_Failed);
    const TUnitItemIdent source = request.GetSourceIdent();
    const TUnitItemIdent target = request.GetTargetIdent();
    bool done = false;
    {
        TUECDeleteUnitViewsScope locked(*this);
        done = FExternalEdit((std::uint64_t{source.Device} << 32) | source.Word(),
                             (std::uint64_t{target.Device} << 32) | target.Word());
    }
    if (done)
        request.SetEditResult(uer_Success);
}

}  // namespace Qvlogic_ns
