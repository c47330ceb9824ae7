/*
 * Lists the virtual key carriers of one collector as rows, and adds carriers to it up to a maximum
 * read from the device's constants. ResolveContext turns a selected object into the collector's
 * block object, and InitContext then caches the collector and the maximum, on which the list, the
 * caption and the enabling of actions rest. Adding from the menu runs through OnAdd, which asks
 * for a free logic address before it performs the action; DoCreateElement then inserts through the
 * collector. Finished edits of the keys controller come in through DoOnNotifyActionState, which
 * invalidates just the rows whose carriers hold the edited keys.
 */
#include "CtrlVirtualKeys.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The constructor includes each of these in FEnabledActions; whether one can run at a given moment
// is decided separately in IsActionEnabled.
constexpr TQXMEditControllerAction VirtualKeySupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 53};
constexpr char16_t VKeyMaxName[] = u"RESOURCE.MAX_VIRTUAL_KEYS";
// Compared with the property name in an action's parameters to recognise a label edit made by the
// keys controller.
constexpr char16_t VKeyLabelProperty[] = u"Label";

// Gives access to the constants and the address allocator through the collector's carrier side.
// Null comes back for a null collector and for a carrier that is no IQVObject, so callers test the
// result once.
Qvd_ns::IQVObject* CollectorObject(Qvd_ns::IKeyCarrierCollector* collector)
{
    return collector ? dynamic_cast<Qvd_ns::IQVObject*>(collector->AsKeyCarrier()) : nullptr;
}

/// The virtual key carrier the object is, or holds the key of; null otherwise.
Qvd_ns::IVirtualKeysCarrier* VirtualCarrierOf(Bo_ns::IBlockObject* object)
{
    if (auto* carrier = dynamic_cast<Qvd_ns::IVirtualKeysCarrier*>(object))
        return carrier;
    // A key counts only through its carrier: a key without one, or on a carrier of another kind,
    // ends in null.
    auto* key = dynamic_cast<Qvd_ns::IKey*>(object);
    Qvd_ns::IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
    return carrier ? dynamic_cast<Qvd_ns::IVirtualKeysCarrier*>(carrier) : nullptr;
}

UString VKeyLabelOf(Bo_ns::IBlockObject* object)
{
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : UString();
}

}  // namespace

TEditControllerVirtualKey::TEditControllerVirtualKey(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : VirtualKeySupportedActions)
        FEnabledActions.Include(action);
}

// FCollector is a plain pointer that this class does not own, so nothing is released here.
TEditControllerVirtualKey::~TEditControllerVirtualKey() = default;

std::uint32_t TEditControllerVirtualKey::GetControllerTypeID() const
{
    // The handler writes into a local copy, and its value counts only when it answers true; a
    // handler that changes typeID but answers false has no effect.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerVirtualKey::ResolveContext(Bo_ns::IBlockObject*& context,
                                               TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::ResolveContext(context, remote);
    // The base class's proposal is taken over and context cleared at once, so each early return
    // below leaves null with the answer false.
    Bo_ns::IBlockObject* candidate = context;
    context = nullptr;
    Qvd_ns::IKeyCarrierCollector* collector =
        dynamic_cast<Qvd_ns::IKeyCarrierCollector*>(candidate);
    // Walks from the key to its carrier, the mixer that carrier belongs to and that mixer's
    // collector. Any missing link leaves collector null, and the key is refused.
    if (!collector && dynamic_cast<Qvd_ns::IKey*>(candidate)) {
        Qvd_ns::IVirtualKeysCarrier* carrier = VirtualCarrierOf(candidate);
        auto* child = carrier ? dynamic_cast<Qvd_ns::IVirtualMixerVirtualChild*>(carrier) : nullptr;
        Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
        collector = mixer ? mixer->GetKeyCarrierCollector() : nullptr;
    }
    if (!collector)
        return false;
    context = dynamic_cast<Bo_ns::IBlockObject*>(collector->AsKeyCarrier());
    return context != nullptr;
}

