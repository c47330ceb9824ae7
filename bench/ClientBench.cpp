// The cost of the communication client's block exchange. Through the stand-in's socket:
// 100 000 sends with their reads (a block sent, the device's answer read back) against the
// same number of bare request and answer frames of the same sizes over a Unix socket pair,
// which is the least any link through a socket can cost. In the process: 100 000 blocks
// queued at the core and taken by the poll step against reading them straight from the core.
// Run it with XDG_RUNTIME_DIR set to a folder of its own when other stand-ins may be running.

#include "../QXMClientComponent/tests/CoreTransport.h"
#include "StandInProcess.h"

#include <Platform/Io/SocketStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMCSLib/CommWire.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Rounds = 100000;
constexpr std::uint32_t RequestID = 0x500;

std::vector<std::uint8_t> BlockBytes(std::uint32_t id)
{
    return {2,
            0,
            static_cast<std::uint8_t>(id),
            static_cast<std::uint8_t>(id >> 8),
            static_cast<std::uint8_t>(id >> 16),
            static_cast<std::uint8_t>(id >> 24),
            0x12,
            0x34,
            0,
            0,
            0,
            0,
            0,
            0};
}

Qxmcslib_ns::TDeviceAddr Address()
{
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(Qxmcslib_ns::TQXMConnectionKind::dckFixedIP);
    address.SetPID(3);
    address.SetDID(4);
    return address;
}

void BM_SendAndReadThroughStandIn(benchmark::State& state)
{
    Platform::TShellExecuteInfo info;
    if (!Bench::StartStandIn("bench-client.ini",
                             "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nAnswer=0x500:0x501\n",
                             info)) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    {
        Qxmcc_ns::TQXMCommunicationClient client(nullptr);
        auto address = Address();
        if (!client.OpenConnection(address)) {
            state.SkipWithError("no device at the stand-in");
            return;
        }
        Qxmcslib_ns::QXMCANBlock request;
        request.ID = RequestID;
        request.Len = 2;
        client.SetTicksSend(0);
        for (auto _ : state) {
            for (int i = 0; i < Rounds; ++i) {
                Qxmcslib_ns::QXMCANBlock answer;
                if (!client.SendBlock(request, Qxmcc_ns::TQXMCommunicationClient::NoPumping)
                    || !client.ReadBlock(answer)) {
                    state.SkipWithError("a round failed");
                    return;
                }
            }
        }
        client.CloseConnection();
    }
    info.Process.WaitFor(20000);
    state.SetItemsProcessed(state.iterations() * Rounds);
}
BENCHMARK(BM_SendAndReadThroughStandIn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same frames the client and the stand-in exchange, echoed over a socket pair.
void BM_BareFramesOverSocketPair(benchmark::State& state)
{
    std::unique_ptr<Platform::TSocketStream> nearEnd;
    std::unique_ptr<Platform::TSocketStream> farEnd;
    if (!Platform::TSocketStream::CreatePair(nearEnd, farEnd)) {
        state.SkipWithError("no socket pair");
        return;
    }
    Platform::TSocketStream& near = *nearEnd;
    Platform::TSocketStream& far = *farEnd;
    using namespace Qxmcslib_ns::CommWire;
    TRequest send;
    send.Slot = 14;
    send.Arguments.push_back(Platform::Com::TVariant(BlockBytes(RequestID)));
    TRequest read;
    read.Slot = 25;
    TAnswer sent;
    TAnswer block;
    block.Value = Platform::Com::TVariant(BlockBytes(RequestID + 1));
    std::vector<std::uint8_t> sendFrame, readFrame, sentFrame, blockFrame;
    if (!EncodeRequest(send, sendFrame) || !EncodeRequest(read, readFrame)
        || !EncodeAnswer(sent, sentFrame) || !EncodeAnswer(block, blockFrame)) {
        state.SkipWithError("frames");
        return;
    }
    std::thread server([&] {
        std::vector<std::uint8_t> in;
        for (int i = 0; i < 2 * Rounds; ++i) {
            const std::size_t want = (i % 2 == 0) ? sendFrame.size() : readFrame.size();
            while (in.size() < want)
                if (far.Receive(in, 10000) < 0)
                    return;
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(want));
            far.SendAll(i % 2 == 0 ? sentFrame : blockFrame);
        }
    });
    for (auto _ : state) {
        std::vector<std::uint8_t> in;
        for (int i = 0; i < Rounds; ++i) {
            near.SendAll(sendFrame);
            while (in.size() < sentFrame.size())
                near.Receive(in, 10000);
            in.clear();
            near.SendAll(readFrame);
            while (in.size() < blockFrame.size())
                near.Receive(in, 10000);
            in.clear();
        }
    }
    server.join();
    state.SetItemsProcessed(state.iterations() * Rounds);
}
BENCHMARK(BM_BareFramesOverSocketPair)->Unit(benchmark::kMillisecond)->Iterations(1);

