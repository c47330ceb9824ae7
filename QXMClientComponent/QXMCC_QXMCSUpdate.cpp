#include "QXMCC_QXMCSUpdate.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileLock.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Folders.h>
#include <QXMCSLib/QXMCSUtils.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ShellExecuteThread.h>

#include <chrono>
#include <span>
#include <thread>

namespace Qxmcc_ns {

namespace {

constexpr std::uint32_t UpdLogError = 0x8002;
constexpr std::uint32_t UpdLogWarn = 0x8003;
constexpr std::uint32_t UpdLogInfo = 0x8004;
constexpr std::uint32_t UpdLogDebug = 0x8005;

constexpr HRESULT E_ACCESSDENIED = Platform::Com::E_ACCESSDENIED;
constexpr HRESULT E_INVALIDARG = Platform::Com::E_INVALIDARG;

// The setup run of the server program: it registers itself and ends.
constexpr Platform::UStringView SetupVerb = u"open";
constexpr Platform::UStringView SetupParameters = u"/regserver";
constexpr std::uint16_t SetupTimeoutMs = 65535;

constexpr std::uint32_t OldServerEndWaitMs = 5000;
constexpr std::uint32_t StepWaitMs = 100;
constexpr std::uint32_t UpdateSettleMs = 250;

// How deep this process is inside ConnectServer; main thread only.
int& UpdateLockDepth()
{
    static int depth = 0;
    return depth;
}

TServerWaitHook& WaitHook()
{
    static TServerWaitHook hook;
    return hook;
}

void UpdateWaitMs(std::uint32_t ms)
{
    if (const TServerWaitHook& hook = WaitHook())
        hook(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <class... TArgs>
void UpdateLog(std::uint32_t flags, const char16_t* format, const TArgs&... args)
{
    Qxminfo_ns::LogMessage(flags, format, args...);
}

template <class... TArgs>
void ShowUpdateMessage(std::uint32_t id, const TArgs&... args)
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        Qxminfo_ns::InfoFormatter->ShowMessageByID(id, u"", args...);
}

HRESULT CreateServerOf(const Platform::TGUID& clsid, std::shared_ptr<ICommServer>& server)
{
    // COM needs no initialisation here; the flag stays for the log of a session.
    static const bool comInitialised = [] {
        UpdateLog(UpdLogDebug, u"QXMCC: COM initialised for the main thread");
        return true;
    }();
    (void)comInitialised;
    HRESULT result = TCommServerActivator::Create(clsid, CLSCTX_SERVER, u"", server);
    if (result == E_INVALIDARG)
        result = TCommServerActivator::Create(clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                              u"", server);
    return result;
}

Qxmutil_ns::IQXMInstaller* FindInstaller()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetInstaller() : nullptr;
}

Platform::HWND ApplicationWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : Platform::HWND{};
}

// The server program is written whole beside its place and renamed over it, so a server that
// still runs keeps its own file and no one ever starts half a program. The image, when given,
// is written from its start; without it the installer copies its item.
void WriteServerFile(Qxmutil_ns::IQXMInstaller& installer,
                     const Platform::TMemoryStream* image,
                     const Platform::UString& path)
{
    Platform::TAtomicFileStream file(path);
    file.SetMode(0755);
    if (image) {
        const std::span<const std::uint8_t> bytes = image->Bytes();
        file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    } else if (!installer.CopyFileData(TQXMCommunicationClient::PackedServerItem, &file)) {
        throw Platform::Exception(u"Got no data of the packed QXMCS");
    }
    file.Commit();
}

// Only the file just written runs, by its absolute path; its registration must end well.
bool RunServerSetup(const Platform::UString& path)
{
    static const bool logged = [] {
        UpdateLog(UpdLogInfo,
                  u"QXMCC: QXMCS setup runs with the rights of this user, no elevation");
        return true;
    }();
    (void)logged;
    Qxmutil_ns::TQxmShellExecute setup(ApplicationWindow(), SetupVerb, path, SetupParameters);
    setup.UseShellExecuteEx = true;
    setup.WaitForProcess = true;
    setup.TimeoutMs = SetupTimeoutMs;
    if (!setup.Call())
        return false;
    const auto exitCode = setup.ExitCode();
    return !exitCode || *exitCode == 0;
}

// Writes and registers the server at the path; false (logged with the step) on failure.
bool PlaceServer(Qxmutil_ns::IQXMInstaller& installer,
                 const Platform::TMemoryStream* image,
                 const Platform::UString& path,
                 const char16_t* step)
{
    try {
        WriteServerFile(installer, image, path);
    } catch (const Platform::Exception& error) {
        UpdateLog(UpdLogError,
                  u"QXMCC::InstallServer (%s) -> Failed to unpack QXMCS to %s, msg(%s)", step, path,
                  error.Message());
        return false;
    } catch (...) {
        UpdateLog(UpdLogError,
                  u"QXMCC::InstallServer (%s) -> Failed to unpack QXMCS to %s, UNKOWN exception "
                  u"occurred!",
                  step, path);
        return false;
    }
    return RunServerSetup(path);
}

Platform::UString UpdateBoolText(bool value)
{
    return value ? u"True" : u"False";
}

}  // namespace

