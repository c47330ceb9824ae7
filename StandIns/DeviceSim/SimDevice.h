#pragma once

#include <Platform/Base/Variant.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Qxmcslib_ns {
class TDeviceAddr;
}  // namespace Qxmcslib_ns

namespace Devsim_ns {

/// Who a simulated device is.
struct TSimDeviceIdentity
{
    std::uint32_t PID = 0;
    std::uint32_t DID = 0;
    std::uint32_t MAC = 0;
    std::uint32_t IP = 0;
    Platform::UString Name;  // at most 10 characters, as the device records hold
    std::uint32_t FirmwareVersion = 0;
    std::int32_t DeviceType = 0;
    Platform::UString HardwareName;  // at most 10 characters
    std::uint32_t TimeStamp = 0;
};

/// A module fitted in a simulated device, as its broadcasts list it.
struct TSimModule
{
    std::uint16_t PartNumber = 0;
    std::uint8_t Type = 0;

    bool operator==(const TSimModule&) const = default;
};

/// A device as the server stand-in reaches it, with the faults a test may ask of it. Each
/// knob acts on the next call that reaches the device and is then used up.
class TSimDevice
{
public:
    static constexpr std::size_t MaxNameLength = 10;
    /// The module entries a V4 broadcast has room for.
    static constexpr std::size_t MaxModules = 32;
    /// The bytes of one record of the V4 broadcast list.
    static constexpr std::size_t V4RecordBytes = 176;
    static constexpr std::uint32_t V4BroadcastID = 0x06061999u;
    static constexpr std::uint32_t V6AnnouncementID = 0xFE062005u;

    explicit TSimDevice(TSimDeviceIdentity identity);

    const TSimDeviceIdentity& Identity() const { return FIdentity; }
    /// Modules beyond the 32 a broadcast can list are left out.
    void SetModules(std::vector<TSimModule> modules);
    const std::vector<TSimModule>& Modules() const { return FModules; }

    /// The device's record of the V4 broadcast list: a TUDPMsg from the device's address
    /// whose payload is the device broadcast, numbers in host order.
    std::vector<std::uint8_t> V4BroadcastRecord() const;
    /// The bytes of the device's V6 announcement: the message id big-endian, then the
    /// device record's block image.
    std::vector<std::uint8_t> V6Announcement() const;
    /// Whether an address names this device: by its ids when both are given, else by its
    /// IP address, else by the low 24 bits of its MAC.
    bool Matches(const Qxmcslib_ns::TDeviceAddr& address) const;

    /// The blocks the device received, in order.
    const std::vector<std::vector<std::uint8_t>>& Received() const { return FReceived; }
    void Receive(std::vector<std::uint8_t> block) { FReceived.push_back(std::move(block)); }

    void FailNextCall(Platform::Com::HRESULT result) { FFailure = result; }
    void AnswerNextCallWithState(std::int32_t state) { FOddState = state; }
    void NeverAnswerNextCall() { FNeverAnswer = true; }
    std::optional<Platform::Com::HRESULT> TakeFailure();
    std::optional<std::int32_t> TakeOddState();
    bool TakeNeverAnswer();

private:
    TSimDeviceIdentity FIdentity;
    std::vector<TSimModule> FModules;
    std::vector<std::vector<std::uint8_t>> FReceived;
    std::optional<Platform::Com::HRESULT> FFailure;
    std::optional<std::int32_t> FOddState;
    bool FNeverAnswer = false;
};

}  // namespace Devsim_ns
