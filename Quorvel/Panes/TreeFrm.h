#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <map>
#include <memory>

class QMenu;
class QPushButton;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The texts of the wait display, by the device command that shows it.
struct TTreeFrmData
{
    std::map<Qxm_ctrls::TQXMEditControllerAction, Platform::UString> ProgressCaptions;
};

/// The project tree pane: the project as a tree with the device commands under its Add
/// button and in its context menu. The commands are the project tree controller's; the pane
/// adds their confirmations and start dialogs and keeps the wait display open around the long
/// ones. The main window creates it once and drives its project and selection.
class TTreeFrm : public TBaseFrame
{
public:
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionExtendedFeatureMode = 105;

    explicit TTreeFrm(QWidget* owner);
    ~TTreeFrm() override;

    /// The controller's context: the active project, or none with clear.
    void SetProject(bool clear);
    /// The object becomes the only selection; nothing is selected when it is not listed.
    void SelectObjectInTree(Bo_ns::IBlockObject* object);
    /// The project object as the tree answers it.
    Bo_ns::IBlockObject* GetProjectObject();
    /// The Add button's menu, at the button's lower left corner.
    void AddObjectExecute();
    /// Nothing to leave: the pane stays shown.
    void ExitFrame() override {}

    // The controller's events.
    /// Whether the controller may run the action: confirmations and start dialogs first;
    /// a long command opens the wait display.
    bool BeginAction(Qxm_ctrls::TQXMEditControllerBase* sender,
                     Qxm_ctrls::TQXMEditControllerAction actionID,
                     Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void ActionStateChanged(Qxm_ctrls::TQXMEditControllerBase* sender,
                            Qxm_ctrls::TQXMEditCtrlDragObject* params,
                            Qxm_ctrls::TQXMECActionState state,
                            Qxm_ctrls::TQXMEditControllerAction actionID);
    /// Tells the main window to show the current object's editor.
    void SelectionChanged();

    Qvlogic_ns::TCtrlQVProjectTree& GetController() { return FController; }
    const TTreeFrmData& GetData() const { return *FData; }
    /// Whether the wait display of a running command is open.
    bool IsWaitDisplayOpen() const { return FWaitDisplayOpen; }

    Vtfilterablestringtree::TVTFilterableStringTree* VST_ProjectNav = nullptr;
    QWidget* BottomPanel = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QMenu* PopupMenuTree = nullptr;
    QMenu* PopupMenuAdd = nullptr;

private:
    static Vtfilterablestringtree::TVTFilterableStringTree* CreateTree(QWidget* parent);
    void CreateControls();
    void BindActions();
    /// Opens the wait display with the command's caption, once per command.
    void OpenWaitDisplay(const Platform::UString& caption);
    /// Closes it when it is open.
    void CloseWaitDisplay();
    const Platform::UString* ProgressCaption(Qxm_ctrls::TQXMEditControllerAction actionID) const;

    std::unique_ptr<TTreeFrmData> FData;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TCtrlQVProjectTree FController;
    bool FWaitDisplayOpen = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTreeFrm;

}  // namespace Quorvel_ns
