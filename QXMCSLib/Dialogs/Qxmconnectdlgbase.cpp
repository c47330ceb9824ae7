/*
 * Builds the form both connection dialogs share and handles its server choice and list rows. The
 * constructor creates the widgets, connects them and starts a timer that calls the derived class's
 * RefreshDeviceList. A refresh reads SelectedImageIndex, calls SetRow for each device and ends
 * with FinishRows, in that order, so the selection follows a device and not a row number. A choice
 * of fixed IP or COM port clears the list selection, which is how the derived GetDeviceAddr tells
 * the choices apart.
 */
#include "Qxmconnectdlgbase.h"

#include <Platform/Ui/Cursor.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCC_Status.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace Qxmcslib_ns {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

namespace {

constexpr int ClientHeight = 401;
constexpr int ServerPanelHeight = 81;
constexpr int PanelBorder = 6;
constexpr int RefreshIntervalMs = 1000;
constexpr int COMPortCount = 8;

// Restores the cursor however the scope is left.
class TWaitCursor
{
public:
    // Remembers the cursor in force, so nested use gives back the outer one.
    TWaitCursor()
        : FPrevious(Platform::Ui::GetOverrideCursor())
    {
        Platform::Ui::SetOverrideCursor(Platform::Ui::crHourGlass);
    }
    ~TWaitCursor() { Platform::Ui::SetOverrideCursor(FPrevious); }
    // A copy would restore the cursor a second time, at the end of its own life.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    Platform::Ui::TCursor FPrevious;
};

}  // namespace

