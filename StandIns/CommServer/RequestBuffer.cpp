#include "RequestBuffer.h"

#include <Platform/Io/SocketStream.h>

#include <algorithm>

namespace Csstandin_ns {

using Qxmcslib_ns::CommWire::TDecodeResult;

int TRequestBuffer::Receive(Platform::TSocketStream& socket, std::uint32_t waitMs)
{
    // Take leaves no whole request behind, so the one being read starts the buffer. A read
    // adds at most ReadBytes, so with that much room beyond the request nothing is copied
    // until the request is taken.
    const std::size_t end = Qxmcslib_ns::CommWire::RequestFrameBytes(FBytes);
    FBytes.reserve(std::max(end, FBytes.size()) + ReadBytes);
    return socket.Receive(FBytes, waitMs);
}

TDecodeResult TRequestBuffer::Take(Qxmcslib_ns::CommWire::TRequest& request)
{
    std::size_t used = 0;
    const TDecodeResult decoded = Qxmcslib_ns::CommWire::DecodeRequest(FBytes, request, used);
    if (decoded != TDecodeResult::Complete)
        return decoded;
    FBytes.erase(FBytes.begin(), FBytes.begin() + static_cast<std::ptrdiff_t>(used));
    // The room of a small request and one read is kept for the next.
    if (FBytes.empty() && FBytes.capacity() > 2 * ReadBytes)
        std::vector<std::uint8_t>().swap(FBytes);
    return decoded;
}

}  // namespace Csstandin_ns
