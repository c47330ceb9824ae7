// The wizard frames' controller: its one element, the wizard pages' actions and the unit query.

#include "EditControllerWizard.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The parameters of the wizard pages' actions.
constexpr char16_t ParamElemIndex[] = u"ElemIndex";
// Its type depends on the action: text, an 8-bit colour index, a logic or audio id, a flag, an
// integer or an object. A new action has to read it in the form its page sends.
constexpr char16_t ParamWizValue[] = u"Value";
constexpr char16_t ParamElementID[] = u"ElementID";
constexpr char16_t ParamStrBusUID[] = u"StrBusUID";
constexpr char16_t ParamPName[] = u"PName";
constexpr char16_t ParamLogicID[] = u"LogicID";
constexpr char16_t ParamAudioID[] = u"AudioID";
constexpr char16_t ParamIdxSrcList[] = u"IdxSrcList";
constexpr char16_t ParamAdd[] = u"Add";

// The project tree's navigation action, whose second answer is the node of its selection.
constexpr TQXMEditControllerAction NavigateProjectAction = 106;
/// The kind of the TFT controls that show a main view's status.
constexpr std::uint32_t StatusControlKind = 1;

// The numbers 100 to 110 are the wizard pages' own actions, the ones DoOnAction keeps. 106 stands
// here for SetBusModeAction; NavigateProjectAction has the same number but goes to the
// application's navigator and not through this list.
constexpr TQXMEditControllerAction WizardEnabledActions[] = {
    ecaAdd, ecaCopy, ecaPaste, ecaCut, ecaDelete, ecaDeleteKey, ecaMultiSelect,
    100,    101,     102,      103,    104,       105,          106,
    107,    108,     109,      110};

// Tells a parameter that was not sent from one that holds 0 or false: presence is judged by the
// variant's type and not by its value. The handlers ask this first, so an incomplete action is
// refused before anything is written.
bool WizardHasParam(TQXMEditCtrlDragObject& params, Platform::UStringView name)
{
    return params.GetParamData(name).GetVarType() != Platform::VT_EMPTY;
}

/// A logic id parameter as its packed value: a logic-id object or a number.
std::uint32_t WizardLogicIDParam(TQXMEditCtrlDragObject& params, Platform::UStringView name)
{
    // The local copy keeps the property data alive while the pointer taken from it is in use. A
    // dynamic_cast of null gives null, so a value without an object is read as a number below.
    const Bo_ns::TQXMPropertyData value = params.GetParamData(name);
    if (auto* logic = dynamic_cast<Qvd_ns::ILogicID*>(value.AsObject()))
        return logic->GetValue();
    return value.AsUInt();
}

/// An audio id parameter as its packed value: an audio-id object or a number.
std::uint32_t WizardAudioIDParam(TQXMEditCtrlDragObject& params, Platform::UStringView name)
{
    // The same two forms as for logic ids: the object is tried first, the plain number is the
    // fallback. SetNamedSourceAction relies on this, while SetSourceListAction insists on an
    // object.
    const Bo_ns::TQXMPropertyData value = params.GetParamData(name);
    if (auto* audio = dynamic_cast<Qvd_ns::IAudioID*>(value.AsObject()))
        return audio->GetValue();
    return value.AsUInt();
}

// Looks up the status controls of one main view in the hardware database; view 3, for example, is
// found under "Wizard_MainView3_Status". The order of the list matters, because ElemIndex is a
// position in it. Without a database the list stays empty and the caller passes over the view.
Bo_ns::TObjectsList StatusControlNumbers(std::uint32_t view)
{
    Bo_ns::TObjectsList numbers;
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(
            Platform::Format(u"Wizard_MainView%d_Status", static_cast<int>(view)), numbers,
            nullptr);
    return numbers;
}

}  // namespace

