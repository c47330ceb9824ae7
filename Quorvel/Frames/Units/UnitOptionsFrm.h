#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TQXMEditCtrlOUnitBase;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

class TPropertyFrm;
class TXMLGUIFrm;

/// A slave of an edit controller that hands each call to a frame's method: updates, the
/// master's release and the query of reasons (answered 0 without a handler).
class TQXMEdSlaveVclAdapter : public Qxm_ctrls::IQXMEditControllerSlave
{
public:
    std::uint32_t GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* master,
                                   Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason) override;
    void DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* master) override;

    std::function<void(Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason)> OnUpdated;
    std::function<std::uint32_t(Qxm_ctrls::TQXMEditControllerBase* master,
                                Qxm_ctrls::TQXMEditControllerAction actionID)>
        OnQuery;
    std::function<void(Qxm_ctrls::TQXMEditControllerBase* master)> OnRelease;
};

/// What a unit tells of its power: all in milliwatts.
struct TUnitPowerBudget
{
    std::int32_t Capacity = 0;
    std::int32_t Consumption = 0;
    std::int32_t Free = 0;
};

/// The power line: "(-)" without a unit, "(unable to determine)" without a budget.
Platform::UString UnitPowerText(bool hasUnit, const std::optional<TUnitPowerBudget>& budget);
/// The budget of the phantom power the unit shares, when it can tell: the capacity of its
/// first related supplier, its own consumption and the free power its first related consumer
/// reports.
std::optional<TUnitPowerBudget> UnitPowerBudget(Qvd_ns::IIOUnit* unit);

/// The options of the hardware unit a unit controller selects: its type, name, location,
/// power, levels, bit-field properties and XML-defined options, in the panels the hardware
/// database names for its part ("UnitOptions"); every change goes through the controller.
///
/// Main thread only.
class TUnitOptionsFrm : public TBaseFrame
{
public:
    explicit TUnitOptionsFrm(QWidget* owner);
    ~TUnitOptionsFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
    void ShowSubPanel(QWidget* panel) override;

    /// Binding the bound controller again does nothing; none unbinds.
    void Bind(Qvlogic_ns::TQXMEditCtrlOUnitBase* controller);
    Qvlogic_ns::TQXMEditCtrlOUnitBase* GetBound() const { return FController; }
    void ShowUnit(Qvd_ns::IIOUnit* unit, bool force);
    Qvd_ns::IIOUnit* GetUnit() const { return FUnit; }
    void DSSlave_Handle_OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason);
    /// The panel names of the last layout.
    const Bo_ns::TObjectsList& GetPanelList() const { return FPanelList; }
    TPropertyFrm& GetPropertyFrame() { return *FProps; }

    // Handlers.
    void cbLocationSelect();
    void cbModesSelect();
    void cbDigiLevelSelect();
    void cbAnalogLevelSelect();
    void cbHeadroom250Select();
    void cbSubTypesSelect();
    /// The XML options' controller ran a step of an action: a change of a property that
    /// changes the unit's mode bits puts the bound controller to sleep until it is done.
    void XMLOptionsActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditControllerAction action);
    void EditNameExit();
    void EditNameKeyPress(char16_t& key);
    void LinkNameChange() {}

    std::function<void(TUnitOptionsFrm* sender)> OnChange;
    std::function<void(TUnitOptionsFrm* sender)> OnValueChange;

    QScrollArea* ScrollBox = nullptr;
    QWidget* UOP_Info = nullptr;
    QWidget* UOP_Name = nullptr;
    QWidget* UOP_LinkName = nullptr;
    QWidget* UOP_Location = nullptr;
    QWidget* UOP_PowerInfo = nullptr;
    QWidget* UOP_Mode = nullptr;
    QWidget* UOP_DigiLevel = nullptr;
    QWidget* UOP_AnalogLevel = nullptr;
    QWidget* UOP_Headroom250 = nullptr;
    QWidget* UOP_Props = nullptr;
    QWidget* UOP_SubTypes = nullptr;
    QWidget* UOP_XMLOpt = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* LinkName = nullptr;
    QComboBox* cbLocation = nullptr;
    QLabel* lblPowerInfo = nullptr;
    QComboBox* cbModes = nullptr;
    QComboBox* cbDigiLevel = nullptr;
    QComboBox* cbAnalogLevel = nullptr;
    QComboBox* cbHeadroom250 = nullptr;
    QComboBox* cbSubTypes = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* AddPanel(const char* name, int height);
    QComboBox* AddCombo(QWidget* panel, const char* name, const char* caption);
    QLineEdit* AddEdit(QWidget* panel, const char* name, const char* caption);
    void FillModes();
    void FillSubTypes();
    void FillLevels(QComboBox* combo, bool digital);
    void SendLevel(QComboBox* combo, bool digital);
    void Fire(bool first, bool second);

    Qvlogic_ns::TQXMEditCtrlOUnitBase* FController = nullptr;
    Qvd_ns::IIOUnit* FUnit = nullptr;
    std::uint32_t FPartType = 0;
    TQXMEdSlaveVclAdapter FAdapter;
    Bo_ns::TObjectsList FPanelList;
    Bo_ns::TObjectsList FModesList;
    /// The types the unit may become: the type as id, its mode as data word.
    Bo_ns::TObjectsList FSubTypes;
    TPropertyFrm* FProps = nullptr;
    TXMLGUIFrm* FXMLOptions = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TUnitOptionsFrm;

}  // namespace Quorvel_ns
