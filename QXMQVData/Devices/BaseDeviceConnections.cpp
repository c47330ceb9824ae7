#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWInterface;

namespace {

constexpr const char* CompatibleUnitsLocation = "TBaseDevice::ListCompatibleUnits";

bool IsExcludedUnit(const IIOUnit& unit)
{
    return unit.IsExcluded(1) || unit.IsExcluded(2) || unit.IsExcluded(3);
}

std::int32_t PackedPort(std::uint32_t unit, std::uint32_t port)
{
    return static_cast<std::int32_t>((unit & 0xFFFF) << 16 | (port & 0xFFFF));
}

IHWInterface* InterfaceOf(const TListObject& entry)
{
    return dynamic_cast<IHWInterface*>(entry.GetObject<IHWInfo>());
}

// Drops the entries whose caption is not the name; an empty name keeps every entry.
void KeepNamed(TObjectsList& list, Platform::UStringView name)
{
    if (name.empty())
        return;
    for (auto it = list.begin(); it != list.end();) {
        if (it->GetCaption() != name)
            it = list.Erase(it);
        else
            ++it;
    }
}

// The unit and port that count for a port of the unit: the one it is mapped to, else itself.
std::pair<IIOUnit*, std::uint32_t> EffectivePort(IIOUnit& unit, std::uint32_t port)
{
    std::uint32_t mappedPort = port;
    if (IIOUnit* mappedUnit = unit.ResolveMappedPort(mappedPort))
        return {mappedUnit, mappedPort};
    return {&unit, port};
}

// Free on the unit and, for a mapped port, on the unit it maps to.
bool IsPortFree(IIOUnit& unit, std::uint32_t port)
{
    if (unit.GetPortConnectionState(port) != 0)
        return false;
    const auto [mappedUnit, mappedPort] = EffectivePort(unit, port);
    return mappedUnit == &unit || mappedUnit->GetPortConnectionState(mappedPort) == 0;
}

// The interface that counts for the port of a listed entry: the mapped unit's, else the
// entry's own.
IHWInterface* EffectiveInterface(IIOUnit& unit, const TListObject& entry)
{
    const auto port = static_cast<std::uint32_t>(entry.GetID());
    const auto [mappedUnit, mappedPort] = EffectivePort(unit, port);
    if (mappedUnit != &unit)
        return mappedUnit->GetPortInfo(mappedPort);
    return InterfaceOf(entry);
}

// The interfaces of the part type as the hardware database defines them.
void ListPartInterfaces(std::uint32_t partType, TObjectsList& list)
{
    list.Clear();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    if (part)
        (void)database->ListInterfaces(part, EveryFunctionBlock, list, nullptr);
}

// Appends the free ports of the unit whose interface takes one of the wanted ones.
void AppendCompatiblePorts(IIOUnit& other,
                           const char16_t* listName,
                           const std::vector<IHWInterface*>& wanted,
                           Hwinfo_ns::IUnitPortManager* wantedUnit,
                           TObjectsList& out)
{
    TObjectsList ports(listName, nullptr);
    (void)other.ListPortInterfaces(ports);
    const std::uint32_t otherID = UnitNumberOf(other);
    for (const TListObject& entry : ports) {
        const auto port = static_cast<std::uint32_t>(entry.GetID());
        if (!IsPortFree(other, port))
            continue;
        IHWInterface* candidate = EffectiveInterface(other, entry);
        if (!candidate)
            continue;
        for (IHWInterface* interfaceInfo : wanted) {
            if (!interfaceInfo
                || !candidate->IsCompatible(interfaceInfo, other.AsPortManager(), wantedUnit))
                continue;
            auto* node = dynamic_cast<IBlockObject*>(&other);
            out.Add(TListObject(
                node, static_cast<std::int32_t>(port),
                Platform::Format(u"%s.%s", other.GetConfigPartText(0), entry.GetCaption()),
                PackedPort(otherID, port)));
            break;
        }
    }
}

// A carrier of consoles holds consoles; it never hangs below one.
constexpr std::int32_t ConsoleCarrierKind = 11;

// One mount connection of a unit: its own port, the unit at the other end and that unit's
// port.
struct TMountLink
{
    std::uint32_t OwnPort = 0;
    std::uint32_t Unit = 0;
    std::uint32_t Port = 0;
};

std::vector<TMountLink>
MountLinksOf(TBaseDevice& device, IIOUnit& unit, Platform::UStringView resource)
{
    TUnitPortConnections connections;
    (void)device.ListUnitPortConnections(unit, IBaseDevice::ConnectedPorts, u"", resource,
                                         connections);
    std::vector<TMountLink> links;
    for (const auto& [port, other] : connections)
        if (other.Unit != 0)
            links.push_back({port, other.Unit, static_cast<std::uint16_t>(other.Item)});
    return links;
}

}  // namespace

