#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Qvd_ns {

/// A bitmap a TFT view shows behind its controls: 32-bit ARGB pixels, row after row. It
/// starts empty; the program's GUI part draws into it and copies it to the screen. Whoever
/// reads or writes the pixels holds its lock, since the painter's render thread reads while
/// the main thread fills it.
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

    std::mutex& GetLock() { return FLock; }

    bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
    std::int32_t GetWidth() const { return FWidth; }
    std::int32_t GetHeight() const { return FHeight; }

    /// Transparent pixels of the new size; a size below 1 in either direction empties the
    /// bitmap. Either way it is no longer dormant.
    void SetSize(std::int32_t width, std::int32_t height)
    {
        if (width <= 0 || height <= 0) {
            width = 0;
            height = 0;
        }
        FWidth = width;
        FHeight = height;
        FPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        FDormant = false;
    }
    /// Forgets the picture, so that it is drawn again before it is shown.
    void Clear() { SetSize(0, 0); }

    std::uint32_t* GetPixels() { return FPixels.data(); }
    const std::uint32_t* GetPixels() const { return FPixels.data(); }

    const Platform::UString& GetName() const { return FName; }
    void SetName(Platform::UStringView name) { FName = Platform::UString(name); }

    /// A dormant bitmap holds a finished picture that only gets copied.
    bool IsDormant() const { return FDormant; }
    void SetDormant(bool dormant) { FDormant = dormant; }
    /// Whether the picture is there to be copied.
    bool IsCached() const { return FDormant && !IsEmpty(); }

private:
    std::mutex FLock;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    Platform::UString FName;
    bool FDormant = false;
};

}  // namespace Qvd_ns
