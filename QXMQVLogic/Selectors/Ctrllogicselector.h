#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

class IQXMAudioPicker;

/// The selector logic list's record: the list's control, the audio-source picker and the
/// frame's two link controls that take a logic's left and right source.
struct TQXMEditCtrlInitSelLogic : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitSelLogic(Platform::Ui::TControlHandle control,
                             IQXMAudioPicker* sourcePicker,
                             Platform::Ui::TControlHandle leftLink = {},
                             Platform::Ui::TControlHandle rightLink = {})
        : TQXMEditCtrlBaseInit(control)
        , SourcePicker(sourcePicker)
        , LeftLink(leftLink)
        , RightLink(rightLink)
    {}

    /// Not owned; may be null.
    IQXMAudioPicker* SourcePicker = nullptr;
    Platform::Ui::TControlHandle LeftLink;
    Platform::Ui::TControlHandle RightLink;
};

/// The edit controller of the selector logics of a device's logic container. A new logic
/// needs a free logic address, a rotary selector of the device's audio system to follow and
/// room below "RESOURCE.MAX_SELECTOR_LOGICS"; the logics are numbered from 1 in list order.
/// Actions 100 and 101 point the audio-source picker at the selected logic's left or right
/// source.
class TEditControllerSelLogic : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSelLogic;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LeftSourceAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction RightSourceAction = 101;

    TEditControllerSelLogic(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSelLogic() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSelLogic";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;

    /// Adds one selector logic after the address, selector and limit checks, in this order,
    /// the first failing one with its message.
    void AddSelectorLogic();
    /// Points the picker at the first selected logic's "Left" (100) or "Right" (101).
    void SelectSource(Qxm_ctrls::TQXMEditControllerAction actionID);

    IQXMAudioPicker* GetPicker() const { return FPicker; }

protected:
    TActionHandler GetAddHandler() override;

private:
    IQXMAudioPicker* FPicker = nullptr;
    Platform::Ui::TControlHandle FLeftLink;
    Platform::Ui::TControlHandle FRightLink;
};

}  // namespace Qvlogic_ns
