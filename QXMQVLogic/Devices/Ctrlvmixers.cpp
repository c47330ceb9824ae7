// The virtual mixer list of a device: its context, its limit, its talk-source picks and the
// check boxes it shows under a mixer snapshot list.

#include "Ctrlvmixers.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// A null object or one of another type gives null, so this also serves as the type test for rows
// and selections.
Qvd_ns::IVirtualMixer* AsVirtualMixer(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IVirtualMixer*>(object);
}

/// The device whose mixers an object stands for: a mixer's, a device itself, a sum bus's.
Qvd_ns::IBaseDevice* MixerDeviceOf(Bo_ns::IBlockObject* object)
{
    // A device answers for itself. Mixers and buses have to go through their project object to
    // reach the device they belong to.
    if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object))
        return device;
    Qvd_ns::IQVObject* owner = nullptr;
    if (auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(object))
        owner = mixer->AsQVO();
    else if (auto* bus = dynamic_cast<Qvd_ns::ISumBus*>(object))
        owner = bus->AsQVO();
    // Null covers both an object of another kind and a mixer or bus without a project object;
    // ResolveContext rejects either.
    return owner ? owner->GetDevice() : nullptr;
}

// The check boxes identify a mixer by this provider: GetCheckState takes its id value,
// SetElementCheckState hands the provider itself to the master.
Bo_ns::IItemIDProvider* MixerProviderOf(Bo_ns::IQXMEditObject* object)
{
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(object);
    return providing ? providing->GetItemIDProvider() : nullptr;
}

}  // namespace

TEditControllerVMixers::TEditControllerVMixers(IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaDelete, TalkSource1Action, TalkSource2Action})
        FEnabledActions.Include(action);
    // The picker and the two target controls come only with this kind of init record. With any
    // other record FSourcePicker stays null and SelectTalkSource returns without effect.
    if (const auto* record = dynamic_cast<const TQXMEditCtrlInitVM*>(init)) {
        FSourcePicker = record->SourcePicker;
        FTalkSource1 = record->TalkSource1;
        FTalkSource2 = record->TalkSource2;
    }
}

TEditControllerVMixers::~TEditControllerVMixers() = default;

std::uint32_t TEditControllerVMixers::GetControllerTypeID() const
{
    // The variable starts with the class's own id, and the handler may replace it. Its value
    // counts only if the handler answers true; otherwise whatever it wrote is dropped and the
    // constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerVMixers::GetElementTypeName()
{
    return u"Virtual Mixer";
}

void TEditControllerVMixers::InitOptions()
{}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerVMixers::ResolveContext(Bo_ns::IBlockObject*& context,
                                            TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote))
        return false;
    // The base has already written its candidate into context, and that is what gets translated to
    // a device here. On failure the candidate stays in place, so a caller must look at the answer
    // before using context.
    Qvd_ns::IBaseDevice* device = MixerDeviceOf(context);
    if (!device)
        return false;
    // The context is the device's mixer vector and not the device, whichever of the three kinds of
    // object led here. Selecting another mixer of the same device therefore resolves to the same
    // context.
    context = device->GetVirtualMixers().AsVector();
    return true;
}

bool TEditControllerVMixers::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                    Bo_ns::IBlockObject*& context)
{
    if (ResolveContext(context, remote))
        return true;
    // A failed ResolveContext may have left the base's candidate in context, for example a
    // snapshot list. It is overwritten with the current context, so the rows stay as they are and
    // the answer is true in both cases.
    context = GetContext();
    return true;
}

bool TEditControllerVMixers::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(vector);
    // The device is found as the parent of the vector, so the context alone is enough to restore
    // both fields. A null context or a parent of another type leaves the device null.
    auto* device = block ? dynamic_cast<Qvd_ns::IBaseDevice*>(block->GetParent()) : nullptr;
    // The comparison has to come before the two assignments below, since afterwards the old values
    // are gone and each call would report no change. The base's own answer is not used.
    const bool changed = vector != FContextVector || device != FDevice;
    FContextVector = vector;
    FDevice = vector ? device : nullptr;
    return changed;
}