HRESULT CreateServerV4(std::shared_ptr<ICommServer>& server)
{
    return CreateServerOf(Qxmcs_tlb::CLSID_QXMCSIntfV4, server);
}

HRESULT CreateServerV5(std::shared_ptr<ICommServer>& server)
{
    return CreateServerOf(Qxmcs_tlb::CLSID_QXMCSIntfV5, server);
}

bool IsServerWindowPresent()
{
    try {
        return Platform::TFileLock::IsHeld(Platform::RuntimeDir() + u"qxmcs.lock");
    } catch (const Platform::Exception&) {
        return false;
    }
}

std::uint32_t GetPackedServerVersion()
{
    Qxmutil_ns::IQXMInstaller* installer = FindInstaller();
    std::uint32_t version = 0;
    if (!installer
        || !installer->GetItemVersion(TQXMCommunicationClient::PackedServerItem, version))
        return 0xFFFFFFFFu;
    return version;
}

void SetServerWaitHook(TServerWaitHook hook)
{
    WaitHook() = std::move(hook);
}

void TQXMCommunicationClient::DropPendingMessage(bool v6)
{
    // Straight to the server: a failure here must not start another reconnection from
    // inside the connection.
    if (!FServerIntf)
        return;
    TVariant message;
    std::int32_t state = 0;
    if (v6)
        FServerIntf->ReadUDPMsgV6(FClientHandle, message, state);
    else
        FServerIntf->ReadUDPMsg(FClientHandle, message, state);
}

bool TQXMCommunicationClient::CheckComAccess(HRESULT result)
{
    if (result != E_ACCESSDENIED)
        return true;
    UpdateLog(UpdLogError, u"QXMCC: (2) COM access denied");
    SetStatus(dcsCOMInitializationFailed);
    ShowUpdateMessage(ClientMsg::AccessDenied);
    return false;
}

void TQXMCommunicationClient::DisconnectServer()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::DisconnectServer");
    if (FServerIntf) {
        std::int32_t state = 0;
        FServerIntf->CloseConnection(FClientHandle, state);
        FServerIntf.reset();
    }
    FServerIntfV4.reset();
}

void TQXMCommunicationClient::ConnectServer()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::ConnectServer");
    // The lock belongs to the process, as the named mutex belongs to its owning thread: a
    // connection started while this one pumps messages goes on under the same lock instead
    // of waiting for itself.
    std::unique_ptr<Platform::TFileLock> updateLock;
    bool created = false;
    if (UpdateLockDepth() == 0) {
        try {
            updateLock = Platform::TFileLock::Wait(
                Platform::RuntimeDir() + u"GlobalQXMCSUpdateinProgress.lock", created);
        } catch (const Platform::Exception& error) {
            // Without the lock another process may be installing right now: no unlocked
            // install.
            DisconnectServer();
            UpdateLog(UpdLogError, u"QXMCC: (7) Error(%s) during init", error.Message());
            SetStatus(dcsCOMInitializationFailed);
            return;
        }
    }
    UpdateLog(UpdLogInfo, u"QXMCC: ConnectServer (Mutex %s)", created ? u"Created" : u"Opened");
    const auto finish = [&] {
        --UpdateLockDepth();
        updateLock.reset();
        UpdateLog(UpdLogInfo, u"QXMCC: ConnectServer Finished");
        if (created)
            UpdateLog(UpdLogInfo, u"QXMCC: ConnectServer Closing Mutex");
    };
    ++UpdateLockDepth();
    try {
        UpdateLog(UpdLogInfo, u"QXMCC: ConnectServer Begin");
        GetLocalComputerName(FServerMachine);
        CheckAndEnsureInstalledVersion();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (FStatus != dcsCOMInitializationFailed) {
        FServerReconnectTried = 0;
        DropPendingMessage(true);
        DropPendingMessage(false);
    }
}

