// Pooling the paint commands of a generated data set's views, where every command has an
// equal in another view (half of them are distinct): the time per command at 50,000
// commands against 5,000 (target: at most 1.5 times, so finding a command by its hash stays
// logarithmic and the whole pooling linear apart from that).

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Core/ContainerInterfaces.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int CommandsPerView = 10;

// A database whose active data set holds views with the number of commands in all.
std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> DatabaseWithViews(int commands)
{
    auto database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->AddDataSet());
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x07400000;
    (void)dataSet->SetRootInfo(info);
    (void)database->SelectDataSet(info.Version);
    const int distinct = commands / 2;
    int made = 0;
    for (int p = 0; made < commands; ++p) {
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().Insert(Bo_ns::END));
        (void)part->SetID(static_cast<std::uint32_t>(p + 1), 0);
        auto* view = dynamic_cast<Hwinfo_ns::THWPartView*>(part->GetViews().Insert(Bo_ns::END));
        (void)view->SetID(1, 0);
        for (int c = 0; c < CommandsPerView && made < commands; ++c, ++made) {
            auto* command =
                dynamic_cast<Hwinfo_ns::THWPaintCmd*>(view->GetPaintCmds().Insert(Bo_ns::END));
            (void)command->SetID(static_cast<std::uint32_t>(c + 1), 0);
            const int shape = made % distinct;
            (void)command->SetPropValue(u"Command", 2u);
            (void)command->SetPropValue(u"X1", shape % 1000);
            (void)command->SetPropValue(u"Y1", shape / 1000);
            (void)command->SetPropValue(u"X2", 40);
            (void)command->SetPropValue(u"Y2", 20);
        }
    }
    return database;
}

void BM_PoolPaintCmdsPerCommand(benchmark::State& state)
{
    const int commands = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> database = DatabaseWithViews(commands);
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->GetActiveDataSet());
        state.ResumeTiming();
        Hwinfo_ns::THWDBObjectVector& parts = dataSet->GetParts();
        for (std::uint32_t i = 0; i < parts.Size(); ++i)
            dynamic_cast<Hwinfo_ns::THWPartInfo*>(parts.GetByIndex(i))->PoolViews();
        state.PauseTiming();
        if (dataSet->GetPaintCmds()->Size() != static_cast<std::uint32_t>(commands / 2))
            state.SkipWithError("pooling kept another number of commands");
        database.reset();
        state.ResumeTiming();
    }
    // Seconds per command.
    state.counters["per_command"] = benchmark::Counter(static_cast<double>(commands),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoolPaintCmdsPerCommand)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
