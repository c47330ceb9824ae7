// The sum bus: its properties, their events and the placement that gives its type.

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Objects/PropertyNumber.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <optional>
#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Keys for the project's GetRegisteredValues: 1 fetches the list for both talk conditions, 3 the
// list for the master pot.
constexpr std::int32_t LogicValues = 1;
constexpr std::int32_t PotValues = 3;
constexpr unsigned int TalkLogicOptions = 2;
// The formats a bus may take: mono, stereo and surround; a clean feed takes no surround.
constexpr std::uint32_t SurroundFormat = 2;

// The integer must come from a TSumBus pointer, as in AddFixedProperties. A pointer to one of its
// bases could hold another address, and this cast would not adjust it.
TSumBus& BusOf(std::uintptr_t self)
{
    return *reinterpret_cast<TSumBus*>(self);
}

// Null without a device, without an audio system, or when the audio system has no such list.
// LiesIn accepts that null and answers false.
IQVObjectVec* BusListOf(IBaseDevice* device, bool cleanFeeds)
{
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!audio)
        return nullptr;
    return cleanFeeds ? audio->GetCleanFeeds() : audio->GetPgmBuses();
}

// Casting to const void* gives the address of the whole object. Two pointers to different bases of
// the same vector therefore compare equal.
bool LiesIn(const IBlockObject* parent, IQVObjectVec* list)
{
    return parent && list
           && dynamic_cast<const void*>(parent) == dynamic_cast<const void*>(list->AsVector());
}

}  // namespace

// Turns a member function into the plain function that an access descriptor takes. The hook is a
// template argument, so each one gets its own function and only the bus has to travel along as an
// integer.
template <void (TSumBus::*Hook)(const TQXMPropertyData&, TQXMPropertyData&)>
void TSumBus::ChangingHook(std::uintptr_t self,
                           IQXMProperty* /*property*/,
                           const TQXMPropertyData& oldValue,
                           const TQXMPropertyData& newValue,
                           std::int32_t /*phase*/)
{
    // The property hands over its own copy of the new value: a hook refuses the change by
    // putting the old value into it.
    (BusOf(self).*Hook)(oldValue, const_cast<TQXMPropertyData&>(newValue));
}

// The counterpart that runs for a change already made. Both values are const here, so a hook can
// react to the change but not refuse it.
template <void (TSumBus::*Hook)(const TQXMPropertyData&, const TQXMPropertyData&)>
void TSumBus::ChangedHook(std::uintptr_t self,
                          IQXMProperty* /*property*/,
                          const TQXMPropertyData& oldValue,
                          const TQXMPropertyData& newValue,
                          std::int32_t /*phase*/)
{
    (BusOf(self).*Hook)(oldValue, newValue);
}

TSumBus::TSumBus(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, 0, u"TSumBus")
    , TSignalProvidingObject(this, {})
{
    SetClassID(&ClassID_TSumBus, TQXMVarParam());
    SetElemName(u"SUMBUS");
    AddFixedProperties();
    // Has to follow AddFixedProperties: before that "BusType" cannot be found and the text would
    // stay empty.
    RefreshTypeText();
}

TSumBus::~TSumBus() = default;

std::unique_ptr<IQXMClass> TSumBus::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSumBus>(parent, 0);
}

// Translates the bus type into the kind that UpdateAudioIDs gives the audio ID provider. A type
// outside the four cases gives 0, so a bus that lies in no list gets kind 0.
std::uint32_t TSumBus::AudioKindOf(std::uint32_t type)
{
    switch (type) {
    case TypeProgram:
        return 2;
    case TypeAux:
        return 3;
    case TypePFL:
        return 1;
    case TypeCleanFeed:
        return 8;
    default:
        return 0;
    }
}

