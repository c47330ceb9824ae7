#pragma once

#include <QXMData/Containers/BVVector.h>

#include <cstdint>

namespace Qvd_ns {

class IQVObject;

/// Where a channel stands in the device's snapshots: whether it is in use and which channel
/// setups include it. Its block id is the channel id it belongs to.
class ISnapshotChannelPos
{
public:
    virtual ~ISnapshotChannelPos() = default;

    virtual bool IsInUse() const = 0;
    virtual bool IncludesSetup(std::uint8_t setup) const = 0;
};

/// One row of the device's channel map for mixer snapshots: the fader channel that each
/// virtual mixer's snapshots recall in it, one entry per mixer number, a channel id or 0.
class IMixerSnapshotChannel
{
public:
    virtual ~IMixerSnapshotChannel() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The entries themselves, which editors change directly.
    virtual Bo_ns::TBVVector<std::uint16_t>& GetMixersChannelID() = 0;
    /// New entries are 0, entries beyond the count are dropped; no undo step.
    virtual void SetMixerCount(std::uint32_t count) = 0;
    /// Every entry of the id becomes 0 ("Update SnapshotChannels").
    virtual void ClearFaderChannel(std::uint16_t channelID) = 0;
    /// Whether an entry holds a channel other than the id.
    virtual bool IsTakenByOther(std::uint16_t channelID) const = 0;
    /// Clears every entry and stores the id at the mixer's, growing the row to reach it
    /// ("Update SnapshotChannels").
    virtual void AssignFaderChannel(std::uint16_t channelID, std::uint8_t mixer) = 0;
};

}  // namespace Qvd_ns
