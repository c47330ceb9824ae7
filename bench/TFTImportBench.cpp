// The TFT configuration import: an export of 20 views of 50 test elements each, imported into
// a device of a project that holds 1,000 or 10,000 item-id references of the five schemas the
// repair walks; the repair of those references (FixReferences) timed per reference (aim: the
// time per reference at 10,000 within twice that at 1,000), and the whole import.

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t ImportDataSet = 0x08020200;
constexpr std::int32_t ExportedViews = 20;
constexpr std::int32_t ControlsPerView = 50;

// One reference of each schema the repair walks.
constexpr const char16_t* ReferenceTypes[] = {u"QV5_TFT_VIEW", u"QV5_RES_PICTURE", u"QV5_PALETTE2",
                                              u"QV5_COLORCODE", u"QV5_FONT"};
constexpr std::int64_t ReferencesPerHolder = 5;

// A project object outside the device's views that refers to one item of each schema.
class TReferenceHolder : public Qvd_ns::TQVObject
{
public:
    explicit TReferenceHolder(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {
        int index = 0;
        for (const char16_t* type : ReferenceTypes) {
            const Bo_ns::ttyp valueType(type, static_cast<TQVObject*>(this),
                                        static_cast<Bo_ns::IQXMPropertyManager*>(nullptr));
            const Platform::UString name = u"Ref" + Platform::UString(1, u'0' + index++);
            Bo_ns::TQXMPropertyInfoTypesEx info(name, valueType, Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)AddProperty(info, FixedGroupName);
            (void)SetPropertyValue(name, Bo_ns::TQXMPropertyData(std::int32_t{1}));
        }
    }
};

// A project with two family devices, the source holding the exported views, and the
// references; the export read for the target as from a file, with its default decisions.
class TImportWorld
{
public:
    explicit TImportWorld(std::int64_t references)
    {
        (void)Bo_ns::InitQXMDataObjects();
        Qvd_ns::RegisterQVTypes();
        Controls.emplace();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u""));
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = ImportDataSet;
        (void)dataSet->SetRootInfo(info);
        Testing::AddDefine(*dataSet, u"RESOURCE.MAX_TFT_VIEWS", 254);
        Testing::AddDefine(*dataSet, u"MAX_COLOR_PALETTES", 6);
        Testing::AddDefine(*dataSet, u"$MAX_FONT_TYPES", 250);
        (void)Database->SelectDataSet(ImportDataSet);
        Manager = std::make_unique<Qvd_ns::TQVProjectManager>(false);
        Manager->SetFileVersion(ImportDataSet);
        (void)Manager->NewProject(0);
        Project = Manager->GetActiveProject();
        Source = Manager->AddDevice(7);
        for (std::int32_t v = 0; v < ExportedViews; ++v) {
            auto* view = dynamic_cast<Qvd_ns::TTFTView*>(Source->GetTFTScheme()->AddView());
            for (std::int32_t c = 0; c < ControlsPerView; ++c) {
                const std::int32_t left = (c % 10) * 4;
                const std::int32_t top = (c / 10) * 4;
                (void)view->AddControl(1, {left, top, left + 4, top + 4}, -1);
            }
        }
        for (std::int64_t n = 0; n < references / ReferencesPerHolder; ++n)
            Holders.push_back(std::make_unique<TReferenceHolder>(Project->AsQVO()->AsBO()));
    }
    ~TImportWorld()
    {
        Holders.clear();
        Manager.reset();
        Controls.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }
    TImportWorld(const TImportWorld&) = delete;
    TImportWorld& operator=(const TImportWorld&) = delete;

    /// A new target device and the export prepared for it.
    std::unique_ptr<Qvd_ns::TTFTExportData> PrepareImport(Qvd_ns::TTFTImportExportControl& control)
    {
        Target = Manager->AddDevice(7);
        Qvd_ns::TTFTExportData exported(Source);
        (void)exported.Export(control);
        auto imported = std::make_unique<Qvd_ns::TTFTExportData>(Target);
        imported->CopyFrom(exported);
        imported->InitDecisions(0, control);
        return imported;
    }

    std::optional<Testing::TTestTFTControlClass> Controls;
    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager;
    Qvd_ns::IQVProject* Project = nullptr;
    Qvd_ns::IBaseDevice* Source = nullptr;
    Qvd_ns::IBaseDevice* Target = nullptr;
    std::vector<std::unique_ptr<TReferenceHolder>> Holders;
};

void BM_FixReferences(benchmark::State& state)
{
    TImportWorld world(state.range(0));
    Qvd_ns::TTFTImportExportControl control;
    std::unique_ptr<Qvd_ns::TTFTExportData> imported = world.PrepareImport(control);
    // The views imported first, as the import does before it repairs.
    control.SetPhase(Qvd_ns::ITFTImportExportControl::PhaseImport);
    (void)world.Target->GetTFTScheme()->ImportViews(*imported->GetScheme(), control);
    for (auto _ : state)
        imported->FixReferences(control);
    state.counters["ns_per_reference"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TFTImport(benchmark::State& state)
{
    TImportWorld world(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Qvd_ns::TTFTImportExportControl control;
        std::unique_ptr<Qvd_ns::TTFTExportData> imported = world.PrepareImport(control);
        state.ResumeTiming();
        benchmark::DoNotOptimize(imported->Import(control));
        state.PauseTiming();
        imported.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ExportedViews * ControlsPerView);
}

BENCHMARK(BM_FixReferences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TFTImport)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
