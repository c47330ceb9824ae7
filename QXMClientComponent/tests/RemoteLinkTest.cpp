#include "FakeCommServer.h"

#include <Platform/Io/SocketStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/SharedKey.h>
#include <Platform/Threads/DetachedThread.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/CommServer/StandInServer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace Qxmcc_ns {

namespace {

constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// The key is one character repeated 48 times, so two files with the same fill hold the same key
// and different fills stand for different keys.
void WriteKeyFile(const fs::path& path, char fill, fs::perms mode = OwnerOnly)
{
    // The stream is a temporary and is closed at the end of this statement, so the bytes are
    // written before the mode is changed.
    std::ofstream(path, std::ios::binary) << std::string(48, fill);
    fs::permissions(path, mode);
}

// A remote server on the loopback: it proves the key it was given, then serves a stand-in
// core. A peer that fails the proof reaches nothing; "silent" accepts and never answers.
class TRemoteServer
{
public:
    TRemoteServer(char keyFill, bool silent = false)
        : FListener(Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0))
    {
        EXPECT_NE(FListener, nullptr);
        const std::string port = std::to_string(FListener->Port());
        setenv("QXM_CS_PORT", port.c_str(), 1);
        WriteKeyFile("server.key", keyFill);
        Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
        FKey = Platform::TSharedKey::Load(
            Platform::Utf8ToUString((fs::current_path() / "server.key").string()), check);
        EXPECT_NE(FKey, nullptr);
        FCore->SetProgramPath(u"/remote/qxmcs-standin");
        // Started last, because the thread uses the listener, the key and the core as soon as it
        // runs.
        Platform::StartDetachedThread([this, silent] { Run(silent); });
    }

    ~TRemoteServer()
    {
        FStop = true;
        // The detached thread works on this object's members, so they may not be destroyed before
        // it reports its end. An idle thread notices the flag when its current Accept times out.
        FDone.get_future().wait();
        unsetenv("QXM_CS_PORT");
    }

    std::uint16_t Port() const { return FListener->Port(); }
    int Accepted() const { return FAccepted; }
    bool Proved() const { return FProved; }
    Csstandin_ns::TCommServerCore& Core() { return *FCore; }

private:
    void Run(bool silent)
    {
        while (!FStop) {
            auto socket = FListener->Accept(20);
            if (!socket)
                continue;
            // Counted before the proof, so a peer that connects and then fails the handshake shows
            // up as accepted but not proved.
            ++FAccepted;
            if (silent) {
                // Keeps the socket open without a word until the test ends; closing it would let
                // the client fail at once instead of running into its time limit.
                while (!FStop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                break;
            }
            // Only a completed proof leads to the core. After a failed one the socket goes out of
            // scope and the loop waits for the next peer.
            if (Qxmcslib_ns::CommAuth::ProveToClient(*socket, *FKey, 60000)) {
                FProved = true;
                Csstandin_ns::ServeConnection(*FCore, std::move(socket));
            }
        }
        FDone.set_value();
    }

    std::unique_ptr<Platform::TSocketListener> FListener;
    std::unique_ptr<Platform::TSharedKey> FKey;
    std::shared_ptr<Csstandin_ns::TCommServerCore> FCore =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::atomic<bool> FProved{false};
    std::promise<void> FDone;
};

// Someone on the path between the client and a remote server: it passes the handshake (the
// client's nonce and proof, 64 bytes) as it is, then does to the client's records what the
// case asks, and keeps everything that went by.
class TPathRelay
{
public:
    enum class TMode
    {
        Pass,
        FlipByte,
        Replay,
    };

    // Replaces the port that the server published, so the server must exist first; its own port is
    // handed in as the argument.
    TPathRelay(std::uint16_t serverPort, TMode mode)
        : FListener(Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0))
        , FServerPort(serverPort)
        , FMode(mode)
    {
        EXPECT_NE(FListener, nullptr);
        const std::string port = std::to_string(FListener->Port());
        setenv("QXM_CS_PORT", port.c_str(), 1);
        Platform::StartDetachedThread([this] { Run(); });
    }

    ~TPathRelay()
    {
        FStop = true;
        FDone.get_future().wait();
    }

    /// Everything that crossed, both ways.
    std::string Seen()
    {
        // The relay's thread appends to the same string, so the copy is made under the lock.
        const std::lock_guard guard(FLock);
        return FSeen;
    }

private:
    static constexpr std::size_t HandshakeBytes = 2 * Qxmcslib_ns::CommAuth::NonceBytes;

