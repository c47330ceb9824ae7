#include <Components/Threads/HighResTimer.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/Registry.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/DetachedThread.h>
#include <Platform/Threads/Event.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMCSLib/UDPMsg.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ProcessExit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

const Platform::UString StandIn = Platform::Utf8ToUString(QXMCS_STANDIN);

Platform::TProcessHandle Start(const Platform::UString& parameters)
{
    Platform::TShellExecuteInfo info;
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = StandIn;
    info.Parameters = parameters;
    EXPECT_TRUE(Platform::ShellExecuteEx(info));
    return std::move(info.Process);
}

// A stand-in serving the scenario, once its socket is there; an empty handle when it did not
// come up. With a file for its error output it starts through the shell, which sends that
// output there.
Platform::TProcessHandle
StartWithScenario(const char* fileName, const char* content, const char* errorsTo = nullptr)
{
    std::ofstream(fileName) << content;
    const Platform::UString scenario =
        Platform::Utf8ToUString((std::filesystem::current_path() / fileName).string());
    Platform::TProcessHandle server;
    if (errorsTo) {
        const Platform::UString errors =
            Platform::Utf8ToUString((std::filesystem::current_path() / errorsTo).string());
        Platform::TShellExecuteInfo info;
        info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
        info.File = u"/bin/sh";
        info.Parameters = u"-c \"QXM_DEBUG_OUTPUT=1 exec '" + StandIn + u"' --scenario '" + scenario
                          + u"' 2>'" + errors + u"'\"";
        EXPECT_TRUE(Platform::ShellExecuteEx(info));
        server = std::move(info.Process);
    } else {
        server = Start(u"--scenario " + scenario);
    }
    const auto socket =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "qxm" / "qxmcs.sock";
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(socket))
        return {};
    return server;
}

Platform::UString LocalServer(const char16_t* clsid)
{
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    if (!registry.OpenKeyReadOnly(Platform::UString(u"CLSID\\") + clsid + u"\\LocalServer32"))
        return u"";
    return registry.ReadString(u"");
}

Qxmcslib_ns::TDeviceAddr Address()
{
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(Qxmcslib_ns::TQXMConnectionKind::dckFixedIP);
    address.SetPID(3);
    address.SetDID(4);
    return address;
}

}  // namespace

