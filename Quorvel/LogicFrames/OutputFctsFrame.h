#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrloutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrloutputfcts.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctinputs.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfcts.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The output function a frame shows for the object: a function itself, the function that
/// owns a condition; none for anything else.
Bo_ns::IBlockObject* OutputFctOf(Bo_ns::IBlockObject* object);

/// The output functions of a device's audio system, each with its label and its conditions;
/// the selected condition's properties in the editors below.
class TOutputFctsFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TOutputFctsFrm(QWidget* owner);
    ~TOutputFctsFrm() override;

    Qvlogic_ns::TEditControllerOutputFct& GetFunctions() { return FFunctions; }
    Qvlogic_ns::TEditControllerOutputFctConds& GetConditions() { return FConditions; }
    Qxm_ctrls::TQXMEditorContainer* GetEditors() { return FEditors.get(); }

    /// Selects the function of a function or condition; anything else selects nothing.
    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The caption; the editors active while the conditions edit.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Vtfilterablestringtree::TVTFilterableStringTree* VSTOutputFcts = nullptr;
    QPushButton* FctAddBtn = nullptr;
    QPushButton* FctRemoveBtn = nullptr;
    QMenu* PopupMenuFct = nullptr;
    QAction* ADD1 = nullptr;
    QAction* DEL1 = nullptr;
    QAction* mnuNewRight = nullptr;
    QAction* mnuFromLeft = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QGroupBox* GroupBoxEdit = nullptr;
    QWidget* PanelOFEdit = nullptr;
    QLineEdit* FctLabel = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Conditions = nullptr;
    QPushButton* ConditionAddBtn = nullptr;
    QPushButton* ConditionRemoveBtn = nullptr;
    QMenu* PopupMenuCondition = nullptr;
    QAction* AddCondition1 = nullptr;
    QAction* RemoveCondition1 = nullptr;
    QAction* COPY2 = nullptr;
    QAction* PASTE2 = nullptr;
    QAction* Condition1 = nullptr;
    QAction* Source11 = nullptr;
    QAction* Source21 = nullptr;
    QAction* SetLevel1toOff1 = nullptr;
    QAction* SetLevel1to0dB1 = nullptr;
    QAction* SetLevel2toOff1 = nullptr;
    QAction* SetLevel2to0dB1 = nullptr;
    QWidget* Panel2 = nullptr;

private:
    void CreateControls();
    void CreateMenus();
    void ShowFct(const Bo_ns::TObjectsList& objects);

    Bo_ns::TQXMEditCtrlBaseInit FFunctionInit;
    Bo_ns::TQXMEditCtrlBaseInit FConditionInit;
    Qvlogic_ns::TEditControllerOutputFct FFunctions;
    Qvlogic_ns::TEditControllerOutputFctConds FConditions;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TOutputFctsFrm;

/// The super output functions of a device's audio system: each with its label, its inputs
/// and the conditional sources of the selected input, whose properties the editors show.
class TSOFsFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TSOFsFrm(QWidget* owner);
    ~TSOFsFrm() override;

    Qvlogic_ns::TEditControllerSuperOutputFct& GetFunctions() { return FFunctions; }
    Qvlogic_ns::TEditControllerSOFInput& GetInputs() { return FInputs; }
    Qvlogic_ns::TEditControllerSOFConds& GetSources() { return FSources; }
    Qxm_ctrls::TQXMEditorContainer* GetEditors() { return FEditors.get(); }

    /// The caption; the editors active while the conditional sources edit.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Vtfilterablestringtree::TVTFilterableStringTree* VSTSuperOutputFcts = nullptr;
    QPushButton* FctAddBtn = nullptr;
    QPushButton* FctRemoveBtn = nullptr;
    QMenu* PopupMenuFct = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* mnuNewRight = nullptr;
    QAction* mnuFromLeft = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* PanelSOFDetail = nullptr;
    QLineEdit* FctLabel = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Inputs = nullptr;
    QPushButton* btnAddInput = nullptr;
    QPushButton* btnDelInput = nullptr;
    QMenu* PopupMenuInputs = nullptr;
    QAction* mnuAddInput = nullptr;
    QAction* mnuDelInput = nullptr;
    QAction* mnuCopyInput = nullptr;
    QAction* mnuPasteInput = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Sources = nullptr;
    QWidget* PanelConditionButtons = nullptr;
    QPushButton* SrcAddBtn = nullptr;
    QPushButton* SrcRemoveBtn = nullptr;
    QMenu* PopupMenuCondition = nullptr;
    QAction* mnuAddCond = nullptr;
    QAction* mnuDelCond = nullptr;
    QAction* SelectCondition1 = nullptr;
    QAction* SelectSource1 = nullptr;
    QAction* SetLevel1toOff1 = nullptr;
    QAction* SetLevel1to0dB1 = nullptr;
    QWidget* PanelConditionDetails = nullptr;

private:
    void CreateControls();
    void CreateMenus();

    Bo_ns::TQXMEditCtrlBaseInit FFunctionInit;
    Bo_ns::TQXMEditCtrlBaseInit FInputInit;
    Bo_ns::TQXMEditCtrlBaseInit FSourceInit;
    Qvlogic_ns::TEditControllerSuperOutputFct FFunctions;
    Qvlogic_ns::TEditControllerSOFInput FInputs;
    Qvlogic_ns::TEditControllerSOFConds FSources;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSOFsFrm;

}  // namespace Quorvel_ns
