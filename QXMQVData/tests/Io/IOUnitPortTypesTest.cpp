#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProject.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

// Units of the fixture database's port parts: their ruled ports answer the type that what is
// plugged in around them makes, and the effective types decide which ports connect.

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t MountHostPart = 910;
constexpr std::uint32_t Display8Part = 911;
constexpr std::uint32_t PanelSlotPart = 912;
constexpr std::uint32_t ConsoleSlotPart = 913;
constexpr std::uint32_t ConsoleHostPart = 914;
constexpr std::uint32_t NetControllerPart = 38817;
constexpr std::uint32_t NetPanelPart = 3854;
constexpr std::uint32_t NetGatewayPart = 38815;
constexpr std::uint32_t NetStageboxPart = 3886;

class IOUnitPortTypesTest : public Testing::ProjectFixture
{
protected:
    IOUnitPortTypesTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        if (!Database)
            throw std::runtime_error("no database");
        Project = NewProject();
        Device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            throw std::runtime_error("no device");
    }
    ~IOUnitPortTypesTest() override { Project.reset(); }

    TIOUnit& Unit(std::uint32_t type)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, 0, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        return *unit->AsIOUnitObject();
    }
    // The type that counts for the unit's port, asked as the unit's own port.
    static Platform::UString TypeOf(TIOUnit& unit, std::uint32_t port)
    {
        Hwinfo_ns::IHWInterface* definition = unit.GetPortInfo(port);
        return definition ? definition->GetTypeName(unit.AsPortManager(), nullptr)
                          : Platform::UString(u"(no port)");
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device = nullptr;
};

TEST_F(IOUnitPortTypesTest, RuledPortsAnswerWhatIsPluggedInAroundThem)
{
    TIOUnit& host = Unit(MountHostPart);
    EXPECT_EQ(TypeOf(host, 1), u"TFTMOUNTPORT");
    EXPECT_EQ(TypeOf(host, 2), u"CONSOLEK7JWPORT");
    EXPECT_EQ(TypeOf(host, 3), u"EXTENSIONSLOT6083");

    // A display mount of size 8 at the mount port makes it the size-8 mount port.
    TIOUnit& display = Unit(Display8Part);
    ASSERT_TRUE(host.ConnectPart(1, display, 1, 0));
    EXPECT_EQ(TypeOf(host, 1), u"TFTMOUNTPORT8");
    EXPECT_EQ(TypeOf(host, 2), u"CONSOLEK7JWPORT");

    // A panel at the extension slot makes it a panel slot; being the console port's second
    // neighbour, it turns that port into its variant 1.
    TIOUnit& panel = Unit(PanelSlotPart);
    ASSERT_TRUE(host.ConnectPart(3, panel, 1, 0));
    EXPECT_EQ(TypeOf(host, 3), u"VPANELSLOT6083");
    EXPECT_EQ(TypeOf(host, 2), u"CONSOLEK7JWPORT1");
    EXPECT_EQ(TypeOf(display, 1), u"TFTMOUNT8");

    // A console slot at the first neighbour blocks the console port.
    TIOUnit& console = Unit(ConsoleHostPart);
    TIOUnit& plugged = Unit(ConsoleSlotPart);
    EXPECT_TRUE(console.CanConnectPart(2, plugged, 1));
    ASSERT_TRUE(console.ConnectPart(1, Unit(ConsoleSlotPart), 1, 0));
    EXPECT_EQ(TypeOf(console, 2), u"$NONE");
    EXPECT_FALSE(console.CanConnectPart(2, plugged, 1));
}

TEST_F(IOUnitPortTypesTest, NetworkPortsRefuseTheUnitPairsTheirRulesName)
{
    TIOUnit& controller = Unit(NetControllerPart);
    TIOUnit& panel = Unit(NetPanelPart);
    TIOUnit& gateway = Unit(NetGatewayPart);
    TIOUnit& stagebox = Unit(NetStageboxPart);
    // Asked alone, no port is blocked.
    EXPECT_EQ(TypeOf(controller, 1), u"RJ45UNITNET");
    EXPECT_EQ(TypeOf(gateway, 1), u"RJ45UNITNETGA");
    EXPECT_FALSE(controller.CanConnectPart(1, panel, 1));
    EXPECT_FALSE(panel.CanConnectPart(1, controller, 1));
    EXPECT_FALSE(gateway.CanConnectPart(1, stagebox, 1));
    EXPECT_FALSE(gateway.CanConnectPart(1, panel, 2));
    EXPECT_TRUE(controller.ConnectPart(1, stagebox, 2, 0));
    EXPECT_TRUE(stagebox.ConnectPart(1, panel, 2, 0));
}

}  // namespace
