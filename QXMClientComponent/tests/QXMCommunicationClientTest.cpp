/*
 * Drives one communication client against a fake server that lives in the test process, and checks
 * the status, the events, the poll timer and the log lines that result. The fixture registers a
 * factory for both server class ids, so a client built by a test connects to the fake during its
 * construction. Tests then plant answers in the fake's slots, call the client and read back which
 * calls arrived, with which handle and numbers. Time comes from the test's log clock, moved by
 * hand. The later parts run one table of reading calls through the same checks, and register an
 * installer that supplies the version of the packed server.
 */
#include "FakeCommServer.h"

#include <Components/Threads/HighResTimer.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>
#include <Testing/FreshProcess.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Qxmcc_ns {

namespace {

// Member order matters here. FLog stands first and so outlives the rest, and FFactory stands
// before the two scopes that register it. A client is a local of the test body and is destroyed
// before the fixture's members, so its closing call still finds the fake server and the clock.
class QXMCommunicationClientTest : public testing::Test
{
protected:
    std::unique_ptr<TQXMCommunicationClient> Make()
    {
        // The handler is attached once the constructor has returned. A status set during
        // construction therefore never reaches FEvents, even when the client starts in status 8.
        auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
        client->OnStatusChanged = [this](TQXMCommunicationClient* sender) {
            FEvents.push_back(sender->GetStatus());
        };
        return client;
    }

    // A client whose one reconnection the core refused: the next break stores 104.
    std::unique_ptr<TQXMCommunicationClient> MakeAfterFailedReconnection()
    {
        // The order counts: the client must connect while the factory still answers, and only then
        // may FRefuse make the reconnection fail. What comes back has status 8 and the
        // reconnection flag still at 1, so the following break is stored instead of retried.
        auto client = Make();
        FRefuse = true;
        client->SetStatus(dcsCOMInterfaceBroken);
        // Drops the events of the preparation, so that a test sees only what it causes itself.
        FEvents.clear();
        return client;
    }

    // How often the message was shown.
    static std::size_t Shown(const Testing::TScriptedPresenter& presenter, std::uint32_t id)
    {
        std::size_t count = 0;
        for (const auto& request : presenter.Requests())
            count += request.Id == id ? 1 : 0;
        return count;
    }

    // Puts the tick count at the value.
    void SetTick(std::uint32_t tick)
    {
        const std::uint32_t now = Platform::GetTickCount();
        // The clock only moves forward, by the unsigned difference. From 5000 to 100000 it
        // advances 95000 ms; a target below the present tick would wrap and advance by almost the
        // full 32-bit range.
        FLog.AdvanceMs(static_cast<std::uint32_t>(tick - now));
    }

    TTraceTestFormatter FLog{u"-debug:0xA206"};
    // The factory reads this pointer when it is called, not when it is registered. A test may put
    // a new fake here, and clients made afterwards talk to that one.
    std::shared_ptr<TFakeCommServer> FServer = std::make_shared<TFakeCommServer>();
    bool FRefuse = false;
    int FCreated = 0;
    TCommServerFactory FFactory = [this]() -> std::shared_ptr<ICommServer> {
        // Looked at on every creation, so a test can let the first connection through and refuse
        // the next. A refusal returns before the counter is touched.
        if (FRefuse)
            return nullptr;
        // Counts proxies handed out, not connections. A client creates one for each of the two
        // class ids, so construction gives 2 and one full reconnection brings it to 4.
        ++FCreated;
        return FServer->MakeProxy();
    };
    TCommServerFactoryScope FV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope FV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
    std::vector<TQXMClientStatus> FEvents;
};

Qxmcslib_ns::TDeviceAddr MakeAddress()
{
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(TQXMConnectionKind::dckFixedIP);
    address.SetIP(0xC0A8010A);
    address.SetMAC(0x12345678);
    address.SetCOMPort(255);
    address.SetPID(3);
    address.SetDID(4);
    return address;
}

}  // namespace

