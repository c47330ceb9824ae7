#pragma once

#include <QXMClientComponent/ServerLink/CommServerProxy.h>

#include <memory>
#include <vector>

namespace Platform {
class TSocketStream;
}  // namespace Platform

namespace Qxmcc_ns {

/// Requests to a server program over a connected socket. A call waits at most 30 s beyond
/// its own time-out; a late, wrong or missing answer closes the connection.
class TSocketTransport : public ICommServerTransport
{
public:
    static constexpr std::uint32_t AnswerWaitMs = 30000;

    explicit TSocketTransport(std::unique_ptr<Platform::TSocketStream> socket);
    ~TSocketTransport() override;

    bool Call(const Qxmcslib_ns::CommWire::TRequest& request,
              Qxmcslib_ns::CommWire::TAnswer& answer) override;

private:
    std::unique_ptr<Platform::TSocketStream> FSocket;
    std::vector<std::uint8_t> FPending;
};

}  // namespace Qxmcc_ns
