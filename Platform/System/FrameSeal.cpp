/*
 * Encrypts and authenticates frames with AES-256-GCM, using one key and one running number per
 * direction. A record is a header with the length, the encrypted bytes and the tag. The number is
 * not sent: both ends count, so records must be opened in the order they were sealed, and a lost
 * or repeated one fails its tag. ForSession gives the two ends the same pair of derived keys in
 * opposite roles. Once Open has refused a record, it refuses all later calls.
 */
#include "FrameSeal.h"

#include <Platform/System/SharedKey.h>

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Platform {

namespace {

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The IV length GCM takes by default in OpenSSL, so no call sets it.
constexpr std::size_t IvBytes = 12;
// Both directions stop at this number, so a counter cannot wrap to 0 and use an IV twice under one
// key.
constexpr std::uint64_t LastSequence = ~std::uint64_t{0};

// Both ends must use identical labels, or their keys differ. Each direction needs its own key
// because the same number gives the same IV in both.
constexpr std::string_view ClientToServer = "qxmcs frames client to server";
constexpr std::string_view ServerToClient = "qxmcs frames server to client";

// Writes the number big-endian into the last 8 bytes; the first 4 stay 0. For 258 (0x0102) iv[10]
// is 1 and iv[11] is 2.
std::array<std::uint8_t, IvBytes> IvOf(std::uint64_t sequence)
{
    std::array<std::uint8_t, IvBytes> iv{};
    for (std::size_t i = 0; i < 8; ++i)
        iv[IvBytes - 1 - i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    return iv;
}

// Lowest byte first, whatever the host's byte order: 300 becomes 2C 01 00 00.
void PutLength(std::uint8_t* at, std::uint32_t length)
{
    for (std::size_t i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

std::uint32_t LengthAt(const std::uint8_t* at)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8
           | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

std::unique_ptr<TFrameSeal>
TFrameSeal::ForSession(const TSharedKey& key, std::span<const std::uint8_t> salt, bool clientSide)
{
    TSharedKey::TDigest toServer = key.Derive(salt, ClientToServer);
    TSharedKey::TDigest toClient = key.Derive(salt, ServerToClient);
    // The client sends with toServer and receives with toClient; the server has them swapped.
    auto seal = std::unique_ptr<TFrameSeal>(clientSide ? new TFrameSeal(toServer, toClient)
                                                       : new TFrameSeal(toClient, toServer));
    // The seal holds its own copies by now. OPENSSL_cleanse is used because the compiler may drop
    // an ordinary clearing of memory that is not read again.
    OPENSSL_cleanse(toServer.data(), toServer.size());
    OPENSSL_cleanse(toClient.data(), toClient.size());
    return seal;
}

TFrameSeal::TFrameSeal(const TKey& sendKey, const TKey& receiveKey)
    : FSendKey(sendKey)
    , FReceiveKey(receiveKey)
{}

TFrameSeal::~TFrameSeal()
{
    OPENSSL_cleanse(FSendKey.data(), FSendKey.size());
    OPENSSL_cleanse(FReceiveKey.data(), FReceiveKey.size());
}

bool TFrameSeal::Seal(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out)
{
    if (bytes.size() > MaxRecordBytes || FSendSequence == LastSequence)
        return false;
    // out may already hold earlier records; a failure cuts it back to this length. bytes must not
    // view out, whose storage the resize may move.
    const std::size_t start = out.size();
    out.resize(start + HeaderBytes + bytes.size() + TagBytes);
    std::uint8_t* header = out.data() + start;
    PutLength(header, static_cast<std::uint32_t>(bytes.size()));
    const auto iv = IvOf(FSendSequence);
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // The header goes in with a null output, as data that is authenticated but not encrypted, so a
    // changed length also fails the tag. The tag can be fetched only after the final step.
    const bool sealed =
        context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, FSendKey.data(), iv.data())
               == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length, header, HeaderBytes) == 1
        && EVP_EncryptUpdate(context.get(), header + HeaderBytes, &length, bytes.data(),
                             static_cast<int>(bytes.size()))
               == 1
        && EVP_EncryptFinal_ex(context.get(), header + HeaderBytes + length, &length) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagBytes,
                               header + HeaderBytes + bytes.size())
               == 1;
    if (!sealed) {
        out.resize(start);
        return false;
    }
    // Advances only for a record that was handed out, which keeps the number in step with the
    // receiver's count of opened records.
    ++FSendSequence;
    return true;
}

TFrameSeal::TOpen TFrameSeal::Open(std::vector<std::uint8_t>& records,
                                   std::vector<std::uint8_t>& out)
{
    if (!FFault.empty())
        return TOpen::Refused;
    // Incomplete leaves records and the number untouched, so the caller can append more bytes and
    // call again.
    if (records.size() < HeaderBytes)
        return TOpen::Incomplete;
    const std::uint32_t length = LengthAt(records.data());
    // The length is not authenticated yet. Testing it before waiting for the rest keeps a false
    // one from making the caller gather up to 4 GiB.
    if (length > MaxRecordBytes) {
        FFault = u"a frame announced more bytes than any frame may have";
        return TOpen::Refused;
    }
    if (records.size() < HeaderBytes + length + TagBytes)
        return TOpen::Incomplete;
    if (FReceiveSequence == LastSequence) {
        FFault = u"the frame numbers are used up";
        return TOpen::Refused;
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    const auto iv = IvOf(FReceiveSequence);
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    std::uint8_t* const tag = records.data() + HeaderBytes + length;
    // The update already writes plaintext to out, but only the final step compares the tag, so the
    // tag must be set before it.
    const bool opened =
        context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, FReceiveKey.data(),
                              iv.data())
               == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &written, records.data(), HeaderBytes) == 1
        && EVP_DecryptUpdate(context.get(), out.data() + start, &written,
                             records.data() + HeaderBytes, static_cast<int>(length))
               == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, tag) == 1
        && EVP_DecryptFinal_ex(context.get(), out.data() + start + written, &written) == 1;
    if (!opened) {
        // Nothing of a record that fails its tag may reach the reader.
        OPENSSL_cleanse(out.data() + start, length);
        out.resize(start);
        FFault = u"a frame was altered, replayed, reordered or lost on the way";
        return TOpen::Refused;
    }
    // Removes just this record. Bytes of the next one move to the front, so the caller can repeat
    // the call until it answers Incomplete.
    records.erase(records.begin(),
                  records.begin() + static_cast<std::ptrdiff_t>(HeaderBytes + length + TagBytes));
    ++FReceiveSequence;
    return TOpen::Opened;
}

}  // namespace Platform
