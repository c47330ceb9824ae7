#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerFiles.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TXMLGUIFrm;

/// The files embedded in the project: the file manager's options above, the files with
/// their property editors below. Files are added or replaced through the open dialog; which
/// of the chosen files are taken is the resource-file controller's decision.
class TFilesFrm : public TBaseFrame
{
public:
    /// What the dialog offers.
    static constexpr char16_t PictureFilter[] = u"Portable Network Graphics (*.png)|*.png";

    explicit TFilesFrm(QWidget* owner);
    ~TFilesFrm() override;

    /// The options' frame shows the project's file manager; the caption and the editors
    /// follow the controller.
    void UpdateFrame();
    /// The options' editors cleared, the file editors inactive.
    void DisableEditor();
    void InitFrame() override;
    void ExitFrame() override;

    /// Asked before the controller's actions run: the add and replace actions get their
    /// file names from the open dialog.
    bool BeginElementAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                            Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvlogic_ns::TEditControllerFiles& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }
    TXMLGUIFrm& GetOptions() { return *FOptions; }

    QWidget* Panel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTFiles = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QWidget* PanelRight = nullptr;

private:
    void CreateControls();

    /// Freed first: it is a slave of the controller.
    std::unique_ptr<TXMLGUIFrm> FOptions;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerFiles FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TFilesFrm;

/// The project's embedded files; none without an active project.
Bo_ns::IBlockObject* ActiveProjectFiles();

}  // namespace Quorvel_ns
