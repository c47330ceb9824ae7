#pragma once

#include <QXMClientComponent/ServerLink/CommServerProxy.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Qxmcc_ns {

/// A server that answers each request with the result and state a test sets for its slot
/// (S_OK and 0 unless told) and records every call. The client reaches it through the
/// request proxy, as it reaches every server.
class TFakeCommServer : public std::enable_shared_from_this<TFakeCommServer>
{
public:
    struct TCall
    {
        TCommServerSlot Slot;
        std::uint32_t Handle;
        /// The unsigned arguments in order.
        std::vector<std::uint32_t> Numbers;
        /// The last argument unless it is an unsigned number.
        TVariant Data;
    };

    /// A server interface whose calls come here.
    std::shared_ptr<ICommServer> MakeProxy();

    void Answer(TCommServerSlot slot, HRESULT result, std::int32_t state)
    {
        FAnswers[slot] = {result, state};
    }
    /// The next call of the slot answers so, before the slot's standing answer; reads that
    /// have nothing scripted answer "no new messages".
    void Script(TCommServerSlot slot, HRESULT result, std::int32_t state, TVariant value = {})
    {
        FScripts[slot].push_back({result, state, std::move(value)});
    }
    /// A block for the next ReadBlock2 and ReadBlockWait calls, in the order queued.
    void QueueBlock(std::vector<std::uint8_t> bytes)
    {
        FBlocks.push_back(TVariant(std::move(bytes)));
    }
    std::size_t QueuedBlocks() const { return FBlocks.size(); }
    /// Runs before every call is answered, with the call as recorded.
    std::function<void(const TCall&)> OnCall;
    /// A ReadBlockWait that finds nothing runs this with its time-out: in virtual time the
    /// test's clock moves on by it.
    std::function<void(std::uint32_t)> OnEmptyWait;
    /// What CSCommand gives back in its data.
    void SetCommandData(TVariant data) { FCommandData = std::move(data); }

    /// The versions GetVersion answers one after the other, the last one from then on.
    void SetVersions(std::vector<std::uint32_t> versions) { FVersions = std::move(versions); }
    const std::vector<TCall>& Calls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }
    std::size_t CountOf(TCommServerSlot slot) const;

    Qxmcslib_ns::CommWire::TAnswer Serve(const Qxmcslib_ns::CommWire::TRequest& request);

private:
    struct TScripted
    {
        HRESULT Result;
        std::int32_t State;
        TVariant Value;
    };
    std::map<TCommServerSlot, std::pair<HRESULT, std::int32_t>> FAnswers;
    std::map<TCommServerSlot, std::deque<TScripted>> FScripts;
    std::deque<TVariant> FBlocks;
    std::vector<TCall> FCalls;
    TVariant FCommandData{Platform::UString(u"/opt/qxm/qxmcs-standin")};
    std::vector<std::uint32_t> FVersions{0x02020000};
};

}  // namespace Qxmcc_ns
