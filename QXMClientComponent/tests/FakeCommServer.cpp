#include "FakeCommServer.h"

#include <algorithm>

namespace Qxmcc_ns {

std::size_t TFakeCommServer::CountOf(TCommServerSlot slot) const
{
    return static_cast<std::size_t>(std::count_if(
        FCalls.begin(), FCalls.end(), [slot](const TCall& call) { return call.Slot == slot; }));
}

HRESULT TFakeCommServer::Record(TCommServerSlot slot,
                                std::uint32_t handle,
                                std::vector<std::uint32_t> numbers,
                                TVariant data,
                                std::int32_t& state)
{
    FCalls.push_back({slot, handle, std::move(numbers), std::move(data)});
    const auto found = FAnswers.find(slot);
    state = found == FAnswers.end() ? 0 : found->second.second;
    return found == FAnswers.end() ? Platform::Com::S_OK : found->second.first;
}

HRESULT TFakeCommServer::CloseConnection(std::uint32_t handle, std::int32_t& state)
{
    return Record(TCommServerSlot::CloseConnection, handle, {}, {}, state);
}

HRESULT TFakeCommServer::GetVersion(std::uint32_t& version, std::int32_t& state)
{
    version = 0x02020000;
    return Record(TCommServerSlot::GetVersion, 0, {}, {}, state);
}

HRESULT TFakeCommServer::ReadUDPMsg(std::uint32_t handle, TVariant&, std::int32_t& state)
{
    return Record(TCommServerSlot::ReadUDPMsg, handle, {}, {}, state);
}

HRESULT TFakeCommServer::SendBlock(std::uint32_t handle, const TVariant& block, std::int32_t& state)
{
    return Record(TCommServerSlot::SendBlock, handle, {}, block, state);
}

HRESULT
TFakeCommServer::SendUDPMsg(std::uint32_t handle, const TVariant& message, std::int32_t& state)
{
    return Record(TCommServerSlot::SendUDPMsg, handle, {}, message, state);
}

HRESULT TFakeCommServer::SetFilter(std::uint32_t handle,
                                   std::uint32_t filter,
                                   std::uint32_t mask,
                                   std::int32_t& state)
{
    return Record(TCommServerSlot::SetFilter, handle, {filter, mask}, {}, state);
}

HRESULT TFakeCommServer::ReadUDPBroadcasts(std::uint32_t reserved, TVariant&, std::int32_t& state)
{
    return Record(TCommServerSlot::ReadUDPBroadcasts, 0, {reserved}, {}, state);
}

HRESULT
TFakeCommServer::OpenConnection(std::uint32_t handle, const TVariant& address, std::int32_t& state)
{
    return Record(TCommServerSlot::OpenConnection, handle, {}, address, state);
}

HRESULT TFakeCommServer::ReadBlock2(std::uint32_t handle, TVariant&, std::int32_t& state)
{
    return Record(TCommServerSlot::ReadBlock2, handle, {}, {}, state);
}

HRESULT TFakeCommServer::ReadBlockWait(std::uint32_t handle,
                                       std::uint32_t timeoutMs,
                                       TVariant&,
                                       std::int32_t& state)
{
    return Record(TCommServerSlot::ReadBlockWait, handle, {timeoutMs}, {}, state);
}

HRESULT TFakeCommServer::ReadUDPMsgV6(std::uint32_t handle, TVariant&, std::int32_t& state)
{
    return Record(TCommServerSlot::ReadUDPMsgV6, handle, {}, {}, state);
}

HRESULT
TFakeCommServer::SendUDPMsgV6(std::uint32_t handle, const TVariant& message, std::int32_t& state)
{
    return Record(TCommServerSlot::SendUDPMsgV6, handle, {}, message, state);
}

HRESULT
TFakeCommServer::ReadUDPBroadcastsV6(std::uint32_t reserved, TVariant&, std::int32_t& state)
{
    return Record(TCommServerSlot::ReadUDPBroadcastsV6, 0, {reserved}, {}, state);
}

HRESULT TFakeCommServer::CSCommand(std::uint32_t command,
                                   std::uint32_t handle,
                                   TVariant& data,
                                   std::int32_t& state)
{
    const HRESULT result = Record(TCommServerSlot::CSCommand, handle, {command}, data, state);
    data = FCommandData;
    return result;
}

}  // namespace Qxmcc_ns
