/*
 * Keeps the source and the mute logics of an output signal as two properties and puts the entry
 * into words. The constructor adds a property only when its value type is usable, so the methods
 * that store or read the values accept that one is absent. The info text comes from the channel
 * that the device's audio finds for the entry, or from the source value when that search leads
 * nowhere.
 */
#include "OutputRouting.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t RoutingAudioKind = 2;
constexpr unsigned int RoutingSourceFlags = 255;
constexpr std::uint32_t RoutingPairFormat = 1;

}  // namespace

TOutputRouting::TOutputRouting(IBlockObject* parent)
    : TQVObject(parent, 0, true, 0)
{
    SetClassID(&ClassID_TOutputRouting, TQXMVarParam());
    IQVProject* project = GetProject();
    const ttyp sourceType(
        u"QV5_AUDIOID", this,
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                         project ? project->GetRegisteredValues(RoutingAudioKind) : nullptr)),
                     TQXMPropertyData(u"Source"), TQXMPropertyData(RoutingSourceFlags)));
    const ttyp muteType(u"QV5_MUTELOGICBITS", this, static_cast<IQXMPropertyManager*>(nullptr));
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    // The rows hold references, not copies, so both types and the presentation must be declared
    // before the table and outlive the loop.
    const struct
    {
        const char16_t* Name;
        const ttyp& Type;
        const tpres& Presentation;
    } rows[] = {
        {u"Source", sourceType, audioText},
        {u"MuteLogics", muteType, tpresDefault()},
    };
    for (const auto& row : rows) {
        // Without the project's value types (an entry made alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstorProperty(), taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

std::unique_ptr<IQXMClass> TOutputRouting::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TOutputRouting>(parent);
}

void TOutputRouting::DoIOObject(TBlockFilter*& filter)
{
    // The order of the names fixes the order in which the filter sees the properties. One that the
    // constructor left out is skipped.
    for (const char16_t* name : {u"Source", u"MuteLogics"}) {
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

Platform::UString TOutputRouting::GetInfoText() const
{
    // The channel search and the property lookup are called on a non-const entry, though this
    // method sets no value itself.
    auto* self = const_cast<TOutputRouting*>(this);
    // Each step depends on the one before, so a null anywhere in the chain leaves object null and
    // leads to the "Unknown" text.
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVChannel* channel = audio ? audio->FindOutputRoutingChannel(self, {}) : nullptr;
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    if (object) {
        Platform::UString text = object->GetInfoText();
        // The two signals of a pair have an entry each: the even address is the left one.
        const TAudioID* first = channel->GetFirstAudioID();
        // With the pair format, id 6 adds " L" and id 7 adds " R". In another format, or without a
        // first audio id, the channel's text stays as it is.
        if (first && first->GetFormat() == RoutingPairFormat)
            text += (GetID() & 1) == 0 ? u" L" : u" R";
        return text;
    }
    TQXMPropertyData value;
    std::uint32_t source = 0;
    if (self->GetPropertyValue(u"Source", value)) {
        // The value may hold an audio id object or a plain number, and both end up as one number.
        // If the property cannot be read, source stays 0 and the text is "Unknown: 00000000"; a
        // source of 0x1A2B gives "Unknown: 00001A2B".
        if (auto* id = dynamic_cast<TAudioID*>(value.AsObject()))
            source = id->GetValue();
        else
            source = value.AsUInt();
    }
    return Platform::Format(u"Unknown: %08X", source);
}

TAudioID* TOutputRouting::GetSource()
{
    TQXMPropertyData value;
    if (!GetPropertyValue(u"Source", value))
        return nullptr;
    // A "Source" that holds a plain number gives null here, although GetInfoText still prints that
    // number.
    return dynamic_cast<TAudioID*>(value.AsObject());
}

}  // namespace Qvd_ns