TEST(StandInE2ETest, RegisteredStandInIsStartedByActivation)
{
    Platform::TProcessHandle registering = Start(u"/regserver");
    ASSERT_EQ(Testing::ExitCodeWithin(registering, 10000), 0u);
    const Platform::UString path = LocalServer(u"{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}");
    EXPECT_EQ(std::filesystem::canonical(Platform::UStringToUtf8(path)),
              std::filesystem::canonical(QXMCS_STANDIN));
    EXPECT_EQ(LocalServer(u"{82977848-57CA-42D1-B686-640C2A649233}"), path);

    // Activation gives the stand-in nothing but "-Embedding": the devices come from the
    // scenario its environment names.
    std::ofstream("activated.ini")
        << "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nMAC=1193046\nIP=0xC0A8010A\n"
           "Name=Studio A\nModuleCount=1\nModule1PN=4660\nModule1Type=5\n";
    const std::string scenario = (std::filesystem::current_path() / "activated.ini").string();
    ASSERT_EQ(setenv("QXM_CS_SCENARIO", scenario.c_str(), 1), 0);

    // Real clocks: the stand-in has to come up in real time.
    TCapturedFormatter log{u"-debug:0x8006"};
    auto client = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
    unsetenv("QXM_CS_SCENARIO");
    ASSERT_EQ(client->GetStatus(), Qxmcc_ns::dcsDisconnected);
    Platform::UString location;
    ASSERT_TRUE(client->GetServerLocation(location));
    EXPECT_EQ(location, path);

    Platform::Com::TVariant broadcasts;
    std::int32_t state = -1;
    ASSERT_EQ(client->ServerReadUDPBroadcasts(broadcasts, state), Platform::Com::S_OK);
    EXPECT_EQ(state, 0);
    std::vector<Qxmcslib_ns::TUDPMsg> list;
    ASSERT_TRUE(Qxmcslib_ns::VariantToUDPMsgList(broadcasts, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FromIP, 0xC0A8010Au);
    EXPECT_EQ(list[0].GetMAC(), 0x123456u);
    EXPECT_EQ(list[0].GetDeviceName(), u"Studio A");
    EXPECT_EQ(list[0].GetModuleCount(), 1);

    std::vector<Qxmcc_ns::TQXMClientStatus> events;
    client->OnStatusChanged = [&events](Qxmcc_ns::TQXMCommunicationClient* sender) {
        events.push_back(sender->GetStatus());
    };
    client->SetShortClient(u"QV5");
    auto address = Address();
    ASSERT_TRUE(client->OpenConnection(address));
    EXPECT_EQ(client->GetHostname(), u"0.0.0.0");  // the address's own, not the device's
    ASSERT_TRUE(client->CloseConnection());
    EXPECT_EQ(events, (std::vector<Qxmcc_ns::TQXMClientStatus>{Qxmcc_ns::dcsConnected,
                                                               Qxmcc_ns::dcsDisconnected}));
}

TEST(StandInE2ETest, AStartedStandInServesADeviceAndEndsAfterItsLastClient)
{
    std::ofstream("scenario.ini") << "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nMAC=1193046\n";
    const Platform::UString scenario =
        Platform::Utf8ToUString((std::filesystem::current_path() / "scenario.ini").string());
    Platform::TProcessHandle server = Start(u"--scenario " + scenario);
    const auto socket =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "qxm" / "qxmcs.sock";
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket));

    Platform::TProcessHandle second = Start(u"");
    EXPECT_EQ(Testing::ExitCodeWithin(second, 10000), 1u);

    {
        // A client that sends a request of an unknown slot is closed; the others go on.
        auto bad = Platform::TSocketStream::ConnectUnix(Platform::Utf8ToUString(socket.string()));
        ASSERT_NE(bad, nullptr);
        const std::uint8_t unknownSlot[] = {10, 0, 0, 0, 1, 0, 0, 0, 8, 0, 5, 0, 0, 0};
        ASSERT_TRUE(bad->SendAll(unknownSlot));
        std::vector<std::uint8_t> answer;
        EXPECT_EQ(bad->Receive(answer, 10000), -1);
        EXPECT_TRUE(answer.empty());

        TCapturedFormatter log{u"-debug:0x8006"};
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        std::vector<Qxmcc_ns::TQXMClientStatus> events;
        client.OnStatusChanged = [&events](Qxmcc_ns::TQXMCommunicationClient* sender) {
            events.push_back(sender->GetStatus());
        };
        auto address = Address();
        ASSERT_TRUE(client.OpenConnection(address));
        EXPECT_EQ(client.GetSerialNr(), 0u);  // the address gave no MAC
        ASSERT_TRUE(client.CloseConnection());
        EXPECT_EQ(events, (std::vector<Qxmcc_ns::TQXMClientStatus>{Qxmcc_ns::dcsConnected,
                                                                   Qxmcc_ns::dcsDisconnected}));
    }
    EXPECT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
}

