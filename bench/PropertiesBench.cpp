// The costs of reaching properties, each against the plain code it stands for: GetValue of
// a VT_UI1 bit-field property against mask and shift; FindProperty against upper-casing the
// name and one hash look-up; a walk of a group by position against a walk of a vector; the
// manager's kept hash against reading a stored number. Validation, expressions and the GUI
// do all of these all the time.

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

class TObject : public Bo_ns::TBlockObject, public Bo_ns::TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TObject")

    TObject()
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}

    std::uint8_t Flags = 0;
};

// A manager of count properties "PROPERTY_<n>" in group 1, positioned in reverse.
void Fill(TObject& object, int count)
{
    object.SetGroupIndex(u"Main", 1);
    for (int i = 0; i < count; ++i) {
        Bo_ns::TQXMPropertyInfoTypesEx info(Platform::Format(u"PROPERTY_%i", i), Bo_ns::ttypInt32(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            &Bo_ns::tpresDefault());
        Bo_ns::IQXMProperty* property = object.AddProperty(info, u"Main");
        property->SetIndex(static_cast<std::uint16_t>(count - 1 - i));
    }
}

constexpr std::int16_t Shift = 4;
constexpr std::uint16_t Width = 3;

void BM_PropertyGetValue(benchmark::State& state)
{
    TObject object;
    Bo_ns::TQXMPropertyInfoTypesEx info(u"Mode", Bo_ns::ttypBits3(),
                                        Bo_ns::tstor(&object.Flags, Shift, Width),
                                        Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
    Bo_ns::TQXMMProperty property(&object, info);
    object.Flags = 0x5A;
    Bo_ns::TQXMPropertyData value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(property.GetValue(value));
        benchmark::DoNotOptimize(value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PropertyGetValue);

void BM_PlainFieldRead(benchmark::State& state)
{
    TObject object;
    object.Flags = 0x5A;
    const std::uint32_t mask = ((1u << Width) - 1) << Shift;
    volatile std::uint8_t* member = &object.Flags;
    for (auto _ : state) {
        const auto field = static_cast<std::uint8_t>((*member & mask) >> Shift);
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_PlainFieldRead);

constexpr int ManyProperties = 300;
constexpr char16_t MixedCaseName[] = u"Property_217";

void BM_FindProperty(benchmark::State& state)
{
    TObject object;
    Fill(object, ManyProperties);
    for (auto _ : state)
        benchmark::DoNotOptimize(object.FindProperty(MixedCaseName, false));
}
BENCHMARK(BM_FindProperty);

void BM_UpperCasedMapLookup(benchmark::State& state)
{
    std::unordered_map<Platform::UString, int> names;
    for (int i = 0; i < ManyProperties; ++i)
        names.emplace(Platform::Format(u"PROPERTY_%i", i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(names.find(Platform::UpperCase(MixedCaseName)));
}
BENCHMARK(BM_UpperCasedMapLookup);

constexpr int GroupSize = 100;

void BM_GroupWalkByPosition(benchmark::State& state)
{
    TObject object;
    Fill(object, GroupSize);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (int position = 0; position < GroupSize; ++position)
            sum += object.GetPropertyAt(position, static_cast<std::uint16_t>(1))->GetIndex();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GroupWalkByPosition);

void BM_VectorWalk(benchmark::State& state)
{
    TObject object;
    Fill(object, GroupSize);
    std::vector<Bo_ns::IQXMProperty*> properties;
    for (int position = 0; position < GroupSize; ++position)
        properties.push_back(object.GetPropertyAt(position, static_cast<std::uint16_t>(1)));
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (Bo_ns::IQXMProperty* property : properties)
            sum += property->GetIndex();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_VectorWalk);

void BM_KeptHash(benchmark::State& state)
{
    TObject object;
    Fill(object, GroupSize);
    benchmark::DoNotOptimize(object.GetHash(3));
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetHash(3));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeptHash);

void BM_StoredNumberRead(benchmark::State& state)
{
    std::uint32_t stored = 0x1234ABCD;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stored);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StoredNumberRead);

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
