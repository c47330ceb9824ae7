// The controller connections of the modules mounted on a console: which controller ports a
// module may use, which modules are not or not correctly connected, and the edits that
// connect, move, disconnect and repair a module's connection.

#include "ConsoleEditCtrlr.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>

#include <algorithm>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TIOUnit;
using Qvd_ns::TUnitItemIdent;

namespace {

constexpr char16_t NetSlotPattern[] = u"JWNetSlot*";
constexpr char16_t ModuleProvidedConst[] = u"RESOURCE.ASSIGN_MOD_PROVIDED";
constexpr char16_t ModuleRequiredResource[] = u"RESOURCE.ASSIGN_MOD_REQUIRED";

Hwinfo_ns::IHWInterface* PortInterfaceOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Hwinfo_ns::IHWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
}

std::uint16_t NumberOf(IIOUnit* unit)
{
    return static_cast<std::uint16_t>(ConsoleObjectNumber(unit ? unit->AsQVO() : nullptr));
}

TIOUnit* ObjectOf(IIOUnit* unit)
{
    return unit ? unit->AsIOUnitObject() : nullptr;
}

void ListInterfaces(IIOUnit& unit, Bo_ns::TObjectsList& list)
{
    list.Clear();
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->ListInterfaces(unit.GetPartInfo(), unit.GetModeBits(), list, nullptr);
}

bool ListHasID(const Bo_ns::TObjectsList& list, std::uint32_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const Bo_ns::TListObject& entry) {
        return static_cast<std::uint32_t>(entry.GetID()) == id;
    });
}

// The raw far end of the module's port: the unit and port that hold the connection there.
TUnitItemIdent PeerOf(TIOUnit& module, std::uint32_t port)
{
    TIOUnit* holder = module.ResolveMappedPort(port);
    return holder ? TUnitItemIdent(holder->GetConnectedItem(port)) : TUnitItemIdent();
}

struct TControllerCandidate
{
    IIOUnit* Unit = nullptr;
    bool Mounted = false;
};

// The console's built-in controllers that serve modules, then the units mounted on it.
std::vector<TControllerCandidate> ControllerCandidates(Qvd_ns::IBaseDevice& device,
                                                       IIOUnit& console,
                                                       bool withSubUnits,
                                                       bool withMounted)
{
    std::vector<TControllerCandidate> candidates;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    TIOUnit* desk = console.AsIOUnitObject();
    if (!database || !desk)
        return candidates;
    if (withSubUnits) {
        Bo_ns::TObjectsList subParts(u"CEC_SUBPARTS", nullptr);
        (void)database->ListSubParts(console.GetPartInfo(), console.GetModeBits(), subParts);
        for (const Bo_ns::TListObject& entry : subParts) {
            TIOUnit* sub = desk->FindChildUnit(static_cast<std::uint32_t>(entry.GetID()));
            if (!sub || sub == desk)
                continue;
            const Bo_ns::TResourceValue provided =
                database->GetPartValue(sub->GetTypeID(), sub->GetModeBits(), ModuleProvidedConst);
            if (provided.Kind == Bo_ns::TResourceKind::rkDefine)
                candidates.push_back({sub, false});
        }
    }
    if (withMounted) {
        Bo_ns::TObjectsList mounts(u"CEC_MOUNTED", nullptr);
        (void)device.ListMountedUnits(NumberOf(&console), mounts, IIOUnit::MountResource, true);
        for (const Bo_ns::TListObject& entry : mounts) {
            IIOUnit* mounted = device.GetIOUnit(static_cast<std::uint32_t>(entry.GetID()));
            const bool known = std::any_of(
                candidates.begin(), candidates.end(),
                [mounted](const TControllerCandidate& other) { return other.Unit == mounted; });
            if (mounted && mounted != &console && !known)
                candidates.push_back({mounted, true});
        }
    }
    return candidates;
}

}  // namespace

std::uint32_t TQXMConsoleEditCtrlr::DirectConsolePort(Qvd_ns::IBaseDevice& device, IIOUnit& module)
{
    Qvd_ns::TMountPath path;
    if (device.FindMountPath(module, IIOUnit::MountResource, path) != 1
        || path[0].Unit != NumberOf(FConsoleUnit))
        return 0;
    return path[0].Port;
}

bool TQXMConsoleEditCtrlr::IsPositionAllowed(IIOUnit& controller,
                                             bool mounted,
                                             std::uint32_t port,
                                             std::uint32_t position)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !FConsoleUnit)
        return false;
    const Platform::UString name = Platform::Format(
        u"CNTRLR_PORTS_ID%u_P%u", static_cast<std::uint32_t>(controller.GetChildID()), port);
    Bo_ns::TObjectsList positions(u"CEC_CNTRLR_PORTS", nullptr);
    (void)database->GetPartOptions(FConsoleUnit->GetPartInfo(), FConsoleUnit->GetModeBits(), name,
                                   positions);
    if (positions.Empty() && mounted)
        (void)database->GetPartOptions(controller.GetPartInfo(), controller.GetModeBits(), name,
                                       positions);
    return ListHasID(positions, position);
}

