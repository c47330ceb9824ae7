#pragma once

#include <Platform/Ui/PrintDialog.h>

namespace Printing {

/// The toolkit's print dialog on the process's printer, for the program to install with
/// SetPrintDialogPresenter.
class TQtPrintDialogPresenter : public Platform::Ui::IPrintDialogPresenter
{
public:
    bool Execute(int& copies, bool& collate) override;
};

}  // namespace Printing
