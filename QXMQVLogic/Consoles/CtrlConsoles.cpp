// The consoles of a mixer: context, limit, add, rename, remove and the confirmed move.

#include "CtrlConsoles.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Null passes through as null, so callers can hand over an empty selection or a failed lookup
// unchecked and test only the result.
Qvd_ns::IConsoleNet* AsConsole(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IConsoleNet*>(object);
}

}  // namespace

// Takes entry 0 of what ListConsolesOfUnit gathers. A console found for the unit itself is added
// ahead of those reached through mounts, so it wins when there are several. Null when the unit
// belongs to no console.
Qvd_ns::IConsoleNet* ConsoleOfUnit(Qvd_ns::IIOUnit& unit)
{
    Bo_ns::TObjectsList consoles(u"ECCON_UNITCONS", nullptr);
    if (ListConsolesOfUnit(unit, consoles) == 0)
        return nullptr;
    return dynamic_cast<Qvd_ns::IConsoleNet*>(consoles[0].GetObject<Bo_ns::IBlockObject>());
}

// Appends to the list without clearing it and returns how many entries this call added, not the
// list's size. A console already in the list is not counted: with 2 entries and a unit whose only
// console is one of them, the answer is 0.
std::uint32_t ListConsolesOfUnit(Qvd_ns::IIOUnit& unit, Bo_ns::TObjectsList& list)
{
    Qvd_ns::IQVObject* object = unit.AsQVO();
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (!device)
        return 0;
    Qvd_ns::TConsoleNets& consoles = device->GetConsoles();
    const std::uint32_t before = list.Count();
    // Skips failed lookups and consoles whose id is already listed. Several units of one mount
    // cloud can lead to the same console, so without the id check it would appear once per unit.
    const auto add = [&list](Qvd_ns::IConsoleNet* console) {
        Bo_ns::IBlockObject* block = console ? console->AsQVObject()->AsBO() : nullptr;
        if (block && !list.ContainsId(static_cast<std::int32_t>(block->GetID())))
            list.Add(Bo_ns::TListObject(block, static_cast<std::int32_t>(block->GetID()),
                                        console->AsQVObject()->AsEditObject()->GetLabel(), 0));
    };
    add(consoles.FindByUnit(&unit));
    // A unit with no console of its own may still belong to one through its mounts, so every IO
    // unit of the mount cloud is looked up as well. Cloud members of other kinds are passed over.
    Bo_ns::TObjectsList cloud(u"ECCON_MNTCLOUD", nullptr);
    (void)device->BuildResourceCloud(object->AsBO()->GetID(), cloud, u"RESOURCE.MOUNT", false);
    for (const Bo_ns::TListObject& entry : cloud) {
        auto* member = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (member)
            add(consoles.FindByUnit(member));
    }
    return list.Count() - before;
}

TEditControllerConsoles::TEditControllerConsoles(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVIOUnit(owner, init)
{
    // Includes the actions in the controller's set; whether one can run at a given moment is still
    // answered by IsActionEnabled.
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaDelete, ecaRename, MoveLeftAction, MoveRightAction})
        FEnabledActions.Include(action);
    FOptions.Include(ecoAutoSelectFirst);
}

TEditControllerConsoles::~TEditControllerConsoles() = default;

std::uint32_t TEditControllerConsoles::GetControllerTypeID() const
{
    // The handler gets a copy preset with the class's own id. Its value counts only if it answers
    // true; after false, whatever it wrote is discarded and the constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerConsoles::GetCaption()
{
    return u"Console units";
}

UString TEditControllerConsoles::GetElementTypeName()
{
    return u"Console unit";
}

// Does not call the base version, so this class's one option is the one the constructor includes.
void TEditControllerConsoles::InitOptions()
{}

void TEditControllerConsoles::DoOnSelectChange()
{}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerConsoles::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    // The base resolves first and may already replace the context, so the checks below work on its
    // result.
    if (!TEditControllerQVBOBase::ResolveContext(context, remote))
        return false;
    // A context that is already a redirector is kept as it is; anything else is traced to its
    // virtual mixer and replaced by that mixer's console list.
    if (dynamic_cast<Qvd_ns::IQVRedirector*>(context))
        return true;
    Qvd_ns::IVirtualMixer* mixer = nullptr;
    if (!Qvd_ns::FindVirtualMixer(context, mixer) || !mixer)
        return false;
    Qvd_ns::IQVRedirector* redirector = mixer->GetConsoleNets();
    if (!redirector)
        return false;
    context = redirector->AsBO();
    return true;
}

