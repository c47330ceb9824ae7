#pragma once

// Two family devices of a project on the fixture database, whose units are test units with
// channels: the links between them live in the project's global data.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestChannel.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <cstdint>
#include <memory>

namespace Testing {

/// The fixture database's parts: the MADI card in its two formats, the card with the
/// 64-channel format only, the Interlink card, a card that carries no links.
inline constexpr std::uint32_t MadiPart = 40;
inline constexpr std::uint32_t Madi64Part = 41;
inline constexpr std::uint32_t InterlinkPart = 42;
inline constexpr std::uint32_t PlainPart = 43;
/// The MADI card's mode bits in its 64- and its 56-channel format.
inline constexpr std::uint32_t Madi64Bits = 0x6;
inline constexpr std::uint32_t Madi56Bits = 0x2;
/// "IOType" of the channels.
inline constexpr std::int32_t MadiIO = 14;
inline constexpr std::int32_t InterlinkInIO = 15;
inline constexpr std::int32_t InterlinkOutIO = 16;
inline constexpr std::int32_t PlainIO = 1;

class DeviceLinksFixture : public ProjectFixture
{
protected:
    DeviceLinksFixture();
    ~DeviceLinksFixture() override;

    Qvd_ns::TNetDevice* NewDevice();
    /// A unit of the part on the device with inputs and outputs of the IO type at
    /// consecutive addresses (id * 0x40 on), in the mode bits.
    TTestUnit& AddUnit(Qvd_ns::TNetDevice& device,
                       std::uint32_t id,
                       std::uint32_t partType,
                       std::int32_t ioType,
                       std::uint32_t inputs,
                       std::uint32_t outputs,
                       std::uint32_t modeBits = 0,
                       bool stereo = false);
    Qvd_ns::TDeviceLinks& Links();
    /// The first audio id of the unit's input or output at the index.
    static Qvd_ns::TAudioID& ID(TTestUnit& unit, bool output, std::uint32_t index);
    static TTestChannel& Channel(TTestUnit& unit, bool output, std::uint32_t index);
    /// A candidate from the source's first output to the target's first input.
    std::unique_ptr<Qvd_ns::TDeviceLink>
    Candidate(TTestUnit& source, TTestUnit& target, std::int32_t type, bool bidirectional = false);
    Qvd_ns::TDeviceLink* LinkAt(std::uint32_t index);

    TTestDeviceClasses Classes;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::TNetDevice* First = nullptr;
    Qvd_ns::TNetDevice* Second = nullptr;
};

}  // namespace Testing