    void Run()
    {
        std::unique_ptr<Platform::TSocketStream> client;
        while (!FStop && !client)
            client = FListener->Accept(20);
        std::unique_ptr<Platform::TSocketStream> server;
        if (client)
            server = Platform::TSocketStream::ConnectTcp(u"127.0.0.1", FServerPort, 5000);
        // Lives outside the loop, so the beginning of a record that has arrived only in part is
        // kept for the next round.
        std::vector<std::uint8_t> fromClient;
        std::size_t passed = 0;
        int records = 0;
        std::vector<std::uint8_t> firstRecord;
        while (!FStop && client && server) {
            std::vector<std::uint8_t> fromServer;
            // Both directions share one thread. The short waits here and below keep a quiet side
            // from holding up the other one.
            if (server->Receive(fromServer, 5) < 0 || !client->SendAll(fromServer))
                break;
            Keep(fromServer);
            if (client->Receive(fromClient, 5) < 0)
                break;
            // The handshake as it is, then whole records only.
            std::vector<std::uint8_t> out;
            while (fromClient.size() > 0) {
                // A read may end anywhere. If 70 bytes arrive first, 64 pass as the handshake and
                // the other 6 stay as the beginning of the first record.
                if (passed < HandshakeBytes) {
                    const std::size_t n = std::min(HandshakeBytes - passed, fromClient.size());
                    out.insert(out.end(), fromClient.begin(), fromClient.begin() + n);
                    fromClient.erase(fromClient.begin(), fromClient.begin() + n);
                    passed += n;
                    continue;
                }
                if (fromClient.size() < 4)
                    break;
                // The length is stored with its lowest byte first and covers neither itself nor
                // the 16 bytes at the end. Bytes 10 00 00 00 in hexadecimal mean 16, so the whole
                // record has 4 + 16 + 16 = 36 bytes.
                const std::size_t length = fromClient[0] | fromClient[1] << 8 | fromClient[2] << 16
                                           | static_cast<std::size_t>(fromClient[3]) << 24;
                const std::size_t whole = 4 + length + 16;
                if (fromClient.size() < whole)
                    break;
                std::vector<std::uint8_t> record(fromClient.begin(), fromClient.begin() + whole);
                fromClient.erase(fromClient.begin(), fromClient.begin() + whole);
                ++records;
                if (records == 1)
                    firstRecord = record;
                // Byte 5 lies just behind the four length bytes, so the record keeps its size and
                // is still cut correctly; a single bit of its content differs.
                if (FMode == TMode::FlipByte && records == 1)
                    record[5] ^= 0x20;
                // The second record is dropped and the first is sent in its place. Its bytes are
                // unchanged, so only its position in the sequence can give it away.
                if (FMode == TMode::Replay && records == 2)
                    record = firstRecord;
                out.insert(out.end(), record.begin(), record.end());
            }
            // Records what is really sent on, after any change, and not what the client wrote.
            Keep(out);
            if (!server->SendAll(out))
                break;
        }
        FDone.set_value();
    }

    void Keep(const std::vector<std::uint8_t>& bytes)
    {
        const std::lock_guard guard(FLock);
        FSeen.append(bytes.begin(), bytes.end());
    }

    std::unique_ptr<Platform::TSocketListener> FListener;
    const std::uint16_t FServerPort;
    const TMode FMode;
    std::atomic<bool> FStop{false};
    std::promise<void> FDone;
    std::mutex FLock;
    std::string FSeen;
};

// The local server a client starts with and falls back to.
struct TLocalServer
{
    static void ChooseRemote(TQXMCommunicationClient& client)
    {
        // The option comes first, because without it a machine name still means the local server.
        client.SetOptions({TQXMClientOption::dcoRemoteServerAllowed});
        client.SetServerMachine(u"127.0.0.1");
    }

    std::shared_ptr<TFakeCommServer> Server = std::make_shared<TFakeCommServer>();
    // The factory holds a pointer to this object, and the scopes below register it. A test
    // therefore creates this struct before its client, which connects locally during construction.
    TCommServerFactory Factory = [this] { return Server->MakeProxy(); };
    TCommServerFactoryScope V4{Qxmcs_tlb::CLSID_QXMCSIntfV4, Factory};
    TCommServerFactoryScope V5{Qxmcs_tlb::CLSID_QXMCSIntfV5, Factory};
};

