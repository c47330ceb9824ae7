#include "FakeCommServer.h"

#include <Platform/Io/FileLock.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Registry.h>
#include <QXMCSLib/QXMCSUtils.h>
#include <QXMClientComponent/QXMCC_QXMCSUpdate.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace Qxmcc_ns {

namespace {

// Carries a server program that registers nothing and ends well, or fails to give its bytes.
class TServerInstaller : public Qxmutil_ns::TQXMAppServiceBase, public Qxmutil_ns::IQXMInstaller
{
public:
    void* GetObject() override { return this; }
    Inst_ns::IQXMInstallerDB* GetInstallerDB() override { return nullptr; }
    void InstallSetup() override {}
    Platform::TMemoryStream* GetFileData(std::uint32_t) override { return Image.get(); }
    bool CopyFileData(std::uint32_t id, Platform::TStream* stream) override
    {
        Copied.push_back(id);
        if (Fails || !stream)
            return false;
        constexpr std::string_view script = "#!/bin/sh\nexit 0\n";
        stream->Write(script.data(), static_cast<std::int64_t>(script.size()));
        if (OnCopy)
            OnCopy();
        return true;
    }
    bool GetItemVersion(std::uint32_t, std::uint32_t& version) override
    {
        version = 0x02020000;
        return true;
    }
    bool Install(std::uint32_t) override { return false; }
    bool GetInstallPath(std::uint32_t, Platform::UString&) override { return false; }

    bool Fails = false;
    std::vector<std::uint32_t> Copied;
    /// The item's own bytes; none: only copies are handed out.
    std::unique_ptr<Platform::TMemoryStream> Image;
    std::function<void()> OnCopy;
};

// Remembers that the program was asked to end.
class TTerminateRecorder : public Platform::THeadlessEventLoop
{
public:
    TTerminateRecorder() { Platform::InstallEventLoopDriver(this); }
    ~TTerminateRecorder() override { Platform::InstallEventLoopDriver(nullptr); }
    void Terminate(int exitCode) override { Terminated.push_back(exitCode); }
    std::vector<int> Terminated;
};

class QXMCSUpdateTest : public testing::Test
{
protected:
    QXMCSUpdateTest()
    {
        FApp->RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        SetServerWaitHook([this](std::uint32_t ms) { FLog.AdvanceMs(ms); });
    }
    ~QXMCSUpdateTest() override { SetServerWaitHook(nullptr); }

    static void Register(const Platform::UString& program)
    {
        Platform::TRegistry registry;
        registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
        ASSERT_TRUE(registry.OpenKey(QXMCC::LocalServerKey(), true));
        registry.WriteString(u"", program);
    }

    static Platform::UString Here(const char* name)
    {
        return Platform::Utf8ToUString((fs::current_path() / name).string());
    }

    // A registered older server in a writable folder of the test.
    Platform::UString RegisterOldServer()
    {
        fs::create_directory("servers");
        Register(Here("servers") + u"/QXMCS.exe");
        return Here("servers") + u"/qxmcs-standin";
    }

    std::unique_ptr<TQXMCommunicationClient> Make()
    {
        return std::make_unique<TQXMCommunicationClient>(nullptr);
    }

    std::size_t Shown(std::uint32_t id) const
    {
        std::size_t count = 0;
        for (const auto& request : FPresenter.Requests())
            count += request.Id == id ? 1 : 0;
        return count;
    }

    TTraceTestFormatter FLog{u"-debug:0x8006"};
    TCleanRegistryFolder FRegistry;
    Testing::TScriptedPresenter FPresenter;
    std::unique_ptr<Qxmutil_ns::TQXMAppBase> FApp = std::make_unique<Qxmutil_ns::TQXMAppBase>();
    TServerInstaller FInstaller;
    std::shared_ptr<TFakeCommServer> FServer = std::make_shared<TFakeCommServer>();
    bool FRegistered = true;
    TCommServerFactory FFactory = [this]() -> std::shared_ptr<ICommServer> {
        if (!FRegistered)
            return nullptr;
        return FServer->MakeProxy();
    };
    TCommServerFactoryScope FV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope FV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
};

}  // namespace

