#pragma once

// The server stand-in's core in this process, found by every communication client a test
// makes; a test that includes this links qxmcs_standin_core.

#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <memory>

namespace Testing {

/// Hands each request straight to the stand-in's core over a connection of its own.
class TInProcessServerLink : public Qxmcc_ns::ICommServerTransport
{
public:
    explicit TInProcessServerLink(std::shared_ptr<Csstandin_ns::TCommServerCore> core)
        : FCore(std::move(core))
        , FConnection(FCore->Connect())
    {}
    ~TInProcessServerLink() override { FCore->Disconnect(FConnection); }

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

/// The core and the factories that lead the clients to it, for the object's lifetime.
struct TStandInCore
{
    std::shared_ptr<Csstandin_ns::TCommServerCore> Core =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    Qxmcc_ns::TCommServerFactory Factory = [core =
                                                Core]() -> std::shared_ptr<Qxmcc_ns::ICommServer> {
        return std::make_shared<Qxmcc_ns::TCommServerProxy>(
            std::make_unique<TInProcessServerLink>(core));
    };
    Qxmcc_ns::TCommServerFactoryScope V4{Qxmcs_tlb::CLSID_QXMCSIntfV4, Factory};
    Qxmcc_ns::TCommServerFactoryScope V5{Qxmcs_tlb::CLSID_QXMCSIntfV5, Factory};
};

}  // namespace Testing
