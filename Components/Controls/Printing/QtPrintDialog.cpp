/*
 * Runs a modal print dialog over the active window, starting from the caller's copy count and
 * collation, and writes both back only when it is accepted.
 */
#include "QtPrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace Printing {

bool TQtPrintDialogPresenter::Execute(int& copies, bool& collate)
{
    QPrinter printer;
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    copies = printer.copyCount();
    collate = printer.collateCopies();
    return true;
}

}  // namespace Printing
