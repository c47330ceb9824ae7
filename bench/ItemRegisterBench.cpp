// The rebuild of the provider-reference cache when a project is activated: 2 000 providers
// and 20 000 references of one schema, against building a hash map from ID to provider and
// looking every reference up in it. Every project that is opened pays for one rebuild.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint32_t ProviderCount = 2'000;
constexpr std::uint32_t ReferenceCount = 20'000;

// A project's worth of providers and references, made while the cache upkeep is deferred,
// as a project read makes them.
struct TProject
{
    TProject(const Bo_ns::TObjectIDSchema& schema, const Bo_ns::TQXMItemIDDef& definition)
    {
        providers.reserve(ProviderCount);
        for (std::uint32_t id = 1; id <= ProviderCount; ++id)
            providers.push_back(std::make_unique<Testing::TTestProvider>(itemRegister, schema, id));
        references.reserve(ReferenceCount);
        for (std::uint32_t i = 0; i < ReferenceCount; ++i) {
            // Spread over the providers in an order unlike the providers' own.
            const std::uint32_t id = (i * 7919u) % ProviderCount + 1;
            references.push_back(
                std::make_unique<Testing::TTestItemID>(itemRegister, definition, id));
        }
    }
    ~TProject()
    {
        references.clear();
        providers.clear();
    }

    Bo_ns::TItemRegister itemRegister;
    std::vector<std::unique_ptr<Testing::TTestProvider>> providers;
    std::vector<std::unique_ptr<Testing::TTestItemID>> references;
};

struct TSchema
{
    const Bo_ns::TObjectIDSchema schema{
        u"Device", 0x42, 1, 0xFFFF, 0, u"(None)", 0, Bo_ns::oikNone, Bo_ns::UIntConverter()};
    const Bo_ns::TQXMItemIDDef definition{&schema, Bo_ns::NoFilter(), 0};
};

void BM_CacheRebuild(benchmark::State& state)
{
    const TSchema kind;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<TProject>(kind.schema, kind.definition);
        state.ResumeTiming();
        project->itemRegister.SetNoIDCheck(false);
        state.PauseTiming();
        benchmark::DoNotOptimize(
            project->itemRegister.GetCachedProvider(project->references.back().get()));
        project.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ReferenceCount);
}
BENCHMARK(BM_CacheRebuild)->Unit(benchmark::kMillisecond);

// The yardstick: a hash map from ID to provider, built, then asked once per reference.
void BM_HashMapBaseline(benchmark::State& state)
{
    const TSchema kind;
    const TProject project(kind.schema, kind.definition);
    for (auto _ : state) {
        std::unordered_map<std::uint32_t, Bo_ns::IItemIDProvider*> byID;
        for (const auto& provider : project.providers)
            byID.emplace(provider->GetIDValue(), provider.get());
        std::uintptr_t found = 0;
        for (const auto& reference : project.references) {
            const auto at = byID.find(reference->GetID());
            found += reinterpret_cast<std::uintptr_t>(at == byID.end() ? nullptr : at->second);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * ReferenceCount);
}
BENCHMARK(BM_HashMapBaseline)->Unit(benchmark::kMillisecond);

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
