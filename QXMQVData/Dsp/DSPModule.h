#pragma once

#include <QXMQVData/Dsp/DSPResource.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

/// The two channel counters of a DSP module: [0] input channels, [1] output channels.
class TDSPModuleChannels
{
public:
    static constexpr std::int32_t IndexIn = 0;
    static constexpr std::int32_t IndexOut = 1;
    static constexpr std::int32_t CounterCount = 2;

    TDSPModuleChannels() = default;
    TDSPModuleChannels(std::int32_t channelsIn, std::int32_t channelsOut)
        : FCounters{channelsIn, channelsOut}
    {}
    virtual ~TDSPModuleChannels() = default;
    TDSPModuleChannels(const TDSPModuleChannels&) = default;
    TDSPModuleChannels& operator=(const TDSPModuleChannels&) = default;

    /// 1.0 plus each counter's share of its limit; a counter without limit counts 1.0.
    virtual double GetLoad(TDSPModuleChannels limits) const;
    /// What the channels have left after the used ones, each weighted by this counter's share
    /// of its limit; 0.0 as soon as a used counter is over its limit. A counter without limit
    /// adds nothing, as the resource counters skip theirs.
    virtual double GetWeightedRest(TDSPModuleChannels used, TDSPModuleChannels limits) const;

    std::int32_t GetIn() const { return FCounters[IndexIn]; }
    std::int32_t GetOut() const { return FCounters[IndexOut]; }
    /// The counter at the index; 0 outside 0 and 1.
    std::int32_t Get(std::int32_t index) const
    {
        return index == IndexIn || index == IndexOut ? FCounters[index] : 0;
    }
    std::int32_t GetUsedCount() const { return FUsed; }

private:
    std::int32_t FCounters[CounterCount] = {0, 0};
    std::int32_t FUsed = CounterCount;
};

class IDSPProcessBlock;
class IQVObject;

/// A DSP of a fitting: the process block its placed blocks go into, with its capacity and the
/// channels its module can still take.
class IDSP
{
public:
    virtual ~IDSP() = default;

    virtual IQVObject* GetQVObject() = 0;
    virtual IDSPProcessBlock* GetProcessBlock() = 0;
    /// Makes the record the DSP's capacity and empties what was placed on it.
    virtual void SetCapacity(const Dspfunctions_ns::TDSPResource& capacity) = 0;
    /// Takes the block object over, in place of the first reserved-channel block.
    virtual void AddBlock(IDSPProcessBlock* block) = 0;
    virtual TDSPModuleChannels GetModuleChannels() = 0;
    /// The channels that the DSPs of the same module take together, this one included.
    virtual TDSPModuleChannels GetModuleUsedChannels() = 0;
    virtual TDSPModuleChannels GetFreeChannels() = 0;
    /// The larger, the more room the DSP and its module have left.
    virtual double GetFreeScore() = 0;
};

/// A hardware module that carries DSPs, as the DSP fitting asks it for them.
class TDSPModule
{
public:
    virtual ~TDSPModule() = default;

    /// The block id of the object that carries the module; 0 when it is no project object.
    virtual std::uint32_t GetModuleID() const;
    virtual std::uint32_t GetBlockID() const = 0;
    virtual std::int32_t GetDSPCount() const = 0;
    /// The channels all DSPs of the module can take together.
    virtual TDSPModuleChannels GetDSPChannelLimits() const = 0;
    /// Fills the DSP's capacity from the module's limits.
    virtual void FillDSPResources(IDSP& dsp) = 0;
};

/// The DSP modules of a device, in the order of its units.
using TDSPModuleList = std::vector<TDSPModule*>;

}  // namespace Qvd_ns
