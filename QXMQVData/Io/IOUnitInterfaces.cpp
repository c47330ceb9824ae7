// The unit's interfaces after a type or mode change and after loading: the map of ports its
// sub-units and components take over, one state property per interface, and the connections
// its interfaces no longer accept.

#include "IOUnit.h"
#include "IOUnitPortConnect.h"

#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <set>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWInterface;

namespace {

constexpr std::uint32_t InterfaceMapTrace = 0x805;
constexpr char16_t InterfaceStatesGroup[] = u"IF_STATES";
constexpr std::uint16_t InterfaceStatesGroupID = 1000;

IHWInterface* ListedDefinitionOf(const TListObject& entry)
{
    return dynamic_cast<IHWInterface*>(entry.GetObject<IHWInfo>());
}

// The ports of the unit's own connections, in vector order.
std::vector<std::uint32_t> OwnConnectedPorts(const TQVObjectVec& connections)
{
    std::vector<std::uint32_t> ports;
    for (std::uint32_t index = 0; index < connections.Size(); ++index) {
        if (auto* connection = dynamic_cast<TIOUnitPortConnect*>(connections.GetByIndex(index)))
            ports.push_back(connection->GetID());
    }
    return ports;
}

}  // namespace

void TIOUnit::InitInterfaces()
{
    TObjectsList interfaces(u"IOU_INTIFS_L", nullptr);
    (void)ListPortInterfaces(interfaces);
    BuildInterfaceMap(interfaces);
    InitInterfaceStates(interfaces);
    std::set<std::uint32_t> marked;
    for (std::uint32_t index = 0; index < FConnects.Size(); ++index) {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByIndex(index));
        if (!connection)
            continue;
        const std::uint32_t port = connection->GetID();
        TIOUnit* far = UnitByID(connection->GetPeerUnit());
        const auto farPort = static_cast<std::uint16_t>(connection->GetPeer().Item);
        if (!GetPortInfo(port) || !far || !IsInterfaceCompatible(port, *far, farPort))
            marked.insert(port);
    }
    for (const std::uint32_t port : marked) {
        (void)SetInterfaceLabel(port, u"");
        (void)DisconnectPort(port);
    }
}

void TIOUnit::BuildInterfaceMap(const TObjectsList& interfaces)
{
    FInterfaceMap.clear();
    for (const TListObject& entry : interfaces) {
        auto* definition = dynamic_cast<Hwinfo_ns::THWInterface*>(ListedDefinitionOf(entry));
        if (!definition || definition->GetMapUnit() == 0 || definition->GetMapPort() == 0)
            continue;
        Qxminfo_ns::LogMessage(InterfaceMapTrace,
                               u"Add IF Mapping: (Unit.IF.IFType) %d.%s.%s -> %d.%d.%s",
                               static_cast<std::int32_t>(GetID()), definition->GetName(),
                               definition->GetTypeName(this, nullptr),
                               static_cast<std::int32_t>(definition->GetMapUnit()),
                               static_cast<std::int32_t>(definition->GetMapPort()), u"(original)");
        FInterfaceMap[std::uint32_t{definition->GetMapUnit()} << 16 | definition->GetMapPort()] =
            definition;
    }
}

bool TIOUnit::ReadInterfaceState(std::uintptr_t self,
                                 TQXMPropertyData& value,
                                 const TQXMVarParam& params)
{
    TIOUnit& unit = *reinterpret_cast<TIOUnit*>(self);
    value = TQXMPropertyData(unit.GetConnectedPortLabel(params[0].AsUInt()));
    return true;
}

void TIOUnit::InitInterfaceStates(const TObjectsList& interfaces)
{
    (void)DeleteGroup(InterfaceStatesGroup);
    (void)SetGroupIndex(InterfaceStatesGroup, InterfaceStatesGroupID);
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    for (const TListObject& entry : interfaces) {
        const auto port = static_cast<unsigned int>(entry.GetID());
        const TQXMVarParam parameter{TQXMPropertyData(port)};
        const tacc state(&TIOUnit::ReadInterfaceState, self, parameter, nullptr, 0, parameter);
        TQXMPropertyInfoTypesEx info(Platform::Format(u"IF_STATE_%d", port), ttypUInt32(),
                                     tstorProperty(), state, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, InterfaceStatesGroup);
    }
}

void TIOUnit::RedoAutoConnections()
{
    // The follow-ups add connections: the ports are taken before the first one runs.
    for (const std::uint32_t port : OwnConnectedPorts(FConnects)) {
        if (TIOUnit* far = GetConnectedUnit(port))
            (void)DoAutoConnect(port, *far);
    }
}

void TIOUnit::RemoveConnects()
{
    RecordUndo(&FConnects, u"Remove Connects");
    const Qxmutil_ns::TBAutoLock lock(&FConnects, true, "TIOUnit::RemoveConnects");
    while (FConnects.Size() > 0) {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByIndex(0));
        if (!connection) {
            FConnects.Delete(0);
            continue;
        }
        TIOUnit* far = UnitByID(connection->GetPeerUnit());
        // The far end of this very cable first: with two cables to one unit, the first port
        // that leads here may be the other cable's.
        std::uint32_t farPort = far ? static_cast<std::uint16_t>(connection->GetPeer().Item) : 0;
        TIOUnitPortConnect* back = far ? far->GetPortConnect(farPort) : nullptr;
        if (far && !(back && back->GetPeerUnit() == GetID()))
            farPort = far->GetPortOf(*this);
        FConnects.DeleteElem(connection);
        if (far && farPort != 0)
            (void)far->DisconnectPort(farPort);
    }
}

void TIOUnit::SetConnectionMappedPort(std::uint32_t port, std::uint32_t value)
{
    if (TIOUnitPortConnect* connection = GetPortConnect(port))
        (void)connection->SetPropValue(u"MappedPort", static_cast<unsigned short>(value));
}

}  // namespace Qvd_ns
