#pragma once

#include <QXMCSLib/CommWire.h>
#include <QXMClientComponent/ServerLink/CommServer.h>

#include <cstdint>
#include <memory>

namespace Qxmcc_ns {

/// Carries one request to a server and brings its answer back: within the process, or over
/// a connection to a server program.
class ICommServerTransport
{
public:
    virtual ~ICommServerTransport() = default;
    /// False when the link broke or the answer was not one a correct server sends.
    virtual bool Call(const Qxmcslib_ns::CommWire::TRequest& request,
                      Qxmcslib_ns::CommWire::TAnswer& answer) = 0;
};

/// The server's operations as requests through a transport. A transport that fails answers
/// RPC_E_DISCONNECTED, and so does every later call: a broken link stays broken.
class TCommServerProxy : public ICommServer
{
public:
    explicit TCommServerProxy(std::unique_ptr<ICommServerTransport> transport);
    ~TCommServerProxy() override;

    HRESULT CloseConnection(std::uint32_t handle, std::int32_t& state) override;
    HRESULT GetVersion(std::uint32_t& version, std::int32_t& state) override;
    HRESULT ReadUDPMsg(std::uint32_t handle, TVariant& message, std::int32_t& state) override;
    HRESULT SendBlock(std::uint32_t handle, const TVariant& block, std::int32_t& state) override;
    HRESULT SendUDPMsg(std::uint32_t handle, const TVariant& message, std::int32_t& state) override;
    HRESULT SetFilter(std::uint32_t handle,
                      std::uint32_t filter,
                      std::uint32_t mask,
                      std::int32_t& state) override;
    HRESULT ReadUDPBroadcasts(std::uint32_t reserved, TVariant& list, std::int32_t& state) override;
    HRESULT
    OpenConnection(std::uint32_t handle, const TVariant& address, std::int32_t& state) override;
    HRESULT ReadBlock2(std::uint32_t handle, TVariant& block, std::int32_t& state) override;
    HRESULT ReadBlockWait(std::uint32_t handle,
                          std::uint32_t timeoutMs,
                          TVariant& block,
                          std::int32_t& state) override;
    HRESULT ReadUDPMsgV6(std::uint32_t handle, TVariant& message, std::int32_t& state) override;
    HRESULT
    SendUDPMsgV6(std::uint32_t handle, const TVariant& message, std::int32_t& state) override;
    HRESULT
    ReadUDPBroadcastsV6(std::uint32_t reserved, TVariant& list, std::int32_t& state) override;
    HRESULT CSCommand(std::uint32_t command,
                      std::uint32_t handle,
                      TVariant& data,
                      std::int32_t& state) override;

private:
    HRESULT Call(TCommServerSlot slot,
                 std::uint32_t handle,
                 std::vector<TVariant> arguments,
                 TVariant* out,
                 std::int32_t& state);

    std::unique_ptr<ICommServerTransport> FTransport;
    std::uint32_t FSequence = 0;
    bool FBroken = false;
};

}  // namespace Qxmcc_ns
