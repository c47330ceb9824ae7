// The device's broadcast records, written byte by byte from the record tables: the client
// reads them with its own decoders, so a misreading on either side shows.

#include "SimDevice.h"

#include <Platform/Text/UString.h>

namespace Devsim_ns {

namespace {

using TBytes = std::vector<std::uint8_t>;

void PutHost16(TBytes& bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutHost32(TBytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void AppendBig32(TBytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A name as its 10-byte field: 8-bit characters, NUL-padded, not terminated.
void PutName(TBytes& bytes, std::size_t offset, const Platform::UString& name)
{
    const std::string chars = Platform::UStringToCp1252(name);
    for (std::size_t i = 0; i < TSimDevice::MaxNameLength && i < chars.size(); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(chars[i]);
}

// The TUDPMsg record: FromIP at 0, the 160 payload bytes from 8, their count at 172.
constexpr std::size_t PayloadOffset = 8;
constexpr std::size_t PayloadBytes = 160;
constexpr std::size_t LenOffset = 172;
// The device broadcast inside the payload.
constexpr std::size_t MACOffset = 4;
constexpr std::size_t DIDOffset = 8;
constexpr std::size_t PIDOffset = 12;
constexpr std::size_t TSOffset = 16;
constexpr std::size_t NameOffset = 20;
constexpr std::size_t ModuleCountOffset = 30;
constexpr std::size_t ModulesOffset = 32;

// The compact binary block image of a device record: the object's block and its "Values"
// block, each headed by id, option and the size of what follows the header (big-endian).
constexpr std::uint8_t BlockHeaderBytes = 4;
constexpr std::uint8_t ValuesBytes = 4 + 1 + 4 + 4 + 10 + 10 + 4 + 1;

}  // namespace

std::vector<std::uint8_t> TSimDevice::V4BroadcastRecord() const
{
    TBytes record(V4RecordBytes, 0);
    PutHost32(record, 0, FIdentity.IP);
    const std::size_t p = PayloadOffset;
    PutHost32(record, p, V4BroadcastID);
    PutHost32(record, p + MACOffset, FIdentity.MAC);
    PutHost32(record, p + DIDOffset, FIdentity.DID);
    PutHost32(record, p + PIDOffset, FIdentity.PID);
    PutHost32(record, p + TSOffset, FIdentity.TimeStamp);
    PutName(record, p + NameOffset, FIdentity.Name);
    PutHost16(record, p + ModuleCountOffset, static_cast<std::uint16_t>(FModules.size()));
    for (std::size_t i = 0; i < FModules.size(); ++i) {
        const std::size_t entry = p + ModulesOffset + 4 * i;
        PutHost16(record, entry, FModules[i].PartNumber);
        record[entry + 2] = FModules[i].Type;
    }
    PutHost32(record, LenOffset, PayloadBytes);
    return record;
}

std::vector<std::uint8_t> TSimDevice::V6Announcement() const
{
    TBytes message;
    if (FWithoutRecord) {
        // A message of no kind the program decodes: no device view.
        AppendBig32(message, 0xFE000099u);
        message.resize(12, 0);
        return message;
    }
    AppendBig32(message, V6AnnouncementID);
    message.insert(message.end(),
                   {0x00, 0x00, 0x00, static_cast<std::uint8_t>(BlockHeaderBytes + ValuesBytes)});
    message.insert(message.end(), {0x01, 0x00, 0x00, ValuesBytes});
    AppendBig32(message, FIdentity.MAC);
    message.push_back(static_cast<std::uint8_t>(FIdentity.DID));
    AppendBig32(message, FIdentity.PID);
    AppendBig32(message, FIdentity.TimeStamp);
    TBytes names(2 * MaxNameLength, 0);
    PutName(names, 0, FIdentity.HardwareName);
    PutName(names, MaxNameLength, FIdentity.Name);
    message.insert(message.end(), names.begin(), names.end());
    AppendBig32(message, FIdentity.FirmwareVersion);
    message.push_back(static_cast<std::uint8_t>(FIdentity.DeviceType));
    return message;
}

}  // namespace Devsim_ns
