// The fader encoders another controller has selected, and their independent copies.

#include "CtrlEncoders.h"

#include "CtrlKeys.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Reduces a device, or a unit that belongs to one, to the device itself, so that contexts of both
// sorts can be compared by pointer. Any other object, and null, gives null.
Qvd_ns::IBaseDevice* DeviceOf(Bo_ns::IBlockObject* object)
{
    if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object))
        return device;
    auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(object);
    return unit ? unit->GetDevice() : nullptr;
}

}  // namespace

TEditControllerEncoders::TEditControllerEncoders(Qxm_ctrls::IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : {ActionMakeIndependent, ActionMakeDefault}) {
        FEnabledActions.Include(action);
        FUndoActions.Include(action);
    }
}

TEditControllerEncoders::~TEditControllerEncoders() = default;

std::uint32_t TEditControllerEncoders::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// Gives no context of its own, whatever the remote; GetContextFromECSelect is where this class
// offers one.
bool TEditControllerEncoders::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* /*remote*/)
{
    context = nullptr;
    return false;
}

UString TEditControllerEncoders::GetCaption()
{
    return u"Encoder";
}

UString TEditControllerEncoders::GetElementTypeName()
{
    return u"Encoder";
}

UString TEditControllerEncoders::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ActionMakeIndependent:
        return u"Make selected encoder independent";
    case ActionMakeDefault:
        return u"Make selected encoder as default";
    default:
        return {};
    }
}

std::int32_t TEditControllerEncoders::EncoderNumberOf(Bo_ns::IQXMEditObject* object)
{
    // The TFT test comes first and is final: a control of another element type ends in -1 and is
    // not tried as a unit ident.
    if (auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(object)) {
        auto* properties = dynamic_cast<Qvd_ns::TQVObject*>(object);
        if (!properties || control->GetElemType() != EncoderElementType)
            return -1;
        // Only the low byte of the provider id is the encoder number, so 0x0203 gives encoder 3.
        return static_cast<std::int32_t>(
            properties->GetPropValue<std::uint32_t>(u"EncoderProviderID", false) & 0xFF);
    }
    auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(object);
    // Ident items count from 1 while encoder numbers count from 0. Item 4 therefore becomes 3, and
    // item 0 is refused.
    if (!ident || ident->GetKind() != EncoderIdentKind || ident->GetItem() < 1)
        return -1;
    // An object inside a unit, such as one of its keys or encoders, answers the unit.
    Bo_ns::IQXMEditObject* owner = ident->GetObject();
    auto* inside = dynamic_cast<Qvd_ns::IQVObject*>(owner);
    if (!dynamic_cast<Qvd_ns::IIOUnit*>(owner) && !(inside && inside->GetIOUnit()))
        return -1;
    return ident->GetItem() - 1;
}

// Fills FEncoderList with bare encoder numbers; FillElementList turns them into objects later.
// With a remote the numbers come from its selection, without one from the key carrier already
// held.
bool TEditControllerEncoders::InitContext(TQXMEditControllerBase* remote)
{
    // Emptied on every path, so a remote that has no encoder selected leaves no numbers from the
    // previous context.
    FEncoderList.Clear();
    if (remote) {
        FKeyCarrier = GetKeyCarrierContextFromEC(remote, this);
        // Another controller of this type already holds resolved numbers. They are copied directly
        // when this controller is its own master, without going through the remote's selection.
        auto* remoteEncoders = dynamic_cast<TEditControllerEncoders*>(remote);
        if (remoteEncoders && remote->GetControllerTypeID() == ControllerTypeID && FMaster
            && FMaster == static_cast<IQXMEditController*>(this)) {
            CopyObjectList(remoteEncoders->FEncoderList, FEncoderList);
            return true;
        }
        Bo_ns::TObjectsList* selected = remote->GetSelectedList();
        // A null selection ends the loop at once, and objects that stand for no encoder (-1) are
        // passed over.
        for (std::uint32_t index = 0; selected && index < selected->Count(); ++index) {
            const std::int32_t number = EncoderNumberOf((*selected)[index].GetEditObject());
            if (number >= 0)
                FEncoderList.Add(Bo_ns::TListObject(number, u"", 0));
        }
        return true;
    }
    // FKeyCarrier keeps its earlier value here, and the carrier itself may be the object that
    // names an encoder.
    Qvd_ns::IQVObject* own = FKeyCarrier ? FKeyCarrier->AsQVO() : nullptr;
    const std::int32_t number = own ? EncoderNumberOf(own->AsEditObject()) : -1;
    if (number >= 0)
        FEncoderList.Add(Bo_ns::TListObject(number, u"", 0));
    return true;
}

