#include <Platform/Io/FileLock.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMCSLib/QXMCSUtils.h>
#include <QXMClientComponent/QXMCC_Status.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/Installer.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ProcessExit.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace Qxmcc_ns {

namespace {

const Platform::UString StandIn = Platform::Utf8ToUString(QXMCS_STANDIN);

// The environment a child run of this program shares with the test that started it: the
// same temporary, runtime and registry folders, so both see one server and one lock.
constexpr const char* SharedVariables[][2] = {
    {"QXM_E2E_TMPDIR", "TMPDIR"},
    {"QXM_E2E_RUNTIME", "XDG_RUNTIME_DIR"},
    {"QXM_E2E_REGISTRY", "QXM_REGISTRY_DIR"},
};

bool IsChild()
{
    const char* result = std::getenv("QXM_E2E_RESULT");
    if (!result)
        return false;
    for (const auto& names : SharedVariables)
        if (const char* value = std::getenv(names[0]))
            ::setenv(names[1], value, 1);
    return true;
}

Platform::TProcessHandle StartChild(const char* test, const std::string& resultFile)
{
    for (const auto& names : SharedVariables)
        ::setenv(names[0], std::getenv(names[1]), 1);
    ::setenv("QXM_E2E_RESULT", resultFile.c_str(), 1);
    // The child runs its one test whatever shard of the tests this run is.
    std::vector<std::pair<std::string, std::string>> sharding;
    for (const char* name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        if (const char* value = std::getenv(name)) {
            sharding.emplace_back(name, value);
            ::unsetenv(name);
        }
    Platform::TShellExecuteInfo info;
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = Platform::GetModuleFileName();
    info.Parameters = Platform::Utf8ToUString(std::string("--gtest_filter=") + test);
    EXPECT_TRUE(Platform::ShellExecuteEx(info));
    ::unsetenv("QXM_E2E_RESULT");
    for (const auto& [name, value] : sharding)
        ::setenv(name.c_str(), value.c_str(), 1);
    return std::move(info.Process);
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Logged(const TCapturedFormatter& log, const Platform::UString& text)
{
    return !log.LinesWith(text).empty();
}

Platform::UString LocalServer()
{
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    if (!registry.OpenKeyReadOnly(QXMCC::LocalServerKey()))
        return u"";
    return registry.ReadString(u"");
}

// The program's side: the application object with the real installer over the container
// this test program carries.
class TProgram
{
public:
    TProgram()
    {
        EXPECT_TRUE(FInstaller.Init());
        FApp.RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    }

    Qxmutil_ns::TQXMAppBase FApp;
    Inst_ns::TQXMInstaller FInstaller;
};

// The block-object classes the installer's container is read with.
class ServerInstallE2ETest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(ServerInstallE2ETest, NothingRegisteredInstallsTheCarriedServerAndConnects)
{
    TCapturedFormatter log{u"-debug:0x8006"};
    TProgram program;
    auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
    EXPECT_EQ(client->GetPackedServerVersion(), 0x02020000u);
    ASSERT_EQ(client->GetStatus(), dcsDisconnected);
    const Platform::UString installed = Platform::SupportFolderPath() + u"qxmcs-standin";
    EXPECT_TRUE(Logged(log, u"QXMCC: (4) Trying to install QXMCS to " + installed));
    EXPECT_TRUE(Logged(log, u"QXMCC: (5) InstallServer ok"));
    EXPECT_EQ(LocalServer(), installed);
    Platform::UString location;
    ASSERT_TRUE(client->GetServerLocation(location));
    EXPECT_EQ(location, installed);
    EXPECT_EQ(fs::status(Platform::UStringToUtf8(installed)).permissions() & fs::perms::all,
              static_cast<fs::perms>(0755));
}

TEST_F(ServerInstallE2ETest, AnOlderRunningServerIsReplacedUnderTheLock)
{
    // The older server lives in a folder of its own, registered there, and runs.
    fs::create_directory("old");
    const std::string oldFile = (fs::current_path() / "old" / "qxmcs-standin").string();
    fs::copy_file(QXMCS_STANDIN, oldFile);
    const Platform::UString oldPath = Platform::Utf8ToUString(oldFile);
    {
        Platform::TShellExecuteInfo info;
        info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
        info.File = oldPath;
        info.Parameters = u"/regserver";
        ASSERT_TRUE(Platform::ShellExecuteEx(info));
        ASSERT_EQ(Testing::ExitCodeWithin(info.Process, 60000), 0u);
    }
    Platform::TShellExecuteInfo serving;
    serving.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    serving.File = oldPath;
    serving.Parameters = u"--version 0x02010000";
    ASSERT_TRUE(Platform::ShellExecuteEx(serving));
    const std::string socket = Platform::UStringToUtf8(Platform::RuntimeDir() + u"qxmcs.sock");
    for (int i = 0; i < 500 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    TCapturedFormatter log{u"-debug:0x8006"};
    Testing::TScriptedPresenter presenter;
    presenter.Expect(ClientMsg::ServerUpdated, 1);
    TProgram program;
    auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
    EXPECT_TRUE(Logged(log, u"QXMCC: (9) QXMCS version is 02010000, required is 02020000"));
    EXPECT_TRUE(Logged(log, u"QXMCC: (10) Trying to update QXMCS at " + oldPath));
    EXPECT_TRUE(Logged(log, u"QXMCC: (13) UpdateServer ok"));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, ClientMsg::ServerUpdated);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    // The old server ended on its own once its last client had gone.
    EXPECT_EQ(Testing::ExitCodeWithin(serving.Process, 10000), 0u);
    Platform::UString location;
    ASSERT_TRUE(client->GetServerLocation(location));
    EXPECT_EQ(location, oldPath);
}

// Run only as a child of the tests below: one client of a separate process.
TEST_F(ServerInstallE2ETest, ChildClient)
{
    if (!IsChild())
        return;
    TCapturedFormatter log{u"-debug:0x8006"};
    TProgram program;
    auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
    std::ofstream(std::getenv("QXM_E2E_RESULT"))
        << client->GetStatus() << ' '
        << (Logged(log, u"QXMCC: (5) InstallServer ok") ? "installed" : "connected");
}

// Run only as a child: holds the update lock until it is killed.
TEST_F(ServerInstallE2ETest, ChildLockHolder)
{
    if (!IsChild())
        return;
    bool created = false;
    const auto lock = Platform::TFileLock::Wait(
        Platform::RuntimeDir() + u"GlobalQXMCSUpdateinProgress.lock", created);
    std::ofstream(std::getenv("QXM_E2E_RESULT")) << "held";
    std::this_thread::sleep_for(std::chrono::seconds(120));
}

TEST_F(ServerInstallE2ETest, TwoProgramsAtOnceInstallOnce)
{
    const std::string first = (fs::current_path() / "first.txt").string();
    const std::string second = (fs::current_path() / "second.txt").string();
    Platform::TProcessHandle a = StartChild("ServerInstallE2ETest.ChildClient", first);
    Platform::TProcessHandle b = StartChild("ServerInstallE2ETest.ChildClient", second);
    EXPECT_EQ(Testing::ExitCodeWithin(a, 60000), 0u);
    EXPECT_EQ(Testing::ExitCodeWithin(b, 60000), 0u);
    const std::string results[] = {ReadText(first), ReadText(second)};
    int installed = 0;
    for (const std::string& result : results) {
        EXPECT_EQ(result.substr(0, 4), "100 ") << result;
        installed += result.find("installed") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(installed, 1);
}

TEST_F(ServerInstallE2ETest, AKilledLockHolderBlocksNobody)
{
    const std::string held = (fs::current_path() / "held.txt").string();
    Platform::TProcessHandle holder = StartChild("ServerInstallE2ETest.ChildLockHolder", held);
    for (int i = 0; i < 1000 && ReadText(held) != "held"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ReadText(held), "held");
    EXPECT_TRUE(holder.Terminate());
    Testing::ExitCodeWithin(holder, 10000);

    TProgram program;
    auto client = std::make_unique<TQXMCommunicationClient>(nullptr);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
}

}  // namespace Qxmcc_ns
