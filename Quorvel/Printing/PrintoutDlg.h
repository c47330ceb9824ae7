#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Quorvel/Printing/Printout.h>

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Printing {
class TPrinter;
}  // namespace Printing

namespace Qvd_ns {
class IQVProject;
class TQVObjectVec;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The printer's name, copies and collation as the print dialogs show them.
struct TPrinterInfoLabels
{
    QLabel* Printer = nullptr;
    QLabel* LblCopies = nullptr;
    QLabel* Collate = nullptr;
};

/// The copies and collation the system print dialog starts with and leaves.
struct TPrintDialogState
{
    int Copies = 1;
    bool Collate = false;
};

/// The project's "Print" dialog: the user ticks devices and printouts and prints each chosen
/// printout of each device as a job of its own, or the test page; the scale offset can be
/// tuned and kept in the settings. The main window keeps one and shows it modally; the
/// printouts keep their ticks between showings.
class TPrintoutDlg : public QDialog
{
public:
    explicit TPrintoutDlg(QWidget* owner = nullptr);
    ~TPrintoutDlg() override;
    TPrintoutDlg(const TPrintoutDlg&) = delete;
    TPrintoutDlg& operator=(const TPrintoutDlg&) = delete;

    // The handlers, as the controls call them.
    void FormShow();
    void PrinterSetupClick();
    void PrintClick();
    void PrintTestpageClick();
    void SaveScaleOffsetClick();
    void UpdatePrinterInfo();
    void SetNumCopies(int copies);
    int GetNumCopies() const { return PrintDialog1.Copies; }
    /// A fully ticked device of the node is appended to the list.
    void CollectDevice(Virtualtrees::PVirtualNode node, Qvd_ns::TQVObjectVec& devices);
    /// A fully ticked leaf definition of the node is appended to the list.
    void CollectPrintout(Virtualtrees::PVirtualNode node, TPrintoutDefs& definitions);
    /// The block object or definition a node of the trees stands for.
    Bo_ns::IBlockObject* DeviceNodeObject(Virtualtrees::PVirtualNode node);
    const TPrintoutDef* PrintoutNodeDef(Virtualtrees::PVirtualNode node);

    // The controls, for tests.
    Vtfilterablestringtree::TVTFilterableStringTree* Devices = nullptr;
    Virtualtrees::TVirtualStringTree* Printouts = nullptr;
    TPrinterInfoLabels Info;
    QLabel* LblScaleOfst = nullptr;
    QSpinBox* SpedtPrinterScaleOfst = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* SaveScaleOffset = nullptr;
    QPushButton* PrintTestpage = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Cancel = nullptr;
    TPrintDialogState PrintDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DevicesInitNode(Virtualtrees::PVirtualNode parent,
                         Virtualtrees::PVirtualNode node,
                         std::uint32_t& states);
    void DevicesInitChildren(Virtualtrees::PVirtualNode node, std::uint32_t& count);
    void DevicesGetText(Virtualtrees::PVirtualNode node, Platform::UString& text);
    void PrintoutsInitNode(Virtualtrees::PVirtualNode parent,
                           Virtualtrees::PVirtualNode node,
                           std::uint32_t& states);
    void PrintoutsInitChildren(Virtualtrees::PVirtualNode node, std::uint32_t& count);
    void PrintoutsGetText(Virtualtrees::PVirtualNode node, Platform::UString& text);
    /// Runs the engine for the definitions, with the device list or the test page's form: the
    /// print jobs it began, or -1 when it failed and the user was shown why.
    std::int32_t RunPrintout(Qvd_ns::TQVObjectVec* devices, const TPrintoutDefs& definitions);

    Printing::TPrinter* FPrinter = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
};

/// The "Print" dialog of one module or of the talkback matrix: the caller adds the
/// definitions and, for a module, the unit, shows it modally and frees it.
class TPrintoutSingleDlg : public QDialog
{
public:
    explicit TPrintoutSingleDlg(QWidget* owner = nullptr);
    ~TPrintoutSingleDlg() override;
    TPrintoutSingleDlg(const TPrintoutSingleDlg&) = delete;
    TPrintoutSingleDlg& operator=(const TPrintoutSingleDlg&) = delete;

    void FormShow();
    void PrinterSetupClick();
    void PrintClick();
    void UpdatePrinterInfo();
    void SetNumCopies(int copies);
    int GetNumCopies() const { return PrintDialog1.Copies; }

    /// The module to print; null for none.
    Qvd_ns::IIOUnit* Unit = nullptr;
    TPrintoutDefs Definitions;

    TPrinterInfoLabels Info;
    QLabel* LblScaleOfst = nullptr;
    QSpinBox* SpedtPrinterScaleOfst = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Cancel = nullptr;
    TPrintDialogState PrintDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Printing::TPrinter* FPrinter = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
};

}  // namespace Quorvel_ns
