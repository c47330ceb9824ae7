/*
 * Runs stream sockets and lock files against the real system: Unix sockets, connected pairs, TCP
 * on the loopback, and exclusive locks on files. A stream test usually makes a listener, connects
 * a client, takes the server end from the listener, and then sends at one end and receives at the
 * other. The Unix tests share one path in the working directory, and the lock tests use relative
 * names there, so tests run side by side in one directory would disturb each other. A connection,
 * listener or lock that cannot be had is expected as a null pointer; a lock path of the wrong kind
 * is expected to throw.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Io/FileLock.h>
#include <Platform/Io/SocketStream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Built from the working directory on each call. Some tests look at the same file as plain
// "test.sock", which holds only while the working directory stays unchanged.
Platform::UString SocketPath()
{
    return Platform::Utf8ToUString((std::filesystem::current_path() / "test.sock").string());
}

}  // namespace

TEST(SocketStreamTest, NobodyListeningMeansNoConnection)
{
    EXPECT_EQ(Platform::TSocketStream::ConnectUnix(SocketPath()), nullptr);
}

TEST(SocketStreamTest, BytesCrossAndThePeerIsKnown)
{
    auto listener = Platform::TSocketListener::ListenUnix(SocketPath());
    ASSERT_NE(listener, nullptr);
    // The mask leaves the nine read, write and execute bits, which must be exactly 0600: one bit
    // for group or others, as in 0640, fails the test.
    EXPECT_EQ(std::filesystem::status("test.sock").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    auto client = Platform::TSocketStream::ConnectUnix(SocketPath());
    ASSERT_NE(client, nullptr);
    // Connect and accept can follow each other on one thread because a finished connection waits
    // in the listener's queue until it is taken.
    auto server = listener->Accept(5000);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->PeerUid(), Platform::CurrentUserId());
    EXPECT_EQ(client->PeerUid(), Platform::CurrentUserId());

    const std::uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(client->SendAll(bytes));
    std::vector<std::uint8_t> received;
    // A stream keeps no message borders, so the three bytes may come in pieces, say 1 and then 2.
    // The loop counts on Receive adding to the vector; a result of 0 or less ends the test instead
    // of looping on.
    while (received.size() < 3)
        ASSERT_GT(server->Receive(received, 5000), 0);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{1, 2, 3}));

    client->Close();
    // The three bytes were taken above, so all that is left to meet is the end of the stream, told
    // as -1.
    EXPECT_EQ(server->Receive(received, 5000), -1);
    EXPECT_FALSE(client->SendAll(bytes));
}

TEST(SocketStreamTest, ALeftOverSocketFileIsReplaced)
{
    {
        auto first = Platform::TSocketListener::ListenUnix(SocketPath());
        // The inner block destroys the first listener, so the second call finds a path that nobody
        // serves any more.
        ASSERT_NE(first, nullptr);
    }
    auto second = Platform::TSocketListener::ListenUnix(SocketPath());
    EXPECT_NE(second, nullptr);
}

TEST(SocketStreamTest, TheSocketFileAppearsListeningAndAloneInPlaceOfAStaleOne)
{
    // What a killed server leaves: its path, which nobody serves.
    std::ofstream("test.sock") << "stale";
    auto listener = Platform::TSocketListener::ListenUnix(SocketPath());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(std::filesystem::status("test.sock").type(), std::filesystem::file_type::socket);
    // The dot at the end of the prefix matters: "test.sock" itself belongs here and does not
    // match, while a leftover such as "test.sock.1" would.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_FALSE(entry.path().filename().string().starts_with("test.sock."))
            << entry.path();  // the name it was bound under
    auto client = Platform::TSocketStream::ConnectUnix(SocketPath());
    ASSERT_NE(client, nullptr);
    EXPECT_NE(listener->Accept(5000), nullptr);
}

TEST(FileLockTest, OneHolderAtATime)
{
    auto first = Platform::TFileLock::TryLock(u"qxmcs.lock");
    ASSERT_NE(first, nullptr);
    // The second try comes from the same process and must still fail, so the lock belongs to its
    // holder object and not to the process, as a classic fcntl record lock would.
    EXPECT_EQ(Platform::TFileLock::TryLock(u"qxmcs.lock"), nullptr);
    first.reset();
    EXPECT_NE(Platform::TFileLock::TryLock(u"qxmcs.lock"), nullptr);
}

TEST(FileLockTest, WaitCreatesOrOpensAndIsHeldSeesTheHolder)
{
    EXPECT_FALSE(Platform::TFileLock::IsHeld(u"update.lock"));  // no file yet
    bool created = false;
    auto first = Platform::TFileLock::Wait(u"update.lock", created);
    ASSERT_NE(first, nullptr);
    // Needs a directory without an update.lock from an earlier run.
    EXPECT_TRUE(created);
    EXPECT_TRUE(Platform::TFileLock::IsHeld(u"update.lock"));
    first.reset();
    EXPECT_FALSE(Platform::TFileLock::IsHeld(u"update.lock"));
    auto second = Platform::TFileLock::Wait(u"update.lock", created);
    ASSERT_NE(second, nullptr);
    // The flag still held true from the first call, so Wait itself wrote the false: the file
    // outlives its holder and was opened, not created.
    EXPECT_FALSE(created);
}

TEST(FileLockTest, WaitRefusesALinkAndAFolder)
{
    std::ofstream("elsewhere.lock") << "";
    // The target exists, so the refusal below concerns the link itself and not a dangling one.
    // create_symlink throws if the name is taken, so this test needs a directory where it has not
    // run before.
    std::filesystem::create_symlink("elsewhere.lock", "linked.lock");
    std::filesystem::create_directory("folder.lock");
    bool created = true;
    EXPECT_THROW(Platform::TFileLock::Wait(u"linked.lock", created), Platform::Exception);
    EXPECT_THROW(Platform::TFileLock::Wait(u"folder.lock", created), Platform::Exception);
    // The folder "missing" does not exist, and Wait is expected to throw rather than create it.
    EXPECT_THROW(Platform::TFileLock::Wait(u"missing/x.lock", created), Platform::Exception);
    EXPECT_FALSE(Platform::TFileLock::IsHeld(u"linked.lock"));
}

TEST(SocketStreamTest, APairCarriesBytesBothWaysUntilOneEndCloses)
{
    std::unique_ptr<Platform::TSocketStream> first;
    std::unique_ptr<Platform::TSocketStream> second;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(first, second));
    const std::uint8_t ping[] = {1, 2, 3};
    ASSERT_TRUE(first->SendAll(ping));
    std::vector<std::uint8_t> received;
    ASSERT_EQ(second->Receive(received, 1000), 3);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_TRUE(second->SendAll(ping));
    received.clear();
    EXPECT_EQ(first->Receive(received, 1000), 3);
    EXPECT_EQ(second->PeerUid(), Platform::CurrentUserId());
    first->Close();
    EXPECT_EQ(second->Receive(received, 1000), -1);
}

TEST(SocketStreamTest, TcpBytesCrossOnTheLoopback)
{
    // Port 0 lets the system choose a free port, so runs do not clash over a fixed one; Port()
    // then tells the client where to connect.
    auto listener = Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0);
    ASSERT_NE(listener, nullptr);
    const std::uint16_t port = listener->Port();
    ASSERT_NE(port, 0);
    auto client = Platform::TSocketStream::ConnectTcp(u"127.0.0.1", port, 5000);
    ASSERT_NE(client, nullptr);
    auto server = listener->Accept(5000);
    ASSERT_NE(server, nullptr);
    const std::uint8_t bytes[] = {7, 8, 9};
    ASSERT_TRUE(client->SendAll(bytes));
    std::vector<std::uint8_t> received;
    while (received.size() < 3)
        ASSERT_GT(server->Receive(received, 5000), 0);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{7, 8, 9}));

    // Once the listener is gone nobody answers at its port.
    server.reset();
    listener.reset();
    EXPECT_EQ(Platform::TSocketStream::ConnectTcp(u"127.0.0.1", port, 5000), nullptr);
}

TEST(SocketStreamTest, TcpRefusesWhatIsNoAddress)
{
    EXPECT_EQ(Platform::TSocketListener::ListenTcp(u"not an address", 0), nullptr);
    EXPECT_EQ(Platform::TSocketStream::ConnectTcp(u"", 2019, 100), nullptr);
}

TEST(SocketStreamTest, EveryWaitingClientIsTakenAtOnceAndKnownByItsAddress)
{
    // A local client waits as soon as its connect returned: one round takes them all.
    {
        auto local = Platform::TSocketListener::ListenUnix(SocketPath());
        ASSERT_NE(local, nullptr);
        std::vector<std::unique_ptr<Platform::TSocketStream>> clients;
        for (int i = 0; i < 20; ++i) {
            clients.push_back(Platform::TSocketStream::ConnectUnix(SocketPath()));
            ASSERT_NE(clients.back(), nullptr);
        }
        // No client is accepted before the loop ends, so the listener's queue has to hold all 20
        // connections at once.
        EXPECT_EQ(local->AcceptWaiting().size(), 20u);
        EXPECT_TRUE(local->AcceptWaiting().empty());
    }
    auto listener = Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0);
    ASSERT_NE(listener, nullptr);
    // Raw pointers only lend the sockets to the wait; the unique pointers keep owning them and
    // must outlive the array.
    Platform::TSocketListener* listeners[] = {listener.get()};
    EXPECT_FALSE(Platform::WaitForSockets(listeners, {}, 0));
    EXPECT_TRUE(listener->AcceptWaiting().empty());

    std::vector<std::unique_ptr<Platform::TSocketStream>> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(
            Platform::TSocketStream::ConnectTcp(u"127.0.0.1", listener->Port(), 5000));
        ASSERT_NE(clients.back(), nullptr);
    }
    // A TCP client's connect may return before the listener counts it as waiting, so a
    // late one is taken in a later round.
    std::vector<std::unique_ptr<Platform::TSocketStream>> accepted;
    // One round may take 37 clients and the next the other 3. The loop also ends when a wait runs
    // out with nothing to take, and the count below then fails the test instead of hanging it.
    while (accepted.size() < clients.size() && Platform::WaitForSockets(listeners, {}, 5000))
        for (auto& socket : listener->AcceptWaiting())
            accepted.push_back(std::move(socket));
    ASSERT_EQ(accepted.size(), 40u);
    EXPECT_EQ(accepted[0]->PeerAddress(), u"127.0.0.1");

    // A stream is ready once bytes came or its peer left.
    Platform::TSocketStream* streams[] = {accepted[0].get(), accepted[1].get()};
    EXPECT_FALSE(Platform::WaitForSockets({}, streams, 0));
    const std::uint8_t byte[] = {7};
    // Only the first two accepted streams are watched, so this counts on connections being
    // accepted in the order they were made: accepted[1] is the other end of clients[1].
    ASSERT_TRUE(clients[1]->SendAll(byte));
    EXPECT_TRUE(Platform::WaitForSockets({}, streams, 5000));

    std::unique_ptr<Platform::TSocketStream> first;
    std::unique_ptr<Platform::TSocketStream> second;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(first, second));
    EXPECT_EQ(first->PeerAddress(), u"");
}
