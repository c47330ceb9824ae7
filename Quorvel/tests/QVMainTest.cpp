/*
 * Tests the main program from its tool-window table up to the main window's start and shut-down.
 * The table tests feed small rows of factories to CreateToolWindows and look the results up by
 * class name. The window tests build a start-up object and a main form on it, call Start() and
 * follow the application through its creation, its links to the window and its release. The form
 * lets go of the application first; the start-up object stops it afterwards.
 */
#include <Components/Controls/Dialogs/SplashScreenForm.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Main/QVMain.h>
#include <Quorvel/Main/ToolWindows.h>

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// The factories below are plain function pointers without state, so they record their calls here.
// A test has to clear it before it counts.
std::vector<std::string> MadeToolWindows;

QWidget* MakeFirstToolWindow()
{
    MadeToolWindows.push_back("first");
    return new QWidget();
}

// Records its call and then yields no window, the case in which a row is run but nothing may be
// kept.
QWidget* MakeNoToolWindow()
{
    MadeToolWindows.push_back("none");
    return nullptr;
}

QWidget* MakeLastToolWindow()
{
    MadeToolWindows.push_back("last");
    return new QWidget();
}

TEST(ToolWindowsTest, TheProgramMakesItsToolWindowsInTheTablesOrder)
{
    const std::vector<std::u16string> expected = {
        u"TConfigDlg",       u"TQXMLogicSources", u"TQXMPorts",        u"TFittingForm",
        u"TLogicIDsViewFrm", u"TQXMFctForm",      u"TQXMPotSourceFrm", u"THistoryFrm",
        u"TQXMAudioSources", u"TUnitPrintViewFrm"};
    std::vector<std::u16string> names;
    for (const Quorvel_ns::TToolWindowRow& row : Quorvel_ns::ToolWindowRows())
        names.emplace_back(row.ClassName);
    EXPECT_EQ(names, expected);
}

TEST(ToolWindowsTest, RowsAreMadeInOrderAndOnlyMadeWindowsAreKept)
{
    MadeToolWindows.clear();
    // The rows cover a made window, a row without a factory, a factory that returns null and
    // another made window. The "last" factory stands first, so the recorded order can only come
    // from the row order.
    const std::array<Quorvel_ns::TToolWindowRow, 4> rows = {{
        {u"TQXMAudioSources", &MakeLastToolWindow},
        {u"TQXMPorts", nullptr},
        {u"TFittingForm", &MakeNoToolWindow},
        {u"TQXMLogicSources", &MakeFirstToolWindow},
    }};
    Quorvel_ns::CreateToolWindows(rows);
    // Four rows give three calls, because the row with the null factory is skipped.
    EXPECT_EQ(MadeToolWindows, (std::vector<std::string>{"last", "none", "first"}));
    EXPECT_NE(Quorvel_ns::FindToolWindow(u"TQXMAudioSources"), nullptr);
    EXPECT_NE(Quorvel_ns::FindToolWindow(u"TQXMLogicSources"), nullptr);
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TFittingForm"), nullptr);
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TQXMPorts"), nullptr);

    // A QPointer turns null when its widget is destroyed, which shows that FreeToolWindows()
    // deletes the windows and does not merely forget them.
    QPointer<QWidget> audio = Quorvel_ns::FindToolWindow(u"TQXMAudioSources");
    Quorvel_ns::FreeToolWindows();
    EXPECT_TRUE(audio.isNull());
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TQXMLogicSources"), nullptr);
}

TEST(ToolWindowsTest, AWindowDestroyedElsewhereIsNotFreedAgain)
{
    Quorvel_ns::SetToolWindow(u"TTreeFrm", new QWidget());
    // The table must notice a deletion from outside; if it kept the old pointer, FreeToolWindows()
    // below would delete the widget twice.
    delete Quorvel_ns::FindToolWindow(u"TTreeFrm");
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TTreeFrm"), nullptr);
    Quorvel_ns::FreeToolWindows();
}

/// The main window's start on the compiled-in database, as the program makes it.
class QVMainTest : public Testing::TQXMDataTest
{
protected:
    // The form is shut down and destroyed before the start-up object it was built on. The DSP
    // function table and the dialog switch outlive the fixture's objects, so they are put back for
    // the next test.
    ~QVMainTest() override
    {
        if (Form)
            Form->ShutdownQuorvel();
        Form.reset();
        Startup.reset();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    }

    void Start()
    {
        Form->StartQuorvel();
        // The editor's start switches the dialogs on; a test answers nothing.
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    }

    // Declared first, so it captures the making of the two objects below and is destroyed after
    // them.
    TCapturedFormatter Log{u"-debug:0x2105"};
    std::unique_ptr<Bo_ns::TQXMStartup> Startup = std::make_unique<Bo_ns::TQXMStartup>();
    // Takes a reference to the start-up object, so it must stay declared after Startup.
    std::unique_ptr<Quorvel_ns::TQVMainForm> Form =
        std::make_unique<Quorvel_ns::TQVMainForm>(*Startup);
};

TEST_F(QVMainTest, TheWindowIsTheProgramsMainWindowWithItsTitle)
{
    EXPECT_EQ(Quorvel_ns::QVMainForm, Form.get());
    EXPECT_EQ(Form->windowTitle(), QString("QXM Quorvel 8"));
    // The message handle exists before any start, while the tool tabs are made by StartQuorvel().
    EXPECT_NE(Form->GetMessageHandle(), Platform::HWND(0));
    EXPECT_EQ(Form->GetToolTabs(), nullptr);
}

