// The cost of the sealed frames of the remote server link: one MiB crossing a connected pair
// of sockets in frames of the given size, each frame sent and received before the next, in
// clear (the local link) and sealed (the remote link after its proof).

#include <Platform/Io/SocketStream.h>
#include <Platform/System/FrameSeal.h>
#include <Platform/System/SharedKey.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The key goes through a short-lived file because Load takes a path. A file left behind by an
// earlier run is removed first, and the new one is deleted before the return, so the key lives on
// only in the returned object.
std::unique_ptr<Platform::TSharedKey> BenchKey()
{
    const auto path = std::filesystem::temp_directory_path() / "qxm-remote-link-bench.key";
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << std::string(48, 'k');
    std::filesystem::permissions(path, std::filesystem::perms::owner_read
                                           | std::filesystem::perms::owner_write);
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
    auto key = Platform::TSharedKey::Load(Platform::Utf8ToUString(path.string()), check);
    std::filesystem::remove(path);
    return key;
}

void BM_RemoteLinkMiB(benchmark::State& state)
{
    const bool sealed = state.range(0) != 0;
    const auto frameBytes = static_cast<std::size_t>(state.range(1));
    std::unique_ptr<Platform::TSocketStream> client;
    std::unique_ptr<Platform::TSocketStream> server;
    if (!Platform::TSocketStream::CreatePair(client, server)) {
        state.SkipWithError("no socket pair");
        return;
    }
    if (sealed) {
        const auto key = BenchKey();
        const std::vector<std::uint8_t> salt(64, 7);
        // Both ends must get the same key and salt; only the last argument differs, true for the
        // client and false for the server, which gives the two ends opposite roles. Both calls
        // come before the first frame, so no clear frame ever mixes with sealed ones.
        client->Protect(Platform::TFrameSeal::ForSession(*key, salt, true));
        server->Protect(Platform::TFrameSeal::ForSession(*key, salt, false));
    }
    const std::vector<std::uint8_t> frame(frameBytes, 0x5A);
    std::vector<std::uint8_t> received;
    received.reserve(frameBytes);
    for (auto _ : state) {
        // Both registered sizes divide 1 MiB exactly: 1024 frames of 1024 bytes or 16 of 65536. A
        // size that does not divide it would send more than the byte count below reports.
        for (std::size_t sent = 0; sent < (1u << 20); sent += frameBytes) {
            received.clear();
            if (!client->SendAll(frame)) {
                state.SkipWithError("send failed");
                return;
            }
            // Receive may deliver a frame in parts, so it is called until the whole frame is
            // there. One thread plays both ends: SendAll has to take a full frame while nobody is
            // reading yet.
            while (received.size() < frameBytes)
                if (server->Receive(received, 1000) < 0) {
                    state.SkipWithError("receive failed");
                    return;
                }
        }
    }
    // The shift by 20 counts 1 MiB of payload per iteration; whatever sealing adds on the wire is
    // not in the figure.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_RemoteLinkMiB)
    ->ArgNames({"sealed", "frame"})
    ->ArgsProduct({{0, 1}, {1024, 65536}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