TEST(StandInE2ETest, ADevicesBlocksReachTheClientsEventsThroughTheSocket)
{
    Platform::TProcessHandle server =
        StartWithScenario("blocks.ini", "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nMAC=1193046\n"
                                        "Answer=0x500:0x501\nChSetupName=5:Microphone 1\n"
                                        "FaderName=0x0102:Lead Vocal\nErrorMsg=0x0203\n"
                                        "BroadcastErrorMsg=0x0204\nIP=0xC0A8010A\n");
    ASSERT_TRUE(server.Valid());
    {
        TCapturedFormatter log{u"-debug:0x8006"};
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        client.SetPeriodicReadTimestamps(false);
        std::vector<Platform::UString> events;
        client.OnChSetupNameReceived = [&](Qxmcc_ns::TQXMCommunicationClient*, int,
                                           Platform::UString& name) {
            events.push_back(u"ch " + name);
        };
        client.OnFaderChNameReceived = [&](Qxmcc_ns::TQXMCommunicationClient*, int,
                                           Platform::UString& name) {
            events.push_back(u"fader " + name);
        };
        client.OnErrorMsgReceived = [&](Qxmcc_ns::TQXMCommunicationClient*,
                                        Qxmcslib_ns::QXMCANBlock, Qxmcc_ns::TMessageSource,
                                        std::uint32_t) { events.push_back(u"error"); };
        auto address = Address();
        address.SetIP(0xC0A8010A);  // its error broadcasts are then left to its blocks
        ASSERT_TRUE(client.OpenConnection(address));
        client.DoTimerProc();
        EXPECT_EQ(events, (std::vector<Platform::UString>{u"ch Microphone 1", u"fader Lead Vocal",
                                                          u"error"}));

        Qxmcslib_ns::QXMCANBlock request;
        request.ID = 0x500;
        request.Len = 2;
        request.Data[0] = 0x12;
        request.Data[1] = 0x34;
        Qxmcslib_ns::QXMCANBlock templ;
        templ.ID = 0x501;
        templ.Len = 2;
        Qxmcslib_ns::QXMCANBlock mask;
        mask.ID = 0xFFFFFFFF;
        ASSERT_TRUE(client.RequestBlockFiltered2(request, templ, mask, 2000, 0x30000));
        EXPECT_EQ(templ.Data[1], 0x34);

        // A client that is not connected to the device reads the broadcasts pending for it,
        // less the one of each kind its own connection to the server dropped as stale: the
        // scenario's, sent before it came.
        Qxmcc_ns::TQXMCommunicationClient observer(nullptr);
        observer.SetPeriodicReadTimestamps(false);
        std::vector<std::uint32_t> broadcasts;
        const auto record = [&](Qxmcc_ns::TQXMCommunicationClient*, Qxmcslib_ns::QXMCANBlock cb,
                                Qxmcc_ns::TMessageSource ms, std::uint32_t) {
            EXPECT_EQ(ms.Type, Qxmcc_ns::TConnectionType::dctUDP);
            EXPECT_EQ(ms.Name, u"192.168.1.10");
            broadcasts.push_back(cb.ID);
        };
        observer.OnErrorMsgReceived = record;
        observer.OnErrorMsgReceivedV6 = record;
        observer.DoTimerProc();
        observer.SetDeviceGeneration(Qxmcc_ns::TQXMDeviceGeneration::dgQN8700);
        observer.DoTimerProc();
        EXPECT_TRUE(broadcasts.empty());
        EXPECT_EQ(observer.GetStatus(), Qxmcc_ns::dcsDisconnected);
        ASSERT_TRUE(client.CloseConnection());
    }
    EXPECT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
}

