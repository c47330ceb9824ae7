// The cost of decoding version-6 UDP messages: 100 000 messages of mixed ids (device
// announcements, routing, logic states and CAN blocks), each decoded into its view as the
// client's poll step does, against copying the same bytes into a vector. Decoding runs for
// every message a busy device network sends, so it should stay within a small factor of the
// copy it cannot avoid.

#include <Platform/Io/MemoryStream.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Class/QXMDataInit.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr int MessageCount = 100000;

void Append(TBytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A device announcement: the id, then the device's block and its values block.
TBytes Announcement(int i)
{
    TBytes bytes;
    Append(bytes, 0xFE062005);
    bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x2A, 0x01, 0x00, 0x00, 0x26});
    Append(bytes, 0x00100000 + static_cast<std::uint32_t>(i));
    bytes.push_back(static_cast<std::uint8_t>(i));
    Append(bytes, 0x54455354);
    Append(bytes, static_cast<std::uint32_t>(i));
    bytes.insert(bytes.end(), 20, 'A');
    Append(bytes, 0x05630000);
    bytes.push_back(42);
    return bytes;
}

TBytes Routing(int i)
{
    TBytes bytes;
    Append(bytes, 0xFE100100);
    Append(bytes, 1);
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i), 4});
    for (std::uint32_t pair = 0; pair < 4; ++pair) {
        Append(bytes, 0x100 + pair);
        Append(bytes, 0x200 + pair);
    }
    return bytes;
}

TBytes Logic(int i)
{
    TBytes bytes;
    Append(bytes, 0xFE062023);
    Append(bytes, 1);
    bytes.push_back(static_cast<std::uint8_t>(i));
    bytes.insert(bytes.end(), 64, 0x5A);
    return bytes;
}

TBytes CAN(int i)
{
    TBytes bytes;
    Append(bytes, 0xFE000002);
    bytes.insert(bytes.end(), 8, static_cast<std::uint8_t>(i));
    return bytes;
}

const std::vector<TBytes>& Messages()
{
    static const std::vector<TBytes> messages = [] {
        std::vector<TBytes> all;
        all.reserve(MessageCount);
        for (int i = 0; i < MessageCount; ++i) {
            switch (i % 4) {
            case 0:
                all.push_back(Announcement(i));
                break;
            case 1:
                all.push_back(Routing(i));
                break;
            case 2:
                all.push_back(Logic(i));
                break;
            default:
                all.push_back(CAN(i));
                break;
            }
        }
        return all;
    }();
    return messages;
}

void BM_DecodeV6Messages(benchmark::State& state)
{
    const auto& messages = Messages();
    Qxmcslib_ns::TUDPMsgV6 message(nullptr);
    for (auto _ : state) {
        for (const TBytes& bytes : messages) {
            Platform::TMemoryStream& data = message.GetData();
            data.Clear();
            data.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            message.ClearViews();
            benchmark::DoNotOptimize(message.GetDevice());
            benchmark::DoNotOptimize(message.GetRouting());
            benchmark::DoNotOptimize(message.GetLogic());
            benchmark::DoNotOptimize(message.GetCB());
        }
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_DecodeV6Messages)->Unit(benchmark::kMillisecond);

void BM_CopyV6Bytes(benchmark::State& state)
{
    const auto& messages = Messages();
    TBytes copy;
    for (auto _ : state) {
        for (const TBytes& bytes : messages) {
            copy.assign(bytes.begin(), bytes.end());
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_CopyV6Bytes)->Unit(benchmark::kMillisecond);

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
