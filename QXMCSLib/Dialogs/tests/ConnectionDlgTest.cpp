/*
 * Tests both connection dialogs against simulated devices and a real client object. A test adds
 * devices to the simulator, makes the client and then builds a dialog, whose constructor reads the
 * broadcasts, so the devices must be there first. The checks cover the rows shown, the round trip
 * of an address, the selection across a refresh, the server panel and the fallback after a failed
 * connect. The last test compares both forms with stored images.
 */
#include "../../../QXMClientComponent/tests/SimulatorClientFixture.h"

#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/Dialogs/Qxmconnectdlg.h>
#include <QXMCSLib/Dialogs/Qxmconnectdlg_v6.h>
#include <QXMData/Class/QXMDataInit.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace Qxmcslib_ns {

namespace {

using Qxmcc_ns::TQXMCommunicationClient;

// A device made with modules false is announced without any, which keeps it out of the older
// dialog's list.
std::shared_ptr<Devsim_ns::TSimDevice> MakeDevice(std::uint32_t ip,
                                                  std::uint32_t mac,
                                                  std::uint32_t did,
                                                  std::int32_t type,
                                                  const char16_t* name,
                                                  bool modules = true)
{
    Devsim_ns::TSimDeviceIdentity identity;
    identity.IP = ip;
    // The bytes are the ASCII codes of ABCD, the text the Project ID column shows.
    identity.PID = 0x41424344;
    identity.DID = did;
    identity.MAC = mac;
    identity.DeviceType = type;
    identity.Name = name;
    identity.HardwareName = u"HW";
    auto device = std::make_shared<Devsim_ns::TSimDevice>(identity);
    if (modules)
        device->SetModules({{0x1234, 1}});
    return device;
}

// A row that does not exist gives an empty list, so the comparison fails without a null access.
QStringList RowTexts(const QTreeWidget& list, int row)
{
    QStringList texts;
    const QTreeWidgetItem* item = list.topLevelItem(row);
    for (int column = 0; item && column < list.columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

// Sets up the data library before each test body and takes it down after it, once the test's own
// clients and dialogs are gone.
class ConnectionDlgTest : public Qxmcc_ns::TSimulatorClientTest
{
protected:
    ConnectionDlgTest() { Bo_ns::InitQXMData(); }
    ~ConnectionDlgTest() override { Bo_ns::DeinitQXMData(); }
};

}  // namespace

// Takes one dialog through all three kinds of address, so each step starts from the state the last
// one left.
TEST_F(ConnectionDlgTest, TheOlderDialogListsV4DevicesWithModules)
{
    FCore->AddDevice(MakeDevice(0x0A000001, 0x00ABCDEF, 0x21, 1, u"Net"));
    // No modules, so this device gets no row and the count below is two, not three.
    FCore->AddDevice(MakeDevice(0x0A000002, 0x00000456, 0x22, 1, u"Bare", false));
    // A serial number below 255 makes this a COM port device: the address column reads COM3 and
    // the serial number column is empty.
    FCore->AddDevice(MakeDevice(0x0A000003, 3, 0x23, 1, u"Serial"));
    auto client = Make();
    TQXMConnectionDlg dialog(client.get());
    ASSERT_EQ(dialog.DeviceList->topLevelItemCount(), 2);
    EXPECT_EQ(RowTexts(*dialog.DeviceList, 0),
              (QStringList{"ABCD", "00000021", "Net", "10.0.0.1", "ABCDEF"}));
    EXPECT_EQ(RowTexts(*dialog.DeviceList, 1),
              (QStringList{"ABCD", "00000023", "Serial", "COM3", ""}));
    // The row keeps the serial number as its image index even where the column is empty.
    EXPECT_EQ(dialog.DeviceList->topLevelItem(1)->data(0, TQXMConnectionDlgBase::ImageIndexRole),
              3);
    EXPECT_EQ(dialog.COMPortCombo->count(), 8);
    EXPECT_EQ(dialog.COMPortCombo->currentText(), "COM1");
    EXPECT_EQ(dialog.windowTitle(), "QXM Connection Dialog");

    // A broadcast choice with MAC 0 takes the first device of the ids; the choice comes back.
    TDeviceAddr address(nullptr);
    address.SetCK(TQXMConnectionKind::dckBroadcast);
    address.SetPID(0x41424344);
    address.SetDID(0x23);
    ASSERT_TRUE(dialog.SetDeviceAddr(address));
    TDeviceAddr chosen(nullptr);
    ASSERT_TRUE(dialog.GetDeviceAddr(chosen));
    EXPECT_EQ(chosen.GetCK(), TQXMConnectionKind::dckBroadcast);
    EXPECT_EQ(chosen.GetMAC(), 3u);
    EXPECT_EQ(chosen.GetIP(), 0x0A000003u);
    // The ids still match, but 0x777777 differs from the device's serial number 3, so no row is
    // found.
    address.SetMAC(0x777777);
    EXPECT_FALSE(dialog.SetDeviceAddr(address));

    address.SetCK(TQXMConnectionKind::dckCOMPort);
    address.SetCOMPort(3);
    // The failed search above left no row selected, so GetDeviceAddr gets as far as its COM port
    // branch.
    ASSERT_TRUE(dialog.SetDeviceAddr(address));
    ASSERT_TRUE(dialog.GetDeviceAddr(chosen));
    EXPECT_EQ(chosen.GetCK(), TQXMConnectionKind::dckCOMPort);
    EXPECT_EQ(chosen.GetCOMPort(), 3);

    dialog.IPEdit->setText("192.168.5.6");
    // A click, unlike setChecked, sends the signal that also clears the list selection.
    dialog.FixedIPRadio->click();
    ASSERT_TRUE(dialog.GetDeviceAddr(chosen));
    EXPECT_EQ(chosen.GetCK(), TQXMConnectionKind::dckFixedIP);
    EXPECT_EQ(chosen.GetIP(), 0xC0A80506u);
}

// Guards the selection by serial number: had the row number been remembered, row 1 would be gone
// after the refresh and nothing selected.
TEST_F(ConnectionDlgTest, TheSelectionFollowsTheDeviceWhenItsRowMoves)
{
    auto first = MakeDevice(0x0A000001, 0x00000301, 1, 1, u"One");
    FCore->AddDevice(first);
    FCore->AddDevice(MakeDevice(0x0A000002, 0x00000302, 2, 1, u"Two"));
    auto client = Make();
    TQXMConnectionDlg dialog(client.get());
    dialog.DeviceList->topLevelItem(1)->setSelected(true);
    // Without modules the first device drops out of the list, and the second moves from row 1 to
    // row 0.
    first->SetModules({});
    // Called directly, so the test does not wait for the timer.
    dialog.RefreshDeviceList();
    ASSERT_EQ(dialog.DeviceList->topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.DeviceList->topLevelItem(0)->isSelected());
}

// Under this connection category the device of type 2 is left out and the one of type 1 stays.
TEST_F(ConnectionDlgTest, TheV6DialogLeavesOutExcludedTypes)
{
    FCore->AddDevice(MakeDevice(0x0A000001, 0x00000101, 0x105, 2, u"Other"));
    FCore->AddDevice(MakeDevice(0x0A000002, 0x00000102, 7, 1, u"Desk"));
    auto client = Make();
    client->SetConnectionCategory(Qxmcc_ns::TQXMConnectionCategory::ccConfig86);
    TQXMConnectionDlgV6 dialog(client.get());
    ASSERT_EQ(dialog.DeviceList->topLevelItemCount(), 1);
    // Unlike the older dialog, this one shows the device ID in decimal; the serial number 0x102 is
    // padded to six hex digits.
    EXPECT_EQ(RowTexts(*dialog.DeviceList, 0),
              (QStringList{"ABCD", "7", "HW", "Desk", "10.0.0.2", "000102"}));
    EXPECT_EQ(dialog.DeviceList->columnCount(), 6);
    EXPECT_EQ(dialog.COMPortCombo, nullptr);

    TDeviceAddr address(nullptr);
    address.SetCK(TQXMConnectionKind::dckCOMPort);
    // The V6 form has no COM port choice, so it must refuse the address.
    EXPECT_FALSE(dialog.SetDeviceAddr(address));
    address.SetCK(TQXMConnectionKind::dckBroadcast);
    address.SetPID(0x41424344);
    // MAC is still 0, so the ids alone find the row.
    address.SetDID(7);
    ASSERT_TRUE(dialog.SetDeviceAddr(address));
    TDeviceAddr chosen(nullptr);
    ASSERT_TRUE(dialog.GetDeviceAddr(chosen));
    EXPECT_EQ(chosen.GetDID(), 7u);
    EXPECT_EQ(chosen.GetIP(), 0x0A000002u);
}

// The message to delete stands before one to keep, so a filter that skipped or dropped the
// neighbour of a deleted message would show here.
TEST_F(ConnectionDlgTest, AV6MessageWithoutADeviceIsLeftOutAndTheNextKept)
{
    // The fixture's device comes first in the list.
    FDevice->AnnounceWithoutRecord(true);
    FCore->AddDevice(MakeDevice(0x0A000002, 0x00000102, 4, 1, u"Desk"));
    auto client = Make();
    TQXMConnectionDlgV6 dialog(client.get());
    ASSERT_EQ(dialog.DeviceList->topLevelItemCount(), 1);
    // Msgs is checked besides the rows, because a row number must stay a valid index into it.
    EXPECT_EQ(dialog.Msgs.Size(), 1u);
    // Column 3 is the device name, after project ID, device ID and hardware name.
    EXPECT_EQ(RowTexts(*dialog.DeviceList, 0)[3], "Desk");
}

// Both passes share one client but build a new dialog, and the option is set before the second.
TEST_F(ConnectionDlgTest, TheServerPanelOnlyWithRemoteServersAllowed)
{
    auto client = Make();
    for (const bool allowed : {false, true}) {
        if (allowed)
            client->SetOptions({Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed});
        TQXMConnectionDlg dialog(client.get());
        // A child widget counts as visible only while its window is shown, and showEvent is what
        // decides on the panel.
        dialog.show();
        EXPECT_EQ(dialog.PanelServer->isVisible(), allowed);
        EXPECT_TRUE(dialog.LocalServer->isChecked());
        dialog.hide();
    }
}

// Both names must end the same way: one message, the local button checked and an empty machine
// name in the client.
TEST_F(ConnectionDlgTest, AFailedConnectShowsItsMessageAndFallsBackToTheLocalServer)
{
    // No name, and a remote server that cannot be reached (no key, no such host).
    for (const char* name : {"", "qxm-remote.invalid"}) {
        SCOPED_TRACE(name);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qxmcc_ns::ClientMsg::RemoteConnectFailed, 1);
        auto client = Make();
        client->SetOptions({Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed});
        TQXMConnectionDlg dialog(client.get());
        dialog.RemoteServerName->setText(QString::fromUtf8(name));
        // Runs ConnectClicked as a user would, without showing the dialog.
        dialog.ConnectBtn->click();
        EXPECT_TRUE(dialog.LocalServer->isChecked());
        EXPECT_TRUE(client->GetServerMachine().empty());
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, Qxmcc_ns::ClientMsg::RemoteConnectFailed);
    }
}

}  // namespace Qxmcslib_ns

namespace Qxmcslib_ns {

// The two devices put a network row and a COM port row into the older dialog's image.
TEST_F(ConnectionDlgTest, GoldenImagesOfBothDialogs)
{
    FCore->AddDevice(MakeDevice(0x0A000001, 0x00ABCDEF, 0x21, 1, u"Net"));
    FCore->AddDevice(MakeDevice(0x0A000003, 3, 0x23, 1, u"Serial"));
    auto client = Make();
    client->SetOptions({Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed});
    TQXMConnectionDlg older(client.get());
    older.show();
    // The picture is compared only after a frame has been drawn.
    Testing::WaitForFrame(older);
    Testing::ExpectMatchesGolden(older, "connection-dialog");
    older.hide();
    TQXMConnectionDlgV6 v6(client.get());
    v6.show();
    Testing::WaitForFrame(v6);
    Testing::ExpectMatchesGolden(v6, "connection-dialog-v6");
}

}  // namespace Qxmcslib_ns