bool TEditControllerVirtualKey::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // Read after the base InitContext has run, because that call may set the context.
    auto* collector = dynamic_cast<Qvd_ns::IKeyCarrierCollector*>(GetContext());
    std::uint32_t maximum = 0;
    if (Qvd_ns::IQVObject* object = CollectorObject(collector)) {
        // A missing object gives a maximum of 0, as does a constant of zero or less. Without the
        // clamp, a read of -1 would become 4294967295 in the unsigned field and lift the limit;
        // with 0, BelowMaximum is false even for an empty vector.
        const std::int32_t read = object->GetConst(VKeyMaxName, nullptr, 0);
        maximum = static_cast<std::uint32_t>(read > 0 ? read : 0);
    }
    // Compared before the fields are overwritten. A new maximum counts as a change too: the same
    // collector going from 32 to 64 answers true.
    const bool changed = collector != FCollector || maximum != FMaximum;
    FCollector = collector;
    FMaximum = maximum;
    return changed;
}

Bo_ns::IBlockObject* TEditControllerVirtualKey::GetContextObject()
{
    return FCollector ? dynamic_cast<Bo_ns::IBlockObject*>(FCollector->GetTargetVector()) : nullptr;
}

void TEditControllerVirtualKey::FillElementList(Bo_ns::TObjectsList* list,
                                                Bo_ns::TListObject* /*parent*/,
                                                std::int32_t level)
{
    // The list is flat: rows are supplied at level 0, and deeper levels stay empty.
    if (list && FCollector && level == 0)
        FCollector->AsRedirector()->FillList(list);
}

bool TEditControllerVirtualKey::MapToListedObject(Bo_ns::IBlockObject*& object)
{
    // The object is overwritten in both outcomes, so a caller that still needs the original must
    // keep its own pointer.
    Qvd_ns::IVirtualKeysCarrier* carrier = VirtualCarrierOf(object);
    object = carrier ? dynamic_cast<Bo_ns::IBlockObject*>(carrier->AsKeyCarrier()) : nullptr;
    return object != nullptr;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerVirtualKey::GetCaption()
{
    // The caption needs the whole chain from the collector's carrier over its parent mixer to the
    // device. Each step tolerates null, so a break anywhere ends in the fixed text below.
    auto* node =
        FCollector ? dynamic_cast<Bo_ns::IBlockObject*>(FCollector->AsKeyCarrier()) : nullptr;
    auto* mixer = node ? dynamic_cast<Qvd_ns::IVirtualMixer*>(node->GetParent()) : nullptr;
    Bo_ns::IBlockObject* mixerNode = mixer ? mixer->AsBO() : nullptr;
    auto* mixerObject = mixerNode ? dynamic_cast<Qvd_ns::IQVObject*>(mixerNode) : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr;
    if (!device)
        return u"Virtual Keys (context object invalid)";
    // The labels are the engineer's: arguments, never the pattern.
    return Platform::Format(u"%s \"%s\", %s Virtual Keys", device->DeviceTypeName(),
                            VKeyLabelOf(device->AsQVO()->AsBO()), VKeyLabelOf(mixerNode));
}

UString TEditControllerVirtualKey::GetElementTypeName()
{
    return u"Virtual Key";
}

UString TEditControllerVirtualKey::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& /*index*/)
{
    auto* carrier = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!carrier)
        return UString();
    // Column 0 shows the carrier's ID and column 1 its label; further columns are blank.
    switch (column) {
    case 0:
        return Platform::Format(u"%u", carrier->GetID());
    case 1:
        return object->GetLabel();
    default:
        return UString();
    }
}

UString TEditControllerVirtualKey::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ecaAdd:
        return u"Add VKey";
    case ecaDelete:
        return u"Delete VKey";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerVirtualKey::InitActions()
{
    (void)AddAction(
        ecaAdd, u"ECA_ADD", u"Add", [this](Platform::Ui::TAction*) { OnAdd(); }, 0, u"");
    AddRemoveAndClipboardActions(*this, u"", true);
}

bool TEditControllerVirtualKey::BelowMaximum() const
{
    // The limit is the device's: the carriers of every mixer count, as the collector's own
    // insert counts them.
    const Bo_ns::IBOBaseVector* carriers = FCollector ? FCollector->GetTargetVector() : nullptr;
    // Strictly less, so there is room for one more: with a maximum of 32, 31 carriers pass and 32
    // do not. Without a collector or vector the answer is false.
    return carriers && carriers->Size() < FMaximum;
}

