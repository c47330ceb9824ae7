#include "UnitChannelsFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Testing {

UnitChannelsFixture::UnitChannelsFixture()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    // The sources are given as a bit mask, and this one has the single bit of the compiled-in
    // source set.
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    if (!Database)
        throw std::runtime_error("no fixture database");
    Project = NewProject();
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    if (!device || !device->GetAudio())
        throw std::runtime_error("no family device");
    (void)device->AsQVO()->AsBO()->SetID(64, 0);
    // Set last, so a device that failed the check above never gets here. The project holds the
    // device; this is a borrowed pointer.
    Device = device;
}

// The project goes before the base fixture is torn down. Device points into it and must not be
// used afterwards.
UnitChannelsFixture::~UnitChannelsFixture()
{
    Project.reset();
}

Qvd_ns::TIOUnit& UnitChannelsFixture::Unit(std::uint32_t type, std::uint32_t id)
{
    Qvd_ns::IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
    if (!unit || !unit->AsIOUnitObject())
        throw std::runtime_error("no unit");
    return *unit->AsIOUnitObject();
}

// Null covers a version without a data set, a type without a part and a part of another class.
Hwinfo_ns::THWPartInfo* UnitChannelsFixture::PartOf(std::uint32_t version, std::uint32_t type)
{
    Hwinfo_ns::IHWInfoRoot* dataSet = Database->GetDataSet(version);
    return dataSet ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetPart(type)) : nullptr;
}

void UnitChannelsFixture::AddNewerDataSet()
{
    // The version set further down is what this lookup finds, so a second call changes nothing.
    if (Database->GetDataSet(CopyVersion))
        return;
    auto* fixture = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(FixtureVersion));
    Platform::TMemoryStream image;
    {
        // The inner scope destroys the writer before the stream is rewound and read.
        std::unique_ptr<Bo_ns::TBlockFilter> writer = Bo_ns::CreateBlockFilter(
            Bo_ns::TFilterType::ftBinary32, image, 0, &Bo_ns::HWInfoDBVersion());
        if (!fixture || !writer || writer->Write(u"BO", fixture) != Bo_ns::frOk)
            throw std::runtime_error("the fixture's data set was not written");
    }
    // Writing leaves the position behind the data, so without this the read would start at the
    // end.
    image.SetPosition(0);
    auto* copy = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    // A result of 999 or more counts as a failed read.
    if (!copy || Database->ReadDataSetFromStream(&image, copy, nullptr) >= 999)
        throw std::runtime_error("the copy was not read");
    Hwinfo_ns::THWInfoRootInfo info;
    // The copy is looked up by this version below, so it must be set before PartOf is called.
    info.Version = CopyVersion;
    (void)copy->SetRootInfo(info);
    (void)Database->SelectDataSet(FixtureVersion);
    Hwinfo_ns::THWPartInfo* part = PartOf(CopyVersion, ChannelPart);
    Hwinfo_ns::THWFctBlock* block = part ? part->GetFctBlock(0) : nullptr;
    // A missing part or block leaves both pointers null, so the one check below covers these cases
    // as well as a missing logic entry.
    auto* talk =
        block ? dynamic_cast<Hwinfo_ns::THWLogic*>(block->GetLogics().GetByID(1)) : nullptr;
    auto* lamp =
        block ? dynamic_cast<Hwinfo_ns::THWLogic*>(block->GetLogics().GetByID(4)) : nullptr;
    if (!talk || !lamp)
        throw std::runtime_error("the copy has no channel part");
    (void)talk->SetPropValue(u"Assoc", 7u);
    (void)lamp->SetPropValue(u"Label", u"Lamp 2");
}

// Picks the range by its ID, 2 for output and 1 for input. Without a match the test is marked as
// failed but goes on with base 0.
std::uint32_t UnitChannelsFixture::Base(Qvd_ns::TIOUnit& unit, bool output)
{
    for (std::uint32_t index = 0; index < unit.GetProviderCount(); ++index) {
        Qvd_ns::IAudioIDProvider* range = unit.GetProvider(index);
        if (range && range->AsBlockObject()->GetID() == (output ? 2u : 1u))
            return range->GetFirstAddress();
    }
    ADD_FAILURE() << "no range";
    return 0;
}

