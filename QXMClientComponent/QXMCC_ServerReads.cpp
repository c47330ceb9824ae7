#include "QXMCommunicationClient.h"

namespace Qxmcc_ns {

bool TQXMCommunicationClient::CanReadServer() const
{
    return FStatus != dcsCOMInitializationFailed && FServerIntf != nullptr;
}

HRESULT TQXMCommunicationClient::AfterServerRead(HRESULT result)
{
    if (Platform::Com::FAILED(result))
        SetStatus(dcsCOMInterfaceBroken);
    return result;
}

HRESULT TQXMCommunicationClient::ServerReadUDPMsg(TVariant& message, std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadUDPMsg(FClientHandle, message, state));
}

HRESULT TQXMCommunicationClient::ServerReadUDPBroadcasts(TVariant& list, std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadUDPBroadcasts(0, list, state));
}

HRESULT TQXMCommunicationClient::ServerReadBlock2(TVariant& block, std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadBlock2(FClientHandle, block, state));
}

HRESULT TQXMCommunicationClient::ServerReadBlockWait(std::uint32_t timeoutMs,
                                                     TVariant& block,
                                                     std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadBlockWait(FClientHandle, timeoutMs, block, state));
}

HRESULT TQXMCommunicationClient::ServerReadUDPMsgV6(TVariant& message, std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadUDPMsgV6(FClientHandle, message, state));
}

HRESULT TQXMCommunicationClient::ServerReadUDPBroadcastsV6(TVariant& list, std::int32_t& state)
{
    if (!CanReadServer())
        return Platform::Com::E_FAIL;
    return AfterServerRead(FServerIntf->ReadUDPBroadcastsV6(0, list, state));
}

}  // namespace Qxmcc_ns
