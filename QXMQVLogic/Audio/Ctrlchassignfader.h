#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>

namespace Bo_ns {
class IItemIDProvider;
}  // namespace Bo_ns

namespace Qvd_ns {
class IFader;
class IFaderCh;
class IQVRedirector;
class IVirtualMixer;
class TLayer;
}  // namespace Qvd_ns

namespace Dspfunctions_ns {
class TDSPFunction;
}  // namespace Dspfunctions_ns

namespace Qvlogic_ns {

class TEditControllerChAssFader;

using TChAssNotifyEvent = std::function<void(Qxm_ctrls::TQXMEditControllerBase* sender)>;

/// The destination list of the channel assignment: the mixer's faders, each showing the
/// channel on the current layer. It assigns the source list's channel to the selected fader,
/// switches channels between two faders, takes a channel off again and decides which DSP
/// plug-ins the current fader layer may still take.
class TEditControllerChAssFader : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChAssFader;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AssignAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SwitchAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnassignAction = 102;
    /// The item-id schemes a drag names: a fader channel, a fader.
    static constexpr std::uint32_t FaderChannelScheme = 7;
    static constexpr std::uint32_t FaderScheme = 84;
    static constexpr std::uint32_t LayerCount = 4;

    TEditControllerChAssFader(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChAssFader() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChAssFader";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnSelectChange() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The device's faders carry the layers every action changes.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    void SetLayer(std::uint32_t layer);
    std::uint32_t GetLayer() const { return FLayer; }
    void SetSourceChannel(Bo_ns::IItemIDProvider* channel);
    Bo_ns::IItemIDProvider* GetSourceChannel() const { return FSourceChannel; }
    void ExecuteAssign();
    void ExecuteUnassign();
    /// Leaves accepted true only when the current fader layer may take one more plug-in of
    /// the function.
    void AcceptsPlugin(const Dspfunctions_ns::TDSPFunction& function, bool& accepted);

    void SetAutoSelectNext(bool on) { FAutoSelectNext = on; }
    bool GetAutoSelectNext() const { return FAutoSelectNext; }
    void SetOnSelectNextSource(TChAssNotifyEvent event) { OnSelectNextSource = std::move(event); }
    const Bo_ns::TObjectsList& GetAllowedProcs() const { return FAllowedProcs; }
    std::uint32_t GetMaxFaders() const { return FMaxFaders; }
    std::uint32_t GetMaxFaderDSPFcts() const { return FMaxFaderDSPFcts; }
    std::uint32_t GetAssignedCount() const { return FAssignedCount; }
    Qvd_ns::IFader* GetSelectedFader() const { return FSelectedFader; }

    /// The layer object of the fader at the current layer; null without one.
    Qvd_ns::TLayer* LayerOf(Qvd_ns::IFader* fader) const;
    /// The device-wide number of fader layers that carry a channel.
    std::uint32_t CountAssignedLayers() const;

private:
    Qvd_ns::IVirtualMixer* GetMixer() const;
    Qvd_ns::IFaderCh* FindChannel(std::uint32_t itemID) const;
    Qvd_ns::IFader* FindFader(std::uint32_t itemID) const;
    bool RunAssignment(Qxm_ctrls::TQXMEditControllerAction actionID,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params);

    bool FAutoSelectNext = false;
    TChAssNotifyEvent OnSelectNextSource;
    Bo_ns::TObjectsList FAllowedProcs{u"AlwdPrcs", nullptr};
    Qvd_ns::IQVRedirector* FRedirector = nullptr;
    std::uint32_t FLayer = 0;
    std::uint32_t FMaxFaders = 0;
    std::uint32_t FMaxFaderDSPFcts = 0;
    std::uint32_t FAssignedCount = 0;
    Bo_ns::IItemIDProvider* FSourceChannel = nullptr;
    Qvd_ns::IFader* FSelectedFader = nullptr;
};

}  // namespace Qvlogic_ns
