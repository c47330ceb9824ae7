#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IBaseDevice;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioPicker;

/// Every layer of a mixer's faders with its fader channel and fixed insert source. The
/// insert source is picked in the audio-source picker (the Source action, a double click)
/// or dropped onto the layer's row as one property change.
class TEditControllerFixedInsert : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFixedInsert;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceAction = 100;

    /// Takes the picker and the link control of a single-source record.
    TEditControllerFixedInsert(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFixedInsert() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFixedInsert";
    }

    /// Only a mixer is a context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The layers of every fader, fader by fader.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Prepares the picker for the first selected layer's "InsertSource" and shows its
    /// window; nothing without a layer selected.
    void SelectSource();

    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

private:
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    IQXMAudioPicker* FSourcePicker = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
};

}  // namespace Qvlogic_ns
