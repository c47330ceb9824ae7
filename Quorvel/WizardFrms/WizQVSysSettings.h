#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Components/QXMQVControls/Editors/ColorListIcons.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Views/EditControllerCategory.h>
#include <Quorvel/WizardFrms/WizardBase.h>

#include <cstdint>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace Qvd_ns {
class IColorPalette;
class ITFTControl;
class ITFTView;
class TLogicID;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMUpDownControl;
}  // namespace Qxm_ctrls

namespace Qxmconfigctrls {
class TQXMComboBox;
class TQXMEdit;
}  // namespace Qxmconfigctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// One row of the TFT state indicators: an indicator element of the device's main view.
struct TTFTStateNodeData
{
    Platform::UString Caption;
    Platform::UString ElementText;
    Platform::UString ColorLabel;
    std::uint32_t ColorIndex = 0;
    std::uint32_t RGB = 0;
    std::unique_ptr<Qvd_ns::TLogicID> Condition;

    TTFTStateNodeData();
    ~TTFTStateNodeData();
    void Reset();
};

/// What the system settings page reads once per update.
struct TWizQVSysSettingsFrmData
{
    explicit TWizQVSysSettingsFrmData(Virtualtrees::TVirtualStringTree* states);

    /// The terms of "WIZARD_MAINVIEWS": each id a TFT view id.
    Bo_ns::TObjectsList MainViews;
    /// The colour codes of the palette.
    Bo_ns::TObjectsList PaletteColors;
    Qxm_ctrls::TVSTNodeDataHlpr<TTFTStateNodeData> States;
};

/// The wizard page "System Settings": sample rate and synchronisation source, the faders'
/// programme-key mode, the four status indicators of the main TFT view, the peak-meter
/// options, the sending of logic control information and, in the Vazeravire mode, the input
/// channel categories. Every control is bound by hand: to a wizard or device property, to the
/// wizard controller's indicator actions, or to the category controller.
class TWizQVSysSettingsFrm : public TQVWizardBase
{
public:
    /// The tags of the peak-meter colour columns, in column order.
    static constexpr std::uint8_t ScaleColorTags[] = {1, 2, 4, 15, 5};
    static constexpr int ColorColumnWidth = 20;
    static constexpr int StateRowCount = 4;

    explicit TWizQVSysSettingsFrm(QWidget* owner);
    ~TWizQVSysSettingsFrm() override;

    /// Lays the page out for the wizard mode and loads it.
    void InitFrame() override;
    /// The categories' editors go inactive and the indicator rows are cleared.
    void ExitFrame() override;

    // The form's handlers.
    void rb44kHzClick();
    void rb48kHzClick();
    void rbPGMOnOffClick(QRadioButton* sender);
    void cbSyncSourceSelect();
    /// After a choice the focus moves from the list to the page.
    void cbSyncSourceCloseUp();
    void StateLogicLinkIDChange();
    void Button1Click();
    void VSTTFTStatesInitNode(Virtualtrees::PVirtualNode node);
    void VSTTFTStatesChange();
    void VSTTFTStatesEditChanged(Virtualtrees::PVirtualNode node,
                                 Virtualtrees::TColumnIndex column,
                                 QObject* editor);
    void ControlColorsMouseDown(int x);
    void ScaleColorsCB_Changed(QComboBox* editor);
    void ScaleTypeBoxChange();
    void ScaleTypeBoxCloseUp();
    void ZeroOffsetValueEditChange();
    void RedBarOverValueEditChange();
    /// A digit key arms the edit; any other key disarms it.
    void ValueEditKeyDown(int virtualKey);
    void cbSendLogicClick();

    // The page's steps.
    void PrepareMainView();
    void LoadValues();
    void LoadTFTOptions();
    void LoadSyncSources();

    /// The indicator row's data; none for a row without one.
    TTFTStateNodeData* StateOf(Virtualtrees::PVirtualNode node);
    const Bo_ns::TObjectsList& GetScaleColorList() const { return FScaleColors; }
    Qvd_ns::ITFTView* GetMainView() const { return FMainView; }
    Qvlogic_ns::TEditControllerCategory& GetCategories() { return FCategories; }
    Qxm_ctrls::TQXMEditorContainer& GetCategoryEditors() { return *FCategoryEditors; }
    const Qxm_ctrls::TColorImageList& GetColorImages() const { return ColorImages; }
    /// Where the current scale colour lies in the scale colour list; -1 for none.
    int GetCurrentScaleColor() const { return FCurrentScaleColor; }

    QWidget* ExtOptionsPanel = nullptr;
    QRadioButton* rb44kHz = nullptr;
    QRadioButton* rb48kHz = nullptr;
    Qxmconfigctrls::TQXMComboBox* cbSyncSource = nullptr;
    QWidget* Panel1 = nullptr;
    QRadioButton* rbPGMOnOff = nullptr;
    QRadioButton* rbPGMOffAir = nullptr;
    QWidget* Panel2 = nullptr;
    Qxmlogicfrm::TQXMLogicLink* StateLogicLink = nullptr;
    QPushButton* Button1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTTFTStates = nullptr;
    QWidget* Panel3 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ControlColors = nullptr;
    QComboBox* ScaleTypeBox = nullptr;
    Qxmconfigctrls::TQXMEdit* RedBarOverValueEdit = nullptr;
    Qxm_ctrls::TQXMUpDownControl* RedBarOverUpDown = nullptr;
    Qxmconfigctrls::TQXMEdit* ZeroOffsetValueEdit = nullptr;
    Qxm_ctrls::TQXMUpDownControl* ZeroOffsetUpDown = nullptr;
    QWidget* Panel4 = nullptr;
    QCheckBox* cbSendLogic = nullptr;
    QWidget* Panel7 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTCategories = nullptr;
    QWidget* Panel9 = nullptr;
    Qxm_ctrls::TColorImageList ColorImages;

private:
    void CreateControls();
    void CreateStateTree(QGroupBox& group);
    void CreatePeakmeterGroup(QGroupBox& group);
    std::uint8_t WizMode() const;
    /// Runs an indicator action 100 to 102 on the row.
    template <class T>
    bool PerformStateAction(std::uint32_t actionID, std::uint32_t row, T value);
    void ReinitStates();
    void PaintStateColor(Controls::TCanvas& canvas,
                         Virtualtrees::PVirtualNode node,
                         const QRect& cellRect);
    void PaintControlColors(Controls::TCanvas& canvas,
                            Virtualtrees::TColumnIndex column,
                            const QRect& cellRect);
    void ValueEditChange(Qxmconfigctrls::TQXMEdit& edit, Platform::UStringView name);
    Qvd_ns::ITFTControl* DefaultPPMControl() const;
    Qvd_ns::IColorPalette* ScalePalette() const;

    TWizQVSysSettingsFrmData FData;
    Qvd_ns::ITFTView* FMainView = nullptr;
    Qvd_ns::IColorPalette* FPalette = nullptr;
    Bo_ns::TQXMEditCtrlBaseInit FCategoriesInit;
    Qvlogic_ns::TEditControllerCategory FCategories;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FCategoryEditors;
    Qxm_ctrls::TSelectionImages FMarks;
    Bo_ns::TObjectsList FScaleColors;
    int FCurrentScaleColor = -1;
    bool FEditArmed = true;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVSysSettingsFrm;

}  // namespace Quorvel_ns