// The widgets are children of the dialog or of its panels, so Qt deletes them with it. An owner of
// null is allowed.
TQXMConnectionDlgBase::TQXMConnectionDlgBase(Qxmcc_ns::TQXMCommunicationClient* owner,
                                             QWidget* parent,
                                             bool withCOMPort,
                                             int clientWidth,
                                             int minimumHeight)
    : QDialog(parent)
    , FOwner(owner)
{
    setWindowTitle(QStringLiteral("QXM Connection Dialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(clientWidth, ClientHeight);
    // Setting the minimum enlarges a smaller window: the older dialog asks for 552 by 401 and gets
    // 560 by 428, the V6 one gets 591 by 435.
    setMinimumSize(560, minimumHeight);
    auto* layout = new TAlignLayout(this);
    const QMargins border(PanelBorder, PanelBorder, PanelBorder, PanelBorder);

    PanelServer = new QWidget(this);
    PanelServer->resize(clientWidth, ServerPanelHeight);
    layout->SetAlign(PanelServer, TAlign::alTop);
    auto* serverLayout = new TAlignLayout(PanelServer);
    GBServer = new QGroupBox(QStringLiteral("QXM Communication Server"), PanelServer);
    serverLayout->SetAlign(GBServer, TAlign::alClient, border);
    LocalServer = new QRadioButton(QStringLiteral("Local"), GBServer);
    LocalServer->setGeometry(16, 24, 80, 17);
    LocalServer->setChecked(true);
    RemoteServer = new QRadioButton(QStringLiteral("Remote:"), GBServer);
    RemoteServer->setGeometry(112, 24, 80, 17);
    RemoteServerName = new QLineEdit(GBServer);
    RemoteServerName->setGeometry(192, 22, 200, 21);
    ConnectBtn = new QPushButton(QStringLiteral("Connect"), GBServer);
    ConnectBtn->setGeometry(408, 20, 75, 25);

    PanelDevice = new QWidget(this);
    layout->SetAlign(PanelDevice, TAlign::alClient);
    auto* deviceLayout = new TAlignLayout(PanelDevice);
    auto* buttons = new QWidget(PanelDevice);
    buttons->resize(clientWidth, 37);
    deviceLayout->SetAlign(buttons, TAlign::alBottom, border);
    GBDevice = new QGroupBox(QStringLiteral("Device Selection"), PanelDevice);
    deviceLayout->SetAlign(GBDevice, TAlign::alClient, border);
    auto* gbLayout = new TAlignLayout(GBDevice);
    auto* choices = new QWidget(GBDevice);
    // The second line of choices, for the COM port, needs 30 pixels more.
    choices->resize(clientWidth, withCOMPort ? 64 : 34);
    gbLayout->SetAlign(choices, TAlign::alBottom, QMargins(8, 0, 8, 4));
    // The selection button gets another parent than the two buttons in choices, so Qt's exclusion
    // among siblings does not join them: checking Fixed IP leaves this one checked.
    auto* selection = new QWidget(GBDevice);
    gbLayout->SetAlign(selection, TAlign::alClient, QMargins(8, 18, 8, 4));
    auto* selectionLayout = new TAlignLayout(selection);
    SelectionRadio = new QRadioButton(QStringLiteral("Select:"), selection);
    SelectionRadio->resize(80, 17);
    SelectionRadio->setChecked(true);
    selectionLayout->SetAlign(SelectionRadio, TAlign::alLeft);
    DeviceList = new QTreeWidget(selection);
    selectionLayout->SetAlign(DeviceList, TAlign::alClient);
    DeviceList->setRootIsDecorated(false);
    DeviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    DeviceList->setSelectionMode(QAbstractItemView::SingleSelection);
    DeviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DeviceList->header()->setSectionsClickable(false);
    DeviceList->setTextElideMode(Qt::ElideRight);

    FixedIPRadio = new QRadioButton(QStringLiteral("Fixed IP:"), choices);
    FixedIPRadio->setGeometry(0, 6, 80, 17);
    IPEdit = new QLineEdit(choices);
    IPEdit->setGeometry(80, 4, 140, 21);
    // Without a COM port both pointers stay null, and the code below tests for that.
    if (withCOMPort) {
        COMPortRadio = new QRadioButton(QStringLiteral("COM Port:"), choices);
        COMPortRadio->setGeometry(0, 36, 80, 17);
        COMPortCombo = new QComboBox(choices);
        COMPortCombo->setGeometry(80, 34, 140, 21);
        // Entry 0 is COM1; the older dialog converts between index and port by this offset of one.
        for (int port = 1; port <= COMPortCount; ++port)
            COMPortCombo->addItem(QStringLiteral("COM%1").arg(port));
        COMPortCombo->setCurrentIndex(0);
    }
    OkBtn = new QPushButton(QStringLiteral("OK"), buttons);
    OkBtn->setDefault(true);
    // A client width of 552 puts OK at 370 and Cancel at 455, ten pixels apart.
    OkBtn->setGeometry(clientWidth - 2 * PanelBorder - 170, 6, 75, 25);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), buttons);
    CancelBtn->setGeometry(clientWidth - 2 * PanelBorder - 85, 6, 75, 25);

    BroadCastRefreshTimer = new QTimer(this);
    BroadCastRefreshTimer->setInterval(RefreshIntervalMs);
    // The virtual call is made from the event loop, by which time the derived class is built; a
    // direct call here could not reach it.
    connect(BroadCastRefreshTimer, &QTimer::timeout, this, [this] { RefreshDeviceList(); });
    BroadCastRefreshTimer->start();

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DeviceList, &QTreeWidget::itemClicked, this,
            [this] { SelectionRadio->setChecked(true); });
    connect(DeviceList, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    // The clicked signal comes from the user or click(), not from setChecked, so checking this
    // button in code leaves the client's server alone.
    connect(LocalServer, &QRadioButton::clicked, this, [this] {
        if (FOwner)
            FOwner->SetServerMachine(u"");
    });
    connect(RemoteServerName, &QLineEdit::selectionChanged, this,
            [this] { RemoteServer->setChecked(true); });
    connect(ConnectBtn, &QPushButton::clicked, this, [this] { ConnectClicked(); });
    // Clearing the selection is what makes the choice count, since GetDeviceAddr takes a selected
    // row before it looks at the fixed IP button.
    const auto fixedIP = [this] {
        FixedIPRadio->setChecked(true);
        ClearSelection();
    };
    connect(IPEdit, &QLineEdit::textEdited, this, fixedIP);
    // Placing the cursor in the edit is enough to choose the fixed IP, before a character is
    // typed.
    connect(IPEdit, &QLineEdit::cursorPositionChanged, this, fixedIP);
    connect(FixedIPRadio, &QRadioButton::clicked, this, fixedIP);
    if (COMPortCombo) {
        const auto comPort = [this] {
            COMPortRadio->setChecked(true);
            ClearSelection();
        };
        // The activated signal is sent for the user's choice alone, so setCurrentIndex in
        // SetDeviceAddr does not run this.
        connect(COMPortCombo, &QComboBox::activated, this, comPort);
        connect(COMPortRadio, &QRadioButton::clicked, this, comPort);
    }

    if (FOwner) {
        RemoteServerName->setText(PlatformQt::ToQString(FOwner->GetServerMachine()));
        (FOwner->GetServerMachine().empty() ? LocalServer : RemoteServer)->setChecked(true);
    }
}

void TQXMConnectionDlgBase::showEvent(QShowEvent* event)
{
    // Read at each showing, so options changed since the dialog was built still count. Without an
    // owner the panel is hidden.
    const bool remote =
        FOwner && FOwner->GetOptions().count(Qxmcc_ns::TQXMClientOption::dcoRemoteServerAllowed);
    PanelServer->setVisible(remote);
    // With alNone the hidden panel takes no part in the alignment.
    if (auto* layout = TAlignLayout::Of(this))
        layout->SetAlign(PanelServer, remote ? TAlign::alTop : TAlign::alNone);
    if (!remote)
        PanelServer->hide();
    if (!SelectionRadio->isChecked())
        ClearSelection();
    QDialog::showEvent(event);
}

