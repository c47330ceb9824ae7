// The buses of the audio system: counted by type and numbered in one running index over the
// device's mixers.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <functional>
#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The bus type whose buses of one "BusNumber" count once.
constexpr std::uint8_t SharedNumberBusType = 2;

std::uint8_t MixerOfBus(ISumBus& bus)
{
    IVirtualMixerVirtualChild* child = bus.AsVirtualMixerChild();
    return child ? child->GetMixerID() : IAudio::AllMixers;
}

/// Walks the buses in the running order until the visit answers true: the device's mixers
/// in order, each with its PGM buses, then its clean feeds, each list in its order. The visit
/// gets the bus, its mixer's number and its running index.
ISumBus*
WalkBusesInRunningOrder(IBaseDevice* device,
                        TQVObjectVec& pgmBuses,
                        TQVObjectVec& cleanFeeds,
                        std::uint32_t& walked,
                        const std::function<bool(ISumBus&, std::uint8_t, std::uint32_t)>& visit)
{
    walked = 0;
    if (!device)
        return nullptr;
    TQVObjectVec& mixers = device->GetVirtualMixers();
    for (std::uint32_t position = 0; position < mixers.Size(); ++position) {
        auto* mixer = dynamic_cast<IVirtualMixer*>(mixers.GetByIndex(position));
        if (!mixer)
            continue;
        const std::uint8_t number = static_cast<std::uint8_t>(mixer->AsBO()->GetID());
        for (TQVObjectVec* list : {&pgmBuses, &cleanFeeds}) {
            for (std::uint32_t index = 0; index < list->Size(); ++index) {
                auto* bus = dynamic_cast<ISumBus*>(list->GetByIndex(index));
                if (!bus || MixerOfBus(*bus) != number)
                    continue;
                if (visit(*bus, number, walked++))
                    return bus;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::uint32_t TAudio::GetBusCount(std::uint8_t type, std::uint8_t mixer)
{
    std::uint32_t count = 0;
    std::set<std::uint8_t> numbers;
    for (std::uint32_t index = 0; index < FPgmBuses.Size(); ++index) {
        auto* bus = dynamic_cast<ISumBus*>(FPgmBuses.GetByIndex(index));
        if (!bus || (mixer != AllMixers && MixerOfBus(*bus) != mixer) || bus->GetBusType() != type)
            continue;
        if (type != SharedNumberBusType) {
            ++count;
            continue;
        }
        const auto number =
            static_cast<std::uint8_t>(AudioLookups::NumberOf(*bus->AsQVO(), u"BusNumber"));
        if (numbers.insert(number).second)
            ++count;
    }
    return count;
}

std::uint32_t TAudio::GetBusIndex(ISumBus* bus)
{
    const void* wanted = bus ? dynamic_cast<const void*>(bus) : nullptr;
    std::uint32_t walked = 0;
    std::uint32_t found = 0;
    if (WalkBusesInRunningOrder(GetDevice(), FPgmBuses, FCleanFeeds, walked,
                                [&](ISumBus& candidate, std::uint8_t, std::uint32_t index) {
                                    found = index;
                                    return dynamic_cast<const void*>(&candidate) == wanted;
                                }))
        return found;
    return walked;
}

ISumBus* TAudio::GetBusByIndex(std::uint32_t index, std::uint8_t& mixer)
{
    mixer = 0;
    std::uint32_t walked = 0;
    return WalkBusesInRunningOrder(GetDevice(), FPgmBuses, FCleanFeeds, walked,
                                   [&](ISumBus&, std::uint8_t number, std::uint32_t running) {
                                       if (running != index)
                                           return false;
                                       mixer = number;
                                       return true;
                                   });
}

}  // namespace Qvd_ns
