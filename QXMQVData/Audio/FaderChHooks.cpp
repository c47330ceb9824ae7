// The change hooks of the fader channel's properties and the accessors of its computed ones.

#include "FaderCh.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The provider kinds of the signals a channel treats apart.
constexpr std::uint32_t KindAudioSystem = 10;
constexpr std::uint32_t KindMasterPgm = 11;
constexpr std::uint32_t KindMasterAux = 12;
constexpr std::uint32_t KindMultiChannel = 19;
constexpr std::uint32_t FormatStereo = 1;
// The range number GetSpecialInfo passes to the device's logic provider lookup to find the
// system's on-start logic.
constexpr std::int32_t OnStartLogicRange = 3;
// It has no trailing blank, while the labels OnLabelChanged writes begin with "Pot. ", so a label
// written there is recognised at the next change.
constexpr char16_t PotPrefix[] = u"Pot.";
// AudioChannelNames is indexed with 0 to 5 because of this count, so raising it needs as many
// names in that table.
constexpr std::uint32_t MCSourceCount = 6;

// The cast adjusts nothing, so self must be the address of the TFaderCh itself, as
// AddFixedProperties registers it, and not that of one of its bases.
TFaderCh& HookChannel(std::uintptr_t self)
{
    return *reinterpret_cast<TFaderCh*>(self);
}

// A source value can arrive as an id object or as a plain number. Anything that is not an audio id
// object, a null object included, is read as a number.
std::uint32_t SignalValue(const TQXMPropertyData& value)
{
    if (auto* id = dynamic_cast<IAudioID*>(value.AsObject()))
        return id->GetValue();
    return value.AsUInt();
}

bool IsProgrammeKind(std::uint32_t kind)
{
    return kind == KindAudioSystem || kind == KindMasterPgm || kind == KindMasterAux;
}

// Null and unset ids give false, so callers can pass the result of AudioProperty unchecked.
bool IsMicInput(TAudioID* id)
{
    return id && id->IsSet() && id->IsInputIOType5Or17();
}

// Null both for a property the object does not hold and for one whose value is not a bit set.
IItemIDBits* BitsOf(TQVObject& object, const char16_t* name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDBits*>(value.AsObject());
}

}  // namespace

// Serves MicSource and AltSource, which have no member in the class and live only in the property
// list. Null when the property is not declared or holds something other than an audio id.
TAudioID* TFaderCh::AudioProperty(const char16_t* name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TAudioID*>(value.AsObject());
}

void TFaderCh::ClearAudioProperty(const char16_t* name)
{
    if (TAudioID* id = AudioProperty(name))
        id->Clear();
}

// Fills in label and stereo setting when an empty channel gets its first signal. FSource still
// holds the old value here, so replacing one signal by another leaves both settings alone, as does
// a clean feed channel, a set AltSource or a new value of 0.
void TFaderCh::OnSourceChanging(const TQXMPropertyData& /*oldValue*/, TQXMPropertyData& newValue)
{
    const TAudioID* alternative = AudioProperty(u"AltSource");
    const std::uint32_t value = SignalValue(newValue);
    if ((FOptions & OptCleanFeed) != 0 || (alternative && alternative->IsSet()) || FSource.IsSet()
        || value == 0)
        return;
    // A temporary id lets the new signal be asked for its text, kind and format before FSource
    // takes it.
    TAudioID signal(GetProject(), value);
    // A signal the channel refuses names nothing.
    if (!FSource.IsAccepted(&signal))
        return;
    // Only an empty label is filled, so a text entered earlier survives.
    if (GetLabelValue() && GetLabelValue()->GetText().empty())
        (void)SetLabel(signal.GetPairText(true, false, false));
    // Programme signals do not pass their format on. For the two master kinds OnSourceChanged
    // switches stereo off afterwards.
    if (IsProgrammeKind(signal.GetProviderKind()))
        return;
    (void)SetPropValue(u"Stereo",
                       static_cast<unsigned char>(signal.GetFormat() == FormatStereo ? 1 : 0));
}

// Runs when FSource already holds the new signal, which is why it asks the member and ignores the
// value handed in.
void TFaderCh::OnSourceChanged(const TQXMPropertyData& /*newValue*/)
{
    const std::uint32_t kind = FSource.GetProviderKind();
    if (kind == KindMasterPgm || kind == KindMasterAux) {
        (void)SetPropValue(u"Stereo", static_cast<unsigned char>(0));
        return;
    }
    // A stereo channel on a stereo signal starts at sub channel 0. With a mono signal or a mono
    // channel the sub channel stays as it was.
    if ((FOptions & OptStereo) != 0 && FSource.GetFormat() == FormatStereo)
        FSource.SetSubChannel(0);
}

