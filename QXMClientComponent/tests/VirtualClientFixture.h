#pragma once

#include "FakeCommServer.h"

#include <Platform/Base/TimeSource.h>
#include <QXMClientComponent/QXMCC_Clock.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMClientComponent/TestSupport/VirtualClientClock.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Qxmcc_ns {

/// A client against the scripted fake server, in virtual time.
class TVirtualClientTest : public testing::Test
{
protected:
    TVirtualClientTest()
    {
        TQXMCommunicationClient::ResetProcessWideState();
        FServer->OnEmptyWait = [this](std::uint32_t ms) { FLog.AdvanceMs(ms); };
    }

    std::unique_ptr<TQXMCommunicationClient> Make()
    {
        auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
        client->OnStatusChanged = [this](TQXMCommunicationClient* sender) {
            FStatuses.push_back(sender->GetStatus());
        };
        return client;
    }

    /// A client connected to the device at 192.168.1.10.
    std::unique_ptr<TQXMCommunicationClient> MakeConnected()
    {
        auto client = Make();
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetCK(TQXMConnectionKind::dckFixedIP);
        address.SetIP(DeviceIP);
        address.SetMAC(0x12345678);
        EXPECT_TRUE(client->OpenConnection(address));
        FStatuses.clear();
        return client;
    }

    std::int64_t NowMs() { return ClientClock().NowMs(); }

    static constexpr std::uint32_t DeviceIP = 0xC0A8010A;

    // Messages and addresses are block objects: the data framework outlives every other
    // member, so that each of them is freed while its registry of live objects stands.
    struct TDataFramework
    {
        TDataFramework() { Bo_ns::InitQXMData(); }
        ~TDataFramework() { Bo_ns::DeinitQXMData(); }
    } FDataFramework;
    TTraceTestFormatter FLog{u"-debug:0xA206"};
    TVirtualClientClock FClock{FLog.Clock()};
    TClientClockScope FClockScope{FClock};
    std::shared_ptr<TFakeCommServer> FServer = std::make_shared<TFakeCommServer>();
    TCommServerFactory FFactory = [this]() -> std::shared_ptr<ICommServer> {
        return FServer->MakeProxy();
    };
    TCommServerFactoryScope FV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope FV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
    std::vector<TQXMClientStatus> FStatuses;
};

/// The bytes of a block as the server hands it over: length, transfer id, the id low byte
/// first, then max(length, 8) data bytes.
inline std::vector<std::uint8_t> BlockBytes(std::uint32_t id,
                                            std::uint8_t len,
                                            std::initializer_list<std::uint8_t> data = {},
                                            std::uint8_t transferID = 0)
{
    std::vector<std::uint8_t> bytes = {len,
                                       transferID,
                                       static_cast<std::uint8_t>(id),
                                       static_cast<std::uint8_t>(id >> 8),
                                       static_cast<std::uint8_t>(id >> 16),
                                       static_cast<std::uint8_t>(id >> 24)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.resize(6 + std::max<std::size_t>(len, 8), 0);
    return bytes;
}

inline Qxmcslib_ns::QXMCANBlock
MakeBlock(std::uint32_t id, std::uint8_t len, std::initializer_list<std::uint8_t> data = {})
{
    Qxmcslib_ns::QXMCANBlock block;
    block.ID = id;
    block.Len = len;
    std::copy(data.begin(), data.end(), block.Data);
    return block;
}

}  // namespace Qxmcc_ns