// The result says whether the remote leads somewhere else than the present context. The context
// argument is written before that is decided, so with a remote it is set even when the answer is
// false.
bool TEditControllerEncoders::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                     Bo_ns::IBlockObject*& context)
{
    if (!remote)
        return false;
    context = remote->GetContextObject();
    Bo_ns::IBlockObject* own = GetContextObject();
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(own);
    if (dynamic_cast<Qvd_ns::IKeyCarrier*>(own) || (unit && unit->AsKeyCarrier()))
        return GetKeyCarrierContextFromEC(remote, this) != FKeyCarrier;
    // Compared by device, so another unit of the same device does not count as a new context.
    if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(own))
        return DeviceOf(context) != device;
    return false;
}

void TEditControllerEncoders::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* /*parent*/,
                                              std::int32_t /*level*/)
{
    auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(FKeyCarrier);
    if (!list || !unit)
        return;
    const std::int32_t kind = FKeyCarrier->GetKeyLogicMode();
    if (kind != 1 && kind != 2)
        return;
    for (const Bo_ns::TListObject& entry : FEncoderList) {
        // A default unit's encoders come through its encoder bus, which the unit resolves.
        Qvd_ns::IFaderEncoder* encoder =
            unit->GetFaderEncoder(static_cast<std::uint32_t>(entry.GetID()));
        // Encoders the unit does not return are left out, so the list can be shorter than
        // FEncoderList. The encoder number stays the ID of the listed element, and
        // MakeEncodersIndependent reads its numbers from the IDs of the source objects.
        Qvd_ns::IQVObject* object = encoder ? encoder->AsQVO() : nullptr;
        if (!object)
            continue;
        Bo_ns::IQXMEditObject* edit = object->AsEditObject();
        list->Add(Bo_ns::TListObject(edit, entry.GetID(), edit->GetLabel(), 0));
    }
}

bool TEditControllerEncoders::MakeEncodersIndependent(TQXMEditCtrlDragObject* params,
                                                      bool independent)
{
    if (!params)
        return false;
    bool changed = false;
    RunLocked(*this, [&] {
        // The lists let go of their encoder objects before the unit inserts or deletes any;
        // UpdateContext fills them again afterwards.
        ClearObjectLists();
        if (!independent)
            (void)ClearSelection(true);
        auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(FKeyCarrier);
        Bo_ns::TObjectsList& sources = params->GetSrcObjects();
        // The index advances only when inserting. When deleting, the erase moves the next source
        // to the same index: with encoders 3 and 5, erasing 3 puts 5 at index 0, and the loop ends
        // when the list is empty.
        for (std::uint32_t index = 0; unit && index < sources.Count();) {
            // Read before the erase below, which removes the element it comes from.
            const auto number = static_cast<std::uint32_t>(sources[index].GetID());
            if (independent) {
                // The call stands left of the || so that it runs for each encoder; the other way
                // round, the first success would skip the remaining ones.
                changed = unit->InsertIndependentFaderEncoder(number) || changed;
                ++index;
            } else {
                (void)sources.Erase(sources.begin() + index);
                changed = unit->DeleteIndependentFaderEncoder(number) || changed;
            }
        }
    });
    // Runs after the locked block and only if the unit reported a change, so a request without
    // effect leaves the context as it is.
    if (changed)
        UpdateContext(GetECSelect());
    return changed;
}

// Both encoder actions count as handled even when nothing changed; the return value alone tells
// whether an encoder was inserted or deleted.
bool TEditControllerEncoders::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    switch (actionID) {
    case ActionMakeIndependent:
        handled = true;
        return MakeEncodersIndependent(params, true);
    case ActionMakeDefault:
        handled = true;
        return MakeEncodersIndependent(params, false);
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
}

}  // namespace Qvlogic_ns
