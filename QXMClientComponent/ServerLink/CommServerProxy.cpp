/*
 * Turns each operation of the communication server interface into one request over the transport
 * and hands the answer back to the caller. The public methods only choose the slot and pack the
 * arguments; the exchange itself runs through Call, which numbers the request, checks the answer
 * against it and splits it into state, value and COM result. A failed exchange marks the proxy as
 * broken, and the calls after it are refused without touching the link.
 */
#include "CommServerProxy.h"

#include <utility>

namespace Qxmcc_ns {

TCommServerProxy::TCommServerProxy(std::unique_ptr<ICommServerTransport> transport)
    : FTransport(std::move(transport))
{}

TCommServerProxy::~TCommServerProxy() = default;

HRESULT TCommServerProxy::Call(TCommServerSlot slot,
                               std::uint32_t handle,
                               std::vector<TVariant> arguments,
                               TVariant* out,
                               std::int32_t& state)
{
    // Cleared first, so a refused or failed exchange leaves 0 here, the same as success; the state
    // means something only once the COM result is not negative.
    state = 0;
    if (FBroken || !FTransport)
        return Platform::Com::RPC_E_DISCONNECTED;
    Qxmcslib_ns::CommWire::TRequest request;
    // The answer must repeat this number: with FSequence at 4 the request carries 5, and an answer
    // still numbered 4 counts as a broken link, because answers could no longer be matched to
    // their requests.
    request.Sequence = ++FSequence;
    request.Slot = static_cast<std::uint16_t>(slot);
    request.Handle = handle;
    request.Arguments = std::move(arguments);
    Qxmcslib_ns::CommWire::TAnswer answer;
    if (!FTransport->Call(request, answer) || answer.Sequence != request.Sequence) {
        FBroken = true;
        return Platform::Com::RPC_E_DISCONNECTED;
    }
    state = answer.State;
    // Written for each matching answer, even one whose Result is a failure; without such an answer
    // the caller's variant keeps its old content.
    if (out)
        *out = std::move(answer.Value);
    return answer.Result;
}

HRESULT TCommServerProxy::CloseConnection(std::uint32_t handle, std::int32_t& state)
{
    return Call(TCommServerSlot::CloseConnection, handle, {}, nullptr, state);
}

HRESULT TCommServerProxy::GetVersion(std::uint32_t& version, std::int32_t& state)
{
    TVariant value;
    const HRESULT result = Call(TCommServerSlot::GetVersion, 0, {}, &value, state);
    // The version changes only if the answer holds a number, so the caller's initial value
    // survives a failed call.
    if (const auto number = value.AsUInt32())
        version = *number;
    return result;
}

HRESULT TCommServerProxy::ReadUDPMsg(std::uint32_t handle, TVariant& message, std::int32_t& state)
{
    return Call(TCommServerSlot::ReadUDPMsg, handle, {}, &message, state);
}

HRESULT
TCommServerProxy::SendBlock(std::uint32_t handle, const TVariant& block, std::int32_t& state)
{
    return Call(TCommServerSlot::SendBlock, handle, {block}, nullptr, state);
}

HRESULT
TCommServerProxy::SendUDPMsg(std::uint32_t handle, const TVariant& message, std::int32_t& state)
{
    return Call(TCommServerSlot::SendUDPMsg, handle, {message}, nullptr, state);
}

HRESULT TCommServerProxy::SetFilter(std::uint32_t handle,
                                    std::uint32_t filter,
                                    std::uint32_t mask,
                                    std::int32_t& state)
{
    return Call(TCommServerSlot::SetFilter, handle, {TVariant(filter), TVariant(mask)}, nullptr,
                state);
}

HRESULT
TCommServerProxy::ReadUDPBroadcasts(std::uint32_t reserved, TVariant& list, std::int32_t& state)
{
    // The reserved value travels in the request's handle field, not as an argument.
    return Call(TCommServerSlot::ReadUDPBroadcasts, reserved, {}, &list, state);
}

HRESULT
TCommServerProxy::OpenConnection(std::uint32_t handle, const TVariant& address, std::int32_t& state)
{
    return Call(TCommServerSlot::OpenConnection, handle, {address}, nullptr, state);
}

HRESULT TCommServerProxy::ReadBlock2(std::uint32_t handle, TVariant& block, std::int32_t& state)
{
    return Call(TCommServerSlot::ReadBlock2, handle, {}, &block, state);
}

HRESULT TCommServerProxy::ReadBlockWait(std::uint32_t handle,
                                        std::uint32_t timeoutMs,
                                        TVariant& block,
                                        std::int32_t& state)
{
    return Call(TCommServerSlot::ReadBlockWait, handle, {TVariant(timeoutMs)}, &block, state);
}

HRESULT
TCommServerProxy::ReadUDPMsgV6(std::uint32_t handle, TVariant& message, std::int32_t& state)
{
    return Call(TCommServerSlot::ReadUDPMsgV6, handle, {}, &message, state);
}

HRESULT
TCommServerProxy::SendUDPMsgV6(std::uint32_t handle, const TVariant& message, std::int32_t& state)
{
    return Call(TCommServerSlot::SendUDPMsgV6, handle, {message}, nullptr, state);
}

HRESULT
TCommServerProxy::ReadUDPBroadcastsV6(std::uint32_t reserved, TVariant& list, std::int32_t& state)
{
    return Call(TCommServerSlot::ReadUDPBroadcastsV6, reserved, {}, &list, state);
}

HRESULT TCommServerProxy::CSCommand(std::uint32_t command,
                                    std::uint32_t handle,
                                    TVariant& data,
                                    std::int32_t& state)
{
    // The handle has its own request field, so the arguments are the command and then the data.
    // The data is copied into the request before the answer overwrites it, which lets one variant
    // serve both directions.
    return Call(TCommServerSlot::CSCommand, handle, {TVariant(command), data}, &data, state);
}

}  // namespace Qxmcc_ns
