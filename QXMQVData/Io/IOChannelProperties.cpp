// The channel's property list and its computed properties.

#include "IOChannel.h"
#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>

#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Gives a channel its property list and works out the values that are not stored.
// AddFixedProperties registers each row with a storage descriptor and an accessor: stored rows use
// the label object or bits of FData and FData2, while computed rows carry a selector from this
// enumeration and call back into ReadComputed. That method gets the channel as an integer,
// switches on the selector and builds the value afresh from the hardware definition, the format
// list or the routing. One computed property can also be written: DefaultSubscr goes through
// WriteSubscription to SetSubscription.
enum TChannelComputed : unsigned int
{
    ChannelPortLabel,
    ChannelFormat,
    ChannelHWLabel,
    ChannelSource,
    ChannelIOType,
    ChannelAssoc,
    ChannelChGroup,
    ChannelAudioFormat,
    ChannelDefaultSubscr,
};

// The channels fed by an AES67 stream subscription.
constexpr unsigned int StreamInputType = 36;

// Passes a null channel on as a null result, so a lookup can be wrapped directly and tested once.
IHWInfo* InfoOf(Hwinfo_ns::IHWChannel* channel)
{
    return channel ? channel->AsHWInfo() : nullptr;
}

}  // namespace

// Shared reader of the computed properties; self is the channel's address as an integer, and
// params[0] must hold the selector put there by AddFixedProperties. Without a hardware definition
// the cases differ: PortLabel yields a placeholder and true, HWLabel leaves value untouched and
// returns false, and IOType, ASSOC and ChGroup yield 0 and false.
bool TIOChannel::ReadComputed(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& params)
{
    TIOChannel& channel = *reinterpret_cast<TIOChannel*>(self);
    const unsigned int which = params[0].AsUInt();
    // May be null, so each case that needs the definition tests it before use.
    IHWInfo* definition = InfoOf(channel.GetChannelInfo(false));
    // Dereferences the definition untested: call it only after a null check, as the order of the
    // && in the Source case ensures.
    const auto number = [definition](const char16_t* name) -> unsigned int {
        return definition->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false);
    };
    switch (which) {
    case ChannelPortLabel: {
        TIOUnit* unit = channel.GetUnitObject();
        Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
        if (!definition || !part) {
            value = TQXMPropertyData(u"(unknown)");
            return true;
        }
        Platform::UString text;
        // Ports already named, so that sub-channels on the same port list it once: two on port A
        // give "A", one on A and one on B give "A, B".
        std::set<Hwinfo_ns::IHWInterface*> seen;
        // A width of 0 still gets one pass, so the first sub-channel's port is named regardless.
        for (std::uint32_t sub = 0; sub < std::max(channel.GetWidth(), 1u); ++sub) {
            IHWInfo* info = sub == 0 ? definition : InfoOf(channel.GetChannelInfo(true));
            if (!info)
                continue;
            const auto assoc = static_cast<std::uint16_t>(
                info->AsPropertyManager()->GetPropValue<std::uint32_t>(u"Assoc", false));
            // The unit is known to exist here, because part was obtained through it. Its mode bits
            // take part in the lookup, so the port can depend on the mode as well as on Assoc.
            Hwinfo_ns::IHWInterface* port = part->GetInterface(assoc, unit->GetModeBits());
            if (!port || !seen.insert(port).second)
                continue;
            if (!text.empty())
                text += u", ";
            text += port->AsHWInfo()->GetName();
        }
        value = TQXMPropertyData(text);
        return true;
    }
    case ChannelFormat: {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        Platform::UString text;
        TObjectsList formats;
        if (database)
            (void)database->ListDefines(u"AUDIOFORMAT", formats);
        // Without a database the list stays empty and the loop body, which uses the pointer, is
        // not entered. A format that is not in the list also leaves the text empty.
        for (const TListObject& entry : formats) {
            if (static_cast<std::uint32_t>(entry.GetID()) == channel.GetFormat()) {
                // The list names its entries with the list's name before them.
                Platform::UString name = entry.GetCaption();
                // Cuts through the first dot only: "LIST.A.B" becomes "A.B", and a name without a
                // dot is translated whole.
                if (const std::size_t dot = name.find(u'.'); dot != Platform::UString::npos)
                    name.erase(0, dot + 1);
                text = database->Translate(name);
                break;
            }
        }
        value = TQXMPropertyData(text);
        return true;
    }
    case ChannelHWLabel:
        if (!definition)
            return false;
        value = TQXMPropertyData(
            definition->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u""));
        return true;
    case ChannelIOType:
    case ChannelAssoc:
    case ChannelChGroup: {
        if (!definition) {
            value = TQXMPropertyData(0u);
            return false;
        }
        const unsigned int raw = number(which == ChannelIOType  ? u"IOType"
                                        : which == ChannelAssoc ? u"Assoc"
                                                                : u"ChGroup");
        // ASSOC keeps 16 bits and the other two keep 8: a raw 0x12345 reads as 0x2345 for ASSOC,
        // but as 0x45 for IOType or ChGroup.
        value = TQXMPropertyData(which == ChannelAssoc ? raw & 0xFFFFu : raw & 0xFFu);
        return true;
    }
    case ChannelAudioFormat:
        value = TQXMPropertyData(channel.GetFormat());
        return true;
    case ChannelSource: {
        // A stream input has its subscription as its source; other channels fall through to the
        // routing below.
        if (definition && number(u"IOType") == StreamInputType) {
            value = TQXMPropertyData(channel.GetSubscription());
            return true;
        }
        IAudioIDProvider* first = channel.GetProviderCount() > 0 ? channel.GetProvider(0) : nullptr;
        Platform::UString text;
        // Only an output has a routed source to show, and only that of sub-channel 0 is used;
        // inputs and unrouted outputs read as an empty text.
        if (first && first->IsOutput()) {
            TAudioID source(channel.GetProject(), channel.GetOutputSource(0));
            if (source.IsSet())
                text = source.GetPairText(false, false, false);
        }
        value = TQXMPropertyData(text);
        return true;
    }
    default:
        // ChannelDefaultSubscr has no case of its own and is served here.
        value = TQXMPropertyData(channel.GetSubscription());
        return true;
    }
}

