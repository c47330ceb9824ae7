// The unit's channel levels and channel groups, the sources of its GPO ports and the
// routing entries the device records on it after the hardware fitting.

#include "IOChannel.h"
#include "IOUnit.h"
#include "IOUnitRouting.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/UnitResourceService.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

// The modules whose first GPO is the GPO of one of their parts.
constexpr std::uint32_t ComponentGPOType = 3924;
constexpr std::uint32_t ComponentGPONumber = 12;
constexpr std::uint32_t SubUnitGPOType = 6517;
constexpr std::uint32_t SubUnitGPONumber = 1;

template <class T>
T Value(IBlockObject* element, const char16_t* name)
{
    auto* manager = dynamic_cast<TQXMPropertyManager*>(element);
    return manager ? manager->GetPropValue<T>(name, false) : T{};
}

bool IsOutputChannel(TIOChannel& channel)
{
    const TAudioID* id = channel.GetFirstAudioID();
    return id && id->IsOutput();
}

}  // namespace

// ---- Levels and channel groups -----------------------------------------------------------

Platform::UString TIOUnit::GetLevelText(TIOChannel* channel, std::int32_t headroom)
{
    if (!channel)
        return u"(unknown)";
    const bool output = IsOutputChannel(*channel);
    const std::int32_t maxLevel = channel->GetPropValue<std::int32_t>(u"MaxLevel", false);
    const auto type = channel->GetPropValue<std::uint32_t>(u"IOType", false);
    if (type >= 3 && type <= 7)
        return output ? Platform::Format(u"0dBint=%ddBFS=%ddBu", headroom, maxLevel + headroom)
                      : Platform::Format(u"%ddBu=%ddBFS=0dBint", maxLevel + headroom, headroom);
    if (type == 17)
        return Platform::Format(u"%ddBu=%ddBFS=0dBint", headroom,
                                -GetPropValue<std::int32_t>(u"MaxLevelIn", false));
    if (type == 24 || type == 25 || type == 27 || type == 28)
        return Platform::Format(u"%ddBFS = 0dBint", headroom);
    if (type == 0 || (type >= 8 && type <= 11) || type > 37)
        return Platform::Format(u"(TODO type=%d, see %s, %d )", static_cast<std::int32_t>(type),
                                u"QXMQVData/Io/IOUnitLevels.cpp", __LINE__);
    return output ? Platform::Format(u"0dBint=%ddBFS", headroom)
                  : Platform::Format(u"%ddBFS=0dBint", headroom);
}

bool TIOUnit::HasMixedHeadroom(const std::vector<std::uint32_t>& ioTypes)
{
    // Every port, both directions, in listing order.
    constexpr std::uint32_t AllChannels = 0xC0000001;
    constexpr std::int32_t Unset = -127;
    TObjectsList channels(u"IOU_HeadroomChs", nullptr);
    (void)ListPortSignals(TUnitItemIdent(0, static_cast<std::uint16_t>(GetID())), AllChannels,
                          channels);
    std::int32_t reference = Unset;
    for (const TListObject& entry : channels) {
        auto* channel = dynamic_cast<TIOChannel*>(entry.GetObject<IQXMClass>());
        if (!channel
            || std::find(ioTypes.begin(), ioTypes.end(),
                         channel->GetPropValue<std::uint32_t>(u"IOType", false))
                   == ioTypes.end())
            continue;
        const std::int32_t headroom = channel->GetPropValue<std::int32_t>(u"Headroom", false);
        if (reference == Unset)
            reference = headroom;
        else if (headroom != reference)
            return true;
    }
    return false;
}

bool TIOUnit::SetChannelGroupValue(std::uint32_t group, const char16_t* name, std::uint8_t value)
{
    bool changed = false;
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        if (channel && channel->GetPropValue<std::uint32_t>(u"ChGroup", false) == group)
            changed |= channel->SetPropValue(name, static_cast<unsigned char>(value)) == prChanged;
    }
    return changed;
}

bool TIOUnit::SetSRCChannelGroup(std::uint32_t group, bool on)
{
    return SetChannelGroupValue(group, u"SRC", on ? 1 : 0);
}

