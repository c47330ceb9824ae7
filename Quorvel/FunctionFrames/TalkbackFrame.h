#pragma once

#include <Platform/Ui/Action.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxmgrid {
class TQXMGrid;
}  // namespace Qxmgrid

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

/// The project's talkback system: its members with their key label, source and blocking
/// condition and the member-to-destination matrix in a grid on the first page, the system's
/// options on the second. The device that processes the matrix is chosen above the grid;
/// replacing an assigned one asks first, since the members' sources must then be assigned
/// again.
class TTalkbackFrm : public TBaseFrame
{
public:
    explicit TTalkbackFrm(QWidget* owner);
    ~TTalkbackFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetProperties() { return FProperties; }
    Qvlogic_ns::TEditControllerTalkback& GetMembers() { return *FMembers; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    /// The caption, the options editors made inactive and the matrix page shown.
    void UpdateFrame();
    /// The talkback system of the selection: grid panel, device list and warning.
    void RefreshSystem(const Bo_ns::TObjectsList& selection);
    /// The single selected member's label, source and blocking condition.
    void RefreshMember(const Bo_ns::TObjectsList& selection);

    // The handlers of the form.
    void PagesTSChange();
    void TBDeviceSelect();
    void TBMemberSourceIDChange();
    void BlockLogicIDChange();
    /// Prints the talkback matrix through the single printout dialog.
    void Button2Click();

    QScrollArea* ScrollBox = nullptr;
    QTabWidget* PagesTS = nullptr;
    QWidget* TBMatrix = nullptr;
    QWidget* TSOptions = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBoxMatrix = nullptr;
    QComboBox* TBDevice = nullptr;
    QLabel* ImageNoTBMatrixDevice = nullptr;
    QLabel* LabelNoTBMatrixDevice = nullptr;
    QWidget* PanelGrid = nullptr;
    Qxmgrid::TQXMGrid* Grid = nullptr;
    QMenu* PopupMenuGrid = nullptr;
    QAction* mnuListAll = nullptr;
    QAction* mnuListNone = nullptr;
    QAction* mnuListUnassigned = nullptr;
    QWidget* PanelControl = nullptr;
    QPushButton* AddMember = nullptr;
    QPushButton* RemoveMember = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GBTalkbackMember = nullptr;
    QLineEdit* TBMemberLabel = nullptr;
    Qxmaudiofrm::TQXMAudioLink* TBMemberSource = nullptr;
    QPushButton* TBMSourceSelect = nullptr;
    Qxmlogicfrm::TQXMLogicLink* BlockLogic = nullptr;
    QPushButton* Button1 = nullptr;
    Platform::Ui::TImageList ImageList1;

protected:
    /// The frame is given its host's width and a height 100 pixels more than the host's,
    /// and scrolls.
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void CreateImages();
    /// The talkback system element 0 of the property view's selection is; none otherwise.
    Bo_ns::IBlockObject* ShownSystem();

    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogicSingleAudio> FInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerTalkback> FMembers;
    Qvlogic_ns::TEditControllerPropMan FProperties;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    /// The refreshes set the controls; their signals must not write back then.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTalkbackFrm;

}  // namespace Quorvel_ns
