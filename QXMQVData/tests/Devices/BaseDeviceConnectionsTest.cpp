/*
 * Checks how a device matches the ports of its units and lists them. Each test inserts named units
 * into one device, registered in the test project under number 66, gives them ports built on
 * shared interface objects and then questions the device. Port states, mapped ports and excluded
 * lists change between questions, which shows what the answers depend on. Results come back as
 * list entries or connections, where a packed value holds the unit id in its upper 16 bits and the
 * port number in the lower 16.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TTestPort;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

std::vector<std::string> Captions(const Bo_ns::TObjectsList& list)
{
    std::vector<std::string> captions;
    for (const Bo_ns::TListObject& entry : list)
        captions.push_back(Platform::UStringToUtf8(entry.GetCaption()));
    return captions;
}

// Units whose ports carry interfaces of the types "MADI" (which takes "MADI") and "SYNC"
// (which takes nothing).
class BaseDeviceConnectionsTest : public Testing::TQXMDataTest
{
protected:
    // The map key and the number the device was built with are both 66, and the same number comes
    // back in the connection idents further down.
    BaseDeviceConnectionsTest() { Project.Devices[66] = &Device; }

    TTestUnit& AddUnit(std::uint32_t id, const char16_t* name)
    {
        // The cast gives access to the members of the test unit, such as Name and Ports, which the
        // tests fill in directly.
        auto* unit = dynamic_cast<TTestUnit*>(Device.InsertIOUnit(13, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        unit->Name = name;
        return *unit;
    }

    // The port keeps only the address of the interface, so the interface has to live longer than
    // the port. State 0 stands for a free port, and the tests use 1 for one in use.
    static TTestPort Port(TTestPortInterface& type, const char16_t* name, std::int32_t state = 0)
    {
        TTestPort port;
        port.Interface = &type;
        port.Name = name;
        port.State = state;
        return port;
    }

    // Members are built in this order and destroyed in reverse. The classes are therefore in place
    // before the device makes its first unit, and the project exists before the device takes its
    // address.
    Testing::TTestDeviceClasses Classes;
    Testing::TTestProject Project;
    TBaseDevice Device{&Project, 66, 0};
    TTestPortInterface Madi{u"MADI", {u"MADI"}};
    TTestPortInterface Sync{u"SYNC", {}};
};

TEST_F(BaseDeviceConnectionsTest, AFreeCompatiblePortConnects)
{
    TTestUnit& unit = AddUnit(1, u"Core");
    TTestUnit& target = AddUnit(2, u"Stage");
    TTestUnit& carrier = AddUnit(3, u"Frame");
    unit.Ports[1] = Port(Sync, u"Clock");
    unit.Ports[2] = Port(Madi, u"MADI");
    target.Ports[1] = Port(Madi, u"MADI");
    carrier.Ports[4] = Port(Madi, u"MADI");

    // An empty name leaves the choice of port open: port 1 takes nothing, so port 2 has to fit.
    // Asking for "Clock" fails even though port 2 would still connect.
    EXPECT_TRUE(Device.IsConnectable(&unit, target, u"", nullptr));
    EXPECT_TRUE(Device.IsConnectable(&unit, target, u"MADI", nullptr));
    EXPECT_FALSE(Device.IsConnectable(&unit, target, u"Clock", nullptr));
    EXPECT_FALSE(Device.IsConnectable(nullptr, target, u"", nullptr));

    // The port is free on the unit but used on the unit it is mapped to.
    unit.Ports[2].MappedUnit = &carrier;
    // A mapping needs both the unit and the port number. Only the state of port 4 on the carrier
    // changes below, and the answer turns with it in both directions, so the mapped port is looked
    // at on each call.
    unit.Ports[2].MappedPort = 4;
    carrier.Ports[4].State = 1;
    EXPECT_FALSE(Device.IsConnectable(&unit, target, u"", nullptr));
    carrier.Ports[4].State = 0;
    EXPECT_TRUE(Device.IsConnectable(&unit, target, u"", nullptr));

    // The ports are all free again here. One excluded state, be it 1, 2 or 3, is enough to refuse
    // the connection.
    for (const std::int32_t state : {1, 2, 3}) {
        unit.Excluded = {state};
        EXPECT_FALSE(Device.IsConnectable(&unit, target, u"", nullptr)) << state;
    }
}

TEST_F(BaseDeviceConnectionsTest, CompatibleUnitsAreTheFreePortsOfTheOthers)
{
    TTestUnit& unit = AddUnit(1, u"Core");
    TTestUnit& stage = AddUnit(2, u"Stage");
    TTestUnit& excluded = AddUnit(3, u"Spare");
    unit.Ports[1] = Port(Madi, u"MADI");
    unit.Ports[2] = Port(Madi, u"MADI B", 1);
    stage.Ports[1] = Port(Madi, u"MADI");
    stage.Ports[2] = Port(Madi, u"MADI 2", 1);
    stage.Ports[3] = Port(Sync, u"Clock");
    excluded.Ports[1] = Port(Madi, u"MADI");
    excluded.Excluded = {3};

    Bo_ns::TObjectsList list;
    // One of four candidate ports remains: port 2 of "Stage" is in use, "Clock" does not take
    // "MADI", and the third unit has state 3 in its excluded list. The caption joins unit name and
    // port name with a dot.
    EXPECT_EQ(Device.ListCompatibleUnits(1, unit, list, true), 1);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"Stage.MADI"}));
    // Unit 2, port 1: 2 shifted up by 16 bits, plus 1.
    EXPECT_EQ(list[0].GetData(), 0x00020001);

    // The packed form empties the list first; a connected port answers its state.
    EXPECT_EQ(Device.ListCompatibleUnitsOfInterface(0x00010001, 0, list, true, false), 1);
    // Still one entry and not two, because the entry from the call before was dropped.
    EXPECT_EQ(list.Count(), 1u);
    // Port 2 of unit 1 was given state 1. The 1 returned here is that state and not a number of
    // entries, so a caller can't take the result as the list's size.
    EXPECT_EQ(Device.ListCompatibleUnitsOfInterface(0x00010002, 0, list, true, false), 1);
    EXPECT_EQ(list.Count(), 0u);
    // A packed port of no unit lists nothing.
    list.Add(Bo_ns::TListObject(5, u"old", 0));
    // No unit has id 9. The old entry is gone all the same, so the list is emptied even when the
    // unit isn't found.
    EXPECT_EQ(Device.ListCompatibleUnitsOfInterface(0x00090001, 0, list, false, false), 0);
    EXPECT_EQ(list.Count(), 0u);

    // The base-interface form lists nothing for an empty interface name.
    EXPECT_EQ(Device.ListCompatibleUnits(13, u"", nullptr, list), 0);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(BaseDeviceConnectionsTest, PortInterfacesByConnectionState)
{
    TTestUnit& unit = AddUnit(1, u"Core");
    unit.Ports[1] = Port(Madi, u"MADI");
    unit.Ports[2] = Port(Madi, u"MADI", 1);
    // The far end is packed as unit 2, port 3. No such unit was inserted, and the listing hands
    // the value on regardless.
    unit.Ports[2].Connected = 0x00020003;
    unit.Ports[3] = Port(Sync, u"Clock");
    const struct
    {
        // 1 selects ports in use, 2 free ports and 3 both. With port 2 in use and ports 1 and 3
        // free, mask 1 gives {2} and mask 2 gives {1, 3}.
        std::uint32_t Mask;
        const char16_t* Name;
        std::vector<std::int32_t> Ports;
    } cases[] = {
        {1, u"", {2}}, {2, u"", {1, 3}}, {3, u"", {1, 2, 3}}, {2, u"MADI", {1}}, {3, u"LAN", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mask);
        Bo_ns::TObjectsList list;
        EXPECT_EQ(Device.ListUnitPortInterfaces(unit, c.Mask, c.Name, list),
                  static_cast<std::int32_t>(c.Ports.size()));
        std::vector<std::int32_t> ports;
        for (const Bo_ns::TListObject& entry : list)
            ports.push_back(entry.GetID());
        // The ids of the entries are the port numbers, expected in ascending order.
        EXPECT_EQ(ports, c.Ports);
    }
    Bo_ns::TObjectsList connected;
    // The form without a mask lists connected ports only, and the data of an entry is the packed
    // far end.
    EXPECT_EQ(Device.ListUnitPortInterfaces(unit, u"", connected), 1);
    EXPECT_EQ(connected[0].GetData(), 0x00020003);
}

TEST_F(BaseDeviceConnectionsTest, PortConnectionsByStateNameAndResource)
{
    Testing::TNullHWInfoDB database;
    // The database is local to this test while the pointer to it is global, so the pointer has to
    // be set back to null before the test returns.
    Hwinfo_ns::SetGlobalHWInfoDB(&database);
    TTestPortInterface mount{u"MOUNT", {}};
    // The interface stores the hash of the resource name, taken from the database that is set as
    // the global one.
    mount.Resources = {database.GetStringHash(u"RESOURCE.MOUNT")};
    TTestUnit& unit = AddUnit(1, u"Core");
    unit.Ports[1] = Port(mount, u"Mount", 1);
    unit.Ports[1].Connected = 0x00020003;
    unit.Ports[2] = Port(mount, u"Mount");
    unit.Ports[3] = Port(Madi, u"MADI", 1);
    unit.Ports[3].Connected = 0x00040001;
    using TConnection = std::pair<std::uint32_t, TUnitItemIdent>;
    // Mask, name and resource must all match, and an empty text matches everything. Port 3 bears
    // the name "MADI" but has no mount resource, so the last case finds nothing. In the first case
    // 0x00020003 comes back as device 66, unit 2, port 3.
    const struct
    {
        std::uint32_t Mask;
        const char16_t* Name;
        const char16_t* Resource;
        std::vector<TConnection> Expected;
    } cases[] = {
        {1, u"", u"RESOURCE.MOUNT", {{1, TUnitItemIdent(66, 2, 3)}}},
        {3, u"", u"RESOURCE.MOUNT", {{1, TUnitItemIdent(66, 2, 3)}, {2, TUnitItemIdent()}}},
        {1, u"", u"", {{1, TUnitItemIdent(66, 2, 3)}, {3, TUnitItemIdent(66, 4, 1)}}},
        {1, u"MADI", u"", {{3, TUnitItemIdent(66, 4, 1)}}},
        {1, u"MADI", u"RESOURCE.MOUNT", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mask << " " << Platform::UStringToUtf8(c.Resource));
        TUnitPortConnections connections;
        EXPECT_EQ(Device.ListUnitPortConnections(unit, c.Mask, c.Name, c.Resource, connections),
                  static_cast<std::int32_t>(c.Expected.size()));
        // A free port names nothing, not even the device.
        EXPECT_EQ(std::vector<TConnection>(connections.begin(), connections.end()), c.Expected);
    }

    // Without a database no port is known to carry the resource.
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    TUnitPortConnections connections;
    // The first case above asked the same and found port 1. Only the database has changed since.
    EXPECT_EQ(Device.ListUnitPortConnections(unit, 1, u"", u"RESOURCE.MOUNT", connections), 0);
    EXPECT_TRUE(connections.empty());
}

}  // namespace
