#include "CliSession.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMQVData/Manager/QVAppBase.h>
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
    Platform::Ui::SetMessagePresenter(&FPresenter);
    FStartup->StartTraceLog();
    (void)Qxmparser::RegisterParserMessages();
    FStartup->StartFramework(Bo_ns::QXMDataFramework());
    auto app = std::make_unique<Qvd_ns::TQVAppBase>();
    // A test tool reads the one database it was built with, whatever the working folder holds.
    Hwinfo_ns::SetHWDBSources(*app, false, true, false);
    auto& started = dynamic_cast<Qvd_ns::TQVAppBase&>(FStartup->StartApp(std::move(app)));
    FManager = dynamic_cast<Qvd_ns::TQVProjectManager*>(started.GetProjManager());
    // The data module starts with the dialogs suppressed, as the editor does until its main
    // window shows; here the presenter is the user's window from the start.
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

TCliSession::~TCliSession()
{
    FStartup.reset();
    Platform::Ui::SetMessagePresenter(nullptr);
    Platform::InstallEventLoopDriver(nullptr);
}

void TCliSession::ProcessMessages()
{
    Platform::ProcessMessages();
}

}  // namespace Qxmcli_ns
