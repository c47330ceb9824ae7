#include "SocketTransport.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxmcc_ns {

TSocketTransport::TSocketTransport(std::unique_ptr<Platform::TSocketStream> socket)
    : FSocket(std::move(socket))
{}

TSocketTransport::~TSocketTransport() = default;

bool TSocketTransport::Call(const Qxmcslib_ns::CommWire::TRequest& request,
                            Qxmcslib_ns::CommWire::TAnswer& answer)
{
    using Qxmcslib_ns::CommWire::TDecodeResult;
    std::vector<std::uint8_t> frame;
    if (!FSocket || !Qxmcslib_ns::CommWire::EncodeRequest(request, frame)
        || !FSocket->SendAll(frame)) {
        FSocket.reset();
        return false;
    }
    std::uint64_t waitMs = AnswerWaitMs;
    if (request.Slot == 26 && request.Arguments.size() == 1 && request.Arguments[0].AsUInt32())
        waitMs += *request.Arguments[0].AsUInt32();
    // Measured on the time source in short steps, so a test's clock ends the wait too.
    const std::uint64_t deadline = Platform::GetTickCount64() + waitMs;
    for (;;) {
        std::size_t used = 0;
        const TDecodeResult decoded =
            Qxmcslib_ns::CommWire::DecodeAnswer(FPending, request.Sequence, answer, used);
        if (decoded == TDecodeResult::Complete) {
            FPending.erase(FPending.begin(), FPending.begin() + static_cast<std::ptrdiff_t>(used));
            return true;
        }
        if (decoded == TDecodeResult::Invalid || Platform::GetTickCount64() >= deadline
            || FSocket->Receive(FPending, 25) < 0) {
            if (const Platform::UString fault = FSocket->ProtectionFault(); !fault.empty())
                Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError,
                                       u"TSocketTransport::Call - closed the server link: %s",
                                       fault);
            FSocket.reset();
            FPending.clear();
            return false;
        }
    }
}

}  // namespace Qxmcc_ns
