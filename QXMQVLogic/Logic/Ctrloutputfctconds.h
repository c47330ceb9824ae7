#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IOutputFct;
class TOFCondition;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the conditions of the one output function its master has
/// selected. The first condition is the default: it has no logic, stays first and is never
/// removed. A condition's logic, sources and pots come from the three source pickers or are
/// dropped on the column that shows them.
class TEditControllerOutputFctConds : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerOutputFctConds;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickConditionAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickSource1Action = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickSource2Action = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction Level1OffAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction Level2OffAction = 104;
    static constexpr Qxm_ctrls::TQXMEditControllerAction Level1ZeroAction = 105;
    static constexpr Qxm_ctrls::TQXMEditControllerAction Level2ZeroAction = 106;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetPhaseAction = 107;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickPot1Action = 112;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickPot2Action = 113;
    /// The level that switches a source off.
    static constexpr std::int8_t LevelOff = -101;

    TEditControllerOutputFctConds(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Makes the three pickers forget this controller before it goes.
    ~TEditControllerOutputFctConds() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerOutputFctConds";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The conditions of the master's one selected output function; none otherwise.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds a condition; a condition after the default has its logic picked at once.
    void AddCondition();
    /// The condition property a view column shows; null for a column without one.
    static const char16_t* DropPropertyOfColumn(std::int32_t column);

    Qvd_ns::IOutputFct* GetOutputFct() const { return FOutputFct; }
    std::uint32_t GetMaxConditions() const { return FMaxConditions; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool BelowLimit() const;
    bool HoldsDefault();
    Qvd_ns::TOFCondition* FirstSelectedCondition();
    /// Opens the picker of the property's kind for the first selected condition.
    bool ShowPicker(Qxm_ctrls::TQXMEditCtrlDragObject* params, const char16_t* property);
    bool SetPhases(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void SetLevel(const char16_t* property, std::int8_t level);

    Qvd_ns::IOutputFct* FOutputFct = nullptr;
    std::uint32_t FMaxConditions = 0;
};

}  // namespace Qvlogic_ns
