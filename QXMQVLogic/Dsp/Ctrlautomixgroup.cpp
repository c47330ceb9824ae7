/*
 * Lists the automix groups of a virtual mixer and changes the DSP plug-ins behind the selected
 * ones. The context is narrowed from a mixer to its group vector, which InitContext keeps to
 * detect a change. SetParameter and ResetToDefault only check the selection and pack an action;
 * the work is done in DoOnAction, which goes through the action's source objects and calls the
 * plug-in of each group. The parameter names and types used for packing must therefore match those
 * used for reading.
 */
#include "Ctrlautomixgroup.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The constructor enables exactly these numbers, so an action of this class that is handled below
// also has to be listed here.
constexpr TQXMEditControllerAction AutoMixGroupSupportedActions[] = {52, 100, 101};

/// Runs the change on the plug-in of every automix group among the action's sources;
/// answers the changes as the step asks: of the last group, or of any.
template <class TChange>
bool ForEachGroupPlugin(TQXMEditCtrlDragObject* params, bool lastOnly, TChange change)
{
    bool result = false;
    if (!params)
        return result;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        // Sources that are no automix group, and groups without a plug-in, are skipped and leave
        // the result of the earlier ones standing.
        auto* group = dynamic_cast<Qvd_ns::IAutomixGroup*>(entry.GetEditObject());
        Qvd_ns::IDSPPlugin* plugin = group ? group->GetPlugin() : nullptr;
        if (!plugin)
            continue;
        // The change runs before the results are combined, so no group is left out once one has
        // reported a change. If two groups answer true and then false, the result is false with
        // lastOnly and true without it.
        const bool changed = change(*plugin);
        result = lastOnly ? changed : (changed || result);
    }
    return result;
}

}  // namespace

TEditControllerAutoMixGroup::TEditControllerAutoMixGroup(IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : AutoMixGroupSupportedActions)
        FEnabledActions.Include(action);
}

std::uint32_t TEditControllerAutoMixGroup::GetControllerTypeID() const
{
    // A handler can give this list another type id; the value it wrote is used only if it also
    // answers true.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerAutoMixGroup::ResolveContext(Bo_ns::IBlockObject*& context,
                                                 TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::ResolveContext(context, remote);
    // The base's answer is ignored and its candidate examined instead. Only a virtual mixer is
    // accepted: anything else, a group vector included, turns the context into null and the answer
    // into false.
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(context);
    Bo_ns::IBOBaseVector* groups = mixer ? mixer->GetAMXGroups() : nullptr;
    context = dynamic_cast<Bo_ns::IBlockObject*>(groups);
    return context != nullptr;
}

bool TEditControllerAutoMixGroup::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* groups = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    // Compared before FGroups is overwritten; the caller learns of a change only through this
    // answer.
    const bool changed = groups != FGroups;
    FGroups = groups;
    return changed;
}

UString TEditControllerAutoMixGroup::GetElementTypeName()
{
    return u"Automix Group";
}

UString TEditControllerAutoMixGroup::GetElementText(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t column,
                                                    std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

bool TEditControllerAutoMixGroup::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    // Selecting several groups is allowed at any time, while setting a parameter or resetting
    // needs at least one selected group.
    case ecaMultiSelect:
        return true;
    case SetParameterAction:
    case ResetAction:
        return GetSelectedCount() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

std::uint32_t TEditControllerAutoMixGroup::GetMaxBuses()
{
    return 0;
}

bool TEditControllerAutoMixGroup::SetParameter(std::uint32_t index, std::int32_t value)
{
    TQXMEditControllerAction action = SetParameterAction;
    // Checked before the parameters are created, so nothing is built when no group is selected.
    // The same order is kept in ResetToDefault.
    if (!IsActionEnabled(action, nullptr))
        return false;
    TQXMEditCtrlDragObject* params = CreateActionParams(SetParameterAction, {}, true, true);
    if (!params)
        return false;
    (void)params->SetParam<std::uint32_t>(u"Tag", index & 0xFF);
    (void)params->SetParam<std::int32_t>(u"Value", value);
    // Only the low 8 bits of the index were stored: an index of 300 arrives as 44. The value is
    // passed on in full.
    return PerformAction(SetParameterAction, params);
}

bool TEditControllerAutoMixGroup::ResetToDefault()
{
    TQXMEditControllerAction action = ResetAction;
    if (!IsActionEnabled(action, nullptr))
        return false;
    TQXMEditCtrlDragObject* params = CreateActionParams(ResetAction, {}, true, true);
    // Without parameters the action is not started and the answer is false.
    return params && PerformAction(ResetAction, params);
}

bool TEditControllerAutoMixGroup::DoOnAction(TQXMEditControllerAction actionID,
                                             TQXMEditCtrlDragObject* params,
                                             bool& handled,
                                             bool& updateView)
{
    if (actionID != SetParameterAction && actionID != ResetAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // Both actions count as handled even if no plug-in changed; whether something changed is
    // reported through updateView alone.
    handled = true;
    // The view is locked while the plug-ins change and released once after the last of them. There
    // must be no return between the two calls, or the lock would stay.
    LockGUI();
    if (actionID == SetParameterAction) {
        // Read under the names and types SetParameter wrote. Null parameters give zeros here,
        // which reach no plug-in because ForEachGroupPlugin returns at once without parameters.
        const auto tag = params ? params->GetParam<std::uint32_t>(u"Tag") : 0u;
        const auto value = params ? params->GetParam<std::int32_t>(u"Value") : 0;
        updateView = ForEachGroupPlugin(params, true, [tag, value](Qvd_ns::IDSPPlugin& plugin) {
            return plugin.SetParm(tag, value, false);
        });
    } else {
        // For a reset one changed plug-in is enough to ask for a view update, whereas setting a
        // parameter reports the answer of the last group reached.
        updateView = ForEachGroupPlugin(params, false, [](Qvd_ns::IDSPPlugin& plugin) {
            return plugin.SetPlugin(Qvd_ns::TAutomixGroup::AutomixPlugin, 0);
        });
    }
    UnlockGUI();
    return true;
}

}  // namespace Qvlogic_ns