TEST_F(QXMCommunicationClientTest, StartsWithThePublishedInitialValues)
{
    auto client = Make();
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(client->HasServer());
    EXPECT_EQ(FCreated, 2);  // both interfaces
    // The handle may differ from client to client, so only its range is checked: not 0, and with
    // the top bit clear. The value 0 has its own use, since the broadcast lists are read with it.
    EXPECT_GE(client->GetClientHandle(), 1u);
    EXPECT_LE(client->GetClientHandle(), 0x7FFFFFFFu);
    EXPECT_EQ(client->GetFileTransferID(), 0);
    EXPECT_EQ(client->GetCOMPort(), 1);
    EXPECT_EQ(client->GetUDPPort(), 2009);
    EXPECT_EQ(client->GetTCPPort(), 2008);
    EXPECT_EQ(client->GetSerialNr(), 0u);
    EXPECT_EQ(client->GetHostname(), u"127.0.0.1");
    EXPECT_EQ(client->GetHostIP(), 0u);
    EXPECT_EQ(client->GetErrorMsg(), u"");
    EXPECT_EQ(client->GetFilter(), 0u);
    EXPECT_EQ(client->GetFilterMask(), 0u);
    EXPECT_EQ(client->GetConnectionKind(), TQXMConnectionKind::dckNone);
    EXPECT_EQ(client->GetRetries(), 5u);
    EXPECT_EQ(client->GetTicksSend(), 10u);
    EXPECT_EQ(client->GetTicksSendFailed(), 200u);
    EXPECT_EQ(client->GetTicksRead(), 300u);
    EXPECT_EQ(client->GetTicksNoCANReceived(), 300u);
    EXPECT_EQ(client->GetTicksPopupMessage(), 60000u);
    EXPECT_EQ(client->GetTimerInterval(), 20u);
    EXPECT_FALSE(client->GetTransferActive());
    EXPECT_EQ(client->GetBytesSum(), 0u);
    EXPECT_EQ(client->GetServerMachine(), u"");
    EXPECT_TRUE(client->GetOptions().empty());
    EXPECT_EQ(client->GetShortClient(), u"");
    EXPECT_TRUE(client->GetUseInternalTimer());
    EXPECT_EQ(client->GetDeviceGeneration(), TQXMDeviceGeneration::dgQN8600);
    EXPECT_TRUE(client->GetPeriodicReadBroadcasts());
    EXPECT_TRUE(client->GetPeriodicReadTimestamps());
    EXPECT_EQ(client->GetConnectionCategory(), TQXMConnectionCategory::ccMaintainance);
    ASSERT_NE(client->GetPollTimer(), nullptr);
    EXPECT_TRUE(client->GetPollTimer()->GetEnabled());
    EXPECT_EQ(client->GetPollTimer()->GetInterval(), 20u);
    EXPECT_EQ(client->GetPollTimer()->GetName(), u"QXM_CCPoll_TIMER");
    EXPECT_TRUE(FLog.HasLineContaining(u"::Construct - connect server."));
    EXPECT_TRUE(FEvents.empty());
}

TEST_F(QXMCommunicationClientTest, DestructionClosesAtTheServer)
{
    auto client = Make();
    // Taken before the reset, because the recorded call can only be compared with it once the
    // client is gone.
    const std::uint32_t handle = client->GetClientHandle();
    client.reset();
    // One close is expected although two interfaces were created: the connection is closed per
    // client, not per interface.
    ASSERT_EQ(FServer->CountOf(TCommServerSlot::CloseConnection), 1u);
    EXPECT_EQ(FServer->Calls().back().Handle, handle);
}

TEST_F(QXMCommunicationClientTest, NoServerGivesStatus8)
{
    // Must be set before Make, since the constructor itself connects to the server.
    FRefuse = true;
    auto client = Make();
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_FALSE(client->HasServer());
    EXPECT_EQ(client->GetStatusText(), u"QXMCS program init failed");
}

TEST_F(QXMCommunicationClientTest, Status8CallsNoServer)
{
    auto client = Make();
    // Forgets whatever construction called, so that the empty list at the end speaks only for the
    // calls made in status 8.
    FServer->ClearCalls();
    client->SetStatus(dcsCOMInitializationFailed);
    auto address = MakeAddress();
    // The text given beforehand shows that a failed query leaves the caller's string as it was.
    Platform::UString path = u"kept";
    EXPECT_FALSE(client->OpenConnection(address));
    EXPECT_FALSE(client->CloseConnection());
    EXPECT_FALSE(client->GetServerLocation(path));
    EXPECT_EQ(path, u"kept");
    // Filter and mask are still stored in the client although nothing is sent, which is why the
    // getters below return the new values.
    client->SetFilter(0x120);
    client->SetFilterMask(0xFF0);
    EXPECT_EQ(client->GetFilter(), 0x120u);
    EXPECT_EQ(client->GetFilterMask(), 0xFF0u);
    EXPECT_TRUE(FServer->Calls().empty());
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
}

