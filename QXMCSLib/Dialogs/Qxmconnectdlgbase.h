#pragma once

#include <QDialog>

#include <cstdint>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QWidget;

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qxmcslib_ns {

class TDeviceAddr;

/// The connection dialogs' common form: the server choice above, the device choice below.
/// The owner is the client whose server and broadcast lists the dialog shows; none leaves
/// the list empty.
class TQXMConnectionDlgBase : public QDialog
{
public:
    /// The role of a list row that holds its image index: the listed device's serial number.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    TQXMConnectionDlgBase(Qxmcc_ns::TQXMCommunicationClient* owner,
                          QWidget* parent,
                          bool withCOMPort,
                          int clientWidth,
                          int minimumHeight);

    /// Shows the address; false when the dialog cannot show it.
    virtual bool SetDeviceAddr(TDeviceAddr& address) = 0;
    /// Writes the user's choice; false when there is none.
    virtual bool GetDeviceAddr(TDeviceAddr& address) = 0;
    virtual void RefreshDeviceList() = 0;

    QWidget* PanelServer = nullptr;
    QWidget* PanelDevice = nullptr;
    QGroupBox* GBServer = nullptr;
    QRadioButton* LocalServer = nullptr;
    QRadioButton* RemoteServer = nullptr;
    QLineEdit* RemoteServerName = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QGroupBox* GBDevice = nullptr;
    QRadioButton* SelectionRadio = nullptr;
    QTreeWidget* DeviceList = nullptr;
    QRadioButton* FixedIPRadio = nullptr;
    QLineEdit* IPEdit = nullptr;
    QRadioButton* COMPortRadio = nullptr;
    QComboBox* COMPortCombo = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTimer* BroadCastRefreshTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    /// The list's columns, captions and widths.
    void SetColumns(const std::vector<std::pair<const char16_t*, int>>& columns);
    /// The image index of the selected row; -1 without one.
    int SelectedImageIndex() const;
    /// Makes the list rows, adding or deleting to the count, and selects again the rows with
    /// the image index.
    void FinishRows(int count, int imageIndex);
    /// The row's texts: caption, then the sub-items.
    void SetRow(int row, int imageIndex, const std::vector<QString>& texts);
    void SelectRow(int row);
    void ClearSelection();
    /// The selected row; -1 without one.
    int SelectedRow() const;
    /// Whether a listed device is the one of a broadcast address: its ids, and its serial
    /// number's low 24 bits when the address has one.
    static bool
    Shows(TDeviceAddr& address, std::uint32_t pid, std::uint32_t did, std::uint32_t serial);
    /// The fixed address chosen, shown in its edit.
    void ShowFixedIP(TDeviceAddr& address);
    /// A fixed address from the edit's text; a text that is no address leaves IP as it was.
    void TakeFixedIP(TDeviceAddr& address);

    Qxmcc_ns::TQXMCommunicationClient* FOwner;

private:
    void ConnectClicked();
};

}  // namespace Qxmcslib_ns
