#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Qxmutil_ns;
using Platform::TGUID;
using Platform::UString;

namespace {

const TGUID ServiceAID = {0x11111111, 0x1, 0x1, {1, 2, 3, 4, 5, 6, 7, 8}};
const TGUID ServiceBID = {0x22222222, 0x2, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
const TGUID ServiceCID = {0x33333333, 0x3, 0x3, {1, 2, 3, 4, 5, 6, 7, 8}};
const TGUID ExtraID = {0x44444444, 0x4, 0x4, {1, 2, 3, 4, 5, 6, 7, 8}};

// A component that writes its starts and stops into a shared journal.
class TJournalService : public TQXMAppServiceBase
{
public:
    TJournalService(std::vector<std::string>& journal,
                    std::string name,
                    const TGUID& id,
                    bool onDemand = false)
        : FJournal(journal)
        , FName(std::move(name))
        , FID(id)
    {
        SetFlags(QXM_SERVICE_START_ON_DEMAND, onDemand);
    }

    bool StartService(IQXMApp*, const TGUID& classID) override
    {
        if (!(classID == FID))
            return false;
        FJournal.push_back("start " + FName);
        if (StartResult)
            AddClassID(ExtraID);
        return StartResult;
    }
    bool StopService(IQXMApp*, const TGUID& classID) override
    {
        if (!(classID == FID))
            return false;
        FJournal.push_back("stop " + FName);
        return true;
    }

    bool StartResult = true;

private:
    std::vector<std::string>& FJournal;
    std::string FName;
    TGUID FID;
};

class TInstallerService : public TQXMAppServiceBase, public IQXMInstaller
{
public:
    void* GetObject() override { return this; }
    Inst_ns::IQXMInstallerDB* GetInstallerDB() override { return nullptr; }
    void InstallSetup() override {}
    Platform::TMemoryStream* GetFileData(std::uint32_t /*id*/) override { return nullptr; }
    bool CopyFileData(std::uint32_t /*id*/, Platform::TStream* /*stream*/) override
    {
        return false;
    }
    bool GetItemVersion(std::uint32_t /*id*/, std::uint32_t& /*version*/) override { return false; }
    bool Install(std::uint32_t /*id*/) override { return false; }
    bool GetInstallPath(std::uint32_t /*id*/, Platform::UString& /*path*/) override
    {
        return false;
    }
};

// Records the framework's start and stop.
class TJournalFramework : public IQXMDataFramework
{
public:
    explicit TJournalFramework(std::vector<std::string>& journal)
        : FJournal(journal)
    {}
    void Start() override { FJournal.push_back("start data"); }
    void Stop() override { FJournal.push_back("stop data"); }

private:
    std::vector<std::string>& FJournal;
};

// An application that keeps the private messages it is offered.
class TTestApp : public TQXMAppBase
{
public:
    bool DoHandleMsg(Platform::TMessage& message) override
    {
        Offered.push_back(message);
        if (message.Msg != HandledHere)
            return false;
        message.Result = 77;
        return true;
    }

    std::vector<Platform::TMessage> Offered;
    Platform::UINT HandledHere = 0;
};

class QXMAppTest : public testing::Test
{
protected:
    std::vector<std::string> LinesWith(const std::string& text) const
    {
        return FLog.TailsFrom(text);
    }

    TCapturedFormatter FLog{u"-debug:0x24105"};
    std::vector<std::string> FJournal;
};

// A window whose procedure answers with a fixed value and counts its messages.
struct TReceiver
{
    explicit TReceiver(Platform::LRESULT answer = 1)
        : Window([this, answer](Platform::TMessage& message) {
            Received.push_back(message.Msg);
            if (OnMessage)
                OnMessage();
            message.Result = answer;
        })
    {}
    std::vector<Platform::UINT> Received;
    std::function<void()> OnMessage;
    Platform::TMessageWindow Window;
};

}  // namespace

TEST_F(QXMAppTest, AFreshApplicationStartsItsComponentsInOrderAndLogsEachStep)
{
    Testing::TMonitorScope monitor;
    TJournalFramework framework(FJournal);
    SetQXMDataFramework(&framework);
    TTestApp app;
    TJournalService a(FJournal, "A", ServiceAID);
    TJournalService b(FJournal, "B", ServiceBID, true);
    TJournalService c(FJournal, "C", ServiceCID);
    c.StartResult = false;
    app.RegisterComponent({u"A", &a, 0, false, &ServiceAID});
    app.RegisterComponent({u"B", &b, 0, false, &ServiceBID});
    app.RegisterComponent({u"C", &c, 0, false, &ServiceCID});
    EXPECT_EQ(GetProcessQXMApp(), &app);
    EXPECT_TRUE(app.IsStopped());
    EXPECT_EQ(app.GetHandle(), 0u);

    EXPECT_TRUE(app.Startup());
    EXPECT_FALSE(app.IsStopped());
    EXPECT_TRUE(Platform::IsWindow(app.GetHandle()));
    const std::vector<std::string> expected{
        "Registered component QXMApp",
        "Registered component A",
        "Registered component B",
        "Registered component C",
        "Startup IQXMApp(",
        "Startup component QXMApp begin",
        "Startup component QXMApp finished, Result=1",
        "Startup component A begin",
        "Startup component A finished, Result=1",
        "Startup component C begin",
        "Startup component C finished, Result=0",
        "Startup IQXMApp(",
    };
    std::vector<std::string> steps;
    for (const UString& line : FLog.Lines()) {
        const std::string utf8 = Platform::UStringToUtf8(line);
        for (const char* marker :
             {"Registered component", "Startup component", "Startup IQXMApp("}) {
            if (const auto at = utf8.find(marker); at != std::string::npos) {
                steps.push_back(utf8.substr(at).starts_with("Startup IQXMApp(") ? "Startup IQXMApp("
                                                                                : utf8.substr(at));
                break;
            }
        }
    }
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(LinesWith("finished Result(").size(), 1u);
    EXPECT_TRUE(LinesWith("finished Result(")[0].ends_with("finished Result(1)"));
    EXPECT_EQ(FJournal, (std::vector<std::string>{"start data", "start A", "start C"}));
    EXPECT_EQ(monitor.Monitor.Calls.front(), "BeginTask(Initialize QXM Quorvel 8 application,4)");
    EXPECT_EQ(monitor.Monitor.Calls.back(), "EndTask(1)");

    // A second start finds every started component done already.
    FLog.Clear();
    EXPECT_TRUE(app.StartComponent(u"qxmapp"));
    EXPECT_EQ(LinesWith("Startup component"),
              std::vector<std::string>{"Startup component QXMApp skipped (already initialized)"});
    EXPECT_FALSE(app.StartComponent(u"nobody"));

    FJournal.clear();
    app.Shutdown();
    SetQXMDataFramework(nullptr);
}

TEST_F(QXMAppTest, ShutdownStopsTheStartedComponentsInReverseOrderTheOwnOneLast)
{
    TJournalFramework framework(FJournal);
    SetQXMDataFramework(&framework);
    TTestApp app;
    TJournalService a(FJournal, "A", ServiceAID);
    TJournalService b(FJournal, "B", ServiceBID, true);
    TJournalService c(FJournal, "C", ServiceCID);
    app.RegisterComponent({u"A", &a, 0, false, &ServiceAID});
    app.RegisterComponent({u"B", &b, 0, false, &ServiceBID});
    app.RegisterComponent({u"C", &c, 0, false, &ServiceCID});
    app.Startup();
    ASSERT_NE(app.GetService(ServiceBID, true), nullptr);
    FJournal.clear();
    FLog.Clear();

    app.Shutdown();
    EXPECT_TRUE(app.IsStopped());
    // The on-demand component keeps running until its last release.
    EXPECT_EQ(FJournal, (std::vector<std::string>{"stop C", "stop A", "stop data"}));
    EXPECT_EQ(LinesWith("Shutdown component").front(), "Shutdown component C begin");
    EXPECT_EQ(LinesWith("Shutdown component").back(), "Shutdown component QXMApp finished");
    EXPECT_EQ(app.GetHandle(), 0u);

    // The started flags stay set: a new start skips them all.
    FLog.Clear();
    app.Startup();
    EXPECT_EQ(LinesWith("skipped (already initialized)").size(), 3u);
    app.Shutdown();
    SetQXMDataFramework(nullptr);
}

TEST_F(QXMAppTest, UseCountsStartOnDemandComponentsAtTheFirstUseAndStopThemAtTheLast)
{
    TTestApp app;
    TJournalService onDemand(FJournal, "D", ServiceAID, true);
    TJournalService plain(FJournal, "P", ServiceBID);
    app.RegisterComponent({u"D", &onDemand, 0, false, &ServiceAID});
    app.RegisterComponent({u"P", &plain, 0, false, &ServiceBID});

    // Before Startup an ordinary component is handed out without being started.
    EXPECT_EQ(app.GetService(ServiceBID, true), &plain);
    EXPECT_TRUE(FJournal.empty());
    EXPECT_EQ(app.GetService(ServiceCID, true), nullptr);
    EXPECT_FALSE(app.ReleaseService(nullptr, ServiceCID));

    EXPECT_EQ(app.GetService(ServiceAID, true), &onDemand);
    EXPECT_EQ(app.GetService(ServiceAID, true), &onDemand);
    EXPECT_EQ(FJournal, std::vector<std::string>{"start D"});
    // Found by the class id it added at its start, while it runs.
    EXPECT_EQ(app.GetService(ExtraID, false), &onDemand);
    EXPECT_TRUE(app.ReleaseService(nullptr, ExtraID));
    EXPECT_TRUE(app.ReleaseService(nullptr, ServiceAID));
    EXPECT_EQ(FJournal.size(), 1u);
    EXPECT_TRUE(app.ReleaseService(nullptr, ServiceAID));
    EXPECT_EQ(FJournal, (std::vector<std::string>{"start D", "stop D"}));
    EXPECT_EQ(app.GetService(ExtraID, false), nullptr) << "no longer started";

    // A use taken without the flag holds the count above 0: no start later.
    FJournal.clear();
    EXPECT_EQ(app.GetService(ServiceAID, false), &onDemand);
    EXPECT_EQ(app.GetService(ServiceAID, true), &onDemand);
    EXPECT_TRUE(FJournal.empty());
    app.ReleaseService(nullptr, ServiceAID);
    app.ReleaseService(nullptr, ServiceAID);
    EXPECT_TRUE(FJournal.empty()) << "never started, so nothing to stop";
}

TEST_F(QXMAppTest, SettersAnswerWhetherTheyChangedAndTheProviderDecidesTheVersion)
{
    TTestApp app;
    EXPECT_EQ(app.GetVersion(), 0u);
    EXPECT_FALSE(app.SetQXMMode(0));
    EXPECT_TRUE(app.SetQXMMode(2));
    EXPECT_EQ(app.GetQXMMode(), 2);
    auto provider = +[]() -> std::uint32_t { return 0x08010203; };
    EXPECT_TRUE(app.SetVersionProvider(provider));
    EXPECT_FALSE(app.SetVersionProvider(provider));
    EXPECT_EQ(app.GetVersion(), 0x08010203u);
    EXPECT_TRUE(app.SetVersionProvider(nullptr));
    EXPECT_EQ(app.GetVersion(), 0u);
    EXPECT_EQ(app.GetScaleFactor(), 1.0);
    EXPECT_EQ(app.GetEditorContainerProvider(), nullptr);
    EXPECT_FALSE(app.StartupService(&app, ServiceAID));
    // An equal id at another address is another component.
    const TGUID copy = QXMAppClassID;
    EXPECT_FALSE(app.StartupService(&app, copy));
    EXPECT_FALSE(app.ShutdownService(&app, copy));
}

TEST_F(QXMAppTest, TheStartReadsTheProgramsVersionWord)
{
    TTestApp app;
    app.Startup();
    // The test program carries the project's version data.
    EXPECT_EQ(app.GetVersion(), static_cast<std::uint32_t>(QXM_TEST_VERSION_WORD));
    app.Shutdown();
}

TEST_F(QXMAppTest, TheInstallerIsTheInstallerComponentsServiceWhenItIsOne)
{
    TTestApp app;
    EXPECT_EQ(app.GetInstaller(), nullptr);
    TInstallerService installer;
    app.RegisterComponent({u"QXMInstaller", &installer, 0, false, &QXMInstallerClassID});
    EXPECT_EQ(app.GetInstaller(), static_cast<IQXMInstaller*>(&installer));
}

TEST_F(QXMAppTest, TheLockFileNameNamesProgramUserHostAndProcess)
{
    TTestApp app;
    const std::string name = Platform::UStringToUtf8(app.GetLockFileName());
    const std::string program = Platform::UStringToUtf8(Platform::GetModuleFileName());
    ASSERT_TRUE(name.starts_with(program + "-")) << name;
    char pid[16];
    std::snprintf(pid, sizeof(pid), "%04x", Platform::GetCurrentProcessId());
    EXPECT_TRUE(name.ends_with(std::string("-") + pid + ".lock")) << name;
    EXPECT_TRUE(std::regex_match(name.substr(program.size()),
                                 std::regex("-[^-]*-[^-]*-[0-9a-f]{4,}\\.lock")))
        << name;
}

TEST_F(QXMAppTest, ServicesRefuseASecondClassIDWithTheSameFirstWord)
{
    TQXMAppServiceBase service;
    EXPECT_TRUE(service.AddClassID(ServiceAID));
    TGUID sameFirstWord = ServiceBID;
    sameFirstWord.Data1 = ServiceAID.Data1;
    EXPECT_FALSE(service.AddClassID(ServiceAID));
    EXPECT_FALSE(service.AddClassID(sameFirstWord));
    EXPECT_TRUE(service.SupportsClassID(sameFirstWord));
    EXPECT_FALSE(service.RemoveClassID(ServiceBID));
    EXPECT_TRUE(service.RemoveClassID(sameFirstWord));
    EXPECT_FALSE(service.SupportsClassID(ServiceAID));
    service.SetFlags(0x3, true);
    service.SetFlags(0x2, false);
    EXPECT_EQ(service.GetFlags(), 0x1u);
    EXPECT_FALSE(service.StartService(nullptr, ServiceAID));
    EXPECT_FALSE(service.StopService(nullptr, ServiceAID));
}

TEST_F(QXMAppTest, AWorkerThreadRegistersAWindowThroughTheDispatchRequest)
{
    TTestApp app;
    app.Startup();
    TReceiver receiver;
    constexpr std::uint32_t id = Platform::WM_USER + 50;
    std::atomic<bool> done{false};
    Platform::LRESULT first = -1;
    Platform::LRESULT second = -1;
    std::thread worker([&] {
        TQXMDispatchRequest request{};
        request.Window = receiver.Window.Handle();
        request.MsgID = id;
        request.On = 1;
        request.AddToHandled = 1;
        first = Platform::SendMessage(app.GetHandle(), QXM_WM_DISPATCH_REQUEST,
                                      reinterpret_cast<Platform::WPARAM>(&request), 0);
        second = Platform::SendMessage(app.GetHandle(), QXM_WM_DISPATCH_REQUEST,
                                       reinterpret_cast<Platform::WPARAM>(&request), 0);
        done = true;
    });
    while (!done.load())
        Platform::MainThread::CheckSynchronize(50);
    worker.join();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "registered already";
    EXPECT_TRUE(app.HasMessageDispatching(id));
    // Both registrations are logged; the request itself is never offered or dispatched.
    EXPECT_EQ(LinesWith("SetMessageDispatching - ON - Handle(").size(), 2u);
    EXPECT_TRUE(app.Offered.empty());
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), id, 0, 0), 1);
    EXPECT_EQ(receiver.Received, std::vector<Platform::UINT>{id});
    app.Shutdown();
}