TEST_F(QXMCSUpdateTest, AServerOfTheCarriedVersionIsKept)
{
    auto client = Make();
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(client->HasServer());
    EXPECT_TRUE(FInstaller.Copied.empty());
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::GetVersion), 1u);
    EXPECT_TRUE(FLog.HasLineContaining(
        u"QXMCC: (9) QXMCS version is 02020000, required is 02020000; COM-result(0x00000000) any "
        u"COM-error(NO)"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (17) handle(0x"
                                       + Platform::Format(u"%08x", client->GetClientHandle())
                                       + u")connected to server path(/opt/qxm/qxmcs-standin)"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: ConnectServer (Mutex Created)"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: ConnectServer Closing Mutex"));
    EXPECT_TRUE(
        FLog.HasLineContaining(u"QXMCC: CheckAndEnsure server version done, ret(True) state("));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPMsgV6), 1u);
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPMsg), 1u);
    EXPECT_TRUE(FPresenter.Requests().empty());

    // The lock file stays: the next client only opens it.
    auto second = Make();
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: ConnectServer (Mutex Opened)"));
}

TEST_F(QXMCSUpdateTest, AServerAnswering0ThreeTimesIsUpdatedInItsFolder)
{
    const Platform::UString target = RegisterOldServer();
    FServer->SetVersions({0, 0, 0, 0x02020000});
    FPresenter.Expect(ClientMsg::ServerUpdated, 1);
    auto client = Make();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::GetVersion), 4u);
    EXPECT_EQ(FInstaller.Copied, std::vector<std::uint32_t>{1});
    const fs::path written = Platform::UStringToUtf8(target);
    ASSERT_TRUE(fs::is_regular_file(written));
    EXPECT_EQ(fs::status(written).permissions() & fs::perms::all, static_cast<fs::perms>(0755));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (10) Trying to update QXMCS at " + target));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (13) UpdateServer ok"));
    EXPECT_EQ(Shown(ClientMsg::ServerUpdated), 1u);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(client->HasServer());
}

