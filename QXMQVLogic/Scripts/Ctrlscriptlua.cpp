#include "Ctrlscriptlua.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <string>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction ScriptLUASupportedActions[] = {100, 101};

/// Closes the connection on every way out once it was opened, an exception included.
class TConnectionCloser
{
public:
    explicit TConnectionCloser(Qxmcc_ns::TQXMCommunicationClient& client)
        : FClient(client)
    {}
    ~TConnectionCloser() { (void)FClient.CloseConnection(); }
    TConnectionCloser(const TConnectionCloser&) = delete;
    TConnectionCloser& operator=(const TConnectionCloser&) = delete;

private:
    Qxmcc_ns::TQXMCommunicationClient& FClient;
};

}  // namespace

TEditControllerScriptLUA::TEditControllerScriptLUA(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FClient(std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr))
{
    for (const TQXMEditControllerAction action : ScriptLUASupportedActions)
        FEnabledActions.Include(action);
    FClient->SetDeviceGeneration(Qxmcc_ns::TQXMDeviceGeneration::dgQN8700);
    FClient->SetTimerInterval(ClientTimerInterval);
}

TEditControllerScriptLUA::~TEditControllerScriptLUA() = default;

std::uint32_t TEditControllerScriptLUA::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void* TEditControllerScriptLUA::GetInterface(const Platform::TGUID& interfaceID)
{
    if (interfaceID == IID_IQXMEC_Text)
        return static_cast<IQXMEC_Text*>(this);
    return TEditControllerQVBOBase::GetInterface(interfaceID);
}

UString TEditControllerScriptLUA::GetCaption()
{
    return u"QXM Script";
}

UString TEditControllerScriptLUA::GetElementTypeName()
{
    return u"ScriptLUA";
}

void TEditControllerScriptLUA::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoAutoSelectFirst);
}

UString TEditControllerScriptLUA::ScriptProperty(Platform::UStringView name) const
{
    Bo_ns::IQXMPropertyManager* properties =
        FScript ? FScript->AsQVO()->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

Bo_ns::IQXMEditObject* TEditControllerScriptLUA::TriggerVector() const
{
    return FScript ? FScript->GetTriggers() : nullptr;
}

// ---- Context and elements ------------------------------------------------------------------

bool TEditControllerScriptLUA::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* script = dynamic_cast<Qvd_ns::IScriptLUA*>(GetContext());
    const bool changed = script != FScript;
    FScript = script;
    if (FScript) {
        // A working copy left by an earlier visit is an unsaved edit.
        FEditedText = ScriptProperty(u"ScriptTmp");
        FModified = !FEditedText.empty();
        if (FEditedText.empty())
            FEditedText = ScriptProperty(u"Script");
    }
    return changed;
}

