/*
 * Checks record sealing at three levels: key derivation against a known answer, a pair of seals in
 * memory, and connected socket streams protected by such a pair. Most tests build a TSession,
 * whose two seals share key and salt and differ only in the direction flag, and pass what one end
 * seals to the other end's Open. Open takes accepted records off the front of the wire buffer and
 * appends their plaintext to the output, so callers repeat it until it answers something other
 * than Opened.
 */
#include <Platform/Io/SocketStream.h>
#include <Platform/System/FrameSeal.h>
#include <Platform/System/SharedKey.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Platform::TFrameSeal;

namespace {

using TBytes = std::vector<std::uint8_t>;

// The key is loaded from a real file named after the byte count alone. Keys of equal length
// therefore use the same path, which is why an earlier file is removed first.
std::unique_ptr<Platform::TSharedKey> KeyOf(const std::string& bytes)
{
    const fs::path path = fs::current_path() / ("key-" + std::to_string(bytes.size()));
    fs::remove(path);
    // The stream is a temporary, so it is flushed and closed when this statement ends, before the
    // file is loaded.
    std::ofstream(path, std::ios::binary) << bytes;
    // This replaces the whole mode, leaving no access for group or others whatever the umask gave.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
    auto key = Platform::TSharedKey::Load(Platform::Utf8ToUString(path.string()), check);
    EXPECT_NE(key, nullptr);
    return key;
}

// Values wrap at 256: Range(0xB0, 80) ends exactly at 0xFF, while Range(0, 200000) repeats 0 to
// 255.
TBytes Range(std::uint8_t first, std::size_t count)
{
    TBytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

TBytes Text(const std::string& text)
{
    return TBytes(text.begin(), text.end());
}

// The two ends of one session: the client's and the server's seal.
struct TSession
{
    // With the defaults, every session has the same key and salt; a test that wants a foreign
    // session overrides one of them.
    explicit TSession(const std::string& keyBytes = std::string(48, 'k'),
                      const TBytes& salt = Range(1, 64))
        : Key(KeyOf(keyBytes))
        , Client(TFrameSeal::ForSession(*Key, salt, true))
        , Server(TFrameSeal::ForSession(*Key, salt, false))
    {}

    // Each call moves the client's seal on by one record, so the order of calls decides which
    // record the server expects next, even if the result is dropped.
    TBytes SealByClient(const std::string& text)
    {
        TBytes record;
        EXPECT_TRUE(Client->Seal(Text(text), record));
        return record;
    }

    // Must stay ahead of the seals: members are initialised in declaration order, and both seals
    // are made from *Key.
    std::unique_ptr<Platform::TSharedKey> Key;
    std::unique_ptr<TFrameSeal> Client;
    std::unique_ptr<TFrameSeal> Server;
};

}  // namespace

// RFC 5869, test case 2 (SHA-256, long inputs): the first 32 bytes of its output.
TEST(FrameSealTest, KeysAreDerivedByHkdfSha256)
{
    const TBytes ikm = Range(0x00, 80);
    const auto key = KeyOf(std::string(ikm.begin(), ikm.end()));
    const TBytes salt = Range(0x60, 80);
    const TBytes info = Range(0xB0, 80);
    const auto derived =
        key->Derive(salt, std::string_view(reinterpret_cast<const char*>(info.data()), 80));
    const TBytes expected = {0xb1, 0x1e, 0x39, 0x8d, 0xc8, 0x03, 0x27, 0xa1, 0xc8, 0xe7, 0xf7,
                             0x8c, 0x59, 0x6a, 0x49, 0x34, 0x4f, 0x01, 0x2e, 0xda, 0x2d, 0x4e,
                             0xfa, 0xd8, 0xa0, 0x50, 0xcc, 0x4c, 0x19, 0xaf, 0xa9, 0x7c};
    EXPECT_EQ(TBytes(derived.begin(), derived.end()), expected);
}

TEST(FrameSealTest, ARecordIsItsLengthTheCiphertextAndTheTag)
{
    TSession session;
    const TBytes record = session.SealByClient("GetVersion");
    // Ten characters give ten ciphertext bytes, so sealing adds only the length and the tag: 30
    // bytes in all.
    ASSERT_EQ(record.size(), 4u + 10u + 16u);
    // The length is little-endian and counts the ciphertext alone, 10 and not 26.
    EXPECT_EQ(TBytes(record.begin(), record.begin() + 4), (TBytes{10, 0, 0, 0}));
    const std::string body(record.begin() + 4, record.begin() + 14);
    EXPECT_EQ(body.find("Get"), std::string::npos) << "the bytes travel in clear";
    // The same bytes sealed again give another record: each has a number of its own.
    EXPECT_NE(session.SealByClient("GetVersion"), record);
}

TEST(FrameSealTest, EachEndOpensWhatTheOtherSealedInOrder)
{
    TSession session;
    // Seal appends, so the three records lie back to back here.
    TBytes wire;
    for (const char* text : {"one", "", "three"})
        ASSERT_TRUE(session.Client->Seal(Text(text), wire));
    // Arriving a byte at a time, a record opens only once it is whole.
    TBytes arrived;
    TBytes opened;
    for (const std::uint8_t byte : wire) {
        arrived.push_back(byte);
        while (session.Server->Open(arrived, opened) == TFrameSeal::TOpen::Opened) {
        }
    }
    EXPECT_TRUE(arrived.empty());
    // The empty record leaves no trace in the plaintext, yet it had to be opened in its turn for
    // the third to follow.
    EXPECT_EQ(opened, Text("onethree"));

    TBytes answer;
    ASSERT_TRUE(session.Server->Seal(Text("answer"), answer));
    TBytes back;
    // The client has sealed three records and the server none before this one, so the two
    // directions are counted separately.
    EXPECT_EQ(session.Client->Open(answer, back), TFrameSeal::TOpen::Opened);
    EXPECT_EQ(back, Text("answer"));
}

TEST(FrameSealTest, WhatWasNotSealedNextByTheOtherEndIsRefused)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointer; each
    // gets a fresh session and returns all the bytes the server will read.
    const struct
    {
        const char* What;
        TBytes (*Wire)(TSession&);
    } cases[] = {
        {"a flipped ciphertext byte",
         [](TSession& s) {
             TBytes r = s.SealByClient("payload");
             // Offset 6 is the third ciphertext byte, after the four of the length.
             r[6] ^= 0x01;
             return r;
         }},
        {"a flipped tag byte",
         [](TSession& s) {
             TBytes r = s.SealByClient("payload");
             r.back() ^= 0x80;
             return r;
         }},
        {"a shortened length",
         [](TSession& s) {
             TBytes r = s.SealByClient("payload");
             // With 6 instead of 7 the record needs 26 bytes and 27 are there, so the server has
             // to judge it and cannot wait for more.
             r[0] = 6;
             return r;
         }},
        {"a replayed record",
         [](TSession& s) {
             TBytes r = s.SealByClient("first");
             TBytes wire = r;
             // The first copy opens; the second is refused because its turn has passed.
             wire.insert(wire.end(), r.begin(), r.end());
             return wire;
         }},
        {"two records in the wrong order",
         [](TSession& s) {
             // Sealed first but sent last, so the record at the front of the wire is already out
             // of turn.
             const TBytes first = s.SealByClient("first");
             TBytes wire = s.SealByClient("second");
             wire.insert(wire.end(), first.begin(), first.end());
             return wire;
         }},
        {"a lost record",
         [](TSession& s) {
             (void)s.SealByClient("lost");
             return s.SealByClient("second");
         }},
        {"a record reflected to its sender",
         [](TSession& s) {
             TBytes r;
             EXPECT_TRUE(s.Server->Seal(Text("answer"), r));
             // The server's own record, fed back to the server as if the client sent it.
             return r;
         }},
    };
    for (const auto& c : cases) {
        TSession session;
        TBytes wire = c.Wire(session);
        TBytes opened;
        // Starting from Opened makes the loop run at least once; a wait for more bytes would also
        // end it and then fail the check below.
        TFrameSeal::TOpen result = TFrameSeal::TOpen::Opened;
        while (result == TFrameSeal::TOpen::Opened)
            result = session.Server->Open(wire, opened);
        EXPECT_EQ(result, TFrameSeal::TOpen::Refused) << c.What;
        EXPECT_FALSE(session.Server->Fault().empty()) << c.What;
        // Only the records before the fault reach the reader.
        EXPECT_TRUE(opened.empty() || opened == Text("first")) << c.What;
        // Once refused, a link stays refused.
        TBytes next = session.SealByClient("later");
        // In the reflected case this is the client's first record, which the server would
        // otherwise open.
        EXPECT_EQ(session.Server->Open(next, opened), TFrameSeal::TOpen::Refused) << c.What;
    }
}

