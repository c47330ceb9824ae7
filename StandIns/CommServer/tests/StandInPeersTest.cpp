#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/SharedKey.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMCSLib/CommWire.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/CommServer/StandInPeers.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace Csstandin_ns {

namespace {

using Qxmcslib_ns::CommWire::TDecodeResult;

Platform::UString TestPath(const char* name)
{
    return Platform::Utf8ToUString((std::filesystem::current_path() / name).string());
}

std::unique_ptr<Platform::TSharedKey> TestKey()
{
    std::ofstream("peers.key", std::ios::binary) << std::string(48, 'k');
    std::filesystem::permissions("peers.key", std::filesystem::perms::owner_read
                                                  | std::filesystem::perms::owner_write);
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
    auto key = Platform::TSharedKey::Load(TestPath("peers.key"), check);
    EXPECT_NE(key, nullptr);
    return key;
}

// The version as the peer's server answers it; nothing when the server closed the link.
std::optional<std::uint32_t> AskVersion(Platform::TSocketStream& socket)
{
    Qxmcslib_ns::CommWire::TRequest request;
    request.Sequence = 9;
    request.Slot = 9;
    std::vector<std::uint8_t> bytes;
    if (!Qxmcslib_ns::CommWire::EncodeRequest(request, bytes) || !socket.SendAll(bytes))
        return std::nullopt;
    bytes.clear();
    Qxmcslib_ns::CommWire::TAnswer answer;
    std::size_t used = 0;
    while (Qxmcslib_ns::CommWire::DecodeAnswer(bytes, 9, answer, used) == TDecodeResult::Incomplete)
        if (socket.Receive(bytes, 10000) <= 0)
            return std::nullopt;
    return answer.Value.AsUInt32();
}

// Whether the server closed the link: it never sends anything unasked.
bool Closed(Platform::TSocketStream& socket)
{
    std::vector<std::uint8_t> bytes;
    return socket.Receive(bytes, 10000) < 0;
}

std::unique_ptr<Platform::TSocketStream> ConnectRemote(const Platform::TSocketListener& listener)
{
    auto socket = Platform::TSocketStream::ConnectTcp(u"127.0.0.1", listener.Port(), 10000);
    EXPECT_NE(socket, nullptr);
    return socket;
}

// Turns until the condition holds; false when it did not within a time no healthy run nears.
template <typename TCondition>
bool TurnUntil(TStandInPeers& peers, TCondition done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        peers.Turn(100);
    }
    return true;
}

class StandInPeersTest : public testing::Test
{
protected:
    TCapturedFormatter FLog{u"-debug:0x8006"};
    TCommServerCore FCore;
    std::unique_ptr<Platform::TSocketListener> FLocal =
        Platform::TSocketListener::ListenUnix(TestPath("peers.sock"));
    std::unique_ptr<Platform::TSocketListener> FRemote =
        Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0);
    std::unique_ptr<Platform::TSharedKey> FKey = TestKey();
};

}  // namespace

TEST_F(StandInPeersTest, OfAHundredIdleLocalClients64AreServedAndTheRestRefused)
{
    ASSERT_NE(FLocal, nullptr);
    TStandInPeers peers(FCore, *FLocal);
    // Made after the peers, so they leave before the peers wait for their threads.
    std::vector<std::unique_ptr<Platform::TSocketStream>> clients;
    for (int i = 0; i < 100; ++i) {
        clients.push_back(Platform::TSocketStream::ConnectUnix(TestPath("peers.sock")));
        ASSERT_NE(clients.back(), nullptr);
    }
    peers.Turn(0);  // one turn takes every waiting client
    EXPECT_EQ(peers.Connections(), 64u);
    EXPECT_EQ(FLog.LinesWith(u"refused a local client: 64 connections are served").size(), 36u);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (i < 64)
            EXPECT_EQ(AskVersion(*clients[i]), TCommServerCore::DefaultVersion) << i;
        else
            EXPECT_TRUE(Closed(*clients[i])) << i;
    }
    // A place that comes free is given to the next client.
    clients[0].reset();
    ASSERT_TRUE(TurnUntil(peers, [&peers] { return peers.Connections() == 63; }));
    clients[0] = Platform::TSocketStream::ConnectUnix(TestPath("peers.sock"));
    ASSERT_NE(clients[0], nullptr);
    peers.Turn(0);
    EXPECT_EQ(AskVersion(*clients[0]), TCommServerCore::DefaultVersion);
    EXPECT_EQ(peers.Connections(), 64u);
}

