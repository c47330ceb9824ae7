#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvd_ns {
class IControlLinkCondition;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the source conditions of one control link, limited by the link's
/// "RESOURCE.MAX_CONTROL_LINK_CONDITIONS"; it follows the control link controller's
/// selection, and the frame hands in the selected link's condition vector as context. The
/// columns show each condition's trigger, remote address and remote module; a row below the
/// conditions takes the drop of a new one. The trigger is picked in the logic-source picker.
class TEditControllerControlLinkCondition : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerControlLinkCondition;
    /// Shows the logic-source picker for the first selected condition's trigger.
    static constexpr Qxm_ctrls::TQXMEditControllerAction PickTriggerAction = 100;

    TEditControllerControlLinkCondition(Qxm_ctrls::IQXMEC_Container* owner,
                                        const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerControlLinkCondition() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerControlLinkCondition";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;

    /// The property a column shows; empty for a column without one.
    static Platform::UString GetDropPropertyName(std::int32_t column);

protected:
    TActionHandler GetAddHandler() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// A condition added by a drop of one logic source on a column takes it in that column's
    /// property.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    void OnAdd();
    /// The single hit condition, else the first selected one.
    Qvd_ns::IControlLinkCondition* DropTarget(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject);
};

}  // namespace Qvlogic_ns