TEST(StandInE2ETest, AModuleAssignmentIsAnsweredByTheSimulatedDeviceThroughTheSocket)
{
    Platform::TProcessHandle server =
        StartWithScenario("assign.ini", "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nMAC=1193046\n"
                                        "IP=0xC0A8010A\nAssignReplyUnit=5\n");
    ASSERT_TRUE(server.Valid());
    {
        TCapturedFormatter log{u"-debug:0x8006"};
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        client.SetPeriodicReadTimestamps(false);
        auto address = Address();
        ASSERT_TRUE(client.OpenConnection(address));
        ASSERT_TRUE(client.SendBroadcastCmd08(3, 4, 0x2A));
        // The device's answer names the unit of its scenario, big-endian after its PID and DID.
        const std::vector<std::uint8_t> expected = {0xFE, 0x00, 0x00, 0x08, 0, 0, 0, 3, 4, 0, 5};
        bool answered = false;
        for (int i = 0; i < 500 && !answered; ++i) {
            Qxmcslib_ns::TUDPMsgV6 message(nullptr);
            while (!answered && client.ReadUDPMsgV6(message)) {
                Platform::TMemoryStream& data = message.GetData();
                const std::uint8_t* bytes = data.Memory();
                answered = bytes && data.GetSize() == 11
                           && std::equal(expected.begin(), expected.end(), bytes);
            }
            if (!answered)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(answered);
        ASSERT_TRUE(client.CloseConnection());
    }
    EXPECT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
}

namespace {

// What one client was handed: setup names and blocks that reached its events.
struct TReceived
{
    std::vector<Platform::UString> Names;
    std::vector<std::uint32_t> Blocks;
};

void Record(Qxmcc_ns::TQXMCommunicationClient& client, TReceived& received)
{
    client.SetPeriodicReadTimestamps(false);
    client.OnChSetupNameReceived = [&received](Qxmcc_ns::TQXMCommunicationClient*, int,
                                               Platform::UString& name) {
        received.Names.push_back(name);
    };
    client.OnCANBlockReceived = [&received](Qxmcc_ns::TQXMCommunicationClient*,
                                            Qxmcslib_ns::QXMCANBlock cb,
                                            bool&) { received.Blocks.push_back(cb.ID); };
}

// The device's answer to a request of 0x500 that carries the byte.
bool Ask(Qxmcc_ns::TQXMCommunicationClient& client, std::uint8_t byte, std::uint8_t& answered)
{
    Qxmcslib_ns::QXMCANBlock request;
    request.ID = 0x500;
    request.Len = 1;
    request.Data[0] = byte;
    Qxmcslib_ns::QXMCANBlock templ;
    templ.ID = 0x501;
    templ.Len = 1;
    Qxmcslib_ns::QXMCANBlock mask;
    mask.ID = 0xFFFFFFFF;
    if (!client.RequestBlockFiltered2(request, templ, mask, 2000, 0x30000))
        return false;
    answered = templ.Data[0];
    return true;
}

}  // namespace

TEST(StandInE2ETest, TwoClientsOverTheirOwnLinksGetOnlyTheirOwnBlocks)
{
    // Both devices answer the same request with the same block: only its data tells whose
    // request it answers.
    Platform::TProcessHandle server = StartWithScenario(
        "two.ini", "[Devices]\nCount=2\n"
                   "[Device1]\nPID=3\nDID=4\nAnswer=0x500:0x501\nChSetupName=5:Studio A\n"
                   "[Device2]\nPID=3\nDID=5\nAnswer=0x500:0x501\nChSetupName=6:Studio B\n");
    ASSERT_TRUE(server.Valid());
    const struct
    {
        const char* What;
        std::uint32_t SecondDID;
        const char16_t* SecondName;
    } cases[] = {
        {"different devices", 5, u"Studio B"},
        {"the same device", 4, u"Studio A"},
    };
    TCapturedFormatter log{u"-debug:0x8006"};
    for (const auto& c : cases) {
        // Each client has links of its own to the stand-in, as a client process has.
        Qxmcc_ns::TQXMCommunicationClient first(nullptr);
        Qxmcc_ns::TQXMCommunicationClient second(nullptr);
        TReceived toFirst;
        TReceived toSecond;
        Record(first, toFirst);
        Record(second, toSecond);
        auto address = Address();
        ASSERT_TRUE(first.OpenConnection(address)) << c.What;
        address.SetDID(c.SecondDID);
        ASSERT_TRUE(second.OpenConnection(address)) << c.What;

        // What a device sends on a connection is queued for the client that opened it.
        first.DoTimerProc();
        second.DoTimerProc();
        EXPECT_EQ(toFirst.Names, std::vector<Platform::UString>{u"Studio A"}) << c.What;
        EXPECT_EQ(toSecond.Names, std::vector<Platform::UString>{c.SecondName}) << c.What;

        // An answer goes to the client that asked, whatever the other one waits for.
        std::uint8_t answered = 0;
        ASSERT_TRUE(Ask(first, 0xA1, answered)) << c.What;
        EXPECT_EQ(answered, 0xA1) << c.What;
        ASSERT_TRUE(Ask(second, 0xB1, answered)) << c.What;
        EXPECT_EQ(answered, 0xB1) << c.What;
        ASSERT_TRUE(Ask(first, 0xA2, answered)) << c.What;
        EXPECT_EQ(answered, 0xA2) << c.What;

        Qxmcslib_ns::QXMCANBlock left;
        EXPECT_FALSE(first.ReadBlock(left)) << c.What;
        EXPECT_FALSE(second.ReadBlock(left)) << c.What;
        first.DoTimerProc();
        second.DoTimerProc();
        EXPECT_TRUE(toFirst.Blocks.empty()) << c.What;
        EXPECT_TRUE(toSecond.Blocks.empty()) << c.What;
        EXPECT_EQ(toFirst.Names.size(), 1u) << c.What;
        EXPECT_EQ(toSecond.Names.size(), 1u) << c.What;
        EXPECT_TRUE(first.CloseConnection()) << c.What;
        EXPECT_TRUE(second.CloseConnection()) << c.What;
    }
    EXPECT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
}

TEST(StandInE2ETest, TheBlockObjectsOfTheStandInLiveInTheRegistry)
{
    // The stand-in's error output, where an object made outside the registry complains, goes
    // to a file of its own.
    Platform::TProcessHandle server = StartWithScenario(
        "registry.ini", "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nMAC=1193046\n",
        "standin-errors.txt");
    ASSERT_TRUE(server.Valid());
    {
        // The V6 list and the opened address are block objects there.
        TCapturedFormatter log{u"-debug:0x8006"};
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        for (int i = 0; i < 3; ++i) {
            Platform::Com::TVariant list;
            std::int32_t state = -1;
            ASSERT_EQ(client.ServerReadUDPBroadcastsV6(list, state), Platform::Com::S_OK);
            EXPECT_EQ(state, 0);
        }
        auto address = Address();
        ASSERT_TRUE(client.OpenConnection(address));
        EXPECT_TRUE(client.CloseConnection());
    }
    ASSERT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
    std::ifstream written("standin-errors.txt");
    const std::string text{std::istreambuf_iterator<char>(written),
                           std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("BO-Assert"), std::string::npos) << text.substr(0, 2000);
}

TEST(StandInE2ETest, AStandInKilledDuringAWaitEndsItAndTheClientReconnects)
{
    Platform::TProcessHandle registering = Start(u"/regserver");
    ASSERT_EQ(Testing::ExitCodeWithin(registering, 10000), 0u);
    Platform::TProcessHandle server =
        StartWithScenario("killed.ini", "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\n");
    ASSERT_TRUE(server.Valid());

    TCapturedFormatter log{u"-debug:0x8006"};
    Qxmcc_ns::TQXMCommunicationClient client(nullptr);
    auto address = Address();
    ASSERT_TRUE(client.OpenConnection(address));
    std::thread killer([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.Terminate();
    });
    Qxmcslib_ns::QXMCANBlock templ;
    templ.ID = 0x501;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 10000, 0));
    killer.join();
    // The wait ended with the link, long before its time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(log.LinesWith(u"::SetStatus - retry to connect server.").size(), 1u);
    // The one reconnection reached the stand-in that activation started anew.
    EXPECT_EQ(client.GetStatus(), Qxmcc_ns::dcsDisconnected);
    Platform::UString location;
    EXPECT_TRUE(client.GetServerLocation(location));
}