TEST_F(QXMAppTest, RegistrationNeedsAHandledIDAndIdZeroRemovesAWindowEverywhere)
{
    TTestApp app;
    TReceiver receiver;
    const Platform::HWND window = receiver.Window.Handle();
    constexpr std::uint32_t first = Platform::WM_USER + 10;
    constexpr std::uint32_t second = Platform::WM_USER + 11;
    EXPECT_FALSE(app.SetMessageDispatching(first, window, true, false)) << "not handled";
    EXPECT_TRUE(app.SetHandledMessage(first, true));
    EXPECT_FALSE(app.SetHandledMessage(first, true));
    EXPECT_TRUE(app.SetMessageDispatching(first, window, true, false));
    EXPECT_TRUE(app.SetMessageDispatching(second, window, true, true));
    EXPECT_EQ(LinesWith("MsgID(10)").size(), 1u);

    EXPECT_FALSE(app.SetMessageDispatching(0, window, false, false)) << "even when it removed";
    EXPECT_FALSE(app.HasMessageDispatching(first));
    EXPECT_FALSE(app.HasMessageDispatching(second));
    // The ids stay handled: a plain registration passes again.
    EXPECT_TRUE(app.SetMessageDispatching(second, window, true, false));
    EXPECT_TRUE(app.SetMessageDispatching(second, window, false, true));
    EXPECT_FALSE(app.SetMessageDispatching(second, window, false, true)) << "not registered";
    EXPECT_FALSE(app.HasMessageDispatching(second));
}

