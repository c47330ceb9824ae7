/*
 * Runs the editable list of one mixer's buses: it fills the rows, supplies the column texts, and
 * adds, pastes, deletes and reorders buses. InitContext takes the mixer and its limits from the
 * context and lets Recount refresh the usage counts; FillElementList recounts too before it lists
 * anything. The enabling of the add actions rests on these stored members, not on a fresh query.
 * An add action travels as an ID in the drag parameters, from DoOnAction to DoCreateElement, which
 * tests the limits again and inserts the bus inside one undo operation.
 */
#include "Ctrlmixing.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction MixingSupportedActions[] = {
    ecaCopy,    ecaPaste,    ecaCut, ecaDelete, ecaDeleteKey, ecaMultiSelect,
    ecaReorder, ecaViewDrag, 100,    101,       102,          103,
};
// These numbers serve as the bus type, as the kind passed to GetBusCount and as the index into
// ByKind in DoCreateElement, so all three must stay in step. Their order is not that of the action
// IDs: AUX is kind 1 but action 102, PFL is kind 2 but action 101.
constexpr std::uint8_t MixingKindPGM = 0;
constexpr std::uint8_t MixingKindAUX = 1;
constexpr std::uint8_t MixingKindPFL = 2;
constexpr std::uint8_t MixingKindCleanFeed = 3;
constexpr std::uint8_t MixingAllMixers = 255;
/// Devices whose buses may be reordered by dragging.
constexpr std::int32_t MixingFamilyDeviceKind = 7;

// Gives null for a null object as well as for one that is no bus, so callers need a single test.
// Clean feeds pass the cast too, which is why MayMove still looks at the bus type.
Qvd_ns::ISumBus* MixingBusOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::ISumBus*>(object);
}

Bo_ns::TQXMPropertyManager* MixingBusProperties(Qvd_ns::ISumBus& bus)
{
    Qvd_ns::IQVObject* object = bus.AsQVO();
    return object ? object->AsPropertyManager() : nullptr;
}

// Yields 0 without a mixer or its object. No count in use is below a limit of 0, so the room tests
// then refuse.
std::uint32_t MixingConst(Qvd_ns::IVirtualMixer* mixer, const char16_t* name)
{
    Qvd_ns::IQVObject* object = mixer ? mixer->AsQVO() : nullptr;
    return object ? static_cast<std::uint32_t>(object->GetConst(name, nullptr, 0)) : 0;
}

}  // namespace

TEditControllerMixing::TEditControllerMixing(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : MixingSupportedActions)
        FEnabledActions.Include(action);
    // A plain base init fails this cast and leaves the three values at their empty defaults.
    if (const auto* mixing = dynamic_cast<const TQXMEditCtrlInitMixing*>(init)) {
        FInitValues.First = mixing->First;
        FInitValues.Second = mixing->Second;
        FInitValues.Callback = mixing->Callback;
    }
}

TEditControllerMixing::~TEditControllerMixing() = default;

// The callback's number counts only when the callback returns true; if it returns false, the class
// constant is used even if typeID was written to.
std::uint32_t TEditControllerMixing::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerMixing::GetElementTypeName()
{
    return u"Bus";
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerMixing::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                   Bo_ns::IBlockObject*& context)
{
    if (!TEditControllerQVBOBase::GetContextFromECSelect(remote, context))
        return false;
    // The base may find a context that is no mixer. The answer is then false, but context keeps
    // whatever the base put there, so callers must go by the result.
    return dynamic_cast<Qvd_ns::IVirtualMixer*>(context) != nullptr;
}