std::uint32_t TQXMConsoleEditCtrlr::GetModuleNetSlotPort()
{
    IIOUnit* module = GetSelectedUnit();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!module || !database)
        return 0;
    Bo_ns::TObjectsList slots(u"CEC_NETSLOTS", nullptr);
    (void)database->ListInterfacesOfType(module->GetPartInfo(), module->GetModeBits(),
                                         NetSlotPattern, slots);
    return slots.Empty() ? 0 : static_cast<std::uint32_t>(slots[0].GetID());
}

std::uint32_t TQXMConsoleEditCtrlr::GetModuleControllerPorts(Bo_ns::TObjectsList& list)
{
    IIOUnit* module = GetSelectedUnit();
    const std::uint32_t position = FConsoleUnitIdent.GetPort();
    if (!FConsoleUnit || !GetDevice() || !module || position == 0 || !FConsoleUnit->GetPartInfo())
        return 0;
    const std::uint32_t before = list.Count();
    const std::uint32_t netSlot = GetModuleNetSlotPort();
    Hwinfo_ns::IHWInterface* slot = netSlot != 0 ? module->GetPortInfo(netSlot) : nullptr;
    std::uint32_t standardPort = 0;
    IIOUnit* standardUnit = nullptr;
    (void)GetStandardPort(FConsoleUnit, position, standardPort, standardUnit);
    Bo_ns::TObjectsList interfaces(u"CEC_CTRL_IFS", nullptr);
    for (const TControllerCandidate& candidate :
         ControllerCandidates(*GetDevice(), *FConsoleUnit, netSlot != 0, true)) {
        IIOUnit& unit = *candidate.Unit;
        TIOUnit* object = unit.AsIOUnitObject();
        if (!object)
            continue;
        ListInterfaces(unit, interfaces);
        for (const Bo_ns::TListObject& entry : interfaces) {
            std::uint32_t port = static_cast<std::uint32_t>(entry.GetID());
            // A port the unit maps to one of its sub-units is listed as that sub-unit's.
            TIOUnit* holder = object->ResolveMappedPort(port);
            if (!holder)
                continue;
            const std::uint32_t id =
                TUnitItemIdent(0, NumberOf(holder), static_cast<std::int16_t>(port)).Word();
            if (ListHasID(list, id))
                continue;
            Hwinfo_ns::IHWInterface* controllerPort = PortInterfaceOf(entry);
            if (!slot || !controllerPort
                || !controllerPort->IsCompatible(slot, unit.AsPortManager(),
                                                 module->AsPortManager()))
                continue;
            IIOUnit* connected = MainUnitOf(GetDevice(), holder->GetConnectedUnit(port));
            if (connected && connected != module)
                continue;
            const bool occupied = connected == module;
            if (!occupied && !IsPositionAllowed(unit, candidate.Mounted, port, position))
                continue;
            Platform::UString caption =
                Platform::Format(u"%s (%s), Port %u", holder->GetUnitName(false),
                                 holder->GetPropertyText(u"UnitID", nullptr, u""), port);
            if (holder == standardUnit && port == standardPort)
                caption += u" - standard";
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IBlockObject*>(holder),
                                        static_cast<std::int32_t>(id), caption, occupied ? 1 : 0));
        }
    }
    return list.Count() - before;
}

std::uint32_t TQXMConsoleEditCtrlr::GetModuleValidControllerPorts(std::vector<TUnitItemIdent>& list)
{
    IIOUnit* module = GetSelectedUnit();
    const std::uint32_t position = FConsoleUnitIdent.GetPort();
    if (!FConsoleUnit || !GetDevice() || !module || position == 0 || !FConsoleUnit->GetPartInfo())
        return 0;
    const std::size_t before = list.size();
    const std::uint32_t netSlot = GetModuleNetSlotPort();
    Hwinfo_ns::IHWInterface* slot = netSlot != 0 ? module->GetPortInfo(netSlot) : nullptr;
    if (!slot)
        return 0;
    Bo_ns::TObjectsList interfaces(u"CEC_CTRL_IFS", nullptr);
    for (const TControllerCandidate& candidate :
         ControllerCandidates(*GetDevice(), *FConsoleUnit, true, false)) {
        IIOUnit& unit = *candidate.Unit;
        ListInterfaces(unit, interfaces);
        for (const Bo_ns::TListObject& entry : interfaces) {
            const auto port = static_cast<std::uint32_t>(entry.GetID());
            Hwinfo_ns::IHWInterface* controllerPort = PortInterfaceOf(entry);
            if (controllerPort
                && controllerPort->IsCompatible(slot, unit.AsPortManager(), module->AsPortManager())
                && IsPositionAllowed(unit, false, port, position))
                list.emplace_back(0, NumberOf(&unit), static_cast<std::int16_t>(port));
        }
    }
    return static_cast<std::uint32_t>(list.size() - before);
}