// Returns true only when the redirector or the mixer differs from the stored one. Either may end
// up null, which is why the methods below test both before using them.
bool TEditControllerConsoles::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(GetContext());
    Qvd_ns::IVirtualMixerVirtualChild* child =
        redirector ? redirector->AsVirtualMixerChild() : nullptr;
    Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
    // Must be computed before the two fields are overwritten, or no change would ever be seen.
    const bool changed = redirector != FRedirector || mixer != FMixer;
    FRedirector = redirector;
    FMixer = redirector ? mixer : nullptr;
    return changed;
}

// Turns a unit, a key or another resolvable object into the console that is listed for it. The
// work is done on a copy, so the caller's pointer stays untouched when the answer is false.
bool TEditControllerConsoles::MapToListedObject(Bo_ns::IBlockObject*& object)
{
    Bo_ns::IBlockObject* candidate = object;
    if (!candidate)
        return false;
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(candidate);
    if (!unit) {
        if (!ResolveElementObject(candidate))
            return false;
        // A key is no IO unit itself; the unit that carries it leads to the console.
        if (auto* key = dynamic_cast<Qvd_ns::IKey*>(candidate))
            unit = dynamic_cast<Qvd_ns::IIOUnit*>(key->GetKeyCarrier());
        else
            unit = dynamic_cast<Qvd_ns::IIOUnit*>(candidate);
    }
    Qvd_ns::IConsoleNet* console = unit ? ConsoleOfUnit(*unit) : nullptr;
    if (!console)
        return false;
    object = console->AsQVObject()->AsBO();
    return true;
}

// ---- Rows ----------------------------------------------------------------------------------

UString TEditControllerConsoles::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t /*column*/,
                                                std::int32_t& /*index*/)
{
    Qvd_ns::IConsoleNet* console = AsConsole(object);
    return console ? console->AsQVObject()->AsEditObject()->GetLabel() : UString();
}

void TEditControllerConsoles::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* parent,
                                              std::int32_t /*level*/)
{
    // The list is flat: only the root is filled, and a console asked for children gets none.
    if (!list || !FRedirector || !FMixer || (parent && parent != GetRootListObject()))
        return;
    // An empty mixer is asked for a console before the list is read. The result is dropped because
    // FillList takes the entries from the redirector. DoCreateElement gets its new console from
    // the same call, so filling the list is not purely a read.
    if (FRedirector->Count() == 0)
        (void)FMixer->GetConsoleName();
    FRedirector->FillList(list);
}

Qvd_ns::IIOUnit* TEditControllerConsoles::GetSelectedIOUnit()
{
    Qvd_ns::IConsoleNet* console = AsConsole(GetFirstSelected());
    return console ? console->GetIOUnit() : nullptr;
}

bool TEditControllerConsoles::SetElementLabel(Bo_ns::IQXMEditObject* object,
                                              const UString& label,
                                              TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IConsoleNet* console = AsConsole(object);
    Qvd_ns::IIOUnit* unit = console ? console->GetIOUnit() : nullptr;
    if (!unit)
        return false;
    // The label is stored on the console's IO unit, not on the console. If the property reports
    // anything but a change, the base decides the result, and it is given no object.
    return unit->AsQVO()->AsPropertyManager()->SetPropValue(u"Label", label) == Bo_ns::prChanged
           || TEditControllerQVIOUnit::SetElementLabel(nullptr, label, params);
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerConsoles::HasRoom()
{
    if (!FRedirector || !FMixer)
        return false;
    const std::uint32_t count = FRedirector->Count();
    Qvd_ns::IQVObject* mixer = FMixer->AsQVO();
    // Without a mixer object the limit is 0 and nothing can be added. The comparison is strict:
    // with a limit of 4, a count of 3 leaves room and a count of 4 does not.
    const std::uint32_t limit =
        mixer ? mixer->GetConst(u"RESOURCE.MAX_CONSOLE_COUNT", nullptr, 0) : 0;
    return count < limit;
}

bool TEditControllerConsoles::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoom();
    // Enabled whatever is selected; DoDeleteElement checks for itself that it was given a console.
    case ecaRename:
    case ecaDelete:
        return true;
    case MoveLeftAction:
    case MoveRightAction:
        return false;
    default:
        return TEditControllerQVIOUnit::IsActionEnabled(actionID, params);
    }
}

