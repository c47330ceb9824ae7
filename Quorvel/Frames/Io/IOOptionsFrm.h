#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace Qxmconfigctrls {
class TQXMCheckBox;
}  // namespace Qxmconfigctrls

namespace Qvd_ns {
class IBaseDevice;
class IFaderCh;
class IIOLogic;
class IQVChannel;
class IQVObject;
class TAudioID;
class TIOChannel;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerFaderChs;
class TEditControllerPropMan;
class TQXMEditCtrlOUnitBase;
}  // namespace Qvlogic_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
class TQXMEditCtrlDragObject;
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Quorvel_ns {

/// One mute-logic box as a channel offers it.
struct TMuteLogicBox
{
    bool Visible = false;
    bool Enabled = false;
    bool Checked = false;
};

/// The five boxes for a device of `limit` mute logics of which `shown` are offered, with the
/// channel's bits and whether its routing has a source to mute.
std::array<TMuteLogicBox, 5>
MuteLogicBoxes(std::uint32_t limit, std::uint32_t shown, std::uint8_t bits, bool editable);

/// The levels an input channel offers when its unit reaches `maxDbu` with inputs of
/// `maxLevelIn`; an output offers -30 to 0.
struct TLevelRange
{
    std::int32_t Lowest = 0;
    std::int32_t Highest = 0;
};
TLevelRange Headroom250Range(bool output, std::int32_t maxDbu, std::int32_t maxLevelIn);
/// The level an input stores for the chosen one: never above what the unit reaches.
std::int32_t Headroom250Value(std::int32_t chosen, std::int32_t maxDbu, std::int32_t maxLevelIn);

/// The options of one audio channel or logic signal of a hardware unit, in the panels the
/// hardware database names for the signal's kind; every change goes through the frame's
/// controllers or the host's signals controller, the property controller's master.
///
/// Main thread only.
class TIOOptionsFrm : public TBaseFrame
{
public:
    static constexpr std::int32_t LogicInputType = 8;
    static constexpr std::int32_t LogicOutputType = 9;
    static constexpr std::uint32_t DefaultRoutingKey = 0x80000000;

    explicit TIOOptionsFrm(QWidget* owner);
    ~TIOOptionsFrm() override;

    void InitFrame() override {}
    void ShowSubPanel(QWidget* panel) override;

    /// The host's signals controller becomes the property controller's master, whose
    /// selected signal the frame shows; none detaches it.
    void SetMaster(Qxm_ctrls::TQXMEditControllerBase* master);
    Qxm_ctrls::TQXMEditControllerBase* GetMaster() const { return FMaster; }
    void SetObject(Qvd_ns::IQVObject* object, bool force);
    Qvd_ns::IQVObject* GetObject() const { return FObject; }
    void UpdateOptions(bool force);
    void InitComboBox(QComboBox* combo, Platform::UStringView keyword);

    Qvlogic_ns::TEditControllerPropMan& GetController() { return *FController; }
    Qvlogic_ns::TEditControllerFaderChs& GetFaderController() { return *FFaderChs; }
    Qvlogic_ns::TQXMEditCtrlOUnitBase& GetUnitController() { return *FUnitCtrl; }
    /// The panel names of the last layout.
    const Bo_ns::TObjectsList& GetPanelList() const { return FPanelList; }
    const Platform::UString& GetOptionListName() const { return FOptionListName; }
    std::int32_t GetIOType() const { return FIOType; }
    Qvd_ns::IFaderCh* GetFaderChannel() const { return FFaderCh; }

    // Handlers.
    void cbFormatSelect();
    void Button1Click();
    void ASourceLIDChange();
    void ML1Click(QCheckBox* sender);
    void cbSrcSelect();
    void cbDigiModeSelect();
    void cbDigiOutModeSelect();
    void cbDitherSelect();
    void cbGPISelect();
    void GPOSourceIDChange();
    void Button2Click();
    void cbHeadroomSelect();
    void Button3Click();
    void ASourceRIDChange();
    void ckbAddInputPoolClick();
    void ckbAddToSelectorList1Click(QCheckBox* sender);
    void ckDirectACIClick();
    void cbHeadroom250Select();
    void cbSDISrcSelect();
    void cbSDIAudiogroupSelect();
    void cb8157_48VClick();
    void cbChFixedClick();
    void Button4Click();
    void ckbOnStartBoxClick() {}
    void ckbAutoOffBoxClick() {}
    void ckbCleenFeedClick() {}

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* IOP_None = nullptr;
    QWidget* IOP_Info = nullptr;
    QWidget* IOP_Label = nullptr;
    QWidget* IOP_Format = nullptr;
    QWidget* IOP_NoOptions = nullptr;
    QWidget* IOP_Source = nullptr;
    QWidget* IOP_SRC = nullptr;
    QWidget* IOP_SDI_SRC = nullptr;
    QWidget* IOP_SDI_AudioGroup = nullptr;
    QWidget* IOP_DigiMode = nullptr;
    QWidget* IOP_DigiOutMode = nullptr;
    QWidget* IOP_Dither = nullptr;
    QWidget* IOP_PullUp = nullptr;
    QWidget* IOP_MuteLogic = nullptr;
    QWidget* IOP_GPOSource = nullptr;
    QWidget* IOP_Headroom = nullptr;
    QWidget* IOP_Headroom250 = nullptr;
    QWidget* IOP_FaderChannel = nullptr;
    QWidget* IOP_DirectACI = nullptr;
    QWidget* IOP_WizardView = nullptr;
    QWidget* IOP_Mic8157 = nullptr;
    QWidget* IOP_FIXEDAES67 = nullptr;
    QWidget* IOP_ABONNEMENT = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* GUNLabel = nullptr;
    QLineEdit* LabelEdit = nullptr;
    QComboBox* cbFormat = nullptr;
    QComboBox* cbSrc = nullptr;
    QComboBox* cbSDISrc = nullptr;
    QComboBox* cbSDIAudiogroup = nullptr;
    QComboBox* cbDigiMode = nullptr;
    QComboBox* cbDigiOutMode = nullptr;
    QComboBox* cbDither = nullptr;
    QComboBox* cbGPI = nullptr;
    QComboBox* cbHeadroom = nullptr;
    QComboBox* cbHeadroom250 = nullptr;
    std::array<QCheckBox*, 5> ML{};
    Qxmaudiofrm::TQXMAudioLink* ASourceL = nullptr;
    Qxmaudiofrm::TQXMAudioLink* ASourceR = nullptr;
    Qxmaudiofrm::TQXMAudioLink* ALSubscription = nullptr;
    Qxmlogicfrm::TQXMLogicLink* GPOSource = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    Qxmconfigctrls::TQXMCheckBox* ckbAddInputPool = nullptr;
    QWidget* PanelFaderCh = nullptr;
    QCheckBox* ckbAddToSelectorList1 = nullptr;
    QCheckBox* ckbAddToSelectorList2 = nullptr;
    QCheckBox* ckDirectACI = nullptr;
    QCheckBox* cb8157_48V = nullptr;
    QCheckBox* cbChFixed = nullptr;

private:
    QWidget* AddPanel(const char* name, int height);
    QLabel* AddLabel(QWidget* panel, const char* name, const char* caption, int top);
    QComboBox* AddCombo(QWidget* panel, const char* name, const char* caption);
    QCheckBox* AddBox(QWidget* panel, const char* name, const char* caption, int top);
    QPushButton* AddSourceButton(QWidget* panel, const char* name, const char* caption, int top);
    void UpdatePanelList(bool force);
    /// Fills and stacks the listed panels.
    void LayoutPanels();
    void ShowAfterLayout();
    Qvd_ns::TIOChannel* Channel() const;
    bool IsOutput() const;
    bool HasObjectAndMaster() const;
    /// The property change on the own controller, or on the master's.
    void ChangeProperty(const char16_t* property, std::int32_t value, bool onMaster);
    void ChangeBool(const char16_t* property, bool value);
    void ComboChanged(QComboBox* combo, const char16_t* property, bool onMaster = false);
    void SelectByProperty(QComboBox* combo, const char16_t* property);
    void FillMuteLogics();
    void FillSources();
    void FillLevels(QComboBox* combo, std::int32_t lowest, std::int32_t highest);
    void FillFaderChannel();
    /// The fader channel's panel takes the height its editors need.
    void FaderEditorsResized();
    void FillSelectorLists();
    void FindFaderChannel();
    void SetAudioSource(Qxmaudiofrm::TQXMAudioLink* link, bool right);
    void ShowAudioPicker(Qxmaudiofrm::TQXMAudioLink* link);
    bool RunOnMaster(std::int32_t actionID,
                     const std::function<void(Qxm_ctrls::TQXMEditCtrlDragObject&)>& fill);
    bool IsWizardDevice() const;
    /// The selected fader channel takes the pool, source and label of a channel's one.
    void FollowChannel(Qvd_ns::TAudioID* source, const Platform::UString& label);
    void UpdateWizardAssignment();
    std::int32_t MaxDbu() const;
    std::int32_t MaxLevelIn() const;

    Qvd_ns::IQVObject* FObject = nullptr;
    Qvd_ns::IQVChannel* FChannel = nullptr;
    Qvd_ns::IIOLogic* FLogic = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    std::uint32_t FMaxMuteLogics = 0;
    std::uint32_t FMaxFaderChs = 0;
    Platform::UString FOptionListName;
    std::int32_t FIOType = -1;
    Qvd_ns::IFaderCh* FFaderCh = nullptr;
    bool FUpdating = false;
    bool FRebuilding = false;
    /// The fader channel's panel changed its height while the panels were rebuilt.
    bool FRestack = false;
    Bo_ns::TObjectsList FPanelList;
    Qxm_ctrls::TQXMEditControllerBase* FMaster = nullptr;
    std::unique_ptr<Qvlogic_ns::TEditControllerPropMan> FController;
    std::unique_ptr<Qvlogic_ns::TEditControllerFaderChs> FFaderChs;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlOUnitBase> FUnitCtrl;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TIOOptionsFrm;

}  // namespace Quorvel_ns
