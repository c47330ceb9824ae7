/*
 * Answers for one hardware channel: its captions, its signal addresses and its definitions in the
 * hardware database. Nearly all of it starts from the channel's first signal range, and without
 * one the methods fall back to null, zero or empty results. GetChannelInfo builds on
 * GetUnitProviderOf and GetSignalInfo, and what is found stays in three pointers until
 * ResetHWInfoCache clears them or RememberHWInfo replaces them. The stored state is the label, two
 * packed words and the signal ranges, which DoIOObject passes through the filter.
 */
#include "IOChannel.h"

#include "IOUnit.h"

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Both directions of the part's signals.
constexpr std::uint32_t AllSignalDirections = 0xC0000000;
constexpr std::uint32_t EveryMode = 0xFFFFFFFF;
// Indexed directly by the result of GetFormat, which therefore has to stay within 0 to 3.
constexpr std::array<std::uint32_t, 4> WidthOfFormat = {1, 2, 6, 0};

std::uint32_t IntegerOf(IHWInfo* info, const char16_t* name)
{
    // A missing info and a value of 0 look the same to the caller.
    return info ? info->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false) : 0;
}

}  // namespace

TIOChannel::TIOChannel(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , TSignalProvidingObject(this, {})
{
    SetClassID(&ClassID_TIOChannel, TQXMVarParam());
    SetElemName(u"IOCHANNEL");
    AddFixedProperties();
}

TIOChannel::~TIOChannel() = default;

std::unique_ptr<IQXMClass> TIOChannel::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOChannel>(parent);
}

void TIOChannel::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces matter: the scope object closes the values element at their end, so the
        // signal ranges below are written beside that element and not inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        (void)filter->DoIO(u"Data", FData);
        (void)filter->DoIO(u"Data2", FData2);
    }
    // A filter that wants values only gets the label and the two words, but no signal ranges.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
}

TIOUnit* TIOChannel::GetUnitObject() const
{
    IIOUnit* unit = GetIOUnit();
    return unit ? unit->AsIOUnitObject() : nullptr;
}

Platform::UString TIOChannel::GetTypeText() const
{
    // The provider getters are not const, though nothing is changed here.
    auto* self = const_cast<TIOChannel*>(this);
    if (self->GetProviderCount() == 0)
        return {};
    IAudioIDProvider* first = self->GetProvider(0);
    if (!first)
        return {};
    return first->IsOutput() ? u"OUT" : u"IN";
}

bool TIOChannel::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Dither, AES, OutputMode, SRC, P48V");
    return true;
}

Platform::UString TIOChannel::GetCaption(std::int32_t level) const
{
    const Platform::UString& label = GetLabelValue()->GetText();
    if (level == 0)
        return label;
    // Every level other than 0 gives the same text. Without a unit the name part is empty and the
    // text starts with the dot, as in ".Mic 1".
    const TIOUnit* unit = GetUnitObject();
    return (unit ? unit->GetUnitName(true) : Platform::UString()) + u"." + label;
}

Platform::UString TIOChannel::GetHWCaption(std::int32_t level)
{
    const Platform::UString label = GetPropertyText(u"HWLabel", nullptr, u"");
    if (level == 0)
        return label;
    const TIOUnit* unit = GetUnitObject();
    return (unit ? unit->GetUnitName(true) : Platform::UString()) + u"." + label;
}

TAudioID* TIOChannel::GetFirstAudioID()
{
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    return first ? first->GetAudioID(0) : nullptr;
}

TAudioID TIOChannel::GetAudioID(std::uint32_t sub)
{
    const IAudioID* id = GetAudioIDIntf(sub);
    const auto* live = dynamic_cast<const TAudioID*>(id);
    // The cast of a null id is null too, so a channel without a range also ends in the id built
    // from zeros.
    return live ? TAudioID(*live) : TAudioID(0u, 0);
}

IAudioID* TIOChannel::GetAudioIDIntf(std::uint32_t sub)
{
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    return first ? first->GetAudioID(sub) : nullptr;
}

std::uint32_t TIOChannel::GetFormat()
{
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    // The mask keeps the result usable as an index into WidthOfFormat. No range counts as format
    // 3, which has width 0.
    return first ? (first->GetFormat() & 3u) : 3u;
}

std::uint32_t TIOChannel::GetWidth()
{
    return WidthOfFormat[GetFormat()];
}

std::uint32_t TIOChannel::GetSubChannelAddress(std::uint32_t sub)
{
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    if (!first)
        return 0;
    const std::uint32_t base = first->GetFirstAddress();
    // With a base of 100, sub-channel 3 gives 100 for one signal (mask 0) and 101 for a pair (mask
    // 1); with six signals, sub-channel 7 gives 101.
    const std::uint32_t width = GetWidth();
    // Six signals cannot be told apart by a mask: each sub-channel of the six has its own.
    if (width == 6)
        return base + sub % 6;
    if (width == 0)
        return base + sub;
    return base + (sub & (width - 1));
}

// Finds the unit's range by direction and by the first address alone; the end of the given range
// is not looked at.
IAudioIDProvider* TIOChannel::GetUnitProviderOf(const IAudioIDProvider& provider) const
{
    TIOUnit* unit = GetUnitObject();
    if (!unit)
        return nullptr;
    const std::uint32_t first = provider.GetFirstAddress();
    for (std::uint32_t index = 0; index < unit->GetProviderCount(); ++index) {
        IAudioIDProvider* range = unit->GetProvider(index);
        // The lower bound is tested before the subtraction, which is unsigned and would wrap
        // otherwise. A range from 32 with 8 addresses holds 35 (3 < 8) but not 40 (8 < 8 fails).
        if (range && range->IsOutput() == provider.IsOutput() && range->GetFirstAddress() <= first
            && first - range->GetFirstAddress() < range->GetCount())
            return range;
    }
    return nullptr;
}

