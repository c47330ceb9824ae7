#pragma once

#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>

namespace Dspfunctions_ns {

/// What one piece of DSP processing costs, or what a DSP can take: eight counters in a fixed
/// index order, so that the function table, the process blocks and the DSPs add, subtract and
/// compare them counter by counter.
class TDSPResource
{
public:
    static constexpr std::int32_t IndexMemCode = 0;
    static constexpr std::int32_t IndexMemData = 1;
    static constexpr std::int32_t IndexMemPlugin = 2;
    static constexpr std::int32_t IndexTicks = 3;
    static constexpr std::int32_t IndexCount = 4;
    static constexpr std::int32_t IndexCacheMissTicks = 5;
    static constexpr std::int32_t IndexChIn = 6;
    static constexpr std::int32_t IndexChOut = 7;
    static constexpr std::int32_t CounterCount = 8;

    TDSPResource() = default;

    void Clear() { FCounters.fill(0); }
    /// The counter at the index; 0 for an index outside 0 to 7.
    std::int32_t Get(std::int32_t index) const;
    /// Stores the value at the index; an index outside 0 to 7 changes nothing.
    void Set(std::int32_t index, std::int32_t value);
    std::int32_t GetUsedCount() const { return FUsed; }

    std::int32_t GetMemCode() const { return FCounters[IndexMemCode]; }
    void SetMemCode(std::int32_t value) { FCounters[IndexMemCode] = value; }
    std::int32_t GetMemData() const { return FCounters[IndexMemData]; }
    void SetMemData(std::int32_t value) { FCounters[IndexMemData] = value; }
    std::int32_t GetMemPlugin() const { return FCounters[IndexMemPlugin]; }
    void SetMemPlugin(std::int32_t value) { FCounters[IndexMemPlugin] = value; }
    std::int32_t GetTicks() const { return FCounters[IndexTicks]; }
    void SetTicks(std::int32_t value) { FCounters[IndexTicks] = value; }
    std::int32_t GetCount() const { return FCounters[IndexCount]; }
    void SetCount(std::int32_t value) { FCounters[IndexCount] = value; }
    std::int32_t GetCacheMissTicks() const { return FCounters[IndexCacheMissTicks]; }
    void SetCacheMissTicks(std::int32_t value) { FCounters[IndexCacheMissTicks] = value; }
    std::int32_t GetChIn() const { return FCounters[IndexChIn]; }
    void SetChIn(std::int32_t value) { FCounters[IndexChIn] = value; }
    std::int32_t GetChOut() const { return FCounters[IndexChOut]; }
    void SetChOut(std::int32_t value) { FCounters[IndexChOut] = value; }

    /// Counter-wise, wrapping around in 32 bits.
    friend TDSPResource operator+(const TDSPResource& a, const TDSPResource& b);
    friend TDSPResource operator-(const TDSPResource& a, const TDSPResource& b);
    TDSPResource& operator+=(const TDSPResource& b);
    /// Every counter but CacheMissTicks, which is no limit of its own, strictly smaller.
    friend bool operator<(const TDSPResource& a, const TDSPResource& b);
    /// Every counter but CacheMissTicks smaller or equal.
    friend bool operator<=(const TDSPResource& a, const TDSPResource& b);

    /// 1.0 plus the share of the limit that each of the counters MemCode to CacheMissTicks
    /// takes; a counter without limit counts as used up (1.0). The channels take no part.
    double GetLoad(const TDSPResource& limits) const;
    /// What this capacity has left after the used counters, each weighted by this counter's
    /// share of its limit: over MemCode to CacheMissTicks, or all eight with allCounters.
    /// Counters without limit add nothing.
    double
    GetWeightedRest(const TDSPResource& used, const TDSPResource& limits, bool allCounters) const;
    /// The counters as the fitting's trace lines show them.
    Platform::UString GetTraceText() const;

private:
    std::array<std::int32_t, CounterCount> FCounters{};
    std::int32_t FUsed = CounterCount;
};

}  // namespace Dspfunctions_ns