TEST_F(QXMCommunicationClientTest, FilterAndMaskGoToTheServerTogether)
{
    auto client = Make();
    client->SetFilter(0x120);
    client->SetFilterMask(0xFF0);
    // Each of the two setters makes one call, and a call carries both numbers. The last one
    // therefore has the filter 0x120 set earlier next to the new mask 0xFF0.
    ASSERT_EQ(FServer->CountOf(TCommServerSlot::SetFilter), 2u);
    const auto& last = FServer->Calls().back();
    EXPECT_EQ(last.Handle, client->GetClientHandle());
    EXPECT_EQ(last.Numbers, (std::vector<std::uint32_t>{0x120, 0xFF0}));
}

TEST_F(QXMCommunicationClientTest, FirstBrokenInterfaceReconnectsInsteadOfStoring104)
{
    auto client = Make();
    client->SetStatus(dcsConnected);
    FEvents.clear();
    // On the first break the client closes the old link once and creates both interfaces again, 2
    // + 2 = 4. The status ends at dcsDisconnected, and since 104 is never stored, the handler sees
    // a single event for the move away from dcsConnected.
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_EQ(client->GetServerReconnectTried(), 0);
    EXPECT_EQ(FCreated, 4);
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::CloseConnection), 1u);
    EXPECT_EQ(FEvents, std::vector<TQXMClientStatus>{dcsDisconnected});
    EXPECT_TRUE(FLog.HasLineContaining(u"::SetStatus - retry to connect server."));
    // The flag is back at 0: the next break is met with a reconnection again.
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_EQ(FCreated, 6);
}

TEST_F(QXMCommunicationClientTest, AReconnectionTheCoreRefusesEndsInStatus8)
{
    auto client = Make();
    FRefuse = true;
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    // The flag stays at 1 after a refused attempt, while a successful one puts it back to 0. That
    // difference decides whether the next break is retried or stored.
    EXPECT_EQ(client->GetServerReconnectTried(), 1);
    EXPECT_FALSE(client->HasServer());
}

TEST_F(QXMCommunicationClientTest, ABreakAfterAFailedReconnectionShowsTheMessageOncePerPeriod)
{
    // The checks below run only where this call answers true; otherwise the test ends here without
    // having checked anything.
    if (!Testing::InFreshProcess())
        return;
    // The presenter has to be in place before the client is prepared, because the refused
    // reconnection already shows RunningInstanceFound, ahead of the message this test counts.
    Testing::TScriptedPresenter presenter;
    presenter.Expect(ClientMsg::ServerNotResponding, 1);
    presenter.Expect(ClientMsg::RunningInstanceFound, 1);
    auto client = MakeAfterFailedReconnection();
    // Starts at 100000, more than one period of 60000 above zero, so the first break finds the
    // message due.
    SetTick(100000);

    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsCOMInterfaceBroken);
    // The status moves from 8 to 104 and is stored this time, which gives exactly one event.
    EXPECT_EQ(FEvents, std::vector<TQXMClientStatus>{dcsCOMInterfaceBroken});
    ASSERT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 1u);

    FLog.AdvanceMs(60000);  // not beyond the period
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 1u);

    // The comparison is strict. The message is shown at 100000, held back at 160000 where exactly
    // 60000 have passed, and shown again at 220001.
    FLog.AdvanceMs(60001);
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 2u);
}

TEST_F(QXMCommunicationClientTest, ThePeriodHoldsAcrossTheWrapOfTheTickCount)
{
    if (!Testing::InFreshProcess())
        return;
    Testing::TScriptedPresenter presenter;
    presenter.Expect(ClientMsg::ServerNotResponding, 1);
    presenter.Expect(ClientMsg::RunningInstanceFound, 1);
    auto client = MakeAfterFailedReconnection();
    // This tick lies 256 ms before the wrap. After 512 ms more the count reads 0x100, and the
    // unsigned difference 0x100 - 0xFFFFFF00 is still 0x200, far below 60000, so the message is
    // held back. A plain comparison of the two ticks would see time running backwards.
    SetTick(0xFFFFFF00u);
    client->SetStatus(dcsCOMInterfaceBroken);
    ASSERT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 1u);
    FLog.AdvanceMs(0x200);  // the tick count wrapped to 0x100
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 1u);
    // Now 512 + 60000 = 60512 ms have passed since the message was shown, which is beyond the
    // period.
    FLog.AdvanceMs(60000);
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 2u);
}

