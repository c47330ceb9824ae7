// The program's entry: the main thread is named and watched, the toolkit and the message form
// are ready before the trace log starts, the main window makes and starts the one application
// object, and after the event loop the windows go, the project closes and the components stop
// in reverse order. The program answers 0 in every case.

#include <Components/Controls/Dialogs/QXMMsgForm.h>
#include <Components/Controls/Dialogs/SplashScreenForm.h>
#include <Components/Controls/Printing/QtPrintDialog.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/QXMUnitPainter/PartPictureRenderer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Components/Threads/WatchDogVclMain.h>
#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Environment.h>
#include <Platform/Threads/Thread.h>
#include <Platform/Ui/ColorDialog.h>
#include <PlatformQt/Fonts.h>
#include <PlatformQt/QtBeep.h>
#include <PlatformQt/QtColorDialog.h>
#include <PlatformQt/QtCursorHook.h>
#include <PlatformQt/QtEventLoopDriver.h>
#include <PlatformQt/QtFileDialogs.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtInputQuery.h>
#include <PlatformQt/QtKeyStateHook.h>
#include <PlatformQt/QtScreens.h>
#include <PlatformQt/QtText.h>
#include <PlatformQt/QtTextClipboard.h>
#include <QXMCSLib/Dialogs/QtConnectionDialogPresenter.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Qt/LogicMonitorTimeLine.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <Quorvel/Main/QVMain.h>
#include <Quorvel/Main/ToolWindows.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <exception>
#include <memory>
#include <optional>

namespace {

constexpr char MainThreadName[] = "MAIN_QV5";
constexpr char16_t MainThreadText[] = u"MAIN_QV5";
constexpr qint64 SplashExposeLimitMs = 500;
constexpr int SplashExposeStepMs = 10;

/// The toolkit's notes take the debugger's channel like every other trace line, so a normal
/// start writes nothing to the terminal.
void ToolkitMessageToDebugOutput(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Platform::OutputDebugString(u"Qt: " + PlatformQt::FromQString(text));
}

bool EnvironmentIsOne(Platform::UStringView name)
{
    const std::optional<Platform::UString> value = Platform::GetEnvironmentVariable(name);
    return value && *value == u"1";
}

/// Tests and the README's run without a display answer every message themselves.
void InstallMessagePresenter()
{
    if (!EnvironmentIsOne(u"QXM_AUTO_ANSWER"))
        Qxmmsgform::InstallMsgFormPresenter(true);
}

void RegisterMessages()
{
    (void)Qxmparser::RegisterParserMessages();
    (void)Qvlogic_ns::RegisterQVLogicMessages();
}

void RaiseMainThreadPriority()
{
    if (!Platform::SetCurrentThreadPriority(Platform::TThreadPriority::tpHighest))
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
                               u"\nQXMQV5: Failed to set THREAD_PRIORITY_HIGHEST!");
}

/// The start keeps the main thread busy, so the splash is drawn before it begins; a window
/// system shows a window only once it exposed it, which the toolkit learns from its events.
void BringUpSplash(QWidget& splash)
{
    QElapsedTimer waited;
    waited.start();
    const QWindow* window = splash.windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < SplashExposeLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, SplashExposeStepMs);
    splash.repaint();
    QCoreApplication::processEvents();
}

/// The test switches: the main window's picture once the loop runs, and its close.
void ArrangeTestSwitches(QWidget& mainForm)
{
    const std::optional<Platform::UString> screenshot =
        Platform::GetEnvironmentVariable(u"QXM_SCREENSHOT");
    const bool close = EnvironmentIsOne(u"QXM_CLOSE_AFTER_START");
    if ((!screenshot || screenshot->empty()) && !close)
        return;
    QTimer::singleShot(0, &mainForm, [&mainForm, screenshot, close] {
        if (screenshot && !screenshot->empty()
            && !mainForm.grab().save(PlatformQt::ToQString(*screenshot), "PNG"))
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
                                   u"QXMQV5: the picture could not be written to %s", *screenshot);
        if (close)
            mainForm.close();
    });
}

/// An exception that leaves the loop is reported with the loop's place first, then travels on
/// with the report's text.
void RunEventLoop(Platform::IEventLoopDriver& driver)
{
    Qxmutil_ns::TQXMExceptionStruct record("Quorvel/Quorvel5", "wWinMain", 173,
                                           "Application->Run()");
    try {
        (void)driver.Run();
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw Platform::Exception(record.ReportText);
    }
}

void ShowException(std::exception_ptr exception)
{
    if (auto* app = dynamic_cast<Qxmutil_ns::TQXMAppBase*>(GetProcessQXMApp())) {
        app->ReportException(nullptr, exception);
        return;
    }
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
            Qxmutil_ns::QXM_MSG_UNEXPECTED_ERROR, u"O",
            Qxmutil_ns::ExceptionMessage(exception).value_or(u""));
}

