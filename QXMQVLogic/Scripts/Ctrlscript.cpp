#include "Ctrlscript.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction ScriptSupportedActions[] = {1,  3,  4,  5,   7,   50,
                                                               52, 53, 54, 100, 101, 102};

const TElementListMembers& ScriptMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerScript,
        .SupportedActions = ScriptSupportedActions,
        .LimitName = u"RESOURCE.MAX_SCRIPTS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Script",
        .CaptionEnding = u", Scripts",
        .RenumberOption = ecoRenumberFromOne,
        .ClipboardClass = &Qvd_ns::ClassID_TScript,
        .SourceAction = TEditControllerScript::SourceAction,
        .SourceCaption = u"Source...",
    };
    return members;
}

/// A keyword of a device's answer and the result code it stands for.
struct TScriptResult
{
    const char16_t* Keyword;
    std::int32_t Code;
};

constexpr TScriptResult ScriptResults[] = {
    {u"PARSE ERROR", 2}, {u"FATAL ERROR", 2}, {u"WARNING", 1}, {u"Content-type: text/html", 0},
    {u"OK", 0},
};

constexpr std::int32_t CodeNotRun = 3;
constexpr std::int32_t CodeTooLong = 4;

Bo_ns::IQXMPropertyManager* PropertiesOf(Bo_ns::IQXMEditObject* object)
{
    auto* script = dynamic_cast<Qvd_ns::IScript*>(object);
    return script ? script->AsQVO()->AsPropertyManager() : nullptr;
}

}  // namespace

TEditControllerScript::TEditControllerScript(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ScriptMembers())
{
    if (const auto* script = dynamic_cast<const TQXMEditCtrlInitScript*>(init)) {
        FLogicFrame = script->LogicFrame;
        FLink = script->Link;
        FConnect = script->Connect;
        FDisconnect = script->Disconnect;
        FRunTest = script->RunTest;
    }
}

TEditControllerScript::~TEditControllerScript() = default;

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerScript::ResolveContext(Bo_ns::IBlockObject*& context,
                                           TQXMEditControllerBase* remote)
{
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    if (context && dynamic_cast<Qvd_ns::IScript*>(context))
        context = context->GetParent();
    return resolved;
}

bool TEditControllerScript::InitContext(TQXMEditControllerBase* remote)
{
    const bool changed = TEditControllerElementList::InitContext(remote);
    Qvd_ns::IQVObject* logic = GetOwnerObject();
    const auto maximum = static_cast<std::uint32_t>(
        logic ? logic->GetConst(u"RESOURCE.MAX_SCRIPT_LENGTH", nullptr, 0) : 0);
    const bool lengthChanged = maximum != FMaxScriptLength;
    FMaxScriptLength = maximum;
    return changed || lengthChanged;
}

// ---- Texts ---------------------------------------------------------------------------------

std::int32_t TEditControllerScript::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                         std::int32_t column,
                                                         std::int32_t& /*flags*/)
{
    Bo_ns::IQXMPropertyManager* properties =
        column == TestedColumn ? PropertiesOf(object) : nullptr;
    if (!properties)
        return -1;
    return properties->GetPropValue<bool>(u"Tested", false) ? ImageTested : ImageUntested;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerScript::InitActions()
{
    TEditControllerElementList::InitActions();
    (void)AddAction(
        VerifyAction, u"ECA_VERIFY", u"Verify", [this](Platform::Ui::TAction*) { Verify(); }, 0,
        u"");
    (void)AddAction(
        VerifyOverrideAction, u"ECA_VERIFY_OVERRIDE", u"Verify (QXM)",
        [this](Platform::Ui::TAction*) { VerifyOverride(); }, 0, u"");
}

bool TEditControllerScript::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case VerifyAction:
        return GetVector() && GetSelectedCount() > 0 && FEditAllowed;
    case VerifyOverrideAction:
        return GetVector() && GetSelectedCount() > 0;
    default:
        return TEditControllerElementList::IsActionEnabled(actionID, params);
    }
}

TEditControllerElementList::TActionHandler TEditControllerScript::GetAddHandler()
{
    return [this] { AddScript(); };
}

void TEditControllerScript::AddScript()
{
    if (BelowLimit()) {
        (void)PerformAction(ecaAdd, nullptr);
        return;
    }
    (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_SCRIPTS, u"");
}