void TBaseDevice::SetUnitRemovalNotice(const void* owner, TUnitRemovalNotice notice)
{
    std::erase_if(FUnitRemovalNotices, [owner](const auto& entry) { return entry.first == owner; });
    if (notice)
        FUnitRemovalNotices.emplace_back(owner, std::move(notice));
}

void TBaseDevice::NotifyUnitRemoval(std::uint32_t unit)
{
    // A notice may set or forget notices.
    const auto notices = FUnitRemovalNotices;
    for (const auto& [owner, notice] : notices)
        notice(unit);
}

std::uint32_t
TBaseDevice::FindMountPath(IIOUnit& unit, Platform::UStringView resource, TMountPath& path)
{
    if (unit.GetUnitClass() == IIOUnit::ConsoleClass)
        return 0;
    // Breadth first, so the nearest console wins; each unit remembers the step that reached it.
    const std::uint32_t start = UnitNumberOf(unit);
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> reachedFrom;
    std::vector<std::uint32_t> frontier{start};
    std::set<std::uint32_t> seen{start};
    for (std::size_t next = 0; next < frontier.size(); ++next) {
        IIOUnit* current = GetIOUnit(frontier[next]);
        if (!current)
            continue;
        for (const TMountLink& link : MountLinksOf(*this, *current, resource)) {
            if (!seen.insert(link.Unit).second)
                continue;
            IIOUnit* holder = GetIOUnit(link.Unit);
            if (!holder)
                continue;
            reachedFrom[link.Unit] = {frontier[next], link.Port};
            if (holder->GetUnitClass() != IIOUnit::ConsoleClass) {
                frontier.push_back(link.Unit);
                continue;
            }
            TMountPath way;
            for (std::uint32_t at = link.Unit; at != start; at = reachedFrom[at].first)
                way.push_back({reachedFrom[at].second, at});
            std::reverse(way.begin(), way.end());
            path.insert(path.end(), way.begin(), way.end());
            return static_cast<std::uint32_t>(way.size());
        }
    }
    return 0;
}

std::uint32_t TBaseDevice::ListMountedUnits(std::uint32_t unitNumber,
                                            TObjectsList& list,
                                            Platform::UStringView resource,
                                            bool recursive)
{
    IIOUnit* unit = GetIOUnit(unitNumber);
    if (!unit)
        return 0;
    std::set<std::uint32_t> above{unitNumber};
    TMountPath way;
    (void)FindMountPath(*unit, resource, way);
    for (const TMountPathElement& element : way)
        above.insert(element.Unit);
    const std::uint32_t before = list.Count();
    // Depth first, so the units mounted in a unit follow it.
    const auto walk = [&](auto& self, IIOUnit& holder) -> void {
        for (const TMountLink& link : MountLinksOf(*this, holder, resource)) {
            IIOUnit* mounted = GetIOUnit(link.Unit);
            if (!mounted || above.contains(link.Unit)
                || list.ContainsId(static_cast<std::int32_t>(link.Unit))
                || mounted->GetUnitClass() == IIOUnit::ConsoleClass
                || mounted->GetUnitKind() == ConsoleCarrierKind)
                continue;
            list.Add(TListObject(mounted->AsQVO()->AsBO(), static_cast<std::int32_t>(link.Unit),
                                 u"", static_cast<std::int32_t>(link.OwnPort)));
            if (recursive)
                self(self, *mounted);
        }
    };
    walk(walk, *unit);
    return list.Count() - before;
}

