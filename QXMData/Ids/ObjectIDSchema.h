#pragma once

#include <cstdint>

namespace Bo_ns {

/// An id schema: its kind and the range [First, Last) it hands ids from.
struct TObjectIDSchema
{
    std::uint32_t Kind = 0;
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
};

}  // namespace Bo_ns