std::uint32_t
TQXMConsoleEditCtrlr::GetInvalidControllerConnectedModules(Bo_ns::TObjectsList& unconnected,
                                                           Bo_ns::TObjectsList* offStandard)
{
    TIOUnit* console = ObjectOf(FConsoleUnit);
    if (!console || !GetDevice())
        return 0;
    std::uint32_t added = 0;
    Bo_ns::TObjectsList interfaces(u"CEC_MOD_IFS", nullptr);
    for (const TControllerCandidate& candidate :
         ControllerCandidates(*GetDevice(), *FConsoleUnit, false, true)) {
        TIOUnit* module = ObjectOf(candidate.Unit);
        if (!module)
            continue;
        ListInterfaces(*module, interfaces);
        for (const Bo_ns::TListObject& entry : interfaces) {
            Hwinfo_ns::IHWInterface* definition = PortInterfaceOf(entry);
            if (!definition || !definition->HasResource(ModuleRequiredResource))
                continue;
            const auto port = static_cast<std::uint32_t>(entry.GetID());
            std::uint32_t mappedPort = port;
            TIOUnit* mapped = module->ResolveMappedPort(mappedPort);
            if (!mapped)
                continue;
            if (!module->GetConnectedUnit(port)) {
                // The module's own port sits at the console position it is mounted in, when
                // the console holds it directly.
                const std::uint32_t position = mapped != module
                                                   ? mapped->GetPortOf(*module)
                                                   : DirectConsolePort(*GetDevice(), *module);
                if (position != 0) {
                    unconnected.Add(Bo_ns::TListObject(static_cast<Bo_ns::IBlockObject*>(mapped),
                                                       mapped->GetID(), u"",
                                                       static_cast<std::int32_t>(position)));
                    ++added;
                }
                continue;
            }
            if (!offStandard)
                continue;
            const std::uint32_t consolePort = console->GetPortOf(*module);
            const std::uint32_t standard =
                consolePort != 0 ? console->GetAutoConnectPorts(consolePort) : 0;
            if (standard == 0)
                continue;
            IIOUnit* atStandard = MainUnitOf(GetDevice(), console->GetConnectedUnit(standard));
            if (atStandard == module)
                continue;
            const std::uint32_t data =
                mapped == module ? module->GetPortOf(*console) : mapped->GetPortOf(*module);
            offStandard->Add(Bo_ns::TListObject(static_cast<Bo_ns::IBlockObject*>(mapped),
                                                mapped->GetID(), u"",
                                                static_cast<std::int32_t>(data)));
            ++added;
        }
    }
    return added;
}

bool TQXMConsoleEditCtrlr::DisconnectNetSlot(TIOUnit& module, std::uint32_t netSlotPort)
{
    const TUnitItemIdent peer = PeerOf(module, netSlotPort);
    TIOUnit* far =
        ObjectOf(peer.Unit != 0 && GetDevice() ? GetDevice()->GetIOUnit(peer.Unit) : nullptr);
    return far && far->DisconnectPort(static_cast<std::uint16_t>(peer.Item));
}

bool TQXMConsoleEditCtrlr::ConnectToController(TIOUnit& module,
                                               std::uint32_t netSlotPort,
                                               std::uint32_t controllerUnit,
                                               std::uint32_t port)
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    TIOUnit* controller =
        ObjectOf(device && controllerUnit != 0 ? device->GetIOUnit(controllerUnit) : nullptr);
    if (!controller || netSlotPort == 0)
        return false;
    // A controller port that the console maps onto one of its own is cabled at the console.
    std::uint32_t target = port;
    TIOUnit* owner = controller->GetMappedPort(target);
    if (owner && owner == ObjectOf(FConsoleUnit))
        return module.ConnectPart(netSlotPort, *owner, target, 0);
    return module.ConnectPart(netSlotPort, *controller, port, 0);
}