TEST_F(QXMAppTest, AHandleThatNamesNoWindowIsRegisteredAndLoggedAsInvalid)
{
    TTestApp app;
    constexpr std::uint32_t id = Platform::WM_USER + 12;
    EXPECT_TRUE(app.SetMessageDispatching(id, 0x7FFFFFF0, true, true));
    EXPECT_TRUE(app.HasMessageDispatching(id));
    const auto lines = LinesWith("Invalid Handle(0x7ffffff0) MsgID(WM_USER + 12) err: ");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(QXMAppTest, OnlyPrivateMessagesAreDispatchedAndTheHandlerComesFirst)
{
    TTestApp app;
    app.Startup();
    TReceiver below;
    TReceiver user;
    app.SetMessageDispatching(0x03FF, below.Window.Handle(), true, true);
    app.SetMessageDispatching(Platform::WM_USER, user.Window.Handle(), true, true);
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), 0x03FF, 0, 0), 0);
    EXPECT_TRUE(below.Received.empty());
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), Platform::WM_USER, 0, 0), 1);
    EXPECT_EQ(user.Received.size(), 1u);
    EXPECT_EQ(app.Offered.size(), 2u);

    app.HandledHere = Platform::WM_USER;
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), Platform::WM_USER, 0, 0), 77);
    EXPECT_EQ(user.Received.size(), 1u) << "the application took it";
    app.Shutdown();
}