/// From the message tables to the event loop; whatever leaves it is shown, and the windows,
/// the project and the components still end in order.
void RunQuorvel(Bo_ns::TQXMStartup& startup, Platform::IEventLoopDriver& driver)
{
    std::unique_ptr<Quorvel_ns::TQVMainForm> mainForm;
    try {
        RegisterMessages();
        startup.StartFramework(Bo_ns::QXMDataFramework());
        RaiseMainThreadPriority();
        mainForm = std::make_unique<Quorvel_ns::TQVMainForm>(startup);
        // Freed with the application's other windows at the end.
        QPointer<Splashscreen::TSplashScreenForm> splash = new Splashscreen::TSplashScreenForm();
        splash->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        splash->ShowSplash();
        BringUpSplash(*splash);
        Quorvel_ns::StartQuorvel();
        if (mainForm->GetQV5App()) {
            Quorvel_ns::CreateToolWindows();
            // The start's progress went to the splash; later progress must not bring it back.
            (void)Qxminfo_ns::OPMHide();
            if (splash)
                splash->hide();
            mainForm->show();
            mainForm->raise();
            mainForm->activateWindow();
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                                   u"APP -> Enter Main Loop ...");
            ArrangeTestSwitches(*mainForm);
            RunEventLoop(driver);
        }
    } catch (...) {
        ShowException(std::current_exception());
    }
    Quorvel_ns::ShutdownQuorvel();
    mainForm.reset();
}

}  // namespace

int main(int argc, char** argv)
{
    // Only an exception that finds a handler unwinds the stack, so the start-up object ends
    // its parts; the exception then ends the program as an unhandled one, as before.
    try {
        Qxmutil_ns::SetThreadName(MainThreadName);
        Bo_ns::TQXMStartup startup;
        startup.StartPlatform(argc, argv, MainThreadText);
        // The main thread is watched from here on. Declared after the start-up object, it
        // also ends before it when an exception leaves.
        auto watchDog = std::make_unique<Qxmthreads_ns::TQXMWatchDogVclMain>(
            Qxmthreads_ns::TQXMWatchDogVclMain::ModeMessage,
            Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessIntervalMs,
            Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessTimeOutMs);
        // The toolkit and the message form come before the trace log, so "-debughelp" shows
        // its dialog.
        qInstallMessageHandler(&ToolkitMessageToDebugOutput);
        PlatformQt::PrepareQtEnvironment();
        QApplication application(argc, argv);
        QApplication::setApplicationDisplayName(PlatformQt::ToQString(Qxmutil_ns::ProgramTitle));
        // Without the pinned font the system's sans-serif font serves.
        (void)PlatformQt::RegisterPinnedFont();
        PlatformQt::TQtEventLoopDriver driver;
        Platform::InstallEventLoopDriver(&driver);
        // Pictures, cursors and key states of the core come from the toolkit.
        PlatformQt::TQtImageFactory imageFactory;
        Platform::Ui::SetImageFactory(&imageFactory);
        PlatformQt::TQtCursorHook cursorHook;
        Platform::Ui::SetCursorHook(&cursorHook);
        PlatformQt::InstallQtKeyStateHook();
        PlatformQt::InstallQtTextClipboard();
        PlatformQt::InstallQtBeep();
        // Placements are kept on the monitors there are, also when one comes or goes.
        PlatformQt::InstallScreenMonitors();
        Qvlogic_ns::InstallLogicMonitorTimeLine();
        // Before the first controller is bound: without it no tree or list shows a row.
        Qxm_ctrls::InstallVisualizerFactory();
        // Before the first frame binds a name field: without it typing there renames nothing.
        Qxm_ctrls::InstallLabelEditFieldFactory();
        // Before the first parts tree: a tree made without it never shows part pictures.
        Qvd_ns::InstallPartPictureRenderer();
        InstallMessagePresenter();
        // Headless runs answer colour requests as cancelled, as they answer messages.
        PlatformQt::TQtColorDialogPresenter colorDialog;
        Printing::TQtPrintDialogPresenter printDialog;
        PlatformQt::TQtInputQueryPresenter inputQuery;
        // Without it every transfer's device choice answers as cancelled.
        Qxmcslib_ns::TQtConnectionDialogPresenter connectionDialog;
        // Without them opening and saving under a name of the user's choice answer as
        // cancelled.
        PlatformQt::TQtFileDialogs fileDialogs;
        if (!EnvironmentIsOne(u"QXM_AUTO_ANSWER")) {
            Platform::Ui::SetFileDialogs(&fileDialogs);
            Qxmcc_ns::SetConnectionDialogPresenter(&connectionDialog);
            Platform::Ui::SetColorDialogPresenter(&colorDialog);
            Platform::Ui::SetPrintDialogPresenter(&printDialog);
            Platform::Ui::SetInputQueryPresenter(&inputQuery);
        }
        startup.StartTraceLog();
        // "-debughelp" and "-version" end here, through the same shut-down as a normal run,
        // so a log file still receives the header, their lines and the closing line.
        if (!Qxminfo_ns::InfoFormatter->RunEndSwitch())
            RunQuorvel(startup, driver);
        // The watchdog ends while the trace log still runs: its closing statistics reach the
        // log, and its thread never writes to a log that is ending.
        watchDog.reset();
        startup.Stop();
        Qxmmsgform::InstallMsgFormPresenter(false);
        Qxm_ctrls::UninstallVisualizerFactory();
        Qxm_ctrls::SetLabelEditFieldFactory({});
        Qvd_ns::UninstallPartPictureRenderer();
        Qxmcc_ns::SetConnectionDialogPresenter(nullptr);
        Platform::Ui::SetFileDialogs(nullptr);
        Platform::Ui::SetColorDialogPresenter(nullptr);
        Platform::Ui::SetInputQueryPresenter(nullptr);
        Platform::Ui::SetPrintDialogPresenter(nullptr);
        Platform::Ui::SetCursorHook(nullptr);
        Platform::Ui::SetImageFactory(nullptr);
        Platform::InstallEventLoopDriver(nullptr);
        qInstallMessageHandler(nullptr);
    } catch (...) {
        throw;
    }
    return 0;
}