std::int32_t TIOUnit::GetSRCChannelGroupState(std::uint32_t group)
{
    std::uint32_t members = 0;
    std::uint32_t converting = 0;
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        IBlockObject* channel = FChannels.GetByIndex(index);
        if (Value<std::uint32_t>(channel, u"ChGroup") != group)
            continue;
        ++members;
        converting += Value<std::uint32_t>(channel, u"SRC") != 0 ? 1 : 0;
    }
    if (converting == 0)
        return 0;
    return converting == members ? 1 : 2;
}

bool TIOUnit::SetAudioGroup(std::uint32_t group, std::uint8_t value)
{
    return SetChannelGroupValue(group, u"AudioGroup", value);
}

// ---- GPO sources -------------------------------------------------------------------------

bool TIOUnit::GetPhantomPowerInfo(TResourceValue& supplier,
                                  TResourceValue& own,
                                  TResourceValue& consumer)
{
    static constexpr Platform::UStringView Power = u"RESOURCE.POWER48V";
    IBaseDevice* device = GetDevice();
    if (!device || device->DeviceKind() != IBaseDevice::KindPhantomPower)
        return false;
    IUnitResourceService* service = device->GetResourceService();
    if (!service)
        return false;
    (void)service->GetResourceInfo(*this, Power, IUnitResourceService::RequestOwn, own);
    TObjectsList related(u"IOUPhantomUnits", nullptr);
    (void)device->ListResourceUnits(*this, Power, related);
    bool consumerFound = false;
    bool supplierFound = false;
    for (const TListObject& entry : related) {
        if (consumerFound && supplierFound)
            break;
        auto* unit = dynamic_cast<IIOUnit*>(entry.GetObject<IBlockObject>());
        if (!unit)
            continue;
        if (!consumerFound && service->IsConsumer(*unit, Power)) {
            consumerFound = true;
            (void)service->GetResourceInfo(*unit, Power, IUnitResourceService::RequestConsumer,
                                           consumer);
        }
        if (!supplierFound && service->IsSupplier(*unit, Power)) {
            supplierFound = true;
            (void)service->GetResourceInfo(*unit, Power, IUnitResourceService::RequestSupplier,
                                           supplier);
        }
    }
    return consumerFound && supplierFound;
}

TIOUnit* TIOUnit::GPOSourceHolder(std::uint32_t& index)
{
    if (FTypeID != ComponentGPOType && FTypeID != SubUnitGPOType)
        return this;
    if (index != 0)
        return nullptr;
    return FTypeID == ComponentGPOType ? FindComponent(ComponentGPONumber)
                                       : FindChildUnit(SubUnitGPONumber);
}

TQVObject* TIOUnit::GPOSourcePort(std::uint32_t index)
{
    TIOUnit* holder = GPOSourceHolder(index);
    if (!holder)
        return nullptr;
    if (holder != this)
        return holder->GPOSourcePort(index);
    return index < FGPOs.Size() ? dynamic_cast<TQVObject*>(FGPOs.GetByIndex(index)) : nullptr;
}

std::uint32_t TIOUnit::GetGPOSource(std::uint32_t index)
{
    TQVObject* port = GPOSourcePort(index);
    return port ? Value<std::uint32_t>(port, u"Source") : 0;
}

std::int32_t TIOUnit::SetGPOSource(std::uint32_t index, std::uint32_t logicID)
{
    TQVObject* port = GPOSourcePort(index);
    return port ? port->SetPropValue(u"Source", logicID) : 0;
}

bool TIOUnit::SetMuteLogic(std::uint8_t index, const TLogicID& logic)
{
    return SetGPOSource(index, logic.GetValue()) == prChanged;
}

TLogicID* TIOUnit::GetMuteLogic(std::uint8_t index)
{
    TQVObject* port = GPOSourcePort(index);
    return port ? port->GetPropValue<TLogicID>(u"Source") : nullptr;
}

// ---- Routing entries ---------------------------------------------------------------------