struct TInProcess
{
    std::shared_ptr<Csstandin_ns::TCommServerCore> Core =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    Qxmcc_ns::TCommServerFactory Factory = [this]() -> std::shared_ptr<Qxmcc_ns::ICommServer> {
        return std::make_shared<Qxmcc_ns::TCommServerProxy>(
            std::make_unique<Qxmcc_ns::TCoreTransport>(Core));
    };
    Qxmcc_ns::TCommServerFactoryScope V4{Qxmcs_tlb::CLSID_QXMCSIntfV4, Factory};
    Qxmcc_ns::TCommServerFactoryScope V5{Qxmcs_tlb::CLSID_QXMCSIntfV5, Factory};

    TInProcess()
    {
        Devsim_ns::TSimDeviceIdentity identity;
        identity.PID = 3;
        identity.DID = 4;
        Core->AddDevice(std::make_shared<Devsim_ns::TSimDevice>(identity));
    }
};

void BM_PollStepTakesQueuedBlocks(benchmark::State& state)
{
    TInProcess link;
    Qxmcc_ns::TQXMCommunicationClient client(nullptr);
    client.SetPeriodicReadBroadcasts(false);
    client.SetPeriodicReadTimestamps(false);
    auto address = Address();
    if (!client.OpenConnection(address)) {
        state.SkipWithError("no device");
        return;
    }
    std::uint64_t seen = 0;
    client.OnCANBlockReceived = [&seen](Qxmcc_ns::TQXMCommunicationClient*,
                                        Qxmcslib_ns::QXMCANBlock, bool& handled) {
        ++seen;
        handled = true;
    };
    for (auto _ : state) {
        // The core keeps 4096 per client: fill in rounds it can hold.
        for (int done = 0; done < Rounds; done += 4096) {
            state.PauseTiming();
            for (int i = 0; i < 4096 && done + i < Rounds; ++i)
                link.Core->Deliver(client.GetClientHandle(), BlockBytes(0x7E000000u));
            state.ResumeTiming();
            const std::uint64_t target =
                seen + static_cast<std::uint64_t>(std::min(4096, Rounds - done));
            while (seen < target)
                client.DoTimerProc();
        }
    }
    state.SetItemsProcessed(state.iterations() * Rounds);
}
BENCHMARK(BM_PollStepTakesQueuedBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CoreReadsStraight(benchmark::State& state)
{
    TInProcess link;
    Qxmcc_ns::TCommServerProxy proxy(std::make_unique<Qxmcc_ns::TCoreTransport>(link.Core));
    auto address = Address();
    Platform::Com::TVariant image;
    if (!Bo_ns::BlockObjectToVariant(&address, image, nullptr)) {
        state.SkipWithError("address");
        return;
    }
    std::int32_t serverState = 0;
    proxy.OpenConnection(1, image, serverState);
    for (auto _ : state) {
        for (int done = 0; done < Rounds; done += 4096) {
            state.PauseTiming();
            for (int i = 0; i < 4096 && done + i < Rounds; ++i)
                link.Core->Deliver(1, BlockBytes(0x7E000000u));
            state.ResumeTiming();
            for (int i = 0; i < 4096 && done + i < Rounds; ++i) {
                Platform::Com::TVariant block;
                proxy.ReadBlock2(1, block, serverState);
                benchmark::DoNotOptimize(block);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Rounds);
}
BENCHMARK(BM_CoreReadsStraight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}
