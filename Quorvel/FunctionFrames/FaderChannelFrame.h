#pragma once

#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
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

/// The fader channels of the mixer the project tree shows: added, inserted, removed and
/// sorted through the channel controller, with the property editors of the selected one.
class TFaderChannelFrm : public TBaseFrame
{
public:
    static constexpr int EditorMinWidth = 417;

    explicit TFaderChannelFrm(QWidget* owner);
    ~TFaderChannelFrm() override;

    /// Editors active exactly while the controller edits; the caption is the controller's
    /// name while the editors show and the controller has a context, else empty.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerFaderChs& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ChList = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnRemove = nullptr;
    QWidget* PanelRight = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuInsert = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuSortAsc = nullptr;
    QAction* mnuSortDesc = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource FInit;
    Qvlogic_ns::TEditControllerFaderChs FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TFaderChannelFrm;

}  // namespace Quorvel_ns
