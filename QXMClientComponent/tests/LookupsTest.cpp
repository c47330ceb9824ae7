#include "SimulatorClientFixture.h"

#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>

#include <memory>
#include <vector>

namespace Qxmcc_ns {

namespace {

using Qxmcslib_ns::TDeviceAddr;

std::shared_ptr<Devsim_ns::TSimDevice> MakeDevice(std::uint32_t ip,
                                                  std::uint32_t pid,
                                                  std::uint32_t did,
                                                  std::uint32_t timeStamp,
                                                  const char16_t* name)
{
    Devsim_ns::TSimDeviceIdentity identity;
    identity.IP = ip;
    identity.PID = pid;
    identity.DID = did;
    identity.MAC = 0xAB000000 | (ip & 0xFFFF);
    identity.TimeStamp = timeStamp;
    identity.Name = name;
    identity.HardwareName = Platform::UString(u"HW-") + name;
    identity.FirmwareVersion = 0x01020304;
    return std::make_shared<Devsim_ns::TSimDevice>(identity);
}

// Records what the client asks of a dialog and answers as told.
class TRecordingPresenter : public IConnectionDialogPresenter
{
public:
    struct TScript
    {
        bool ShowsAddress = true;
        int Result = 2;
        std::uint32_t ChosenPID = 0;
    };

    std::unique_ptr<IConnectionDialog> CreateDialog(TQXMCommunicationClient&, TKind kind) override
    {
        Kinds.push_back(kind);
        return std::make_unique<TDialog>(*this);
    }

    TScript Script;
    std::vector<TKind> Kinds;
    std::vector<std::uint32_t> ShownPIDs;
    Platform::UString Caption;

private:
    class TDialog : public IConnectionDialog
    {
    public:
        explicit TDialog(TRecordingPresenter& owner)
            : FOwner(owner)
        {}
        void SetCaption(Platform::UStringView caption) override
        {
            FOwner.Caption = Platform::UString(caption);
        }
        bool SetDeviceAddr(TDeviceAddr& address) override
        {
            FOwner.ShownPIDs.push_back(address.GetPID());
            return FOwner.Script.ShowsAddress;
        }
        int ShowModal() override { return FOwner.Script.Result; }
        bool GetDeviceAddr(TDeviceAddr& address) override
        {
            address.SetPID(FOwner.Script.ChosenPID);
            return true;
        }

    private:
        TRecordingPresenter& FOwner;
    };
};

class LookupsTest : public TSimulatorClientTest
{
protected:
    ~LookupsTest() override { SetConnectionDialogPresenter(nullptr); }
};

}  // namespace

TEST_F(LookupsTest, NamesOfAddressesComeFromTheBroadcastsAtMostEverySecond)
{
    auto client = Make();
    const std::uint32_t ip = 0x0A000105;
    FLog.AdvanceMs(5000);
    EXPECT_EQ(client->GetNameFromIP(ip), u"10.0.1.5");
    auto device = MakeDevice(ip, 0x41424344, 1, 7, u"Desk");
    FCore->AddDevice(device);
    FLog.AdvanceMs(500);
    EXPECT_EQ(client->GetNameFromIP(ip), u"10.0.1.5");
    FLog.AdvanceMs(600);
    EXPECT_EQ(client->GetNameFromIP(ip), u"HW-Desk");

    // A device only in the V4 list gives its name without the padding.
    auto older = MakeDevice(0x0A000106, 0x41424345, 2, 8, u"Old");
    older->SetListedIn(true, false);
    FCore->AddDevice(older);
    FLog.AdvanceMs(1100);
    EXPECT_EQ(client->GetNameFromIP(0x0A000106), u"Old");
}

TEST_F(LookupsTest, ATickCountBelowTheLastRefreshRefreshes)
{
    auto client = Make();
    FLog.AdvanceMs(100000);
    EXPECT_EQ(client->GetNameFromIP(0x0A000107), u"10.0.1.7");
    FCore->AddDevice(MakeDevice(0x0A000107, 5, 5, 1, u"Late"));
    // The process-wide refresh time lies ahead of the clock, as after a wrap.
    TQXMCommunicationClient::ResetProcessWideState();
    EXPECT_EQ(client->GetNameFromIP(0x0A000107), u"HW-Late");
}

TEST_F(LookupsTest, TimeStampsComeFromListsReadAtMostEveryFiveSeconds)
{
    FCore->AddDevice(MakeDevice(0x0A000110, 0x1111, 0x105, 42, u"A"));
    auto client = Make();
    FLog.AdvanceMs(1);
    // The DID of a V6 device is one byte.
    EXPECT_EQ(client->GetDeviceTimeStamp(0x1111, 5), 42u);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x1111, 0x105), 42u);
    FCore->AddDevice(MakeDevice(0x0A000111, 0x2222, 3, 43, u"B"));
    FLog.AdvanceMs(4000);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x2222, 3), 0u);
    FLog.AdvanceMs(1100);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x2222, 3), 43u);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x3333, 3), 0u);

    // A V4-only device matches its full DID.
    auto older = MakeDevice(0x0A000112, 0x4444, 0x107, 44, u"C");
    older->SetListedIn(true, false);
    FCore->AddDevice(older);
    FLog.AdvanceMs(5100);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x4444, 0x107), 44u);
    EXPECT_EQ(client->GetDeviceTimeStamp(0x4444, 7), 0u);
}