// The new value is not needed: the bit is already in FOptions, where ApplyStereoToSource reads it.
void TFaderCh::OnStereoChanged(const TQXMPropertyData& /*newValue*/)
{
    ApplyStereoToSource();
}

// MultiChannel and HasAltSource exclude each other. While the latter is on, this hook puts the old
// value back, and OnHasAltSourceChanging does the same the other way round.
void TFaderCh::OnMultiChannelChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    if ((FOptions & OptHasAltSource) != 0)
        newValue = oldValue;
}

// Switching on drops the alternative signal and creates the six sources; switching off empties the
// source list.
void TFaderCh::OnMultiChannelChanged(const TQXMPropertyData& newValue)
{
    const bool on = newValue.AsUInt() == 1;
    if (on)
        ClearAudioProperty(u"AltSource");
    SetMCSourceCount(on);
}

void TFaderCh::OnHasAltSourceChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    if ((FOptions & OptMultiChannel) != 0)
        newValue = oldValue;
}

void TFaderCh::OnHasAltSourceChanged(const TQXMPropertyData& newValue)
{
    if (newValue.AsUInt() == 0)
        ClearAudioProperty(u"AltSource");
    // Both directions leave the list empty, which fits because the changing hook lets the switch
    // through only while MultiChannel is off.
    SetMCSourceCount(false);
}

// True when the mixer has no room for one more clean feed. Without a mixer it is false, so
// OnCleanFeedChanging has to test for the mixer itself. The message number is not used.
bool TFaderCh::CleanFeedsExhausted()
{
    IVirtualMixer* mixer = GetVirtualMixer();
    std::uint32_t message = 0;
    return mixer && mixer->GetCleanFeedsAllowed(message, 1) == 0;
}

// Switching off passes freely. Switching on without a mixer or without room is undone: with old
// value 0 and new value 1, the new value becomes 0 again.
void TFaderCh::OnCleanFeedChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    if (newValue.AsUInt() == 0)
        return;
    if (!GetVirtualMixer() || CleanFeedsExhausted())
        newValue = oldValue;
}

void TFaderCh::OnCleanFeedChanged(const TQXMPropertyData& newValue)
{
    if (newValue.AsUInt() == 1)
        AddCleanFeedSource();
    else
        DeleteCleanFeedSource();
}

// Carries the channel's label on to its pot and its clean feed bus. A pot label that is empty or
// starts with "Pot." follows the channel: "Mic 1" gives "Pot. Mic 1", and a later "Mic 2" gives
// "Pot. Mic 2". A pot called "Gain" keeps its name.
void TFaderCh::OnLabelChanged(const TQXMPropertyData& newValue)
{
    IEncoder* encoder = FChannelPotProvider->FindEncoder();
    auto* pot = encoder ? dynamic_cast<TQVObject*>(encoder->AsQVO()) : nullptr;
    if (pot && pot->GetLabelValue()) {
        const Platform::UString name = pot->GetLabelValue()->GetText();
        if (name.empty() || name.starts_with(PotPrefix)) {
            // The text can be null, which counts as empty and leaves the pot with the bare prefix.
            const char16_t* text = newValue.AsWideText();
            (void)encoder->SetLabel(Platform::UString(u"Pot. ") + (text ? text : u""));
        }
    }
    UpdateCleanFeedLabel();
}

// Rebuilds the list from nothing, so the signals it held are gone even when it was on before.
void TFaderCh::SetMCSourceCount(bool on)
{
    FMCSources.Clear();
    if (on) {
        for (std::uint32_t index = 0; index < MCSourceCount; ++index)
            (void)FMCSources.InsertNew(index);
    }
    // Runs over the actual size, so it does nothing for an emptied list. Entry 0 gets sub channel
    // 0 and the first channel name, entry 5 gets sub channel 5 and the sixth.
    for (std::uint32_t index = 0; index < FMCSources.Size(); ++index) {
        TAudioID& source = FMCSources[index];
        (void)source.SetPreferredSubChannel(static_cast<std::uint8_t>(index));
        source.SetDataName(AudioChannelNames[index].Long);
    }
    // The MCSOURCE properties store the addresses of the elements, so they must be declared anew
    // after each change of the list.
    DeclareMCSourceProperties();
}

