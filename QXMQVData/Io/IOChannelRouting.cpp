// The channel's output routings and the exchange of its settings.

#include "ChannelSettings.h"
#include "IOChannel.h"
#include "IOUnit.h"
#include "OutputRouting.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Keeps a channel's output routings and stream subscription, and copies its settings out and back.
// The channel holds no pointers to these objects: they live in vectors of the device's audio part,
// with the sub-channel address as their ID, and are looked up on each use. Whatever changes that
// address must therefore move the routings too, which MoveOutputRoutings does. Additions and
// deletions in those vectors are recorded for undo beforehand through RecordChange. Label changes
// go through ChangeLabel, which spreads an accepted name to linked channels, faders and selector
// sources.
constexpr std::uint32_t RoutingTraceFlags = 0x2005;
constexpr std::uint32_t MaxRoutedSubChannels = 6;

// Call it before the change, since it saves the object as it stands. Without an undo manager the
// change simply goes unrecorded.
void RecordChange(TQVObject& channel, IBlockObject* object, Platform::UStringView text)
{
    if (IUndoManager* undo = channel.GetUndoManager())
        undo->SaveObject(object, text, u"", u"");
}

}  // namespace

// Null when the device or its audio part is absent, so callers test the result before touching the
// vector.
IQVObjectVec* TIOChannel::GetRoutingVector()
{
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    return audio ? audio->GetOutputRoutings() : nullptr;
}

// A negative base means the channel's present address; any other base is taken as an explicit
// starting address, so base 0x100 with sub 1 looks up ID 0x101. The 64-bit parameter leaves room
// for every 32-bit address beside the -1 marker.
TOutputRouting* TIOChannel::GetOutputRouting(std::uint32_t sub, std::int64_t base)
{
    IQVObjectVec* routings = GetRoutingVector();
    if (!routings)
        return nullptr;
    const std::uint32_t id =
        base < 0 ? GetSubChannelAddress(sub) : static_cast<std::uint32_t>(base) + sub;
    return dynamic_cast<TOutputRouting*>(routings->AsVector()->GetByID(id));
}

// Uses the same base and sub rule as GetOutputRouting, but searches the stream configurations.
IAES67StreamConfig* TIOChannel::GetAESStreamConfig(std::uint32_t sub, std::int64_t base)
{
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!audio)
        return nullptr;
    const std::uint32_t id =
        base < 0 ? GetSubChannelAddress(sub) : static_cast<std::uint32_t>(base) + sub;
    return dynamic_cast<IAES67StreamConfig*>(
        audio->GetAES67StreamConfigs()->AsVector()->GetByID(id));
}

// The subscription is the Source text of the configuration at sub-channel 0; an empty result also
// stands for having no configuration.
Platform::UString TIOChannel::GetSubscription()
{
    IAES67StreamConfig* config = GetAESStreamConfig(0, -1);
    auto* object = config ? dynamic_cast<TQVObject*>(config->AsQVO()) : nullptr;
    return object ? object->GetPropertyText(u"Source", nullptr, u"") : Platform::UString();
}

// An empty text deletes the configuration and succeeds even if there was none; any other text
// reuses the existing configuration or adds one. Just one configuration serves the channel, kept
// at the address of sub-channel 0 whatever the width.
bool TIOChannel::SetSubscription(Platform::UStringView text)
{
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!audio)
        return false;
    TBOBaseVector& configs = *audio->GetAES67StreamConfigs()->AsVector();
    IAES67StreamConfig* config = GetAESStreamConfig(0, -1);
    if (text.empty()) {
        if (config) {
            // Spelled as the program has always recorded it.
            RecordChange(*this, &configs, u"Delete AES COnfig");
            configs.DeleteElem(config->AsQVO()->AsBO());
        }
        return true;
    }
    if (!config) {
        RecordChange(*this, &configs, u"Add AES Config");
        // The new element can be found by GetAESStreamConfig only once it has been given the
        // sub-channel address as its ID.
        IBlockObject* element = configs.Insert(END);
        config = dynamic_cast<IAES67StreamConfig*>(element);
        if (!config)
            return false;
        (void)element->SetID(GetSubChannelAddress(0), 0);
    }
    auto* object = dynamic_cast<TQVObject*>(config->AsQVO());
    return object && object->SetPropValue(u"Source", Platform::UString(text).c_str()) >= 0
           && object->FindProperty(u"Source", false);
}

// Tells whether a routing object exists for some sub-channel; it does not look at whether that
// routing has a source. A width of 0 gives false.
bool TIOChannel::HasOutputRouting()
{
    for (std::uint32_t sub = 0; sub < GetWidth(); ++sub) {
        if (GetOutputRouting(sub, -1))
            return true;
    }
    return false;
}