// The base's verdict is dropped. The result tells whether the mixer or one of the five constants
// read from it differs from the stored values, so a new limit on the same mixer also counts as a
// change.
bool TEditControllerMixing::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(GetContext());
    const std::uint32_t maxBusObjects = MixingConst(mixer, u"RESOURCE.MAX_BUS_OBJECTS");
    const std::uint32_t maxBuses = MixingConst(mixer, u"RESOURCE.MAX_BUSES");
    const std::uint32_t maxCleanFeeds = MixingConst(mixer, u"RESOURCE.MAX_CLEANFEEDS");
    const std::uint32_t maxPFLBuses = MixingConst(mixer, u"RESOURCE.MAX_PFL_BUSES");
    const std::uint32_t providerIDs = MixingConst(mixer, u"CLEANFEED_PROVIDERID_COUNT");
    // Compared before the members are overwritten; afterwards the two sides would be equal.
    const bool changed = mixer != FMixer || maxBusObjects != FMaxBusObjects || maxBuses != FMaxBuses
                         || maxCleanFeeds != FMaxCleanFeeds || maxPFLBuses != FMaxPFLBuses
                         || providerIDs != FCleanFeedProviderIDs;
    FMixer = mixer;
    FMaxBusObjects = maxBusObjects;
    FMaxBuses = maxBuses;
    FMaxCleanFeeds = maxCleanFeeds;
    FMaxPFLBuses = maxPFLBuses;
    FCleanFeedProviderIDs = providerIDs;
    // Needs FMixer to be set already, because the device is reached through it. It runs even
    // without a change, since other mixers of the same device use up the shared limits.
    Recount();
    return changed;
}

// Starts from zero, so a missing mixer, device or audio system leaves empty counts instead of
// those of the previous mixer.
void TEditControllerMixing::Recount()
{
    FBusesInUse = 0;
    FBusObjectsInUse = 0;
    FPFLBusesInUse = 0;
    FCleanFeedRoom = false;
    Qvd_ns::IQVObject* object = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    if (audio) {
        // The audio system is given just the low byte of the mixer's ID: 0x0102 becomes 2.
        const auto mixerID = static_cast<std::uint8_t>(object->AsBO()->GetID() & 0xFF);
        Qvd_ns::IQVObjectVec* cleanFeeds = audio->GetCleanFeeds();
        Qvd_ns::IQVObjectVec* sumBuses = audio->GetPgmBuses();
        const std::uint32_t cleanFeedCount = cleanFeeds ? cleanFeeds->AsVector()->Size() : 0;
        FPFLBusesInUse = audio->GetBusCount(MixingKindPFL, mixerID);
        // Summed over all mixers, unlike FPFLBusesInUse, which is asked for this mixer alone. With
        // 2 clean feeds, 3 AUX, 4 PGM and 1 PFL bus on the device the sum is 10.
        FBusesInUse = cleanFeedCount + audio->GetBusCount(MixingKindAUX, MixingAllMixers)
                      + audio->GetBusCount(MixingKindPGM, MixingAllMixers)
                      + audio->GetBusCount(MixingKindPFL, MixingAllMixers);
        // Objects are counted by vector size, apart from the buses above: two PFL objects that
        // share a bus number are one bus but two objects. Each figure has its own limit in
        // BusRoom.
        FBusObjectsInUse = (sumBuses ? sumBuses->AsVector()->Size() : 0) + cleanFeedCount;
    }
    if (FMixer) {
        std::uint32_t message = 0;
        // The mixer itself decides about clean feeds; the message number it may fill in is not
        // used here.
        FCleanFeedRoom = FMixer->GetCleanFeedsAllowed(message, 1) != 0;
    }
}

// ---- Elements ------------------------------------------------------------------------------

void TEditControllerMixing::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* /*parent*/,
                                            std::int32_t level)
{
    // Comes before the early return, so the counts are refreshed even when there is nothing to
    // list.
    Recount();
    if (!list || !FMixer || level != 0)
        return;
    // The mixer lists its buses as block objects; the view shows edit objects.
    Bo_ns::TObjectsList found(u"Buses", nullptr);
    FMixer->ListBuses(found);
    for (const Bo_ns::TListObject& entry : found) {
        if (auto* bus =
                dynamic_cast<Bo_ns::IQXMEditObject*>(entry.GetObject<Bo_ns::IBlockObject>()))
            list->Add(Bo_ns::TListObject(bus, entry.GetID(), entry.GetCaption(), 0));
    }
}

UString TEditControllerMixing::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& /*index*/)
{
    Qvd_ns::ISumBus* bus = MixingBusOf(object);
    if (!bus || !bus->AsQVO())
        return UString();
    switch (column) {
    case 0:
        // Rows are numbered from 1, so the element at index 0 shows "1".
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1:
        return bus->AsQVO()->GetTypeText();
    case 2:
        return bus->AsQVO()->GetInfoText();
    case 3:
        return Column3Text(object);
    default:
        return UString();
    }
}