TEST_F(LookupsTest, FindDeviceV6TakesTheFirstWithThePIDAndDID)
{
    FCore->AddDevice(MakeDevice(0x0A000120, 0x5555, 1, 1, u"One"));
    FCore->AddDevice(MakeDevice(0x0A000121, 0x5555, 0x102, 2, u"Two"));
    FCore->AddDevice(MakeDevice(0x0A000122, 0x5555, 2, 3, u"Three"));
    auto client = Make();
    TDeviceAddr address(nullptr);
    ASSERT_TRUE(client->FindDeviceV6(0x5555, 2, address));
    EXPECT_EQ(address.GetIP(), 0x0A000121u);
    EXPECT_EQ(address.GetMAC(), 0x000121u);
    EXPECT_EQ(address.GetPID(), 0x5555u);
    EXPECT_EQ(address.GetDID(), 2u);
    EXPECT_EQ(address.GetCK(), TQXMConnectionKind::dckBroadcast);
    EXPECT_EQ(address.GetFirmwareVersion(), 0x01020304u);
    EXPECT_EQ(address.GetName().GetText(), u"Two");
    EXPECT_FALSE(client->FindDeviceV6(0x5555, 9, address));
}

// No test registers the message class: a client finds the newer devices as the program's own
// does, and a second client of the same start neither registers it again nor misses it.
TEST_F(LookupsTest, EveryClientOfAStartFindsTheNewerDevices)
{
    FCore->AddDevice(MakeDevice(0x0A000130, 0x6666, 4, 5, u"First"));
    auto first = Make();
    auto second = Make();
    for (auto* client : {first.get(), second.get()}) {
        TDeviceAddr address(nullptr);
        ASSERT_TRUE(client->FindDeviceV6(0x6666, 4, address));
        EXPECT_EQ(address.GetIP(), 0x0A000130u);
    }
}

TEST_F(LookupsTest, ReadDeviceInfoKeepsTheAnswersBytes)
{
    auto client = MakeConnected();
    FDevice->SetAnswer(0x9A000004, 0x9A000004);
    Qxmcslib_ns::TUDPMsgV6 message(nullptr);
    // The answer echoes the request, which carries no bytes.
    ASSERT_TRUE(client->ReadDeviceInfo(message));
    EXPECT_EQ(message.GetData().GetSize(), 0);

    FDevice->NeverAnswerRequests(true);
    EXPECT_FALSE(client->ReadDeviceInfo(message));
}

TEST_F(LookupsTest, ReadDeviceInfoGetsTheDevicesAnnouncement)
{
    auto client = MakeConnected();
    Qxmcslib_ns::TUDPMsgV6 message(nullptr);
    ASSERT_TRUE(client->ReadDeviceInfo(message));
    const auto expected = FDevice->V6Announcement();
    ASSERT_EQ(message.GetData().GetSize(), static_cast<std::int64_t>(expected.size()));
    const auto bytes = message.GetData().Bytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));
}

TEST_F(LookupsTest, TheConnectionDialogThroughThePresenter)
{
    TRecordingPresenter presenter;
    SetConnectionDialogPresenter(&presenter);
    auto client = Make();
    client->SetConnectionDialogCaption(u"Select destination device");
    TDeviceAddr address(nullptr);
    address.SetPID(0x77);
    client->GetDeviceAddr().SetPID(0x66);

    // Cancelled: the last choice stays.
    EXPECT_EQ(client->ShowConnectionDialog(address, true), 2);
    EXPECT_EQ(client->GetDeviceAddr().GetPID(), 0x66u);
    EXPECT_EQ(presenter.Caption, u"Select destination device");
    EXPECT_EQ(presenter.Kinds.back(), IConnectionDialogPresenter::TKind::Older);

    // An address the dialog cannot show falls back to the last choice when preset.
    presenter.Script = {false, 1, 0x88};
    EXPECT_EQ(client->ShowConnectionDialog(address, true), 1);
    EXPECT_EQ(presenter.ShownPIDs, (std::vector<std::uint32_t>{0x77, 0x77, 0x66}));
    EXPECT_EQ(address.GetPID(), 0x88u);
    EXPECT_EQ(client->GetDeviceAddr().GetPID(), 0x88u);

    client->SetDeviceGeneration(TQXMDeviceGeneration::dgQN8700);
    EXPECT_EQ(client->ShowConnectionDialog(address, false), 1);
    EXPECT_EQ(presenter.Kinds.back(), IConnectionDialogPresenter::TKind::V6);
}

TEST_F(LookupsTest, NoDialogWithoutAServer)
{
    TRecordingPresenter presenter;
    SetConnectionDialogPresenter(&presenter);
    FCore->AddDevice(FDevice);
    std::unique_ptr<TQXMCommunicationClient> client;
    {
        TCommServerFactoryScope none{Qxmcs_tlb::CLSID_QXMCSIntfV5,
                                     []() -> std::shared_ptr<ICommServer> { return nullptr; }};
        client = Make();
    }
    ASSERT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    TDeviceAddr address(nullptr);
    EXPECT_EQ(client->ShowConnectionDialog(address, true), 7);
    EXPECT_TRUE(presenter.Kinds.empty());
}

TEST_F(LookupsTest, TheHeadlessPresenterAnswersWithItsPreset)
{
    auto client = Make();
    TDeviceAddr address(nullptr);
    EXPECT_EQ(client->ShowConnectionDialog(address, true), 2);
    THeadlessConnectionDialogPresenter preset(
        THeadlessConnectionDialogPresenter::TPreset{0xABCD, 1});
    SetConnectionDialogPresenter(&preset);
    EXPECT_EQ(client->ShowConnectionDialog(address, true), 1);
    EXPECT_EQ(address.GetCK(), TQXMConnectionKind::dckBroadcast);
    EXPECT_EQ(address.GetPID(), 0xABCDu);
    EXPECT_EQ(address.GetDID(), 1u);
}

}  // namespace Qxmcc_ns
