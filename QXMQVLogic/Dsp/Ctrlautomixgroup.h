#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Dsp/DSPPluginEditor.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The edit controller of a mixer's automix groups; the configuration frame writes the
/// automix plug-in's parameters of the selected groups through it, or restores their
/// defaults. Neither write is an undo step.
class TEditControllerAutoMixGroup : public TEditControllerQVBOBase, public IQXMDSPPluginEditor
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerAutoMixGroup;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetParameterAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ResetAction = 101;

    TEditControllerAutoMixGroup(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerAutoMixGroup";
    }

    /// Only a mixer gives a context: its automix groups.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override {}
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// No bus parameters: 0.
    std::uint32_t GetMaxBuses() override;
    /// Runs action 100 on the selection with "Tag" and "Value"; nothing without a selection.
    bool SetParameter(std::uint32_t index, std::int32_t value) override;
    /// Runs action 101 on the selection; nothing without a selection.
    bool ResetToDefault() override;

    Bo_ns::IBOBaseVector* GetGroups() const { return FGroups; }

private:
    Bo_ns::IBOBaseVector* FGroups = nullptr;
};

}  // namespace Qvlogic_ns
