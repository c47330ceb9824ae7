#pragma once

#include <cstdint>

namespace Qvd_ns {

/// Where a channel stands in the device's snapshots: whether it is in use and which channel
/// setups include it. Its block id is the channel id it belongs to.
class ISnapshotChannelPos
{
public:
    virtual ~ISnapshotChannelPos() = default;

    virtual bool IsInUse() const = 0;
    virtual bool IncludesSetup(std::uint8_t setup) const = 0;
};

/// A channel of the device's mixer snapshots, which keeps one setting per virtual mixer.
class ISnapshotChannel
{
public:
    virtual ~ISnapshotChannel() = default;

    virtual void SetMixerCount(std::uint32_t count) = 0;
};

/// The fader channel that each virtual mixer's snapshots recall in one snapshot channel of
/// the device: one entry per mixer number, a channel id or 0.
class IMixerSnapshotChannel
{
public:
    virtual ~IMixerSnapshotChannel() = default;

    /// Whether an entry holds a channel other than the id.
    virtual bool IsTakenByOther(std::uint32_t channelID) const = 0;
    /// Clears every entry and stores the id at the mixer's ("Update SnapshotChannels").
    virtual void AssignFaderChannel(std::uint32_t channelID, std::uint8_t mixer) = 0;
    /// Every entry of the id becomes 0 ("Update SnapshotChannels").
    virtual void ClearFaderChannel(std::uint32_t channelID) = 0;
};

}  // namespace Qvd_ns