bool TQXMCommunicationClient::CheckAndEnsureInstalledVersion()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::CheckAndEnsureInstalledVersion");
    bool result = false;
    try {
        HRESULT created = CreateServerV4(FServerIntfV4);
        if (created != Platform::Com::S_OK) {
            UpdateLog(UpdLogDebug, u"QXMCC: (1) CoQXMCSIntfV4::Create() failed");
            if (!CheckComAccess(created))
                throw Platform::Exception(u"A COM access error occurred on QXMCS creation!\nNo "
                                          u"connection to QXMCS possible.");
            DisconnectServer();
            if (!InstallServer())
                throw Platform::Exception(
                    u"The QXMCS could not be installed!\nNo connection to QXMCS possible.");
            created = CreateServerV4(FServerIntfV4);
            if (created != Platform::Com::S_OK) {
                if (CheckComAccess(created)) {
                    UpdateLog(UpdLogDebug,
                              u"QXMCC: (6) CoQXMCSIntfV4::Create() failed after InstallServer");
                    ShowUpdateMessage(ClientMsg::InstallFailed);
                    throw Platform::Exception(
                        u"Got no valid interface for QXMCS for some, unkown reason!");
                }
                throw Platform::Exception(
                    u"The QXMCS was installed or updated but is not accessible!");
            }
        }
        if (!FServerIntfV4)
            throw Platform::Exception(u"Unexpected error on prepare of QXMCS interface! Got "
                                      u"invalid interface!\nNo connection to QXMCS possible.");

        UpdateLog(UpdLogDebug, u"QXMCC: (8) Trying to get QXMCS version");
        std::uint32_t version = 0;
        std::int32_t state = 0;
        HRESULT versionResult = Platform::Com::S_OK;
        for (int attempt = 0; attempt < 3; ++attempt) {
            version = 0;
            versionResult = FServerIntfV4->GetVersion(version, state);
            if (versionResult < 0 || version != 0)
                break;
            UpdateWaitMs(StepWaitMs);
        }
        UpdateLog(UpdLogInfo,
                  u"QXMCC: (9) QXMCS version is %08x, required is %08x; COM-result(0x%08x) any "
                  u"COM-error(%s)",
                  version, FPackedServerVersion, static_cast<std::uint32_t>(versionResult),
                  versionResult < 0 ? u"YES" : u"NO");
        if (versionResult < 0) {
            if (CheckComAccess(versionResult))
                throw EQXMCSErrCom(u"QXMCC: (9) QXMCS get version failed");
            throw Platform::Exception(u"QXMCC: (9) QXMCS get version failed, COM access error!");
        }

        if (static_cast<std::int32_t>(version) >= static_cast<std::int32_t>(FPackedServerVersion)) {
            created = CreateServerV5(FServerIntf);
            if (created != Platform::Com::S_OK) {
                if (CheckComAccess(created))
                    throw EQXMCSErrCom(u"QXMCC: (17) Get QXMCS V5 interface version failed!");
                throw Platform::Exception(
                    u"QXMCC: (17) Get QXMCS V5 interface version failed, COM access error!");
            }
            Platform::UString location;
            if (!GetServerLocation(location))
                throw Platform::Exception(
                    u"QXMCC: (17) Call CSCommand for location request failed!");
            UpdateLog(UpdLogDebug, u"QXMCC: (17) handle(0x%08x)connected to server path(%s)",
                      FClientHandle, location);
            result = true;
        } else {
            DisconnectServer();
            const std::uint64_t waitEnd = Platform::GetTickCount64() + OldServerEndWaitMs;
            while (IsServerWindowPresent() && Platform::GetTickCount64() < waitEnd) {
                UpdateWaitMs(StepWaitMs);
                try {
                    Platform::ProcessMessages();
                } catch (...) {
                    UpdateLog(0x4002, u"Exception caught while Application->ProcessMessages()!");
                }
            }
            if (!UpdateServer())
                throw EQXMCSUpdateErr(u"Update of QXMCS failed for some reason!");
            created = CreateServerV4(FServerIntfV4);
            if (created != Platform::Com::S_OK) {
                if (CheckComAccess(created))
                    throw EQXMCSErrCom(u"QXMCC: (15) QXMCS update failed! Failed to create COM "
                                       u"interface for QXMCS access after update of QXMCS!");
                throw Platform::Exception(u"QXMCC: Got no COM-interface after update of QXMCS!");
            }
            for (int attempt = 0; attempt < 3; ++attempt) {
                version = 0;
                FServerIntfV4->GetVersion(version, state);
                if (version != 0)
                    break;
                UpdateWaitMs(StepWaitMs);
            }
            if (static_cast<std::int32_t>(version)
                < static_cast<std::int32_t>(FPackedServerVersion)) {
                UpdateLog(UpdLogError,
                          u"QXMCC: (14) Update failed.: QXMCS version is %08x, required is %08x",
                          version, FPackedServerVersion);
                throw EQXMCSUpdateVersionErr(
                    u"Got still wrong QXMCS version after seemingly update of QXMCS!");
            }
            created = CreateServerV5(FServerIntf);
            if (created != Platform::Com::S_OK) {
                if (CheckComAccess(created))
                    throw EQXMCSErrCom(u"QXMCC: (16) QXMCS update failed! Failed to create COM "
                                       u"interface V5 for QXMCS access after update of QXMCS!");
                throw Platform::Exception(u"QXMCC: (16) Got no COM-interface V5 after update of "
                                          u"QXMCS, COM  access error occurred!");
            }
            try {
                DropPendingMessage(true);
                Platform::UString location;
                if (!GetServerLocation(location))
                    throw Platform::Exception(u"QXMCS: (10) Access QXMCS via V5 failed. Call "
                                              u"CSCommand for location request failed!");
                UpdateLog(UpdLogDebug, u"QXMCC: (10) handle(0x%08x)connected to server path(%s)",
                          FClientHandle, location);
                ShowUpdateMessage(ClientMsg::ServerUpdated);
                result = true;
            } catch (...) {
                // The new server runs, but this program cannot reach it: only a restart helps.
                ShowUpdateMessage(ClientMsg::UpdatedRestart);
                SetStatus(dcsCOMInitializationFailed);
                Platform::EventLoopDriver().Terminate(0);
                return false;
            }
        }
        SetStatus(dcsDisconnected);
    } catch (const EQXMCSUpdateVersionErr& error) {
        DisconnectServer();
        UpdateLog(UpdLogError, u"QXMCC: Version error(%s) on QXMCS update", error.Message());
        ShowUpdateMessage(ClientMsg::OlderInstalledUpdateFailed);
        SetStatus(dcsCOMInitializationFailed);
    } catch (const EQXMCSUpdateErr& error) {
        DisconnectServer();
        UpdateLog(UpdLogWarn, u"QXMCC: Update failed! Error(%s)", error.Message());
        ShowUpdateMessage(ClientMsg::OlderInstalledUpdateFailed);
        SetStatus(dcsCOMInitializationFailed);
    } catch (const EQXMCSErrCom& error) {
        DisconnectServer();
        UpdateLog(UpdLogError, u"QXMCC: Error(%s) during interface use!", error.Message());
        ShowUpdateMessage(ClientMsg::UpdateInterfaceFailed);
        SetStatus(dcsCOMInitializationFailed);
    } catch (const Platform::Exception& error) {
        DisconnectServer();
        UpdateLog(UpdLogError, u"QXMCC: (7) Error(%s) during init", error.Message());
        SetStatus(dcsCOMInitializationFailed);
    } catch (...) {
        DisconnectServer();
        UpdateLog(UpdLogError, u"QXMCC: (7) Any Error during init");
        SetStatus(dcsCOMInitializationFailed);
    }
    UpdateLog(UpdLogDebug, u"QXMCC: CheckAndEnsure server version done, ret(%s) state(%s)",
              UpdateBoolText(result), GetStatusText());
    return result;
}