TEST_F(QXMAppTest, DispatchReachesEveryReceiverAndSurvivesReceiversThatChangeTheTable)
{
    TTestApp app;
    constexpr std::uint32_t id = Platform::WM_USER + 20;
    TReceiver silent(0);
    TReceiver answering(1);
    TReceiver removed(1);
    TReceiver added(1);
    // Receivers are walked in handle order: silent, answering, removed.
    silent.OnMessage = [&] {
        app.SetMessageDispatching(id, removed.Window.Handle(), false, false);
        app.SetMessageDispatching(id, added.Window.Handle(), true, false);
    };
    app.SetMessageDispatching(id, silent.Window.Handle(), true, true);
    app.SetMessageDispatching(id, answering.Window.Handle(), true, true);
    app.SetMessageDispatching(id, removed.Window.Handle(), true, true);
    FLog.Clear();
    EXPECT_TRUE(app.DispatchMsg(id, 5, 6));
    EXPECT_EQ(silent.Received.size(), 1u);
    EXPECT_EQ(answering.Received.size(), 1u);
    EXPECT_TRUE(removed.Received.empty());
    EXPECT_TRUE(added.Received.empty()) << "joined after the walk began";
    EXPECT_TRUE(LinesWith("DispatchMsg").empty()) << "a silent answer without error is no failure";
    EXPECT_FALSE(app.DispatchMsg(Platform::WM_USER + 21, 0, 0));
}

