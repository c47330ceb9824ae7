#include "RequestBuffer.h"

#include <Platform/Io/SocketStream.h>

#include <algorithm>

namespace Csstandin_ns {

using Qxmcslib_ns::CommWire::TDecodeResult;

int TRequestBuffer::Receive(Platform::TSocketStream& socket, std::uint32_t waitMs)
{
    // Take leaves no whole request behind, so the one being read starts the buffer.
    if (const std::size_t end = Qxmcslib_ns::CommWire::RequestFrameBytes(FBytes);
        end > 0 && FBytes.capacity() < FBytes.size() + ReadBytes) {
        const std::size_t most = std::max(end, FBytes.size()) + ReadBytes;
        FBytes.reserve(std::min(std::max(2 * FBytes.capacity(), FBytes.size() + ReadBytes), most));
    }
    return socket.Receive(FBytes, waitMs);
}

TDecodeResult TRequestBuffer::Take(Qxmcslib_ns::CommWire::TRequest& request)
{
    std::size_t used = 0;
    const TDecodeResult decoded = Qxmcslib_ns::CommWire::DecodeRequest(FBytes, request, used);
    if (decoded != TDecodeResult::Complete)
        return decoded;
    FBytes.erase(FBytes.begin(), FBytes.begin() + static_cast<std::ptrdiff_t>(used));
    if (FBytes.empty() && FBytes.capacity() > ReadBytes)
        std::vector<std::uint8_t>().swap(FBytes);
    return decoded;
}

}  // namespace Csstandin_ns