TEST(FrameSealTest, ASessionOfAnotherKeyOrOtherNoncesCannotOpen)
{
    TSession session;
    TSession otherKey(std::string(48, 'x'));
    TSession otherNonces(std::string(48, 'k'), Range(2, 64));
    for (TSession* other : {&otherKey, &otherNonces}) {
        TBytes record = session.SealByClient("payload");
        TBytes opened;
        EXPECT_EQ(other->Server->Open(record, opened), TFrameSeal::TOpen::Refused);
        EXPECT_TRUE(opened.empty());
    }
}

TEST(FrameSealTest, AnOverlongRecordIsRefusedBeforeItArrives)
{
    TSession session;
    const std::uint32_t length = TFrameSeal::MaxRecordBytes + 1;
    // Only the four length bytes are given, so the refusal has to come from the announced length,
    // without waiting for a body.
    TBytes header = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                     static_cast<std::uint8_t>(length >> 16),
                     static_cast<std::uint8_t>(length >> 24)};
    TBytes opened;
    EXPECT_EQ(session.Server->Open(header, opened), TFrameSeal::TOpen::Refused);
    TBytes record;
    // The sender keeps the same limit, and a failed Seal adds nothing to the output.
    EXPECT_FALSE(session.Client->Seal(TBytes(TFrameSeal::MaxRecordBytes + 1), record));
    EXPECT_TRUE(record.empty());
}

