// The unit's ports: mappings onto sub-units and components, connections at both ends, the
// automatic follow-ups, compatibility, interface labels and the port manager's answers.

#include "IOUnit.h"
#include "IOUnitPortConnect.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWInterface;
using Hwinfo_ns::IHWPartInfo;
using Hwinfo_ns::THWInterface;

namespace {

// Shown by GetInterfaceText for a port that has neither a label of its own nor a definition.
constexpr char16_t UnknownInterfaceText[] = u"(unknown ifc)";

// The list hands its entry out as hardware info; the cast across to the interface gives null for
// an entry of another kind, so callers test the result before using it.
IHWInterface* InterfaceOfEntry(const TListObject& entry)
{
    return dynamic_cast<IHWInterface*>(entry.GetObject<IHWInfo>());
}

// The mapping a port definition names: the number of the sub-unit or component and its port;
// {0, 0} when the port is mapped nowhere.
std::pair<std::uint16_t, std::uint16_t> MappingOf(IHWInterface* definition)
{
    // Both numbers must be set for a mapping to count: a definition with unit 3 and port 0 is read
    // as not mapped, the same as a null definition. Callers therefore need to test the unit number
    // alone.
    auto* port = dynamic_cast<THWInterface*>(definition);
    if (!port || port->GetMapUnit() == 0 || port->GetMapPort() == 0)
        return {0, 0};
    return {port->GetMapUnit(), port->GetMapPort()};
}

Platform::UString DefaultNameOf(IHWInterface* definition)
{
    return definition ? definition->AsHWInfo()->GetName() : Platform::UString();
}

}  // namespace

// The number 0 stands for no unit and is not looked up. The result is also null while the unit has
// no device or the device has no unit of that number, so a stored peer number may lead nowhere.
TIOUnit* TIOUnit::UnitByID(std::uint32_t id) const
{
    IBaseDevice* device = GetDevice();
    IIOUnit* unit = device && id != 0 ? device->GetIOUnit(id) : nullptr;
    return unit ? unit->AsIOUnitObject() : nullptr;
}

// A unit that is its own master has no owner; null is how the mapping code tells a main unit from
// a sub-unit or component.
TIOUnit* TIOUnit::GetOwnerUnit() const
{
    const TIOUnit& master = GetMasterUnit();
    return &master == this ? nullptr : const_cast<TIOUnit*>(&master);
}

// Called ahead of the change, so that the list is saved as it was before. Without an undo manager
// nothing is saved and the edit goes on all the same.
void TIOUnit::RecordUndo(IBlockObject* object, Platform::UStringView text)
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(object, text, u"", u"");
}

// Port 0 means no port. The mode bits go into the lookup, so the same port number can have another
// definition, or none, after the unit's mode changes.
IHWInterface* TIOUnit::GetPortInfo(std::uint32_t port)
{
    IHWPartInfo* part = GetPartInfo();
    return part && port != 0 ? part->GetInterface(port, FModeBits) : nullptr;
}

// An empty filter lets everything pass, even a port without a definition; any other filter needs
// the definition to compare its type with.
bool IIOUnit::CheckIdentFilter(const TUnitItemIdent& ident, Platform::UStringView filter)
{
    if (filter.empty())
        return true;
    IHWInterface* own = GetPortInfo(static_cast<std::uint16_t>(ident.Item));
    return own && own->IsTypeCompatible(filter, AsPortManager());
}

std::uint32_t TIOUnit::ListPortInterfaces(TObjectsList& list)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return 0;
    return database->ListInterfaces(part, FModeBits, list, nullptr);
}

