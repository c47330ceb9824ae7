// The main window's frame display: 100 switches between the frames of two classes against
// 100 disable/enable pairs of one frame, so the ratio is what the switch adds around a frame's
// own work; and the open of a project file of 10 000 objects as the window takes it (the
// announcement, the open, the end, the project's frame shown) against the project manager's
// open alone. Goal of the second: the window adds no stall over 100 ms to the open.

#include "ProjectFileShapes.h"
#include "QtBenchMain.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Main/QVMain.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int SwitchCount = 100;
constexpr std::int64_t FixtureObjects = 10'000;

class TBenchFrameA : public Quorvel_ns::TBaseFrame
{
public:
    explicit TBenchFrameA(QWidget* owner);
};

class TBenchFrameB : public Quorvel_ns::TBaseFrame
{
public:
    explicit TBenchFrameB(QWidget* owner);
};

const Qvd_ns::TQVFrameClass FrameClass_TBenchFrameA(u"TBenchFrameA",
                                                    &Quorvel_ns::CreateFrameOf<TBenchFrameA>);
const Qvd_ns::TQVFrameClass FrameClass_TBenchFrameB(u"TBenchFrameB",
                                                    &Quorvel_ns::CreateFrameOf<TBenchFrameB>);

TBenchFrameA::TBenchFrameA(QWidget* owner)
    : Quorvel_ns::TBaseFrame(owner, FrameClass_TBenchFrameA)
{}

TBenchFrameB::TBenchFrameB(QWidget* owner)
    : Quorvel_ns::TBaseFrame(owner, FrameClass_TBenchFrameB)
{}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The program's start up to the main window with its new project.
class TStartedWindow
{
public:
    TStartedWindow()
    {
        const char* const argv[] = {"qxm_bench_mainwindow"};
        Startup.StartPlatform(1, argv, u"MAIN_QV5");
        Startup.StartTraceLog();
        (void)Qxmparser::RegisterParserMessages();
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        Startup.StartFramework(Bo_ns::QXMDataFramework());
        Form = std::make_unique<Quorvel_ns::TQVMainForm>(Startup);
        Form->StartQuorvel();
        if (Qxminfo_ns::InfoFormatter)
            Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    }
    ~TStartedWindow()
    {
        Form->ShutdownQuorvel();
        Form.reset();
        Startup.Stop();
    }

    Bo_ns::IBlockObject* Root() const
    {
        Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
        return project ? project->AsQVO()->AsBO() : nullptr;
    }

    Bo_ns::TQXMStartup Startup;
    std::unique_ptr<Quorvel_ns::TQVMainForm> Form;
};

void BM_FrameSwitchesAgainstEnablePairs(benchmark::State& state)
{
    TStartedWindow window;
    Quorvel_ns::TQVMainForm& form = *window.Form;
    if (!window.Root()) {
        state.SkipWithError("the start made no project");
        return;
    }
    // Both frames exist before the timing.
    form.ShowFrame(&FrameClass_TBenchFrameA, window.Root());
    form.ShowFrame(&FrameClass_TBenchFrameB, window.Root());
    double switchSeconds = 0;
    double pairSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int index = 0; index < SwitchCount; ++index)
            form.ShowFrame(index % 2 ? &FrameClass_TBenchFrameB : &FrameClass_TBenchFrameA,
                           window.Root());
        switchSeconds += SecondsSince(start);
        Quorvel_ns::TBaseFrame* frame = form.GetActiveFrame();
        start = std::chrono::steady_clock::now();
        for (int index = 0; index < SwitchCount; ++index) {
            frame->DisableFrame();
            frame->EnableFrame();
        }
        pairSeconds += SecondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["switches_ms"] = switchSeconds / runs * 1e3;
    state.counters["pairs_ms"] = pairSeconds / runs * 1e3;
    state.counters["ratio"] = pairSeconds > 0 ? switchSeconds / pairSeconds : 0;
}
BENCHMARK(BM_FrameSwitchesAgainstEnablePairs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectOpenAgainstManagerOpen(benchmark::State& state)
{
    TStartedWindow window;
    Quorvel_ns::TQVMainForm& form = *window.Form;
    auto* manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(form.GetQV5App()->GetProjManager());
    if (!manager) {
        state.SkipWithError("no project manager");
        return;
    }
    form.GetQV5App()->RegisterFrameInfo(&Qvd_ns::ClassID_TQVProject,
                                        {&FrameClass_TBenchFrameA, u""});
    // The fixture in the run's own working folder, written once before the timing.
    const std::string file = (fs::current_path() / "fixture-10000.qp8").string();
    Bench::InitShapeClasses();
    Bench::WriteObjectHeavyFile(file, FixtureObjects);
    const Platform::UString path = Platform::Utf8ToUString(file);
    const auto open = [manager, &path] {
        if (!manager->BeginOpenProject(path, {}))
            return false;
        (void)manager->FinishOpenProject(0);
        return manager->GetActiveProject() != nullptr;
    };
    double windowSeconds = 0;
    double managerSeconds = 0;
    for (auto _ : state) {
        // The manager's notices bracket the open with the window's change.
        auto start = std::chrono::steady_clock::now();
        const bool made = open() && form.ShowFrame(window.Root());
        windowSeconds += SecondsSince(start);
        // The same open without the window taking part: inside a change announced untimed,
        // the manager's own notices are nested ones, which the application answers at once.
        // The announcement lets every pane go of the project that goes.
        const Platform::HWND application = form.GetQV5App()->GetHandle();
        (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 1, 0);
        start = std::chrono::steady_clock::now();
        const bool alone = open();
        managerSeconds += SecondsSince(start);
        (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 3, 0);
        if (!made || !alone) {
            state.SkipWithError("the fixture did not open");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(FixtureObjects);
    state.counters["window_ms"] = windowSeconds / runs * 1e3;
    state.counters["manager_ms"] = managerSeconds / runs * 1e3;
    state.counters["ratio"] = managerSeconds > 0 ? windowSeconds / managerSeconds : 0;
}
BENCHMARK(BM_ProjectOpenAgainstManagerOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // An empty working folder, so only the compiled-in database is found, and a settings
    // folder of its own, so the runs never touch the user's settings.
    const fs::path start = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path()
        / ("qxm_bench_mainwindow-" + std::to_string(Platform::GetCurrentProcessId()));
    fs::create_directories(folder / "registry");
    fs::current_path(folder);
    ::setenv("QXM_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    const int result = RunQtBenchmarks(argc, argv);
    fs::current_path(start);
    std::error_code error;
    fs::remove_all(folder, error);
    return result;
}