bool TQXMConsoleEditCtrlr::MoveModuleControllerConnection(std::uint32_t netSlotPort,
                                                          std::uint32_t controllerUnit,
                                                          std::uint32_t port)
{
    SetLastEdit(EditMoveControllerConnection, StateRunning);
    TIOUnit* module = ObjectOf(GetSelectedUnit());
    if (!module || !GetDevice())
        return false;
    if (PeerOf(*module, netSlotPort).Unit != 0)
        (void)DisconnectNetSlot(*module, netSlotPort);
    if (!ConnectToController(*module, netSlotPort, controllerUnit, port))
        return false;
    SetLastEdit(EditMoveControllerConnection, uer_Success);
    FireEditStop();
    return true;
}

bool TQXMConsoleEditCtrlr::DisconnectModuleFromController(std::uint32_t netSlotPort)
{
    SetLastEdit(EditDisconnectFromController, StateRunning);
    TIOUnit* module = ObjectOf(GetSelectedUnit());
    if (!module || !GetDevice() || !DisconnectNetSlot(*module, netSlotPort))
        return false;
    SetLastEdit(EditDisconnectFromController, uer_Success);
    FireEditStop();
    return true;
}

bool TQXMConsoleEditCtrlr::ConnectModuleToController(std::uint32_t controllerUnit,
                                                     std::uint32_t port)
{
    SetLastEdit(EditConnectToController, StateRunning);
    TIOUnit* module = ObjectOf(GetSelectedUnit());
    if (!module || !GetDevice()
        || !ConnectToController(*module, GetModuleNetSlotPort(), controllerUnit, port))
        return false;
    SetLastEdit(EditConnectToController, uer_Success);
    FireEditStop();
    return true;
}

bool TQXMConsoleEditCtrlr::CheckModuleControllerConnection(bool preferStandard, bool repair)
{
    TIOUnit* module = ObjectOf(GetSelectedUnit());
    const std::uint32_t netSlot = GetModuleNetSlotPort();
    if (!module || netSlot == 0)
        return false;
    std::vector<TUnitItemIdent> valid;
    if (GetModuleValidControllerPorts(valid) == 0)
        return false;
    const auto isValid = [&valid](const TUnitItemIdent& ident) {
        return std::any_of(valid.begin(), valid.end(), [&ident](const TUnitItemIdent& entry) {
            return entry.Word() == ident.Word();
        });
    };
    std::uint32_t standardPort = 0;
    IIOUnit* standardUnit = nullptr;
    const bool hasStandard =
        GetStandardPort(FConsoleUnit, FConsoleUnitIdent.GetPort(), standardPort, standardUnit);
    const TUnitItemIdent standard(0, NumberOf(standardUnit),
                                  static_cast<std::int16_t>(standardPort));
    const bool standardFree =
        hasStandard && standardUnit->GetConnectedUnit(standardPort) == nullptr;
    const bool standardUsable = hasStandard && isValid(standard) && standardFree;
    const auto moveToStandard = [&] {
        return MoveModuleControllerConnection(netSlot, standard.Unit, standardPort);
    };
    const TUnitItemIdent current = PeerOf(*module, netSlot);
    if (current.Unit == 0) {
        if (repair && hasStandard && standardFree)
            return ConnectModuleToController(standard.Unit, standardPort);
        return false;
    }
    if (preferStandard) {
        if (hasStandard && current.Word() == standard.Word())
            return true;
        return repair && standardUsable && moveToStandard();
    }
    if (isValid(current))
        return true;
    if (!repair)
        return false;
    if (!hasStandard)
        return DisconnectModuleFromController(netSlot);
    if (standardUsable)
        return moveToStandard();
    if (isValid(standard))
        (void)DisconnectModuleFromController(netSlot);
    return false;
}

std::uint32_t TQXMConsoleEditCtrlr::GetConnectableUnitPorts(std::uint32_t partType,
                                                            std::uint32_t modeBits,
                                                            std::vector<TUnitItemIdent>& list)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    if (!FConsoleUnit || !part)
        return 0;
    Bo_ns::TObjectsList plugs(u"CEC_PART_MNTIFS", nullptr);
    ListMountInterfaces(*database, part, modeBits, plugs);
    const std::size_t before = list.size();
    for (const Bo_ns::TListObject& mount : FConsMntIFs) {
        Hwinfo_ns::IHWInterface* slot = PortInterfaceOf(mount);
        if (!slot)
            continue;
        for (const Bo_ns::TListObject& plug : plugs) {
            Hwinfo_ns::IHWInterface* definition = PortInterfaceOf(plug);
            if (definition
                && slot->IsCompatible(definition, FConsoleUnit->AsPortManager(), nullptr)) {
                list.emplace_back(0, NumberOf(FConsoleUnit),
                                  static_cast<std::int16_t>(mount.GetID()));
                break;
            }
        }
    }
    return static_cast<std::uint32_t>(list.size() - before);
}

}  // namespace Qvlogic_ns