TEST_F(QXMAppTest, AnUnreachableReceiverIsLoggedWhileNoOneHasAnswered)
{
    TTestApp app;
    constexpr std::uint32_t id = Platform::WM_USER + 22;
    Platform::HWND gone = 0;
    {
        TReceiver receiver;
        gone = receiver.Window.Handle();
    }
    app.SetMessageDispatching(id, gone, true, true);
    FLog.Clear();
    EXPECT_FALSE(app.DispatchMsg(id, 0, 0));
    const auto lines = LinesWith("TQXMAppBase::DispatchMsg - Handle(");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Error(0x00000578)"), std::string::npos) << lines[0];
    EXPECT_TRUE(app.HasMessageDispatching(id)) << "stays registered";
}

TEST_F(QXMAppTest, ReportExceptionShowsTheFrameworkMessage)
{
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QXM_MSG_UNEXPECTED_ERROR, 1);
    TTestApp app;
    app.Startup();
    app.ReportException(nullptr, std::make_exception_ptr(std::runtime_error("disk gone")));
    // Exceptions that escape a queued call reach the same handler.
    Platform::MainThread::Queue(nullptr, [] { throw std::runtime_error("queued failure"); });
    Platform::ProcessMessages();
    ASSERT_EQ(presenter.Requests().size(), 2u);
    EXPECT_EQ(Platform::UStringToUtf8(presenter.Requests()[0].Text),
              "An unexpected error occured in this application.\n\nInformation: disk gone\n"
              "Sender:(unknown)\n\nDetails:\n");
    EXPECT_EQ(presenter.Requests()[0].Letters, u"O");
    EXPECT_NE(presenter.Requests()[1].Text.find(u"queued failure"), UString::npos);
    const TQXMExceptionSender sender{&app, u"TTestApp"};
    app.ReportException(&sender, std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_NE(presenter.Requests()[2].Text.find(u" TTestApp\n"), UString::npos);
    app.Shutdown();
}