// Success is judged by the client's state: a machine name that is empty after the attempt means
// that it failed.
void TQXMConnectionDlgBase::ConnectClicked()
{
    RemoteServer->setChecked(true);
    if (!FOwner)
        return;
    {
        // The inner block ends before the message is shown, so the user does not answer it under
        // an hourglass.
        TWaitCursor wait;
        FOwner->SetServerMachine(PlatformQt::FromQString(RemoteServerName->text()));
    }
    if (FOwner->GetServerMachine().empty()) {
        // The acquire load keeps the use of InfoFormatter from moving ahead of the flag test.
        // While the flag is false the message is left out, but the fallback below still happens.
        if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
                Qxmcc_ns::ClientMsg::RemoteConnectFailed, u"O");
        LocalServer->setChecked(true);
    }
}

// Must run before the first SetRow, whose texts go into these columns by position.
void TQXMConnectionDlgBase::SetColumns(const std::vector<std::pair<const char16_t*, int>>& columns)
{
    QStringList captions;
    for (const auto& column : columns)
        captions << PlatformQt::ToQString(column.first);
    DeviceList->setColumnCount(static_cast<int>(columns.size()));
    DeviceList->setHeaderLabels(captions);
    for (std::size_t k = 0; k < columns.size(); ++k)
        DeviceList->setColumnWidth(static_cast<int>(k), columns[k].second);
}

// The result identifies a device by its serial number and is not a row number.
int TQXMConnectionDlgBase::SelectedImageIndex() const
{
    const auto selected = DeviceList->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, ImageIndexRole).toInt();
}

void TQXMConnectionDlgBase::SetRow(int row, int imageIndex, const std::vector<QString>& texts)
{
    // Adds rows until this one exists; an existing row is rewritten in place, which avoids
    // rebuilding the list every second. The list owns the added items.
    while (DeviceList->topLevelItemCount() <= row)
        DeviceList->addTopLevelItem(new QTreeWidgetItem());
    QTreeWidgetItem* item = DeviceList->topLevelItem(row);
    item->setData(0, ImageIndexRole, imageIndex);
    for (std::size_t k = 0; k < texts.size(); ++k)
        item->setText(static_cast<int>(k), texts[k]);
}

// Call it after the last SetRow of a refresh, with the number of rows written.
void TQXMConnectionDlgBase::FinishRows(int count, int imageIndex)
{
    // Taking an item out of the list passes its ownership here, so it has to be deleted. A count
    // of 0 empties the list.
    while (DeviceList->topLevelItemCount() > count)
        delete DeviceList->takeTopLevelItem(DeviceList->topLevelItemCount() - 1);
    DeviceList->clearSelection();
    if (imageIndex == -1)
        return;
    // SelectRow clears the selection first, so if two rows share a serial number the last one
    // stays selected.
    for (int row = 0; row < count; ++row)
        if (DeviceList->topLevelItem(row)->data(0, ImageIndexRole).toInt() == imageIndex)
            SelectRow(row);
}

void TQXMConnectionDlgBase::SelectRow(int row)
{
    DeviceList->clearSelection();
    QTreeWidgetItem* item = DeviceList->topLevelItem(row);
    // A row number outside the list ends here with nothing selected.
    if (!item)
        return;
    item->setSelected(true);
    DeviceList->setCurrentItem(item);
}

void TQXMConnectionDlgBase::ClearSelection()
{
    DeviceList->clearSelection();
}

int TQXMConnectionDlgBase::SelectedRow() const
{
    const auto selected = DeviceList->selectedItems();
    return selected.isEmpty() ? -1 : DeviceList->indexOfTopLevelItem(selected.front());
}

bool TQXMConnectionDlgBase::Shows(TDeviceAddr& address,
                                  std::uint32_t pid,
                                  std::uint32_t did,
                                  std::uint32_t serial)
{
    // MAC 0 accepts any serial number. Otherwise the low 24 bits must agree: 0x01ABCDEF matches
    // 0x00ABCDEF, while 3 does not match 0x777777.
    return pid == address.GetPID() && did == address.GetDID()
           && (address.GetMAC() == 0 || (serial & 0xFFFFFF) == (address.GetMAC() & 0xFFFFFF));
}

void TQXMConnectionDlgBase::ShowFixedIP(TDeviceAddr& address)
{
    FixedIPRadio->setChecked(true);
    IPEdit->setText(PlatformQt::ToQString(Qxmutil_ns::FormatDotted(address.GetIP())));
}

void TQXMConnectionDlgBase::TakeFixedIP(TDeviceAddr& address)
{
    // Set before the text is parsed, so the kind becomes dckFixedIP even when the text is no
    // address.
    address.SetCK(TQXMConnectionKind::dckFixedIP);
    std::uint32_t ip = 0;
    if (Qxmutil_ns::ParseDotted(PlatformQt::FromQString(IPEdit->text()), ip))
        address.SetIP(ip);
}

}  // namespace Qxmcslib_ns
