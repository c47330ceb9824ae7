#pragma once

#include <string_view>

class QImage;

namespace Qxm_ctrls {

/// The resource of the link icon (type "ICON"): one 16 x 16 picture of 16 colours with a
/// transparency mask, in the ICO format.
inline constexpr std::string_view LinkIconResourceType = "ICON";
inline constexpr std::string_view LinkIconResourceName = "LINKICON";

/// Makes the graphic the 16 x 16 link icon with its transparent pixels. Nothing without a
/// graphic. When the executable carries no icon, or its bytes are no picture, the graphic
/// stays a transparent 16 x 16 image and the answer is false.
bool LoadLinkIcon(QImage* graphic);

}  // namespace Qxm_ctrls
