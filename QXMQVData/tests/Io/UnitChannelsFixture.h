#pragma once

// A family device of a project on the fixture database, with the units of its channel part
// and of the older channel part the channel part is exchanged from; and a newer copy of the
// fixture's data set in which the channel part's first logic input has another association
// and its first logic output another default label.

#include "../Project/ProjectFixture.h"

#include <Platform/Text/UString.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Hwinfo_ns {
class THWPartInfo;
}

namespace Testing {

class UnitChannelsFixture : public ProjectFixture
{
protected:
    /// The channel part; the older channel part; the I/O card, whose control mode has no
    /// audio.
    static constexpr std::uint32_t ChannelPart = 22;
    static constexpr std::uint32_t OldChannelPart = 26;
    static constexpr std::uint32_t CardPart = 11;
    /// The part of every level scale, with the ports of its channels and logic.
    static constexpr std::uint32_t LevelsPart = 27;
    /// The channel part's modes: basic, and with its extra block.
    static constexpr std::uint32_t BasicBits = 1;
    static constexpr std::uint32_t ExtraBits = 3;
    /// The fixture's data set and its newer copy.
    static constexpr std::uint32_t FixtureVersion = 0x08020000;
    static constexpr std::uint32_t CopyVersion = 0x08020100;
    static constexpr std::uint32_t Out = Qvd_ns::TIOUnit::OutputChannelBit;

    UnitChannelsFixture();
    ~UnitChannelsFixture() override;

    Qvd_ns::TIOUnit& Unit(std::uint32_t type, std::uint32_t id = 0);
    /// The part of the type in the data set of the version.
    Hwinfo_ns::THWPartInfo* PartOf(std::uint32_t version, std::uint32_t type);
    /// The newer copy of the fixture's data set, made on the first call; the fixture's data
    /// set stays the active one.
    void AddNewerDataSet();

    /// The first address of the unit's range of its input (signal 1) or output (signal 2)
    /// signal.
    static std::uint32_t Base(Qvd_ns::TIOUnit& unit, bool output);
    /// The channel of the id; null for none.
    static Qvd_ns::TIOChannel* Channel(Qvd_ns::TIOUnit& unit, std::uint32_t id);
    /// The ids of the unit's channels, relative to their range's base, outputs with Out.
    static std::vector<std::uint32_t> ChannelIDs(Qvd_ns::TIOUnit& unit);
    static std::vector<Platform::UString> Labels(Qvd_ns::IQVObjectVec& vector);
    static std::vector<std::uint32_t> IDs(Qvd_ns::IQVObjectVec& vector);
    static std::vector<std::uint32_t> Formats(Qvd_ns::TIOUnit& unit);
    /// The ids of the device's output routings.
    std::vector<std::uint32_t> RoutingIDs();
    /// The source end of a new link of the project, set to the signal.
    Qvd_ns::TAudioID& LinkFrom(std::uint32_t signal);
    /// The id of the channel's signal of the sub-channel; 0 for none.
    static std::uint32_t SignalOf(Qvd_ns::TIOChannel& channel, std::uint32_t sub);

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
};

}  // namespace Testing