UString TEditControllerMixing::Column3Text(Bo_ns::IQXMEditObject* object)
{
    Qvd_ns::ISumBus* bus = MixingBusOf(object);
    Bo_ns::TQXMPropertyManager* properties = bus ? MixingBusProperties(*bus) : nullptr;
    if (!properties)
        return UString();
    const auto text = [properties](const char16_t* name) {
        return properties->GetPropertyText(name, nullptr, u"");
    };
    // Modes -1, 0 and 1 share one text, and a mode without a case leaves the cell empty. Mode 7
    // asks the bus itself for its source, while the others read properties.
    switch (FColumn3Mode) {
    case -1:
    case 0:
    case 1:
        return text(u"BusFormat");
    case 2:
        return text(u"SignalType");
    case 3:
        return text(u"Talk1");
    case 4:
        return text(u"Talk2");
    case 5:
        return text(u"Master_Pot");
    case 6:
        return text(u"CFSource");
    case 7: {
        const UString source = bus->GetSourceLabel();
        return source.empty() ? UString(u"(none)") : source;
    }
    case 8:
        return text(u"SelectorList");
    case 9:
        return properties->GetPropValue<bool>(u"CFOutGainOff", false) ? UString(u"On") : UString();
    case 10:
        if (!properties->GetPropValue<bool>(u"LimiterOn", false))
            return UString();
        // Both values are narrowed to a signed byte before printing, so a stored 244 appears as
        // -12 dB. Without the inner cast, negative levels held in one byte would show as large
        // positive numbers.
        return Platform::Format(u"Thr: %d dB int, Rel:%d dB/s",
                                static_cast<int>(static_cast<std::int8_t>(
                                    properties->GetPropValue<std::int32_t>(u"Threshold", false))),
                                static_cast<int>(static_cast<std::int8_t>(
                                    properties->GetPropValue<std::int32_t>(u"Release", false))));
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerMixing::InitActions()
{
    AddRemoveAndClipboardActions(*this);
    (void)AddAction(AddPGMAction, u"ECA_MIX_ADD_PGM", u"+ PGM", nullptr, 0, u"");
    (void)AddAction(AddPFLAction, u"ECA_MIX_ADD_PFL", u"+ PFL", nullptr, 0, u"");
    (void)AddAction(AddAUXAction, u"ECA_MIX_ADD_AUX", u"+ AUX", nullptr, 0, u"");
    (void)AddAction(AddCFAction, u"ECA_MIX_ADD_CF", u"+ CF", nullptr, 0, u"");
}

bool TEditControllerMixing::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TSumBus)
           || ClipboardHoldsClass(*this, Qvd_ns::ClassID_TCleanFeedBus);
}

// Both limits must leave space, and reaching one is already too much: 10 buses in use against a
// maximum of 10 gives false. The counts are those of the last Recount.
bool TEditControllerMixing::BusRoom() const
{
    return FMixer && FMaxBuses > FBusesInUse && FMaxBusObjects > FBusObjectsInUse;
}

// Refuses an empty list, and one clean feed refuses the whole move: three PGM buses dragged
// together with a clean feed all stay where they are.
bool TEditControllerMixing::MayMove(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IQVObject* object = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (!device || device->DeviceKind() != MixingFamilyDeviceKind || objects.Count() == 0)
        return false;
    for (const Bo_ns::TListObject& entry : objects) {
        Qvd_ns::ISumBus* bus = MixingBusOf(entry.GetEditObject());
        if (bus && bus->GetBusType() == MixingKindCleanFeed)
            return false;
    }
    return true;
}

