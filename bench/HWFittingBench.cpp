// The hardware fit of generated devices: a star (one frame with a card at each of its ports), a
// tree (a core with frames of 8 cards) and a chain (each unit cabled to the next), of 10, 100
// and 1,000 units. Each fit runs without scenarios and is measured against a baseline in the
// same run: a plain loop that sums every unit's declared supplies and demands and pushes the
// totals once along a breadth-first spanning tree of the same cables. A star with a redundant
// pair of cables to every tenth card, counted from the first, is fitted with its scenarios
// (two per pair). Only DoFit is timed: filling the fitter compares every new cable with those
// added before. Goals: every shape, the redundant star included, grows with an exponent
// log(t(1000)/t(100)) / log 10 of at most 1.2; the redundant star of 1,000 units takes at
// most 10 times the plain star of 1,000.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t FrameType = 1;
constexpr std::uint32_t CardType = 2;
constexpr std::uint32_t LinkType = 3;
constexpr std::uint32_t PairCardType = 4;
// Two ports per card of a redundant star of 1,000 units, and the up-link of a tree frame.
constexpr std::uint32_t MaxPorts = 2001;
constexpr std::uint32_t CardsPerFrame = 8;
constexpr char16_t PowerName[] = u"RESOURCE.POWER";

enum TShape : std::int64_t
{
    Star,
    Tree,
    Chain,
};

