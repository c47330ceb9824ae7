// The sum bus's stored form, its texts and its copy.

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The names of the source label by bus type; a type beyond them has none.
constexpr std::array<const char16_t*, 4> SourceLabelNames = {u"Program", u"Aux", u"PFL",
                                                             u"Clean Feed"};

// The options appear here under their own names, while DoIOObject stores them together as the one
// byte "Options".
constexpr char16_t SearchProperties[] =
    u"MixerID, Label, LimiterOn, CFOutGainOff, Threshold, Release, CFSource, "
    u"SelectorList,Talk1, Talk2, BusNumber, BusFormat, SignalType, BusType, Master_Pot";

// A property the source cannot give leaves the target's value as it was, and a value the target
// refuses is passed over without notice.
void CopyProperty(TQVObject& target, TQVObject& source, const char16_t* name)
{
    TQXMPropertyData value;
    if (source.GetPropertyValue(name, value))
        (void)target.SetPropertyValue(name, value);
}

// Only the low two bits count: a wizard type of 1 or 5 answers true, 2 or 4 answers false, and so
// does a null device. GetSourceLabel asks a wider question, namely whether the type is other than
// 0.
bool IsWizardDevice(const IBaseDevice* device)
{
    return device && (device->GetWizType() & 0x03) == 1;
}

}  // namespace

// The lookup by name lets one fixed list of names serve buses that hold different sets of
// properties.
void TSumBus::DoIOProperty(TBlockFilter& filter, const char16_t* name)
{
    // A property the list does not hold is passed over.
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

void TSumBus::DoIOObject(TBlockFilter*& filter)
{
    {
        // The scope ends with the inner block, so the signals further down lie outside the values
        // element.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        TBlockFilter& io = *filter;
        DoIOProperty(io, u"MixerID");
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)io.DoIO(u"ObjectLabel", *label, nullptr);
        (void)io.DoIO(u"Options", FOptions);
        // "BusFormat" and "BusType" have to be among the values read here, because the end of the
        // method derives the first range's format and kind from them.
        for (const char16_t* name :
             {u"Threshold", u"Release", u"CFSource", u"SelectorList", u"Talk1", u"Talk2",
              u"BusNumber", u"BusFormat", u"SignalType", u"BusType", u"Master_Pot"})
            DoIOProperty(io, name);
    }
    if ((filter->GetFlags() & FlagValuesOnly) == 0) {
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
    // Only a read that left at least one range goes on. The range then follows the bus's own
    // values, whatever format and kind were read with the range itself.
    if (filter->GetIOState() != ioRead || GetProviderCount() == 0)
        return;
    // A format read from a file is taken as read: the format limits guard edits only.
    IAudioIDProvider* first = GetProvider(0);
    (void)first->SetFormat(static_cast<std::uint32_t>(GetBusFormat()));
    (void)first->SetKind(AudioKindOf(GetBusType()));
}

void TSumBus::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // The type text is kept in FTypeText and GetTypeText only returns that copy, so it is built
    // anew once the loaded data has its final form.
    RefreshTypeText();
}

Platform::UString TSumBus::GetSourceLabel()
{
    const std::uint8_t type = GetBusType();
    if (type == TypeCleanFeed) {
        // A clean feed is labelled by what feeds it. Without a channel the text is "(none)", on a
        // device with a wizard type other than 0 it is empty, and otherwise it is the display text
        // of the channel's source, or empty when the channel has no source.
        IFaderCh* channel = GetCFSource();
        if (!channel)
            return u"(none)";
        if (IBaseDevice* device = GetDevice(); device && device->GetWizType() != 0)
            return {};
        TAudioID* source = channel->GetSource();
        return source ? source->GetDisplayText(false, true, false, false) : Platform::UString();
    }
    // The bound check keeps TypeNone (99) from indexing past the four names. An aux bus numbered 3
    // gives "Aux 3".
    const Platform::UString name = type < SourceLabelNames.size() ? SourceLabelNames[type] : u"";
    return Platform::Format(u"%s %s", name, TextOf(u"BusNumber"));
}

// The text is built from left to right: mixer, type, label, talk condition. With two mixers, a
// mixer labelled "Main" and an aux bus 3 labelled "Mon" whose type reads "Aux" and signal type
// "Stereo", the result is "Main.Aux 3 (Stereo): Mon".
Platform::UString TSumBus::GetInfoText(const IQXMClass* subObject) const
{
    IBaseDevice* device = GetDevice();
    const bool wizard = IsWizardDevice(device);
    const bool cleanFeed = GetBusType() == TypeCleanFeed;
    IVirtualMixer* mixer = device ? device->GetVirtualMixer(GetMixerID()) : nullptr;
    Platform::UString text;
    // A mixer that is not null implies a device, so the device needs no test of its own here. The
    // mixer's name is left out when the device has just one.
    if (mixer && device->GetVirtualMixers().Size() >= 2)
        text += Platform::Format(u"%s.", LabelOf(mixer->AsBO()));
    if (!wizard) {
        text += cleanFeed ? TextOf(u"BusType")
                          : Platform::Format(u"%s %s (%s)", TextOf(u"BusType"),
                                             TextOf(u"BusNumber"), TextOf(u"SignalType"));
    }
    // On a wizard device no type text comes before the label, so there is nothing to separate.
    const Platform::UString separator = wizard ? u"" : u": ";
    const Platform::UString label = GetLabelValue() ? GetLabelValue()->GetText() : u"";
    if (!label.empty()) {
        text += separator + label;
    } else if (cleanFeed && mixer) {
        // An unlabelled clean feed borrows the label of its fader channel. The cast is needed
        // because GetCFSource is not const.
        if (IFaderCh* channel = const_cast<TSumBus*>(this)->GetCFSource())
            text += separator + LabelOf(channel->AsQVO());
    }
    // The null test matters: without it a null sub-object would match an empty "Talk1" property
    // and gain the suffix.
    if (subObject) {
        auto* self = const_cast<TSumBus*>(this);
        if (subObject == self->GetPropValue<IQXMClass>(u"Talk1"))
            text += u".Talk 1 Condition";
        else if (subObject == self->GetPropValue<IQXMClass>(u"Talk2"))
            text += u".Talk 2 Condition";
    }
    return text;
}

bool TSumBus::Assign(const IQXMClass& source)
{
    // A source of another class is refused before anything is changed. The const is cast away
    // because the property reads below take an object that is not const.
    auto* other = const_cast<TSumBus*>(dynamic_cast<const TSumBus*>(&source));
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
    if (label && otherLabel) {
        *label = *otherLabel;
        // The owner is set after the copy, so the label belongs to this bus whatever the
        // assignment brought along.
        label->SetOwner(this);
    }
    // The values of the id schemes go over as their numbers: the other bus's items may not
    // pass this bus's filters as objects.
    (void)SetBusFormat(other->GetBusFormat());
    for (const char16_t* name : {u"BusNumber", u"BusType"})
        (void)SetPropValue(name, other->NumberOf(name));
    for (const char16_t* name : {u"SelectorList", u"Master_Pot", u"Talk1", u"Talk2"})
        CopyProperty(*this, *other, name);
    // The byte is copied whole, so the limiter and the clean-feed output gain bits go over
    // together.
    FOptions = other->FOptions;
    for (const char16_t* name : {u"Threshold", u"Release"})
        CopyProperty(*this, *other, name);
    (void)FixData(nullptr);
    return true;
}

bool TSumBus::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(SearchProperties);
    return true;
}

}  // namespace Qvd_ns