void TSumBus::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQXMPropertyManager* source = nullptr;
    IQVProject* project = GetProject();
    const void* logics = project ? project->GetRegisteredValues(LogicValues) : nullptr;
    const void* pots = project ? project->GetRegisteredValues(PotValues) : nullptr;
    const auto named = [this, source](const char16_t* name) { return ttyp(name, this, source); };
    // The two talk types differ in the role text alone; value list and options are the same.
    const auto talkType = [this, logics](const char16_t* role) {
        return ttyp(u"QV5_LOGICID", this,
                    TQXMVarParam(TQXMPropertyData(logics), TQXMPropertyData(role),
                                 TQXMPropertyData(TalkLogicOptions)));
    };
    const ttyp mixerType = named(u"QV5_MIXER");
    const ttyp channelType = named(u"QV5_FADERCHS_CF");
    const ttyp listType = named(u"QV5_SOURCELIST");
    const ttyp talk1Type = talkType(u"Talk 1 Condition");
    const ttyp talk2Type = talkType(u"Talk 2 Condition");
    const ttyp numberType = named(u"QV5_BUS_NUMBER");
    const ttyp formatType = named(u"QV5_BUS_FORMAT");
    const ttyp signalType = named(u"QV5_BUS_SIGNALTYPE");
    const ttyp busType = named(u"QV5_BUS_TYPE");
    const ttyp potType(u"QV5_POTENTIOMETER", this,
                       TQXMVarParam(TQXMPropertyData(pots), TQXMPropertyData(u"MasterPot")));
    // A signed byte with its full range, shared by "Threshold" and "Release".
    const ttyp levelType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                         static_cast<char>(127));

    const tpres& plain = tpresDefault();
    const tpres& logicText = QVPresentationOrDefault(TQVPresentation::PresLogicID);
    const tpres& potText = QVPresentationOrDefault(TQVPresentation::PresPotID);
    const tacc& rw = taccReadWrite();
    // Only the first hook is set: the change can be refused, but nothing follows an accepted one.
    const tacc cleanFeedOnly(&TSumBus::ChangingHook<&TSumBus::OnCleanFeedOnlyChanging>, self,
                             nullptr, 0);
    // Uses both hooks. A bus that is no clean feed has the new source replaced by the old one, and
    // OnCFSourceChanged then marks the fader channels.
    const tacc sourceAccess(&TSumBus::ChangingHook<&TSumBus::OnCleanFeedOnlyChanging>, self,
                            &TSumBus::ChangedHook<&TSumBus::OnCFSourceChanged>, self);
    const tacc formatAccess(&TSumBus::ChangingHook<&TSumBus::OnBusFormatChanging>, self,
                            &TSumBus::ChangedHook<&TSumBus::OnBusFormatChanged>, self);
    // No hook runs beforehand, so the property itself accepts a new type on any bus. The refusals
    // sit in SetBusType, and the dependent values are brought into line afterwards.
    const tacc typeAccess(nullptr, 0, &TSumBus::ChangedHook<&TSumBus::OnBusTypeChanged>, self);
    // The text is computed by ReadSourceLabel when it is read; no write function is given.
    const tacc sourceLabel(&TSumBus::ReadSourceLabel, self, TQXMVarParam(), nullptr, 0,
                           TQXMVarParam());

    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    // Storage with an address names a bit offset and a width. LimiterOn is bit 6 of FOptions
    // (0x40) and CFOutGainOff is bit 5 (0x20), so both together give 0x60, while MixerID takes all
    // 8 bits of its byte. New flags in FOptions must keep clear of these bits.
    const TRow rows[] = {
        {u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8), rw, plain},
        {u"Label", GetObjectLabelTypeOrPlain(), tstor(dynamic_cast<IQXMClass*>(GetLabelValue())),
         rw, plain},
        {u"LimiterOn", ttypUInt8(), tstor(&FOptions, 6, 1), rw, plain},
        {u"CFOutGainOff", ttypUInt8(), tstor(&FOptions, 5, 1), cleanFeedOnly, plain},
        {u"Threshold", levelType, tstorProperty(), rw, plain},
        {u"Release", levelType, tstorProperty(), rw, plain},
        {u"CFSource", channelType, tstorProperty(), sourceAccess, plain},
        {u"SelectorList", listType, tstorProperty(), cleanFeedOnly, plain},
        {u"Talk1", talk1Type, tstorProperty(), rw, logicText},
        {u"Talk2", talk2Type, tstorProperty(), rw, logicText},
        {u"BusNumber", numberType, tstorProperty(), rw, plain},
        {u"BusFormat", formatType, tstorProperty(), formatAccess, plain},
        {u"SignalType", signalType, tstorProperty(), rw, plain},
        {u"BusType", busType, tstorProperty(), typeAccess, plain},
        {u"Master_Pot", potType, tstorProperty(), rw, potText},
        {u"STR_SRC_LABEL", ttypString127(), tstorProperty(), sourceLabel, plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a bus made alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

// A missing property and one without a number both read as 0, just like a stored 0. Callers that
// must tell them apart test with FindProperty first, as SetBusFormat does.
std::uint32_t TSumBus::NumberOf(const char16_t* name) const
{
    TQXMPropertyData value;
    if (!const_cast<TSumBus*>(this)->GetPropertyValue(name, value))
        return 0;
    return NumberIn(value).value_or(0);
}

Platform::UString TSumBus::TextOf(const char16_t* name) const
{
    return const_cast<TSumBus*>(this)->GetPropertyText(name, nullptr, u"");
}

// Keeps the text of the current type at hand for the undo step in SetBusType. It has to be called
// again after each type change, which OnBusTypeChanged does.
void TSumBus::RefreshTypeText()
{
    FTypeText = FindProperty(u"BusType", false) ? TextOf(u"BusType") : Platform::UString();
}

// Writes the property directly because SetBusType turns away a bus that already lies in the clean
// feed list. No undo step is saved here.
void TSumBus::SetCleanFeedType()
{
    (void)SetPropValue(u"BusType", static_cast<unsigned int>(TypeCleanFeed));
}

// The list that holds the bus decides, and the stored type counts only in the program list. A bus
// stored as TypeAux but placed among the clean feeds answers TypeCleanFeed, and one in neither
// list answers TypeNone.
std::uint8_t TSumBus::GetBusType() const
{
    const IBlockObject* parent = GetParent();
    IBaseDevice* device = GetDevice();
    if (LiesIn(parent, BusListOf(device, false)))
        return static_cast<std::uint8_t>(NumberOf(u"BusType"));
    if (LiesIn(parent, BusListOf(device, true)))
        return TypeCleanFeed;
    return TypeNone;
}

bool TSumBus::SetBusType(std::int32_t type)
{
    const std::uint8_t current = GetBusType();
    // A clean feed has its type from its placement, so it cannot be changed here. Setting the
    // current type again also gives false and leaves no undo step.
    if (current == TypeCleanFeed || type == static_cast<std::int32_t>(current))
        return false;
    // Saved before the write, while the object and FTypeText still show the old type.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Type", FTypeText);
    (void)SetPropValue(u"BusType", static_cast<unsigned int>(type));
    return true;
}

// A bus in neither device list has no position, so it reports -1 even if it has some other parent.
std::int32_t TSumBus::GetIndexInParent() const
{
    return GetBusType() == TypeNone ? -1 : TQVXMLObject::GetIndexInParent();
}

// The limit follows the effective type: PFL buses and clean feeds have their own, and all other
// types, an unplaced bus included, share the general one.
std::int32_t TSumBus::GetMaxBuses()
{
    switch (GetBusType()) {
    case TypePFL:
        return GetConst(u"RESOURCE.MAX_PFL_BUSES", nullptr, 0);
    case TypeCleanFeed:
        return GetConst(u"RESOURCE.MAX_CLEANFEEDS", nullptr, 0);
    default:
        return GetConst(u"RESOURCE.MAX_BUSES", nullptr, 0);
    }
}

bool TSumBus::SetMixerID(std::uint8_t mixer)
{
    return SetPropValue(u"MixerID", static_cast<unsigned char>(mixer)) >= 0;
}

std::int32_t TSumBus::GetBusFormat() const
{
    return static_cast<std::int32_t>(NumberOf(u"BusFormat"));
}

bool TSumBus::SetBusFormat(std::int32_t format)
{
    // Without the lookup a missing property would read back as 0 and could pass for format 0.
    if (format < 0 || !FindProperty(u"BusFormat", false))
        return false;
    // The value is read back because OnBusFormatChanging refuses by restoring the old one. A clean
    // feed in format 1 that is asked for 2 still holds 1, so the comparison gives false.
    return SetPropValue(u"BusFormat", static_cast<unsigned int>(format)) >= 0
           && GetBusFormat() == format;
}

bool TSumBus::UpdateAudioIDs()
{
    const std::uint32_t kind = AudioKindOf(GetBusType());
    // An existing provider only has its kind changed. Its format is kept up to date by
    // OnBusFormatChanged.
    if (GetProviderCount() > 0)
        return GetProvider(0)->SetKind(kind);
    // The first provider is created with the format and kind the bus has now, so a format set
    // earlier is not lost. The mask keeps the low 8 bits of the format.
    TAudioIDCreationInfo info(0, 1, 8, false);
    (void)info.SetFormat(static_cast<std::uint32_t>(GetBusFormat()) & 0xFF);
    (void)info.SetKind(kind);
    GetProviderList().Update(std::span(&info, 1), GetDevice());
    // Update's outcome is judged by whether a provider exists afterwards.
    return GetProviderCount() > 0;
}

// Releases the signal before the type changes. SetBusType does nothing for a clean feed or a bus
// in neither list, so their stored type is left to the base Reset.
void TSumBus::Reset()
{
    if (GetProviderCount() > 0)
        GetProvider(0)->Release();
    (void)SetBusType(TypeNone);
    TQVXMLObject::Reset();
}

// The number is a channel ID, not an index. The result is null when the value holds no number,
// when the device, its audio system or its channel list is missing, or when what GetByID gives is
// no fader channel.
IFaderCh* TSumBus::FaderChOf(const TQXMPropertyData& reference) const
{
    const std::optional<std::uint32_t> id = NumberIn(reference);
    IQVObjectVec* channels = nullptr;
    if (IBaseDevice* device = GetDevice(); device && device->GetAudio())
        channels = device->GetAudio()->GetFaderChs();
    if (!id || !channels)
        return nullptr;
    return dynamic_cast<IFaderCh*>(channels->AsVector()->GetByID(*id));
}

IFaderCh* TSumBus::GetCFSource()
{
    TQXMPropertyData value;
    if (!GetPropertyValue(u"CFSource", value))
        return nullptr;
    return FaderChOf(value);
}

bool TSumBus::SetCFSource(std::uint32_t channelID)
{
    // Through the property: the value it answers is not the bus's own to change.
    return FindProperty(u"CFSource", false) && SetPropValue(u"CFSource", channelID) >= 0;
}

// Guards CFOutGainOff, CFSource and SelectorList. SetCleanFeedType must therefore come before a
// write to any of them; otherwise the old value stays.
void TSumBus::OnCleanFeedOnlyChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    // Judged by the stored type, which a bus read from a file has before it is placed.
    if (NumberOf(u"BusType") != TypeCleanFeed)
        newValue = oldValue;
}

