#pragma once

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class TCloneConfigHelper;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// "Add cloned devices": how many clones to add and which device they copy, edited in the
/// property editors of "GUI_ADDCLONEDEVICES" on a configuration object of its own. The
/// object is made with the dialog, so the largest number it offers is what the project takes
/// at that moment.
class TCloneStartFrm : public QDialog
{
public:
    static constexpr int ClientWidth = 385;
    static constexpr int ClientHeight = 393;
    static constexpr int ModalResultOK = 1;
    static constexpr int ModalResultCancel = 2;

    /// Centred on its owner's window when there is one.
    explicit TCloneStartFrm(QWidget* owner);
    ~TCloneStartFrm() override;

    /// The controller shows the configuration object.
    void FormShow();
    /// The configuration object, for the caller's preset; none without an active project.
    Qvd_ns::TCloneConfigHelper* GetCloneConfig() const { return FConfig.get(); }
    /// "NumberOfDevices" and "Draft" into the add-clone action's parameters.
    void FillActionParams(Qxm_ctrls::TQXMEditCtrlDragObject& params);

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return FEditors; }

    QWidget* Panel2 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* btnContinue = nullptr;
    QPushButton* btnCancel = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();

    TQXMECContainerQV5 FECContainer;
    Qvlogic_ns::TEditControllerPropMan FController;
    Qxm_ctrls::TQXMEditorContainer FEditors;
    std::unique_ptr<Qvd_ns::TCloneConfigHelper> FConfig;
};

}  // namespace Quorvel_ns