bool TEditControllerVirtualKey::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // Only the count decides here; a missing logic address does not disable the action but is
        // reported by OnAdd.
        return BelowMaximum();
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
    case ecaViewDrag:
        return true;
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return BelowMaximum() && CanPasteClipboard(GetContextObject());
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerVirtualKey::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    Bo_ns::IQXMEditClipboard* clipboard = GetClipboard();
    // Emptiness is refused first, since the loop at the end would answer true if it had no entry
    // to check.
    if (!clipboard || clipboard->GetCount() == 0)
        return false;
    const Platform::TGUID* held = clipboard->GetClassID();
    if (!held)
        return false;
    if (*held == Qvd_ns::ClassID_TKey || *held == Qvd_ns::ClassID_TVirtualKeysCarrier)
        return true;
    if (*held != Qvd_ns::ClassID_TTFTControl)
        return false;
    // One control that is no key element refuses the whole content.
    for (const Bo_ns::TListObject& entry : clipboard->GetObjects()) {
        // An entry that is no TFT control at all fails the cast and refuses the content as well:
        // two key elements and one other object give false.
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(entry.GetEditObject());
        if (!control || control->GetElemType() != TEditControllerKeys::KeyElementType)
            return false;
    }
    return true;
}

void TEditControllerVirtualKey::OnAdd()
{
    Qvd_ns::IQVObject* object = CollectorObject(FCollector);
    Qvd_ns::IAllocProvider* addresses = object ? object->GetAllocProvider() : nullptr;
    // An absent object or allocator is treated like a full address range: the message appears and
    // no action is performed.
    if (!addresses || !addresses->CanAllocateLogicRanges(1, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    (void)PerformAction(ecaAdd, nullptr);
}

bool TEditControllerVirtualKey::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                TQXMEditCtrlDragObject* /*params*/,
                                                Bo_ns::IQXMEditObject* /*source*/)
{
    // IsActionEnabled takes the action by non-const reference, so it needs a variable. The maximum
    // is tested here again because this method can be reached without OnAdd. On refusal newObject
    // is left as it was passed in.
    TQXMEditControllerAction add = ecaAdd;
    if (!FCollector || !IsActionEnabled(add, nullptr))
        return false;
    Qvd_ns::IKeyCarrier* carrier = FCollector->InsertCarrier();
    newObject = carrier ? dynamic_cast<Bo_ns::IQXMEditObject*>(carrier) : nullptr;
    return newObject != nullptr;
}

Bo_ns::IBlockObject* TEditControllerVirtualKey::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    return nullptr;
}

// ---- Key edits beside ----------------------------------------------------------------------

void TEditControllerVirtualKey::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                      TQXMEditControllerBase* sender,
                                                      TQXMEditControllerAction actionID,
                                                      TQXMECActionState state,
                                                      TQXMEditCtrlDragObject* params)
{
    // Notices from other controllers end here and do not reach the base class; those of the keys
    // controller do, except when the action is done, which is handled below.
    if (!sender || sender->GetControllerTypeID() != ECID_EditControllerKeys)
        return;
    if (state != eatActionDone) {
        TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
        return;
    }
    if (!params || !FCollector)
        return;
    Bo_ns::TObjectsList* keys = nullptr;
    // A key function is assigned to the hit keys, so those rows change; a label edit acts on the
    // source keys. The action is tested first, so an assignment uses the hits whatever property
    // name it carries. Any other edit leaves keys null and refreshes nothing.
    if (actionID == TEditControllerKeys::ActionSetKeyFunction)
        keys = &params->GetHitObjects();
    else if (params->GetParamStr(ParamPropertyName) == VKeyLabelProperty)
        keys = &params->GetSrcObjects();
    if (!keys)
        return;
    Qvd_ns::IQVRedirector* carriers = FCollector->AsRedirector();
    TECIndexSet rows;
    for (const Bo_ns::TListObject& entry : *keys) {
        // Entries that are not keys, or keys without a carrier, are passed over without stopping
        // the rest.
        auto* key = dynamic_cast<Qvd_ns::IKey*>(entry.GetEditObject());
        Qvd_ns::IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
        auto* element = carrier ? dynamic_cast<Bo_ns::IQXMEditObject*>(carrier) : nullptr;
        if (!element)
            continue;
        // A stranger counts as position 0: the row must show the carrier itself.
        const std::uint32_t row = carriers->IndexOf(element);
        // For example, a key on a carrier outside this collector gets row 0, but element 0 is a
        // different carrier, so row 0 is not refreshed for it.
        if (carriers->GetElement(row) == element)
            rows.insert(row);
    }
    // Rows are collected first and invalidated in one call, which is left out when no edited key
    // belongs to this list.
    if (!rows.empty())
        InvalidateObjects(rows);
}

}  // namespace Qvlogic_ns
