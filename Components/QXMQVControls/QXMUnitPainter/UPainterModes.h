#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

// The painter-mode word: what the engineer may do in a drawing (enabled) and what is on
// (active). EditMode holds one of the bits up to upeShowCmdInfo.
constexpr std::uint32_t upeOff = 0;
constexpr std::uint32_t upeMoveCmds = 0x1;
constexpr std::uint32_t upePan = 0x2;
constexpr std::uint32_t upeZoom = 0x4;
constexpr std::uint32_t upeNetConnect = 0x8;
constexpr std::uint32_t upeAutoFit = 0x10;
constexpr std::uint32_t upeAutoCenter = 0x20;
constexpr std::uint32_t upeSetViewPos = 0x40;
constexpr std::uint32_t upeMoveCmdsInten = 0x80;
constexpr std::uint32_t upePanOnKey = 0x100;
constexpr std::uint32_t upeMounting = 0x200;
constexpr std::uint32_t upeZoomClipRect = 0x400;
constexpr std::uint32_t upeAuthorizedKey = 0x800;
constexpr std::uint32_t upeShowCmdInfo = 0x1000;
/// Each selection adds to the selection set.
constexpr std::uint32_t upeMultiSelect = 0x2000;
/// The platform's middle-button panning is in progress.
constexpr std::uint32_t upeWheelPanning = 0x4000;
/// While on, the edit mode is upeMounting; the edit mode before is restored after.
constexpr std::uint32_t upeMountingOnKey = 0x8000;
constexpr std::uint32_t upeFocusOnHover = 0x10000;

/// Activating any mode switches these off: only one of them is ever active.
constexpr std::uint32_t upeExclusiveModes = upeMoveCmds | upeNetConnect | upeMounting;

/// One painter-mode value.
using TUPainterEditMode = std::uint32_t;

/// The modes a new painter has enabled and active.
constexpr std::uint32_t upeDefaultModes = upeAutoFit | upeAutoCenter;
/// Of the enabled modes, those that may be active from the start.
constexpr std::uint32_t upeInitiallyActiveMask = 0x19074;

// How a move drags commands.
constexpr std::int32_t ucmUnknown = 0;
constexpr std::int32_t ucmSingleCmdMove = 1;
constexpr std::int32_t ucmViewCmdMove = 2;
constexpr std::int32_t ucmViewEmbdCmdMove = 3;
constexpr std::int32_t ucmBaseGrpCmdMove = 4;
constexpr std::int32_t ucmUserGrpCmdMove = 5;

/// The name of one edit mode: "Off", "MoveCmds" … "ShowCmdInfo"; any other value
/// "UP_EDITMODE_UNKNOWN(0x…)" with eight hex digits.
Platform::UString UPEditModeName(std::uint32_t mode);
/// A mode set for logs: "upeOff" for none, else the names of the bits up to upeShowCmdInfo
/// in bit order, joined by ", "; higher bits have no name here.
Platform::UString UPPainterModesText(std::uint32_t modes);
/// "Unknown" … "UserGrpCmdMove"; "INVALID" outside them.
Platform::UString UPCmdMoveModeName(std::int32_t mode);

}  // namespace Qvd_ns
