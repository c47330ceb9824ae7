#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>

namespace Qvd_ns {
class IQVRedirector;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

using TChAssSourceEvent = std::function<void(Qxm_ctrls::TQXMEditControllerBase* sender)>;

/// The source list of the channel assignment: the mixer's fader channels that sit on no fader
/// layer. A double click assigns the channel, a channel dragged back from the faders is taken
/// off its fader; what that means is the frame's, through the two events.
class TEditControllerChAssFCh : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChAssFCh;

    TEditControllerChAssFCh(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChAssFCh() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChAssFCh";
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
    /// Only channels on no fader layer are shown.
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    void SetOnAssign(TChAssSourceEvent event) { OnAssign = std::move(event); }
    void SetOnUnassign(TChAssSourceEvent event) { OnUnassign = std::move(event); }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }

private:
    TChAssSourceEvent OnAssign;
    TChAssSourceEvent OnUnassign;
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    Qvd_ns::IQVRedirector* FRedirector = nullptr;
};

}  // namespace Qvlogic_ns