TEST_F(QXMCommunicationClientTest, APopupPeriodOf0NeverShowsTheMessage)
{
    Testing::TScriptedPresenter presenter;
    // The failed reconnection finds no installer to put a server in place.
    presenter.Expect(ClientMsg::RunningInstanceFound, 1);
    auto client = MakeAfterFailedReconnection();
    // A period of 0 switches the message off instead of making it due at once: neither the first
    // break nor one 200000 ms later shows it, while the status 104 is stored as usual.
    client->SetTicksPopupMessage(0);
    SetTick(200000);
    client->SetStatus(dcsCOMInterfaceBroken);
    FLog.AdvanceMs(200000);
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(client->GetStatus(), dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(presenter, ClientMsg::ServerNotResponding), 0u);
}

TEST_F(QXMCommunicationClientTest, EachStatusChangeFiresOneEvent)
{
    auto client = Make();
    // The client is already in this status, so setting it again is no change and fires nothing.
    client->SetStatus(dcsDisconnected);
    EXPECT_TRUE(FEvents.empty());
    // Status 104 is left out of the table because a client meets its first break with a
    // reconnection and would not keep it. Its name is checked separately after the loop.
    const struct
    {
        TQXMClientStatus Status;
        const char16_t* Name;
        const char16_t* Text;
    } cases[] = {
        {dcsConnected, u"dcsConnected", u"Connected"},
        {dcsReconnect, u"dcsReconnect", u"Trying Reconnect"},
        {dcsInvalidCANBlock, u"dcsInvalidCANBlock", u""},
        {dcsDisconnected, u"dcsDisconnected", u"Not connected"},
        {dcsCOMInitializationFailed, u"dcsCOMInitializationFailed", u"QXMCS program init failed"},
    };
    std::vector<TQXMClientStatus> expected;
    for (const auto& c : cases) {
        client->SetStatus(c.Status);
        // The repeated call must add nothing: the list of events is compared as a whole, so a
        // second entry for the same status would fail the case.
        client->SetStatus(c.Status);
        expected.push_back(c.Status);
        EXPECT_EQ(FEvents, expected);
        EXPECT_EQ(client->GetStatusText(), c.Text);
        EXPECT_EQ(TQXMCommunicationClient::GetStatusName(c.Status), c.Name);
    }
    EXPECT_EQ(TQXMCommunicationClient::GetStatusName(104), u"dcsCOMInterfaceBroken");
    // A number without a name is printed inside a fallback text, which is compared letter for
    // letter.
    EXPECT_EQ(TQXMCommunicationClient::GetStatusName(7), u"UNKONWN QXMClientStatus(7)");
}

TEST_F(QXMCommunicationClientTest, ServerStatesHaveTheirNames)
{
    EXPECT_EQ(GetServerStateName(dssOK), u"dssOK");
    EXPECT_EQ(GetServerStateName(dssNoNewMessages), u"dssNoNewMessages");
    EXPECT_EQ(GetServerStateName(dssAnyExeptionOccurred), u"dssAnyExeptionOccurred");
    EXPECT_EQ(GetServerStateName(dssUDPSendFailed), u"dssUDPSendFailed");
    // Server states share the fallback text of the client statuses, and a negative number keeps
    // its sign.
    EXPECT_EQ(GetServerStateName(26), u"UNKONWN QXMClientStatus(26)");
    EXPECT_EQ(GetServerStateName(-1), u"UNKONWN QXMClientStatus(-1)");
}

TEST_F(QXMCommunicationClientTest, OpenConnectionFollowsTheServersAnswer)
{
    // Result tells whether the call got through, State what the server answered. Only S_OK
    // together with dssOK connects. A failed call also stops the poll timer, while a refusal by
    // the server leaves it running.
    const struct
    {
        HRESULT Result;
        std::int32_t State;
        bool TimerOn;
        TQXMClientStatus Status;
    } cases[] = {
        {Platform::Com::RPC_E_DISCONNECTED, 0, false, dcsDisconnected},
        {Platform::Com::S_OK, dssRecipientUnknown, true, dcsDisconnected},
        {Platform::Com::S_OK, dssOK, true, dcsConnected},
    };
    for (const auto& c : cases) {
        // Must come before Make, since the client's proxies belong to the fake that FServer holds
        // at that moment. A new one per case also keeps a planted answer from reaching the next
        // client.
        FServer = std::make_shared<TFakeCommServer>();
        auto client = Make();
        FServer->Answer(TCommServerSlot::OpenConnection, c.Result, c.State);
        auto address = MakeAddress();
        EXPECT_EQ(client->OpenConnection(address), c.Status == dcsConnected);
        EXPECT_EQ(client->GetStatus(), c.Status);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), c.TimerOn);
    }
}

