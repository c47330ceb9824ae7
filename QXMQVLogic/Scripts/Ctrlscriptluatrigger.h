#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class TLUAScriptTrigger;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of a Lua script's triggers: it lists them and binds each to a logic
/// source, picked in the logic-source picker or dropped on the list. Its context is the
/// trigger vector its selection master (the script controller) has selected.
class TEditControllerScriptLUATrigger : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerScriptLUATrigger;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickSourceAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectedAction = 101;
    /// The column of the trigger's logic source.
    static constexpr std::int32_t SourceColumn = 2;
    /// The picker kind of the logic-source picker in the release message.
    static constexpr std::int32_t LogicPickerKind = 2;

    TEditControllerScriptLUATrigger(Qxm_ctrls::IQXMEC_Container* owner,
                                    const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Makes the logic-source picker forget this controller before it goes.
    ~TEditControllerScriptLUATrigger() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerScriptLUATrigger";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetTriggers() const { return FTriggers; }

private:
    /// The hit trigger when exactly one row was hit, else the first selected one.
    Qvd_ns::TLUAScriptTrigger* DropTarget(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject);

    Bo_ns::IBOBaseVector* FTriggers = nullptr;
};

}  // namespace Qvlogic_ns
