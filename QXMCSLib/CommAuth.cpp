/*
 * Runs the two sides of the mutual key proof on a fresh socket and switches the link to sealed
 * frames when it succeeds. The two sides mirror each other step by step, so a change to the order,
 * the message layout or the salt on one side must be made on the other too. One deadline, taken at
 * entry, spans all the waits of a side.
 */
#include "CommAuth.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/Environment.h>
#include <Platform/System/Folders.h>
#include <Platform/System/FrameSeal.h>
#include <Platform/System/SharedKey.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace Qxmcslib_ns::CommAuth {

namespace {

using TNonce = std::array<std::uint8_t, NonceBytes>;
using Platform::TSharedKey;

// The longest single wait, so that the deadline follows the time source.
constexpr std::uint32_t SliceMs = 50;

// Exactly count bytes before the deadline of the time source; false when the peer closed or
// the time ran out. Bytes beyond count stay in the buffer: a proof comes before anything
// else, so a peer that sends more has already failed.
bool ReceiveExactly(Platform::TSocketStream& socket,
                    std::vector<std::uint8_t>& bytes,
                    std::size_t count,
                    std::uint64_t deadline)
{
    // Bytes already in the buffer count, so a full buffer succeeds without a look at the clock. A
    // wait that brings nothing simply loops until the deadline.
    while (bytes.size() < count) {
        const std::uint64_t now = Platform::GetTickCount64();
        if (now >= deadline)
            return false;
        // With 5000 ms left the wait is 50, with 20 left it is 20.
        const auto wait =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, SliceMs));
        if (socket.Receive(bytes, wait) < 0)
            return false;
    }
    return true;
}

TSharedKey::TDigest Proof(const TSharedKey& key,
                          const TNonce& clientNonce,
                          const TNonce& serverNonce,
                          std::string_view side)
{
    // The client's nonce goes first whichever end computes this; another order on one side would
    // make the proofs differ. The side label keeps one end's proof from serving as the other's.
    std::vector<std::uint8_t> message(clientNonce.begin(), clientNonce.end());
    message.insert(message.end(), serverNonce.begin(), serverNonce.end());
    message.insert(message.end(), side.begin(), side.end());
    return key.Sign(message);
}

std::vector<std::uint8_t> Salt(const TNonce& clientNonce, const TNonce& serverNonce)
{
    // Same nonce order as in the proof, since both ends must derive their session keys from
    // identical salt.
    std::vector<std::uint8_t> salt(clientNonce.begin(), clientNonce.end());
    salt.insert(salt.end(), serverNonce.begin(), serverNonce.end());
    return salt;
}

TNonce Take(const std::vector<std::uint8_t>& bytes)
{
    TNonce nonce{};
    std::copy_n(bytes.begin(), NonceBytes, nonce.begin());
    return nonce;
}

}  // namespace

Platform::UString KeyPath()
{
    return Platform::ConfigDir() + u"commserver.key";
}

std::uint16_t Port()
{
    const auto text = Platform::GetEnvironmentVariable(u"QXM_CS_PORT");
    // Five digits suffice for 65535 and keep the sum below 100000, so it cannot overflow. "00080"
    // gives 80, while "000080" and "70000" give the default.
    if (!text || text->empty() || text->size() > 5)
        return DefaultPort;
    std::uint32_t value = 0;
    for (const char16_t c : *text) {
        if (c < u'0' || c > u'9')
            return DefaultPort;
        value = value * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    return value == 0 || value > 0xFFFF ? DefaultPort : static_cast<std::uint16_t>(value);
}

bool ProveToServer(Platform::TSocketStream& socket, const TSharedKey& key, std::uint32_t waitMs)
{
    const std::uint64_t deadline = Platform::GetTickCount64() + waitMs;
    TNonce clientNonce{};
    if (!Platform::CryptoRandomBytes(clientNonce) || !socket.SendAll(clientNonce))
        return false;
    std::vector<std::uint8_t> received;
    // The server has nothing to send after its nonce until it has seen the client's proof, so
    // surplus bytes fail the handshake.
    if (!ReceiveExactly(socket, received, NonceBytes, deadline) || received.size() != NonceBytes)
        return false;
    const TNonce serverNonce = Take(received);
    if (!socket.SendAll(Proof(key, clientNonce, serverNonce, "client")))
        return false;
    // The nonce must go first, as leftover bytes would count towards the digest's length.
    received.clear();
    if (!ReceiveExactly(socket, received, TSharedKey::DigestBytes, deadline))
        return false;
    const auto expected = Proof(key, clientNonce, serverNonce, "server");
    if (!Platform::ConstantTimeEqual(received, expected))
        return false;
    // Sealing starts only after the server's proof, which itself crosses unsealed. The last
    // argument is true here and false on the server's side, while key and salt are the same.
    socket.Protect(Platform::TFrameSeal::ForSession(key, Salt(clientNonce, serverNonce), true));
    return true;
}

bool ProveToClient(Platform::TSocketStream& socket,
                   const TSharedKey& key,
                   std::uint32_t waitMs,
                   std::vector<std::uint8_t> arrived)
{
    const std::uint64_t deadline = Platform::GetTickCount64() + waitMs;
    // Early bytes count towards the nonce: 32 need no further receive, 10 leave 22 to wait for,
    // and 33 are refused.
    std::vector<std::uint8_t> received = std::move(arrived);
    if (!ReceiveExactly(socket, received, NonceBytes, deadline) || received.size() != NonceBytes)
        return false;
    const TNonce clientNonce = Take(received);
    TNonce serverNonce{};
    if (!Platform::CryptoRandomBytes(serverNonce) || !socket.SendAll(serverNonce))
        return false;
    received.clear();
    if (!ReceiveExactly(socket, received, TSharedKey::DigestBytes, deadline))
        return false;
    const auto expected = Proof(key, clientNonce, serverNonce, "client");
    if (!Platform::ConstantTimeEqual(received, expected))
        return false;
    if (!socket.SendAll(Proof(key, clientNonce, serverNonce, "server")))
        return false;
    // This must come after the server's proof is sent, because the client reads that proof before
    // it turns sealing on.
    socket.Protect(Platform::TFrameSeal::ForSession(key, Salt(clientNonce, serverNonce), false));
    return true;
}

}  // namespace Qxmcslib_ns::CommAuth
