/*
 * Manages the list of selector logics on top of the general element list, which is configured by
 * one static members record. Adding runs from the handler of GetAddHandler through the checks of
 * AddSelectorLogic to the base's ecaAdd. Actions 100 and 101 run through SelectSource, which hands
 * the picker and link controls taken from the init record to ShowSourcePicker.
 */
#include "Ctrllogicselector.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/SelectorLogic.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction SelLogicSupportedActions[] = {1,  3,  4,  5,   7,  50,
                                                                 52, 53, 54, 100, 101};

const TElementListMembers& SelLogicMembers()
{
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference stays valid for every controller that is constructed with it.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSelLogic,
        .SupportedActions = SelLogicSupportedActions,
        .LimitName = u"RESOURCE.MAX_SELECTOR_LOGICS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Selector Logic",
        .CaptionEnding = u", Selector Logics",
        .RenumberOption = ecoRenumberFromOne,
        .ClipboardClass = &Qvd_ns::ClassID_TSelectorLogic,
    };
    return members;
}

// A missing device, audio object or selector vector counts as having no selectors, so callers may
// pass a null device.
bool HasSelectors(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* selectors = audio ? audio->GetSelectors() : nullptr;
    return selectors && selectors->AsVector()->Size() > 0;
}

}  // namespace

TEditControllerSelLogic::TEditControllerSelLogic(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SelLogicMembers())
{
    // An init record of another type, or a null one, is accepted: the picker then stays null and
    // the links keep their default handles.
    if (const auto* record = dynamic_cast<const TQXMEditCtrlInitSelLogic*>(init)) {
        FPicker = record->SourcePicker;
        FLeftLink = record->LeftLink;
        FRightLink = record->RightLink;
    }
}

TEditControllerSelLogic::~TEditControllerSelLogic() = default;

bool TEditControllerSelLogic::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    // The list works on the container, so when one of its logics is resolved as the context, its
    // parent takes its place. The swap reaches the caller through the reference.
    if (resolved && dynamic_cast<Qvd_ns::ISelectorLogic*>(context))
        context = context->GetParent();
    return resolved;
}

UString TEditControllerSelLogic::GetCaption()
{
    if (!GetOwnerObject())
        return u"(no context) Selector Logics";
    return TEditControllerElementList::GetCaption();
}

bool TEditControllerSelLogic::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    if (actionID == RightSourceAction) {
        // Both source actions share one rule, so 101 is judged as 100. The base receives a local
        // variable, which keeps the caller's actionID at 101 whatever the base writes to it.
        TQXMEditControllerAction family = LeftSourceAction;
        return TEditControllerElementList::IsActionEnabled(family, params);
    }
    return TEditControllerElementList::IsActionEnabled(actionID, params);
}

void TEditControllerSelLogic::InitActions()
{
    TEditControllerElementList::InitActions();
    // The handler captures the action by value because the loop variable is gone when the handler
    // runs. The two entries share a caption and differ in id and name.
    for (const TQXMEditControllerAction action : {LeftSourceAction, RightSourceAction})
        (void)AddAction(
            action, action == LeftSourceAction ? u"ECA_SOURCE_LSEL" : u"ECA_SOURCE_RSEL",
            u"Source...", [this, action](Platform::Ui::TAction*) { SelectSource(action); }, 0, u"");
}

TEditControllerElementList::TActionHandler TEditControllerSelLogic::GetAddHandler()
{
    return [this] { AddSelectorLogic(); };
}

void TEditControllerSelLogic::AddSelectorLogic()
{
    Qvd_ns::IQVObject* logic = GetOwnerObject();
    // A missing owner or provider ends in the same message as a lack of free addresses.
    Qvd_ns::IAllocProvider* addresses = logic ? logic->GetAllocProvider() : nullptr;
    if (!addresses || !addresses->CanAllocateLogicRanges(1, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    if (!HasSelectors(GetDevice())) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_SELECTOR_LOGIC_WITHOUT_SELECTORS, u"O");
        return;
    }
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_SELECTOR_LOGICS, u"");
        return;
    }
    (void)PerformAction(ecaAdd, nullptr);
}

void TEditControllerSelLogic::SelectSource(TQXMEditControllerAction actionID)
{
    // With several logics selected, just the first one gets a source. An empty selection or an
    // object of another type ends the call quietly.
    Bo_ns::IQXMEditObject* selected = GetFirstSelected();
    if (!selected || !dynamic_cast<Qvd_ns::ISelectorLogic*>(selected))
        return;
    const bool left = actionID == LeftSourceAction;
    ShowSourcePicker(FPicker, left ? FLeftLink : FRightLink, selected, left ? u"Left" : u"Right",
                     GetDevice());
}

}  // namespace Qvlogic_ns
