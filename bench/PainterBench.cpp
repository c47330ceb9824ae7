// The unit painter's command storage: 10 000 commands of 500 units filed with registration
// (list, start-identity and element groups), then a walk over every start-identity group;
// against it, in the same run, the same commands pushed into a plain vector and walked, so the
// ratio shows what filing and the groups cost.

#include "QtBenchMain.h"

#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdStorage.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t Units = 500;

std::vector<Qvd_ns::TPaintCmd> MakeCommands(std::int64_t count)
{
    std::vector<Qvd_ns::TPaintCmd> cmds;
    cmds.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Qvd_ns::TPaintCmd& cmd = cmds.emplace_back();
        cmd.SetType(2);
        const auto unit = static_cast<std::uint32_t>(i % Units) + 1;
        const auto item = static_cast<std::uint32_t>(i / Units) + 1;
        cmd.StartIdent = Qvd_ns::TUnitItemIdent(unit << 16);
        cmd.ElemID = Qvd_ns::TUnitItemIdent((unit << 16) | item);
        cmd.X1 = static_cast<float>(i);
    }
    return cmds;
}

void BM_PaintCmdStorageAddAndWalk(benchmark::State& state)
{
    const std::vector<Qvd_ns::TPaintCmd> cmds = MakeCommands(state.range(0));
    for (auto _ : state) {
        Qvd_ns::TPaintCmdStorage storage;
        for (const Qvd_ns::TPaintCmd& cmd : cmds)
            (void)storage.AddPaintCmd(cmd.StartIdent.Word(), cmd, true);
        float sum = 0;
        for (const auto& [key, group] : storage.GetStartIdentGroups()) {
            for (const Qvd_ns::TPaintCmd* cmd : group.Cmds)
                sum += cmd->X1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintCmdStorageAddAndWalk)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlainVectorPushAndWalk(benchmark::State& state)
{
    const std::vector<Qvd_ns::TPaintCmd> cmds = MakeCommands(state.range(0));
    for (auto _ : state) {
        std::vector<Qvd_ns::TPaintCmd> plain;
        for (const Qvd_ns::TPaintCmd& cmd : cmds)
            plain.push_back(cmd);
        float sum = 0;
        for (const Qvd_ns::TPaintCmd& cmd : plain)
            sum += cmd.X1;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVectorPushAndWalk)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
