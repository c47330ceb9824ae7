#include "SimDevice.h"

#include <QXMCSLib/DeviceAddr.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Devsim_ns {

TSimDevice::TSimDevice(TSimDeviceIdentity identity)
    : FIdentity(std::move(identity))
{
    if (FIdentity.Name.size() > MaxNameLength)
        FIdentity.Name.resize(MaxNameLength);
    if (FIdentity.HardwareName.size() > MaxNameLength)
        FIdentity.HardwareName.resize(MaxNameLength);
}

void TSimDevice::SetModules(std::vector<TSimModule> modules)
{
    if (modules.size() > MaxModules)
        modules.resize(MaxModules);
    FModules = std::move(modules);
}

bool TSimDevice::Matches(const Qxmcslib_ns::TDeviceAddr& address) const
{
    if (address.GetPID() != 0 && address.GetDID() != 0)
        return address.GetPID() == FIdentity.PID && address.GetDID() == FIdentity.DID;
    if (address.GetIP() != 0)
        return address.GetIP() == FIdentity.IP;
    return (address.GetMAC() & 0xFFFFFF) == (FIdentity.MAC & 0xFFFFFF);
}

namespace {

// The block form of the protocol tables: length, transfer id, id (low byte first), data
// padded to at least eight bytes.
std::vector<std::uint8_t>
EncodeBlock(std::uint32_t id, const std::vector<std::uint8_t>& data, std::uint8_t transferID)
{
    std::vector<std::uint8_t> bytes;
    bytes.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(data.size(), 255)));
    bytes.push_back(transferID);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(id >> shift));
    bytes.insert(bytes.end(), data.begin(), data.begin() + std::min<std::size_t>(data.size(), 255));
    if (bytes.size() < 14)
        bytes.resize(14, 0);
    return bytes;
}

}  // namespace

void TSimDevice::Receive(std::vector<std::uint8_t> block)
{
    FReceived.push_back(block);
    if (FNoAnswers || block.size() < 6)
        return;
    const std::uint32_t id = block[2] | (block[3] << 8) | (block[4] << 16)
                             | (static_cast<std::uint32_t>(block[5]) << 24);
    std::vector<std::uint8_t> data(
        block.begin() + 6, block.begin() + 6 + std::min<std::size_t>(block[0], block.size() - 6));
    const auto answer = FAnswers.find(id);
    if (answer == FAnswers.end()) {
        if (!ReceiveTransfer(id, data, block[1]) && id == DeviceInfoID)
            SendBlock(DeviceInfoID, V6Announcement(), block[1]);
        return;
    }
    if (const auto fixed = FAnswerData.find(id); fixed != FAnswerData.end())
        data = fixed->second;
    if (FCorruptByte >= 0 && static_cast<std::size_t>(FCorruptByte) < data.size())
        data[FCorruptByte] ^= 0xFF;
    SendBlock(answer->second, std::move(data), block[1]);
}

void TSimDevice::SetAnswer(std::uint32_t requestID, std::uint32_t answerID)
{
    FAnswers[requestID] = answerID;
    FAnswerData.erase(requestID);
}

void TSimDevice::SetAnswer(std::uint32_t requestID,
                           std::uint32_t answerID,
                           std::vector<std::uint8_t> data)
{
    FAnswers[requestID] = answerID;
    FAnswerData[requestID] = std::move(data);
}

void TSimDevice::SendBlock(std::uint32_t id,
                           std::vector<std::uint8_t> data,
                           std::uint8_t transferID)
{
    ++FSentCount;
    if (FSentCount == FDropAt)
        return;
    FSent.push_back(EncodeBlock(id, data, transferID));
}

void TSimDevice::SendSetupName(std::uint32_t group, std::uint8_t setupId, const std::string& name)
{
    std::string text = name;
    text.resize(12, ' ');
    for (std::uint8_t part = 0; part < 2; ++part) {
        std::vector<std::uint8_t> data = {setupId, part};
        data.insert(data.end(), text.begin() + part * 6, text.begin() + part * 6 + 6);
        SendBlock((group << 16) | 0x0001, std::move(data));
    }
}

void TSimDevice::SendFaderName(std::uint16_t channel, const std::string& name)
{
    std::string text = name;
    text.resize(16, ' ');
    for (std::uint8_t part = 0; part < 4; ++part) {
        std::vector<std::uint8_t> data = {static_cast<std::uint8_t>(channel >> 8),
                                          static_cast<std::uint8_t>(channel), part, 0};
        data.insert(data.end(), text.begin() + part * 4, text.begin() + part * 4 + 4);
        SendBlock(0x11140001, std::move(data));
    }
}

void TSimDevice::SendErrorMessage(std::uint16_t code, std::uint8_t severity)
{
    SendBlock(0x0F100000u | code, {severity, static_cast<std::uint8_t>(code >> 8),
                                   static_cast<std::uint8_t>(code), 0, 0, 0, 0, 0});
}

namespace {

std::vector<std::uint8_t> ErrorData(std::uint16_t code, std::uint8_t severity)
{
    return {
        severity, static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code), 0, 0, 0, 0,
        0};
}

}  // namespace

void TSimDevice::BroadcastErrorMessageV4(std::uint16_t code, std::uint8_t severity)
{
    std::vector<std::uint8_t> record(176, 0);
    const std::uint32_t ip = FIdentity.IP;
    const std::uint32_t id = 0x0F100000u | code;
    for (int k = 0; k < 4; ++k) {
        // Host order is little-endian on every platform this runs on.
        record[k] = static_cast<std::uint8_t>(ip >> (8 * k));
        record[18 + k] = static_cast<std::uint8_t>(id >> (8 * k));
    }
    record[16] = 8;
    const auto data = ErrorData(code, severity);
    std::copy(data.begin(), data.end(), record.begin() + 22);
    record[172] = 30;  // payload bytes
    FUDPV4.push_back(std::move(record));
}

void TSimDevice::BroadcastErrorMessageV6(std::uint16_t code, std::uint8_t severity)
{
    std::vector<std::uint8_t> bytes = {0xFE, 0x00, 0x00, 0x02};
    const auto data = ErrorData(code, severity);
    bytes.insert(bytes.end(), data.begin(), data.end());
    FUDPV6.push_back(std::move(bytes));
}

std::vector<std::vector<std::uint8_t>> TSimDevice::TakeSent(std::size_t most)
{
    if (FSent.size() <= most)
        return std::exchange(FSent, {});
    const auto end = FSent.begin() + static_cast<std::ptrdiff_t>(most);
    std::vector<std::vector<std::uint8_t>> taken(std::make_move_iterator(FSent.begin()),
                                                 std::make_move_iterator(end));
    FSent.erase(FSent.begin(), end);
    return taken;
}

void TSimDevice::Connected()
{
    for (const auto& action : FOnConnect)
        action(*this);
}

std::optional<Platform::Com::HRESULT> TSimDevice::TakeFailure()
{
    return std::exchange(FFailure, std::nullopt);
}

std::optional<std::int32_t> TSimDevice::TakeOddState()
{
    return std::exchange(FOddState, std::nullopt);
}

bool TSimDevice::TakeNeverAnswer()
{
    return std::exchange(FNeverAnswer, false);
}

}  // namespace Devsim_ns
