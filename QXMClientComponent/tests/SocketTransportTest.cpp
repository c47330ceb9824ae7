#include "FakeCommServer.h"

#include <Platform/Io/SocketStream.h>
#include <Platform/Threads/DetachedThread.h>
#include <QXMCSLib/CommWire.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMClientComponent/ServerLink/SocketTransport.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <vector>

namespace Qxmcc_ns {

namespace {

using Bytes = std::vector<std::uint8_t>;

Platform::UString SocketPath()
{
    return Platform::Utf8ToUString((std::filesystem::current_path() / "wire.sock").string());
}

// Asks for the version of a server that reads the request and answers with the bytes: the
// first request of a link has sequence 1.
HRESULT CallWithAnswer(const Bytes& answer, std::uint32_t& version)
{
    auto listener = Platform::TSocketListener::ListenUnix(SocketPath());
    EXPECT_NE(listener, nullptr);
    auto client = Platform::TSocketStream::ConnectUnix(SocketPath());
    auto server = listener->Accept(5000);
    EXPECT_NE(server, nullptr);
    std::promise<void> done;
    Platform::TSocketStream* raw = server.get();
    Platform::StartDetachedThread([raw, answer, &done] {
        Bytes request;
        while (request.size() < 14 && raw->Receive(request, 5000) > 0) {
        }
        raw->SendAll(answer);
        raw->Close();
        done.set_value();
    });
    TCommServerProxy proxy(std::make_unique<TSocketTransport>(std::move(client)));
    std::int32_t state = -1;
    const HRESULT result = proxy.GetVersion(version, state);
    done.get_future().wait();
    // A broken link stays broken.
    std::uint32_t again = 0;
    EXPECT_EQ(proxy.GetVersion(again, state), Platform::Com::RPC_E_DISCONNECTED);
    return result;
}

}  // namespace

TEST(SocketTransportTest, AGoodAnswerIsTaken)
{
    std::uint32_t version = 0;
    EXPECT_EQ(CallWithAnswer({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x13, 0, 4, 0, 0, 0, 0, 0, 2, 2},
                             version),
              Platform::Com::S_OK);
    EXPECT_EQ(version, 0x02020000u);
}

TEST(SocketTransportTest, AWrongAnswerClosesTheConnection)
{
    const struct
    {
        const char* What;
        Bytes Answer;
    } cases[] = {
        {"another sequence", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x13, 0, 4, 0, 0, 0, 0, 0, 2, 2}},
        {"a byte count beyond the frame",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x20, 9, 0, 0, 0, 0, 0}},
        {"VarType 0x4011", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x40, 0, 0, 0, 0}},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        std::uint32_t version = 7;
        EXPECT_EQ(CallWithAnswer(c.Answer, version), Platform::Com::RPC_E_DISCONNECTED) << c.What;
        EXPECT_EQ(version, 7u) << c.What;
    }
}

TEST(SocketTransportTest, AWrongAnswerToAClientsReadBreaksItsInterfaceOnce)
{
    TTraceTestFormatter log{u"-debug:0x8006"};
    // The client's second interface (V5, the one it calls) talks to a server over a socket
    // that answers with another sequence; every later interface is a well-behaved fake.
    auto fake = std::make_shared<TFakeCommServer>();
    auto listener = Platform::TSocketListener::ListenUnix(SocketPath());
    ASSERT_NE(listener, nullptr);
    std::unique_ptr<Platform::TSocketStream> serverSide;
    std::promise<void> answered;
    int created = 0;
    TCommServerFactory factory = [&]() -> std::shared_ptr<ICommServer> {
        if (++created != 2)
            return fake->MakeProxy();
        auto client = Platform::TSocketStream::ConnectUnix(SocketPath());
        serverSide = listener->Accept(5000);
        Platform::TSocketStream* raw = serverSide.get();
        Platform::StartDetachedThread([raw, &answered, fake] {
            // The connection's own requests are served well; the first block read is
            // answered with another sequence.
            Bytes received;
            for (;;) {
                Qxmcslib_ns::CommWire::TRequest request;
                std::size_t used = 0;
                const auto decoded = Qxmcslib_ns::CommWire::DecodeRequest(received, request, used);
                if (decoded != Qxmcslib_ns::CommWire::TDecodeResult::Complete) {
                    if (decoded == Qxmcslib_ns::CommWire::TDecodeResult::Invalid
                        || raw->Receive(received, 5000) <= 0)
                        break;
                    continue;
                }
                received.erase(received.begin(), received.begin() + used);
                if (request.Slot == static_cast<std::uint16_t>(TCommServerSlot::ReadBlock2)) {
                    const Bytes otherSequence = {2, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0};
                    raw->SendAll(otherSequence);
                    break;
                }
                Bytes frame;
                if (!Qxmcslib_ns::CommWire::EncodeAnswer(fake->Serve(request), frame))
                    break;
                raw->SendAll(frame);
            }
            answered.set_value();
        });
        return std::make_shared<TCommServerProxy>(
            std::make_unique<TSocketTransport>(std::move(client)));
    };
    TCommServerFactoryScope v4{Qxmcs_tlb::CLSID_QXMCSIntfV4, factory};
    TCommServerFactoryScope v5{Qxmcs_tlb::CLSID_QXMCSIntfV5, factory};

    TQXMCommunicationClient client(nullptr);
    ASSERT_EQ(created, 2);
    TVariant block;
    std::int32_t state = -1;
    EXPECT_EQ(client.ServerReadBlock2(block, state), Platform::Com::RPC_E_DISCONNECTED);
    answered.get_future().wait();
    EXPECT_EQ(created, 4);  // one reconnection, both interfaces
    EXPECT_EQ(client.GetStatus(), dcsDisconnected);
    EXPECT_TRUE(log.HasLineContaining(u"::SetStatus - retry to connect server."));
    // The new interface serves.
    EXPECT_EQ(client.ServerReadBlock2(block, state), Platform::Com::S_OK);
    EXPECT_EQ(fake->CountOf(TCommServerSlot::ReadBlock2), 1u);
}

}  // namespace Qxmcc_ns