// An unset source removes the routing, and that succeeds even when there is none. A set source may
// first rename the channel, then creates the routing if needed and stores the value in it.
bool TIOChannel::SetOutputSource(const TAudioID& source, std::uint32_t sub)
{
    IQVObjectVec* routings = GetRoutingVector();
    if (!routings)
        return false;
    TBOBaseVector& vector = *routings->AsVector();
    TOutputRouting* routing = GetOutputRouting(sub, -1);
    const std::uint32_t address = GetSubChannelAddress(sub);
    if (!source.IsSet()) {
        if (routing) {
            RecordChange(*this, &vector,
                         Platform::Format(u"Delete SubChannel(%u) Output-Routing", sub));
            vector.DeleteElem(routing);
        }
        return true;
    }
    const Platform::UString label = GetLabelValue()->GetText();
    // Only a label that is empty or still the hardware's own gives way to the source's name. With
    // HWLabel "Out 1", a channel labelled "Out 1" is renamed, while one labelled "Studio" keeps
    // its name.
    if (label.empty() || label == GetPropertyText(u"HWLabel", nullptr, u"")) {
        auto& named = const_cast<TAudioID&>(source);
        // The landed pair text has no mono form: a single signal names itself alone.
        (void)ChangeLabel(named.GetPairText(false, false, false), true);
    }
    if (!routing) {
        RecordChange(*this, &vector, Platform::Format(u"Add SubChannel(%u) Output-Routing", sub));
        routing = dynamic_cast<TOutputRouting*>(vector.Insert(END));
        if (!routing)
            return false;
        (void)routing->SetID(address, 0);
    }
    TAudioID* routed = routing->GetSource();
    if (!routed)
        return false;
    // The source it already plays is taken as well; the routing keeps its own phase.
    constexpr std::uint32_t phase = TAudioID::PhaseBit;
    // A false from SetValue is not yet a failure: if the stored value matches the wanted one apart
    // from the phase bit, the routing already plays that source.
    return routed->SetValue(source.GetValue())
           || (routed->GetValue() & ~phase) == (source.GetValue() & ~phase);
}

// Returns 0 both for a missing routing and for one without a source object.
std::uint32_t TIOChannel::GetOutputSource(std::uint32_t sub)
{
    TOutputRouting* routing = GetOutputRouting(sub, -1);
    TAudioID* routed = routing ? routing->GetSource() : nullptr;
    return routed ? routed->GetValue() : 0;
}

// Sets or clears one bit in every routing the channel has, skipping sub-channels without one. With
// 0x05 stored, switching bit 1 on gives 0x07. The final mask keeps eight bits, so a bit number
// from 8 to 31 has no effect on the stored byte.
bool TIOChannel::SetMuteLogic(std::uint32_t bit, bool on)
{
    bool changed = false;
    const std::uint32_t shift = bit & 31;
    for (std::uint32_t sub = 0; sub < GetWidth(); ++sub) {
        TOutputRouting* routing = GetOutputRouting(sub, -1);
        if (!routing)
            continue;
        const auto before = routing->GetPropValue<std::uint32_t>(u"MuteLogics", false);
        const auto after = static_cast<unsigned char>(
            ((before & ~(1u << shift)) | (static_cast<std::uint32_t>(on) << shift)) & 0xFF);
        (void)routing->SetPropValue(u"MuteLogics", after);
        // The property is read back instead of trusting the write, so a value that was not taken
        // does not count as a change.
        changed = changed || routing->GetPropValue<std::uint32_t>(u"MuteLogics", false) != before;
    }
    return changed;
}

// Answers from the first sub-channel that has a routing and ignores the rest. A result of 0 can
// mean no routing or no bits set; hasSource tells whether that routing has a source.
std::uint8_t TIOChannel::GetMuteLogics(bool& hasSource)
{
    hasSource = false;
    for (std::uint32_t sub = 0; sub < GetWidth(); ++sub) {
        TOutputRouting* routing = GetOutputRouting(sub, -1);
        if (!routing)
            continue;
        const TAudioID* routed = routing->GetSource();
        hasSource = routed && routed->IsSet();
        return static_cast<std::uint8_t>(
            routing->GetPropValue<std::uint32_t>(u"MuteLogics", false));
    }
    return 0;
}