TEST_F(QXMCommunicationClientTest, ASuccessfulOpenTakesTheDevicesAddress)
{
    auto client = Make();
    // Set before the connection is opened, because the name travels to the server inside the
    // address.
    client->SetShortClient(u"QV5");
    auto address = MakeAddress();
    ASSERT_TRUE(client->OpenConnection(address));
    EXPECT_EQ(client->GetHostIP(), 0xC0A8010Au);
    EXPECT_EQ(client->GetHostname(), u"192.168.1.10");
    // Compared with what the address itself returns, not with the 255 that was passed to its
    // setter.
    EXPECT_EQ(client->GetCOMPort(), address.GetCOMPort());
    EXPECT_EQ(client->GetConnectionKind(), TQXMConnectionKind::dckFixedIP);
    // Only the low three bytes of the MAC make up the serial number: 0x12345678 gives 0x345678.
    EXPECT_EQ(client->GetSerialNr(), 0x345678u);
    EXPECT_EQ(FEvents, std::vector<TQXMClientStatus>{dcsConnected});

    // The server received the address's image with the client's short name.
    ASSERT_EQ(FServer->CountOf(TCommServerSlot::OpenConnection), 1u);
    const auto& call = FServer->Calls().back();
    EXPECT_EQ(call.Handle, client->GetClientHandle());
    // The expectation is built from a fresh address, so nothing the call did to the one passed in
    // can slip into the comparison.
    auto expected = MakeAddress();
    const Platform::UString name = u"QV5";
    expected.GetClient().SetFromWide(name.data(), name.size());
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&expected, image, nullptr));
    ASSERT_NE(call.Data.AsBytes(), nullptr);
    // The images are compared byte for byte, and the bytes are then decoded again, so the short
    // name is proved both in the raw form and as a field.
    EXPECT_EQ(*call.Data.AsBytes(), *image.AsBytes());
    Qxmcslib_ns::TDeviceAddr received(nullptr);
    // The recorded call is const, so the decoder is given a copy of its variant.
    Platform::Com::TVariant copy = call.Data;
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&received, copy, nullptr));
    EXPECT_EQ(received.GetClient().GetText(), u"QV5");
}

TEST_F(QXMCommunicationClientTest, CloseConnectionEndsInStatus100EitherWay)
{
    // The status ends at dcsDisconnected in all three cases; only the return value, the timer and
    // the log tell them apart. As with opening, it is the failed call, not the server's refusal,
    // that stops the poll timer.
    const struct
    {
        HRESULT Result;
        std::int32_t State;
        bool Success;
        bool TimerOn;
    } cases[] = {
        {Platform::Com::S_OK, dssOK, true, true},
        {Platform::Com::S_OK, dssRecipientNotConnected, false, true},
        {Platform::Com::RPC_E_DISCONNECTED, dssOK, false, false},
    };
    for (const auto& c : cases) {
        FServer = std::make_shared<TFakeCommServer>();
        auto client = Make();
        auto address = MakeAddress();
        ASSERT_TRUE(client->OpenConnection(address));
        // Cleared after the opening, so that a line found below can only come from the close.
        FLog.Clear();
        FServer->Answer(TCommServerSlot::CloseConnection, c.Result, c.State);
        EXPECT_EQ(client->CloseConnection(), c.Success);
        EXPECT_EQ(client->GetStatus(), dcsDisconnected);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), c.TimerOn);
        EXPECT_EQ(FLog.HasLineContaining(u"::CloseConnection - failed, set client disconnected!"),
                  !c.Success);
    }
}