// Adds the wizard's actions to the enabled set after the base constructor has run. The undo loop
// counts from SetStatusLabelAction to SetSourceListAction, so the action constants must stay one
// unbroken range: a number inserted between them becomes undoable too, one placed after 110 does
// not.
TEditControllerWizard::TEditControllerWizard(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : WizardEnabledActions)
        FEnabledActions.Include(action);
    // Each edit of a wizard page is a step the user can take back.
    for (TQXMEditControllerAction action = SetStatusLabelAction; action <= SetSourceListAction;
         ++action)
        GetUndoActions()->Include(action);
}

TEditControllerWizard::~TEditControllerWizard() = default;

std::uint32_t TEditControllerWizard::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerWizard::GetElementTypeName()
{
    return u"Wizard";
}

void TEditControllerWizard::InitOptions()
{}

// Takes the context from the navigator's answer for the project tree. When the application is
// absent or stopped, or has no editor or navigator, the caller's context is left as it came.
bool TEditControllerWizard::ResolveContext(Bo_ns::IBlockObject*& context,
                                           TQXMEditControllerBase* /*remote*/)
{
    // The stop check comes before GetQV5App, so a stopped application is not asked for its editor.
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qvd_ns::IQxmQV5App* editor = app && !app->IsStopped() ? Qvd_ns::GetQV5App() : nullptr;
    if (Qvd_ns::IQXMAppNavigate* navigator = editor ? editor->GetNavigator() : nullptr)
        context = navigator->GetNavigationObject(NavigateProjectAction, false, true);
    return false;
}

// Derives the device from FContext, which must be set before this runs. A context that is null or
// no device clears FDevice, and the controller then has no wizard data.
bool TEditControllerWizard::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(FContext);
    // Compared before FDevice is overwritten. Going from a device to another kind of object
    // reports a change; a second such object after it does not, since FDevice is null both times.
    const bool changed = device != FDevice;
    FDevice = device;
    return changed;
}

// Looked up afresh on each call and not stored, so there is no second pointer to keep in step with
// FDevice. A result that is not null also proves that FDevice is set, which SetStatusControls
// relies on.
Qvd_ns::TWizardData* TEditControllerWizard::WizardData() const
{
    return FDevice ? dynamic_cast<Qvd_ns::TWizardData*>(FDevice->GetWizardData()) : nullptr;
}

// The list is flat: level 0 gets the single wizard data entry and deeper levels add nothing.
// Without wizard data the list stays as it was passed in.
void TEditControllerWizard::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* /*parent*/,
                                            std::int32_t level)
{
    Qvd_ns::TWizardData* data = WizardData();
    if (!list || level != 0 || !data)
        return;
    list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(data->AsEditObject()),
                                 static_cast<std::int32_t>(data->GetID()), u"", 0));
}

// Keeps the actions 100 to 110 and leaves the others to the base. This is also the one place where
// the parameters and the wizard data are tested for null; SetStatusControls and SetBus use both
// without asking again, so a new caller of theirs must test first.
bool TEditControllerWizard::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    if (actionID < SetStatusLabelAction || actionID > SetSourceListAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // Set before the checks, so a wizard action with missing parameters returns false but still
    // counts as handled.
    handled = true;
    Qvd_ns::TWizardData* data = WizardData();
    if (!params || !data)
        return false;
    switch (actionID) {
    case SetStatusLabelAction:
    case SetStatusColorAction:
    case SetStatusLogicAction:
        return SetStatusControls(actionID, *params);
    // These three name their element by text and need both parameters. The answers of the wizard
    // data's calls are dropped, so true means the request was complete, not that the element
    // changed.
    case SetElementFlagAction:
    case SetNamedSourceAction:
    case SetNamedLogicAction: {
        if (!WizardHasParam(*params, ParamElementID) || !WizardHasParam(*params, ParamWizValue))
            return false;
        const UString element = params->GetParamStr(ParamElementID);
        if (actionID == SetElementFlagAction)
            (void)data->ConnectKeywordLogic(element, params->GetParam<bool>(ParamWizValue));
        else if (actionID == SetNamedSourceAction)
            (void)data->SetKeywordAudioID(element, WizardAudioIDParam(*params, ParamWizValue));
        else
            (void)data->SetKeywordLogicID(element, WizardLogicIDParam(*params, ParamWizValue));
        return true;
    }
    // Needs a TAudioID object; a packed number, which SetNamedSourceAction accepts, is not enough
    // here. Index 0 and a false Add are valid values, hence the presence checks before they are
    // read.
    case SetSourceListAction: {
        auto* audio = dynamic_cast<const Qvd_ns::TAudioID*>(
            params->GetParam<Bo_ns::IQXMClass*>(ParamAudioID));
        if (!audio || !WizardHasParam(*params, ParamIdxSrcList)
            || !WizardHasParam(*params, ParamAdd))
            return false;
        return data->ChangeSelectorSourceList(audio,
                                              params->GetParam<std::uint32_t>(ParamIdxSrcList),
                                              params->GetParam<bool>(ParamAdd));
    }
    // 106 to 109 are left at this point: the range check and the cases above have taken the rest.
    default:
        return SetBus(actionID, *params);
    }
}

