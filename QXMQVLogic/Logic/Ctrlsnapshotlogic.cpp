/*
 * Keeps a list controller on the snapshot logic vector of one virtual mixer and bounds its growth
 * by that mixer's limit. ResolveContext turns a mixer, or a logic inside it, into the vector;
 * InitContext caches that vector and the limit. Enabling Add and Paste and choosing new ids rely
 * on these cached values, so InitContext has to run again whenever the context changes, or the
 * answers describe the earlier mixer.
 */
#include "Ctrlsnapshotlogic.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Global/Ctrlglobalres.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction SnapshotLogicSupportedActions[] = {1, 3, 4, 5, 7, 50, 52};

// Gives null for a null object and for one that is neither a mixer nor a snapshot logic.
Qvd_ns::IVirtualMixer* MixerOf(Bo_ns::IBlockObject* object)
{
    if (auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(object))
        return mixer;
    // A logic lies in its mixer's vector: the vector's parent is the mixer.
    Bo_ns::IBlockObject* vector =
        dynamic_cast<Qvd_ns::ISnapshotLogic*>(object) ? object->GetParent() : nullptr;
    // A logic that has no parent yet belongs to no mixer and also ends in null.
    return vector ? dynamic_cast<Qvd_ns::IVirtualMixer*>(vector->GetParent()) : nullptr;
}

}  // namespace

TEditControllerSnapshotLogic::TEditControllerSnapshotLogic(IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : SnapshotLogicSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerSnapshotLogic::~TEditControllerSnapshotLogic() = default;

std::uint32_t TEditControllerSnapshotLogic::GetControllerTypeID() const
{
    // The handler may overwrite the id, but its value counts only when it returns true. After a
    // false the constant is returned rather than this variable, which may have been changed.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerSnapshotLogic::ResolveContext(Bo_ns::IBlockObject*& context,
                                                  TQXMEditControllerBase* remote)
{
    // The base works on the same in-out parameter first, so the mixer is looked up from the
    // context it leaves behind.
    if (!TEditControllerQVBOBase::ResolveContext(context, remote))
        return false;
    Qvd_ns::IVirtualMixer* mixer = MixerOf(context);
    // Replaces the caller's object with the vector: a selected logic leads to its mixer and from
    // there to the list of all its siblings. When no mixer is found the context becomes null and
    // the result is false.
    context = mixer ? dynamic_cast<Bo_ns::IBlockObject*>(mixer->GetSnapshotLogics()) : nullptr;
    return context != nullptr;
}

bool TEditControllerSnapshotLogic::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    // The parent is read only when the vector cast succeeded, which also proves that the context
    // is not null.
    auto* mixer = vector ? dynamic_cast<Qvd_ns::IVirtualMixer*>(context->GetParent()) : nullptr;
    auto* mixerObject = mixer ? dynamic_cast<Qvd_ns::IQVObject*>(mixer) : nullptr;
    // Without a mixer the limit is 0, which turns Add and Paste off through BelowLimit.
    const auto limit = static_cast<std::uint32_t>(
        mixerObject ? mixerObject->GetConst(u"RESOURCE.MAX_SNAPSHOT_LOGICS", nullptr, 0) : 0);
    // Compared before the fields are overwritten. Two mixers with equal limits still count as a
    // change because their vectors differ; the base's own result does not enter into it.
    const bool changed = vector != FVector || limit != FLimit;
    FVector = vector;
    FLimit = limit;
    return changed;
}

bool TEditControllerSnapshotLogic::IsObjectListed(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Qvd_ns::ISnapshotLogic*>(object) != nullptr
           || TEditControllerQVBOBase::IsObjectListed(object);
}

Platform::UString TEditControllerSnapshotLogic::GetElementText(Bo_ns::IQXMEditObject* object,
                                                               std::int32_t column,
                                                               std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

bool TEditControllerSnapshotLogic::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TSnapshotLogic);
}

void TEditControllerSnapshotLogic::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    AddRemoveAndClipboardActions(*this, u"", true);
}

bool TEditControllerSnapshotLogic::BelowLimit() const
{
    // With a limit of 8, a size of 7 leaves room and a size of 8 does not. Without a vector there
    // is never room.
    return FVector && FVector->Size() < FLimit;
}

bool TEditControllerSnapshotLogic::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return BelowLimit();
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        // These need a selection but no room, so they also work on a full list.
        return GetSelectedCount() > 0;
    case ecaPaste:
        // Paste lengthens the list and is therefore bound by the same limit as Add, besides its
        // clipboard conditions.
        return BelowLimit() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

std::uint32_t TEditControllerSnapshotLogic::GetNewElementID() const
{
    const Bo_ns::IIDSpace* ids = FVector ? FVector->GetIDSpace() : nullptr;
    // With a limit of 8 and ids 1, 2 and 5 taken the new id is 6; with 1, 2 and 8 taken it is 3.
    // Without a vector or id space it is FirstLogicID.
    return ids ? ids->GetHighestUniqueID(FirstLogicID, FLimit) : FirstLogicID;
}

bool TEditControllerSnapshotLogic::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                   TQXMEditCtrlDragObject* params,
                                                   Bo_ns::IQXMEditObject* source)
{
    // Asked before the insert: the new logic is in the vector afterwards.
    const std::uint32_t id = GetNewElementID();
    // On failure the id is simply dropped and newObject is not touched further here.
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    // Puts the id chosen beforehand on the element the base has just created, so this step must
    // follow a successful create.
    RenumberNewElement(newObject, id);
    return true;
}

}  // namespace Qvlogic_ns