/// A unit as the fitter reads it: type, id and distance from the core.
class TBenchUnit : public Hwinfo_ns::THWInfo,
                   public Bo_ns::IHWConfigPart,
                   public Hwinfo_ns::IUnitPortManager
{
public:
    TBenchUnit(std::uint32_t id, std::uint32_t type, std::uint32_t distance)
        : THWInfo(nullptr, id)
        , FType(type)
        , FDistance(distance)
    {}

    std::uint32_t GetID() const override { return THWInfo::GetID(); }
    using THWInfo::AsBlockObject;
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    std::int32_t GetConstValue(Platform::UStringView name) override
    {
        return THWInfo::GetConstValue(name);
    }
    std::int32_t GetConst(Platform::UStringView /*name*/,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t /*options*/) override
    {
        return 0;
    }
    Platform::UString GetUnitName(bool /*qualified*/) const override { return u"Unit"; }
    std::uint32_t GetCoreDistance() const override { return FDistance; }
    Platform::UString GetPortLabel(std::uint32_t /*port*/) override { return {}; }
    Platform::UString GetConnectedPortLabel(std::uint32_t /*port*/) override { return {}; }
    bool HasGaps() override { return false; }
    std::uint32_t GetTypeID() const override { return FType; }
    std::uint32_t GetModeBits() const override { return 1; }
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetTextValue(Platform::UStringView /*text*/) override { return 0; }
    Hwinfo_ns::IHWInterface* SubstituteInterface(Hwinfo_ns::IHWInterface* interfaceInfo) override
    {
        return interfaceInfo;
    }
    Hwinfo_ns::IUnitPortManager* GetConnectedPortManager(std::uint32_t /*port*/) override
    {
        return nullptr;
    }
    std::uint32_t ListInterfacesOfType(Platform::UStringView /*pattern*/,
                                       Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
    std::int32_t GetDeviceValue(Platform::UStringView /*name*/) override { return 0; }

private:
    std::uint32_t FType;
    std::uint32_t FDistance;
};

void AddResource(Hwinfo_ns::THWDBObjectVector& vector, std::int32_t value)
{
    auto* resource = Bo_ns::CachedCast<Hwinfo_ns::THWResource>(vector.Insert(Bo_ns::END));
    (void)resource->SetID(vector.Size(), 0);
    (void)resource->SetPropValue(u"Name", Platform::UString(PowerName));
    (void)resource->SetPropValue(u"Value", value);
    (void)resource->SetPropValue(u"Condition", Platform::UString());
}

/// A part of the type with its power and the given number of ports, each of which carries
/// the capacity; ports of one group are redundant alternatives.
void DefinePart(Hwinfo_ns::THWInfoRoot& dataSet,
                std::uint32_t type,
                std::int32_t power,
                std::uint32_t ports,
                std::uint32_t group)
{
    auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    (void)part->SetID(type, 0);
    part->SetTypeID(type);
    part->SetName(u"Part");
    auto* block = dynamic_cast<Hwinfo_ns::THWFctBlock*>(part->GetFctBlocks().Insert(Bo_ns::END));
    (void)block->SetID(0, 0);
    AddResource(block->GetResourceVector(), power);
    for (std::uint32_t id = 1; id <= ports; ++id) {
        auto* port =
            dynamic_cast<Hwinfo_ns::THWInterface*>(block->GetInterfaces().Insert(Bo_ns::END));
        (void)port->SetID(id, 0);
        (void)port->SetPropValue(u"Name", Platform::UString(u"Port"));
        if (group != 0)
            (void)port->SetPropValue(u"Group", group);
        AddResource(port->GetResourceVector(), 1000000);
    }
}

/// The database with the parts of the shapes: a frame that supplies power, a card and a
/// chain link that need some, and a card with a redundant pair of ports.
struct TBenchDatabase
{
    TBenchDatabase()
        : Database(std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi"))
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = 0x01020304;
        (void)dataSet->SetRootInfo(info);
        (void)Database->SelectDataSet(0x01020304);
        DefinePart(*dataSet, FrameType, 100000, MaxPorts, 0);
        DefinePart(*dataSet, CardType, -10, 1, 0);
        DefinePart(*dataSet, LinkType, -1, 2, 0);
        DefinePart(*dataSet, PairCardType, -10, 2, 1);
    }

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
};

// Made after the data module starts and gone before it stops.
std::unique_ptr<TBenchDatabase> BenchDatabase;

struct TCable
{
    std::uint32_t A;
    std::uint32_t PortA;
    std::uint32_t B;
    std::uint32_t PortB;
};

/// The units and cables of a shape of n units; cards 1, 11, 21 and so on of a redundant star
/// are cabled twice.
struct TDevice
{
    TDevice(TShape shape, std::uint32_t n, bool redundant)
    {
        const auto unit = [this](std::uint32_t type, std::uint32_t distance) {
            const auto id = static_cast<std::uint32_t>(Units.size() + 1);
            Units.push_back(std::make_unique<TBenchUnit>(id, type, distance));
            Power.push_back(type == FrameType ? 100000 : type == LinkType ? -1 : -10);
            return id;
        };
        if (shape == Chain) {
            std::uint32_t previous = unit(FrameType, 0);
            for (std::uint32_t i = 1; i < n; ++i) {
                const std::uint32_t next = unit(LinkType, i);
                Cables.push_back({previous, i == 1 ? 1u : 2u, next, 1});
                previous = next;
            }
            return;
        }
        const std::uint32_t core = unit(FrameType, 0);
        if (shape == Star) {
            for (std::uint32_t i = 1; i < n; ++i) {
                const bool pair = redundant && i % 10 == 1;
                const std::uint32_t card = unit(pair ? PairCardType : CardType, 1);
                Cables.push_back({card, 1, core, i});
                if (pair)
                    Cables.push_back({card, 2, core, n + i});
            }
            return;
        }
        std::uint32_t frame = 0;
        std::uint32_t frames = 0;
        std::uint32_t cards = CardsPerFrame;
        for (std::uint32_t i = 1; i < n; ++i) {
            if (cards == CardsPerFrame) {
                frame = unit(FrameType, 1);
                Cables.push_back({frame, MaxPorts, core, ++frames});
                cards = 0;
                continue;
            }
            Cables.push_back({unit(CardType, 2), 1, frame, ++cards});
        }
    }

    std::vector<std::unique_ptr<TBenchUnit>> Units;
    std::vector<std::int32_t> Power;
    std::vector<TCable> Cables;
};

/// A fitter filled with the device's units and cables.
std::unique_ptr<Hwinfo_ns::THWFitter> Filled(TDevice& device)
{
    auto fitter = std::make_unique<Hwinfo_ns::THWFitter>(nullptr);
    for (const auto& unit : device.Units)
        fitter->AddPart(unit.get());
    for (const TCable& cable : device.Cables) {
        const Hwinfo_ns::THWConfigConnect connect(device.Units[cable.A - 1].get(),
                                                  device.Units[cable.B - 1].get(), cable.PortA,
                                                  cable.PortB);
        fitter->AddConnection(&connect);
    }
    return fitter;
}

/// Only the fit is timed; filling and destroying the fitter are not.
void TimeFits(benchmark::State& state, TDevice& device, bool scenarios)
{
    std::int32_t result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Hwinfo_ns::THWFitter> fitter = Filled(device);
        state.ResumeTiming();
        benchmark::DoNotOptimize(result = fitter->DoFit(scenarios));
        state.PauseTiming();
        fitter.reset();
        state.ResumeTiming();
    }
    // 4: fitted without findings.
    state.counters["result"] = result;
}

