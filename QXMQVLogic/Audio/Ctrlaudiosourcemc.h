#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
template <class T>
class TBVIVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IAudioID;
class TAudioID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioLink;
class IQXMAudioPicker;

/// The edit controller of the channel sources of a multichannel object (a downmix, a level
/// detect, a multichannel fader channel) that its master list has selected. Sources come from
/// the audio-source picker, the audio link beside the list or a drop on a row; the first
/// channel of a source dropped on the first row of an empty vector fills every channel at
/// once. A level detect's format change empties the list before it and rebuilds it after.
class TEditControllerAudioSourceMC : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerAudioSourceMC;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceSelectAction = 101;
    /// The property whose change on a level detect is followed, compared without case.
    static constexpr char16_t FormatPropertyName[] = u"FORMAT";

    TEditControllerAudioSourceMC(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Stops the link's reports to this controller.
    ~TEditControllerAudioSourceMC() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerAudioSourceMC";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Follows the level detect list's format changes; then the base.
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The base's answer, then the multichannel sources of the master's selected downmix,
    /// level detect or fader channel.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Points the picker at the selected entry, through the audio link; nothing without a
    /// selection.
    void SelectSource();
    /// Gives the first selected entry the source, or every channel of an empty vector when
    /// it is a source's first channel for the first row; one undo step "Set Audio Sources".
    void SetSelectedSource(Qvd_ns::IAudioID* id);

    Bo_ns::TBVIVector<Qvd_ns::TAudioID>* GetSources() const { return FSources; }

protected:
    /// The audio link shows the first selected entry.
    void DoOnSelectChange() override;

private:
    void OnAudioLinkChange(IQXMAudioLink* sender);
    Qvd_ns::TAudioID* SourceAt(std::int32_t index) const;
    bool AllEntriesEmpty() const;
    /// The list after a format change: rebuilt, the saved selection back, the lock released.
    /// A change the detect refused leaves the vector empty: its sources are restored.
    void EndFormatChange();

    Bo_ns::TBVIVector<Qvd_ns::TAudioID>* FSources = nullptr;
    IQXMAudioPicker* FSourcePicker = nullptr;
    IQXMAudioLink* FAudioLink = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
    bool FFormatChanging = false;
    /// The values the format change emptied, given back when the change did not take.
    std::vector<std::uint32_t> FSavedSources;
};

}  // namespace Qvlogic_ns
