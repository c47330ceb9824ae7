/*
 * Builds a fader channel and takes it through its life cycle. The constructor ties the signal and
 * logic ids to the project's registers and creates the id providers; SetDefaults then claims a
 * number and presets the device logics, and Reset gives these back. Four logic providers are views
 * built on the address word of one base provider, so that one is created before them and destroyed
 * after them. The helpers at the top walk from an object to its project, device or logic and
 * answer null or 0 as soon as a link is missing.
 */
#include "FaderCh.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The kinds of the channel's logic ranges and of its pot range.
constexpr std::uint8_t ChannelKindBase = 3;
// Same value as the base kind, so the kind alone does not tell the fader start view from the base
// range.
constexpr std::uint8_t ChannelKindFaderStart = 3;
constexpr std::uint8_t ChannelKindPFL = 5;
constexpr std::uint8_t ChannelKindFaderFct = 4;
constexpr std::uint8_t ChannelKindFaderFct2 = 23;
// Matches the four views at offsets 0 to 3 in the constructor. A further view also needs a case in
// GetLogicProvider and a higher GetLogicProviderCount.
constexpr std::uint16_t ChannelBaseCount = 4;
constexpr std::uint32_t ChannelKindPot = 3;

// The ranges of the device logic whose logics a channel takes.
constexpr std::uint32_t ChannelOnStartRange = 3;
constexpr std::uint32_t ChannelReadySignalRange = 28;

// Keys for GetRegisteredValues: 2 fetches the register handed to the audio ids, 1 the one handed
// to the logic ids.
constexpr std::int32_t ChannelAudioValues = 2;
constexpr std::int32_t ChannelLogicValues = 1;

// The pieces join into one literal, so each but the last has to end in a comma, or two names would
// merge.
constexpr char16_t ChannelSearchProperties[] =
    u"MixerID, Label, AltLabel, DefaultVIew, Pool, Pagebreak, MultiCHannel, CleanFeed, Stereo, "
    u"OnStart, OnStartCheckable, AutoOff, HasAltSource, TimerReset, Voice, PGM1, "
    u"AutoOffAir,AutoPFL, SoloEffectReturn, SnapshotType, FaderStart, RoutingRule, LF1, LF2, "
    u"FF1Onreset, FF2Onreset, PhantomPower, DefaultAnalogGain, CombinedLogic, MuteLogic, "
    u"MicSource, MicControl,Source, AltSource, AMXOn, AMXPassive, AMXGroup, AMXWeight, "
    u"LamPSource, ReadySignal, MuteCOndition, LampSource2, CHannelOn, CHannelOff, VoiceOn, "
    u"VOiceOff, PreAmpControl, Color";

IIDSpace* ChannelIDSpace(IBlockObject* owner)
{
    // The cast yields null for an owner that is no vector and for a null owner alike; the channel
    // then gets no id space.
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

IItemIDProvider* ChannelDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// Called from the constructor's member initialisers, when the bases are complete but the channel's
// own fields are not, so it may rely on base state only.
TValueRegister* ChannelRegister(const TQVObject& object, std::int32_t kind)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetRegisteredValues(kind) : nullptr;
}

// The logic id of a range of the device logic; 0 without device, logic or range.
std::uint32_t ChannelDeviceLogicID(const TQVObject& object, std::uint32_t range)
{
    IBaseDevice* device = object.GetDevice();
    ILogic* logic = device ? device->GetLogic() : nullptr;
    ILogicIDProviding* providing = logic ? logic->AsLogicIDProviding() : nullptr;
    // With base false the index selects a single range of the device, for example 28 for the ready
    // signal.
    ILogicProviderID* provider =
        providing ? providing->GetLogicProvider(static_cast<std::int32_t>(range), false) : nullptr;
    return provider ? provider->GetLogicID() : 0;
}

}  // namespace

