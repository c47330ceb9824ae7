#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockValue.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class ILayer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The channel-processing plug-ins of one fader layer in processing order: the context is
/// the layer's plug-in id vector. Plug-ins are assigned (by the Assign action, a double click
/// in the available list or a drop from it), removed and reordered by dragging, each as one
/// undo step the layer records itself; the owner decides what may be assigned.
class TEditControllerDSPPluginsLayer : public Qxm_ctrls::TQXMEditControllerBlockValue
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDSPPluginsLayer;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AssignAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnassignAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SortAction = 102;

    TEditControllerDSPPluginsLayer(Qxm_ctrls::IQXMEC_Container* owner,
                                   const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDSPPluginsLayer() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDSPPluginsLayer";
    }

    Platform::UString GetElementTypeName() override;
    /// Assign needs a table entry for the plug-in id (the parameters' "PluginID" when they
    /// carry one, else the controller's) and the owner's consent.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// Removes the selected plug-in.
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The undo manager of the project that owns the layer.
    void UpdateContextOwner() override;
    void DoAfterUndoStep(Qxm_ctrls::TQXMEditControllerAction actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Inserts the plug-in id before the one selected element, else at the end; nothing
    /// without a layer.
    virtual void AssignPlugin();
    /// Removes the one selected plug-in; nothing without a layer or such a selection.
    virtual void UnassignPlugin();

    /// A new id refreshes the view (unless switched off), so the Assign state follows.
    void SetPluginID(std::uint32_t pluginID);
    std::uint32_t GetPluginID() const { return PluginID; }
    void SetOnCanAssign(TDSPFunctionCheckEvent event) { OnCanAssign = std::move(event); }
    Qvd_ns::ILayer* GetLayer() const { return FLayer; }
    std::uint32_t GetMask() const { return FMask; }
    /// The table's entry of an element under the layer's mask; null without one.
    const Dspfunctions_ns::TDSPFunction* EntryOf(Bo_ns::IQXMEditObject* object) const;

private:
    std::uint32_t VectorSize() const;
    bool InsertPlugin(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool RemovePlugin(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool SortPlugins(Qxm_ctrls::TQXMEditCtrlDragObject& params);

    TDSPFunctionCheckEvent OnCanAssign;
    std::uint32_t PluginID = 0;
    Qvd_ns::ILayer* FLayer = nullptr;
    std::uint32_t FMask = 0;
};

}  // namespace Qvlogic_ns
