#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvd_ns {
struct TUnsupportedModule;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// What a device reports of itself before a transfer.
struct TDeviceIdentity
{
    std::uint16_t ControllerType = 0;
    /// 0xMMmmpprr.
    std::uint32_t Firmware = 0;
    std::uint32_t Reserved = 0;
    /// -1 when the device's answer did not carry it.
    std::int64_t ContainerVersion = -1;
};

/// The identity from the device's answer, big-endian: controller type, firmware, a word the
/// transfer does not use, and from 14 bytes on the container version.
TDeviceIdentity ParseDeviceIdentity(const std::uint8_t* data, std::size_t length);

/// The project's device type for a device type of the device records: 2 standard, 3 router,
/// 7 family device.
std::int32_t ProjectDeviceTypeOf(std::int32_t broadcastType);

/// Whether the firmware is a release (release byte 0 or 1) of another version than the
/// program's.
bool IsOtherFirmwareRelease(std::uint32_t firmware, std::uint32_t program);

/// Whether a configuration made for the project's controller may be loaded onto the one the
/// device reported.
bool ControllerFits(std::int32_t projectType,
                    std::int32_t reportedType,
                    const std::vector<std::int32_t>& loadableTo);

/// One text of at most six modules, then "..." when there are more.
Platform::UString UnsupportedModulesText(const std::vector<Qvd_ns::TUnsupportedModule>& modules);

/// The bytes a configuration of the size has above the limit; 0 when it fits or no limit is
/// known (a limit of 0 or below).
std::int64_t ConfigSizeExcess(std::int64_t size, std::int64_t limit);

}  // namespace Quorvel_ns