Bo_ns::IBlockObject* TEditControllerVMixers::GetContextObject()
{
    // Asked from the device each time and not taken from FContextVector; null while no device is
    // set.
    return FDevice ? FDevice->GetVirtualMixers().AsVector() : nullptr;
}

Bo_ns::IQXMEditObject* TEditControllerVMixers::GetDefaultSelectObject()
{
    // The base may propose an object that is no mixer; null is then returned so that it does not
    // become the selection.
    Bo_ns::IQXMEditObject* preferred = TEditControllerQVBOBase::GetDefaultSelectObject();
    return AsVirtualMixer(preferred) ? preferred : nullptr;
}

// ---- Rows ----------------------------------------------------------------------------------

UString TEditControllerVMixers::GetElementText(Bo_ns::IQXMEditObject* object,
                                               std::int32_t column,
                                               std::int32_t& /*index*/)
{
    if (!object)
        return UString();
    // Positions are counted from 0 and shown from 1, so the first mixer reads "1".
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    UString label = object->GetLabel();
    return label.empty() ? object->GetName() : label;
}

bool TEditControllerVMixers::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    return AsVirtualMixer(object) != nullptr;
}

bool TEditControllerVMixers::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return false;
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerVMixers::HasRoom()
{
    // Both the vector and the device must be known. The size is widened to signed 64 bits before
    // the comparison, so no size can turn negative. With a limit of 4, a size of 3 leaves room and
    // a size of 4 does not.
    return FContextVector && FDevice
           && static_cast<std::int64_t>(FContextVector->Size()) < FDevice->GetMaxMixers();
}

bool TEditControllerVMixers::IsActionEnabled(TQXMEditControllerAction& actionID,
                                             TQXMEditCtrlDragObject* params)
{
    // Adding depends on the device's limit and not on the selection; removing and both talk-source
    // picks need at least one selected mixer. Any other action is left to the base.
    switch (actionID) {
    case ecaAdd:
        return HasRoom();
    case ecaDelete:
    case TalkSource1Action:
    case TalkSource2Action:
        return GetSelectedCount() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerVMixers::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(
        TalkSource1Action, u"ECA_TALK1SRC", u"Select...",
        [this](Platform::Ui::TAction* sender) { SelectTalkSource(sender); }, 0, u"");
    (void)AddAction(
        TalkSource2Action, u"ECA_TALK2SRC", u"Select...",
        [this](Platform::Ui::TAction* sender) { SelectTalkSource(sender); }, 0, u"");
}

bool TEditControllerVMixers::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                             TQXMEditCtrlDragObject* params,
                                             Bo_ns::IQXMEditObject* /*source*/)
{
    // The limit is tested again here, so a call that did not go through the button's enabled state
    // cannot exceed it either.
    TQXMEditControllerAction add = ecaAdd;
    if (!FDevice || !IsActionEnabled(add, params))
        return false;
    Qvd_ns::IQVObject* deviceObject = FDevice->AsQVO();
    Qvd_ns::IAllocProvider* addresses = FDevice->AsAllocProvider();
    // The number of logic ids one mixer takes is a constant of the device, cut to 16 bits for the
    // allocator; it is 0 if the device has no project object.
    const auto rangeSize = static_cast<std::uint16_t>(
        deviceObject ? deviceObject->GetConst(u"MIXER_PROVIDERID_COUNT", nullptr, 0) : 0);
    // The ids are checked before AddVirtualMixer, so a refusal leaves the device unchanged and
    // there is nothing to undo. A device without an allocator gets the same message as one with no
    // free range.
    if (!addresses || !addresses->CanAllocateLogicRanges(rangeSize, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return false;
    }
    Qvd_ns::IVirtualMixer* mixer = FDevice->AddVirtualMixer();
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    // newObject is written only on success; a caller that gets false finds it as it was.
    if (!mixerObject)
        return false;
    newObject = mixerObject->AsEditObject();
    return true;
}

void TEditControllerVMixers::SelectTalkSource(Platform::Ui::TAction* sender)
{
    // Both menu actions share this handler and are told apart by the tag of the sender, read as
    // the action number.
    if (sender)
        SelectTalkSource(static_cast<TQXMEditControllerAction>(sender->GetTag()));
}

void TEditControllerVMixers::SelectTalkSource(TQXMEditControllerAction actionID)
{
    // Past this test the action is one of two, so the single flag below is enough to choose both
    // the property and the target control.
    if (actionID != TalkSource1Action && actionID != TalkSource2Action)
        return;
    Qvd_ns::IVirtualMixer* mixer = AsVirtualMixer(GetFirstSelected());
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    if (!mixerObject || !FSourcePicker)
        return;
    const bool first = actionID == TalkSource1Action;
    Bo_ns::TQXMPropertyManager* properties = mixerObject->AsPropertyManager();
    // The present source is passed along for the picker to start from. It is null if the mixer has
    // no property manager or no value, and is handed over as such.
    Qvd_ns::TAudioID* current =
        properties
            ? properties->GetPropValue<Qvd_ns::TAudioID>(first ? u"TalkSource1" : u"TalkSource2")
            : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject->GetDevice();
    Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    Bo_ns::IBlockObject* deviceBlock = deviceObject ? deviceObject->AsBO() : nullptr;
    // The property name and the target control must belong to the same talk source: action 100
    // pairs "TalkSource1" with FTalkSource1, action 101 "TalkSource2" with FTalkSource2. A device
    // that cannot be reached is passed as id 0. The setup precedes ShowHostForm so that the form
    // opens with these values.
    FSourcePicker->SetupFor(deviceBlock ? deviceBlock->GetID() : 0,
                            TPickerTarget{first ? FTalkSource1 : FTalkSource2, nullptr}, false,
                            current);
    FSourcePicker->ShowHostForm();
}

// ---- Check boxes ---------------------------------------------------------------------------

std::int32_t TEditControllerVMixers::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    // A box needs both a selection master and the option; 0 stands for no check box and applies to
    // all rows alike, as the object is not looked at.
    return FECSelect && FOptions.Contains(LoadableToOption) ? CheckBoxType : 0;
}