TEST_F(QXMCSUpdateTest, AnUpdateWritesTheInstallersImageOfTheServer)
{
    constexpr std::string_view script = "#!/bin/sh\n# carried image\nexit 0\n";
    FInstaller.Image = std::make_unique<Platform::TMemoryStream>();
    FInstaller.Image->WriteBuffer(script.data(), static_cast<std::int64_t>(script.size()));
    // Where the installer's stream stands does not matter: the program is written whole.
    FInstaller.Image->SetPosition(5);
    const Platform::UString target = RegisterOldServer();
    FServer->SetVersions({0, 0, 0, 0x02020000});
    FPresenter.Expect(ClientMsg::ServerUpdated, 1);
    auto client = Make();
    EXPECT_TRUE(FInstaller.Copied.empty());
    std::ifstream written(Platform::UStringToUtf8(target), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(content, script);
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (13) UpdateServer ok"));
}

TEST_F(QXMCSUpdateTest, AccessDeniedOnTheVersionQueryIsToldOnce)
{
    FServer->Answer(TCommServerSlot::GetVersion, Platform::Com::E_ACCESSDENIED, 0);
    FPresenter.Expect(ClientMsg::AccessDenied, 1);
    auto client = Make();
    EXPECT_EQ(FPresenter.Requests().size(), 1u);
    EXPECT_EQ(Shown(ClientMsg::AccessDenied), 1u);
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (2) COM access denied"));
    EXPECT_TRUE(FLog.HasLineContaining(
        u"QXMCC: (7) Error(QXMCC: (9) QXMCS get version failed, COM access error!) during init"));
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_FALSE(client->HasServer());
}

TEST_F(QXMCSUpdateTest, AServerStillOlderAfterTheUpdateFails)
{
    RegisterOldServer();
    FServer->SetVersions({0x02010000});
    FPresenter.Expect(ClientMsg::OlderInstalledUpdateFailed, 1);
    auto client = Make();
    EXPECT_TRUE(FLog.HasLineContaining(
        u"QXMCC: (14) Update failed.: QXMCS version is 02010000, required is 02020000"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: Version error(Got still wrong QXMCS version after "
                                       u"seemingly update of QXMCS!) on QXMCS update"));
    EXPECT_EQ(Shown(ClientMsg::OlderInstalledUpdateFailed), 1u);
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_FALSE(client->HasServer());
}

TEST_F(QXMCSUpdateTest, NoInstallerTriesNoLocation)
{
    // Install: nothing can be created and nobody carries a server.
    FApp.reset();
    FRegistered = false;
    FPresenter.Expect(ClientMsg::RunningInstanceFound, 1);
    auto client = Make();
    EXPECT_EQ(Shown(ClientMsg::RunningInstanceFound), 1u);
    EXPECT_FALSE(FLog.HasLineContaining(u"QXMCC: (4) Trying"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (7) Error(The QXMCS could not be installed!\nNo "
                                       u"connection to QXMCS possible.) during init"));
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_TRUE(FInstaller.Copied.empty());
}

TEST_F(QXMCSUpdateTest, NoInstallerLeavesAnOlderServerAsItIs)
{
    auto client = Make();
    ASSERT_EQ(client->GetStatus(), dcsDisconnected);
    // The installer is gone by the reconnection; the client still requires its version.
    FApp.reset();
    FServer->SetVersions({0x02010000});
    FPresenter.Expect(ClientMsg::RunningInstanceFound, 1);
    FPresenter.Expect(ClientMsg::OlderInstalledUpdateFailed, 1);
    client->SetStatus(dcsCOMInterfaceBroken);
    EXPECT_EQ(Shown(ClientMsg::RunningInstanceFound), 1u);
    EXPECT_FALSE(FLog.HasLineContaining(u"QXMCC: (11) Trying"));
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_TRUE(FInstaller.Copied.empty());
}

TEST_F(QXMCSUpdateTest, NothingRegisteredInstallsIntoTheSupportFolder)
{
    FRegistered = false;
    const Platform::UString target = Platform::SupportFolderPath() + u"qxmcs-standin";
    FFactory = [this, target]() -> std::shared_ptr<ICommServer> {
        if (!fs::exists(Platform::UStringToUtf8(target)))
            return nullptr;
        return FServer->MakeProxy();
    };
    TCommServerFactoryScope v4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope v5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
    auto client = Make();
    // The first chance has no place (the working directory takes files): the second does.
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (1) CoQXMCSIntfV4::Create() failed"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (3) Trying to install QXMCS to "));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (4) Trying to install QXMCS to " + target));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (5) InstallServer ok"));
    EXPECT_TRUE(
        FLog.HasLineContaining(u"QXMCC::InstallServer (3) -> Failed to unpack QXMCS to , msg("));
    EXPECT_EQ(FInstaller.Copied, std::vector<std::uint32_t>{1});
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(FPresenter.Requests().empty());
}

TEST_F(QXMCSUpdateTest, InstallFailures)
{
    // Written and registered, but still no server to be had.
    {
        FRegistered = false;
        FPresenter.Expect(ClientMsg::InstallFailed, 1);
        auto client = Make();
        EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (5) InstallServer ok"));
        EXPECT_TRUE(FLog.HasLineContaining(
            u"QXMCC: (6) CoQXMCSIntfV4::Create() failed after InstallServer"));
        EXPECT_TRUE(FLog.HasLineContaining(
            u"QXMCC: (7) Error(Got no valid interface for QXMCS for some, unkown reason!) during "
            u"init"));
        EXPECT_EQ(Shown(ClientMsg::InstallFailed), 1u);
        EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    }
    // Neither install location takes the file.
    FLog.Clear();
    FInstaller.Fails = true;
    FPresenter.Expect(ClientMsg::CannotCreateExecutable, 1);
    auto client = Make();
    EXPECT_FALSE(FLog.HasLineContaining(u"InstallServer ok"));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC::InstallServer (4) -> Failed to unpack QXMCS to "));
    EXPECT_EQ(Shown(ClientMsg::CannotCreateExecutable), 1u);
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
}