// Turns a port as seen on this unit into the unit that really keeps its connection. If port 5 is
// mapped to sub-unit 2, port 1, the call returns that sub-unit and sets port to 1. An unmapped or
// undefined port returns this unit with port unchanged. Null means that the port is mapped but its
// holder does not exist. One level of mapping is followed.
TIOUnit* TIOUnit::ResolveMappedPort(std::uint32_t& port)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto [number, mappedPort] = MappingOf(GetPortInfo(port));
        if (number == 0)
            return this;
        if (TIOUnit* holder = FindChildUnit(number)) {
            port = mappedPort;
            return holder;
        }
        // A console makes its sub-units on demand: a port of one it has not made yet is
        // found once they exist.
        if (attempt > 0 || GetUnitKind() != ConsoleClass)
            break;
        // Done at most once: the second round repeats the lookup, and if the sub-unit is still not
        // there the loop ends with null.
        InitSubUnits(GetPartInfo());
    }
    return nullptr;
}

// The way back from ResolveMappedPort: finds the owner's port that is mapped onto this unit's
// port. For sub-unit 2, port 1, it returns the owner and sets port to 5 if the owner's port 5
// names that pair. With no owner, no number or no match, the unit itself is returned and port
// stays as it was.
TIOUnit* TIOUnit::GetMappedPort(std::uint32_t& port)
{
    TIOUnit* owner = GetOwnerUnit();
    // A sub-unit is known to its owner by its child number, a component by its component number;
    // the child number wins when both are set.
    const std::uint32_t number = FChildId != 0 ? FChildId : FComponentID;
    if (!owner || number == 0)
        return this;
    TObjectsList interfaces(u"IOU_GTMPDPT_L", nullptr);
    (void)owner->ListPortInterfaces(interfaces);
    for (const TListObject& entry : interfaces) {
        const auto [mapUnit, mapPort] = MappingOf(InterfaceOfEntry(entry));
        if (mapUnit == number && mapPort == port) {
            port = static_cast<std::uint32_t>(entry.GetID());
            return owner;
        }
    }
    return this;
}

TIOUnitPortConnect* TIOUnit::GetPortConnect(std::uint32_t port) const
{
    return port == 0 ? nullptr : dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByID(port));
}

// Returns the unit that holds the far end, which may be a sub-unit. GetConnectedPort goes one step
// further and answers in terms of the owner.
TIOUnit* TIOUnit::GetConnectedUnit(std::uint32_t port)
{
    std::uint32_t own = port;
    TIOUnit* holder = ResolveMappedPort(own);
    TIOUnitPortConnect* connection = holder ? holder->GetPortConnect(own) : nullptr;
    return connection ? UnitByID(connection->GetPeerUnit()) : nullptr;
}

// Follows the cable in three steps: own port to its holder, holder's connection to the peer,
// peer's port back to the owner's numbering. farPort is written only when a unit is found at the
// other end.
TIOUnit* TIOUnit::GetConnectedPort(std::uint32_t port, std::uint32_t& farPort)
{
    std::uint32_t own = port;
    TIOUnit* holder = ResolveMappedPort(own);
    TIOUnitPortConnect* connection = holder ? holder->GetPortConnect(own) : nullptr;
    TIOUnit* far = connection ? UnitByID(connection->GetPeerUnit()) : nullptr;
    if (!far)
        return nullptr;
    // The cut to unsigned 16 bits makes a port such as 0x8001 come out as 32769, whatever sign the
    // item carries.
    farPort = static_cast<std::uint16_t>(connection->GetPeer().Item);
    return far->GetMappedPort(farPort);
}

