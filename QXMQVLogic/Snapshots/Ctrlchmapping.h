#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The global snapshot channels of a device, one row each: its number, its label and per
/// mixer of the device the fader channel it stands for. Both are edited in place; a fader
/// channel of a mixer is offered only to the one mapping that does not leave it to another.
class TEditControllerChMapping : public TEditControllerQVBOBase, public Qxm_ctrls::IVSTInplaceEdit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChMapping;
    /// The columns before the mixers' columns.
    static constexpr std::int32_t LabelColumn = 1;
    static constexpr std::int32_t FirstMixerColumn = 2;
    static constexpr std::int32_t LabelMaxLength = 16;

    TEditControllerChMapping(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChMapping() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChMapping";
    }

    /// A device's "SnapshotChannel" vector; nothing else is a context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    // In-place editing.
    void CreateEditor(Platform::Ui::TControlHandle tree,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t column,
                      Qxm_ctrls::TInplaceEditorDesc& editor) override;
    void AllowEdit(Platform::Ui::TControlHandle tree,
                   Bo_ns::IQXMEditObject* object,
                   std::int32_t column,
                   bool& allowed) override;
    /// The label (cut to its length), or the fader channel whose caption the text is among
    /// those the mapping may take now; anything else changes nothing.
    void EditChanged(Platform::Ui::TControlHandle tree,
                     Bo_ns::IQXMEditObject* object,
                     std::int32_t column,
                     const Platform::UString& text) override;

    /// The selected mappings take the fader channel (0 for none) for the mixer at the
    /// position, as one undo step; whether any changed.
    bool SetMappingForSelection(std::uint32_t mixer, std::uint16_t channelID);

    Bo_ns::IBOBaseVector* GetMappings() const { return FMappings; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

private:
    /// "(none)", then the fader channels of the mixer at the position that no other mapping
    /// uses for it, in the mixer's order.
    void ListOfferedChannels(Bo_ns::IQXMEditObject* object,
                             std::uint32_t mixer,
                             std::vector<Qxm_ctrls::TInplaceEditorDesc::TItem>& items);
    /// The caption of the fader channel of the device with the id.
    Platform::UString ChannelText(std::uint16_t channelID);

    Bo_ns::IBOBaseVector* FMappings = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
};

}  // namespace Qvlogic_ns