TEST_F(QXMCommunicationClientTest, SmallRules)
{
    auto client = Make();
    // The MAC matters only for a broadcast: 255 gives COM and 256 gives TCP. The other rows carry
    // a value from the opposite side of that limit, 3 for a fixed IP and 0x10000 for a COM port,
    // to show that their kind alone decides.
    const struct
    {
        TQXMConnectionKind Kind;
        std::uint32_t Mac;
        TConnectionType Type;
    } types[] = {
        {TQXMConnectionKind::dckBroadcast, 255, TConnectionType::dctCOM},
        {TQXMConnectionKind::dckBroadcast, 256, TConnectionType::dctTCP},
        {TQXMConnectionKind::dckFixedIP, 3, TConnectionType::dctTCP},
        {TQXMConnectionKind::dckCOMPort, 0x10000, TConnectionType::dctCOM},
        {TQXMConnectionKind::dckUSB, 3, TConnectionType::dctUnknown},
        {TQXMConnectionKind::dckNone, 3, TConnectionType::dctUnknown},
    };
    for (const auto& t : types) {
        auto address = MakeAddress();
        address.SetCK(t.Kind);
        address.SetMAC(t.Mac);
        // The client takes the kind and the MAC over from the address on a successful opening, so
        // each row must open a connection before the type is asked.
        ASSERT_TRUE(client->OpenConnection(address));
        EXPECT_EQ(client->GetConnectionType(), t.Type) << t.Mac;
    }

    // In the category a client starts with, none of these types is excluded, not even the large
    // number 99.
    for (TBCDeviceType type : {0, 1, 2, 17, 99})
        EXPECT_FALSE(client->IsDeviceTypeExcluded(type));
    client->SetConnectionCategory(TQXMConnectionCategory::ccConfig86);
    EXPECT_FALSE(client->IsDeviceTypeExcluded(1));
    EXPECT_TRUE(client->IsDeviceTypeExcluded(2));
    client->SetConnectionCategory(TQXMConnectionCategory::ccQXMOSDevice);
    EXPECT_FALSE(client->IsDeviceTypeExcluded(5));
    EXPECT_TRUE(client->IsDeviceTypeExcluded(8));

    client->SetHostIP(0xC0A80001);
    EXPECT_EQ(client->GetHostname(), u"192.168.0.1");
    client->SetHostname(u"10.0.0.7");
    EXPECT_EQ(client->GetHostIP(), 0x0A000007u);
    // A name that is no dotted address is kept as text, and the numeric address stays at the last
    // one that could be read.
    client->SetHostname(u"not.an.address");
    EXPECT_EQ(client->GetHostname(), u"not.an.address");
    EXPECT_EQ(client->GetHostIP(), 0x0A000007u);

    FLog.Clear();
    // 5 is the value the client starts with, so no change is logged; the step to 7 is, with the
    // old and the new number.
    client->SetRetries(5);
    EXPECT_FALSE(FLog.HasLineContaining(u"::SetRetries"));
    client->SetRetries(7);
    EXPECT_TRUE(FLog.HasLineContaining(u"::SetRetries - value changed old(5) new(7)"));
    EXPECT_EQ(client->GetRetries(), 7u);

    // One call changes both the stored interval and that of the running timer.
    client->SetTimerInterval(10);
    EXPECT_EQ(client->GetTimerInterval(), 10u);
    EXPECT_EQ(client->GetPollTimer()->GetInterval(), 10u);

    Platform::UString name = u"x";
    client->GetLocalComputerName(name);
    EXPECT_EQ(name, u"");
    client->GetTimerName(name);
    EXPECT_EQ(name, u"QXM_CCPoll_TIMER");
}

TEST_F(QXMCommunicationClientTest, ServerLocationIsTheServersTextOnly)
{
    auto client = Make();
    Platform::UString path;
    FServer->SetCommandData(Platform::Com::TVariant(Platform::UString(u"/opt/qxm/qxmcs-standin")));
    ASSERT_TRUE(client->GetServerLocation(path));
    EXPECT_EQ(path, u"/opt/qxm/qxmcs-standin");
    EXPECT_EQ(FServer->Calls().back().Numbers, std::vector<std::uint32_t>{CSCommandGetLocation});

    // The call itself succeeds here, but the data is a number and not a text. The query then fails
    // and leaves the caller's string alone.
    FServer->SetCommandData(Platform::Com::TVariant(std::uint32_t{7}));
    path = u"kept";
    EXPECT_FALSE(client->GetServerLocation(path));
    EXPECT_EQ(path, u"kept");

    FServer->SetCommandData(Platform::Com::TVariant(Platform::UString(u"/x")));
    // The data is a usable text again, so it is the server's state alone that makes this query
    // fail.
    FServer->Answer(TCommServerSlot::CSCommand, Platform::Com::S_OK, dssInvalidCommand);
    EXPECT_FALSE(client->GetServerLocation(path));
}