bool TQXMCommunicationClient::InstallServer()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::InstallServer");
    try {
        const Platform::UString first =
            QXMCC::GetCSPathToInstall(QXMCC::csi_RegLocalSeverV4, QXMCC::csi_AppDirectory);
        UpdateLog(UpdLogInfo, u"QXMCC: (3) Trying to install QXMCS to %s", first);
        Qxmutil_ns::IQXMInstaller* installer = FindInstaller();
        if (!installer)
            throw EQXMCSUpdateErrInstRunnig(
                u"QXMCS update not possible! Got no Installer/Filemanager instance.");
        if (PlaceServer(*installer, nullptr, first, u"3")) {
            UpdateLog(UpdLogInfo, u"QXMCC: Install QXMCS succeeded to %s", first);
            return true;
        }
        const Platform::UString second =
            QXMCC::GetCSPathToInstall(QXMCC::csi_EnvTempDir, QXMCC::csi_None);
        UpdateLog(UpdLogInfo, u"QXMCC: (4) Trying to install QXMCS to %s", second);
        if (PlaceServer(*installer, nullptr, second, u"4")) {
            UpdateLog(UpdLogInfo, u"QXMCC: (5) InstallServer ok");
            return true;
        }
    } catch (const EQXMCSUpdateErrInstRunnig& error) {
        UpdateLog(UpdLogError, u"QXMCC: %s", error.Message());
        ShowUpdateMessage(ClientMsg::RunningInstanceFound);
        SetStatus(dcsCOMInitializationFailed);
        return false;
    }
    ShowUpdateMessage(ClientMsg::CannotCreateExecutable);
    SetStatus(dcsCOMInitializationFailed);
    return false;
}

