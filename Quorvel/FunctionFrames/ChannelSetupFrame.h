#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnaps.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The global control's "Channel Snapshot Types" page: the project's channel snapshot types
/// with their buttons and menu, the selected type's name and the authorisation groups that
/// may save a channel snapshot of it.
class TChannelSetupFrm : public TBaseFrame
{
public:
    static constexpr int NameLength = 16;

    explicit TChannelSetupFrm(QWidget* owner);
    ~TChannelSetupFrm() override;

    Qvlogic_ns::TEditControllerChSnap& GetTypes() { return FTypes; }
    Qvlogic_ns::TEditControllerAuthGroup& GetAuthGroups() { return FAuthGroups; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTCSTs = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QGroupBox* EditGroupBox = nullptr;
    QLineEdit* TypeNameEdit = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* AuthGroups = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FTypesInit;
    Qvlogic_ns::TEditControllerChSnap FTypes;
    Bo_ns::TQXMEditCtrlBaseInit FAuthInit;
    Qvlogic_ns::TEditControllerAuthGroup FAuthGroups;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TChannelSetupFrm;

}  // namespace Quorvel_ns
