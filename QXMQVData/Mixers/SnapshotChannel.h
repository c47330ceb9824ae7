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

}  // namespace Qvd_ns
