#include "CliSession.h"

#include <Components/Threads/WatchDogVclMain.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/Class/Startup.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxmcli_ns {

TCliSession::TCliSession(const char* programName, const TCliOptions& options, TLineSink err)
    : FLoop(std::make_unique<Platform::THeadlessEventLoop>())
    , FPresenter(options.Answers, std::move(err))
    , FStartup(std::make_unique<Bo_ns::TQXMStartup>())
{
    // The trace log keeps its defaults: the command line is the tool's own.
    const char* const argv[] = {programName};
    FStartup->StartPlatform(1, argv, u"MAIN_QXMCLI");
    Platform::InstallEventLoopDriver(FLoop.get());
    // Watched as the editor is, its checks served by the headless loop.
    FWatchDog = std::make_unique<Qxmthreads_ns::TQXMWatchDogVclMain>(
        Qxmthreads_ns::TQXMWatchDogVclMain::ModeMessage,
        Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessIntervalMs,
        Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessTimeOutMs);
    Platform::Ui::SetMessagePresenter(&FPresenter);
    FStartup->StartTraceLog();
    // A test tool reads the one database it was built with, whatever the working folder holds.
    Qvd_ns::TQVAppBase& started = Qvd_ns::StartQVApp(*FStartup, false, true, false);
    FManager = dynamic_cast<Qvd_ns::TQVProjectManager*>(started.GetProjManager());
    // The data module starts with the dialogs suppressed, as the editor does until its main
    // window shows; here the presenter is the user's window from the start.
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

TCliSession::~TCliSession()
{
    // Before the trace log ends, so that the watchdog's statistics reach it.
    FWatchDog.reset();
    FStartup.reset();
    Platform::Ui::SetMessagePresenter(nullptr);
    Platform::InstallEventLoopDriver(nullptr);
}

void TCliSession::ProcessMessages()
{
    Platform::ProcessMessages();
}

}  // namespace Qxmcli_ns
