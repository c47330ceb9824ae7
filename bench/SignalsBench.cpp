// The I/O unit signal list of a generated unit with 4 096 channels: the controller's list built
// from one signal query and the first screen of the tree painted offscreen, against a plain
// QTreeView over a QStandardItemModel holding the same seven texts of every row. The rows'
// texts are computed only for the rows drawn; a list that asked the device per row, or computed
// every row's texts, would show in the ratio.

#include "TreeVisualizers.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/Fonts.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <span>
#include <string>

namespace {

// Times two ways of showing 4,096 channel rows in each pass of one benchmark and reports both mean
// times and their ratio. A fixture builds the project, the unit and its channels once; the
// benchmark then makes, fills, grabs and destroys the controller's tree and the plain view in
// turn. Each side is clocked by hand, since the library's own figure spans both. Before that, main
// brings up the Qt environment, the application, the font and the data module, in that order.
constexpr std::uint32_t SignalChannels = 4096;
constexpr std::uint32_t SignalsChannelPart = 22;
constexpr std::uint32_t SignalsMicKind = 1;
// The parts share no bit and combine to 0xC0004423. The top bit is set, so the constant has to
// stay unsigned and 32 bits wide to keep its value.
constexpr std::uint32_t SignalsFilter = 0x4000 | 0x1 | 0x22 | 0x400 | 0x40000000 | 0x80000000;
constexpr int SignalsWidth = 560;
constexpr int SignalsHeight = 400;

double SignalsSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A project of the compiled-in database with one device and one channel unit whose few
/// channels are replaced by SignalChannels channels, each with a range of its own.
struct TSignalsProject
{
    // Building stops at the first check that fails and leaves Channels at 0, which is how the
    // caller tells a failed setup from a finished one. The constructor still ends normally then,
    // so the destructor undoes the registrations.
    TSignalsProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        auto* device =
            dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            return;
        (void)device->AsQVO()->AsBO()->SetID(1, 0);
        Qvd_ns::IIOUnit* made = device->InsertIOUnit(SignalsChannelPart, 0, 0, 0);
        Unit = made ? made->AsIOUnitObject() : nullptr;
        if (!Unit)
            return;
        (void)Unit->DeinitAudio({});
        const Qvd_ns::TAudioIDCreationInfo range(SignalsMicKind, 0, SignalChannels, false);
        Unit->GetProviderList().Update(std::span(&range, 1), device);
        Qvd_ns::IAudioIDProvider* unitRange =
            Unit->GetProviderCount() > 0 ? Unit->GetProvider(0) : nullptr;
        if (!unitRange)
            return;
        Bo_ns::TBOBaseVector& channels = *Unit->GetChannels()->AsVector();
        for (std::uint32_t offset = 0; offset < SignalChannels; ++offset) {
            auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(channels.Insert(Bo_ns::END));
            if (!channel)
                return;
            (void)channel->SetID(offset + 1, 0);
            (void)channel->SetLabel(Platform::Utf8ToUString("In " + std::to_string(offset + 1)));
            // Offset 0 gives ID 1, label "In 1" and the range's first address; offset 4095 gives
            // ID 4096, "In 4096" and the first address plus 4095. IDs and labels count from 1,
            // addresses from the start of the range.
            const Qvd_ns::TAudioIDCreationInfo info(
                SignalsMicKind, 0, 1, false, unitRange->GetFirstAddress() + offset, offset, true);
            channel->GetProviderList().Update(std::span(&info, 1), nullptr);
            channel->GetProvider(0)->AssignRange(&info);
        }
        // Taken from the vector and not from the loop, so channels left in the unit from before
        // would show: with 8 of them the size is 4104 and the benchmark's check against 4096
        // fails.
        Channels = channels.Size();
    }
    // Teardown runs against the order of setup: the project goes while the database and the
    // registered types still exist. Unit is cleared first because it points into the project and
    // owns nothing.
    ~TSignalsProject()
    {
        Unit = nullptr;
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::TIOUnit* Unit = nullptr;
    std::uint32_t Channels = 0;
};

void BM_SignalListFirstScreenAgainstPlainTreeView(benchmark::State& state)
{
    TSignalsProject data;
    if (data.Channels != SignalChannels) {
        state.SkipWithError("the unit did not get its channels");
        return;
    }
    Bench::UseTreeVisualizers();
    double listSeconds = 0;
    double plainSeconds = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The clock starts before the block and is read after it, so making and destroying the
        // tree and the controller count as well as the painting.
        const auto listStart = std::chrono::steady_clock::now();
        {
            Vtfilterablestringtree::TVTFilterableStringTree tree;
            tree.resize(SignalsWidth, SignalsHeight);
            const Bo_ns::TQXMEditCtrlBaseInit init(PlatformQt::ToControlHandle(&tree));
            Qvlogic_ns::TQXMEditCtrlIOUnitSignals controller(nullptr, &init);
            controller.UpdateVisualizer();
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
            controller.SetContext(data.Unit->AsQVO()->AsBO(), true, nullptr);
            controller.SetSignalFilter(SignalsFilter);
            rows = controller.GetElementCount(nullptr, false, true);
            // grab() renders the widget into a pixmap without the widget being shown.
            const QImage screen = tree.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        }
        listSeconds += SignalsSecondsSince(listStart);
        const auto plainStart = std::chrono::steady_clock::now();
        {
            // 4,096 rows of 7 columns make 28,672 items, all allocated before the view exists. The
            // model owns the items it is given, so their release at the end of the block is timed
            // too.
            QStandardItemModel model(static_cast<int>(SignalChannels), 7);
            for (int row = 0; row < static_cast<int>(SignalChannels); ++row) {
                const QString label = QStringLiteral("In %1").arg(row + 1);
                model.setItem(row, 1, new QStandardItem(label));
                model.setItem(row, 2, new QStandardItem(label));
                model.setItem(row, 3, new QStandardItem(QStringLiteral("Mono")));
                for (int column : {0, 4, 5, 6})
                    model.setItem(row, column, new QStandardItem(QString()));
            }
            QTreeView view;
            view.resize(SignalsWidth, SignalsHeight);
            view.setRootIsDecorated(false);
            view.setModel(&model);
            const QImage screen = view.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
        }
        plainSeconds += SignalsSecondsSince(plainStart);
    }
    // Leaves an empty visualizer factory behind once the last controller is gone.
    Qxm_ctrls::SetVisualizerFactory({});
    // The sums become means per pass: 0.5 s over 10 passes gives 50 ms. The ratio is taken from
    // the sums, where the number of passes cancels out, and is 0 when no plain time was measured.
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["list_ms"] = listSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? listSeconds / plainSeconds : 0;
}
BENCHMARK(BM_SignalListFirstScreenAgainstPlainTreeView)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
    (void)setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen platform set above is a default: the last argument 0 keeps a value already in
    // the environment. It has to be set before QApplication, which picks its platform plugin when
    // it is constructed.
    PlatformQt::PrepareQtEnvironment();
    Platform::InitMainThread();
    // Qt removes the options it knows from argc and argv here, so the check for unrecognized
    // arguments further down sees what Qt and the benchmark library left.
    QApplication application(argc, argv);
    if (!PlatformQt::RegisterPinnedFont()) {
        std::fprintf(stderr, "pinned font missing: %s\n", PlatformQt::PinnedFontFolder().c_str());
        return 2;
    }
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}