// Looks first for a direct cable in the unit's own list, then through the mapped ports, where the
// cable is kept by a sub-unit or component. The second search also accepts a far end that belongs
// to the given unit. The result is this unit's own port number, or 0.
std::uint32_t TIOUnit::GetPortOf(const TIOUnit& unit)
{
    {
        // The lock covers just the first search. The second one resolves mapped ports, which can
        // create sub-units and so must not run while the connection list is locked.
        const Qxmutil_ns::TBAutoLock lock(&FConnects, false, "TIOUnit::GetPortOf");
        for (std::uint32_t index = 0; index < FConnects.Size(); ++index) {
            auto* connection = dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByIndex(index));
            if (connection && connection->GetPeerUnit() == unit.GetID())
                return connection->GetID();
        }
    }
    TObjectsList interfaces(u"IOU_GTPTOF_L", nullptr);
    (void)ListPortInterfaces(interfaces);
    for (const TListObject& entry : interfaces) {
        std::uint32_t port = static_cast<std::uint32_t>(entry.GetID());
        TIOUnit* holder = ResolveMappedPort(port);
        TIOUnitPortConnect* connection = holder ? holder->GetPortConnect(port) : nullptr;
        TIOUnit* far = connection ? UnitByID(connection->GetPeerUnit()) : nullptr;
        // The entry's id is returned, not the local port variable, because ResolveMappedPort may
        // have changed that to the holder's number.
        if (far && (far == &unit || far->GetOwnerUnit() == &unit))
            return static_cast<std::uint32_t>(entry.GetID());
    }
    return 0;
}

std::uint32_t TIOUnit::GetPortToUnit(std::uint32_t unitNumber)
{
    TIOUnit* unit = UnitByID(unitNumber);
    return unit ? GetPortOf(*unit) : 0;
}

// Asks the unit's own list without resolving a mapping, so a port whose cable is kept by a
// sub-unit reads 0 here.
std::int32_t TIOUnit::GetPortConnectionState(std::uint32_t port) const
{
    return GetPortConnect(port) ? 1 : 0;
}

std::uint32_t TIOUnit::GetConnectedItem(std::uint32_t port) const
{
    TIOUnitPortConnect* connection = GetPortConnect(port);
    return connection ? connection->GetPeer().Word() : 0;
}

Qxmutil_ns::IQXMSyncObject* TIOUnit::GetPortConnectionLock()
{
    return &FConnects;
}

bool TIOUnit::IsMountPort(std::uint32_t port)
{
    Hwinfo_ns::IHWInterface* definition = GetPortInfo(port);
    return definition && definition->HasResource(MountResource);
}

// Makes the cable at both ends by calling itself from the other side. The first call inserts the
// near end, the second, made on the far unit, inserts the far end, and the third arrives back
// here, finds the near end already in place and returns true. A port that is taken by another
// cable gives false. autoConnected marks connections made as follow-ups, which DisconnectPort may
// later remove by itself.
bool TIOUnit::ConnectPart(std::uint32_t port,
                          IIOUnit& farUnit,
                          std::uint32_t farPort,
                          std::uint8_t autoConnected)
{
    TIOUnit* far = farUnit.AsIOUnitObject();
    if (!far || far == this)
        return false;
    // A console may make its sub-units while it resolves a port, which locks the device's
    // unit list: that happens before the connection list is locked, never inside it.
    std::uint32_t ownPort = port;
    std::uint32_t otherPort = farPort;
    TIOUnit* holder = ResolveMappedPort(ownPort);
    TIOUnit* other = far->ResolveMappedPort(otherPort);
    // Two different units can still resolve to one holder, for example a console port mapped onto
    // the very sub-unit given as the far end. That would be a cable from a unit to itself.
    if (!holder || !other || holder == other)
        return false;
    const Qxmutil_ns::TBAutoLock lock(&FConnects, true, "TIOUnit::ConnectPart");
    if (TIOUnitPortConnect* existing = holder->GetPortConnect(ownPort)) {
        // Already cabled to exactly that port: the connection stays as it is. Both ends of a
        // mount are cabled once the reciprocal call gets here, and the units on the mount
        // take the mixer of either end.
        const bool same = existing->GetPeerUnit() == other->GetID()
                          && static_cast<std::uint16_t>(existing->GetPeer().Item) == otherPort;
        if (same && holder->IsMountPort(ownPort) && other->IsMountPort(otherPort)) {
            for (TIOUnit* end : {holder, other})
                if (IVirtualMixer* mixer = end->GetVirtualMixer())
                    (void)mixer->ListConsoleUnits(end, nullptr);
        }
        return same;
    }
    // The resolved ports are compared, since these are the ones the cable is stored under.
    if (!holder->IsInterfaceCompatible(ownPort, *other, otherPort))
        return false;
    RecordUndo(&holder->FConnects, u"Connect Part");
    auto* connection = dynamic_cast<TIOUnitPortConnect*>(holder->FConnects.Insert(END));
    if (!connection)
        return false;
    // From here on the element has its port as id and GetPortConnect finds it. This has to come
    // before the reciprocal call, which ends only because it meets this connection. MappedPort
    // keeps the port the caller named: for port 5 mapped to a sub-unit's port 1, the id is 1 and
    // MappedPort is 5.
    connection->SetConnection(ownPort, other->GetID(), otherPort);
    (void)connection->SetPropValue(u"MappedPort", static_cast<unsigned short>(port));
    (void)connection->SetPropValue(u"AutoConnected", static_cast<unsigned char>(autoConnected));
    // If the far side refuses, for instance because its port is taken, the near end is removed
    // again, so no cable is left with one end.
    if (!other->ConnectPart(otherPort, *holder, ownPort, autoConnected)) {
        holder->FConnects.DeleteElem(connection);
        return false;
    }
    // The reciprocal call was given the resolved far port and noted that as its MappedPort; the
    // number the caller used is put in afterwards.
    if (otherPort != farPort)
        other->SetConnectionMappedPort(otherPort, farPort);
    (void)holder->DoAutoConnect(ownPort, *other);
    return true;
}

