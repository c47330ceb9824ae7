#pragma once

#include "Qxmconnectdlgbase.h"

#include <QXMCSLib/UDPMsgV6.h>

namespace Qxmcslib_ns {

/// The connection dialog of the V6 generation: devices of the V6 broadcast list that the
/// client's connection category admits, or a fixed IP address.
class TQXMConnectionDlgV6 : public TQXMConnectionDlgBase
{
public:
    explicit TQXMConnectionDlgV6(Qxmcc_ns::TQXMCommunicationClient* owner,
                                 QWidget* parent = nullptr);

    bool SetDeviceAddr(TDeviceAddr& address) override;
    bool GetDeviceAddr(TDeviceAddr& address) override;
    void RefreshDeviceList() override;

    /// The messages listed: row i shows element i.
    TUDPMsgsV6 Msgs{nullptr, 0, u"Vector", 0};
};

}  // namespace Qxmcslib_ns