TEST_F(QXMCommunicationClientTest, ServerMachineChoosesLocalOrRemote)
{
    auto client = Make();
    FServer->ClearCalls();
    client->SetServerMachine(u"");
    EXPECT_EQ(FCreated, 2);
    EXPECT_TRUE(FServer->Calls().empty());

    // Without remote servers allowed, a name still means the local server.
    client->SetServerMachine(u"console-room");
    EXPECT_EQ(client->GetServerMachine(), u"console-room");
    // A change of machine creates one proxy, where construction creates two: 2 + 1 = 3.
    EXPECT_EQ(FCreated, 3);
    EXPECT_TRUE(client->HasServer());
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);

    // A remote server that cannot be reached falls back to the local one with status 8.
    client->SetOptions({TQXMClientOption::dcoRemoteServerAllowed});
    // The remote attempt does not go through the fake's factory, so only the fallback counts: 3 +
    // 1 = 4. Afterwards the client holds a server and yet has status 8, so HasServer and the
    // status must not be taken for the same thing.
    client->SetServerMachine(u"127.0.0.1");
    EXPECT_EQ(client->GetServerMachine(), u"");
    EXPECT_TRUE(client->HasServer());
    EXPECT_EQ(FCreated, 4);
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
}

}  // namespace Qxmcc_ns

namespace Qxmcc_ns {

namespace {

using TServerRead = HRESULT (*)(TQXMCommunicationClient&, TVariant&, std::int32_t&);

// What names the case in a failure message, Slot says where the fake's answer is planted and its
// calls are counted, and Read makes the matching call on the client. Slot and Read must belong
// together, or the planted answer is never met.
struct TReadCase
{
    const char* What;
    TCommServerSlot Slot;
    TServerRead Read;
};

const TReadCase ReadCases[] = {
    {"ReadUDPMsg", TCommServerSlot::ReadUDPMsg,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         return c.ServerReadUDPMsg(v, s);
     }},
    {"ReadUDPBroadcasts", TCommServerSlot::ReadUDPBroadcasts,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         return c.ServerReadUDPBroadcasts(v, s);
     }},
    {"ReadBlock2", TCommServerSlot::ReadBlock2,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         return c.ServerReadBlock2(v, s);
     }},
    {"ReadBlockWait", TCommServerSlot::ReadBlockWait,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         // The extra argument is fixed here so that this call fits the common signature.
         return c.ServerReadBlockWait(300, v, s);
     }},
    {"ReadUDPMsgV6", TCommServerSlot::ReadUDPMsgV6,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         return c.ServerReadUDPMsgV6(v, s);
     }},
    {"ReadUDPBroadcastsV6", TCommServerSlot::ReadUDPBroadcastsV6,
     [](TQXMCommunicationClient& c, TVariant& v, std::int32_t& s) {
         return c.ServerReadUDPBroadcastsV6(v, s);
     }},
};

}  // namespace

TEST_F(QXMCommunicationClientTest, AReadingCallsComFailureReportsTheBrokenInterface)
{
    for (const auto& c : ReadCases) {
        FServer = std::make_shared<TFakeCommServer>();
        // The count is compared as an absolute number, so it starts again for each client: 2 from
        // construction and 2 from the reconnection.
        FCreated = 0;
        auto client = Make();
        client->SetStatus(dcsConnected);
        FEvents.clear();
        FServer->Answer(c.Slot, Platform::Com::RPC_E_DISCONNECTED, 0);
        TVariant data;
        std::int32_t state = -1;
        // The caller still gets the failure of its own read, although the link has been renewed by
        // the time the call returns.
        EXPECT_EQ(c.Read(*client, data, state), Platform::Com::RPC_E_DISCONNECTED) << c.What;
        // The first break is met with one reconnection, not with 104.
        EXPECT_EQ(FCreated, 4) << c.What;
        EXPECT_EQ(client->GetStatus(), dcsDisconnected) << c.What;
        EXPECT_EQ(FEvents, std::vector<TQXMClientStatus>{dcsDisconnected}) << c.What;
    }
}

