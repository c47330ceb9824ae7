// The costs of reaching properties, each against the plain code it stands for: GetValue of
// a VT_UI1 bit-field property against mask and shift; FindProperty against upper-casing the
// name and one hash look-up; a walk of a group by position against a walk of a vector; the
// manager's kept hash against reading a stored number. Validation, expressions and the GUI
// do all of these all the time. Reading objects of a 50-property XML class definition through
// the test filter, a rebuild after every value read included, against reading objects with
// the same values described by a table.

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Values/BaseTypes.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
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

constexpr int ReadObjects = 1000;
constexpr int ObjectProperties = 50;

// Objects whose 50 VT_UI1 properties "P<n>" a description table gives, streamed in a block
// "Main" with id 1 as the XML-defined objects stream their group.
class TTableObject : public Bo_ns::TBlockObject, public Bo_ns::TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TTableObject")

    TTableObject()
        : Bo_ns::TBlockObject(nullptr, 5, false, 0)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {
        SetGroupIndex(u"Main", 1);
        const Bo_ns::ttyp type(Platform::VT_UI1);
        for (int i = 0; i < ObjectProperties; ++i) {
            Bo_ns::TQXMPropertyInfoTypesEx info(Platform::Format(u"P%i", i), type,
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                &Bo_ns::tpresDefault());
            Bo_ns::IQXMProperty* property = AddProperty(info, u"Main");
            property->SetIndex(static_cast<std::uint16_t>(i));
            (void)property->SetValue(Bo_ns::TQXMPropertyData(static_cast<unsigned char>(i)));
        }
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        BeginIO(filter, u"Main", 1, 0, -1, false);
        for (std::int32_t position = 0;; ++position) {
            Bo_ns::IQXMProperty* property = GetPropertyAt(position, std::uint16_t{1});
            if (!property)
                break;
            (void)filter->DoIOProperty(*property);
        }
        EndIO(filter);
    }
};

// The provider of the class "BENCH": group 1 "Main" with P0 to P49, default n.
struct TBenchDefinitions
{
    TBenchDefinitions()
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        if (!broker.GetDataTypeDef(u"BenchByte"))
            (void)broker.RegisterDataTypeDef(
                u"BenchByte",
                std::make_unique<Bo_ns::TQXMNativeTypeDef>(Platform::VT_UI1, 0, 255, nullptr));
        Bo_ns::TXMLPropGroup& group = Provider.Group(u"BENCH", 1);
        group.ID = 1;
        group.Name = u"Main";
        for (int i = 0; i < ObjectProperties; ++i) {
            Attributes.push_back(std::make_unique<Testing::TTestXMLAttributes>(i));
            Bo_ns::TXMLPropDef def;
            def.Name = Platform::Format(u"P%i", i);
            def.UniqueID = static_cast<std::uint32_t>(i + 1);
            def.Index = static_cast<std::uint16_t>(i);
            def.DataType = broker.GetDataTypeDef(u"BenchByte");
            def.SourceElement = Attributes.back().get();
            group.Properties.push_back(def);
        }
    }

    Testing::TTestXMLProvider Provider;
    std::vector<std::unique_ptr<Testing::TTestXMLAttributes>> Attributes;
};

template <class TMake>
void ReadObjectsOf(benchmark::State& state, TMake make)
{
    std::vector<std::unique_ptr<Bo_ns::IBlockObject>> objects;
    for (int i = 0; i < ReadObjects; ++i)
        objects.push_back(make());
    Platform::TMemoryStream image;
    {
        Testing::TTestFilter writer(image, Bo_ns::bffNoHeader);
        if (!Bo_ns::IsFilterSuccess(writer.Write(u"", objects.front().get())))
            std::abort();
    }
    Testing::TTestFilter reader(image, Bo_ns::bffNoHeader);
    for (auto _ : state) {
        for (auto& object : objects) {
            if (!Bo_ns::IsFilterSuccess(reader.Read(u"", object.get())))
                std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * ReadObjects);
}

void BM_ReadXMLDefinedObjects(benchmark::State& state)
{
    static TBenchDefinitions definitions;
    ReadObjectsOf(state, [] {
        auto object = std::make_unique<Testing::TTestXMLNode>(&definitions.Provider);
        (void)object->SetClassName(u"BENCH");
        return object;
    });
}
BENCHMARK(BM_ReadXMLDefinedObjects)->Unit(benchmark::kMillisecond);

void BM_ReadTableObjects(benchmark::State& state)
{
    ReadObjectsOf(state, [] { return std::make_unique<TTableObject>(); });
}
BENCHMARK(BM_ReadTableObjects)->Unit(benchmark::kMillisecond);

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
