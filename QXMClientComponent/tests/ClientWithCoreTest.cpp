#include "CoreTransport.h"

#include <Components/Threads/HighResTimer.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Qxmcc_ns {

namespace {

class ClientWithCoreTest : public testing::Test
{
protected:
    ClientWithCoreTest()
    {
        Devsim_ns::TSimDeviceIdentity identity;
        identity.PID = 3;
        identity.DID = 4;
        identity.MAC = 0xAB123456;
        identity.IP = 0xC0A8010A;
        FDevice = std::make_shared<Devsim_ns::TSimDevice>(identity);
        FCore->AddDevice(FDevice);
        FCore->SetProgramPath(u"/opt/qxm/qxmcs-standin");
        FCore->EnableTestControl(true);
    }

    std::unique_ptr<TQXMCommunicationClient> Make()
    {
        auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
        client->OnStatusChanged = [this](TQXMCommunicationClient* sender) {
            FEvents.push_back(sender->GetStatus());
        };
        return client;
    }

    static Qxmcslib_ns::TDeviceAddr Address()
    {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetCK(TQXMConnectionKind::dckBroadcast);
        address.SetPID(3);
        address.SetDID(4);
        address.SetIP(0xC0A8010A);
        address.SetMAC(0xAB123456);
        return address;
    }

    TTraceTestFormatter FLog{u"-debug:0x8006"};
    std::shared_ptr<Csstandin_ns::TCommServerCore> FCore =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    std::shared_ptr<Devsim_ns::TSimDevice> FDevice;
    TCommServerFactory FFactory = [this] {
        return std::make_shared<TCommServerProxy>(std::make_unique<TCoreTransport>(FCore));
    };
    TCommServerFactoryScope FV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope FV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
    std::vector<TQXMClientStatus> FEvents;
};

}  // namespace

TEST_F(ClientWithCoreTest, OpensAndClosesASimulatedDevice)
{
    auto client = Make();
    client->SetShortClient(u"QV5");
    auto address = Address();
    ASSERT_TRUE(client->OpenConnection(address));
    EXPECT_EQ(FCore->ConnectedDevice(client->GetClientHandle()), FDevice);
    EXPECT_EQ(client->GetSerialNr(), 0x123456u);
    EXPECT_EQ(client->GetConnectionType(), TConnectionType::dctTCP);

    auto expected = Address();
    const Platform::UString name = u"QV5";
    expected.GetClient().SetFromWide(name.data(), name.size());
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&expected, image, nullptr));
    EXPECT_EQ(FCore->OpenedImage(client->GetClientHandle()), *image.AsBytes());

    Platform::UString path;
    ASSERT_TRUE(client->GetServerLocation(path));
    EXPECT_EQ(path, u"/opt/qxm/qxmcs-standin");

    ASSERT_TRUE(client->CloseConnection());
    EXPECT_EQ(FCore->ConnectedDevice(client->GetClientHandle()), nullptr);
    EXPECT_EQ(FEvents, (std::vector<TQXMClientStatus>{dcsConnected, dcsDisconnected}));
}

TEST_F(ClientWithCoreTest, AnUnknownDeviceLeavesTheClientDisconnected)
{
    auto client = Make();
    auto address = Address();
    address.SetDID(5);
    EXPECT_FALSE(client->OpenConnection(address));
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(client->GetPollTimer()->GetEnabled());
    EXPECT_TRUE(FEvents.empty());
}

TEST_F(ClientWithCoreTest, ANegativeResultFromTheDeviceSwitchesThePollTimerOff)
{
    auto client = Make();
    auto address = Address();
    ASSERT_TRUE(client->OpenConnection(address));
    FDevice->FailNextCall(static_cast<HRESULT>(0x80004005u));
    EXPECT_FALSE(client->CloseConnection());
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_FALSE(client->GetPollTimer()->GetEnabled());
}

TEST_F(ClientWithCoreTest, AnAnswerThatNeverComesBreaksTheLinkForGood)
{
    auto core = std::make_shared<Csstandin_ns::TCommServerCore>();
    core->AddDevice(FDevice);
    TCommServerProxy proxy(std::make_unique<TCoreTransport>(core));
    auto address = Address();
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
    std::int32_t state = -1;
    ASSERT_EQ(proxy.OpenConnection(1, image, state), Platform::Com::S_OK);
    EXPECT_EQ(state, 0);
    std::uint32_t version = 0;
    ASSERT_EQ(proxy.GetVersion(version, state), Platform::Com::S_OK);
    EXPECT_EQ(version, Csstandin_ns::TCommServerCore::DefaultVersion);

    FDevice->NeverAnswerNextCall();
    Platform::Com::TVariant block;
    EXPECT_EQ(proxy.ReadBlock2(1, block, state), Platform::Com::RPC_E_DISCONNECTED);
    EXPECT_EQ(proxy.GetVersion(version, state), Platform::Com::RPC_E_DISCONNECTED);
}

}  // namespace Qxmcc_ns
