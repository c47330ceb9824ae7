// The cost of a device file transfer: a 1 MiB SendFile followed by its ReadFile, through the
// in-process core and through the stand-in's socket, against a bare copy of the same bytes
// with their CRC-32, which is the least any transfer of them has to do.
// Run it with XDG_RUNTIME_DIR set to a folder of its own when other stand-ins may be running.

#include "../QXMClientComponent/tests/CoreTransport.h"
#include "StandInProcess.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Class/QXMDataInit.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t FileSize = 1024 * 1024;
constexpr std::uint32_t DevicePID = 3;
constexpr std::uint32_t DeviceDID = 4;

std::vector<std::uint8_t> Pattern()
{
    std::vector<std::uint8_t> bytes(FileSize);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251);
    return bytes;
}

Qxmcslib_ns::TDeviceAddr Address()
{
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(Qxmcslib_ns::TQXMConnectionKind::dckFixedIP);
    address.SetPID(DevicePID);
    address.SetDID(DeviceDID);
    return address;
}

/// One SendFile and one ReadFile of the bytes; empty when both went through and the bytes
/// read back are the ones sent, else what failed.
std::string SendAndReadBack(Qxmcc_ns::TQXMCommunicationClient& client,
                            const std::vector<std::uint8_t>& bytes)
{
    Platform::TMemoryStream out;
    out.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    out.SetPosition(0);
    if (const std::uint32_t result = client.SendFile(out, "#Config"))
        return "SendFile " + std::to_string(result) + " "
               + Platform::UStringToUtf8(client.GetErrorMsg());
    Platform::TMemoryStream back;
    if (const std::uint32_t result = client.ReadFile(back, "#Config"))
        return "ReadFile " + std::to_string(result) + " "
               + Platform::UStringToUtf8(client.GetErrorMsg());
    const auto read = back.Bytes();
    if (read.size() != bytes.size() || std::memcmp(read.data(), bytes.data(), read.size()) != 0)
        return "the bytes read back differ";
    return {};
}

void Transfer(benchmark::State& state, Qxmcc_ns::TQXMCommunicationClient& client)
{
    const auto bytes = Pattern();
    for (auto _ : state)
        if (const std::string failure = SendAndReadBack(client, bytes); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * FileSize));
}

/// Connects a client to the device and times the transfers; false when it found no device.
bool ConnectAndTransfer(benchmark::State& state)
{
    Qxmcc_ns::TQXMCommunicationClient client(nullptr);
    client.SetPeriodicReadBroadcasts(false);
    client.SetPeriodicReadTimestamps(false);
    auto address = Address();
    if (!client.OpenConnection(address))
        return false;
    Transfer(state, client);
    client.CloseConnection();
    return true;
}

void BM_TransferThroughCore(benchmark::State& state)
{
    auto core = std::make_shared<Csstandin_ns::TCommServerCore>();
    Devsim_ns::TSimDeviceIdentity identity;
    identity.PID = DevicePID;
    identity.DID = DeviceDID;
    core->AddDevice(std::make_shared<Devsim_ns::TSimDevice>(identity));
    const Qxmcc_ns::TCommServerFactory factory = [core]() {
        return std::static_pointer_cast<Qxmcc_ns::ICommServer>(
            std::make_shared<Qxmcc_ns::TCommServerProxy>(
                std::make_unique<Qxmcc_ns::TCoreTransport>(core)));
    };
    Qxmcc_ns::TCommServerFactoryScope v4{Qxmcs_tlb::CLSID_QXMCSIntfV4, factory};
    Qxmcc_ns::TCommServerFactoryScope v5{Qxmcs_tlb::CLSID_QXMCSIntfV5, factory};
    if (!ConnectAndTransfer(state))
        state.SkipWithError("no device");
}
BENCHMARK(BM_TransferThroughCore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TransferThroughStandIn(benchmark::State& state)
{
    Platform::TShellExecuteInfo info;
    if (!Bench::StartStandIn("bench-transfer.ini",
                             "[Devices]\nCount=1\n[Device1]\nPID=" + std::to_string(DevicePID)
                                 + "\nDID=" + std::to_string(DeviceDID) + "\n",
                             info)) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    if (!ConnectAndTransfer(state)) {
        state.SkipWithError("no device at the stand-in");
        info.Process.Terminate();
        return;
    }
    // The stand-in ends when its last client has gone.
    if (info.Process.WaitFor(20000) != Platform::WAIT_OBJECT_0)
        info.Process.Terminate();
}
BENCHMARK(BM_TransferThroughStandIn)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes copied once each way with their CRC-32 taken.
void BM_BareCopyWithCRC(benchmark::State& state)
{
    const auto bytes = Pattern();
    for (auto _ : state) {
        std::vector<std::uint8_t> there(bytes);
        benchmark::DoNotOptimize(Platform::Crc32(there));
        std::vector<std::uint8_t> back(there);
        benchmark::DoNotOptimize(Platform::Crc32(back));
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * FileSize));
}
BENCHMARK(BM_BareCopyWithCRC)->Unit(benchmark::kMillisecond)->Iterations(3);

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