// The provider pointers are still null while the id members initialise. The body fills them by
// dependency: number, base range, the four views, then the pot range.
TFaderCh::TFaderCh(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, 0, u"TFaderCh")
    , FOnStartSystemLogic(static_cast<IBlockObject*>(this))
    , FSource(this, ChannelRegister(*this, ChannelAudioValues), u"Source")
    , FRemoteSource(this, ChannelRegister(*this, ChannelAudioValues), u"Remote Source")
    , FMonitorBusLeft(this, ChannelRegister(*this, ChannelAudioValues), u"MonitorBus Left Source")
    , FMonitorBusRight(this, ChannelRegister(*this, ChannelAudioValues), u"MonitorBus Right Source")
    , FLampSource1(this, ChannelRegister(*this, ChannelLogicValues), u"Lamp Source 1")
    , FReadySignal(this, ChannelRegister(*this, ChannelLogicValues), u"Ready Signal")
    , FMuteCondition(this, ChannelRegister(*this, ChannelLogicValues), u"Mute Condition")
    , FChannelOn(this, ChannelRegister(*this, ChannelLogicValues), u"Channel On")
    , FChannelOff(this, ChannelRegister(*this, ChannelLogicValues), u"Channel Off")
    , FVoiceOn(this, ChannelRegister(*this, ChannelLogicValues), u"Voice On")
    , FVoiceOff(this, ChannelRegister(*this, ChannelLogicValues), u"Voice Off")
    , FPreAmpControl(this, ChannelRegister(*this, ChannelLogicValues), u"PreAmpControl")
    , FOnStart(this, ChannelRegister(*this, ChannelLogicValues), u"On Start")
    , FLampSource2(this, ChannelRegister(*this, ChannelLogicValues), u"Lamp Source 2")
    , FMCSources(this, ChannelRegister(*this, ChannelAudioValues), MCSourcesID, u"MCSource", 0)
{
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, ChannelDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), ChannelIDSpace(owner));
    FBaseLogicProvider =
        std::make_unique<TLogicProviderID>(this, ChannelKindBase, ChannelBaseCount, true, nullptr);
    // The word comes from the base provider, which therefore has to exist first. The last argument
    // of each view is its offset and equals its index in GetLogicProvider: PFL has offset 1 and
    // index 1.
    std::uint16_t& word = FBaseLogicProvider->GetAddrRef();
    FFaderStartProvider = std::make_unique<TLogicProviderID>(this, ChannelKindFaderStart, word, 0);
    FPFLProvider = std::make_unique<TLogicProviderID>(this, ChannelKindPFL, word, 1);
    FFaderFctProvider = std::make_unique<TLogicProviderID>(this, ChannelKindFaderFct, word, 2);
    FFaderFct2Provider = std::make_unique<TLogicProviderID>(this, ChannelKindFaderFct2, word, 3);
    FChannelPotProvider = std::make_unique<TPotProviderID>(this, ChannelKindPot, 1, true, nullptr);
    // A copy, so that a channel never refers to a logic range that may go before it.
    (void)FOnStartSystemLogic.SetValue(ChannelDeviceLogicID(*this, ChannelOnStartRange));
    SetClassID(&ClassID_TFaderCh, TQXMVarParam());
    SetElemName(u"FADERCH");
    // Comes last, when the ids and providers of the channel all exist.
    AddFixedProperties();
}

TFaderCh::~TFaderCh()
{
    // Left to implicit destruction, the signal ids, declared later, would go first. The explicit
    // resets take the providers down while those ids still exist, views before their base.
    FChannelPotProvider.reset();
    FFaderFct2Provider.reset();
    FFaderFctProvider.reset();
    FPFLProvider.reset();
    FFaderStartProvider.reset();
    FBaseLogicProvider.reset();
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TFaderCh::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    // The channel starts with id 0; its number is allocated in SetDefaults.
    return std::make_unique<TFaderCh>(parent, 0);
}

ILogicProviderID* TFaderCh::GetLogicProvider(std::uint32_t index, bool base)
{
    if (base)
        return FBaseLogicProvider.get();
    switch (index) {
    case 0:
        return FFaderStartProvider.get();
    case 1:
        return FPFLProvider.get();
    case 2:
        return FFaderFctProvider.get();
    case 3:
        return FFaderFct2Provider.get();
    default:
        return nullptr;
    }
}

