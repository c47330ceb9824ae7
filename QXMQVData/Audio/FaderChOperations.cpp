// What a fader channel does beyond holding its data: moving to another mixer, copying
// another channel, its clean feed and the fader that carries it.

#include "FaderCh.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t KindAudioSystemSignal = 10;
constexpr std::uint32_t KindMasterPgmSignal = 11;
constexpr std::uint32_t KindMasterAuxSignal = 12;
// This kind and the next are refused as a source whether or not the channel has a clean feed.
constexpr std::uint32_t KindRefused1 = 16;
constexpr std::uint32_t KindRefused2 = 18;
constexpr std::uint32_t CleanFeedBusType = 3;
constexpr std::uint32_t FaderLayerCount = 4;
// Handed to GetConst as the default for the resource constant.
constexpr std::int32_t DefaultMaxFaderChannels = 250;

// Null for an object outside a project; callers then make the change without an undo record.
IUndoManager* UndoOf(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetUndoManager() : nullptr;
}

// Takes a null device too. Null comes back if the device, its audio part or the list is missing.
IQVObjectVec* CleanFeedsOfDevice(IBaseDevice* device)
{
    IAudio* audio = device ? device->GetAudio() : nullptr;
    return audio ? audio->GetCleanFeeds() : nullptr;
}

// A property the source does not hold leaves the target's value untouched.
void CopyProperty(TQVObject& target, TQVObject& source, const char16_t* name)
{
    TQXMPropertyData value;
    if (source.GetPropertyValue(name, value))
        (void)target.SetPropertyValue(name, value);
}

// The lowest free number from 1 up: with 1, 2 and 4 taken it is 3. When all are taken, or the
// maximum is below 1, the result is 0.
std::uint32_t FreeSnapshotChannelID(const TBOBaseVector& channels, std::int32_t maximum)
{
    for (std::int32_t id = 1; id <= maximum; ++id) {
        if (!channels.GetByID(static_cast<std::uint32_t>(id)))
            return static_cast<std::uint32_t>(id);
    }
    return 0;
}

}  // namespace

// Moves the channel to a mixer and gives it a snapshot channel there. The result is true on all
// paths, so it does not tell whether a snapshot channel was found.
bool TFaderCh::SetMixerID(std::uint8_t mixer)
{
    // The undo record must hold the old mixer, so it is made before the change. It is also made
    // when the mixer turns out to be the same.
    if (IUndoManager* undo = UndoOf(*this))
        undo->SaveObject(this, u"Set", u"MixerID",
                         Platform::Utf8ToUString(std::to_string(static_cast<unsigned>(mixer))));
    if (mixer == GetMixerID())
        return true;
    (void)SetPropValue(u"MixerID", static_cast<unsigned char>(mixer));
    // The id references resolve within a mixer, so they are bound again once the new number is in
    // place.
    BindItemIDRefs();
    IBaseDevice* device = GetDevice();
    // Without a device there are no snapshot channels to choose from; the new mixer number stays.
    if (!device)
        return true;
    TBOBaseVector& channels = *device->GetSnapshotChannels().AsVector();
    IMixerSnapshotChannel* chosen = nullptr;
    // Takes the first snapshot channel no other fader channel holds. One this channel already has
    // counts as free, so a move can reuse it.
    for (std::uint32_t index = 0; index < channels.Size() && !chosen; ++index) {
        auto* channel = dynamic_cast<IMixerSnapshotChannel*>(channels.GetByIndex(index));
        if (channel && !channel->IsTakenByOther(GetID()))
            chosen = channel;
    }
    if (!chosen) {
        // The list is saved before it grows, so that undo can bring back the shorter one.
        if (IUndoManager* undo = UndoOf(*this))
            undo->SaveObject(&channels, u"Insert SnapshotCHannel", u"", u"");
        IBlockObject* added = channels.Insert(END);
        const std::int32_t maximum =
            GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, DefaultMaxFaderChannels);
        if (added) {
            (void)added->SetID(FreeSnapshotChannelID(channels, maximum), 0);
            chosen = dynamic_cast<IMixerSnapshotChannel*>(added);
        }
    }
    if (chosen)
        chosen->AssignFaderChannel(GetID(), mixer);
    return true;
}

