// The editor's start as the main window makes it: the application object with its
// components on the compiled-in database, its own start up to the new project, and its
// shut-down. Against it, in the same run, the headless start of the same data components with
// the same new project and the same shut-down, so the ratio is the shell's own share.

#include "QtBenchMain.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* ProgramName = "qxm_bench_shell";

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StartLog(Bo_ns::TQXMStartup& startup)
{
    const char* const argv[] = {ProgramName};
    startup.StartPlatform(1, argv, u"MAIN_QV5");
    startup.StartTraceLog();
}

/// True when the application's start made the new project.
bool StartShell()
{
    Bo_ns::TQXMStartup startup;
    StartLog(startup);
    (void)Qxmparser::RegisterParserMessages();
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    startup.StartFramework(Bo_ns::QXMDataFramework());
    auto app = std::make_unique<Quorvel_ns::TQV5App>();
    Quorvel_ns::TQV5App& started = *app;
    Hwinfo_ns::SetHWDBSources(started, false, true, false);
    (void)startup.StartApp(std::move(app));
    // Nobody answers in a benchmark.
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    const bool made = started.GetActiveProject() != nullptr;
    startup.Stop();
    return made;
}

bool StartHeadless()
{
    Bo_ns::TQXMStartup startup;
    StartLog(startup);
    Qvd_ns::TQVAppBase& app = Qvd_ns::StartQVApp(startup, false, true, false);
    Qvd_ns::IQVProjectManager* manager = app.GetProjManager();
    const bool made = manager && manager->NewProject(0) && app.GetActiveProject() != nullptr;
    startup.Stop();
    return made;
}

void BM_ShellStartAgainstHeadlessStart(benchmark::State& state)
{
    double shellSeconds = 0;
    double headlessSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool shell = StartShell();
        shellSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        const bool headless = StartHeadless();
        headlessSeconds += SecondsSince(start);
        if (!shell || !headless) {
            state.SkipWithError("a start made no new project");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["shell_ms"] = shellSeconds / runs * 1e3;
    state.counters["headless_ms"] = headlessSeconds / runs * 1e3;
    state.counters["ratio"] = headlessSeconds > 0 ? shellSeconds / headlessSeconds : 0;
}
BENCHMARK(BM_ShellStartAgainstHeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    ProgramName = argv[0];
    // An empty working folder, so only the compiled-in database is found, and a settings
    // folder of its own, so the runs never touch the user's settings.
    const fs::path start = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path()
        / ("qxm_bench_shell-" + std::to_string(Platform::GetCurrentProcessId()));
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
