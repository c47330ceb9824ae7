#pragma once

#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

class TSharedKey;

/// Seals what one end of a link sends and opens what it receives, once both ends proved that
/// they hold the shared key. Each direction has a key of its own, derived from the shared key
/// and the nonces of the proof (HKDF-SHA-256), so a key is never used twice by two senders.
/// A record is {u32 ciphertext length (little-endian), ciphertext, 16-byte tag}, sealed with
/// AES-256-GCM under the direction's sequence number (64 bits, from 0) as its nonce and with
/// the length as authenticated data. A record read, altered, replayed, reordered or dropped
/// on the way fails the next open.
class TFrameSeal
{
public:
    static constexpr std::size_t KeyBytes = 32;
    static constexpr std::size_t HeaderBytes = 4;
    static constexpr std::size_t TagBytes = 16;
    /// The longest ciphertext a record may announce: a whole request or answer of the link
    /// (16 MiB) with room for its framing. A longer one is refused before any of it is kept.
    static constexpr std::size_t MaxRecordBytes = (16u << 20) + (64u << 10);

    /// The seal of one end: salt holds both nonces (the client's first), the side tells which
    /// direction is sent.
    static std::unique_ptr<TFrameSeal>
    ForSession(const TSharedKey& key, std::span<const std::uint8_t> salt, bool clientSide);
    ~TFrameSeal();
    TFrameSeal(const TFrameSeal&) = delete;
    TFrameSeal& operator=(const TFrameSeal&) = delete;

    /// Appends the record of the bytes to out; false when no record can be made (too long, or
    /// the sequence numbers are used up).
    bool Seal(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

    enum class TOpen
    {
        Incomplete,  ///< the next record has not arrived whole yet
        Opened,      ///< one record was taken from records and its bytes appended to out
        Refused,     ///< the record is not what the other end sealed next; see Fault()
    };
    /// Opens the first record of records.
    TOpen Open(std::vector<std::uint8_t>& records, std::vector<std::uint8_t>& out);
    /// Why the last open refused, empty while none did.
    const UString& Fault() const { return FFault; }

private:
    using TKey = std::array<std::uint8_t, KeyBytes>;
    TFrameSeal(const TKey& sendKey, const TKey& receiveKey);

    TKey FSendKey;
    TKey FReceiveKey;
    std::uint64_t FSendSequence = 0;
    std::uint64_t FReceiveSequence = 0;
    UString FFault;
};

}  // namespace Platform
