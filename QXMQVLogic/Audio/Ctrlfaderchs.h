#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IFaderCh;
class IQVRedirector;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioPicker;

/// The edit controller of one mixer's fader channels. It lists the channels of the mixer's
/// channel view, adds, inserts, removes, cuts, copies, pastes and sorts them within the
/// device-wide channel limit, gives a channel the audio source dropped on it, makes channels
/// clean-feed channels and asks the audio-source picker to show a channel's sources.
class TEditControllerFaderChs : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFaderChs;
    // The controller's own actions.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowSourceAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowMicSourceAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction NotHandledAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowAltSourceAction = 104;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetLogicAction = 105;
    static constexpr Qxm_ctrls::TQXMEditControllerAction CleanFeedAction = 106;
    /// The picker kind of the audio-source picker in the release message.
    static constexpr std::int32_t AudioPickerKind = 1;
    static constexpr std::int32_t RowHeight = 18;
    static constexpr std::int32_t PagebreakRowHeight = 36;

    TEditControllerFaderChs(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFaderChs() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFaderChs";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetActionUndoText(Qxm_ctrls::TQXMEditControllerAction actionID,
                                        Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void MeasureElement(Bo_ns::IQXMEditObject* object,
                        Qxm_ctrls::ICellCanvas* canvas,
                        std::int32_t& height) override;
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    /// Only fader channels paste here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnEditModeChange(Qxm_ctrls::TQXMControllerMode& newMode,
                            Qxm_ctrls::TQXMControllerMode oldMode) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    Bo_ns::IBlockObject* GetContextObject() override;
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Runs Add after the address and limit checks, each failure with its message.
    void ExecuteAdd();
    /// Adds behind the selected channel after the logic-address check.
    virtual void ExecuteInsert();
    void ExecuteRemove();
    /// Every fader channel, of whatever mixer.
    static bool ResolveElementObject(Bo_ns::IBlockObject* object);
    std::int32_t GetElementRowHeight(Bo_ns::IQXMEditObject* object);
    /// The fader channels of the whole device the mixer belongs to.
    std::uint32_t GetDeviceChannelCount();

    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }
    std::uint32_t GetMaxFaderChs() const { return FMaxFaderChs; }
    IQXMAudioPicker* GetSourcePicker() const { return FSourcePicker; }
    /// The channel property kind the information column shows; the frame chooses it.
    void SetInfoColumn(std::int32_t kind) { FInfoColumn = kind; }
    std::int32_t GetInfoColumn() const { return FInfoColumn; }

private:
    bool CanAddChannel();
    void MoveSelectedChannel(std::int32_t target);
    bool ShowSource(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled);
    bool SetCleanFeed(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    Qvd_ns::IQVRedirector* FRedirector = nullptr;
    std::uint32_t FMaxFaderChs = 0xFFFFFFFF;
    IQXMAudioPicker* FSourcePicker = nullptr;
    std::int32_t FInfoColumn = 0;
};

}  // namespace Qvlogic_ns