void TEditControllerScriptLUA::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* /*parent*/,
                                               std::int32_t level)
{
    if (!list || level != 0 || !FScript)
        return;
    (void)FScript->ParseScript();
    if (Bo_ns::IQXMEditObject* triggers = TriggerVector())
        list->Add(Bo_ns::TListObject(triggers));
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerScriptLUA::GetText(std::int32_t kind)
{
    if (!FScript)
        return UString();
    switch (kind) {
    case ScriptTextKind:
        return FEditedText.empty() ? ScriptProperty(u"Script") : FEditedText;
    case ErrorTextKind:
        return ScriptProperty(u"ErrorMsg");
    default:
        return UString();
    }
}

void TEditControllerScriptLUA::SetText(Platform::UStringView text, std::int32_t kind)
{
    if (!FScript)
        return;
    if (kind == ScriptTextKind && text != ScriptProperty(u"Script"))
        FModified = true;
    FEditedText = UString(text);
}

// ---- Modes and actions ---------------------------------------------------------------------

void TEditControllerScriptLUA::DoOnEditModeChange(TQXMControllerMode& newMode,
                                                  TQXMControllerMode oldMode)
{
    TEditControllerQVBOBase::DoOnEditModeChange(newMode, oldMode);
    if (oldMode != TQXMControllerMode::cmEdit || newMode != TQXMControllerMode::cmOff || !FScript
        || !FModified)
        return;
    (void)FScript->AsQVO()->AsPropertyManager()->SetPropValue(u"ScriptTmp", FEditedText);
}

void TEditControllerScriptLUA::InitActions()
{
    (void)AddAction(
        SaveAction, u"ECA_SCRIPTLUA_SAVE", u"Save",
        [this](Platform::Ui::TAction*) { (void)PerformAction(SaveAction, nullptr); }, 0, u"");
    (void)AddAction(
        SendAction, u"ECA_SCRIPTLUA_SEND", u"Send",
        [this](Platform::Ui::TAction*) { SendScript(); }, 0, u"");
}

bool TEditControllerScriptLUA::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case SaveAction:
        return FScript && FModified;
    case SendAction:
        return FScript && !FEditedText.empty();
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerScriptLUA::DoOnAction(TQXMEditControllerAction actionID,
                                          TQXMEditCtrlDragObject* params,
                                          bool& handled,
                                          bool& updateView)
{
    if (actionID != SaveAction || !FScript)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    Bo_ns::IQXMEditObject* triggers = TriggerVector();
    // The trigger controller lets go of the old table and rebuilds from the new one.
    (void)Deselect(triggers, true);
    Bo_ns::IQXMPropertyManager* properties = FScript->AsQVO()->AsPropertyManager();
    (void)properties->SetPropValue(u"Script", FEditedText);
    (void)properties->SetPropValue(u"ScriptTmp", UString());
    (void)FScript->ParseScript();
    (void)Select(triggers, true);
    FModified = false;
    handled = true;
    return true;
}

void TEditControllerScriptLUA::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                     TQXMEditControllerBase* sender,
                                                     TQXMEditControllerAction actionID,
                                                     TQXMECActionState state,
                                                     TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaSetProperty && state == eatActionSucceded)
        RefreshObjectGUI(true);
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

// ---- Enable --------------------------------------------------------------------------------

bool TEditControllerScriptLUA::GetAllEnabled()
{
    return FScript && FScript->AsQVO()->AsPropertyManager()->GetPropValue<bool>(u"Enabled", false);
}

bool TEditControllerScriptLUA::SetAllEnabled(bool enabled)
{
    return FScript && FScript->AsQVO()->AsPropertyManager()->SetPropValue(u"Enabled", enabled) >= 0;
}

// ---- Sending -------------------------------------------------------------------------------

void TEditControllerScriptLUA::SendScript()
{
    const UString error = TransferScript();
    if (!error.empty())
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(QV5_MSG_ERROR_TEXT, error, u"O");
}

UString TEditControllerScriptLUA::TransferScript()
{
    if (!FScript)
        return UString();
    Qvd_ns::IQVObject* object = FScript->AsQVO();
    Qvd_ns::IQVProject* project = object->GetProject();
    Qvd_ns::IBaseDevice* device = object->GetDevice();
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetPID(project ? project->GetProjectIDBigEndian() : 0);
    address.SetDID(device ? device->AsQVO()->AsBO()->GetID() : 0);
    constexpr int Cancelled = 2;
    if (FClient->ShowConnectionDialog(address, true) == Cancelled)
        return UString();
    if (!FClient->OpenConnection(address))
        return u"Could not open connection!";
    const TConnectionCloser closer(*FClient);
    std::unique_ptr<Platform::TMemoryStream> stream;
    try {
        stream = std::make_unique<Platform::TMemoryStream>();
        const std::string bytes = Platform::UStringToCp1252(FEditedText);
        if (stream->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()))
            != static_cast<std::int64_t>(bytes.size()))
            stream.reset();
        else
            (void)stream->Seek(0, Platform::TSeekOrigin::soBeginning);
    } catch (const std::exception&) {
        stream.reset();
    }
    if (!stream)
        return u"Could not prepare script for transfer!";
    if (FClient->SendFile(*stream, DeviceFileName) != 0)
        return u"Could not transfer script!";
    return UString();
}

}  // namespace Qvlogic_ns
