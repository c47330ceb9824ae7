#pragma once

namespace Platform::Ui {

/// The system's print dialog, modally on the main thread: the user may change the printer's
/// copies and collation.
class IPrintDialogPresenter
{
public:
    virtual ~IPrintDialogPresenter() = default;
    /// Starts with the copies and collation; true when the user confirmed, the two then
    /// holding the choice. A cancel leaves both as they were.
    virtual bool Execute(int& copies, bool& collate) = 0;
};

/// Installs the presenter the program shows the print dialog with; null: none installed.
void SetPrintDialogPresenter(IPrintDialogPresenter* presenter);
IPrintDialogPresenter* GetPrintDialogPresenter();

/// Asks the installed presenter; without one the dialog counts as cancelled, which is also
/// what a program without a screen answers.
bool ExecutePrintDialog(int& copies, bool& collate);

}  // namespace Platform::Ui
