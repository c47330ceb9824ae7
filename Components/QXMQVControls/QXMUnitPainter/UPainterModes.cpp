/*
 * Turns painter-mode values into text from two constant tables. A single edit mode must equal one
 * whole bit, a mode set is walked bit by bit, and a move mode is used directly as an index, so the
 * order of the tables has to follow the constants in the header.
 */
#include "UPainterModes.h"

#include <Platform/Text/Format.h>

#include <array>

namespace Qvd_ns {

namespace {

// Indexed by bit position, upeMoveCmds first.
constexpr std::array<const char16_t*, 13> EditModeNames = {
    u"MoveCmds",     u"Pan",           u"Zoom",          u"NetConnect", u"AutoFit",
    u"AutoCenter",   u"SetViewPos",    u"MoveCmdsInten", u"PanOnKey",   u"Mounting",
    u"ZoomClipRect", u"AuthorizedKey", u"ShowCmdInfo",
};

constexpr std::array<const char16_t*, 6> MoveModeNames = {
    u"Unknown",         u"SingleCmdMove",  u"ViewCmdMove",
    u"ViewEmbdCmdMove", u"BaseGrpCmdMove", u"UserGrpCmdMove",
};

}  // namespace

Platform::UString UPEditModeName(std::uint32_t mode)
{
    if (mode == upeOff)
        return u"Off";
    // A value with two bits, such as 0x3, equals no single bit and ends as
    // UP_EDITMODE_UNKNOWN(0x00000003).
    for (std::size_t bit = 0; bit < EditModeNames.size(); ++bit)
        if (mode == (1u << bit))
            return EditModeNames[bit];
    return Platform::Format(u"UP_EDITMODE_UNKNOWN(0x%08X)", mode);
}

Platform::UString UPPainterModesText(std::uint32_t modes)
{
    if (modes == upeOff)
        return u"upeOff";
    Platform::UString text;
    for (std::size_t bit = 0; bit < EditModeNames.size(); ++bit) {
        if ((modes & (1u << bit)) == 0)
            continue;
        if (!text.empty())
            text += u", ";
        text += u"upe";
        text += EditModeNames[bit];
    }
    // 0x30 gives "upeAutoFit, upeAutoCenter"; 0x2000 alone gives an empty text, not "upeOff".
    return text;
}

Platform::UString UPCmdMoveModeName(std::int32_t mode)
{
    if (mode < 0 || mode >= static_cast<std::int32_t>(MoveModeNames.size()))
        return u"INVALID";
    return MoveModeNames[static_cast<std::size_t>(mode)];
}

}  // namespace Qvd_ns
