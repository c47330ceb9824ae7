// The global logics of a device: their state reports and the switch command, written and read
// byte by byte from the device's protocol table, so that a misreading on the program's side
// shows.

#include "SimDevice.h"

namespace Devsim_ns {

namespace {

constexpr std::size_t GLRecordBytes = 176;
constexpr std::size_t GLGuardOffset = 8;
constexpr std::size_t GLProjectOffset = 12;
constexpr std::size_t GLCommandKindOffset = 16;
constexpr std::uint8_t GLCommandKind[6] = {0x03, 0x00, 0x11, 0x50, 0x00, 0x00};
constexpr std::size_t GLReportKindOffset = 18;
constexpr std::uint8_t GLReportKind[4] = {0x00, 0x00, 0x50, 0x11};
constexpr std::size_t GLIndexOffset = 22;
constexpr std::size_t GLStateOffset = 24;
constexpr std::size_t GLLenOffset = 172;
// The bytes from the guard to the state.
constexpr std::uint8_t GLCommandBytes = 17;

std::uint32_t GLLittle32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

}  // namespace

void TSimDevice::BroadcastGlobalLogicState(std::uint32_t projectID,
                                           std::uint16_t index,
                                           std::uint8_t value)
{
    std::vector<std::uint8_t> record(GLRecordBytes, 0);
    for (std::size_t k = 0; k < 4; ++k) {
        // The sender in host order, little-endian on every platform this runs on.
        record[k] = static_cast<std::uint8_t>(FIdentity.IP >> (8 * k));
        record[GLProjectOffset + k] = static_cast<std::uint8_t>(projectID >> (24 - 8 * k));
        record[GLReportKindOffset + k] = GLReportKind[k];
    }
    record[GLIndexOffset] = static_cast<std::uint8_t>(index >> 8);
    record[GLIndexOffset + 1] = static_cast<std::uint8_t>(index);
    record[GLStateOffset] = value;
    record[GLLenOffset] = GLCommandBytes;
    if (index < GlobalLogicCount)
        FGlobalLogics[index] = value;
    FUDPV4.push_back(std::move(record));
}

void TSimDevice::ReceiveUDP(std::vector<std::uint8_t> record)
{
    FReceivedUDP.push_back(record);
    if (record.size() < GLRecordBytes
        || GLLittle32(record, GLGuardOffset) != GlobalLogicSwitchGuard)
        return;
    for (std::size_t k = 0; k < sizeof GLCommandKind; ++k) {
        if (record[GLCommandKindOffset + k] != GLCommandKind[k])
            return;
    }
    const auto index =
        static_cast<std::uint16_t>((record[GLIndexOffset] << 8) | record[GLIndexOffset + 1]);
    if (index >= GlobalLogicCount)
        return;
    BroadcastGlobalLogicState(GLLittle32(record, GLProjectOffset), index, record[GLStateOffset]);
}

void TSimDevice::ReceiveUDPV6(std::vector<std::uint8_t> bytes)
{
    FReceivedUDPV6.push_back(bytes);
    if (bytes.size() < ModuleCommandBytes)
        return;
    const auto big32 = [&bytes](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16)
               | (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    if (big32(0) != AssignModuleID || big32(4) != FIdentity.PID
        || bytes[8] != static_cast<std::uint8_t>(FIdentity.DID))
        return;
    std::vector<std::uint8_t> answer(bytes.begin(), bytes.begin() + 9);
    answer.push_back(static_cast<std::uint8_t>(FAssignReplyUnit >> 8));
    answer.push_back(static_cast<std::uint8_t>(FAssignReplyUnit));
    BroadcastV6(std::move(answer));
}

}  // namespace Devsim_ns
