#include "Scaling.h"

namespace Controls {

TRect ScaleRect(const TRect& rect, float factor)
{
    const auto scale = [factor](std::int32_t edge) {
        return static_cast<std::int32_t>(static_cast<float>(edge) * factor);
    };
    return {scale(rect.Left), scale(rect.Top), scale(rect.Right), scale(rect.Bottom)};
}

}  // namespace Controls
