// The cost of reading a property: GetValue of a VT_UI1 bit-field property against reading the
// same field with mask and shift in plain code. Validation, expressions and the GUI read
// properties all the time.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

class TObject : public Bo_ns::TBlockObject, public Bo_ns::IQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TObject")

    TObject()
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Platform::UString GetPropertyText(Platform::UStringView,
                                      const Bo_ns::TQXMPropertyData*,
                                      Platform::UStringView fallback) override
    {
        return Platform::UString(fallback);
    }
    bool GetPropertyValue(Platform::UStringView, Bo_ns::TQXMPropertyData&) override
    {
        return false;
    }
    bool HasProperty(Platform::UStringView, bool) override { return false; }
    Platform::UString GetValuesText() override { return {}; }
    Bo_ns::IUndoManager* GetUndoManager() override { return nullptr; }
    void RefreshValues() override {}
    void PropertyIndexChanged(Bo_ns::IQXMProperty*) override {}

    std::uint8_t Flags = 0;
};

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