class RemoteLinkTest : public testing::Test
{
protected:
    static fs::path ClientKey()
    {
        return fs::path(Platform::UStringToUtf8(Qxmcslib_ns::CommAuth::KeyPath()));
    }

    // Goes straight to the activator, past the client and its fallback, so the tests see the
    // result of the remote attempt itself.
    static HRESULT CreateRemote(std::shared_ptr<ICommServer>& server)
    {
        return TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_REMOTE_SERVER,
                                            u"127.0.0.1", server);
    }

    TTraceTestFormatter FLog{u"-debug:0x8006"};
};

}  // namespace

TEST_F(RemoteLinkTest, APeerWithTheSameKeyIsServed)
{
    WriteKeyFile(ClientKey(), 'k');
    TRemoteServer remote('k');
    std::shared_ptr<ICommServer> server;
    ASSERT_EQ(CreateRemote(server), Platform::Com::S_OK);
    ASSERT_NE(server, nullptr);
    std::uint32_t version = 0;
    std::int32_t state = -1;
    EXPECT_EQ(server->GetVersion(version, state), Platform::Com::S_OK);
    EXPECT_EQ(version, Csstandin_ns::TCommServerCore::DefaultVersion);
    TVariant location;
    EXPECT_EQ(server->CSCommand(CSCommandGetLocation, 77, location, state), Platform::Com::S_OK);
    ASSERT_NE(location.AsString(), nullptr);
    EXPECT_EQ(*location.AsString(), u"/remote/qxmcs-standin");
    EXPECT_TRUE(remote.Proved());
}

TEST_F(RemoteLinkTest, WithoutAUsableKeyNothingCrosses)
{
    // Accepted shows how far an attempt gets. With a different key the client connects and the
    // handshake fails; with a missing key file, or one readable by others, it gives up before it
    // connects.
    const struct
    {
        const char* What;
        char ServerFill;
        bool ClientKey;
        fs::perms Mode;
        int Accepted;
    } cases[] = {
        {"another key", 'x', true, OwnerOnly, 1},
        {"no key", 'k', false, OwnerOnly, 0},
        {"a key of mode 0644", 'k', true,
         OwnerOnly | fs::perms::group_read | fs::perms::others_read, 0},
    };
    for (const auto& c : cases) {
        // The key path is the same for each case, so the file of the case before must go, or "no
        // key" would still find one.
        fs::remove(ClientKey());
        if (c.ClientKey)
            WriteKeyFile(ClientKey(), 'k', c.Mode);
        TRemoteServer remote(c.ServerFill);
        std::shared_ptr<ICommServer> server;
        EXPECT_EQ(CreateRemote(server), Platform::Com::E_ACCESSDENIED) << c.What;
        EXPECT_EQ(server, nullptr) << c.What;
        EXPECT_EQ(remote.Accepted(), c.Accepted) << c.What;
        EXPECT_FALSE(remote.Proved()) << c.What;
        EXPECT_TRUE(remote.Core().Handles().empty()) << c.What;
    }
    EXPECT_TRUE(FLog.HasLineContaining(u"not used: no such file"));
    EXPECT_TRUE(FLog.HasLineContaining(u"not used: open to group or others"));
    EXPECT_TRUE(FLog.HasLineContaining(u"did not prove the key"));
}