bool TBaseDevice::IsConnectable(IIOUnit* unit,
                                IIOUnit* target,
                                std::uint32_t partType,
                                Platform::UStringView name,
                                const TObjectsList* interfaces)
{
    if (!unit || IsExcludedUnit(*unit))
        return false;
    TObjectsList own(u"BDIsCnctblIFs1", nullptr);
    if (interfaces) {
        for (const TListObject& entry : *interfaces)
            own.Add(entry);
    } else {
        (void)unit->ListPortInterfaces(own);
        KeepNamed(own, name);
    }
    TObjectsList others(u"BDIsCnctblIFs2", nullptr);
    if (target)
        (void)target->ListPortInterfaces(others);
    else
        ListPartInterfaces(partType, others);
    KeepNamed(others, name);
    Hwinfo_ns::IUnitPortManager* targetUnit = target ? target->AsPortManager() : nullptr;
    for (const TListObject& entry : own) {
        if (!IsPortFree(*unit, static_cast<std::uint32_t>(entry.GetID())))
            continue;
        IHWInterface* interfaceInfo = EffectiveInterface(*unit, entry);
        if (!interfaceInfo)
            continue;
        for (const TListObject& other : others) {
            IHWInterface* partner = InterfaceOf(other);
            if (partner && interfaceInfo->IsCompatible(partner, unit->AsPortManager(), targetUnit))
                return true;
        }
    }
    return false;
}

bool TBaseDevice::IsConnectable(IIOUnit* unit,
                                IIOUnit& target,
                                Platform::UStringView name,
                                const TObjectsList* interfaces)
{
    return IsConnectable(unit, &target, target.GetTypeID(), name, interfaces);
}

std::int32_t TBaseDevice::ListUnitPortInterfaces(IIOUnit& unit,
                                                 std::uint32_t mask,
                                                 Platform::UStringView name,
                                                 TObjectsList& list)
{
    TObjectsList ports(u"BDGetUnitPtsIFList", nullptr);
    (void)unit.ListPortInterfaces(ports);
    KeepNamed(ports, name);
    const bool connected = (mask & ConnectedPorts) != 0;
    const bool free = (mask & FreePorts) != 0;
    std::int32_t count = 0;
    for (const TListObject& entry : ports) {
        const auto port = static_cast<std::uint32_t>(entry.GetID());
        const bool isConnected = unit.GetPortConnectionState(port) != 0;
        if (connected != free && isConnected != connected)
            continue;
        list.Add(TListObject(entry.GetID(), entry.GetCaption(),
                             static_cast<std::int32_t>(unit.GetConnectedItem(port))));
        ++count;
    }
    return count;
}

std::int32_t
TBaseDevice::ListUnitPortInterfaces(IIOUnit& unit, Platform::UStringView name, TObjectsList& list)
{
    return ListUnitPortInterfaces(unit, ConnectedPorts, name, list);
}

std::int32_t TBaseDevice::ListUnitPortConnections(IIOUnit& unit,
                                                  std::uint32_t mask,
                                                  Platform::UStringView name,
                                                  Platform::UStringView resource,
                                                  TUnitPortConnections& connections)
{
    std::uint32_t resourceID = 0;
    if (!resource.empty()) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        if (!database)
            return 0;
        resourceID = database->GetStringHash(resource);
    }
    TObjectsList ports(u"BDUnitPtsConnects", nullptr);
    (void)ListUnitPortInterfaces(unit, mask, name, ports);
    const auto device = static_cast<std::uint8_t>(GetID());
    std::int32_t count = 0;
    for (const TListObject& entry : ports) {
        const auto port = static_cast<std::uint32_t>(entry.GetID());
        IHWInterface* interfaceInfo = unit.GetPortInfo(port);
        if (!resource.empty() && !(interfaceInfo && interfaceInfo->HasResourceID(resourceID)))
            continue;
        const auto connected = static_cast<std::uint32_t>(entry.GetData());
        const TUnitItemIdent other =
            connected == 0 ? TUnitItemIdent()
                           : TUnitItemIdent(device, static_cast<std::uint16_t>(connected >> 16),
                                            static_cast<std::int16_t>(connected & 0xFFFF));
        connections.emplace_back(port, other);
        ++count;
    }
    return count;
}