bool TQXMCommunicationClient::UpdateServer()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::UpdateServer");
    DisconnectServer();
    UpdateWaitMs(UpdateSettleMs);
    Platform::UString path;
    try {
        path = QXMCC::GetCSPathToInstall(QXMCC::csi_RegLocalSeverV4, QXMCC::csi_AppDirectory);
        UpdateLog(UpdLogInfo, u"QXMCC: (10) Trying to update QXMCS at %s", path);
        Qxmutil_ns::IQXMInstaller* installer = FindInstaller();
        if (!installer)
            throw EQXMCSUpdateErrInstRunnig(
                u"QXMCS update not possible! Got no Installer/Filemanager instance.");
        if (!FServerImage) {
            if (Platform::TMemoryStream* carried =
                    installer->GetFileData(TQXMCommunicationClient::PackedServerItem)) {
                const std::span<const std::uint8_t> bytes = carried->Bytes();
                FServerImage = std::make_unique<Platform::TMemoryStream>();
                FServerImage->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            }
        }
        const struct
        {
            QXMCC::CSPathToInstallType Method;
            const char16_t* Step;
            const char16_t* Failure;
        } chances[] = {
            {QXMCC::csi_RegLocalSeverV4, u"10",
             u"Faild to update new QXMCS on it's predecessor location, generate second chance!"},
            {QXMCC::csi_AppDirectory, u"11",
             u"Faild to update new QXMCS on this application image directory, generate third "
             u"chance!"},
            {QXMCC::csi_EnvTempDir, u"12",
             u"Faild to update new QXMCS on temporary directory, generate error for update "
             u"failed!"},
        };
        for (const auto& chance : chances) {
            if (chance.Method != QXMCC::csi_RegLocalSeverV4) {
                path = QXMCC::GetCSPathToInstall(chance.Method, QXMCC::csi_None);
                UpdateLog(UpdLogInfo, u"QXMCC: (%s) Trying to update QXMCS to %s", chance.Step,
                          path);
            }
            if (PlaceServer(*installer, FServerImage.get(), path, chance.Step)) {
                UpdateLog(UpdLogInfo, u"QXMCC: (13) UpdateServer ok");
                return true;
            }
            UpdateLog(UpdLogWarn, u"QXMCC: %s", chance.Failure);
        }
    } catch (const EQXMCSUpdateErrInstRunnig& error) {
        UpdateLog(UpdLogError, u"QXMCC: %s", error.Message());
        ShowUpdateMessage(ClientMsg::RunningInstanceFound);
        SetStatus(dcsCOMInitializationFailed);
        return false;
    }
    ShowUpdateMessage(ClientMsg::NoWriteAccess, path);
    SetStatus(dcsCOMInitializationFailed);
    return false;
}

}  // namespace Qxmcc_ns
