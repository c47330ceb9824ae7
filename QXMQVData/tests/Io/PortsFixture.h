#pragma once

// A project with one family device over a small database of invented parts whose ports,
// mappings, automatic connections, sub-parts and related parts the unit's connection tests
// use.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>

#include <cstdint>
#include <memory>

namespace Testing {

class PortsFixture : public ProjectFixture
{
protected:
    // The invented parts.
    static constexpr std::uint32_t BoxType = 201;
    static constexpr std::uint32_t PeerType = 202;
    static constexpr std::uint32_t DeskType = 203;
    static constexpr std::uint32_t PsuType = 204;
    static constexpr std::uint32_t OtherPsuType = 205;
    static constexpr std::uint32_t ChainType = 206;
    /// A type the database has no part of.
    static constexpr std::uint32_t MissingType = 299;
    // The box's modes: every port, or without the spare port 4 and the follow-ups.
    static constexpr std::uint32_t BoxFull = 3;
    static constexpr std::uint32_t BoxSmall = 1;

    PortsFixture();

    Qvd_ns::TIOUnit& Unit(std::uint32_t type, std::uint32_t id = 0);
    /// The far end of the unit's own connection at the port, as (unit << 16 | port); 0 for
    /// none.
    static std::uint32_t Far(Qvd_ns::TIOUnit& unit, std::uint32_t port)
    {
        return unit.GetConnectedItem(port);
    }
    static std::uint32_t Packed(Qvd_ns::TIOUnit& unit, std::uint32_t port)
    {
        return unit.GetID() << 16 | port;
    }
    static std::uint32_t Connections(Qvd_ns::TIOUnit& unit)
    {
        return unit.GetConnections()->AsVector()->Size();
    }
    static std::uint32_t AutoFlag(Qvd_ns::TIOUnit& unit, std::uint32_t port);
    static std::uint32_t MappedPort(Qvd_ns::TIOUnit& unit, std::uint32_t port);
    std::uint32_t UnitCount() { return Device->GetIOUnits().Size(); }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
};

}  // namespace Testing
