/*
 * Holds the calculations around a transfer to a device: reading its identity answer, comparing
 * types and versions, and preparing message text and size excess. The functions keep no state and
 * can be called in any order.
 */
#include "DeviceTransfer.h"

#include <Platform/Text/Format.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr std::size_t IdentityLength = 10;
constexpr std::size_t IdentityWithContainer = 14;
constexpr std::size_t MostModulesListed = 6;

std::uint32_t BigEndianAt(const std::uint8_t* data, std::size_t at, std::size_t bytes)
{
    // Bytes 0x01 0x2C give 0x012C, which is 300. More than four bytes would push the first ones
    // out.
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < bytes; ++index)
        value = (value << 8) | data[at + index];
    return value;
}

}  // namespace

TDeviceIdentity ParseDeviceIdentity(const std::uint8_t* data, std::size_t length)
{
    TDeviceIdentity identity;
    if (!data || length < IdentityLength) {
        // A short answer keeps what it holds; the rest stays zero.
        std::uint8_t padded[IdentityLength] = {};
        if (data)
            std::copy(data, data + length, padded);
        // The padded answer has the full length, so this recurses just once. Bytes 01 02 03 give
        // type 0x0102 and firmware 0x03000000.
        return ParseDeviceIdentity(padded, IdentityLength);
    }
    identity.ControllerType = static_cast<std::uint16_t>(BigEndianAt(data, 0, 2));
    identity.Firmware = BigEndianAt(data, 2, 4);
    identity.Reserved = BigEndianAt(data, 6, 4);
    // An answer of 10 to 13 bytes leaves the version at -1.
    if (length >= IdentityWithContainer)
        identity.ContainerVersion = BigEndianAt(data, 10, 4);
    return identity;
}

std::int32_t ProjectDeviceTypeOf(std::int32_t broadcastType)
{
    switch (broadcastType) {
    case 2:
        return 3;
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 17:
        return 7;
    default:
        return 2;
    }
}

bool IsOtherFirmwareRelease(std::uint32_t firmware, std::uint32_t program)
{
    const std::uint32_t release = firmware & 0xFFu;
    // Only the upper 16 bits are compared: firmware 0x05010201 differs from program 0x05020000,
    // but not from 0x05010900.
    return release <= 1 && (firmware >> 16) != (program >> 16);
}

bool ControllerFits(std::int32_t projectType,
                    std::int32_t reportedType,
                    const std::vector<std::int32_t>& loadableTo)
{
    // The list is searched for the reported type, so the check works in one direction.
    return projectType == reportedType
           || std::find(loadableTo.begin(), loadableTo.end(), reportedType) != loadableTo.end();
}

Platform::UString UnsupportedModulesText(const std::vector<Qvd_ns::TUnsupportedModule>& modules)
{
    Platform::UString text;
    Platform::UString separator;
    std::size_t listed = 0;
    for (const Qvd_ns::TUnsupportedModule& module : modules) {
        // Checked before appending, so exactly six modules end without dots.
        if (listed == MostModulesListed) {
            text += Platform::Format(u"%s...", separator);
            break;
        }
        text += Platform::Format(u"%sModule: %s, Type: %u, ID: %u ->\n%s", separator, module.Name,
                                 module.Type, module.ID, module.Reason);
        separator = u"\n\n";
        ++listed;
    }
    return text;
}

std::int64_t ConfigSizeExcess(std::int64_t size, std::int64_t limit)
{
    return limit > 0 && size > limit ? size - limit : 0;
}

}  // namespace Quorvel_ns