TEST_F(QXMAppTest, AChangedProgressMonitorIsAnnouncedToTheHiddenWindow)
{
    TTestApp app;
    app.Startup();
    Testing::TRecordingProgressMonitor first;
    Testing::TRecordingProgressMonitor second;
    Qxminfo_ns::OPMSetMonitor(&first);
    Qxminfo_ns::OPMSetMonitor(&first);
    Qxminfo_ns::OPMSetMonitor(&second);
    Qxminfo_ns::OPMSetMonitor(nullptr);
    std::vector<Platform::TMessage> changes;
    for (const Platform::TMessage& message : app.Offered)
        if (message.Msg == QXM_WM_APP_PROGRESS_MONITOR_CHANGED)
            changes.push_back(message);
    ASSERT_EQ(changes.size(), 3u) << "the same monitor again is no change";
    EXPECT_EQ(changes[0].WParam, reinterpret_cast<Platform::WPARAM>(&first));
    EXPECT_EQ(changes[1].WParam, reinterpret_cast<Platform::WPARAM>(&second));
    EXPECT_EQ(changes[1].LParam, reinterpret_cast<Platform::LPARAM>(&first));
    EXPECT_EQ(changes[2].WParam, 0u);
    app.Shutdown();
}

TEST_F(QXMAppTest, TheProcessPointerFollowsTheApplicationsLife)
{
    {
        TTestApp app;
        EXPECT_EQ(GetProcessQXMApp(), &app);
    }
    EXPECT_EQ(GetProcessQXMApp(), nullptr);
}

