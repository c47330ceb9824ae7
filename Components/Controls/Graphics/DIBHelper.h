#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Controls {

/// A renderer layer's pixel record: its size and the pixel memory it owns. Initialising
/// zeroes it, and so does freeing.
struct TDIBINFOS
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BytesPerLine = 0;
    std::unique_ptr<std::uint8_t[]> Bits;
    std::size_t Size = 0;

    /// Frees the pixels, then makes a zeroed buffer of height × bytesPerLine bytes.
    void Init(std::int32_t width, std::int32_t height, std::int32_t bytesPerLine);
    /// Frees the pixels and zeroes every field.
    void Free();
};

}  // namespace Controls