// Collects the channel's state in one byte, each bit tested on its own. A microphone input on the
// own device with no on-start logic gives 0x08 and 0x40, together 0x48, if the mixer still has
// clean feeds and its auto mix is off.
std::uint8_t TFaderCh::GetSpecialInfo()
{
    std::uint8_t bits = 0;
    const std::uint32_t kind = FSource.GetProviderKind();
    if (IsProgrammeKind(kind))
        bits |= 0x01;
    if (kind == KindMultiChannel)
        bits |= 0x02;
    TAudioID* microphone = AudioProperty(u"MicSource");
    std::uint32_t sourceDevice = 0;
    if (IsMicInput(&FSource))
        sourceDevice = FSource.GetDeviceID();
    // A microphone in MicSource takes precedence over one in FSource for the device comparison
    // below.
    if (IsMicInput(microphone))
        sourceDevice = microphone->GetDeviceID();
    IBaseDevice* device = GetDevice();
    const Bo_ns::IBlockObject* deviceNode =
        device && device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    // Device number 0 stands for unknown and keeps the comparison below from running.
    const std::uint32_t ownDevice = deviceNode ? deviceNode->GetID() : 0;
    if (ownDevice != 0 && sourceDevice != 0 && sourceDevice != ownDevice) {
        IQVProject* project = GetProject();
        IBaseDevice* other = project ? project->GetDevice(sourceDevice) : nullptr;
        // The own device is not null here, since its number was found above. The bit is set when
        // either device fails the link test; a source device the project does not find does not
        // set it by itself.
        if (!device->TestLink(0) || (other && !other->TestLink(0)))
            bits |= 0x04;
    }
    if (IsMicInput(&FSource) || IsMicInput(microphone))
        bits |= 0x08;
    IVirtualMixer* mixer = GetVirtualMixer();
    // A channel that already has its clean feed needs no further one, so the limit is reported
    // only to channels without.
    if (mixer && (FOptions & OptCleanFeed) == 0 && CleanFeedsExhausted())
        bits |= 0x10;
    if (mixer && mixer->IsAutoMixOn())
        bits |= 0x20;
    ILogic* logic = device ? device->GetLogic() : nullptr;
    ILogicIDProviding* providing = logic ? logic->AsLogicIDProviding() : nullptr;
    ILogicProviderID* range =
        providing ? providing->GetLogicProvider(OnStartLogicRange, false) : nullptr;
    const std::uint32_t systemLogic = range ? range->GetLogicID() : 0;
    // Set when the on-start logic is free or is the system's own, not when another logic was
    // chosen. A missing range gives 0 as the system logic.
    if (!FOnStart.IsSet() || FOnStart.GetValue() == systemLogic)
        bits |= 0x40;
    return bits;
}

// The answer belongs to the process and not to the channel, so self is ignored. Without an
// application object the mode reads as false.
bool TFaderCh::ReadQXMMode(std::uintptr_t /*self*/,
                           TQXMPropertyData& value,
                           const TQXMVarParam& /*params*/)
{
    const Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    value = TQXMPropertyData(app && app->GetQXMMode() > 0);
    return true;
}

// The byte is computed afresh on each read, so no change of source or mixer has to update it.
bool TFaderCh::ReadSpecialInfo(std::uintptr_t self,
                               TQXMPropertyData& value,
                               const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(static_cast<unsigned char>(HookChannel(self).GetSpecialInfo()));
    return true;
}

namespace {

// The member a mute-logic accessor stands for: 1 or 2; 0 for a parameter that is none.
std::uint32_t MuteMemberOf(const TQXMVarParam& params)
{
    // The type must be exactly the unsigned char that AddFixedProperties puts into the accessor's
    // parameter; a number of another type counts as no member.
    if (params.Count() < 1 || params[0].GetVarType() != Platform::VT_UI1)
        return 0;
    const std::uint32_t member = params[0].AsUChar();
    return member == 1 || member == 2 ? member : 0;
}

}  // namespace

bool TFaderCh::ReadMuteMember(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& params)
{
    const std::uint32_t member = MuteMemberOf(params);
    IItemIDBits* bits = member != 0 ? BitsOf(HookChannel(self), u"MuteLogic") : nullptr;
    // For member 0 this wraps around, but bits is null then and the id goes unused.
    const std::uint32_t id = member - 1;
    const bool set = bits && bits->HasID(&id);
    // The value is the member's bit and not just 1: member 1 reads as 1, member 2 as 2.
    value = TQXMPropertyData(static_cast<unsigned char>(set ? 1u << id : 0u));
    return true;
}

// Keeps the two bit sets in step, while reading consults MuteLogic alone. An unusable parameter
// fails here, whereas the read answers 0 and succeeds.
bool TFaderCh::WriteMuteMember(std::uintptr_t self,
                               TQXMPropertyData& value,
                               const TQXMVarParam& params)
{
    const std::uint32_t member = MuteMemberOf(params);
    if (member == 0)
        return false;
    const std::uint32_t id = member - 1;
    for (const char16_t* name : {u"MuteLogic", u"CombinedLogic"}) {
        IItemIDBits* bits = BitsOf(HookChannel(self), name);
        // One set may be undeclared; the other is still written.
        if (!bits)
            continue;
        if (value.AsBool())
            bits->AddID(&id);
        else
            (void)bits->RemoveID(&id);
    }
    return true;
}

}  // namespace Qvd_ns
