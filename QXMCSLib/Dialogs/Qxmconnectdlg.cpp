/*
 * Lists the devices of the V4 broadcasts and turns the user's choice into a device address and
 * back. RefreshDeviceList copies the records that have modules into Items and writes one row for
 * each, so a row number is also an index into Items. SetDeviceAddr and GetDeviceAddr depend on
 * that match. The base class supplies the widgets, the row handling and the timer that repeats the
 * refresh.
 */
#include "Qxmconnectdlg.h"

#include <PlatformQt/QtText.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <string>

namespace Qxmcslib_ns {

namespace {

// Serial numbers from here up belong to network devices; a lower one is the device's COM port
// number.
constexpr std::uint32_t FirstNetworkSerial = 255;

QString RecordName(const TUDPMsg& record)
{
    return PlatformQt::ToQString(record.GetDeviceName());
}

}  // namespace

TQXMConnectionDlg::TQXMConnectionDlg(Qxmcc_ns::TQXMCommunicationClient* owner, QWidget* parent)
    : TQXMConnectionDlgBase(owner, parent, true, 552, 428)
{
    SetColumns({{u"Project ID", 70},
                {u"Device ID", 70},
                {u"Device Name", 85},
                {u"IP Addr/COM Port", 110},
                {u"Serial No", 80}});
    // Fills the list at once; otherwise it would stay empty until the first timer tick.
    RefreshDeviceList();
}

void TQXMConnectionDlg::RefreshDeviceList()
{
    if (!FOwner)
        return;
    // Read before SetRow overwrites the serial numbers kept in the rows.
    const int remembered = SelectedImageIndex();
    std::vector<TUDPMsg> list;
    (void)FOwner->ReadUDPBroadcasts(list);
    Items.clear();
    // Records without modules get no row.
    for (const TUDPMsg& record : list)
        if (record.GetModuleCount() != 0)
            Items.push_back(record);
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TUDPMsg& record = Items[i];
        const std::uint32_t mac = record.GetMAC();
        // MAC 3 shows as COM3 with an empty serial number; MAC 0x00ABCDEF shows the sender's
        // address and ABCDEF.
        const bool network = mac >= FirstNetworkSerial;
        SetRow(static_cast<int>(i), static_cast<int>(mac),
               {QString::fromStdString(Qxmutil_ns::CodeToFourCC(record.GetPID())),
                QStringLiteral("%1").arg(record.GetDID(), 8, 16, QLatin1Char('0')).toUpper(),
                RecordName(record),
                network ? PlatformQt::ToQString(Qxmutil_ns::FormatDotted(record.FromIP))
                        : QStringLiteral("COM%1").arg(mac),
                network
                    ? QStringLiteral("%1").arg(mac & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper()
                    : QString()});
    }
    FinishRows(static_cast<int>(Items.size()), remembered);
}

bool TQXMConnectionDlg::SetDeviceAddr(TDeviceAddr& address)
{
    switch (address.GetCK()) {
    case TQXMConnectionKind::dckBroadcast:
        SelectionRadio->setChecked(true);
        // Cleared before the search, so a device that is not listed leaves no row selected and the
        // result is false.
        ClearSelection();
        if (!FOwner)
            return false;
        for (std::size_t i = 0; i < Items.size(); ++i) {
            const TUDPMsg& record = Items[i];
            if (Shows(address, record.GetPID(), record.GetDID(), record.GetMAC())) {
                SelectRow(static_cast<int>(i));
                return true;
            }
        }
        return false;
    case TQXMConnectionKind::dckFixedIP:
        ShowFixedIP(address);
        return true;
    case TQXMConnectionKind::dckCOMPort:
        COMPortRadio->setChecked(true);
        // The entries start at COM1, so port 3 is index 2.
        COMPortCombo->setCurrentIndex(address.GetCOMPort() - 1);
        return true;
    default:
        return false;
    }
}

// Each branch writes just the fields of its kind; the others keep what the caller's address held.
bool TQXMConnectionDlg::GetDeviceAddr(TDeviceAddr& address)
{
    const int row = SelectedRow();
    // The row comes first: the selection button can stay checked beside a fixed IP or COM port
    // choice, and only a selected row makes it count.
    if (SelectionRadio->isChecked() && FOwner && row >= 0
        && static_cast<std::size_t>(row) < Items.size()) {
        const TUDPMsg& record = Items[static_cast<std::size_t>(row)];
        address.SetCK(TQXMConnectionKind::dckBroadcast);
        address.SetPID(record.GetPID());
        address.SetDID(record.GetDID());
        address.SetIP(record.FromIP);
        address.SetMAC(record.GetMAC());
        (void)address.GetName().SetText(record.GetDeviceName());
        return true;
    }
    if (FixedIPRadio->isChecked()) {
        TakeFixedIP(address);
        return true;
    }
    if (COMPortRadio->isChecked()) {
        address.SetCK(TQXMConnectionKind::dckCOMPort);
        // Writes the port into MAC as well, so a serial number left from an earlier choice cannot
        // hide it in GetCOMPort.
        address.SetCOMPort(static_cast<std::uint8_t>(COMPortCombo->currentIndex() + 1));
        return true;
    }
    return false;
}

}  // namespace Qxmcslib_ns
