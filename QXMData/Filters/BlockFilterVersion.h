#pragma once

#include <cstdint>

namespace Bo_ns {

/// The version values a filter carries through a walk, and whether it reports progress.
struct TBlockFilterVersion
{
    std::uint32_t Values[7] = {};
    bool Progress = false;
};

}  // namespace Bo_ns