void TSumBus::OnBusFormatChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    const std::optional<std::uint32_t> format = NumberIn(newValue);
    // A value that holds no number is let through unjudged.
    if (!format)
        return;
    // Formats 0 and 1 pass for every bus, 2 is refused for a clean feed, and 3 or more is refused
    // for all.
    if (*format > SurroundFormat
        || (*format == SurroundFormat && NumberOf(u"BusType") == TypeCleanFeed))
        newValue = oldValue;
}

void TSumBus::OnBusFormatChanged(const TQXMPropertyData& /*oldValue*/,
                                 const TQXMPropertyData& newValue)
{
    const std::optional<std::uint32_t> format = NumberIn(newValue);
    // Without a provider there is nothing to update, since UpdateAudioIDs reads the format when it
    // creates one.
    if (format && GetProviderCount() > 0)
        (void)GetProvider(0)->SetFormat(*format);
}

void TSumBus::OnBusTypeChanged(const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& /*newValue*/)
{
    (void)UpdateAudioIDs();
    // Comes after the new type is stored, so the next undo step in SetBusType names this type as
    // the old one.
    RefreshTypeText();
    // This is the type by placement, not the value just stored. For a bus outside both lists it is
    // TypeNone, so SignalType is set back to 0.
    const std::uint8_t type = GetBusType();
    if (type != TypeProgram && type != TypeAux)
        (void)SetPropValue(u"SignalType", 0u);
    // PFL buses carry no number of their own, so one left from an earlier type is cleared.
    if (type == TypePFL)
        (void)SetPropValue(u"BusNumber", 0u);
}

void TSumBus::OnCFSourceChanged(const TQXMPropertyData& oldValue, const TQXMPropertyData& newValue)
{
    IBaseDevice* device = GetDevice();
    // The channels are marked only when the device has the virtual mixer this bus belongs to. A
    // bus without a device, such as one made alone, changes no channel.
    if (!device || !device->GetVirtualMixer(GetMixerID()))
        return;
    IFaderCh* next = FaderChOf(newValue);
    IFaderCh* previous = FaderChOf(oldValue);
    if (!next)
        return;
    (void)next->SetCleanFeed(true, false);
    // When both references lead to the same channel, clearing the previous one would undo the mark
    // just set.
    if (previous && previous != next)
        (void)previous->SetCleanFeed(false, false);
}

// Serves reads of "STR_SRC_LABEL". The label is fetched anew on each call, so it cannot go stale
// when the source changes, and the read always reports success.
bool TSumBus::ReadSourceLabel(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(BusOf(self).GetSourceLabel());
    return true;
}

}  // namespace Qvd_ns