ILogicProviderID* TFaderCh::GetLogicProvider(std::int32_t index, bool base)
{
    // Answers negative indices before the cast would turn -1 into 4294967295. The base range
    // ignores the index, so it is returned for a negative one too.
    if (index < 0)
        return base ? FBaseLogicProvider.get() : nullptr;
    return GetLogicProvider(static_cast<std::uint32_t>(index), base);
}

IPotProviderID* TFaderCh::GetPotProvider(std::uint32_t /*index*/, std::int32_t selector)
{
    // There is one pot range, so the index is ignored and only selector 0 finds it.
    return selector != 0 ? nullptr : FChannelPotProvider.get();
}

void TFaderCh::BindItemIDRefs()
{
    IVirtualMixer* mixer = GetVirtualMixer();
    auto* providing = dynamic_cast<IItemIDProviding*>(mixer);
    // Without a mixer the context is null, and the loop still hands it to the references instead
    // of skipping them.
    IItemIDProvider* context = providing ? providing->GetItemIDProvider() : nullptr;
    for (const char16_t* name : {u"RoutingRule", u"CombinedLogic", u"AMXGroup"}) {
        TQXMPropertyData value;
        if (!GetPropertyValue(name, value))
            continue;
        if (auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject()))
            (void)reference->SetContext(context);
    }
}

bool TFaderCh::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(ChannelSearchProperties);
    return true;
}

void TFaderCh::SetDefaults()
{
    // Comes first, so that the later steps work on a channel that has been through number
    // allocation.
    FItemIDProvider->AllocateID();
    if (IBaseDevice* device = GetDevice()) {
        (void)FReadySignal.SetValue(ChannelDeviceLogicID(*this, ChannelReadySignalRange));
        auto* deviceObject = dynamic_cast<TQVObject*>(device);
        // The lamps follow the channel's own fader function ranges, offsets 2 and 3, unless the
        // device reports a non-zero "WizMode". Without a device neither the lamps nor the ready
        // signal are preset.
        if (!deviceObject || deviceObject->GetPropValue<std::uint32_t>(u"WizMode", false) == 0) {
            (void)FLampSource1.SetValue(FFaderFctProvider->GetLogicID());
            (void)FLampSource2.SetValue(FFaderFct2Provider->GetLogicID());
        }
    }
    (void)FChannelPotProvider->GetOrCreateEncoder(GetPropertyText(u"Label", nullptr, u""), false);
    SelectFirstSnapshotType();
}

void TFaderCh::SelectFirstSnapshotType()
{
    TQXMPropertyData value;
    if (!GetPropertyValue(u"SnapshotType", value))
        return;
    auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject());
    if (!reference)
        return;
    // Only a project that holds a snapshot type has a provider for the first id.
    const std::uint32_t old = reference->GetID();
    (void)reference->SetID(1, false);
    // Id 1 is only a probe: if the reference was 0 and no provider answers for 1, it goes back to
    // 0.
    if (!reference->GetProvider(nullptr))
        (void)reference->SetID(old, false);
}

void TFaderCh::Reset()
{
    // Done while the channel still has its number and device.
    DeleteCleanFeedSource();
    if (IBaseDevice* device = GetDevice()) {
        const TBOBaseVector& channels = *device->GetSnapshotChannels().AsVector();
        for (std::uint32_t index = 0; index < channels.Size(); ++index) {
            // Snapshot channels are cleared by the channel's number, so this loop has to run
            // before the number is released below.
            if (auto* channel = dynamic_cast<IMixerSnapshotChannel*>(channels.GetByIndex(index)))
                channel->ClearFaderChannel(GetID());
        }
    }
    // Only the offsets are dropped. The provider objects live on until the destructor, so
    // GetLogicProvider still returns them after a reset.
    for (TLogicProviderID* view : {FFaderStartProvider.get(), FPFLProvider.get(),
                                   FFaderFctProvider.get(), FFaderFct2Provider.get()})
        (void)view->SetOffset(TLogicProviderID::NoOffset, true);
    (void)FChannelPotProvider->SetAddrRange(0);
    FItemIDProvider->Release();
    // The inherited reset follows the steps above, which still use the device and the number.
    TQVXMLObject::Reset();
}

}  // namespace Qvd_ns