namespace {

void WriteKey(char fill,
              std::filesystem::perms mode = std::filesystem::perms::owner_read
                                            | std::filesystem::perms::owner_write)
{
    const std::filesystem::path key = Platform::UStringToUtf8(Qxmcslib_ns::CommAuth::KeyPath());
    std::filesystem::remove(key);
    std::ofstream(key, std::ios::binary) << std::string(64, fill);
    std::filesystem::permissions(key, mode);
}

// A port nobody listens at right now, for the stand-in's remote listener.
std::string FreePort()
{
    auto listener = Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0);
    return listener ? std::to_string(listener->Port()) : "0";
}

}  // namespace

TEST(StandInE2ETest, ARemoteStandInServesOnlyPeersWithItsKey)
{
    WriteKey('k');
    const std::string port = FreePort();
    ASSERT_EQ(setenv("QXM_CS_PORT", port.c_str(), 1), 0);
    Platform::TProcessHandle server = Start(u"--remote 127.0.0.1");
    const auto socket =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "qxm" / "qxmcs.sock";
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket));

    TCapturedFormatter log{u"-debug:0x8006"};
    {
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        client.SetOptions({Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed});
        client.SetServerMachine(u"127.0.0.1");
        EXPECT_EQ(client.GetServerMachine(), u"127.0.0.1");
        Platform::UString location;
        ASSERT_TRUE(client.GetServerLocation(location));
        EXPECT_EQ(std::filesystem::canonical(Platform::UStringToUtf8(location)),
                  std::filesystem::canonical(QXMCS_STANDIN));
    }
    {
        // The stand-in keeps the key it read at its start; the client now holds another.
        WriteKey('x');
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        client.SetOptions({Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed});
        client.SetServerMachine(u"127.0.0.1");
        EXPECT_EQ(client.GetServerMachine(), u"");
        EXPECT_EQ(client.GetStatus(), Qxmcc_ns::dcsCOMInitializationFailed);
        EXPECT_TRUE(client.HasServer());  // the local interface
        EXPECT_FALSE(log.LinesWith(u"did not prove the key").empty());
    }
    unsetenv("QXM_CS_PORT");
    EXPECT_EQ(Testing::ExitCodeWithin(server, 20000), 0u);
}

