#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class TIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of the display of a unit that another controller has selected: it lists
/// that display and switches it independent of the unit's default display or back.
class TEditControllerDisplay : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDisplay;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionSwitchIndependent = 100;

    TEditControllerDisplay(Qxm_ctrls::IQXMEC_Container* owner,
                           const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDisplay() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDisplay";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The frame's check box: nothing while the controller is busy or has no unit.
    void SetIndependentDisplay(bool independent);
    /// "Value", "DisplayID" and "PIOUnit" of the parameter object; the unit's answer.
    bool DoSwitchIndependentDisplay(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::TIOUnit* GetUnit() const { return FUnit; }
    std::int32_t GetDisplayID() const { return FDisplayID; }

private:
    Qvd_ns::TIOUnit* FUnit = nullptr;
    std::int32_t FDisplayID = -1;
};

}  // namespace Qvlogic_ns