TEST_F(QXMCSUpdateTest, EveryUpdateLocationFailingNamesTheLastPath)
{
    RegisterOldServer();
    FServer->SetVersions({0x02010000});
    FInstaller.Fails = true;
    FPresenter.Expect(ClientMsg::NoWriteAccess, 1);
    FPresenter.Expect(ClientMsg::OlderInstalledUpdateFailed, 1);
    auto client = Make();
    const Platform::UString last = Platform::SupportFolderPath() + u"qxmcs-standin";
    EXPECT_EQ(FInstaller.Copied.size(), 3u);
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (11) Trying to update QXMCS to "));
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (12) Trying to update QXMCS to " + last));
    ASSERT_EQ(Shown(ClientMsg::NoWriteAccess), 1u);
    bool named = false;
    for (const auto& request : FPresenter.Requests())
        named = named
                || (request.Id == ClientMsg::NoWriteAccess
                    && request.Text.find(last) != Platform::UString::npos);
    EXPECT_TRUE(named);
    EXPECT_TRUE(FLog.HasLineContaining(
        u"QXMCC: Update failed! Error(Update of QXMCS failed for some reason!)"));
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
}

TEST_F(QXMCSUpdateTest, AnOldServerThatDoesNotEndIsUpdatedAnyway)
{
    const auto oldServer = Platform::TFileLock::TryLock(Platform::RuntimeDir() + u"qxmcs.lock");
    ASSERT_NE(oldServer, nullptr);
    EXPECT_TRUE(IsServerWindowPresent());
    RegisterOldServer();
    FServer->SetVersions({0x02010000, 0x02020000});
    FPresenter.Expect(ClientMsg::ServerUpdated, 1);
    auto client = Make();
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (13) UpdateServer ok"));
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
}

TEST_F(QXMCSUpdateTest, ALocationRequestFailingAfterTheUpdateEndsTheProgram)
{
    TTerminateRecorder loop;
    RegisterOldServer();
    FServer->SetVersions({0x02010000, 0x02020000});
    FServer->Answer(TCommServerSlot::CSCommand, Platform::Com::S_OK, 5);
    FPresenter.Expect(ClientMsg::UpdatedRestart, 1);
    auto client = Make();
    EXPECT_EQ(Shown(ClientMsg::UpdatedRestart), 1u);
    EXPECT_EQ(Shown(ClientMsg::ServerUpdated), 0u);
    EXPECT_EQ(loop.Terminated, std::vector<int>{0});
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_FALSE(FLog.HasLineContaining(u"CheckAndEnsure server version done"));
}

TEST_F(QXMCSUpdateTest, AnUnusableLockFolderGivesStatus8WithoutInstalling)
{
    Platform::ArmForeignFolderOwner(true);
    auto client = Make();
    Platform::ArmForeignFolderOwner(false);
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: (7) Error("));
    EXPECT_FALSE(FLog.HasLineContaining(u"QXMCC: ConnectServer Begin"));
    EXPECT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    EXPECT_TRUE(FInstaller.Copied.empty());
}

TEST_F(QXMCSUpdateTest, AClientMadeWhileAnotherConnectsDoesNotWaitForItself)
{
    // The server's creation runs under the lock; a client made there (as a timer or event
    // handler could while the first one pumps) connects under the same lock.
    std::unique_ptr<TQXMCommunicationClient> inner;
    bool making = false;
    FFactory = [this, &inner, &making]() -> std::shared_ptr<ICommServer> {
        if (!inner && !making) {
            making = true;
            inner = Make();
        }
        return FServer->MakeProxy();
    };
    TCommServerFactoryScope v4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FFactory};
    TCommServerFactoryScope v5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FFactory};
    auto outer = Make();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetStatus(), dcsDisconnected);
    EXPECT_EQ(outer->GetStatus(), dcsDisconnected);
    EXPECT_TRUE(FLog.HasLineContaining(u"QXMCC: ConnectServer (Mutex Opened)"));
}

TEST_F(QXMCSUpdateTest, ThePackedVersionForTheAboutBox)
{
    EXPECT_EQ(GetPackedServerVersion(), 0x02020000u);
    FApp.reset();
    EXPECT_EQ(GetPackedServerVersion(), 0xFFFFFFFFu);
}

}  // namespace Qxmcc_ns
