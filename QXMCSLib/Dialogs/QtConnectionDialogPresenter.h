#pragma once

#include <QXMClientComponent/ConnectionDialogPresenter.h>

class QWidget;

namespace Qxmcslib_ns {

/// The GUI's connection dialogs: the V6 one for the V6 generation, else the older one,
/// centred on the main window.
class TQtConnectionDialogPresenter : public Qxmcc_ns::IConnectionDialogPresenter
{
public:
    explicit TQtConnectionDialogPresenter(QWidget* mainWindow = nullptr)
        : FMainWindow(mainWindow)
    {}
    std::unique_ptr<Qxmcc_ns::IConnectionDialog>
    CreateDialog(Qxmcc_ns::TQXMCommunicationClient& client, TKind kind) override;

private:
    QWidget* FMainWindow;
};

}  // namespace Qxmcslib_ns
