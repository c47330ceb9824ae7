/*
 * Runs the list of a mixer's PGM routing rules. ResolveContext replaces the mixer it is given with
 * that mixer's rule vector, and InitContext stores the vector and climbs back to the mixer for the
 * maximum number of rules. Adding and pasting are enabled by comparing the two, and
 * SetDeniedRoutings writes one pair of values to every selected rule.
 */
#include "Ctrlpgmrules.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction PGMRulesSupportedActions[] = {1, 3, 4, 5, 7, 50, 52};

}  // namespace

TEditControllerPGMRules::TEditControllerPGMRules(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : PGMRulesSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerPGMRules::~TEditControllerPGMRules() = default;

// What the callback writes to typeID is used only if it also returns true.
std::uint32_t TEditControllerPGMRules::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerPGMRules::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(context);
    auto* rules = mixer ? dynamic_cast<Bo_ns::IBlockObject*>(mixer->GetPGMRules()) : nullptr;
    if (!rules)
        return false;
    // Replaced only once the rules are found; on the failure paths above, context stays as the
    // base left it.
    context = rules;
    return true;
}

bool TEditControllerPGMRules::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* rules = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(rules);
    // The context is the rule vector by now, so the mixer is reached as its parent. Without one
    // the limit becomes 0, and no rule can be added.
    auto* mixer = node ? dynamic_cast<Qvd_ns::IVirtualMixer*>(node->GetParent()) : nullptr;
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    const std::uint32_t limit =
        mixerObject ? mixerObject->GetConst(u"RESOURCE.MAX_PGM_ROUTINGRULES", nullptr, 0) : 0;
    // Must precede the two assignments, or no change would ever be reported.
    const bool changed = rules != FRules || limit != FMaxRules;
    FRules = rules;
    FMaxRules = limit;
    return changed;
}

UString TEditControllerPGMRules::GetElementTypeName()
{
    return u"PGM Routing Rule";
}

UString TEditControllerPGMRules::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

void TEditControllerPGMRules::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    AddRemoveAndClipboardActions(*this);
}

bool TEditControllerPGMRules::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TPGMRoutingRule);
}

// Reads the vector's current size at each call, so no counter has to be kept up to date. With a
// maximum of 8, the seventh rule leaves room for one more and the eighth does not.
bool TEditControllerPGMRules::HasRoomForRule() const
{
    return FRules && FRules->Size() < FMaxRules;
}

bool TEditControllerPGMRules::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoomForRule();
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaPaste:
        // A paste needs room for at least one rule and fitting clipboard content, and is refused
        // while HoldsOwnCut reports true for this list.
        return HasRoomForRule() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerPGMRules::SetDeniedRoutings(std::uint32_t low, std::uint32_t high)
{
    // Leaves before an undo operation is opened, so values that change while the GUI is being
    // refreshed are not written back to the rules as edits.
    if (IsGUIUpdating())
        return false;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    bool changed = false;
    for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
        // The call stands left of the || on purpose: the other way round, the first changed rule
        // would short-circuit the rest and they would keep their old values.
        if (auto* rule = dynamic_cast<Qvd_ns::IPGMRoutingRule*>(entry.GetEditObject()))
            changed = rule->SetPGMDeny(low, high) || changed;
    }
    if (undo)
        undo->EndEditOperation(u"Modify PGM Routing Rule");
    // The list is refreshed after the undo operation is closed, and only if at least one rule
    // reported a change.
    if (changed)
        UpdateObjectsList();
    return changed;
}

}  // namespace Qvlogic_ns
