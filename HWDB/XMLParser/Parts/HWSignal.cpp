#include "HWSignal.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <array>

namespace Hwinfo_ns {

namespace {

// What a CHANNEL element gives when it leaves an attribute out.
constexpr std::int32_t DefaultChannelRange = 2;
constexpr std::int32_t DefaultChannelHeadroom = -9;
constexpr std::int32_t DefaultChannelMaxLevel = 18;

// "Range" (bits 0-13), "StaticRange" (14), "IOFlag" (15) and "Type" (16-21) of the signal
// word, in the order of the storages.
const TFixedPropertyShapes& SignalShapes()
{
    // The types are shared by every signal's properties; they are never changed after this.
    static std::array<Bo_ns::ttyp, 4> types{UnsignedFieldType16(0x3FFF), UnsignedFieldType8(1),
                                            UnsignedFieldType8(1), UnsignedFieldType8(63)};
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Field(u"Range", types[0])
            .Field(u"StaticRange", types[1])
            .Field(u"IOFlag", types[2])
            .Field(u"Type", types[3]);
        return made;
    }();
    return shapes;
}

}  // namespace

THWSignal::THWSignal(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FStorages{Bo_ns::tstor(&FSignalWord, 0, 14), Bo_ns::tstor(&FSignalWord, 14, 1),
                Bo_ns::tstor(&FSignalWord, 15, 1), Bo_ns::tstor(&FSignalWord, 16, 6)}
    , FChannels(&ClassID_THWChannel, this, 2, u"HWChannel", 0)
{
    SignalShapes().AddTo(*this, FStorages);
}

THWSignal::~THWSignal() = default;

Platform::UString THWSignal::GetName() const
{
    return Platform::Format(u"Signal Type %d Range %d",
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Range")));
}

void THWSignal::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* channels = &FChannels;
    (void)filter->DoIONamedBO(u"&Channels", channels, 2);
}

bool THWSignal::HasChannelAt(std::uint32_t index)
{
    if (index >= FixedUInt(*this, u"Range"))
        return false;
    for (std::uint32_t i = 0; i < FChannels.Size(); ++i) {
        auto* channel = dynamic_cast<THWChannel*>(FChannels.GetByIndex(i));
        if (!channel)
            continue;
        const std::uint32_t start = (FixedUInt(*channel, u"Offset") & 0xFFFF) & ~1u;
        const std::uint32_t range = FixedUInt(*channel, u"Range") & 0xFFFF;
        if (start <= index && index < start + range)
            return true;
    }
    return false;
}

THWChannel* THWSignal::ImportChannel(const Platform::Xml::TXmlNode& element)
{
    const std::uint32_t id = FChannels.GetHighestUniqueID(1, MaxChannelID);
    auto* channel = Bo_ns::CachedCast<THWChannel>(FChannels.Insert(Bo_ns::END));
    if (!channel)
        return nullptr;
    (void)channel->SetID(id, 0);
    const auto number = [&](const char16_t* name, std::int32_t defaultValue,
                            const char16_t* typeName) {
        return GetXMLIntAttribute(this, element, name, defaultValue, typeName);
    };
    (void)channel->SetPropValue(u"Label", GetXMLTextAttribute(this, element, u"Name"));
    // The fields are read from their words, as a read by name reads them, without the search.
    (void)channel->SetPropValue(u"IOFlag", (FSignalWord >> 15) & 1u);
    (void)channel->SetPropValue(u"Offset", number(u"Offset", NotGivenAttributeValue, u""));
    (void)channel->SetPropValue(u"Format",
                                number(u"Format", NotGivenAttributeValue, u"AudioFormat"));
    (void)channel->SetPropValue(u"IOType", number(u"Type", 0, u"IOType"));
    (void)channel->SetPropValue(u"Assoc", number(u"Assoc", 0, u""));
    (void)channel->SetPropValue(u"Range", number(u"Range", DefaultChannelRange, u""));
    (void)channel->SetPropValue(u"Headroom", number(u"Headroom", DefaultChannelHeadroom, u""));
    (void)channel->SetPropValue(u"MaxLevel", number(u"MaxLevel", DefaultChannelMaxLevel, u""));
    (void)channel->SetPropValue(u"ChGroup", number(u"chgroup", 0, u""));
    // The text is expanded on the signal, which has no channel properties, so that the
    // channel's names stay for the assignments evaluated on the channel.
    const Platform::UString options = GetXMLTextAttribute(this, element, u"Options");
    (void)ParseExpression(channel, options, u"", 0);
    if (((FSignalWord >> 14) & 1u) == 1)
        return channel;
    const std::uint32_t offset = channel->GetWord(0) & 0x7FFF;
    const std::uint32_t range = channel->GetWord(1) >> 16;
    // No block end exists for a channel without slots; the signal keeps its range.
    if (range != 0)
        (void)SetPropValue(u"Range", (offset + range - offset % range) & 0xFFFF);
    return channel;
}

}  // namespace Hwinfo_ns