// Writes one value to the control at the same list position in each main view, so the views show
// the same status. Views that lack the control are skipped without failing the action. The return
// value is that of the last control written, or false when none was reached.
bool TEditControllerWizard::SetStatusControls(TQXMEditControllerAction actionID,
                                              TQXMEditCtrlDragObject& params)
{
    if (!WizardHasParam(params, ParamElemIndex) || !WizardHasParam(params, ParamWizValue))
        return false;
    Qvd_ns::TWizardData* data = WizardData();
    const auto index = params.GetParam<std::uint32_t>(ParamElemIndex);
    bool result = false;
    for (const Bo_ns::TListObject& term : data->GetMainViewTerms()) {
        const auto number = static_cast<std::uint32_t>(term.GetID());
        auto* view = dynamic_cast<Qvd_ns::ITFTView*>(FDevice->GetTFTView(number));
        if (!view)
            continue;
        const Bo_ns::TObjectsList controls = StatusControlNumbers(number);
        // The views' lists may differ in length. With three controls in a view, index 2 is its
        // last and index 3 skips the view.
        if (index >= controls.Count())
            continue;
        // The list position is turned into the view's own control number here; the two must not be
        // mixed up.
        Qvd_ns::ITFTControl* control =
            view->GetControl(static_cast<std::uint32_t>(controls[index].GetID()));
        Qvd_ns::IQVObject* object = control ? control->AsQVO() : nullptr;
        // The order of the two tests matters: a null control gives a null object, so GetElemType
        // is not reached through a null pointer.
        if (!object || control->GetElemType() != StatusControlKind)
            continue;
        switch (actionID) {
        case SetStatusLabelAction:
            result = object->AsEditObject()->SetLabel(params.GetParamStr(ParamWizValue));
            break;
        case SetStatusColorAction:
            // SetPropValue answers with a number; zero or more counts as success here and below.
            result = object->AsPropertyManager()->SetPropValue(
                         u"BACKCOLOR.__color_idx", params.GetParam<std::uint8_t>(ParamWizValue))
                     >= 0;
            break;
        default:
            result = object->AsPropertyManager()->SetPropValue(
                         u"logic1", WizardLogicIDParam(params, ParamWizValue))
                     >= 0;
            break;
        }
    }
    return result;
}

