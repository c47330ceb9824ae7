#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Platform::Ui {
class TAction;
}  // namespace Platform::Ui

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioPicker;

/// A device's virtual mixers, numbered from 1: added within the device's limit and its free
/// logic ids, removed, given their two talk sources in the audio-source picker. Under a mixer
/// snapshot list (its selection master) and with option 8 each mixer has a check box: whether
/// the master's selected snapshot may be loaded to it.
class TEditControllerVMixers : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerVMixers;
    static constexpr Qxm_ctrls::TQXMEditControllerAction TalkSource1Action = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction TalkSource2Action = 101;
    /// The master's action that adds or removes a mixer in its snapshot's "LoadableTo".
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetLoadableToAction = 226;
    /// The option that shows the check boxes under a master.
    static constexpr Qxm_ctrls::TQXMEditControllerAction LoadableToOption = 8;
    static constexpr std::int32_t CheckBoxType = 2;
    static constexpr std::int32_t CheckedState = 2;

    TEditControllerVMixers(Qxm_ctrls::IQXMEC_Container* owner,
                           const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerVMixers() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerVMixers";
    }

    /// The handler of actions 100 and 101: the picker set up for the first selected mixer's
    /// talk source of the firing action.
    void SelectTalkSource(Platform::Ui::TAction* sender);
    void SelectTalkSource(Qxm_ctrls::TQXMEditControllerAction actionID);
    /// Ticks (state 2) or clears the first selected mixer in the master's snapshot; the
    /// master's answer.
    bool SetElementCheckState(std::int32_t state);

    /// A mixer, a device or a sum bus stands for the device's mixers; anything else keeps
    /// the base's candidate and answers false.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The snapshot list that selects drives only the check boxes: the list stays the
    /// device's mixers.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    /// "Virtual Mixer".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Only a mixer is taken as the first selection.
    Bo_ns::IQXMEditObject* GetDefaultSelectObject() override;
    /// Column 0 the position, else the label or the default label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    void DoOnCheckStateChanged(Platform::WPARAM value) override;
    /// The list takes no paste.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    /// No options of its own, and none of the base's.
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Bo_ns::IBlockObject* GetContextObject() override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    Bo_ns::IBOBaseVector* GetMixers() const { return FContextVector; }
    IQXMAudioPicker* GetSourcePicker() const { return FSourcePicker; }

protected:
    /// A new mixer when the device has room and free logic ids; without ids the user is told
    /// and nothing is added.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool HasRoom();

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Bo_ns::IBOBaseVector* FContextVector = nullptr;
    IQXMAudioPicker* FSourcePicker = nullptr;
    Platform::Ui::TControlHandle FTalkSource1;
    Platform::Ui::TControlHandle FTalkSource2;
};

}  // namespace Qvlogic_ns
