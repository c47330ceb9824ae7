/*
 * Finds buses, level detectors, mixers and labelled objects in a device for the process blocks.
 * The functions keep no state and hand out pointers to objects that the device's own containers
 * hold. The running bus index is defined by ListBusesByIndex, and FindBusByIndex simply picks from
 * that list, so both agree on the numbering.
 */
#include "DSPBlockLookups.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <array>
#include <memory>
#include <vector>

namespace Qvd_ns::DSPBlockLookups {

using namespace Bo_ns;

IQVObject* FindInVector(IQVObjectVec* vector, std::uint32_t id)
{
    // A null vector and an id that is not found both end in null, so callers need just one check.
    TBOBaseVector* elements = vector ? vector->AsVector() : nullptr;
    return elements ? dynamic_cast<IQVObject*>(elements->GetByID(id)) : nullptr;
}

bool LabelInVector(IQVObjectVec* vector, std::uint32_t id, Platform::UString& label)
{
    IQVObject* found = FindInVector(vector, id);
    // The label is left as the caller had it when nothing is found.
    if (!found)
        return false;
    label = found->AsEditObject()->GetLabel();
    return true;
}

namespace {

// The buses of one kind in vector order by their mixers' numbers.
using TBusesByMixer = std::array<std::vector<IQVObject*>, 256>;

// Appends in vector order, which keeps the order of the buses within each mixer. Elements that are
// no sum bus or have no virtual mixer child are left out.
void SortBuses(IQVObjectVec* buses, TBusesByMixer& sorted)
{
    TBOBaseVector* elements = buses ? buses->AsVector() : nullptr;
    const std::uint32_t count = elements ? elements->Size() : 0;
    for (std::uint32_t position = 0; position < count; ++position)
        if (auto* bus = dynamic_cast<ISumBus*>(elements->GetByIndex(position)))
            if (IVirtualMixerVirtualChild* child = bus->AsVirtualMixerChild())
                sorted[child->GetMixerID()].push_back(bus->AsQVO());
}

}  // namespace

std::vector<IQVObject*> ListBusesByIndex(IBaseDevice& device)
{
    std::vector<IQVObject*> list;
    IAudio* audio = device.GetAudio();
    if (!audio)
        return list;
    // Each bus is looked at once per kind: a walk of the buses per mixer would make the
    // look-up of every line of a large device cost mixers times buses.
    auto pgm = std::make_unique<TBusesByMixer>();
    auto feeds = std::make_unique<TBusesByMixer>();
    SortBuses(audio->GetPgmBuses(), *pgm);
    SortBuses(audio->GetCleanFeeds(), *feeds);
    TQVObjectVec& mixers = device.GetVirtualMixers();
    for (std::uint32_t position = 0; position < mixers.Size(); ++position) {
        auto* mixer = dynamic_cast<IVirtualMixer*>(mixers.GetByIndex(position));
        if (!mixer)
            continue;
        // With mixers A and B, where A has PGM bus P1 and clean feed C1 and B has PGM bus P2, the
        // list is P1, C1, P2. The mixers' order in their vector decides, not their numbers, and a
        // bus whose mixer is not in that vector does not appear.
        const auto number = static_cast<std::uint8_t>(mixer->AsBO()->GetID());
        list.insert(list.end(), (*pgm)[number].begin(), (*pgm)[number].end());
        list.insert(list.end(), (*feeds)[number].begin(), (*feeds)[number].end());
    }
    return list;
}

// Builds the whole list for a single bus; a caller with many indexes does better to call
// ListBusesByIndex once.
IQVObject* FindBusByIndex(IBaseDevice& device, std::uint32_t index)
{
    const std::vector<IQVObject*> buses = ListBusesByIndex(device);
    return index < buses.size() ? buses[index] : nullptr;
}

IQVObject* FindLevelDetector(IBaseDevice& device, std::uint32_t id)
{
    ILogic* logic = device.GetLogic();
    if (!logic)
        return nullptr;
    TObjectsList detectors;
    (void)logic->ListLevelDetectors(detectors);
    for (const TListObject& entry : detectors) {
        // Entries that hold no project object are passed over, and the first detector with the id
        // wins.
        auto* detector = dynamic_cast<IQVObject*>(entry.GetObject<IQXMClass>());
        if (detector && detector->AsBO()->GetID() == id)
            return detector;
    }
    return nullptr;
}

IQVObject* FindMixer(IBaseDevice& device, std::uint32_t number)
{
    // Checked before the cast to eight bits: 0x101 would otherwise become 1 and find a different
    // mixer.
    if (number > 0xFF)
        return nullptr;
    IVirtualMixer* mixer = device.GetVirtualMixer(static_cast<std::uint8_t>(number));
    return mixer ? dynamic_cast<IQVObject*>(mixer->AsBO()) : nullptr;
}

// Counts what the mixer's redirector lists. An unknown mixer, a number above 255 and a mixer
// without channels all give 0.
std::int32_t CountMultiChannelFaderChs(IBaseDevice& device, std::uint32_t number)
{
    if (number > 0xFF)
        return 0;
    IVirtualMixer* mixer = device.GetVirtualMixer(static_cast<std::uint8_t>(number));
    if (!mixer)
        return 0;
    std::int32_t count = 0;
    IQVRedirector* channels = mixer->GetFaderChannels();
    const std::uint32_t shown = channels ? channels->Count() : 0;
    for (std::uint32_t position = 0; position < shown; ++position) {
        auto* object = dynamic_cast<IQVObject*>(channels->GetElement(position));
        if (object && IntProperty(*object, u"MultiChannel") != 0)
            ++count;
    }
    return count;
}

std::int32_t IntProperty(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    TQXMPropertyManager* properties = object.AsPropertyManager();
    // A missing property and a stored 0 look the same to the caller.
    return properties && properties->GetPropertyValue(name, value) ? value.AsInt() : 0;
}

}  // namespace Qvd_ns::DSPBlockLookups
