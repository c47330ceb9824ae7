#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>
#include <QXMClientComponent/ServerLink/CommServer.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Qxmcc_ns {

/// Where a server object may run.
constexpr std::uint32_t CLSCTX_INPROC_SERVER = 0x1;
constexpr std::uint32_t CLSCTX_LOCAL_SERVER = 0x4;
constexpr std::uint32_t CLSCTX_REMOTE_SERVER = 0x10;
constexpr std::uint32_t CLSCTX_SERVER =
    CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

/// The server program could not be started or did not come up in time.
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);

using TCommServerFactory = std::function<std::shared_ptr<ICommServer>()>;

/// How long a remote computer may take to accept the link.
constexpr std::uint32_t RemoteConnectWaitMs = 5000;

/// Creates the communication server object of a class id: through a factory registered in
/// this process for the class, else through the local server registered for it; on another
/// computer over TCP once the server proved it holds the shared key.
class TCommServerActivator
{
public:
    /// S_OK with the server, or the failure with the server left empty. An empty machine
    /// names this computer.
    static HRESULT Create(const Platform::TGUID& clsid,
                          std::uint32_t context,
                          Platform::UStringView machine,
                          std::shared_ptr<ICommServer>& server);

    /// Serves the class from the factory until it is taken back; one factory per class.
    static void RegisterFactory(const Platform::TGUID& clsid, TCommServerFactory factory);
    static void UnregisterFactory(const Platform::TGUID& clsid);
};

/// A factory registered for the lifetime of the scope.
class TCommServerFactoryScope
{
public:
    TCommServerFactoryScope(const Platform::TGUID& clsid, TCommServerFactory factory);
    ~TCommServerFactoryScope();
    TCommServerFactoryScope(const TCommServerFactoryScope&) = delete;
    TCommServerFactoryScope& operator=(const TCommServerFactoryScope&) = delete;

private:
    Platform::TGUID FClsid;
};

}  // namespace Qxmcc_ns