TEST_F(QVMainTest, StartMakesTheOneApplicationAndConnectsTheWindow)
{
    Start();
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Quorvel_ns::TQV5App::Instance(), app);
    EXPECT_EQ(Qvd_ns::GetQV5App(), app);
    EXPECT_EQ(app->GetMainForm(), Form.get());
    EXPECT_FALSE(app->IsStopped());
    ASSERT_NE(Form->GetToolTabs(), nullptr);
    // One entry per tool-window page; the messages pane counts its results on its tab.
    ASSERT_EQ(Form->GetToolTabs()->size(), 4U);
    const auto messages = Form->GetToolTabs()->find(3);
    ASSERT_NE(messages, Form->GetToolTabs()->end());
    EXPECT_NE(messages->second.Handle, Platform::HWND(0));
    const Quorvel_ns::TQV5AppGUIClient& client = app->GetGUIClient();
    // One unset callback makes the whole chain false, so a callback added to the client needs its
    // own term here.
    EXPECT_TRUE(client.OnStartup && client.OnDeviceBroadcast && client.OnTransferProgress
                && client.OnDevicesChange && client.OnShowSelection && client.OnControllerSelection
                && client.OnProgressDisplay && client.OnProjectChangeControl
                && client.OnObjectsModified && client.OnLogicSourcesPicker
                && client.OnAudioSourcesPicker && client.OnPotSourcesPicker
                && client.OnPickerRefresh && client.OnControllerAction);
    ASSERT_NE(app->GetProjManager(), nullptr);
    EXPECT_NE(app->GetProjManager()->GetActiveProject(), nullptr);
}

// The program shows the splash before the start and hides it after; the application's start
// call comes while its own start runs, before the new project exists, so the user sees the
// splash for the whole of it.
TEST_F(QVMainTest, TheStartCallComesInsideTheStartWhileTheSplashIsShown)
{
    QPointer<Splashscreen::TSplashScreenForm> splash = new Splashscreen::TSplashScreenForm();
    splash->ShowSplash();
    // Holds what the hook saw at the moment of the call; after Start() the project exists and the
    // difference could no longer be seen.
    struct TSeen
    {
        bool SplashVisible = false;
        bool ProjectMade = false;
    };
    std::vector<TSeen> seen;
    Form->OnStartupHook = [&] {
        Quorvel_ns::TQV5App* app = Form->GetQV5App();
        // The hook runs in the middle of the start, so application and manager are checked for
        // null; if either is missing, ProjectMade stays false.
        Qvd_ns::IQVProjectManager* manager = app ? app->GetProjManager() : nullptr;
        seen.push_back(
            {splash && splash->isVisible(), manager && manager->GetActiveProject() != nullptr});
    };
    Start();
    // Exactly one call is expected, and the assertion also guards the index below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].SplashVisible);
    EXPECT_FALSE(seen[0].ProjectMade) << "the start call comes before the command line's project";
    EXPECT_NE(Form->GetQV5App()->GetProjManager()->GetActiveProject(), nullptr);
    delete splash;
}

TEST_F(QVMainTest, ASecondStartFindsTheApplicationAndMakesNone)
{
    Start();
    Quorvel_ns::TQV5App* first = Form->GetQV5App();
    // The first start's lines are dropped, so any registration or start line found below comes
    // from the second.
    Log.Clear();
    Start();
    EXPECT_EQ(Form->GetQV5App(), first);
    EXPECT_TRUE(Log.TailsFrom("Registered component").empty());
    EXPECT_TRUE(Log.TailsFrom("Startup component").empty());
}

TEST_F(QVMainTest, TheFittingNoticeReachesTheWindow)
{
    Start();
    EXPECT_TRUE(Form->GetQV5App()->HasMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED));
}

TEST_F(QVMainTest, ShutDownLetsGoOfTheApplicationWhichStopsWithTheStartUpObject)
{
    Start();
    // Kept in a local because the form forgets its pointer during the shut-down, while the
    // application lives on.
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    Form->ShutdownQuorvel();
    EXPECT_EQ(Form->GetQV5App(), nullptr);
    EXPECT_EQ(Form->GetToolTabs(), nullptr);
    // The link is cut on both sides: the form no longer knows the application, nor the application
    // the form or its callbacks.
    EXPECT_EQ(app->GetMainForm(), nullptr);
    EXPECT_FALSE(app->GetGUIClient().OnStartup);
    EXPECT_EQ(app->GetProjManager()->GetActiveProject(), nullptr);
    // The project is closed but the components still run; stopping them is left to
    // Startup->Stop().
    EXPECT_FALSE(app->IsStopped());
    // A second shut-down does nothing.
    Form->ShutdownQuorvel();

    Log.Clear();
    Startup->Stop();
    EXPECT_EQ(Log.TailsFrom("Shutdown component QXMQVGUIApp begin").size(), 1u);
    // The holder is empty after the stop, so app must not be used from here on.
    EXPECT_EQ(Quorvel_ns::TQV5App::Instance(), nullptr);
}

TEST_F(QVMainTest, TheProgramsEndFreesTheOtherWindowsAndKeepsTheMainWindow)
{
    Start();
    // One window without a parent and one owned by the main form: the program's end has to free
    // both kinds.
    QPointer<QWidget> splash = new Splashscreen::TSplashScreenForm();
    QPointer<QWidget> owned = new QWidget(Form.get(), Qt::Window);
    // This is the free function of the program, not the form's method of the same name.
    Quorvel_ns::ShutdownQuorvel();
    EXPECT_TRUE(splash.isNull());
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(Quorvel_ns::QVMainForm, Form.get());
    EXPECT_EQ(Form->GetQV5App(), nullptr);
}

}  // namespace
