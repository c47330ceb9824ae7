#pragma once

#include <cstdint>

namespace Platform::Ui {

/// A position in a control's coordinates, in pixels.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(TPoint, TPoint) = default;
};

}  // namespace Platform::Ui
