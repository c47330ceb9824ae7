#pragma once

#include <Platform/Base/Variant.h>

#include <cstdint>

namespace Qxmcc_ns {

using Platform::Com::HRESULT;
using Platform::Com::TVariant;

/// The operation numbers of the communication server's interface, which the wire protocol
/// carries as its slot.
enum class TCommServerSlot : std::uint16_t
{
    CloseConnection = 7,
    GetVersion = 9,
    ReadUDPMsg = 13,
    SendBlock = 14,
    SendUDPMsg = 15,
    SetFilter = 17,
    ReadUDPBroadcasts = 18,
    OpenConnection = 19,
    ReadBlock2 = 25,
    ReadBlockWait = 26,
    ReadUDPMsgV6 = 28,
    SendUDPMsgV6 = 29,
    ReadUDPBroadcastsV6 = 30,
    CSCommand = 33,
};

/// The location request of CSCommand: the server's program path as a text.
constexpr std::uint32_t CSCommandGetLocation = 0x80000001u;

/// The communication server as the client sees it: exactly the operations the client calls.
/// Each answers a COM result (negative: the call itself failed) and a server state (0:
/// success); "handle" is the calling client's handle, byte arrays are VT_ARRAY | VT_UI1.
class ICommServer
{
public:
    virtual ~ICommServer() = default;

    virtual HRESULT CloseConnection(std::uint32_t handle, std::int32_t& state) = 0;
    virtual HRESULT GetVersion(std::uint32_t& version, std::int32_t& state) = 0;
    /// One TUDPMsg.
    virtual HRESULT ReadUDPMsg(std::uint32_t handle, TVariant& message, std::int32_t& state) = 0;
    /// 0 sent; 10 asks for a reconnection; 3 and 9: the device connection is gone.
    virtual HRESULT SendBlock(std::uint32_t handle, const TVariant& block, std::int32_t& state) = 0;
    /// The 176 bytes of a TUDPMsg.
    virtual HRESULT
    SendUDPMsg(std::uint32_t handle, const TVariant& message, std::int32_t& state) = 0;
    virtual HRESULT SetFilter(std::uint32_t handle,
                              std::uint32_t filter,
                              std::uint32_t mask,
                              std::int32_t& state) = 0;
    /// The V4 broadcast list; the first argument is always 0.
    virtual HRESULT
    ReadUDPBroadcasts(std::uint32_t reserved, TVariant& list, std::int32_t& state) = 0;
    /// The block image of a TDeviceAddr.
    virtual HRESULT
    OpenConnection(std::uint32_t handle, const TVariant& address, std::int32_t& state) = 0;
    /// The next CAN block at once; 7 none; 11 device not connected.
    virtual HRESULT ReadBlock2(std::uint32_t handle, TVariant& block, std::int32_t& state) = 0;
    /// The next CAN block within the time-out; 7 none.
    virtual HRESULT ReadBlockWait(std::uint32_t handle,
                                  std::uint32_t timeoutMs,
                                  TVariant& block,
                                  std::int32_t& state) = 0;
    /// The block image of the next TUDPMsgV6.
    virtual HRESULT ReadUDPMsgV6(std::uint32_t handle, TVariant& message, std::int32_t& state) = 0;
    virtual HRESULT
    SendUDPMsgV6(std::uint32_t handle, const TVariant& message, std::int32_t& state) = 0;
    /// The block image of the V6 broadcast list; the first argument is always 0.
    virtual HRESULT
    ReadUDPBroadcastsV6(std::uint32_t reserved, TVariant& list, std::int32_t& state) = 0;
    /// A server command; the data goes in and comes back changed.
    virtual HRESULT
    CSCommand(std::uint32_t command, std::uint32_t handle, TVariant& data, std::int32_t& state) = 0;
};

}  // namespace Qxmcc_ns
