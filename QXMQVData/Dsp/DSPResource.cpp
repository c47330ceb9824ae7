/*
 * Does arithmetic and comparisons on a fixed set of resource counters held in one array. Sums and
 * differences run over the whole array and wrap around, while the comparisons leave out the
 * cache-miss ticks. Two further methods turn the counters into weighted figures against a set of
 * limits, where a limit of zero gets special treatment to avoid a division by zero.
 */
#include "DSPResource.h"

#include <Platform/Text/Format.h>

namespace Dspfunctions_ns {

namespace {

// The channel counters take part in the comparisons; only the cache-miss ticks do not.
constexpr std::array<std::int32_t, 7> ComparedCounters = {
    TDSPResource::IndexMemCode, TDSPResource::IndexMemData, TDSPResource::IndexMemPlugin,
    TDSPResource::IndexTicks,   TDSPResource::IndexCount,   TDSPResource::IndexChIn,
    TDSPResource::IndexChOut};

// Unsigned arithmetic makes the wrap-around defined.
std::int32_t WrappedSum(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappedDifference(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// An index out of range reads as 0, and Set ignores it, so callers may pass an unchecked counter
// number.
std::int32_t TDSPResource::Get(std::int32_t index) const
{
    if (index < 0 || index >= CounterCount)
        return 0;
    return FCounters[static_cast<std::size_t>(index)];
}

void TDSPResource::Set(std::int32_t index, std::int32_t value)
{
    if (index < 0 || index >= CounterCount)
        return;
    FCounters[static_cast<std::size_t>(index)] = value;
}

TDSPResource operator+(const TDSPResource& a, const TDSPResource& b)
{
    TDSPResource sum = a;
    sum += b;
    return sum;
}

// Counters may go negative: 3 free minus 5 used gives -2, which shows an overdrawn resource.
TDSPResource operator-(const TDSPResource& a, const TDSPResource& b)
{
    TDSPResource difference;
    for (std::size_t index = 0; index < a.FCounters.size(); ++index)
        difference.FCounters[index] = WrappedDifference(a.FCounters[index], b.FCounters[index]);
    return difference;
}

TDSPResource& TDSPResource::operator+=(const TDSPResource& b)
{
    for (std::size_t index = 0; index < FCounters.size(); ++index)
        FCounters[index] = WrappedSum(FCounters[index], b.FCounters[index]);
    return *this;
}

// True only if each compared counter is smaller, so one equal counter is enough for false. This is
// no total order: of two resources, neither may be less than the other, which makes it unfit for
// sorting.
bool operator<(const TDSPResource& a, const TDSPResource& b)
{
    for (const std::int32_t index : ComparedCounters)
        if (a.Get(index) >= b.Get(index))
            return false;
    return true;
}

// Lets counters be equal, so a use that exactly fills the capacity still fits.
bool operator<=(const TDSPResource& a, const TDSPResource& b)
{
    for (const std::int32_t index : ComparedCounters)
        if (a.Get(index) > b.Get(index))
            return false;
    return true;
}

// Adds the used fractions to a start value of 1. A counter with limit 0 adds 1.0, as if it were
// full; one with 50 of 100 adds 0.5.
double TDSPResource::GetLoad(const TDSPResource& limits) const
{
    double load = 1.0;
    for (std::int32_t index = IndexMemCode; index <= IndexCacheMissTicks; ++index) {
        const std::int32_t limit = limits.Get(index);
        load += limit == 0 ? 1.0 : static_cast<double>(Get(index)) / static_cast<double>(limit);
    }
    return load;
}

// Weights what is left of each counter by its share of the limit: 50 own, 20 used and a limit of
// 100 give 30 * 0.5 = 15, while 70 used gives -10. Counters without a limit add nothing.
double TDSPResource::GetWeightedRest(const TDSPResource& used,
                                     const TDSPResource& limits,
                                     bool allCounters) const
{
    // The channel counters are included only on request.
    const std::int32_t last = allCounters ? IndexChOut : IndexCacheMissTicks;
    double rest = 0.0;
    for (std::int32_t index = IndexMemCode; index <= last; ++index) {
        const std::int32_t limit = limits.Get(index);
        if (limit == 0)
            continue;
        const double own = static_cast<double>(Get(index));
        rest += (own - static_cast<double>(used.Get(index))) * (own / static_cast<double>(limit));
    }
    return rest;
}

Platform::UString TDSPResource::GetTraceText() const
{
    // The arguments must stay in the order of the placeholders; the cache-miss ticks are the
    // number in brackets.
    return Platform::Format(u"#%3d MCPI:%5d MDPI:%5d MPlug:%5d Ticks:%5d(%d) CIn:%3d COut:%3d",
                            GetCount(), GetMemCode(), GetMemData(), GetMemPlugin(), GetTicks(),
                            GetCacheMissTicks(), GetChIn(), GetChOut());
}

}  // namespace Dspfunctions_ns