// Removes both ends and then the automatic follow-ups. The result is false when the port has no
// connection, which is also how the reciprocal call ends.
bool TIOUnit::DisconnectPort(std::uint32_t port)
{
    std::uint32_t ownPort = port;
    TIOUnit* holder = ResolveMappedPort(ownPort);
    if (!holder)
        return false;
    const Qxmutil_ns::TBAutoLock lock(&holder->FConnects, true, "TIOUnit::DisconnectPort");
    TIOUnitPortConnect* connection = holder->GetPortConnect(ownPort);
    if (!connection)
        return false;
    RecordUndo(&holder->FConnects, u"Disconnect Port");
    // The peer is copied because deleting the element takes its numbers away, and they are still
    // needed to reach the other end.
    const TUnitItemIdent peer = connection->GetPeer();
    TIOUnit* far = UnitByID(peer.Unit);
    // The near end goes before the far unit is called. Its own reciprocal call then finds nothing
    // here and stops; the other way round the two would call each other without end.
    holder->FConnects.DeleteElem(connection);
    if (far)
        (void)far->DisconnectPort(static_cast<std::uint16_t>(peer.Item));
    // The follow-ups the database relates to the port go with it; those made by hand stay.
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = holder->GetPartInfo();
    if (!database || !part)
        return true;
    TObjectsList related(u"IOU_DSCPT_ACS", nullptr);
    (void)database->GetAutoConnects(part, holder->FModeBits, static_cast<std::int32_t>(ownPort),
                                    related);
    // Each related port is resolved to look at its connection, but the unresolved number is passed
    // on, since DisconnectPort resolves it again. A follow-up whose peer unit cannot be found is
    // left in place.
    for (const TListObject& entry : related) {
        std::uint32_t relatedPort = static_cast<std::uint32_t>(entry.GetID());
        TIOUnit* relatedHolder = holder->ResolveMappedPort(relatedPort);
        TIOUnitPortConnect* follow =
            relatedHolder ? relatedHolder->GetPortConnect(relatedPort) : nullptr;
        if (follow && follow->IsAutoConnected() && UnitByID(follow->GetPeerUnit()))
            (void)holder->DisconnectPort(static_cast<std::uint32_t>(entry.GetID()));
    }
    return true;
}

// Takes away the first connection found to that unit, with its follow-ups; further cables between
// the two stay.
bool TIOUnit::DisconnectFrom(const TIOUnit& unit)
{
    const std::uint32_t port = GetPortOf(unit);
    return port != 0 && DisconnectPort(port);
}

