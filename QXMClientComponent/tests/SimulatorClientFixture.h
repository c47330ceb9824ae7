#pragma once

#include "CoreTransport.h"
#include "VirtualClientFixture.h"

#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <memory>

namespace Qxmcc_ns {

// The client against the stand-in's core and a simulated device, in virtual time.
class TSimulatorClientTest : public TVirtualClientTest
{
protected:
    TSimulatorClientTest()
    {
        Devsim_ns::TSimDeviceIdentity identity;
        identity.IP = DeviceIP;
        FDevice = std::make_shared<Devsim_ns::TSimDevice>(identity);
        FCore->AddDevice(FDevice);
        FCore->SetEmptyWait([this](std::uint32_t ms) { FLog.AdvanceMs(ms); });
    }

    std::shared_ptr<Csstandin_ns::TCommServerCore> FCore =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    std::shared_ptr<Devsim_ns::TSimDevice> FDevice;
    TCommServerFactory FCoreFactory = [this]() -> std::shared_ptr<ICommServer> {
        return std::make_shared<TCommServerProxy>(std::make_unique<TCoreTransport>(FCore));
    };
    TCommServerFactoryScope FCoreV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FCoreFactory};
    TCommServerFactoryScope FCoreV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FCoreFactory};
};

}  // namespace Qxmcc_ns