bool TEditControllerMixing::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    case AddPGMAction:
    case AddAUXAction:
        return BusRoom();
    case AddPFLAction:
        // A PFL bus must fit twice: into the device's totals and into this mixer's own PFL limit.
        return BusRoom() && FMaxPFLBuses > FPFLBusesInUse;
    case AddCFAction:
        return FCleanFeedRoom;
    case ecaReorder:
        return GetSelectedList() && MayMove(*GetSelectedList());
    case ecaViewDrag:
        // A running drag is judged by the objects it carries; without one, the current selection
        // stands in for them.
        if (params)
            return MayMove(params->GetSrcObjects());
        return GetSelectedList() && MayMove(*GetSelectedList());
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerMixing::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    // This range test relies on the four add actions having consecutive IDs, 100 to 103. An add
    // action outside that range would go to the base.
    if (actionID < AddPGMAction || actionID > AddCFAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    // The kind of the new bus travels with the parameters, as for a paste.
    TQXMEditCtrlDragObject own({}, this);
    TQXMEditCtrlDragObject* carried = params ? params : &own;
    // An ID that is already carried is kept. DoCreateElement reads it to choose the kind, so it
    // has to be set before AddElement is called.
    if (carried->GetActionID() == 0)
        carried->SetActionID(actionID);
    return AddElement(GetElementTypeName(), carried, nullptr);
}

bool TEditControllerMixing::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                            TQXMEditCtrlDragObject* params,
                                            Bo_ns::IQXMEditObject* source)
{
    newObject = nullptr;
    TQXMEditControllerAction actionID = params ? params->GetActionID() : 0;
    if (actionID == ecaPaste) {
        if (Qvd_ns::ISumBus* pasted = MixingBusOf(source)) {
            constexpr TQXMEditControllerAction ByKind[] = {AddPGMAction, AddAUXAction, AddPFLAction,
                                                           AddCFAction};
            // For a paste, the source's bus type selects the matching add action: type 2 gives
            // AddPFLAction. The bound keeps the index inside the table; a higher type leaves the
            // action at paste, which the range test below turns down.
            const std::uint8_t kind = pasted->GetBusType();
            if (kind <= MixingKindCleanFeed)
                actionID = ByKind[kind];
        }
    }
    if (!FMixer || actionID < AddPGMAction || actionID > AddCFAction
        || !IsActionEnabled(actionID, nullptr))
        return false;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    // Inserting the bus and setting its type belong to one operation, so undo does not stop at a
    // bus without its kind. The operation is closed below even if the insertion returned nothing.
    if (undo)
        undo->BeginEditOperation();
    Qvd_ns::IQVObject* created = nullptr;
    const char16_t* undoText = u"Add N-1 bus";
    if (actionID == AddCFAction) {
        Qvd_ns::ICleanFeedBus* bus = FMixer->InsertCleanFeedBus(1, nullptr);
        created = bus ? bus->AsQVO() : nullptr;
    } else {
        const std::int32_t kind = actionID == AddPGMAction   ? MixingKindPGM
                                  : actionID == AddPFLAction ? MixingKindPFL
                                                             : MixingKindAUX;
        undoText = actionID == AddPGMAction   ? u"Add PGM bus"
                   : actionID == AddPFLAction ? u"Add PFL bus"
                                              : u"Add Aux bus";
        if (Qvd_ns::ISumBus* bus = FMixer->InsertBus()) {
            (void)bus->SetBusType(kind);
            created = bus->AsQVO();
        }
    }
    if (undo)
        undo->EndEditOperation(undoText);
    newObject = created ? created->AsEditObject() : nullptr;
    return newObject != nullptr;
}

bool TEditControllerMixing::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    Qvd_ns::ISumBus* bus = listObject ? MixingBusOf(listObject->GetEditObject()) : nullptr;
    if (!bus || !FMixer || !bus->AsQVO())
        return false;
    // ID and type are read while the list entry still holds the bus. The entry lets go of it
    // before the mixer deletes it, so the pointer must not be used after the release.
    const std::uint32_t id = bus->AsQVO()->AsBO()->GetID();
    const std::uint32_t kind = bus->GetBusType();
    listObject->ReleaseObject();
    (void)FMixer->DeleteBus(id, kind);
    return true;
}

Bo_ns::ISortableContainer* TEditControllerMixing::GetSortableContainer(std::int32_t /*level*/)
{
    // The view is fetched anew on each call, so it follows a change of mixer. The caller receives
    // a pointer to a member, which is valid only as long as this controller lives; null means
    // there is nothing to sort.
    FSumBusOrder.View = FMixer ? FMixer->GetSumBuses() : nullptr;
    return FSumBusOrder.View ? &FSumBusOrder : nullptr;
}

}  // namespace Qvlogic_ns