std::int32_t TEditControllerVMixers::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    // The tick is not stored in this list. It is worked out on each call from the master's first
    // selected object, so it follows the master's selection; without a provider, a master or a
    // selection the box is clear.
    Bo_ns::IItemIDProvider* provider = MixerProviderOf(object);
    if (!provider || !FECSelect || FECSelect->GetSelectedCount() == 0)
        return 0;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(FECSelect->GetFirstSelected());
    auto* loadable =
        properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(u"LoadableTo") : nullptr;
    // HasID takes the address of the id, hence the local variable. A master object without a
    // "LoadableTo" set counts as one that allows no mixer.
    const std::uint32_t id = provider->GetIDValue();
    return loadable && loadable->HasID(&id) ? CheckedState : 0;
}

void TEditControllerVMixers::DoOnCheckStateChanged(Platform::WPARAM value)
{
    (void)SetElementCheckState(static_cast<std::int32_t>(static_cast<std::intptr_t>(value)));
}

bool TEditControllerVMixers::SetElementCheckState(std::int32_t state)
{
    // Changes that arrive while the view is being updated are ignored, so drawing the boxes does
    // not write back into the snapshot.
    if (IsGUIUpdating() || !FECSelect)
        return false;
    // The parameters are created by the master and not by this list, because the action changes
    // the master's selected snapshot. The mixer from this list travels only as the provider
    // parameter.
    TQXMEditCtrlDragObject* params =
        FECSelect->CreateActionParams(SetLoadableToAction, {}, true, true);
    if (!params)
        return false;
    (void)params->SetParam<Bo_ns::IQXMClass*>(
        ParamProvider, dynamic_cast<Bo_ns::IQXMClass*>(MixerProviderOf(GetFirstSelected())));
    (void)params->SetParam<bool>(ParamValue, state == CheckedState);
    // The master carries out the change. State 2 was stored as true and adds the mixer; any other
    // state, such as 0, was stored as false and removes it.
    return FECSelect->PerformAction(SetLoadableToAction, params);
}

}  // namespace Qvlogic_ns