// Makes one follow-up at most: the first related port for which the far unit has a free,
// compatible port. ConnectPart then calls this method again for the port just cabled, so a chain
// of related ports is worked off link by link.
bool TIOUnit::DoAutoConnect(std::uint32_t port, TIOUnit& farUnit)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return false;
    TObjectsList related(u"IOU_DOACS", nullptr);
    (void)database->GetAutoConnects(part, FModeBits, static_cast<std::int32_t>(port), related);
    for (const TListObject& entry : related) {
        const auto relatedPort = static_cast<std::uint32_t>(entry.GetID());
        const std::uint32_t farPort = farUnit.GetCompatibleInterfaces(TUnitItemIdent(
            0, static_cast<std::uint16_t>(GetID()), static_cast<std::int16_t>(relatedPort)));
        // GetCompatibleInterfaces regards a port as free when no unit is found at its other end;
        // the second test also rules out a port that still has a connection to a unit that is
        // gone.
        if (farPort == 0 || farUnit.GetPortConnect(farPort))
            continue;
        return ConnectPart(relatedPort, farUnit, farPort, 1);
    }
    return false;
}

// Gives the first port the database relates to this one, connected or not, or 0 if there is none.
std::uint32_t TIOUnit::GetAutoConnectPorts(std::uint32_t port)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return 0;
    TObjectsList related(u"IOU_GTACPTS", nullptr);
    (void)database->GetAutoConnects(part, FModeBits, static_cast<std::int32_t>(port), related);
    return related.Count() == 0 ? 0 : static_cast<std::uint32_t>(related.begin()->GetID());
}

// Takes both port numbers as they are, without resolving mappings. Each unit is passed along as
// the port manager of its side, and a port without a definition fits nothing.
bool TIOUnit::IsInterfaceCompatible(std::uint32_t port, TIOUnit& farUnit, std::uint32_t farPort)
{
    IHWInterface* own = GetPortInfo(port);
    IHWInterface* other = farUnit.GetPortInfo(farPort);
    return own && other && own->IsCompatible(other, this, &farUnit);
}

// Compares the definitions and does not look at existing cables, so a true result does not mean
// that the ports are free.
bool TIOUnit::CanConnectPart(std::uint32_t port, IIOUnit& farUnit, std::uint32_t farPort)
{
    TIOUnit* far = farUnit.AsIOUnitObject();
    return far && IsInterfaceCompatible(port, *far, farPort);
}

// Returns the first of this unit's ports that fits the given far port and has no unit connected,
// or 0. The order is that of the database's list.
std::uint32_t TIOUnit::GetCompatibleInterfaces(const TUnitItemIdent& farPort)
{
    TIOUnit* far = UnitByID(farPort.Unit);
    IHWInterface* wanted =
        far ? far->GetPortInfo(static_cast<std::uint16_t>(farPort.Item)) : nullptr;
    if (!wanted)
        return 0;
    TObjectsList interfaces(u"IOU_GTCMPIFS", nullptr);
    (void)ListPortInterfaces(interfaces);
    for (const TListObject& entry : interfaces) {
        const auto port = static_cast<std::uint32_t>(entry.GetID());
        IHWInterface* own = InterfaceOfEntry(entry);
        if (own && !GetConnectedUnit(port) && own->IsCompatible(wanted, this, far))
            return port;
    }
    return 0;
}

std::uint32_t TIOUnit::GetCompatibleInterfaces(Platform::UStringView interfaceType)
{
    TObjectsList interfaces(u"IOU_GTCMPIFT", nullptr);
    (void)ListPortInterfaces(interfaces);
    for (const TListObject& entry : interfaces) {
        const auto port = static_cast<std::uint32_t>(entry.GetID());
        IHWInterface* own = InterfaceOfEntry(entry);
        if (own && !GetConnectedUnit(port) && own->IsTypeCompatible(interfaceType, this))
            return port;
    }
    return 0;
}

