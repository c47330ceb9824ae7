/*
 * Lists the channel snapshot storage positions of a device, each with a check box that tells
 * whether the current snapshot type may use it. InitContext sizes a vector of placeholders to the
 * number of positions, and FillElementList makes one row per placeholder, showing the device's own
 * object where there is one. The check marks come from a single position object, found by
 * FSnapshotType, in which a row is one bit. DoOnCheckStateChanged writes those bits for the
 * selected rows, and SetSnapshotType changes which object is meant.
 */
#include "Ctrlchsnappos.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The storage positions a position object can hold bits for.
constexpr std::uint32_t ChSnapPosMaxPositions = 256;

Qvd_ns::ISnapshotPosition* AsSnapshotPosition(Bo_ns::IBlockObject* object)
{
    // A null object gives null, so the result of a lookup can be passed in directly.
    return dynamic_cast<Qvd_ns::ISnapshotPosition*>(object);
}

}  // namespace

TEditControllerChSnapPos::TEditControllerChSnapPos(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FPlaceholders(std::make_unique<Qvd_ns::TQVObjectVec>(
          &Qvd_ns::ClassID_TSnapshotPosition, nullptr, 0, u"Vector", 0))
{
    // A change of a check box applies to the whole selection, so several positions can be switched
    // at once.
    FEnabledActions.Include(ecaMultiSelect);
}

TEditControllerChSnapPos::~TEditControllerChSnapPos()
{
    // The lists hold the placeholders: they go first.
    SetEditMode(TQXMControllerMode::cmOff);
}

std::uint32_t TEditControllerChSnapPos::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerChSnapPos::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* remote)
{
    // The context stays the device itself; anything else is refused.
    return TEditControllerQVBOBase::ResolveContext(context, remote)
           && dynamic_cast<Qvd_ns::IBaseDevice*>(context) != nullptr;
}

bool TEditControllerChSnapPos::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(GetContext());
    Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    // Without a device the constant is 0 and no rows appear. The lower bound is applied before the
    // cast, because a negative value turned unsigned would be huge and end up as the maximum: -1
    // gives 0 positions, 64 gives 64 and 300 gives 256.
    const std::int32_t constant =
        deviceObject ? deviceObject->GetConst(u"RESOURCE.MAX_CHANNEL_SETUPS", nullptr, 0) : 0;
    // A position is a bit of the position objects: there are no more than they hold.
    const std::uint32_t count =
        std::min(static_cast<std::uint32_t>(std::max(constant, 0)), ChSnapPosMaxPositions);
    // Leaving here when nothing differs keeps the selection and the placeholders as they are.
    if (device == FDevice && count == FPositionCount)
        return false;
    FDevice = device;
    FPositionCount = count;
    (void)ClearSelection(true);
    // Follows the clearing of the selection, since selected rows can refer to placeholders that a
    // smaller size drops.
    FPlaceholders->Resize(count);
    // The ids must fit the new size, because FillElementList looks up the device's objects by
    // them.
    FPlaceholders->RecalcIDs(0);
    return true;
}

void TEditControllerChSnapPos::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* /*parent*/,
                                               std::int32_t level)
{
    // The list is flat, so only level 0 gets rows.
    if (!list || !FDevice || level != 0)
        return;
    Qvd_ns::TQVObjectVec& positions = FDevice->GetSnapshotChannelPositions();
    for (std::uint32_t index = 0; index < FPlaceholders->Size(); ++index) {
        Bo_ns::IBlockObject* placeholder = FPlaceholders->GetByIndex(index);
        if (!placeholder)
            continue;
        // If the device holds an object just for id 2, that object takes the row of the
        // placeholder with id 2 and the other rows show placeholders.
        Bo_ns::IBlockObject* own = positions.GetByID(placeholder->GetID());
        auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(own ? own : placeholder);
        if (!object)
            continue;
        Bo_ns::TListObject entry(object);
        // DoOnCheckStateChanged reads this id back as the position to set, so it must be the
        // position's id whichever object the row shows.
        entry.SetID(static_cast<std::int32_t>(placeholder->GetID()));
        list->Add(entry);
    }
}

// ---- Rows ----------------------------------------------------------------------------------

UString TEditControllerChSnapPos::GetElementTypeName()
{
    return u"Ch Snapshot Type";
}

UString TEditControllerChSnapPos::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    // A null object and one that is not in the list both end as a negative position and give an
    // empty text.
    const std::int32_t position = object ? IndexOfElement(object) : -1;
    if (position < 0)
        return UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%d", position + 1);
    case 2:
        // The device keeps the names per position; a row asks once per paint.
        return FDevice ? FDevice->GetChannelSetupText(static_cast<std::uint8_t>(position))
                       : UString();
    default:
        return UString();
    }
}

std::int32_t TEditControllerChSnapPos::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    return CheckBoxType;
}

std::int32_t TEditControllerChSnapPos::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    const std::int32_t position = object ? IndexOfElement(object) : -1;
    if (!FDevice || position < 0)
        return 0;
    // Looked up by the snapshot type, not by the row; the row's position is only the bit tested in
    // it. A type without an object shows every row unchecked.
    Qvd_ns::ISnapshotPosition* used =
        AsSnapshotPosition(FDevice->GetSnapshotChannelPositions().GetByID(FSnapshotType));
    return used && used->IsAllowed(static_cast<std::uint8_t>(position)) ? CheckedState : 0;
}

bool TEditControllerChSnapPos::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerChSnapPos::DoOnCheckStateChanged(Platform::WPARAM value)
{
    // While the GUI is updating, a changed check box is not taken as the user's edit and nothing
    // is written.
    if (IsGUIUpdating() || !FDevice)
        return;
    // Any state other than CheckedState clears the positions.
    const bool use = static_cast<std::int32_t>(value) == CheckedState;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    Qvd_ns::ISnapshotPosition* position =
        AsSnapshotPosition(FDevice->GetSnapshotChannelPos(FSnapshotType));
    bool changed = false;
    if (position) {
        // SetAllowed stands before the || on purpose: with the operands swapped, the first real
        // change would short-circuit the rest, and of three selected rows only one might be set.
        // The mask keeps the id within the 0 to 255 that a position can have.
        for (const Bo_ns::TListObject& entry : *GetSelectedList())
            changed = position->SetAllowed(static_cast<std::uint8_t>(entry.GetID() & 0xFF), use)
                      || changed;
    }
    // A type that uses no position any more keeps no object in the device.
    (void)FDevice->CheckSnapshotChannelPos(FSnapshotType);
    // Closed after CheckSnapshotChannelPos, so that what this call does to the device belongs to
    // the same undo step as the changed bits.
    if (undo)
        undo->EndEditOperation(u"Modify Ch Snapshot Storage Position");
    if (changed)
        UpdateObjectsList();
}

void TEditControllerChSnapPos::SetSnapshotType(std::uint32_t typeID)
{
    if (typeID == FSnapshotType)
        return;
    FSnapshotType = typeID;
    // In mode cmOff it is enough to store the type. Otherwise the rows need a refresh, because
    // their check marks depend on the type, though the number of positions does not.
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        RefreshObjectGUI(false);
}

}  // namespace Qvlogic_ns