TEST(StandInE2ETest, ARemoteStandInNeedsAUsableKey)
{
    const struct
    {
        const char* What;
        bool Key;
        std::filesystem::perms Mode;
    } cases[] = {
        {"no key", false, std::filesystem::perms::owner_read},
        {"mode 0644", true,
         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
             | std::filesystem::perms::group_read | std::filesystem::perms::others_read},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Platform::UStringToUtf8(Qxmcslib_ns::CommAuth::KeyPath()));
        if (c.Key)
            WriteKey('k', c.Mode);
        Platform::TProcessHandle server = Start(u"--remote 127.0.0.1");
        EXPECT_EQ(Testing::ExitCodeWithin(server, 10000), 1u) << c.What;
    }
}

TEST(StandInE2ETest, AStandInKilledDuringACallBreaksTheInterface)
{
    std::ofstream("killed.ini") << "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\n";
    const Platform::UString scenario =
        Platform::Utf8ToUString((std::filesystem::current_path() / "killed.ini").string());
    Platform::TProcessHandle server = Start(u"--test-control --scenario " + scenario);
    const auto socket =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "qxm" / "qxmcs.sock";
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket));

    TCapturedFormatter log{u"-debug:0x8006"};
    Qxmcc_ns::TQXMCommunicationClient client(nullptr);
    auto address = Address();
    ASSERT_TRUE(client.OpenConnection(address));
    // A second link to the same device tells it never to answer the next call.
    std::shared_ptr<Qxmcc_ns::ICommServer> control;
    ASSERT_EQ(Qxmcc_ns::TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5,
                                                     Qxmcc_ns::CLSCTX_LOCAL_SERVER, u"", control),
              Platform::Com::S_OK);
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
    std::int32_t state = -1;
    ASSERT_EQ(control->OpenConnection(1, image, state), Platform::Com::S_OK);
    Platform::Com::TVariant none;
    ASSERT_EQ(control->CSCommand(0x7F000003u, 1, none, state), Platform::Com::S_OK);
    ASSERT_EQ(state, 0);

    std::promise<void> killed;
    Platform::StartDetachedThread([&server, &killed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.Terminate();
        killed.set_value();
    });
    Platform::Com::TVariant block;
    EXPECT_EQ(client.ServerReadBlock2(block, state), Platform::Com::RPC_E_DISCONNECTED);
    killed.get_future().wait();
    // One reconnection, which finds no server: nothing is registered here.
    EXPECT_FALSE(log.LinesWith(u"::SetStatus - retry to connect server.").empty());
    EXPECT_EQ(client.GetStatus(), Qxmcc_ns::dcsCOMInitializationFailed);
    EXPECT_FALSE(client.HasServer());
}
