/*
 * Forwards print dialog requests to one process-wide presenter held in an atomic pointer, which is
 * not owned here: nothing deletes a presenter when another replaces it.
 */
#include "PrintDialog.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IPrintDialogPresenter*> InstalledPrintDialog{nullptr};

}  // namespace

void SetPrintDialogPresenter(IPrintDialogPresenter* presenter)
{
    InstalledPrintDialog.store(presenter);
}

IPrintDialogPresenter* GetPrintDialogPresenter()
{
    return InstalledPrintDialog.load();
}

bool ExecutePrintDialog(int& copies, bool& collate)
{
    IPrintDialogPresenter* presenter = GetPrintDialogPresenter();
    return presenter && presenter->Execute(copies, collate);
}

}  // namespace Platform::Ui
