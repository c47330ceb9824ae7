#pragma once

#include <QXMCSLib/CommWire.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {
class TSocketStream;
}

namespace Csstandin_ns {

/// A peer's request bytes as they arrive. Once a request's length has come, the room for it
/// and one read more is taken at once: the system lends its pages only as the bytes
/// fill them, so a peer that announces a large request holds only what it sent, and no
/// series of ever larger copies is left behind. Once it is empty again a large buffer is
/// given back.
class TRequestBuffer
{
public:
    /// The most bytes one read adds.
    static constexpr std::size_t ReadBytes = 65536;

    /// Reads what arrives within the wait; as TSocketStream::Receive.
    int Receive(Platform::TSocketStream& socket, std::uint32_t waitMs);
    /// The next whole request, taken out of the buffer; as CommWire::DecodeRequest.
    Qxmcslib_ns::CommWire::TDecodeResult Take(Qxmcslib_ns::CommWire::TRequest& request);
    std::size_t Capacity() const { return FBytes.capacity(); }

private:
    std::vector<std::uint8_t> FBytes;
};

}  // namespace Csstandin_ns
