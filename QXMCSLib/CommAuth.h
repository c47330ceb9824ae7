#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {
class TSharedKey;
class TSocketStream;
}  // namespace Platform

namespace Qxmcslib_ns {

/// The proof both ends of a remote server link give before anything else crosses it. The
/// client sends a random nonce, the server answers with its own; the client then sends
/// HMAC-SHA-256(key, client nonce | server nonce | "client"), which the server checks before
/// it sends HMAC-SHA-256(key, client nonce | server nonce | "server"), which the client
/// checks. A wrong proof, a closed link or the time running out fails the handshake. Once
/// both proofs hold, every later frame of the link is sealed under keys derived from the
/// shared key and both nonces (Platform::TFrameSeal), so nobody on the way reads, alters,
/// replays or reorders one without the link closing.
namespace CommAuth {

/// The TCP port of a remote server unless QXM_CS_PORT gives another.
constexpr std::uint16_t DefaultPort = 2019;
constexpr std::size_t NonceBytes = 32;
/// The time the whole handshake may take.
constexpr std::uint32_t HandshakeMs = 5000;

/// The key both ends hold: ConfigDir()/commserver.key.
Platform::UString KeyPath();
/// QXM_CS_PORT when it is a number from 1 to 65535, else 2019.
std::uint16_t Port();

/// The client's side: true when the server proved it holds the key.
bool ProveToServer(Platform::TSocketStream& socket,
                   const Platform::TSharedKey& key,
                   std::uint32_t waitMs = HandshakeMs);
/// The server's side: true when the client proved it holds the key. Arrived holds what the
/// client sent before the call (its nonce, when a server waited for that on its own).
bool ProveToClient(Platform::TSocketStream& socket,
                   const Platform::TSharedKey& key,
                   std::uint32_t waitMs = HandshakeMs,
                   std::vector<std::uint8_t> arrived = {});

}  // namespace CommAuth

}  // namespace Qxmcslib_ns
