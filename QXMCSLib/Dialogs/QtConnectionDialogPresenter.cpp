/*
 * Adapts the two Qt connection dialogs to IConnectionDialog: CreateDialog builds the one for the
 * asked kind and hands it to a wrapper that owns it and forwards the calls.
 */
#include "QtConnectionDialogPresenter.h"

#include "Qxmconnectdlg.h"
#include "Qxmconnectdlg_v6.h"

#include <PlatformQt/QtText.h>

namespace Qxmcslib_ns {

namespace {

class TQtConnectionDialog : public Qxmcc_ns::IConnectionDialog
{
public:
    // Takes over the dialog, which lives until the wrapper is destroyed; Qt then drops it from its
    // parent's children.
    explicit TQtConnectionDialog(std::unique_ptr<TQXMConnectionDlgBase> dialog)
        : FDialog(std::move(dialog))
    {}
    void SetCaption(Platform::UStringView caption) override
    {
        FDialog->setWindowTitle(PlatformQt::ToQString(caption));
    }
    bool SetDeviceAddr(TDeviceAddr& address) override { return FDialog->SetDeviceAddr(address); }
    // Accepted gives 1; Cancel and closing the window both give 2.
    int ShowModal() override { return FDialog->exec() == QDialog::Accepted ? 1 : 2; }
    bool GetDeviceAddr(TDeviceAddr& address) override { return FDialog->GetDeviceAddr(address); }

private:
    std::unique_ptr<TQXMConnectionDlgBase> FDialog;
};

}  // namespace

std::unique_ptr<Qxmcc_ns::IConnectionDialog>
TQtConnectionDialogPresenter::CreateDialog(Qxmcc_ns::TQXMCommunicationClient& client, TKind kind)
{
    std::unique_ptr<TQXMConnectionDlgBase> dialog;
    // Any kind but V6 gets the older dialog.
    if (kind == TKind::V6)
        dialog = std::make_unique<TQXMConnectionDlgV6>(&client, FMainWindow);
    else
        dialog = std::make_unique<TQXMConnectionDlg>(&client, FMainWindow);
    return std::make_unique<TQtConnectionDialog>(std::move(dialog));
}

}  // namespace Qxmcslib_ns