TEST_F(StandInPeersTest, RemotePeersThatHaveNotProvedTheKeyAreBounded)
{
    // The clock stands, so no waiting peer is late however slowly the test runs.
    Platform::TManualTimeSource clock(5'000'000'000, 0);
    Platform::TTimeSourceScope scope(clock);
    const struct
    {
        const char* What;
        TPeerLimits Limits;
        int Peers;
        std::size_t Waiting;
        const char16_t* Refusal;
    } cases[] = {
        {"per address",
         {},
         6,
         4,
         u"refused a remote peer from 127.0.0.1: 4 peers from there have not proved the key"},
        {"in all",
         {64, 2, 4, 1000},
         3,
         2,
         u"refused a remote peer from 127.0.0.1: 2 peers have not proved the key"},
    };
    for (const auto& c : cases) {
        TCapturedFormatter log{u"-debug:0x8006"};
        TStandInPeers peers(FCore, *FLocal, FRemote.get(), FKey.get(), c.Limits);
        std::vector<std::unique_ptr<Platform::TSocketStream>> silent;
        for (int i = 0; i < c.Peers; ++i)
            silent.push_back(ConnectRemote(*FRemote));
        ASSERT_TRUE(TurnUntil(peers, [&] {
            return peers.Waiting() + log.LinesWith(u"refused a remote peer").size()
                   >= static_cast<std::size_t>(c.Peers);
        })) << c.What;
        EXPECT_EQ(peers.Waiting(), c.Waiting) << c.What;
        EXPECT_EQ(peers.Connections(), 0u) << c.What;
        EXPECT_EQ(log.LinesWith(c.Refusal).size(), c.Peers - c.Waiting) << c.What;
        for (std::size_t i = c.Waiting; i < silent.size(); ++i)
            EXPECT_TRUE(Closed(*silent[i])) << c.What << i;
    }
}

TEST_F(StandInPeersTest, SilentRemotePeersAreClosedAfterTheDeadlineWhileAKeyHolderIsServed)
{
    Platform::TManualTimeSource clock(5'000'000'000, 0);
    Platform::TTimeSourceScope scope(clock);
    TStandInPeers peers(FCore, *FLocal, FRemote.get(), FKey.get());
    std::vector<std::unique_ptr<Platform::TSocketStream>> silent;
    for (int i = 0; i < 3; ++i)
        silent.push_back(ConnectRemote(*FRemote));
    ASSERT_TRUE(TurnUntil(peers, [&peers] { return peers.Waiting() == 3; }));

    // The key holder is taken and served while the silent ones wait.
    auto holder = ConnectRemote(*FRemote);
    auto proved = std::async(std::launch::async, [&holder, this] {
        return Qxmcslib_ns::CommAuth::ProveToServer(*holder, *FKey)
               && AskVersion(*holder) == TCommServerCore::DefaultVersion;
    });
    const bool answered = TurnUntil(peers, [&proved] {
        return proved.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (!answered)
        clock.Advance(60'000'000);  // ends the key holder's wait, which reads the clock
    ASSERT_TRUE(answered);
    ASSERT_TRUE(proved.get());
    EXPECT_EQ(peers.Connections(), 1u);
    EXPECT_EQ(peers.Waiting(), 3u);

    clock.Advance(999'000);
    peers.CloseLatePeers();
    EXPECT_EQ(peers.Waiting(), 3u);
    clock.Advance(1'000);
    peers.CloseLatePeers();
    EXPECT_EQ(peers.Waiting(), 0u);
    EXPECT_EQ(
        FLog.LinesWith(u"closed a remote peer from 127.0.0.1 that sent no nonce within 1000 ms")
            .size(),
        3u);
    for (const auto& peer : silent)
        EXPECT_TRUE(Closed(*peer));
    EXPECT_EQ(AskVersion(*holder), TCommServerCore::DefaultVersion);

    // A peer whose nonce came in time but whose proof is wrong is refused all the same.
    auto wrong = ConnectRemote(*FRemote);
    std::vector<std::uint8_t> nonce(Qxmcslib_ns::CommAuth::NonceBytes + 32, 1);
    ASSERT_TRUE(wrong->SendAll(nonce));
    ASSERT_TRUE(
        TurnUntil(peers, [this] { return !FLog.LinesWith(u"did not prove the key").empty(); }));
    EXPECT_TRUE(Closed(*wrong));
    holder.reset();
    EXPECT_TRUE(TurnUntil(peers, [&peers] { return peers.Connections() == 0; }));
}

}  // namespace Csstandin_ns