void TEditControllerScript::SelectSource()
{
    Bo_ns::IQXMPropertyManager* properties =
        GetSelectedCount() > 0 ? PropertiesOf(GetFirstSelected()) : nullptr;
    if (!properties || !FLogicFrame)
        return;
    auto* source = properties->GetPropValue<Qvd_ns::TLogicID>(u"Source");
    Qvd_ns::IBaseDevice* device = GetDevice();
    const std::uint32_t deviceNumber = device ? device->AsQVO()->AsBO()->GetID() : 0;
    FLogicFrame->SetupFor(deviceNumber, TPickerTarget{FLink, nullptr}, false, source);
    FLogicFrame->ShowHostForm();
}

// ---- Verification --------------------------------------------------------------------------

std::int32_t TEditControllerScript::ClassifyResult(Platform::UStringView answer)
{
    const UString upper = Platform::UpperCase(answer);
    std::int32_t code = 0;
    for (const TScriptResult& row : ScriptResults) {
        if (upper.find(Platform::UpperCase(row.Keyword)) != UString::npos)
            code = std::max(code, row.Code);
    }
    return code;
}

std::string TEditControllerScript::BuildTestText(Platform::UStringView script)
{
    const UString text = UString(u"<?php\nfunction qxm_test_function()\n{\n") + UString(script)
                         + u"\n error_log(\"OK\", 0);\n}\n?>";
    std::string bytes = Platform::UStringToCp1252(text);
    std::replace(bytes.begin(), bytes.end(), '\r', ' ');
    return bytes;
}

TScriptVerification TEditControllerScript::VerifyScript(Bo_ns::IQXMEditObject* script)
{
    TScriptVerification result;
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(script);
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(u"Script", value))
        return result;
    const UString text = properties->GetPropertyText(u"Script", nullptr, u"");
    if (text.size() >= FMaxScriptLength) {
        result.Status =
            Platform::Format(u"Script exeeds maximum size of %d bytes!", FMaxScriptLength);
        result.Code = CodeTooLong;
        return result;
    }
    if (!FRunTest)
        return result;
    UString answer;
    const bool ran = FRunTest(BuildTestText(text), answer);
    result.Status = answer;
    result.Code = ran ? ClassifyResult(answer) : CodeNotRun;
    return result;
}

bool TEditControllerScript::SetSelectedResults(
    const std::function<TScriptVerification(Bo_ns::IQXMEditObject*)>& result)
{
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    bool changed = false;
    if (Bo_ns::TObjectsList* selected = GetSelectedList()) {
        // A copy: refreshing the view between scripts must not change what is walked.
        Bo_ns::TObjectsList scripts(u"Verify", this);
        for (const Bo_ns::TListObject& entry : *selected)
            scripts.Add(entry);
        for (const Bo_ns::TListObject& entry : scripts) {
            Bo_ns::IQXMEditObject* script = entry.GetEditObject();
            Bo_ns::IQXMPropertyManager* properties = PropertiesOf(script);
            if (!properties)
                continue;
            const TScriptVerification outcome = result(script);
            const bool tested = outcome.Code == 0 || outcome.Code == 1;
            changed = properties->SetPropValue(u"Tested", tested) > 0 || changed;
            changed = properties->SetPropValue(u"Status", outcome.Status) > 0 || changed;
            RefreshObjectGUI(false);
        }
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(VerifyUndoText);
    return changed;
}

void TEditControllerScript::Verify()
{
    if (IsGUIUpdating() || !FConnect)
        return;
    UString error;
    if (!FConnect(error)) {
        // The frame's text is shown, never used as a format.
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(QV5_MSG_ERROR_TEXT, error, u"");
        return;
    }
    const bool changed =
        SetSelectedResults([this](Bo_ns::IQXMEditObject* script) { return VerifyScript(script); });
    if (FDisconnect)
        FDisconnect();
    if (changed) {
        (void)SetStateBits(1, true);
        UpdateObjectsList();
    }
}

void TEditControllerScript::VerifyOverride()
{
    if (IsGUIUpdating())
        return;
    const bool changed = SetSelectedResults([](Bo_ns::IQXMEditObject*) {
        return TScriptVerification{0, u"OK"};
    });
    if (changed)
        UpdateObjectsList();
}

}  // namespace Qvlogic_ns