// Counts matching ports whether they are in use or not, unlike the searches above. No far unit is
// involved, hence the null port manager.
std::uint32_t TIOUnit::CountCompatibleInterfaces(IHWInterface* definition)
{
    if (!definition)
        return 0;
    TObjectsList interfaces(u"IOU_CNTCMPIFS", nullptr);
    (void)ListPortInterfaces(interfaces);
    std::uint32_t count = 0;
    for (const TListObject& entry : interfaces) {
        IHWInterface* own = InterfaceOfEntry(entry);
        if (own && own->IsCompatible(definition, this, nullptr))
            ++count;
    }
    return count;
}

// Tells whether a part that is not yet a unit could be plugged into the port. The part is listed
// with all its function block bits, as there is no unit whose mode could narrow them, and it
// serves as its own port manager. An empty name accepts each of its interfaces.
bool TIOUnit::GetInterfaceComponent(std::uint32_t port,
                                    std::uint32_t partType,
                                    Platform::UStringView name)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    IHWInterface* own = GetPortInfo(port);
    if (!part || !own)
        return false;
    TObjectsList interfaces(u"IOU_GTIFCMP", nullptr);
    (void)database->ListInterfaces(part, part->GetAllFctBlockBits(), interfaces, nullptr);
    for (const TListObject& entry : interfaces) {
        IHWInterface* other = InterfaceOfEntry(entry);
        if (!other || (!name.empty() && DefaultNameOf(other) != name))
            continue;
        if (own->IsCompatible(other, this, part->AsUnitPortManager()))
            return true;
    }
    return false;
}

// Looks at the first matching slot and no other. Without such a slot the two output arguments stay
// untouched; with an unconnected one, unit becomes null.
bool TIOUnit::GetMXNetSlotConnection(TIOUnit*& unit, std::uint32_t& port)
{
    TObjectsList slots(u"IOU_MXNSLTS", nullptr);
    if (ListInterfacesOfType(u"MXNetSlot*", slots) == 0)
        return false;
    unit = GetConnectedPort(static_cast<std::uint32_t>(slots.begin()->GetID()), port);
    return unit != nullptr;
}

// Stores just the labels that differ from the definition's name: giving a port its default name
// deletes its entry, so the text follows the definition again. The result tells whether anything
// changed.
bool TIOUnit::SetInterfaceLabel(std::uint32_t port, Platform::UStringView text)
{
    RecordUndo(&FInterfaceNames, u"Set interface label");
    Platform::UString label(text);
    if (label == DefaultNameOf(GetPortInfo(port)))
        label.clear();
    auto* entry = dynamic_cast<TInterfaceName*>(FInterfaceNames.GetByID(port));
    if (label.empty())
        return entry && FInterfaceNames.RemoveValue(entry);
    // The entry's own text setter reads an id in front of the text: the label is given
    // as a new entry of the port instead.
    TInterfaceName name(label.c_str());
    name.SetID(static_cast<unsigned short>(port));
    if (entry) {
        const bool changed = entry->GetText() != label;
        *entry = name;
        return changed;
    }
    (void)FInterfaceNames.Insert(END, name);
    return true;
}

// The user's label comes first, then the definition's name, then the placeholder. Association 0
// names no port and gives an empty text.
Platform::UString TIOUnit::GetInterfaceText(std::int32_t association)
{
    if (association == 0)
        return {};
    const auto port = static_cast<std::uint32_t>(association);
    if (const auto* entry = dynamic_cast<const TInterfaceName*>(FInterfaceNames.GetByID(port)))
        return entry->GetText();
    IHWInterface* definition = GetPortInfo(port);
    return definition ? DefaultNameOf(definition) : Platform::UString(UnknownInterfaceText);
}

