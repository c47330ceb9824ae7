/*
 * Lists the devices of the V6 broadcasts and turns the user's choice into a device address and
 * back. RefreshDeviceList reads the messages into Msgs, deletes those it must not show and writes
 * one row for each that is left, so a row number is also an index into Msgs. A chosen row becomes
 * an address through TDeviceAddr's message constructor. There is no COM port choice here.
 */
#include "Qxmconnectdlg_v6.h"

#include <PlatformQt/QtText.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace Qxmcslib_ns {

// Passing false for the COM port leaves COMPortRadio and COMPortCombo null.
TQXMConnectionDlgV6::TQXMConnectionDlgV6(Qxmcc_ns::TQXMCommunicationClient* owner, QWidget* parent)
    : TQXMConnectionDlgBase(owner, parent, false, 591, 435)
{
    SetColumns({{u"Project ID", 60},
                {u"Device ID", 60},
                {u"Hardware Name", 90},
                {u"Device Name", 90},
                {u"IP Addr", 90},
                {u"Serial No", 60}});
    RefreshDeviceList();
}

void TQXMConnectionDlgV6::RefreshDeviceList()
{
    if (!FOwner)
        return;
    const int remembered = SelectedImageIndex();
    Msgs.Clear();
    (void)FOwner->ReadUDPBroadCastsV6(Msgs);
    // Runs from the end, so a deletion does not shift the messages still to be checked. With three
    // messages i takes 2, 1, 0; with none the test fails before i is used.
    for (std::uint32_t i = Msgs.Size(); i-- > 0;) {
        const TBCDevice* device = DeviceRecordOf(Msgs[i]);
        if (!device || FOwner->IsDeviceTypeExcluded(device->GetDeviceType()))
            Msgs.Delete(i);
    }
    for (std::uint32_t i = 0; i < Msgs.Size(); ++i) {
        // Not null: the loop above deleted the messages without a device record.
        const TBCDevice* device = DeviceRecordOf(Msgs[i]);
        // The low 24 bits serve both as the row's image index and as its six hex digits, so 0x102
        // shows as 000102.
        const std::uint32_t serial = device->GetSerial() & 0xFFFFFF;
        SetRow(static_cast<int>(i), static_cast<int>(serial),
               {PlatformQt::ToQString(device->GetPIDText()), QString::number(device->GetDID()),
                PlatformQt::ToQString(device->GetHardwareName()),
                PlatformQt::ToQString(device->GetDeviceName()),
                PlatformQt::ToQString(Qxmutil_ns::FormatDotted(Msgs[i]->GetFromIP())),
                QStringLiteral("%1").arg(serial, 6, 16, QLatin1Char('0')).toUpper()});
    }
    FinishRows(static_cast<int>(Msgs.Size()), remembered);
}

bool TQXMConnectionDlgV6::SetDeviceAddr(TDeviceAddr& address)
{
    switch (address.GetCK()) {
    case TQXMConnectionKind::dckBroadcast:
        SelectionRadio->setChecked(true);
        ClearSelection();
        if (!FOwner)
            return false;
        // The first match wins; an address with MAC 0 matches by its ids alone.
        for (std::uint32_t i = 0; i < Msgs.Size(); ++i) {
            const TBCDevice* device = DeviceRecordOf(Msgs[i]);
            if (device && Shows(address, device->GetPID(), device->GetDID(), device->GetSerial())) {
                SelectRow(static_cast<int>(i));
                return true;
            }
        }
        return false;
    case TQXMConnectionKind::dckFixedIP:
        ShowFixedIP(address);
        return true;
    // A COM port address ends here too, as the form has nothing to show it with.
    default:
        return false;
    }
}

bool TQXMConnectionDlgV6::GetDeviceAddr(TDeviceAddr& address)
{
    const int row = SelectedRow();
    if (SelectionRadio->isChecked() && FOwner && row >= 0
        && static_cast<std::uint32_t>(row) < Msgs.Size()) {
        // The constructor picks the kind: a device whose PID or DID is 0 comes back as a fixed IP
        // address if the sender's address is set, not as a broadcast one.
        TDeviceAddr chosen(nullptr, *Msgs[static_cast<std::uint32_t>(row)], u"");
        address.CopyFrom(&chosen, nullptr);
        return true;
    }
    // Reached when no row is selected, even if the selection button is still checked.
    if (FixedIPRadio->isChecked()) {
        TakeFixedIP(address);
        return true;
    }
    return false;
}

}  // namespace Qxmcslib_ns
