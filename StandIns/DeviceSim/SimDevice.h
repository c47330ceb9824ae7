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
};

/// A device as the server stand-in reaches it, with the faults a test may ask of it. Each
/// knob acts on the next call that reaches the device and is then used up.
class TSimDevice
{
public:
    static constexpr std::size_t MaxNameLength = 10;

    explicit TSimDevice(TSimDeviceIdentity identity);

    const TSimDeviceIdentity& Identity() const { return FIdentity; }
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
    std::vector<std::vector<std::uint8_t>> FReceived;
    std::optional<Platform::Com::HRESULT> FFailure;
    std::optional<std::int32_t> FOddState;
    bool FNeverAnswer = false;
};

}  // namespace Devsim_ns