// Resolves the bus from its text id, then hands the change to the wizard data. Each step can
// refuse: text that is no UID, an id without an object, or an object that is no sum bus.
bool TEditControllerWizard::SetBus(TQXMEditControllerAction actionID,
                                   TQXMEditCtrlDragObject& params)
{
    Bo_ns::TUID uid;
    if (!WizardHasParam(params, ParamStrBusUID)
        || !uid.FromText(params.GetParamStr(ParamStrBusUID)))
        return false;
    auto* bus = dynamic_cast<Qvd_ns::ISumBus*>(Bo_ns::IBlockObject::GetObjectByUID(&uid));
    // The property setters take the general object and SetSumBusFormat takes the bus, so both
    // views of the same object are kept.
    Qvd_ns::IQVObject* object = bus ? dynamic_cast<Qvd_ns::IQVObject*>(bus) : nullptr;
    if (!object)
        return false;
    Qvd_ns::TWizardData* data = WizardData();
    // Handled ahead of the PName check, because the format is no named property and its page sends
    // no name.
    if (actionID == SetBusModeAction)
        return WizardHasParam(params, ParamWizValue)
               && data->SetSumBusFormat(bus, params.GetParam<std::uint8_t>(ParamWizValue));
    if (!WizardHasParam(params, ParamPName))
        return false;
    const UString name = params.GetParamStr(ParamPName);
    switch (actionID) {
    case SetBusLogicAction: {
        auto* logic = params.GetParam<Bo_ns::IQXMClass*>(ParamLogicID);
        return logic && data->SetObjectIDProperty(object, name, logic);
    }
    case SetBusValueAction:
        return WizardHasParam(params, ParamWizValue)
               && data->SetObjectValueProperty(object, name,
                                               params.GetParam<std::int32_t>(ParamWizValue));
    // SetBusObjectAction, the last of the four. The value must be an object; null is refused and
    // does not clear the reference.
    default: {
        auto* value = params.GetParam<Bo_ns::IQXMClass*>(ParamWizValue);
        return value && data->SetObjectRefProperty(object, name, value);
    }
    }
}

// Maps a page's module code to the unit in the wizard data. The caller must have limited the code
// to a byte. Null can mean an unknown code, and the caller treats it as nothing to report.
Qvd_ns::IIOUnit* TEditControllerWizard::FindWizardUnit(Qvd_ns::TWizardData& data,
                                                       Platform::WPARAM code)
{
    using Qvd_ns::WizardModuleCode;
    switch (static_cast<WizardModuleCode>(code)) {
    case WizardModuleCode::MADI:
        return data.GetMADIModule();
    case WizardModuleCode::Gigabit:
        return data.GetGigabitModule();
    case WizardModuleCode::MultiIO1:
    case WizardModuleCode::MultiIO2:
    case WizardModuleCode::MultiIO3:
        // Turns the code into a unit number counted from 1: MultiIO1 gives 0 + 1 = 1. The three
        // codes have to be consecutive for the others to give 2 and 3.
        return data.GetMultiIOUnit(static_cast<std::uint32_t>(code)
                                   - static_cast<std::uint32_t>(WizardModuleCode::MultiIO1) + 1);
    case WizardModuleCode::Dante:
        return data.GetDanteModule();
    case WizardModuleCode::TFTPortMultiIO:
        // This port uses the unit with the highest number, which is asked for at run time and not
        // fixed here.
        return data.GetMultiIOUnit(data.GetModIOMaxNumber());
    case WizardModuleCode::InternalIO1:
        return data.GetInternalMultiIOUnit(1);
    case WizardModuleCode::USB16:
        return data.GetUSB16Module();
    case WizardModuleCode::AES67:
        return data.GetAES67Module();
    default:
        return nullptr;
    }
}

void TEditControllerWizard::DoHandleECMsg(Platform::TMessage& message)
{
    // The query ends in this class and is not passed on to the base, even when no unit is found.
    if (message.Msg != Qvd_ns::QXM_WM_WIZARD_UNIT_QUERY) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    Qvd_ns::TWizardData* data = WizardData();
    // Codes beyond a byte name no module; the cast below must not wrap onto one.
    if (!data || message.WParam > 0xFF)
        return;
    Qvd_ns::IIOUnit* unit = FindWizardUnit(*data, message.WParam);
    // Both are tested because a module may be missing and the page may not have set the callback;
    // calling an empty std::function throws.
    if (unit && OnWizardObject)
        OnWizardObject(unit);
}

}  // namespace Qvlogic_ns
