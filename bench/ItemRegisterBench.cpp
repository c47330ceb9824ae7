// The rebuild of the provider-reference cache when a project is activated: 2 000 providers
// and 20 000 references of one schema, against building a hash map from ID to provider and
// looking every reference up in it. Every project that is opened pays for one rebuild.
//
// A provider's ID change that 10 000 references follow, against walking a vector of those
// references and setting each value directly: the provider finds its references through the
// cache and moves each one twice, through the schema's default id, so about twice the walk
// is expected and three times is the limit.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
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

constexpr std::uint32_t FollowerCount = 10'000;

// One provider and the references that hold its ID, linked in the cache.
struct TFollowers
{
    explicit TFollowers(const TSchema& kind)
        : provider(5, &itemRegister, &kind.schema)
    {
        itemRegister.SetNoIDCheck(false);
        references.reserve(FollowerCount);
        for (std::uint32_t i = 0; i < FollowerCount; ++i) {
            references.push_back(std::make_unique<Bo_ns::TItemID>(nullptr, &itemRegister, nullptr,
                                                                  &kind.definition));
            references.back()->SetValue(5);
        }
    }
    ~TFollowers() { references.clear(); }

    Bo_ns::TItemRegister itemRegister;
    Bo_ns::TItemIDProvider provider;
    std::vector<std::unique_ptr<Bo_ns::TItemID>> references;
};

void BM_ProviderSetID(benchmark::State& state)
{
    const TSchema kind;
    TFollowers followers(kind);
    std::uint32_t id = 5;
    for (auto _ : state) {
        id = id == 5 ? 6 : 5;
        benchmark::DoNotOptimize(followers.provider.SetID(id));
    }
    if (followers.references.front()->GetID() != id)
        state.SkipWithError("the references did not follow");
    state.SetItemsProcessed(state.iterations() * FollowerCount);
}
BENCHMARK(BM_ProviderSetID)->Unit(benchmark::kMillisecond);

// The yardstick: the same references, each set directly.
void BM_ReferencesSetDirectly(benchmark::State& state)
{
    const TSchema kind;
    TFollowers followers(kind);
    std::uint32_t id = 5;
    for (auto _ : state) {
        id = id == 5 ? 6 : 5;
        for (const auto& reference : followers.references)
            benchmark::DoNotOptimize(reference->SetValue(id));
    }
    state.SetItemsProcessed(state.iterations() * FollowerCount);
}
BENCHMARK(BM_ReferencesSetDirectly)->Unit(benchmark::kMillisecond);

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
