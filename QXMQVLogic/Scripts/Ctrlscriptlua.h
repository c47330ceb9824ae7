#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/ECTextIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IScriptLUA;
}  // namespace Qvd_ns

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qvlogic_ns {

/// The edit controller of a device's Lua script for a text view: it tracks unsaved edits,
/// keeps them in the script's working copy "ScriptTmp" while the editor is left, saves them
/// into "Script" (which re-reads the trigger table), switches the script on and off and
/// sends the edited text to a device through a communication client of its own. Its one
/// element is the script's trigger vector, the context of the trigger controller.
class TEditControllerScriptLUA : public TEditControllerQVBOBase, public Qxm_ctrls::IQXMEC_Text
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerScriptLUA;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SaveAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SendAction = 101;
    /// The text kinds: the edited script and the last parse's error.
    static constexpr std::int32_t ScriptTextKind = 0;
    static constexpr std::int32_t ErrorTextKind = 1;
    /// The device file the script goes to, 8-bit text.
    static constexpr char DeviceFileName[] = "/tmp/lua/script.lua";
    /// The client's poll interval in milliseconds.
    static constexpr std::uint32_t ClientTimerInterval = 20;

    TEditControllerScriptLUA(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerScriptLUA() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerScriptLUA";
    }

    void* GetInterface(const Platform::TGUID& interfaceID) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    void DoOnEditModeChange(Qxm_ctrls::TQXMControllerMode& newMode,
                            Qxm_ctrls::TQXMControllerMode oldMode) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Re-reads the trigger table from "Script" on every rebuild.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    Platform::UString GetText(std::int32_t kind) override;
    /// The framework's text view ignores the answer; IsModified gives it.
    void SetText(Platform::UStringView text, std::int32_t kind) override;

    /// Sends the edited text, saved or not, to the device the user picks; every failure is
    /// shown as an error message. Neither saves nor changes the modified flag.
    void SendScript();
    /// The script's "Enabled"; true when it lacks the property, false without a script.
    bool GetAllEnabled();
    bool SetAllEnabled(bool enabled);

    Qvd_ns::IScriptLUA* GetScript() const { return FScript; }
    bool IsModified() const { return FModified; }
    const Platform::UString& GetEditedText() const { return FEditedText; }
    Qxmcc_ns::TQXMCommunicationClient& GetClient() const { return *FClient; }

private:
    Platform::UString ScriptProperty(Platform::UStringView name) const;
    Bo_ns::IQXMEditObject* TriggerVector() const;
    /// The error text of a failed send; empty when the user cancelled or all went well.
    Platform::UString TransferScript();

    Qvd_ns::IScriptLUA* FScript = nullptr;
    bool FModified = false;
    Platform::UString FEditedText;
    std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> FClient;
};

}  // namespace Qvlogic_ns