// Finds the routings by the old base, not by the channel's present address, and gives them the
// matching new IDs: from 0x100 to 0x200 with a width of 2, 0x100 becomes 0x200 and 0x101 becomes
// 0x201. Channels whose first provider is missing or not an output are left alone.
void TIOChannel::MoveOutputRoutings(std::uint32_t oldBase, std::uint32_t newBase)
{
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    if (!first || !first->IsOutput())
        return;
    for (std::uint32_t sub = 0; sub < GetWidth(); ++sub) {
        TOutputRouting* routing = GetOutputRouting(sub, oldBase);
        if (!routing)
            continue;
        // Testing the level first avoids building the provider's text when the message would not
        // be logged.
        if (Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
            Qxminfo_ns::LogMessage(RoutingTraceFlags, u"Moving OR(%s) from %08X to %08X Obj(%p)",
                                   first->GetText(true), oldBase + sub, newBase + sub,
                                   static_cast<const void*>(routing));
        (void)routing->SetID(newBase + sub, 0);
    }
}

// The application is told first, while the routings and the stream configuration can still be
// looked up; the provider list is cleared last.
void TIOChannel::DeleteSubChannelObjects()
{
    if (IQVProject* project = GetProject())
        project->NotifyApplication(10, static_cast<const IBlockObject*>(this));
    // Every sub-channel of the width, so that no routing outlives its channel at an address
    // the next channel there would inherit.
    if (IQVObjectVec* routings = GetRoutingVector()) {
        for (std::uint32_t sub = 0; sub < std::min(GetWidth(), MaxRoutedSubChannels); ++sub) {
            TOutputRouting* routing = GetOutputRouting(sub, -1);
            if (!routing)
                continue;
            RecordChange(*this, routings->AsVector(),
                         Platform::Format(u"Delete SubChannel(%u) Output-Routing", sub));
            routings->AsVector()->DeleteElem(routing);
        }
    }
    IAES67StreamConfig* config = GetAESStreamConfig(0, -1);
    // The device is fetched only if a configuration exists, so a non-null audio below also proves
    // that config is valid.
    IBaseDevice* device = config ? GetDevice() : nullptr;
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (audio) {
        TBOBaseVector& configs = *audio->GetAES67StreamConfigs()->AsVector();
        RecordChange(*this, &configs, u"Delete SubChannel(0) AES Stream Config");
        configs.DeleteElem(config->AsQVO()->AsBO());
    }
    GetProviderList().Clear();
}

IDeviceLinks* TIOChannel::GetDeviceLinks() const
{
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetDeviceLinks() : nullptr;
}

// Does nothing when the project, its global data or the links are absent.
void TIOChannel::UnregisterChannel()
{
    if (auto* links = dynamic_cast<TDeviceLinks*>(GetDeviceLinks()))
        (void)links->DeleteLinkOfChannel(this);
}

// Returns whether the label really changed. The propagate flag governs the fader channels only:
// linked channels and selector sources follow in either case.
bool TIOChannel::ChangeLabel(Platform::UStringView text, bool propagate)
{
    // A copy, not a reference, because the old name is still needed after the label has been
    // overwritten.
    const Platform::UString old = GetLabelValue()->GetText();
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Change IOChannel Label", u"", u"");
    (void)SetPropValue(u"Label", Platform::UString(text).c_str());
    // Setting the same text, or having LabelChanging put the old one back, ends here, so a refused
    // name does not reach other objects.
    if (GetLabelValue()->GetText() == old)
        return false;
    if (IDeviceLinks* links = GetDeviceLinks())
        (void)links->ApplyLinkedChannel(this);
    IBaseDevice* device = GetDevice();
    IBlockObject* deviceNode = device ? device->AsQVO()->AsBO() : nullptr;
    // Still true, because the channel's own label has changed even though there is no device to
    // carry it further.
    if (!deviceNode || !IBlockObject::IsBlockObject(deviceNode, "TIOChannel::ChangeLabel"))
        return true;
    const TAudioID* own = GetFirstAudioID();
    IAudio* audio = device->GetAudio();
    if (propagate && own && audio) {
        TBOBaseVector& channels = *audio->GetFaderChs()->AsVector();
        for (std::uint32_t index = 0; index < channels.Size(); ++index) {
            IBlockObject* element = channels.GetByIndex(index);
            if (!element || !IBlockObject::IsBlockObject(element, "TIOChannel::ChangeLabel"))
                continue;
            auto* fader = dynamic_cast<IFaderCh*>(element);
            TAudioID* source = fader ? fader->GetSource() : nullptr;
            auto* object = dynamic_cast<TQVObject*>(element);
            if (!source || !object)
                continue;
            // Names given on purpose survive. When "Mic" becomes "Voice", a fader on this signal
            // labelled "Mic" or nothing is renamed, while one labelled "Guest" is not.
            const Platform::UString& label = object->GetLabelValue()->GetText();
            // The same signal: the same address in the same direction.
            if ((label == old || label.empty()) && source->IsSet()
                && source->GetAddress() == own->GetAddress()
                && source->IsOutput() == own->IsOutput())
                (void)object->SetLabel(text);
        }
    }
    if (own && audio)
        RelabelSelectorSources(*device, *audio, old, text);
    return true;
}

// Renames the stereo selector sources made of this channel's first two signals. It needs the old
// name as well as the new one, to tell sources that followed the channel from those named
// separately.
void TIOChannel::RelabelSelectorSources(IBaseDevice& device,
                                        IAudio& audio,
                                        Platform::UStringView old,
                                        Platform::UStringView text)
{
    const TAudioID* own = GetFirstAudioID();
    if (!own)
        return;
    // A source designates the channel's signal of the sub-channel: its device, address and
    // direction.
    const std::array<std::uint32_t, 2> subAddresses = {
        GetSubChannelAddress(0) & TAudioID::AddressMask,
        GetSubChannelAddress(1) & TAudioID::AddressMask};
    // The sub-channel addresses were reduced by AddressMask to compare with GetAddress, which is
    // why device and direction are checked separately against the channel's first signal.
    const auto designates = [&subAddresses, own](std::uint32_t value, std::uint32_t sub) {
        const TAudioID signal(value, 0);
        return signal.IsSet() && signal.GetDeviceID() == own->GetDeviceID()
               && signal.IsOutput() == own->IsOutput() && signal.GetAddress() == subAddresses[sub];
    };
    // A wizard-made configuration names its sources after their channels; otherwise only
    // the sources that still carry the channel's old name or none follow it.
    const bool wizard = WizModeOf(&device) > 0;
    TBOBaseVector& lists = *audio.GetSelSourceLists()->AsVector();
    for (std::uint32_t index = 0; index < lists.Size(); ++index) {
        IBlockObject* element = lists.GetByIndex(index);
        if (!element || !IBlockObject::IsBlockObject(element, "TIOChannel::ChangeLabel"))
            continue;
        auto* list = dynamic_cast<ISelSourceList*>(element);
        IQVObjectVec* sources = list ? list->GetSources() : nullptr;
        // A list without sources ends the loop at once, since the null test comes before the size
        // is read.
        for (std::uint32_t at = 0; sources && at < sources->AsVector()->Size(); ++at) {
            auto* source = dynamic_cast<TSelSource*>(sources->AsVector()->GetByIndex(at));
            // Both sides must match, left with sub-channel 0 and right with sub-channel 1; a
            // source that shares only one side with the channel keeps its label.
            if (!source || !designates(source->GetSignal(u"SourceLeft"), 0)
                || !designates(source->GetSignal(u"SourceRight"), 1))
                continue;
            const Platform::UString& label = source->GetLabelValue()->GetText();
            if (wizard || label == old || label.empty())
                (void)source->SetLabel(text);
        }
    }
}

// Copies both option words whole, so Dither through Headroom, MaxLevel and AudioGroup are all
// covered. Of the routings, it takes the source of sub-channel 0 and the mute bits of the first
// routing found.
bool TIOChannel::SaveSettings(TChannelSettings* settings)
{
    if (!settings)
        return false;
    (void)settings->Label.SetText(GetLabelValue()->GetText());
    settings->ChannelOptions = FData;
    settings->LevelAndGroup = FData2;
    settings->AudioID = GetOutputSource(0);
    bool hasSource = false;
    settings->MuteLogics = GetMuteLogics(hasSource);
    return true;
}

// The order matters: the label comes before the source, because SetOutputSource decides by the
// current label whether to rename, and the source comes before the mute bits, because those are
// stored in the routing it creates.
bool TIOChannel::RestoreSettings(const TChannelSettings* settings)
{
    if (!settings)
        return false;
    (void)SetPropValue(u"Label", settings->Label.GetText().c_str());
    FData = settings->ChannelOptions;
    FData2 = settings->LevelAndGroup;
    // If the saved source is unset, the next call removes the routing of sub-channel 0 instead of
    // creating one.
    const TAudioID source(GetProject(), settings->AudioID);
    (void)SetOutputSource(source, 0);
    const std::int32_t muteLogics = GetConst(u"RESOURCE.MAX_MUTE_LOGICS", this, 0);
    // Capped at 8 because the saved mute bits are one byte. With a limit of 4 and 0x05 saved, bits
    // 0 and 2 are switched on, 1 and 3 off, and higher bits in the routing stay as they were.
    for (std::int32_t bit = 0; bit < std::min(muteLogics, 8); ++bit)
        (void)SetMuteLogic(static_cast<std::uint32_t>(bit),
                           ((settings->MuteLogics >> bit) & 1) != 0);
    // The words were written past the properties, which read them again.
    RefreshValues();
    return true;
}

}  // namespace Qvd_ns