std::uint32_t
TBaseDevice::ListResourceUnits(IIOUnit& unit, Platform::UStringView resource, TObjectsList& list)
{
    TUnitPortConnections connections;
    (void)ListUnitPortConnections(unit, 1, u"", resource, connections);
    std::uint32_t count = 0;
    for (const auto& [port, other] : connections) {
        IIOUnit* related = other.Unit != 0 ? GetIOUnit(other.Unit) : nullptr;
        if (!related || related == &unit)
            continue;
        Bo_ns::IBlockObject* block = related->AsQVO()->AsBO();
        const bool known = std::any_of(list.begin(), list.end(), [block](const TListObject& e) {
            return e.GetObject<Bo_ns::IBlockObject>() == block;
        });
        if (known)
            continue;
        list.Add(TListObject(block, static_cast<std::int32_t>(block->GetID()), u"",
                             static_cast<std::int32_t>(port)));
        ++count;
    }
    return count;
}

std::int32_t TBaseDevice::ListCompatibleUnitsOfInterface(std::uint32_t packedPort,
                                                         std::uint32_t /*unused*/,
                                                         TObjectsList& list,
                                                         bool checkFirst,
                                                         bool useUnit)
{
    list.Clear();
    IIOUnit* unit = GetIOUnit(packedPort >> 16);
    if (!unit)
        return 0;
    const std::uint32_t port = packedPort & 0xFFFF;
    if (checkFirst) {
        const std::int32_t state = unit->GetPortConnectionState(port);
        if (state != 0)
            return state;
    }
    return ListCompatibleUnits(port, *unit, list, useUnit);
}

std::int32_t TBaseDevice::ListCompatibleUnits(std::uint32_t port,
                                              IIOUnit& unit,
                                              TObjectsList& list,
                                              bool useUnit)
{
    IHWInterface* wanted = unit.GetPortInfo(port);
    if (!wanted)
        return 0;
    const std::uint32_t before = list.Count();
    TQVObjectVec& units = GetIOUnits();
    const Qxmutil_ns::TBAutoLock lock(&units, false, CompatibleUnitsLocation);
    Hwinfo_ns::IUnitPortManager* wantedUnit = useUnit ? unit.AsPortManager() : nullptr;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* other = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
        if (!other || other == &unit || IsExcludedUnit(*other))
            continue;
        AppendCompatiblePorts(*other, u"BDLstCopUntsIFs", {wanted}, wantedUnit, list);
    }
    return static_cast<std::int32_t>(list.Count() - before);
}

std::int32_t TBaseDevice::ListCompatibleUnits(std::uint32_t partType,
                                              Platform::UStringView interfaceName,
                                              const IIOUnit* excluded,
                                              TObjectsList& list)
{
    if (interfaceName.empty())
        return 0;
    TObjectsList bases(u"BDLstCopUntsBaseIFs", nullptr);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    if (part)
        (void)database->ListInterfaces(
            part, EveryFunctionBlock,
            Platform::Format(u"RESOURCE.%s", Platform::UpperCase(interfaceName)), bases, nullptr);
    if (bases.Count() == 0)
        return 0;
    std::vector<IHWInterface*> wanted;
    for (const TListObject& entry : bases)
        wanted.push_back(InterfaceOf(entry));
    const std::uint32_t before = list.Count();
    TQVObjectVec& units = GetIOUnits();
    const Qxmutil_ns::TBAutoLock lock(&units, false, CompatibleUnitsLocation);
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* other = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
        if (!other || other == excluded || IsExcludedUnit(*other))
            continue;
        AppendCompatiblePorts(*other, u"BDLstCompUntsIFs", wanted, nullptr, list);
    }
    return static_cast<std::int32_t>(list.Count() - before);
}

}  // namespace Qvd_ns
