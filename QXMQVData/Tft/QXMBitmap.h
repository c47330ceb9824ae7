#pragma once

#include <cstdint>

namespace Qvd_ns {

/// A bitmap a TFT view shows behind its controls. It starts empty; its drawing surface
/// belongs to the program's GUI part.
class TQXMBitmap
{
public:
    /// The code that releases a bitmap for good.
    static constexpr std::int32_t ReleaseCode = 3;

    TQXMBitmap() = default;
    TQXMBitmap(const TQXMBitmap&) = delete;
    TQXMBitmap& operator=(const TQXMBitmap&) = delete;
    virtual ~TQXMBitmap() = default;

    /// Gives the bitmap up; the release code 3 destroys it, other codes are ignored.
    static void Release(TQXMBitmap* bitmap, std::int32_t code)
    {
        if (code == ReleaseCode)
            delete bitmap;
    }

    bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
    std::int32_t GetWidth() const { return FWidth; }
    std::int32_t GetHeight() const { return FHeight; }

private:
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
};

}  // namespace Qvd_ns