// Copies another channel's settings into this one. False, with nothing changed, if the source is
// not a fader channel. The const is cast away because reading properties needs a changeable
// object.
bool TFaderCh::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TFaderCh*>(dynamic_cast<const TFaderCh*>(&source));
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
    if (label && otherLabel) {
        *label = *otherLabel;
        // Must follow the copy, so that the label belongs to this channel whatever owner came
        // along.
        label->SetOwner(this);
    }
    // These settings are copied only within the same device, and the routing rule only within the
    // same mixer as well. Elsewhere the target keeps its own.
    if (GetDevice() && GetDevice() == other->GetDevice()) {
        for (const char16_t* name : {u"Pool", u"DefaultView", u"SnapshotType"})
            CopyProperty(*this, *other, name);
        if (GetMixerID() == other->GetMixerID())
            CopyProperty(*this, *other, u"RoutingRule");
    }
    (void)FSource.SetValue(other->FSource.GetValue());
    (void)FRemoteSource.SetValue(other->FRemoteSource.GetValue());
    const std::pair<TLogicID*, const TLogicID*> logics[] = {
        {&FMuteCondition, &other->FMuteCondition}, {&FChannelOn, &other->FChannelOn},
        {&FChannelOff, &other->FChannelOff},       {&FVoiceOn, &other->FVoiceOn},
        {&FVoiceOff, &other->FVoiceOff},           {&FOnStart, &other->FOnStart},
        {&FPreAmpControl, &other->FPreAmpControl}};
    for (const auto& [target, from] : logics)
        (void)target->SetValue(from->GetValue());
    // MuteLogic has no member to copy, so it goes through the property list, as does CombinedLogic
    // below.
    CopyProperty(*this, *other, u"MuteLogic");
    // The bytes as they are: no hook may add a bus or sources for the bits copied.
    FLogicFcts = other->FLogicFcts;
    FOptions = other->FOptions;
    FOptions2 = other->FOptions2;
    FFaderStart = other->FFaderStart;
    FAMXOptions = other->FAMXOptions;
    FDefaultAnalogGain = other->FDefaultAnalogGain;
    CopyProperty(*this, *other, u"CombinedLogic");
    // Comes last, when the copied ids are all in place.
    LocalizeIDs();
    return true;
}

// Adds the channel's own refusals in front of the base class check, which still decides about
// whatever passes here.
bool TFaderCh::CheckSourceDevice(const ISourceIDValue* id,
                                 const ISourceCandidate* candidate,
                                 const void* record)
{
    const auto* signal = dynamic_cast<const TAudioID*>(candidate);
    // A candidate that is not an audio id skips these tests and goes straight to the base class.
    if (signal) {
        const std::uint32_t kind = signal->GetProviderKind();
        // A channel with a clean feed takes no programme signal, kinds 10 to 12.
        if ((FOptions & OptCleanFeed) != 0
            && (kind == KindAudioSystemSignal || kind == KindMasterPgmSignal
                || kind == KindMasterAuxSignal))
            return false;
        if (kind == KindRefused1 || kind == KindRefused2)
            return false;
        const TAudioID* microphone = AudioProperty(u"MicSource");
        // Comparing addresses tells whether the check is for MicSource and not for another source
        // of the channel. That one takes microphone inputs only, apart from kind 0, which passes.
        if (microphone && id == static_cast<const ISourceIDValue*>(microphone) && kind != 0
            && !const_cast<TAudioID*>(signal)->IsInputIOType5Or17())
            return false;
    }
    return TQVXMLObject::CheckSourceDevice(id, candidate, record);
}

// True only if the switch really changed. Asking for the state the channel already has, or for a
// channel without the property, gives false.
bool TFaderCh::SetCleanFeed(bool on, bool deleteSource)
{
    if (on == ((FOptions & OptCleanFeed) != 0))
        return false;
    if (!HasProperty(u"CleanFeed", false))
        return false;
    (void)SetPropValue(u"CleanFeed", static_cast<unsigned char>(on ? 1 : 0));
    // A refused switch leaves the bus as it was; the change did not happen.
    if (on != ((FOptions & OptCleanFeed) != 0))
        return false;
    // AddCleanFeedSource takes up a bus that already belongs to the channel, so running it after
    // the property hook adds no second one.
    if (on)
        AddCleanFeedSource();
    else if (deleteSource)
        DeleteCleanFeedSource();
    else
        ClearCleanFeedSource();
    return true;
}