TEST_F(RemoteLinkTest, APeerThatSendsNothingIsGivenUpAfter5Seconds)
{
    WriteKeyFile(ClientKey(), 'k');
    TRemoteServer remote('k', true);
    std::atomic<bool> done{false};
    std::promise<void> stopped;
    // The handshake's time runs on the test's clock: it moves on while the client waits.
    const std::int64_t startMs = Platform::GetTickCount64();
    Platform::StartDetachedThread([this, &done, &stopped] {
        while (!done) {
            // Moves the test's clock by 100 ms for about each real millisecond, so the 5 seconds
            // pass in a fraction of that time. Because of these steps the elapsed time is only
            // checked from below.
            FLog.AdvanceMs(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stopped.set_value();
    });
    std::shared_ptr<ICommServer> server;
    const HRESULT result = CreateRemote(server);
    const std::int64_t elapsedMs = Platform::GetTickCount64() - startMs;
    done = true;
    // The thread refers to locals of this test, so it must have ended before they go out of scope.
    stopped.get_future().wait();
    EXPECT_EQ(result, Platform::Com::E_ACCESSDENIED);
    EXPECT_GE(elapsedMs, 5000);
    EXPECT_EQ(remote.Accepted(), 1);
}

TEST_F(RemoteLinkTest, TheClientFallsBackToTheLocalServerWhenTheProofFails)
{
    TLocalServer localServer;
    WriteKeyFile(ClientKey(), 'k');
    TRemoteServer remote('x');
    TQXMCommunicationClient client(nullptr);
    localServer.ChooseRemote(client);
    EXPECT_EQ(client.GetServerMachine(), u"");
    // The client has a working local server again, yet status 8 stays as the sign that the wanted
    // one was not reached.
    EXPECT_EQ(client.GetStatus(), dcsCOMInitializationFailed);
    EXPECT_TRUE(client.HasServer());
    EXPECT_TRUE(remote.Core().Handles().empty());
}

TEST_F(RemoteLinkTest, TheClientUsesAServerThatProvedTheKey)
{
    TLocalServer localServer;
    WriteKeyFile(ClientKey(), 'k');
    TRemoteServer remote('k');
    TQXMCommunicationClient client(nullptr);
    localServer.ChooseRemote(client);
    EXPECT_EQ(client.GetServerMachine(), u"127.0.0.1");
    Platform::UString path;
    ASSERT_TRUE(client.GetServerLocation(path));
    EXPECT_EQ(path, u"/remote/qxmcs-standin");
    // The location is everyone's; a read of the client's own makes its entry there.
    EXPECT_TRUE(remote.Core().Handles().empty());
    TVariant message;
    std::int32_t state = 0;
    EXPECT_EQ(client.ServerReadUDPMsg(message, state), Platform::Com::S_OK);
    EXPECT_EQ(remote.Core().Handles(), std::vector<std::uint32_t>{client.GetClientHandle()});
}

TEST_F(RemoteLinkTest, NobodyOnThePathReadsOrChangesAFrame)
{
    WriteKeyFile(ClientKey(), 'k');
    const struct
    {
        const char* What;
        TPathRelay::TMode Mode;
        bool Served;
    } cases[] = {
        {"passed as it is", TPathRelay::TMode::Pass, true},
        {"a byte flipped", TPathRelay::TMode::FlipByte, false},
        {"a frame replayed", TPathRelay::TMode::Replay, false},
    };
    const auto refusals = [this] {
        std::size_t count = 0;
        for (const Platform::UString& line : FLog.Lines())
            count += line.find(u"qxmcs-standin: closed a remote peer: a frame was altered, "
                               u"replayed, reordered or lost")
                     != Platform::UString::npos;
        return count;
    };
    for (const auto& c : cases) {
        // The log grows over all cases, so each case compares the count of refusals before and
        // after itself.
        const std::size_t refusedBefore = refusals();
        std::string seen;
        {
            TRemoteServer remote('k');
            // Built after the server and so destroyed before it. Both destructors wait for their
            // threads at the end of this block, which must happen before the log is read.
            TPathRelay relay(remote.Port(), c.Mode);
            std::shared_ptr<ICommServer> server;
            HRESULT result = CreateRemote(server);
            TVariant location;
            std::int32_t state = -1;
            if (result == Platform::Com::S_OK)
                result = server->CSCommand(CSCommandGetLocation, 77, location, state);
            // The command is sent twice because the replay needs a second record to replace. A
            // flipped byte already spoils the first, and then this second call is skipped.
            if (result == Platform::Com::S_OK)
                result = server->CSCommand(CSCommandGetLocation, 77, location, state);
            EXPECT_EQ(result == Platform::Com::S_OK, c.Served) << c.What;
            if (c.Served) {
                ASSERT_NE(location.AsString(), nullptr) << c.What;
                EXPECT_EQ(*location.AsString(), u"/remote/qxmcs-standin") << c.What;
            }
            // Lets go of the link before the relay's record is copied and the threads are stopped.
            server.reset();
            seen = relay.Seen();
        }
        // The server's thread has ended with the case: its refusal, if any, is logged.
        EXPECT_EQ(refusals() - refusedBefore, c.Served ? 0u : 1u) << c.What;
        // The answer's text never crossed in clear, in either direction.
        const std::string path = "/remote/qxmcs-standin";
        // The text is looked for in both forms it could have on the wire: as single bytes and as
        // the 42 bytes of its 21 UTF-16 units.
        const std::u16string wide = u"/remote/qxmcs-standin";
        EXPECT_EQ(seen.find(path), std::string::npos) << c.What;
        EXPECT_EQ(
            seen.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)),
            std::string::npos)
            << c.What;
    }
}

}  // namespace Qxmcc_ns
