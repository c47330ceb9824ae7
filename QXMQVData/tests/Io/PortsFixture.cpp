#include "PortsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Testing {

namespace {

// BUS ports take BUS ports, SYNC ports SYNC ports, PWR ports PWR ports; XLR takes nothing.
// The box relates its port 1 and its port 3 to each other for automatic connection, in its
// full mode only. The desk, a console, has sub-unit 1 of a type without part, sub-unit 2,
// sub-unit 3 (cabled to sub-unit 2) in its first mode only and component 4; it maps its port
// 5 onto port 2 of sub-unit 2 and has a related power supply at port 6.
constexpr char PortsDatabase[] = R"(<XML>
  <INFO Version="VERSION">Ports test database</INFO>
  <RELATION key="BUS" terms="BUS"/>
  <RELATION key="SYNC" terms="SYNC"/>
  <RELATION key="PWR" terms="PWR"/>
  <PARTLIST>
    <PART typeid="201" name="Box" class="3">
      <PARTMODE ID="0" NAME="Full" ACTIVEFCTBLOCKS="0,1"/>
      <PARTMODE ID="1" NAME="Small" ACTIVEFCTBLOCKS="0"/>
      <INTERFACE PortID="1" Name="A" Type="BUS"/>
      <INTERFACE PortID="2" Name="B" Type="BUS"/>
      <INTERFACE PortID="3" Name="Sync" Type="SYNC"/>
      <INTERFACE PortID="5" Name="Plug" Type="XLR"/>
      <FUNCTIONBLOCK ID="1" NAME="Extra">
        <INTERFACE PortID="4" Name="Spare" Type="BUS"/>
        <AUTOCONNECT key="1" terms="3"/>
        <AUTOCONNECT key="3" terms="1"/>
      </FUNCTIONBLOCK>
    </PART>
    <PART typeid="202" name="Peer" class="3">
      <INTERFACE PortID="1" Name="P1" Type="BUS"/>
      <INTERFACE PortID="2" Name="P2" Type="BUS"/>
      <INTERFACE PortID="3" Name="PSync" Type="SYNC"/>
    </PART>
    <PART typeid="203" name="Desk" class="5">
      <PARTMODE ID="0" NAME="Two" ACTIVEFCTBLOCKS="0,1"/>
      <PARTMODE ID="1" NAME="One" ACTIVEFCTBLOCKS="0"/>
      <SUBPART ID="1" type="299"/>
      <SUBPART ID="2" type="202"/>
      <COMPONENT ID="4" type="202"/>
      <INTERFACE PortID="5" Name="Main" Type="BUS" MapPortID="2.2"/>
      <INTERFACE PortID="6" Name="Power" Type="PWR"/>
      <RELATEDPART ID="1" type="205" PortID="1" OtherID="0" OtherPortID="6"/>
      <FUNCTIONBLOCK ID="1" NAME="Second">
        <SUBPART ID="3" type="202" PortID="1" OtherID="2" OtherPortID="1"/>
      </FUNCTIONBLOCK>
    </PART>
    <PART typeid="204" name="Psu" class="13">
      <INTERFACE PortID="1" Name="Out" Type="PWR"/>
    </PART>
    <PART typeid="205" name="Psu2" class="13">
      <INTERFACE PortID="1" Name="Out2" Type="PWR"/>
    </PART>
  </PARTLIST>
</XML>
)";

}  // namespace

PortsFixture::PortsFixture()
{
    ImportDataSets(PortsDatabase);
    Project = NewProject();
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    if (!device)
        throw std::runtime_error("no family device");
    (void)device->AsQVO()->AsBO()->SetID(64, 0);
    Device = device;
}

Qvd_ns::TIOUnit& PortsFixture::Unit(std::uint32_t type, std::uint32_t id)
{
    Qvd_ns::IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
    if (!unit || !unit->AsIOUnitObject())
        throw std::runtime_error("no unit");
    return *unit->AsIOUnitObject();
}

std::uint32_t PortsFixture::AutoFlag(Qvd_ns::TIOUnit& unit, std::uint32_t port)
{
    Qvd_ns::TIOUnitPortConnect* connection = unit.GetPortConnect(port);
    return connection ? connection->GetPropValue<std::uint32_t>(u"AutoConnected", false) : 99;
}

std::uint32_t PortsFixture::MappedPort(Qvd_ns::TIOUnit& unit, std::uint32_t port)
{
    Qvd_ns::TIOUnitPortConnect* connection = unit.GetPortConnect(port);
    return connection ? connection->GetPropValue<std::uint32_t>(u"MappedPort", false) : 99;
}

}  // namespace Testing