bool TIOChannel::WriteSubscription(std::uintptr_t self,
                                   TQXMPropertyData& value,
                                   const TQXMVarParam& /*params*/)
{
    // A value without text becomes an empty view, which SetSubscription takes as a request to
    // remove the subscription.
    const char16_t* text = value.AsWideText();
    return reinterpret_cast<TIOChannel*>(self)->SetSubscription(text ? Platform::UStringView(text)
                                                                     : Platform::UStringView());
}

// Binds the accessors to this object's address, so they are valid for this channel alone and no
// longer than it lives.
void TIOChannel::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    // Builds a read-only accessor: the writer is null, and the selector travels as the parameter
    // that ReadComputed reads back.
    const auto computed = [self](unsigned int which) {
        const TQXMVarParam parameter{TQXMPropertyData(which)};
        return tacc(&TIOChannel::ReadComputed, self, parameter, nullptr, 0, parameter);
    };
    const TQXMVarParam none;
    const tacc subscription(
        &TIOChannel::ReadComputed, self,
        TQXMVarParam{TQXMPropertyData(static_cast<unsigned int>(ChannelDefaultSubscr))},
        &TIOChannel::WriteSubscription, self, none);
    // Unsigned byte type running from 0 to maximum; the maximum must fit the bit width given in
    // the row, as 3 does for two bits and 1 for one.
    const auto bits = [](unsigned char maximum) {
        return ttyp(Platform::VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                    maximum);
    };
    const ttyp ditherType = bits(3);
    const ttyp flagType = bits(1);
    const ttyp signedType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                          static_cast<char>(127));
    const tpres& plain = tpresDefault();
    const tpres& dither = QVPresentationOrDefault(TQVPresentation::PresIODither);
    const tpres& dm = QVPresentationOrDefault(TQVPresentation::PresIODM);
    const tpres& gpi = QVPresentationOrDefault(TQVPresentation::PresIOGPI);
    const tpres& om = QVPresentationOrDefault(TQVPresentation::PresIOOM);
    const tacc& rw = taccReadWrite();
    // The label is not plain read/write: LabelChanging runs with the new value and can put the old
    // one back, and LabelChanged then carries an accepted change to the project's stream names.
    const tacc labelAccess(&TIOChannel::LabelChanging, self, &TIOChannel::LabelChanged, self);
    // Type and Presentation are references, so the descriptors declared above must stay in scope
    // while the rows are read.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        tacc Access;
        const tpres& Presentation;
    };
    // The numbers after the word are first bit and bit count, and the ranges must not overlap.
    // With FData at 0x0206, Dither (bits 0 to 1) is 2, AES (bit 2) is 1 and Headroom (bits 8 to
    // 15) is 2.
    const TRow rows[] = {
        {u"Label", GetObjectLabelTypeOrPlain(), tstor(dynamic_cast<IQXMClass*>(GetLabelValue())),
         labelAccess, plain},
        {u"Dither", ditherType, tstor(&FData, 0, 2), rw, dither},
        {u"AES", flagType, tstor(&FData, 2, 1), rw, dm},
        {u"FixedCh", flagType, tstor(&FData, 3, 1), rw, gpi},
        {u"OutputMode", flagType, tstor(&FData, 4, 1), rw, om},
        {u"SRC", flagType, tstor(&FData, 5, 1), rw, gpi},
        {u"DirectACI", flagType, tstor(&FData, 6, 1), rw, gpi},
        {u"P48V", flagType, tstor(&FData, 7, 1), rw, gpi},
        {u"Headroom", signedType, tstor(&FData, 8, 8), rw, plain},
        {u"MaxLevel", signedType, tstor(&FData2, 0, 8), rw, plain},
        {u"AudioGroup", ttypUInt8(), tstor(&FData2, 8, 8), rw, plain},
        {u"PortLabel", ttypString127(), tstorProperty(), computed(ChannelPortLabel), plain},
        {u"Format", ttypString127(), tstorProperty(), computed(ChannelFormat), plain},
        {u"HWLabel", ttypString127(), tstorProperty(), computed(ChannelHWLabel), plain},
        {u"Source", ttypString127(), tstorProperty(), computed(ChannelSource), plain},
        {u"IOType", ttypUInt32(), tstorProperty(), computed(ChannelIOType), plain},
        {u"ASSOC", ttypUInt32(), tstorProperty(), computed(ChannelAssoc), plain},
        {u"ChGroup", ttypUInt32(), tstorProperty(), computed(ChannelChGroup), plain},
        {u"AudioFormat", ttypUInt32(), tstorProperty(), computed(ChannelAudioFormat), plain},
        {u"DefaultSubscr", ttypString127(), tstorProperty(), subscription, plain},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

}  // namespace Qvd_ns
