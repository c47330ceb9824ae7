#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

/// One finding of a fit, as the fit parts and connections append it to the fitter's result
/// queue. A plain record: a copy takes every field.
struct TIOUnitFitResult
{
    static constexpr std::int32_t OkKind = 0;
    static constexpr std::int32_t InfoKind = 1;
    /// The first error kind: the fitter's own errors (a redundancy surplus, a fit that did not
    /// settle).
    static constexpr std::int32_t ErrorKind = 10;
    static constexpr std::int32_t UnevaluableRuleKind = 11;
    static constexpr std::int32_t ShortageKind = 12;
    static constexpr std::int32_t ViolatedRuleKind = 13;
    static constexpr std::int32_t NoCapacityKind = 14;
    static constexpr std::int32_t TooSmallKind = 15;

    /// What was found: 11 to 13 by a part, 14 and 15 by a connection, the others by the
    /// fitter; -1 for an empty result.
    std::int32_t Kind = -1;
    /// The part or connection the result names (for kind 15 end A's part id × 65536 +
    /// interface A).
    std::uint32_t FirstReference = 0;
    /// Kind 15 only: end B's part id × 65536 + interface B.
    std::uint32_t SecondReference = 0;
    /// The resource id.
    std::uint32_t Resource = 0;
    std::int32_t Value = 0;
    Platform::UString Text;
    /// The order key of the result list.
    std::int32_t Ranking = 0;
};

}  // namespace Hwinfo_ns
