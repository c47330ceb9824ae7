#pragma once

#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The logic functions of a device: their list, the AND/OR combination and interlock bus of
/// the selected one, its sources with their flank types, and how many of the device's logic
/// sources are used.
class TLogicFctsFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;
    static constexpr int MaxInterlockBus = 255;

    explicit TLogicFctsFrm(QWidget* owner);
    ~TLogicFctsFrm() override;

    /// The function controller's selection: the first selected function into "Edit Logic
    /// Function", or the group disabled with "OR" and bus 1 without one.
    void ShowFct(const Bo_ns::TObjectsList& objects);
    /// "AND" or "OR" clicked: "And" of the selection, while the list edits.
    void LC_AndClick();
    /// "InterlockOn" of the selection, while the list edits.
    void ILClick();
    /// The bus text as "InterlockBus" when it is a number of 0 or more, while the list edits.
    void ILBusChange();
    /// The flank type of the clicked item (its tag) on every selected source, as one step.
    void SetFlankClick(QAction* item);
    /// "Using %d of %d logic sources (%d free)" for the remembered logic container.
    void RefreshSourceCount();

    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The caption from the function controller.
    void UpdateFrame();
    void InitFrame() override;
    /// Forgets the logic container.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerLogicFct& GetFunctions() { return FFunctions; }
    Qvlogic_ns::TEditControllerLogicFctSrc& GetSources() { return FSources; }
    Bo_ns::IBlockObject* GetRememberedLogic() const { return FLogic; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLogicFcts = nullptr;
    QPushButton* FctAddBtn = nullptr;
    QPushButton* FctRemoveBtn = nullptr;
    QMenu* PopupMenuFct = nullptr;
    QAction* ADD1 = nullptr;
    QAction* DEL1 = nullptr;
    QAction* CUT1 = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QGroupBox* PanelLFDetail = nullptr;
    QLineEdit* FctLabel = nullptr;
    QRadioButton* LC_And = nullptr;
    QRadioButton* LC_Or = nullptr;
    QCheckBox* IL = nullptr;
    /// The bus number; its text is the up-down's own edit.
    QSpinBox* ILBusUpDown = nullptr;
    QLineEdit* ILBus = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Srcs = nullptr;
    QPushButton* SrcAddBtn = nullptr;
    QPushButton* SrcRemoveBtn = nullptr;
    QLabel* OverallSrcCountLabel = nullptr;
    QMenu* PopupMenuSrc = nullptr;
    QAction* ADD2 = nullptr;
    QAction* DEL2 = nullptr;
    QMenu* FlankType1 = nullptr;
    QAction* FLANKTYPE_ON = nullptr;
    QAction* FLANKTYPE_OFF = nullptr;
    QAction* FLANKTYPE_ACTIVATE = nullptr;
    QAction* FLANKTYPE_DEACTIVATE = nullptr;
    QAction* CUT2 = nullptr;
    QAction* COPY2 = nullptr;
    QAction* PASTE2 = nullptr;
    /// The pictures of the flank types, in the source controller's image order.
    Platform::Ui::TImageList LogicImages;
    /// What the source list shows of them.
    Platform::Ui::TImageList MaskList;

private:
    void CreateControls();
    void CreateMenus();
    void CreateImages();
    /// The source controller's selection: the flank menu for exactly one source.
    void ShowFlank(const Bo_ns::TObjectsList& objects);
    bool Editing();

    Bo_ns::TQXMEditCtrlBaseInit FFunctionInit;
    Qvlogic_ns::TEditControllerLogicFct FFunctions;
    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FSourceInit;
    Qvlogic_ns::TEditControllerLogicFctSrc FSources;
    /// The logic container of the listed functions; not owned, checked before each use.
    Bo_ns::IBlockObject* FLogic = nullptr;
    /// Set while the controls are refreshed from the function.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TLogicFctsFrm;

}  // namespace Quorvel_ns
