#pragma once

#include <QXMClientComponent/ServerLink/CommServer.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Qxmcc_ns {

/// A server that answers each operation with the result and state a test sets for its slot
/// (S_OK and 0 unless told) and records every call.
class TFakeCommServer : public ICommServer
{
public:
    struct TCall
    {
        TCommServerSlot Slot;
        std::uint32_t Handle;
        std::vector<std::uint32_t> Numbers;
        TVariant Data;
    };

    void Answer(TCommServerSlot slot, HRESULT result, std::int32_t state)
    {
        FAnswers[slot] = {result, state};
    }
    /// What CSCommand gives back in its data.
    void SetCommandData(TVariant data) { FCommandData = std::move(data); }

    const std::vector<TCall>& Calls() const { return FCalls; }
    std::size_t CountOf(TCommServerSlot slot) const;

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
    HRESULT Record(TCommServerSlot slot,
                   std::uint32_t handle,
                   std::vector<std::uint32_t> numbers,
                   TVariant data,
                   std::int32_t& state);

    std::map<TCommServerSlot, std::pair<HRESULT, std::int32_t>> FAnswers;
    std::vector<TCall> FCalls;
    TVariant FCommandData;
};

}  // namespace Qxmcc_ns