// The baseline: the declared totals pushed once from the leaves to the root of a
// breadth-first spanning tree of the cables.
std::int64_t PushTotals(const TDevice& device)
{
    const std::size_t n = device.Units.size();
    std::vector<std::vector<std::uint32_t>> neighbours(n + 1);
    for (const TCable& cable : device.Cables) {
        neighbours[cable.A].push_back(cable.B);
        neighbours[cable.B].push_back(cable.A);
    }
    std::vector<std::uint32_t> parent(n + 1, 0);
    std::vector<std::uint32_t> order;
    std::deque<std::uint32_t> open{1};
    parent[1] = 1;
    while (!open.empty()) {
        const std::uint32_t at = open.front();
        open.pop_front();
        order.push_back(at);
        for (const std::uint32_t next : neighbours[at]) {
            if (parent[next] == 0) {
                parent[next] = at;
                open.push_back(next);
            }
        }
    }
    std::vector<std::int64_t> totals(n + 1, 0);
    for (std::size_t id = 1; id <= n; ++id)
        totals[id] = device.Power[id - 1];
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        if (*at != 1)
            totals[parent[*at]] += totals[*at];
    }
    return totals[1];
}

void BM_DoFit(benchmark::State& state)
{
    TDevice device(static_cast<TShape>(state.range(0)), static_cast<std::uint32_t>(state.range(1)),
                   false);
    TimeFits(state, device, false);
    state.SetLabel(state.range(0) == Star ? "star" : state.range(0) == Tree ? "tree" : "chain");
}

void BM_Baseline(benchmark::State& state)
{
    TDevice device(static_cast<TShape>(state.range(0)), static_cast<std::uint32_t>(state.range(1)),
                   false);
    for (auto _ : state)
        benchmark::DoNotOptimize(PushTotals(device));
    state.SetLabel(state.range(0) == Star ? "star" : state.range(0) == Tree ? "tree" : "chain");
}

void BM_DoFitRedundantStar(benchmark::State& state)
{
    TDevice device(Star, static_cast<std::uint32_t>(state.range(0)), true);
    TimeFits(state, device, true);
    state.counters["pairs"] = static_cast<double>((state.range(0) + 8) / 10);
}

void Shapes(benchmark::internal::Benchmark* bench)
{
    for (const std::int64_t shape : {Star, Tree, Chain}) {
        for (const std::int64_t n : {10, 100, 1000})
            bench->Args({shape, n});
    }
}

BENCHMARK(BM_DoFit)->Apply(Shapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline)->Apply(Shapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoFitRedundantStar)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    BenchDatabase = std::make_unique<TBenchDatabase>();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase.reset();
    Hwinfo_ns::UnregisterHWInfoTypes();
    Bo_ns::DeinitQXMData();
    return 0;
}
