/*
 * Init releases old pixels before checking sizes, so rejected sizes leave an empty record.
 */
#include "DIBHelper.h"

namespace Controls {

void TDIBINFOS::Init(std::int32_t width, std::int32_t height, std::int32_t bytesPerLine)
{
    Free();
    if (width <= 0 || height <= 0 || bytesPerLine <= 0)
        return;
    Width = width;
    Height = height;
    BytesPerLine = bytesPerLine;
    // Widened before multiplying: 40000 rows of 60000 bytes exceed a signed 32-bit product.
    Size = static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerLine);
    Bits = std::make_unique<std::uint8_t[]>(Size);  // value-initialised: zeroed
}

void TDIBINFOS::Free()
{
    Bits.reset();
    Width = Height = BytesPerLine = 0;
    Size = 0;
}

}  // namespace Controls
