#pragma once

#include <cstdint>

namespace Qvd_ns {
class ILogicID;
}

namespace Qvlogic_ns {

/// What the logic-source picker tells its tree builder; the builder copies it at every start.
struct TLogicTreeSettings
{
    // The setup flags.
    static constexpr std::uint32_t SetUp = 0x2;
    static constexpr std::uint32_t AllDevicesListed = 0x8000;
    static constexpr std::uint32_t FlankOffered = 0x10000;
    static constexpr std::uint32_t PanelOffered = 0x20000;
    /// No progress reported yet.
    static constexpr std::uint32_t NoProgress = 0xFFFFFFFF;

    /// The picker that owns the record.
    void* Frame = nullptr;
    /// The value whose node is focused when the build ends.
    std::uint32_t FocusValue = 0;
    /// The destination's current value; null stands for the shared unassigned id.
    Qvd_ns::ILogicID* CurrentValue = nullptr;
    bool HideUnlabeled = false;
    std::uint32_t LastProgress = NoProgress;
    std::uint32_t DeviceNumber = 0;
    std::uint32_t SetupFlags = 0;
    bool Rebuild = false;

    bool AllDevices() const { return (SetupFlags & AllDevicesListed) != 0; }
};

}  // namespace Qvlogic_ns