bool TIOUnit::IsMasterUnit()
{
    return GetID() == static_cast<std::uint32_t>(GetConst(u"$MASTERUNITID", nullptr, 0));
}

void TIOUnit::ClearRouting()
{
    FRoutings.Clear();
    FRoutingAddrs.Clear();
}

std::uint32_t TIOUnit::GetRoutingOffset(std::uint32_t port, bool output)
{
    std::uint32_t sum = 0;
    if (IsMasterUnit()) {
        for (std::uint32_t index = 0; index < FRoutingAddrs.Size(); ++index) {
            IBlockObject* entry = FRoutingAddrs.GetByIndex(index);
            const bool outputID =
                (Value<std::uint32_t>(entry, u"AudioID") & TAudioID::OutputBit) != 0;
            if (outputID == output && Value<std::uint32_t>(entry, u"Port") == port)
                sum += Value<std::uint32_t>(entry, u"Count");
        }
        return sum;
    }
    for (std::uint32_t index = 0; index < FRoutings.Size(); ++index) {
        IBlockObject* entry = FRoutings.GetByIndex(index);
        if (Value<std::uint32_t>(entry, output ? u"PortOut" : u"PortIn") == port)
            sum += Value<std::uint32_t>(entry, u"Count");
    }
    return sum;
}

std::uint32_t TIOUnit::AddRouting(IAudioIDProvider& signal,
                                  std::uint32_t address,
                                  std::uint32_t inPort,
                                  std::uint32_t outPort)
{
    const bool output = signal.IsOutput();
    std::uint32_t offset =
        output ? GetRoutingOffset(inPort, false) : GetRoutingOffset(outPort, true);
    std::uint32_t count = signal.GetCount();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (Hwinfo_ns::IHWRouting* definition =
            database && part ? database->GetRouting(part, inPort * 65536u + outPort, FModeBits)
                             : nullptr) {
        count = Value<std::uint32_t>(definition->AsHWInfo()->AsBlockObject(), u"Count");
        offset = Value<std::uint32_t>(definition->AsHWInfo()->AsBlockObject(), u"Offset");
    }
    const auto id = FRoutings.Size();
    auto* entry = dynamic_cast<TIOUnitRouting*>(FRoutings.Insert(END));
    if (!entry)
        return offset;
    (void)entry->SetID(id, 0);
    const auto word = [](std::uint32_t value) { return static_cast<unsigned short>(value); };
    const auto byte = [](std::uint32_t value) { return static_cast<unsigned char>(value); };
    (void)entry->SetPropValue(u"Count", word(count));
    (void)entry->SetPropValue(u"PortIn", byte(inPort));
    (void)entry->SetPropValue(u"PortOut", byte(outPort));
    if (IsMasterUnit()) {
        (void)entry->SetPropValue(output ? u"AddrOut" : u"AddrIn", word(offset));
    } else {
        (void)entry->SetPropValue(output ? u"AddrIn" : u"AddrOut", word(offset));
        (void)entry->SetPropValue(output ? u"AddrOut" : u"AddrIn", word(address));
    }
    return offset;
}

std::uint32_t
TIOUnit::AddRoutingAddr(IAudioIDProvider& signal, std::uint32_t address, std::uint32_t port)
{
    // Numbered after the routing entries; the two lists need not grow in step, and the ids
    // of one list stay unique.
    std::uint32_t id = FRoutings.Size();
    while (FRoutingAddrs.GetByID(id))
        ++id;
    auto* entry = dynamic_cast<TIOUnitRoutingAddr*>(FRoutingAddrs.Insert(END));
    if (!entry)
        return address;
    (void)entry->SetID(id, 0);
    const TAudioID* first = signal.GetAudioID(0);
    (void)entry->SetPropValue(u"Count", static_cast<unsigned short>(signal.GetCount()));
    (void)entry->SetPropValue(u"AudioID", first ? first->GetValue() : 0u);
    (void)entry->SetPropValue(u"Port", static_cast<unsigned char>(port));
    (void)entry->SetPropValue(u"Addr", static_cast<unsigned short>(address));
    return address;
}

}  // namespace Qvd_ns
