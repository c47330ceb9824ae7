#include "CommServerActivator.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProgramFile.h>
#include <Platform/System/Registry.h>
#include <Platform/System/SharedKey.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/SocketTransport.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Qxmcc_ns {

namespace {

struct TGuidLess
{
    bool operator()(const Platform::TGUID& a, const Platform::TGUID& b) const
    {
        return Platform::GuidToString(a) < Platform::GuidToString(b);
    }
};

struct TFactories
{
    std::mutex Lock;
    std::map<Platform::TGUID, TCommServerFactory, TGuidLess> ByClass;
};

TFactories& Factories()
{
    static TFactories factories;
    return factories;
}

TCommServerFactory FindFactory(const Platform::TGUID& clsid)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    const auto found = factories.ByClass.find(clsid);
    return found == factories.ByClass.end() ? TCommServerFactory() : found->second;
}

constexpr std::uint32_t ActivationLog = Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning;

// The program registered as the class's local server. A program that someone other than the
// user or root could have written is never started: it is treated as not registered.
HRESULT FindLocalServer(const Platform::TGUID& clsid, Platform::UString& program)
{
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    const Platform::UString clsidText = Platform::GuidToString(clsid);
    if (!registry.OpenKeyReadOnly(u"CLSID\\" + clsidText + u"\\LocalServer32")
        || !registry.ValueExists(u""))
        return Platform::Com::REGDB_E_CLASSNOTREG;
    program = registry.ReadString(u"");
    const Platform::TProgramFileCheck check = Platform::CheckProgramFile(program);
    if (check != Platform::TProgramFileCheck::Trusted) {
        Qxminfo_ns::LogMessage(ActivationLog,
                               u"TCommServerActivator::Create - local server %s of %s refused: %s",
                               program, clsidText, Platform::ProgramFileCheckText(check));
        return Platform::Com::REGDB_E_CLASSNOTREG;
    }
    return Platform::Com::S_OK;
}

constexpr HRESULT REGDB_E_CLASSNOTREG = Platform::Com::REGDB_E_CLASSNOTREG;
constexpr std::uint64_t ServerStartWaitMs = 5000;
constexpr int ServerStartAttempts = 3;

// A server at the socket: S_OK with its proxy, REGDB_E_CLASSNOTREG when nobody listens, and
// CO_E_SERVER_EXEC_FAILURE when the process there runs under another user, who could read
// and answer everything this client sends.
HRESULT ConnectLocal(const Platform::UString& path, std::shared_ptr<ICommServer>& server)
{
    auto socket = Platform::TSocketStream::ConnectUnix(path);
    if (!socket)
        return REGDB_E_CLASSNOTREG;
    const auto peer = socket->PeerUid();
    if (!peer || *peer != Platform::CurrentUserId()) {
        Qxminfo_ns::LogMessage(ActivationLog,
                               u"TCommServerActivator::Create - server at %s runs as another user",
                               path);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // A server that was killed may still take links for a moment after those it served broke:
    // the kernel releases a dead process's sockets in no fixed order. Such a link is reset
    // unanswered; only a server that answers a first call is there.
    auto proxy =
        std::make_shared<TCommServerProxy>(std::make_unique<TSocketTransport>(std::move(socket)));
    std::uint32_t version = 0;
    std::int32_t state = 0;
    if (Platform::Com::FAILED(proxy->GetVersion(version, state)))
        return REGDB_E_CLASSNOTREG;
    server = std::move(proxy);
    return Platform::Com::S_OK;
}

// A server on another computer: only after it proved that it holds this user's key, and
// before that nothing of this client crosses the link. E_ACCESSDENIED when there is no usable
// key or the proof failed, CO_E_SERVER_EXEC_FAILURE when nobody answered.
HRESULT ConnectRemote(Platform::UStringView machine, std::shared_ptr<ICommServer>& server)
{
    const Platform::UString host(machine);
    const Platform::UString keyPath = Qxmcslib_ns::CommAuth::KeyPath();
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
    const auto key = Platform::TSharedKey::Load(keyPath, check);
    if (!key) {
        Qxminfo_ns::LogMessage(ActivationLog, u"TCommServerActivator::Create - key %s not used: %s",
                               keyPath, Platform::KeyFileCheckText(check));
        return Platform::Com::E_ACCESSDENIED;
    }
    const std::uint16_t port = Qxmcslib_ns::CommAuth::Port();
    auto socket = Platform::TSocketStream::ConnectTcp(host, port, RemoteConnectWaitMs);
    if (!socket) {
        Qxminfo_ns::LogMessage(
            ActivationLog, u"TCommServerActivator::Create - no server reachable on \"%s\" port %u",
            host, static_cast<std::uint32_t>(port));
        return CO_E_SERVER_EXEC_FAILURE;
    }
    if (!Qxmcslib_ns::CommAuth::ProveToServer(*socket, *key)) {
        Qxminfo_ns::LogMessage(
            ActivationLog,
            u"TCommServerActivator::Create - the server on \"%s\" did not prove the key", host);
        return Platform::Com::E_ACCESSDENIED;
    }
    server =
        std::make_shared<TCommServerProxy>(std::make_unique<TSocketTransport>(std::move(socket)));
    return Platform::Com::S_OK;
}

}  // namespace

