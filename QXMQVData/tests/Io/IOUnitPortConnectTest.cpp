/*
 * Checks what a unit's port connection stores and what the device learns when the connection is
 * set, deleted or reset. Setting a connection inside a unit reaches the device, which here records
 * the call and then passes it to its base class, so the tests can compare the peers reported and
 * the fitting state left behind. A connection that belongs to no unit keeps its values but reaches
 * no device.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;

// A device whose fitting state the test sets and that keeps what it is told of its
// connections before it handles it as every device does.
class TConnectionsHeardDevice : public Testing::TTestDevice
{
public:
    // Both peers are kept by value, so an entry still shows what was reported after the connection
    // has changed again.
    struct THeard
    {
        IIOUnit* Unit;
        std::uint32_t Port;
        TUnitItemIdent NewPeer;
        TUnitItemIdent OldPeer;
    };

    void OnPortConnectChanged(IIOUnit* unit,
                              std::uint32_t port,
                              TUnitItemIdent newPeer,
                              TUnitItemIdent oldPeer) override
    {
        Heard.push_back({unit, port, newPeer, oldPeer});
        // The call must be passed on, or the device's own reaction to the change would be lost to
        // the tests.
        TTestDevice::OnPortConnectChanged(unit, port, newPeer, oldPeer);
    }

    std::vector<THeard> Heard;
};

// One blank unit of that device.
class IOUnitPortConnectTest : public Testing::ProjectFixture
{
protected:
    IOUnitPortConnectTest()
        : Unit(dynamic_cast<TIOUnit*>(Device.GetIOUnits().Insert(Bo_ns::END)))
    {
        // A constructor cannot use the fatal ASSERT macros, so an exception stops the test before
        // its body uses a null unit.
        if (!Unit)
            throw std::runtime_error("no unit");
    }

    static TIOUnitPortConnect& NewConnection(Bo_ns::IBOBaseVector& vector)
    {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(vector.Insert(Bo_ns::END));
        if (!connection)
            throw std::runtime_error("no connection");
        return *connection;
    }
    Bo_ns::IBOBaseVector& Connections() { return *Unit->GetConnections()->AsVector(); }

    // The device has to stand before the unit, because the unit's initializer inserts into the
    // device's list.
    TConnectionsHeardDevice Device;
    TIOUnit* Unit;
};

TEST_F(IOUnitPortConnectTest, TheDeviceHearsEverySettingEvenOfTheCurrentPeer)
{
    TIOUnitPortConnect& connection = NewConnection(Connections());
    // The device byte is no part of a connection's peer and stays as it is.
    connection.GetPeer().Device = 9;
    Device.State = IBaseDevice::FittingDone;
    connection.SetConnection(2, 0x12345, 0x10003);
    EXPECT_EQ(connection.GetID(), 2u);
    // Unit and port keep their lower 16 bits: 0x12345 becomes 0x2345 and 0x10003 becomes 3, while
    // the device byte 9 set above survives.
    EXPECT_EQ(connection.GetPeer(), TUnitItemIdent(9, 0x2345, 3)) << "cut to 16 bits";
    EXPECT_EQ(Device.State, 0);

    // The first setting left the state at 0, so it is raised again to show that repeating the same
    // peer resets it too.
    Device.State = IBaseDevice::FittingDone;
    connection.SetConnection(2, 0x2345, 3);
    EXPECT_EQ(Device.State, 0);

    // The loop below indexes the expected entries by what was heard, so a wrong count must end the
    // test here.
    ASSERT_EQ(Device.Heard.size(), 2u);
    const struct
    {
        const char* Name;
        TUnitItemIdent NewPeer;
        TUnitItemIdent OldPeer;
    } expected[] = {
        {"a new peer", TUnitItemIdent(9, 0x2345, 3), TUnitItemIdent(9, 0, 0)},
        {"the current peer", TUnitItemIdent(9, 0x2345, 3), TUnitItemIdent(9, 0x2345, 3)},
    };
    for (std::size_t index = 0; index < Device.Heard.size(); ++index) {
        SCOPED_TRACE(expected[index].Name);
        EXPECT_EQ(Device.Heard[index].Unit, static_cast<IIOUnit*>(Unit));
        EXPECT_EQ(Device.Heard[index].Port, 2u);
        EXPECT_EQ(Device.Heard[index].NewPeer, expected[index].NewPeer);
        EXPECT_EQ(Device.Heard[index].OldPeer, expected[index].OldPeer);
    }
}

TEST_F(IOUnitPortConnectTest, DeletingAConnectionPutsOnlyAFinishedFittingBack)
{
    const struct
    {
        std::int32_t Before;
        std::int32_t After;
    } cases[] = {{IBaseDevice::FittingDone, 0}, {3, 0}, {2, 2}, {0, 0}};
    // State 3 falls back to 0 as well, while 2 and 0 stay as they are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        TIOUnitPortConnect& connection = NewConnection(Connections());
        connection.SetConnection(1, 7, 1);
        // Set only after the connection is made, since SetConnection itself puts a finished state
        // back to 0.
        Device.State = c.Before;
        Connections().DeleteElem(&connection);
        EXPECT_EQ(Device.State, c.After);
    }
}

TEST_F(IOUnitPortConnectTest, AConnectionOutsideAUnitTellsNobody)
{
    // A list of connections the device holds itself, as a test or a copy might.
    TQVObjectVec list(&ClassID_TIOUnitPortConnect, &Device, 40, u"Vector", 0);
    TIOUnitPortConnect loose(nullptr);
    // One connection has the device's list as its parent, the other has no parent at all; neither
    // is inside a unit.
    for (TIOUnitPortConnect* connection : {&NewConnection(list), &loose}) {
        SCOPED_TRACE(connection == &loose ? "without parent" : "in the device's list");
        Device.State = IBaseDevice::FittingDone;
        connection->SetConnection(4, 0x10005, 6);
        // The values are stored and cut as usual, 0x10005 to 5; only the report is left out.
        EXPECT_EQ(connection->GetID(), 4u);
        EXPECT_EQ(connection->GetPeer(), TUnitItemIdent(0, 5, 6));
        connection->Reset();
        EXPECT_TRUE(Device.Heard.empty());
        EXPECT_EQ(Device.State, IBaseDevice::FittingDone);
    }
}

}  // namespace
