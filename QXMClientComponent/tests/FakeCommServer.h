#pragma once

#include <QXMClientComponent/ServerLink/CommServerProxy.h>

#include <cstdint>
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
    /// What CSCommand gives back in its data.
    void SetCommandData(TVariant data) { FCommandData = std::move(data); }

    /// The versions GetVersion answers one after the other, the last one from then on.
    void SetVersions(std::vector<std::uint32_t> versions) { FVersions = std::move(versions); }
    const std::vector<TCall>& Calls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }
    std::size_t CountOf(TCommServerSlot slot) const;

    Qxmcslib_ns::CommWire::TAnswer Serve(const Qxmcslib_ns::CommWire::TRequest& request);

private:
    std::map<TCommServerSlot, std::pair<HRESULT, std::int32_t>> FAnswers;
    std::vector<TCall> FCalls;
    TVariant FCommandData{Platform::UString(u"/opt/qxm/qxmcs-standin")};
    std::vector<std::uint32_t> FVersions{0x02020000};
};

}  // namespace Qxmcc_ns