void TIOUnit::OnConnectionChanged(std::int32_t kind)
{
    // Cascaded behind a concentrator the module must convert every input's sample rate;
    // a group already all on is left alone so that nothing is logged again.
    if (kind != ConnectionMadeEvent || FTypeID != ConcentratorCascadeType
        || GetConstValue(ConcentratorCascadeConst) == 0 || GetSRCChannelGroupState(0) == 1)
        return;
    (void)SetSRCChannelGroup(0, true);
    Qxminfo_ns::LogMessage(ConcentratorLogFlags,
                           u"Module %s forced all SRCs due to connection with concentrator",
                           GetLabel());
}

// Each entry carries the far unit with its label and type, and this unit's port as id. Connections
// whose far unit is not found are skipped, so the count can be lower than the size of the
// connection list.
std::uint32_t TIOUnit::ListConnectedUnits(TObjectsList& list)
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FConnects.Size(); ++index) {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByIndex(index));
        const std::uint32_t port = connection ? connection->GetID() : 0;
        TIOUnit* far = port != 0 ? GetConnectedUnit(port) : nullptr;
        if (!far)
            continue;
        list.Add(TListObject(static_cast<IQXMEditObject*>(far), static_cast<std::int32_t>(port),
                             far->GetLabel(), static_cast<std::int32_t>(far->GetTypeID())));
        ++count;
    }
    return count;
}

Platform::UString TIOUnit::GetPortLabel(std::uint32_t port)
{
    return DefaultNameOf(GetPortInfo(port));
}

Platform::UString TIOUnit::GetConnectedPortLabel(std::uint32_t port)
{
    if (IsDefaultUnit())
        return {};
    std::uint32_t own = port;
    TIOUnit* holder = ResolveMappedPort(own);
    TIOUnitPortConnect* connection = holder ? holder->GetPortConnect(own) : nullptr;
    TIOUnit* far = connection ? UnitByID(connection->GetPeerUnit()) : nullptr;
    // The peer is the unit that holds the far end, so the label is that of the holder's port, not
    // of the owner's port mapped onto it.
    return far ? far->GetPortLabel(static_cast<std::uint16_t>(connection->GetPeer().Item))
               : Platform::UString();
}

// Lets the owner's definition stand in for the one of a sub-unit or component, where the owner
// maps a port onto it. Without an owner, a number or a match, the given definition is returned.
IHWInterface* TIOUnit::SubstituteInterface(IHWInterface* interfaceInfo)
{
    TIOUnit* owner = GetOwnerUnit();
    const std::uint32_t number = FChildId != 0 ? FChildId : FComponentID;
    if (!owner || !interfaceInfo || number == 0)
        return interfaceInfo;
    // The owner's own definitions stand for themselves: two ports mapped crosswise would
    // otherwise hand the question back and forth.
    for (const auto& [key, definition] : owner->FInterfaceMap) {
        if (definition == interfaceInfo)
            return interfaceInfo;
    }
    const IBlockObject* block = interfaceInfo->AsHWInfo()->AsBlockObject();
    const std::uint32_t port = block ? block->GetID() : 0;
    // The key holds the unit number in the high half and the port in the low half: sub-unit 2,
    // port 5 is looked up as 0x00020005.
    const auto found = owner->FInterfaceMap.find(number << 16 | (port & 0xFFFF));
    return found == owner->FInterfaceMap.end() ? interfaceInfo : found->second;
}

Hwinfo_ns::IUnitPortManager* TIOUnit::GetConnectedPortManager(std::uint32_t port)
{
    return GetConnectedUnit(port);
}

std::uint32_t TIOUnit::ListInterfacesOfType(Platform::UStringView pattern, TObjectsList& list)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return 0;
    return database->ListInterfacesOfType(part, FModeBits, pattern, list);
}

std::int32_t TIOUnit::GetDeviceValue(Platform::UStringView /*name*/)
{
    // The port definitions ask the device only to tell devices apart: its number.
    IBaseDevice* device = GetDevice();
    return device ? static_cast<std::int32_t>(device->AsQVO()->AsBO()->GetID()) : 0;
}

}  // namespace Qvd_ns
