#pragma once

#include "Qxmconnectdlgbase.h"

#include <QXMCSLib/UDPMsg.h>

#include <vector>

namespace Qxmcslib_ns {

/// The connection dialog of the older generation: devices of the V4 broadcast list, a fixed
/// IP address or a COM port.
class TQXMConnectionDlg : public TQXMConnectionDlgBase
{
public:
    explicit TQXMConnectionDlg(Qxmcc_ns::TQXMCommunicationClient* owner, QWidget* parent = nullptr);

    bool SetDeviceAddr(TDeviceAddr& address) override;
    bool GetDeviceAddr(TDeviceAddr& address) override;
    void RefreshDeviceList() override;

    /// The records listed: row i shows element i.
    std::vector<TUDPMsg> Items;
};

}  // namespace Qxmcslib_ns
