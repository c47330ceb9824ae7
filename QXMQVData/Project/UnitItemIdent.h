#pragma once

#include <cstdint>

namespace Qvd_ns {

/// Names a unit of the project by its device's number and its own number; 0 names none.
struct TUnitItemIdent
{
    std::uint8_t Device = 0;
    std::uint16_t Unit = 0;
};

}  // namespace Qvd_ns