HRESULT TCommServerActivator::Create(const Platform::TGUID& clsid,
                                     std::uint32_t context,
                                     Platform::UStringView machine,
                                     std::shared_ptr<ICommServer>& server)
{
    server.reset();
    if (machine.empty() && (context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) != 0) {
        if (const TCommServerFactory factory = FindFactory(clsid)) {
            server = factory();
            return server ? Platform::Com::S_OK : CO_E_SERVER_EXEC_FAILURE;
        }
    }
    if (!machine.empty()) {
        if ((context & CLSCTX_REMOTE_SERVER) == 0)
            return Platform::Com::E_INVALIDARG;
        return ConnectRemote(machine, server);
    }
    if ((context & CLSCTX_LOCAL_SERVER) == 0)
        return CO_E_SERVER_EXEC_FAILURE;
    const Platform::UString socketPath = Platform::RuntimeDir() + u"qxmcs.sock";
    HRESULT connected = ConnectLocal(socketPath, server);
    if (connected != REGDB_E_CLASSNOTREG)
        return connected;
    Platform::UString program;
    const HRESULT found = FindLocalServer(clsid, program);
    if (Platform::Com::FAILED(found))
        return found;
    // A killed server's instance lock may outlive its sockets for a moment: a program started
    // then takes it for another instance and ends. It is started again while the wait lasts.
    Platform::TProcessHandle started;
    int starts = 0;
    const std::uint64_t deadline = Platform::GetTickCount64() + ServerStartWaitMs;
    do {
        if (!started.Valid() || started.WaitFor(0) == Platform::WAIT_OBJECT_0) {
            if (starts++ == ServerStartAttempts)
                break;
            Platform::TShellExecuteInfo info;
            info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
            info.File = program;
            info.Parameters = u"-Embedding";
            if (!Platform::ShellExecuteEx(info)) {
                Qxminfo_ns::LogMessage(
                    ActivationLog, u"TCommServerActivator::Create - could not start %s", program);
                return CO_E_SERVER_EXEC_FAILURE;
            }
            started = std::move(info.Process);
        }
        connected = ConnectLocal(socketPath, server);
        if (connected != REGDB_E_CLASSNOTREG)
            return connected;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    } while (Platform::GetTickCount64() < deadline);
    Qxminfo_ns::LogMessage(
        ActivationLog, u"TCommServerActivator::Create - %s did not come up within 5 s", program);
    return CO_E_SERVER_EXEC_FAILURE;
}

void TCommServerActivator::RegisterFactory(const Platform::TGUID& clsid, TCommServerFactory factory)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    factories.ByClass[clsid] = std::move(factory);
}

void TCommServerActivator::UnregisterFactory(const Platform::TGUID& clsid)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    factories.ByClass.erase(clsid);
}

TCommServerFactoryScope::TCommServerFactoryScope(const Platform::TGUID& clsid,
                                                 TCommServerFactory factory)
    : FClsid(clsid)
{
    TCommServerActivator::RegisterFactory(clsid, std::move(factory));
}

TCommServerFactoryScope::~TCommServerFactoryScope()
{
    TCommServerActivator::UnregisterFactory(FClsid);
}

}  // namespace Qxmcc_ns