TEST(FrameSealTest, AProtectedStreamClosesOnARecordThatDoesNotOpen)
{
    std::unique_ptr<Platform::TSocketStream> client;
    std::unique_ptr<Platform::TSocketStream> server;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(client, server));
    const auto key = KeyOf(std::string(48, 'k'));
    const TBytes salt = Range(1, 64);
    client->Protect(TFrameSeal::ForSession(*key, salt, true));
    server->Protect(TFrameSeal::ForSession(*key, salt, false));

    const TBytes request = Range(0, 200000);
    ASSERT_TRUE(client->SendAll(request));
    TBytes received;
    // One call may bring only part of the request, or nothing yet; only a negative result is a
    // failure.
    while (received.size() < request.size())
        ASSERT_GE(server->Receive(received, 1000), 0);
    EXPECT_EQ(received, request);
    EXPECT_TRUE(server->ProtectionFault().empty());

    // Bytes that someone on the way put in: the stream refuses and closes.
    std::unique_ptr<Platform::TSocketStream> intruder;
    std::unique_ptr<Platform::TSocketStream> victim;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(intruder, victim));
    victim->Protect(TFrameSeal::ForSession(*key, salt, false));
    TBytes forged = {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'};
    // Zero bytes stand where the tag belongs, making the record complete by its length so that it
    // is judged at once.
    forged.resize(forged.size() + TFrameSeal::TagBytes);
    // This end has no seal, so the bytes go out as they are.
    ASSERT_TRUE(intruder->SendAll(forged));
    TBytes got;
    int count = 0;
    while (count == 0)
        count = victim->Receive(got, 1000);
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(victim->ProtectionFault().empty());
    // The refusal lasts: a later call reports -1 again, not 0 for nothing received.
    EXPECT_EQ(victim->Receive(got, 0), -1);
}