Hwinfo_ns::IHWSignal* TIOChannel::GetSignalInfo()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (FSignalInfo)
        return FSignalInfo;
    // Unit, database and first range are all needed to pick a signal. If one is missing nothing is
    // cached, so a later call tries again.
    TIOUnit* unit = GetUnitObject();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    if (!database || !part || !first)
        return nullptr;
    TObjectsList signalIDs;
    (void)database->ListSignals(part, EveryMode, signalIDs, AllSignalDirections);
    const std::uint32_t output = first->IsOutput() ? 1 : 0;
    for (const TListObject& entry : signalIDs) {
        // Each listed id is resolved for the unit's current mode bits; the first signal whose type
        // equals the range's kind and whose direction flag matches wins.
        Hwinfo_ns::IHWSignal* signal = database->GetSignal(
            part, static_cast<std::uint32_t>(entry.GetID()), unit->GetModeBits());
        IHWInfo* info = signal ? signal->AsHWInfo() : nullptr;
        if (info && IntegerOf(info, u"Type") == first->GetKind()
            && IntegerOf(info, u"IOFlag") == output) {
            FSignalInfo = signal;
            break;
        }
    }
    return FSignalInfo;
}

Hwinfo_ns::IHWChannel* TIOChannel::GetChannelInfo(bool second)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // A reference to one of the two cache fields, so the assignment in the loop below fills the
    // right one. The second definition belongs to the address after the first.
    Hwinfo_ns::IHWChannel*& cache = second ? FChannelInfo1 : FChannelInfo0;
    if (cache)
        return cache;
    IAudioIDProvider* first = GetProviderCount() > 0 ? GetProvider(0) : nullptr;
    IAudioIDProvider* unitRange = first ? GetUnitProviderOf(*first) : nullptr;
    // GetSignalInfo locks this same object again while the lock is held here.
    Hwinfo_ns::IHWSignal* signal = unitRange ? GetSignalInfo() : nullptr;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!signal || !database)
        return nullptr;
    // Unsigned: a range that lies before its unit's gives an index no definition covers.
    const std::uint32_t index =
        first->GetFirstAddress() + (second ? 1u : 0u) - unitRange->GetFirstAddress();
    Hwinfo_ns::THWDBObjectVector* channels = nullptr;
    (void)database->GetChannelVector(signal, channels);
    if (!channels)
        return nullptr;
    for (std::uint32_t position = 0; position < channels->Size(); ++position) {
        IBlockObject* element = channels->GetByIndex(position);
        auto* info = dynamic_cast<IHWInfo*>(element);
        if (!info)
            continue;
        const std::uint32_t offset = IntegerOf(info, u"Offset");
        // A definition reaches up to the offset of the one with the next id; only one without such
        // a successor uses its own "Range". With offsets 0 and 8 the first covers indexes 0 to 7,
        // and the last with a range of 4 covers 8 to 11.
        IHWInfo* next = dynamic_cast<IHWInfo*>(channels->GetByID(element->GetID() + 1));
        const std::uint32_t extent =
            next ? IntegerOf(next, u"Offset") - offset : IntegerOf(info, u"Range");
        if (offset <= index && index - offset < extent) {
            cache = dynamic_cast<Hwinfo_ns::IHWChannel*>(info);
            break;
        }
    }
    return cache;
}

bool TIOChannel::ResetHWInfoCache()
{
    // The pointers are only dropped, not deleted, as the channel does not own the definitions. The
    // next question looks them up anew.
    FChannelInfo0 = nullptr;
    FChannelInfo1 = nullptr;
    FSignalInfo = nullptr;
    return true;
}

void TIOChannel::RememberHWInfo(Hwinfo_ns::IHWSignal* signal, Hwinfo_ns::IHWChannel* channel)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FSignalInfo = signal;
    FChannelInfo0 = channel;
    // Cleared so that a second definition from the earlier signal cannot survive beside the new
    // first one.
    FChannelInfo1 = nullptr;
}

void TIOChannel::InitPropsByHWChannel(Hwinfo_ns::IHWChannel* hwChannel)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!hwChannel || !database)
        return;
    TObjectsList names;
    (void)database->GetKeyTerms(u"IOCh_InitPropsByHWCh", names, nullptr);
    TQXMPropertyManager* source = hwChannel->AsHWInfo()->AsPropertyManager();
    for (const TListObject& name : names) {
        TQXMPropertyData value;
        // A name the hardware channel has no value for leaves this channel's own value untouched.
        if (source->GetPropertyValue(name.GetCaption(), value))
            (void)SetPropertyValue(name.GetCaption(), value);
    }
}

void TIOChannel::CopyPropsFrom(IQVChannel* partner)
{
    // Another kind of channel, null or the channel itself is ignored. Signal ranges and cached
    // definitions are not copied, since they belong to the channel's own place in its unit.
    auto* other = dynamic_cast<TIOChannel*>(partner);
    if (!other || other == this)
        return;
    // The label and the two words are every stored value; the label is taken as it is, not
    // through its property, so that the stream-label rules ask nobody for a copy.
    (void)SetLabel(other->GetLabelValue()->GetText());
    FData = other->FData;
    FData2 = other->FData2;
}

}  // namespace Qvd_ns