void TEditControllerConsoles::InitActions()
{
    using Platform::Ui::scCtrl;
    constexpr std::uint16_t Left = 0x25;
    constexpr std::uint16_t Right = 0x27;
    const UString category = u"ConsoleEdit";
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add Console", nullptr, scCtrl | 'A', category);
    (void)AddAction(ecaRename, u"ECA_RNM", u"Rename Console ...", nullptr, scCtrl | 'N', category);
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove Console", nullptr, scCtrl | 'D', category);
    (void)AddAction(MoveLeftAction, u"ECA_CONSOLE_MOVE_LEFT", u"Move Left", nullptr, scCtrl | Left,
                    category);
    (void)AddAction(MoveRightAction, u"ECA_CONSOLE_MOVE_RIGHT", u"Move Right", nullptr,
                    scCtrl | Right, category);
}

void TEditControllerConsoles::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                    TQXMEditControllerBase* sender,
                                                    TQXMEditControllerAction actionID,
                                                    TQXMECActionState state,
                                                    TQXMEditCtrlDragObject* params)
{
    // Renaming starts at the begin state, before the base passes the notification on. The sender
    // check keeps another controller's rename from starting one here, and an action marked as
    // disabled is ignored.
    if (sender == this && params && params->ActionInfo().Enabled && actionID == ecaRename
        && state == eatActionBegin)
        MultiRename(params);
    TEditControllerQVIOUnit::DoOnNotifyActionState(master, sender, actionID, state, params);
}

bool TEditControllerConsoles::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    if (actionID != MoveLeftAction && actionID != MoveRightAction)
        return TEditControllerQVIOUnit::DoOnAction(actionID, params, handled, updateView);
    // MoveConsole reads its direction from this parameter, so it has to be set before the call.
    if (params)
        (void)params->SetParam<std::int32_t>(u"Direction", actionID == MoveLeftAction ? -1 : 1);
    const bool moved = MoveConsole(params);
    // The outcome is reported through these two flags; the return value is false even after a
    // successful move.
    handled = moved;
    updateView = moved;
    return false;
}

bool TEditControllerConsoles::MoveConsole(TQXMEditCtrlDragObject* params)
{
    Bo_ns::IQXMEditObject* selected = GetFirstSelected();
    if (!selected)
        return false;
    if (Qvd_ns::ShowMessage(QV5_MSG_CONSOLE_ORDER_CHANGE, u"YN") != Platform::Ui::MessageAnswerYes)
        return false;
    const std::int32_t position = IndexOfElement(selected);
    // Without parameters the direction is 0, which ends in a refusal below.
    const std::int32_t direction = params ? params->GetParam<std::int32_t>(u"Direction") : 0;
    std::int32_t target = 0;
    // From position 2, direction -1 gives target 1 and direction 1 gives target 3. Position 0, or
    // a negative one, cannot go left.
    if (direction < 0) {
        if (position <= 0)
            return false;
        target = position - 1;
    } else if (direction > 0) {
        target = position + 1;
    } else {
        return false;
    }
    if (!MoveSelectionTo(target, position))
        return false;
    // Runs only after a successful move, since the mixer's fader modules are recalculated for the
    // new console order.
    if (FMixer)
        FMixer->RecalcFaderModules(nullptr);
    return true;
}

bool TEditControllerConsoles::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                              TQXMEditCtrlDragObject* params,
                                              Bo_ns::IQXMEditObject* /*source*/)
{
    // IsActionEnabled takes the action by reference, so it needs a variable. Asking again here
    // enforces the console limit also for callers that did not check the action first.
    TQXMEditControllerAction add = ecaAdd;
    if (!FMixer || !IsActionEnabled(add, params))
        return false;
    Qvd_ns::IConsoleNet* console = FMixer->GetConsoleName();
    if (!console)
        return false;
    newObject = console->AsQVObject()->AsEditObject();
    return true;
}

bool TEditControllerConsoles::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    TQXMEditControllerAction remove = ecaDelete;
    if (!listObject || !FMixer || !FRedirector || !IsActionEnabled(remove, nullptr))
        return false;
    auto* console = AsConsole(listObject->GetObject<Bo_ns::IQXMEditObject>());
    if (!console)
        return false;
    // Index and device are both read while the console still exists; after DeleteConsole it must
    // not be used to find them.
    const std::uint32_t index = FRedirector->IndexOf(console->AsQVObject()->AsEditObject());
    Qvd_ns::IBaseDevice* device = console->AsQVObject()->GetDevice();
    // The list entry lets go of the console before the mixer deletes it, so it does not keep
    // referring to a deleted object.
    listObject->ReleaseObject();
    FMixer->DeleteConsole(index);
    // The hardware fitting is updated last, so that it sees the device without the removed
    // console.
    if (device)
        (void)device->DoUpdateHWFitting(0);
    return true;
}

}  // namespace Qvlogic_ns