TEST_F(QXMAppTest, TheQXMModeComesFromTheHiddenValueInAnyCase)
{
    const TCleanRegistryFolder clean;
    struct TCase
    {
        const char* Value;  // null: no value
        std::int32_t Mode;
    };
    const TCase cases[] = {
        {nullptr, 0},  {"", 0},      {"riro", 1},  {"RiRo", 1},
        {"bunsot", 2}, {"WAXEL", 3}, {"RIRO ", 0}, {"other", 0},
    };
    for (const TCase& entry : cases) {
        SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                         entry.Value
                             ? std::string("[Software\\QXM\\QN8600\\Definition]\n\"Riro\"=\"")
                                   + entry.Value + "\"\n"
                             : std::string());
        TTestApp app;
        app.Startup();
        EXPECT_EQ(app.GetQXMMode(), entry.Mode) << (entry.Value ? entry.Value : "(none)");
        app.Shutdown();
    }
    // The keys are made where they were missing.
    Platform::TRegistry registry(Platform::KEY_READ);
    EXPECT_TRUE(registry.KeyExists(u"Software\\QXM\\QN8600\\Definition"));
}

TEST_F(QXMAppTest, TheUnlockTextsAreAMachineSetting)
{
    const TCleanRegistryFolder clean;
    SeedRegistryFile(
        Platform::HKEY_LOCAL_MACHINE,
        "[Software\\QXM\\QN8600\\Definition]\n\"ModeText2\"=\"Second\"\n\"ModeText3\"=\"\"\n");
    const auto modeOf = [](const char* value) {
        SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                         std::string("[Software\\QXM\\QN8600\\Definition]\n\"Riro\"=\"") + value
                             + "\"\n");
        TTestApp app;
        app.Startup();
        const std::int32_t mode = app.GetQXMMode();
        app.Shutdown();
        return mode;
    };
    EXPECT_EQ(modeOf("second"), 2);
    EXPECT_EQ(modeOf("BUNSOT"), 0) << "replaced by the setting";
    EXPECT_EQ(modeOf("riro"), 1) << "not set: the default";
    EXPECT_EQ(modeOf("waxel"), 3) << "an empty setting keeps the default";
}

TEST_F(QXMAppTest, AHiddenValueOfAnotherTypeEndsTheStart)
{
    const TCleanRegistryFolder clean;
    SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                     "[Software\\QXM\\QN8600\\Definition]\n\"Riro\"=dword:00000001\n");
    Platform::HWND window = 0;
    {
        TTestApp app;
        EXPECT_THROW(app.Startup(), Platform::ERegistryException);
        EXPECT_TRUE(app.IsStopped());
        window = app.GetHandle();
        EXPECT_TRUE(Platform::IsWindow(window));
    }
    // The window must not outlive the object its procedure calls.
    EXPECT_FALSE(Platform::IsWindow(window));
    EXPECT_EQ(Platform::SendMessage(window, Platform::WM_USER + 30, 0, 0), 0);
}

TEST_F(QXMAppTest, OtherThreadsMustNotTouchTheTablesDirectly)
{
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug builds";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TTestApp app;
    EXPECT_DEATH(std::thread([&] { app.SetHandledMessage(Platform::WM_USER + 40, true); }).join(),
                 "main thread only");
    EXPECT_DEATH(std::thread([&] { app.GetService(ServiceAID, true); }).join(), "main thread only");
}
