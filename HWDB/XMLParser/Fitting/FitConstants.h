#pragma once

#include <cstdint>

namespace Hwinfo_ns {

// The resource ids the fitting knows by name: the database's string hashes of
// "RESOURCE.DAIN", "RESOURCE.DAOUT" and "OBJECTID".
constexpr std::uint32_t RESOURCEID_DAIN = 0x13E33DE9;
constexpr std::uint32_t RESOURCEID_DAOUT = 0x199BAE7B;
constexpr std::uint32_t RESOURCEID_OBJECTID = 0x0C3B68E5;

// The flag bits of a value request to a fit part. A fitting request answers what is not
// known yet as undefined (else as not applicable); the evaluator passes it on.
constexpr std::uint32_t FIT_REQUEST = 0x2000000;
/// Of the sums only the demands (negative values).
constexpr std::uint32_t FIT_DEMANDS_ONLY = 0x4000000;
/// Of the sums only the supplies (positive values).
constexpr std::uint32_t FIT_SUPPLIES_ONLY = 0x8000000;
/// Neither the data set's defines first nor the unit's properties last.
constexpr std::uint32_t FIT_LOCAL_ONLY = 0x10000000;

/// The flags word of the fitting's trace lines.
constexpr std::uint32_t FIT_TRACE = 0x8000005;

}  // namespace Hwinfo_ns
