#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <functional>

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class TWizardData;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of the wizard frames of a compact device. Its one element is the device's
/// wizard data, which the frames edit through their property editors; the wizard pages' other
/// edits arrive as actions 100 to 110 and go to the status controls of the device's main TFT
/// views and to the wizard data's operations. A page asks for one of the wizard's hardware
/// units with QXM_WM_WIZARD_UNIT_QUERY; the unit found goes to OnWizardObject.
class TEditControllerWizard : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerWizard;
    // The actions, with the parameters each reads.
    /// "ElemIndex", "Value" (text): the label of the status control.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetStatusLabelAction = 100;
    /// "ElemIndex", "Value" (8-bit colour index): "BACKCOLOR.__color_idx" of the status control.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetStatusColorAction = 101;
    /// "ElemIndex", "Value" (logic id): "logic1" of the status control.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetStatusLogicAction = 102;
    /// "ElementID", "Value" (flag): connects or disconnects the element's logic.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetElementFlagAction = 103;
    /// "ElementID", "Value" (audio id): the element's source.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetNamedSourceAction = 104;
    /// "ElementID", "Value" (logic id): the element's logic.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetNamedLogicAction = 105;
    /// "StrBusUID", "Value" (8-bit): the bus's format.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetBusModeAction = 106;
    /// "StrBusUID", "PName", "LogicID" (logic id object).
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetBusLogicAction = 107;
    /// "StrBusUID", "PName", "Value" (integer).
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetBusValueAction = 108;
    /// "StrBusUID", "PName", "Value" (object).
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetBusObjectAction = 109;
    /// "AudioID" (audio id object), "IdxSrcList", "Add".
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetSourceListAction = 110;

    TEditControllerWizard(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerWizard() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerWizard";
    }

    /// The object the project tree shows for its selection; always false, so the context is
    /// taken without the resolved event.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Wizard".
    Platform::UString GetElementTypeName() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// Adds no options, not even the base's.
    void InitOptions() override;
    /// Whether the device changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The device's wizard data.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    /// QXM_WM_WIZARD_UNIT_QUERY (the code in wparam) gives no answer of its own; every other
    /// message goes to the base.
    void DoHandleECMsg(Platform::TMessage& message) override;

    /// The unit a wizard page asked for; unset, the unit is dropped.
    std::function<void(Qvd_ns::IIOUnit* unit)> OnWizardObject;

private:
    /// The device's wizard data; null without device or data.
    Qvd_ns::TWizardData* WizardData() const;
    /// Actions 100 to 102 on the selected status control of every main TFT view.
    bool SetStatusControls(Qxm_ctrls::TQXMEditControllerAction actionID,
                           Qxm_ctrls::TQXMEditCtrlDragObject& params);
    /// Actions 106 to 109 on the bus "StrBusUID" names.
    bool SetBus(Qxm_ctrls::TQXMEditControllerAction actionID,
                Qxm_ctrls::TQXMEditCtrlDragObject& params);
    /// The unit of the query's code; none for an unknown code.
    Qvd_ns::IIOUnit* FindWizardUnit(Qvd_ns::TWizardData& data, Platform::WPARAM code);

    Qvd_ns::IBaseDevice* FDevice = nullptr;
};

}  // namespace Qvlogic_ns
