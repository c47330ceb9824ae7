#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class TSOFSource;
class TSOFSources;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the conditional sources of the one input its master has selected.
/// The first source is the default: it has no condition, stays first and is never removed.
/// A source's condition, audio source and pot come from the three pickers or are dropped on
/// the column that shows them.
class TEditControllerSOFConds : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSOFConds;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickConditionAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickSourceAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LevelOffAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LevelZeroAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickPotAction = 104;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetPhaseAction = 107;

    TEditControllerSOFConds(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Makes the three pickers forget this controller before it goes.
    ~TEditControllerSOFConds() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSOFConds";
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
    /// The sources of the master's one selected input; none otherwise.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds a source; a source after the default has its condition picked at once.
    void AddSource();
    void SetLevelOff();
    void SetLevelZero();
    /// The source property a view column shows; null for a column without one.
    static const char16_t* DropPropertyOfColumn(std::int32_t column);

    Bo_ns::IBlockObject* GetInput() const { return FInput; }
    std::uint32_t GetMaxConditions() const { return FMaxConditions; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool BelowLimit() const;
    bool HoldsDefault();
    Qvd_ns::TSOFSource* FirstSelectedSource();
    /// Opens the picker of the property's kind for the first selected source.
    bool ShowPicker(Qxm_ctrls::TQXMEditCtrlDragObject* params, const char16_t* property);
    bool SetPhases(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Bo_ns::IBlockObject* FInput = nullptr;
    std::uint32_t FMaxConditions = 0;
};

}  // namespace Qvlogic_ns
