#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

class IAudioIDProvider;
class ICleanFeedBus;

/// The audio system of a device, which provides its MIDI, VCA and master signals.
class IAudio
{
public:
    /// The positions of its ranges in its providers vector.
    static constexpr std::uint32_t ProviderMIDI = 0;
    static constexpr std::uint32_t ProviderVCA = 1;
    static constexpr std::uint32_t ProviderMasterPgm = 2;
    static constexpr std::uint32_t ProviderMasterAux = 3;

    virtual ~IAudio() = default;

    /// The provider at the position of the providers vector; null when there is none.
    virtual IAudioIDProvider* GetAudioProvider(std::uint32_t index) = 0;
    /// The output routings: their number, the 32-bit audio id of the one at an index, and
    /// its deletion.
    virtual std::uint32_t GetOutputRoutingCount() const = 0;
    virtual std::uint32_t GetOutputRoutingAudioID(std::uint32_t index) const = 0;
    virtual void DeleteOutputRouting(std::uint32_t index) = 0;
    /// The first audio id an output routing assigns to the unit, the routings searched from
    /// the last to the first; 0 when none assigns one.
    virtual std::uint32_t GetRoutedAudioID(std::uint32_t /*unitID*/) const { return 0; }
    /// The clean-feed buses of the device's mixers.
    virtual std::vector<ICleanFeedBus*> GetCleanFeedBuses() = 0;

    /// What a new family device sets up: the default labels, the input pools and the number
    /// of mute logics.
    virtual void InitDefaultLabels() = 0;
    /// Appends an input pool with the id and label.
    virtual void AddInputPool(std::uint32_t id, Platform::UStringView label) = 0;
    virtual std::uint32_t GetInputPoolCount() const = 0;
    virtual void ResizeMuteLogics(std::uint32_t count) = 0;
};

}  // namespace Qvd_ns
