#pragma once

#include <cstdint>

namespace Qvd_ns {

// The kinds of interaction area a paint command offers, one bit each; the painter's
// selectable-types mask is a set of them.
constexpr std::uint32_t ipaNone = 0;
constexpr std::uint32_t ipaLink = 1;
constexpr std::uint32_t ipaKey = 2;
constexpr std::uint32_t ipaDisplay = 4;
constexpr std::uint32_t ipaEncoder = 8;
constexpr std::uint32_t ipaFader = 16;
constexpr std::uint32_t ipaEmptyArea = 32;
constexpr std::uint32_t ipaConnector = 64;
constexpr std::uint32_t ipaConnection = 128;

// What the engineer may pick in a painter mode.
/// Moving commands: everything but connectors and faders.
constexpr std::uint32_t ipaMoveCmdsSelectable =
    ipaLink | ipaKey | ipaDisplay | ipaEncoder | ipaEmptyArea | ipaConnection;
/// Drawing net connections: the connectors, their connections and the empty area.
constexpr std::uint32_t ipaNetConnectSelectable = ipaEmptyArea | ipaConnector | ipaConnection;
/// Mounting parts: the units and the empty area.
constexpr std::uint32_t ipaMountingSelectable = ipaLink | ipaEmptyArea;
/// A new painter's: every kind but connections.
constexpr std::uint32_t ipaDefaultSelectable =
    ipaLink | ipaKey | ipaDisplay | ipaEncoder | ipaFader | ipaEmptyArea | ipaConnector;

// The paint-command types the painter treats apart.
constexpr std::uint32_t upcNoCmd = 0;
constexpr std::uint32_t upcLine = 3;
constexpr std::uint32_t upcKey = 11;
constexpr std::uint32_t upcDisplay = 12;
constexpr std::uint32_t upcEncoder = 15;
constexpr std::uint32_t upcConnector = 18;
constexpr std::uint32_t upcNetConnection = 22;
constexpr std::uint32_t upcImage = 23;
constexpr std::uint32_t upcView = 24;
constexpr std::uint32_t upcMetafile = 100;

// State bits of a paint command; each selects a colour formatter.
constexpr std::uint32_t upsOwnFormatter = 0x00400000;
constexpr std::uint32_t upsBlinkOn = 0x00800000;
constexpr std::uint32_t upsCompatible = 0x01000000;
constexpr std::uint32_t upsNetConnection = 0x02000000;
constexpr std::uint32_t upsSameMovingUnit = 0x04000000;
constexpr std::uint32_t upsHighlighted = 0x08000000;
constexpr std::uint32_t upsSelected = 0x10000000;
constexpr std::uint32_t upsDragDestination = 0x20000000;

// What a state setter records in the top byte of a command's change flags; any change makes
// the paint pipeline rebuild the command's pen and brush.
constexpr std::uint32_t upcfOwnFormatter = 0x10;
constexpr std::uint32_t upcfBlink = 0x20;
constexpr std::uint32_t upcfStateSet = 0x40;
constexpr std::uint32_t upcfStateCleared = 0x80;

}  // namespace Qvd_ns