// The channel keeps no pointer to its bus; the link is stored in the bus as its source. Hence the
// search through the device's clean feeds, with null if none names this channel.
TCleanFeedBus* TFaderCh::GetCleanFeedBus()
{
    IQVObjectVec* feeds = CleanFeedsOfDevice(GetDevice());
    if (!feeds)
        return nullptr;
    const TBOBaseVector& vector = *feeds->AsVector();
    for (std::uint32_t index = 0; index < vector.Size(); ++index) {
        auto* bus = dynamic_cast<TCleanFeedBus*>(vector.GetByIndex(index));
        // The bus returns the interface, so this is converted to the same base before the
        // addresses are compared.
        if (bus && bus->GetCFSource() == static_cast<IFaderCh*>(this))
            return bus;
    }
    return nullptr;
}

// Makes sure the channel has a bus and brings it in line with the channel. Source, type and format
// are set on a new and a found bus alike, so calling it again only refreshes them.
void TFaderCh::AddCleanFeedSource()
{
    const bool stereo = (FOptions & OptStereo) != 0;
    TCleanFeedBus* bus = GetCleanFeedBus();
    if (!bus) {
        IVirtualMixer* mixer = GetVirtualMixer();
        if (!mixer)
            return;
        // The mixer can decline, in which case the channel stays without a bus.
        bus = dynamic_cast<TCleanFeedBus*>(mixer->InsertCleanFeedBus(stereo ? 1 : 0, this));
        if (!bus)
            return;
    }
    (void)bus->SetCFSource(GetID());
    (void)bus->SetPropValue(u"BusType", static_cast<unsigned char>(CleanFeedBusType));
    (void)bus->SetBusFormat(stereo ? 1 : 0);
}

// Removes the channel's bus from the device, or does nothing if there is none.
void TFaderCh::DeleteCleanFeedSource()
{
    TCleanFeedBus* bus = GetCleanFeedBus();
    if (!bus)
        return;
    IBaseDevice* device = GetDevice();
    // On a device with a wizard type the bus itself stays in the list and only loses its source.
    if (device && device->GetWizType() != 0) {
        ClearCleanFeedSource();
        return;
    }
    IQVObjectVec* feeds = CleanFeedsOfDevice(device);
    if (!feeds)
        return;
    TBOBaseVector& vector = *feeds->AsVector();
    // The whole list is saved before the removal, since the ids of the remaining buses are
    // recalculated too.
    if (IUndoManager* undo = UndoOf(*this))
        undo->SaveObject(&vector, u"Delete CF", u"", u"");
    vector.DeleteElem(bus);
    vector.RecalcIDs(0);
}

// Frees the bus but keeps it in the list. The id for no source comes from the id scheme; if that
// is not found, the link stays.
void TFaderCh::ClearCleanFeedSource()
{
    TCleanFeedBus* bus = GetCleanFeedBus();
    const TObjectIDSchema* scheme = GetIDScheme(SchemeNumber);
    if (bus && scheme)
        (void)bus->SetCFSource(scheme->NoneID);
}

void TFaderCh::UpdateCleanFeedLabel()
{
    // The qualified call reads the label of the base class, bypassing any override in the channel.
    if (TCleanFeedBus* bus = GetCleanFeedBus())
        (void)bus->SetLabel(TQVXMLObject::GetLabel());
}

// Searches the layers of each fader for this channel and returns the first match. The layer is 0
// both for a hit on the first layer and for no hit, so the caller must go by the returned pointer.
IFader* TFaderCh::FindFader(std::uint32_t& layer)
{
    layer = 0;
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    if (!faders)
        return nullptr;
    const TBOBaseVector& vector = *faders->AsVector();
    for (std::uint32_t index = 0; index < vector.Size(); ++index) {
        auto* fader = dynamic_cast<IFader*>(vector.GetByIndex(index));
        if (!fader)
            continue;
        // Layers count from 0: a channel on the third layer gives 2.
        for (std::uint32_t number = 0; number < FaderLayerCount; ++number) {
            if (fader->GetLayerFaderCh(number) == static_cast<IFaderCh*>(this)) {
                layer = number;
                return fader;
            }
        }
    }
    return nullptr;
}

// Uses the layer number from FindFader as an id and not as a position, so the ids of a fader's
// layers must count from 0 as well.
ILayer* TFaderCh::FindLayer()
{
    std::uint32_t number = 0;
    IFader* fader = FindFader(number);
    IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
    return layers ? dynamic_cast<ILayer*>(layers->AsVector()->GetByID(number)) : nullptr;
}

}  // namespace Qvd_ns