TEST_F(QXMCommunicationClientTest, AReadingCallsStateAloneLeavesTheStatus)
{
    for (const auto& c : ReadCases) {
        FServer = std::make_shared<TFakeCommServer>();
        FCreated = 0;
        auto client = Make();
        FServer->ClearCalls();
        client->SetStatus(dcsConnected);
        FServer->Answer(c.Slot, Platform::Com::S_OK, dssNoNewMessages);
        TVariant data;
        std::int32_t state = -1;
        EXPECT_EQ(c.Read(*client, data, state), Platform::Com::S_OK) << c.What;
        EXPECT_EQ(state, dssNoNewMessages) << c.What;
        EXPECT_EQ(FCreated, 2) << c.What;
        EXPECT_EQ(client->GetStatus(), dcsConnected) << c.What;
        ASSERT_EQ(FServer->CountOf(c.Slot), 1u) << c.What;
        // The two broadcast lists are asked for with handle 0; the remaining reads carry the
        // client's own handle.
        const bool broadcastList = c.Slot == TCommServerSlot::ReadUDPBroadcasts
                                   || c.Slot == TCommServerSlot::ReadUDPBroadcastsV6;
        EXPECT_EQ(FServer->Calls().back().Handle, broadcastList ? 0u : client->GetClientHandle())
            << c.What;
    }
}

TEST_F(QXMCommunicationClientTest, InStatus8TheReadingCallsAskNobody)
{
    auto client = Make();
    FServer->ClearCalls();
    // The server object from construction still exists, so it is the status alone that keeps the
    // reads from being passed on.
    client->SetStatus(dcsCOMInitializationFailed);
    for (const auto& c : ReadCases) {
        TVariant data;
        std::int32_t state = -1;
        EXPECT_EQ(c.Read(*client, data, state), Platform::Com::E_FAIL) << c.What;
    }
    EXPECT_TRUE(FServer->Calls().empty());
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
}

}  // namespace Qxmcc_ns

#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qxmcc_ns {

namespace {

// Knows one version of the support files, or none.
class TVersionInstaller : public Qxmutil_ns::TQXMAppServiceBase, public Qxmutil_ns::IQXMInstaller
{
public:
    void* GetObject() override { return this; }
    Inst_ns::IQXMInstallerDB* GetInstallerDB() override { return nullptr; }
    void InstallSetup() override {}
    Platform::TMemoryStream* GetFileData(std::uint32_t) override { return nullptr; }
    bool CopyFileData(std::uint32_t, Platform::TStream*) override { return false; }
    bool GetItemVersion(std::uint32_t id, std::uint32_t& version) override
    {
        // Noted before Known is looked at, so a question that gets no answer is recorded as well.
        Asked.push_back(id);
        if (!Known)
            return false;
        version = Version;
        return true;
    }
    bool Install(std::uint32_t) override { return false; }
    bool GetInstallPath(std::uint32_t, Platform::UString&) override { return false; }

    bool Known = true;
    std::uint32_t Version = 0x02020001;
    std::vector<std::uint32_t> Asked;
};

}  // namespace

TEST_F(QXMCommunicationClientTest, ThePackedServerVersionComesFromTheInstaller)
{
    Qxmutil_ns::TQXMAppBase app;
    TVersionInstaller installer;
    // Has to happen before Make, because the client asks for the version during construction, once
    // and for item 1.
    app.RegisterComponent(
        {u"QXMInstaller", &installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    auto client = Make();
    EXPECT_EQ(installer.Asked, std::vector<std::uint32_t>{1});
    EXPECT_EQ(client->GetPackedServerVersion(), 0x02020001u);
    EXPECT_FALSE(FLog.HasLineContaining(u"Got no version"));

    // Now an installer is present but has no answer. That gives version 0 and a log line, whereas
    // a client without an installer gets 0 silently.
    installer.Known = false;
    auto second = Make();
    EXPECT_EQ(second->GetPackedServerVersion(), 0u);
    EXPECT_TRUE(FLog.HasLineContaining(u"::Construct - Got no version for packed QXMCS."));
}

TEST_F(QXMCommunicationClientTest, WithoutAnInstallerThePackedServerVersionIs0)
{
    auto client = Make();
    EXPECT_EQ(client->GetPackedServerVersion(), 0u);
    EXPECT_FALSE(FLog.HasLineContaining(u"Got no version"));
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
}

}  // namespace Qxmcc_ns