Qvd_ns::TIOChannel* UnitChannelsFixture::Channel(Qvd_ns::TIOUnit& unit, std::uint32_t id)
{
    return dynamic_cast<Qvd_ns::TIOChannel*>(unit.GetChannels()->AsVector()->GetByID(id));
}

std::vector<std::uint32_t> UnitChannelsFixture::ChannelIDs(Qvd_ns::TIOUnit& unit)
{
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : IDs(*unit.GetChannels())) {
        const bool output = (id & Out) != 0;
        // Subtracting the base leaves the output bit standing: an ID of Out + base + 3 becomes Out
        // + 3, while an input at base + 3 becomes 3.
        ids.push_back(id - Base(unit, output));
    }
    return ids;
}

std::vector<Platform::UString> UnitChannelsFixture::Labels(Qvd_ns::IQVObjectVec& vector)
{
    std::vector<Platform::UString> labels;
    Bo_ns::TBOBaseVector& elements = *vector.AsVector();
    for (std::uint32_t index = 0; index < elements.Size(); ++index) {
        auto* object = dynamic_cast<Qvd_ns::TQVObject*>(elements.GetByIndex(index));
        // The question mark keeps the list as long as the vector, so positions still match when an
        // element is no project object.
        labels.push_back(object ? object->GetLabelValue()->GetText() : u"?");
    }
    return labels;
}

std::vector<std::uint32_t> UnitChannelsFixture::IDs(Qvd_ns::IQVObjectVec& vector)
{
    std::vector<std::uint32_t> ids;
    Bo_ns::TBOBaseVector& elements = *vector.AsVector();
    for (std::uint32_t index = 0; index < elements.Size(); ++index)
        ids.push_back(elements.GetByIndex(index)->GetID());
    return ids;
}

std::vector<std::uint32_t> UnitChannelsFixture::Formats(Qvd_ns::TIOUnit& unit)
{
    std::vector<std::uint32_t> formats;
    Bo_ns::TBOBaseVector& elements = *unit.GetChannels()->AsVector();
    for (std::uint32_t index = 0; index < elements.Size(); ++index) {
        auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(elements.GetByIndex(index));
        // An element that is no channel is listed as 99 instead of being skipped, which keeps the
        // positions.
        formats.push_back(channel ? channel->GetFormat() : 99);
    }
    return formats;
}

std::vector<std::uint32_t> UnitChannelsFixture::RoutingIDs()
{
    return IDs(*Device->GetAudio()->GetOutputRoutings());
}

// Adds a link and assigns its source end from a temporary ID made of the project and the signal.
// The returned reference belongs to the link and lives no longer than it does.
Qvd_ns::TAudioID& UnitChannelsFixture::LinkFrom(std::uint32_t signal)
{
    auto* link = dynamic_cast<Qvd_ns::TDeviceLink*>(
        dynamic_cast<Qvd_ns::TDeviceLinks&>(*Project->GlobalData().GetDeviceLinks())
            .Insert(Bo_ns::END));
    if (!link)
        throw std::runtime_error("no link");
    Qvd_ns::TAudioID* end = link->GetEnd(Qvd_ns::TDeviceLink::SourceName);
    (void)end->Assign(Qvd_ns::TAudioID(static_cast<Qvd_ns::IQVProject*>(Project.get()), signal));
    return *end;
}

// Looks at the channel's first provider only. A missing provider and a missing sub-channel both
// give 0.
std::uint32_t UnitChannelsFixture::SignalOf(Qvd_ns::TIOChannel& channel, std::uint32_t sub)
{
    Qvd_ns::IAudioIDProvider* range = channel.GetProvider(0);
    const Qvd_ns::TAudioID* id = range ? range->GetAudioID(sub) : nullptr;
    return id ? id->GetValue() : 0;
}

}  // namespace Testing
