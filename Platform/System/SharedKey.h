#pragma once

#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Platform {

/// Why a key file is refused.
enum class TKeyFileCheck
{
    Usable,
    Missing,
    NotRegularFile,
    ForeignOwner,
    ReadableByOthers,
    TooShort,
    TooLong,
    Unreadable,
};

const char16_t* KeyFileCheckText(TKeyFileCheck check);

/// A secret shared by two programs to prove to each other who they are. Its bytes stay inside
/// and are wiped when it goes.
class TSharedKey
{
public:
    static constexpr std::size_t MinBytes = 32;
    static constexpr std::size_t MaxBytes = 4096;
    static constexpr std::size_t DigestBytes = 32;
    using TDigest = std::array<std::uint8_t, DigestBytes>;

    /// The key of a regular file that only its owner, this user, can read or write, of 32 to
    /// 4096 bytes; null otherwise, with the reason.
    static std::unique_ptr<TSharedKey> Load(const UString& path, TKeyFileCheck& check);

    ~TSharedKey();
    TSharedKey(const TSharedKey&) = delete;
    TSharedKey& operator=(const TSharedKey&) = delete;

    /// HMAC-SHA-256 of the bytes under the key.
    TDigest Sign(std::span<const std::uint8_t> bytes) const;
    /// A key of 32 bytes derived from this one by HKDF-SHA-256 with the salt and the info text.
    TDigest Derive(std::span<const std::uint8_t> salt, std::string_view info) const;

private:
    struct TImpl;
    explicit TSharedKey(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};

/// Bytes from the system's cryptographic random source; false when it failed.
bool CryptoRandomBytes(std::span<std::uint8_t> bytes);

/// Compares in a time that does not depend on where the bytes differ.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace Platform
