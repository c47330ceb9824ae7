#pragma once

#include <cstdint>

namespace Controls {
class GpGraphics;
}  // namespace Controls

namespace Qvd_ns {

class TPaintCmd;
class TPaintCmdListContext;

/// Red, green and blue each times (1 + percent / 100), capped at 255 and rounded; pure black
/// counts as (1, 1, 1) first so that it still brightens. Alpha is kept.
std::uint32_t ScaleBrightness(std::uint32_t argb, float percent);

/// How one type of paint command is drawn: the world transform of the graphics already maps
/// drawing units to pixels, the command's pen and brush are prepared, (ox, oy) is the offset
/// of its list. Drawers of what the engineer can act on register their hit areas.
using TPaintCmdDrawer = void (*)(TPaintCmdListContext& context,
                                 Controls::GpGraphics& graphics,
                                 TPaintCmd& cmd,
                                 float ox,
                                 float oy);

/// The drawer of the command type; null for the types nothing is drawn for and those the
/// painter does not handle.
TPaintCmdDrawer PaintCmdDrawerOf(std::uint32_t type);
/// The types that draw nothing and log nothing.
bool IsSilentPaintCmdType(std::uint32_t type);

// The encoder and display measures by style (index 1 to 6); 0 outside the table.
float DisplayWidthOf(std::uint32_t style);
float DisplayHeightOf(std::uint32_t style);
float EncoderHitHalfSizeOf(std::uint32_t style);
/// The radius of an encoder's outer ring.
float EncoderRingRadiusOf(std::uint32_t style);
/// The LED ring colour of an encoder of style 5 as opaque ARGB; 0 for an id above 9.
std::uint32_t EncoderLEDColorOf(std::uint32_t ledID);

}  // namespace Qvd_ns
