#pragma once

#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <memory>
#include <utility>

namespace Qxmcc_ns {

/// Hands each request straight to the stand-in's core, over a connection of its own as a
/// socket would; an answer that never comes breaks the link, as a call that waited out its
/// time would.
class TCoreTransport : public ICommServerTransport
{
public:
    explicit TCoreTransport(std::shared_ptr<Csstandin_ns::TCommServerCore> core)
        : FCore(std::move(core))
        , FConnection(FCore->Connect())
    {}
    ~TCoreTransport() override { FCore->Disconnect(FConnection); }

    bool Call(const Qxmcslib_ns::CommWire::TRequest& request,
              Qxmcslib_ns::CommWire::TAnswer& answer) override
    {
        const auto served = FCore->Serve(FConnection, request);
        if (!served)
            return false;
        answer = *served;
        return true;
    }

private:
    std::shared_ptr<Csstandin_ns::TCommServerCore> FCore;
    const Csstandin_ns::TCommServerCore::TConnectionId FConnection;
};

}  // namespace Qxmcc_ns
