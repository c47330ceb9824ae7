#pragma once

#include <QPixmap>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Qxm_ctrls {

/// The resource names of the colour list's icons (type "BITMAP", 16 x 16, magenta marks the
/// transparent pixels).
inline constexpr std::string_view ColorIconNone = "COLORICON_NONE";
inline constexpr std::string_view ColorIconColorOn = "COLORICON_COLORON";
inline constexpr std::string_view ColorIconNoSel = "COLORICON_NOSEL";
inline constexpr std::string_view IconDropDown = "ICON_DROPDOWN";
inline constexpr std::string_view ColorIconSelected = "COLORICON_SELECTED";
inline constexpr std::string_view ColorIconBlinkOff = "COLORICON_BLINK_OFF";
inline constexpr std::string_view ColorIconBlinkOn = "COLORICON_BLINK_ON";

/// The colour used as the transparent key of the icons and swatches.
inline constexpr std::uint32_t TransparentKeyColor = 0xFF00FF;

/// 16 x 16 pictures named by their position, as the colour grid paints them.
class TColorImageList
{
public:
    static constexpr int ImageSize = 16;

    /// Appends the image with the magenta key made transparent, scaled to 16 x 16; -1 for a
    /// null image, which adds nothing.
    int AddMasked(const QImage& image);
    /// Appends the named icon of the executable's resources; -1 when the executable carries
    /// none of that name or its bytes are no picture.
    int AddResource(std::string_view name);
    /// Null outside the list.
    const QPixmap* Get(int index) const;
    int Count() const { return static_cast<int>(FImages.size()); }
    void Clear() { FImages.clear(); }

private:
    std::vector<QPixmap> FImages;
};

/// Where the selection icons lie in a list; -1 for one that is missing.
struct TSelectionImages
{
    int NoSelection = -1;
    int DropDown = -1;
    int Selected = -1;
};

/// Adds the no-selection, drop-down and selected icons in that order.
TSelectionImages AddSelectionImages(TColorImageList& images);

/// Where the flash icons lie in a list; -1 for one that is missing.
struct TBlinkImages
{
    int Off = -1;
    int On = -1;
};

/// Adds the flash-off and flash-on icons in that order.
TBlinkImages AddBlinkImages(TColorImageList& images);

}  // namespace Qxm_ctrls
