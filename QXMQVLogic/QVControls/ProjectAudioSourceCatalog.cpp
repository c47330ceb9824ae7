/*
 * Answers queries about devices, mixers, units, channels and signal objects by reading the
 * project's object model anew at each call. Project-wide queries go through one accessor, which
 * gives the project set at construction or else the application's active one, remembered until a
 * reset. Queries about a device work on the device passed in. A missing project, unit or audio
 * part gives null, zero or an empty result, so callers can walk an incomplete project.
 */
#include "ProjectAudioSourceCatalog.h"

#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvlogic_ns {

// Shared by ChannelCount and Channel. Both have to use the same filter, because an index below the
// count of one is looked up by the other.
const Qvd_ns::TChannelFilter TProjectAudioSourceCatalog::ChannelListing{1, 2, 5, 8, 10};

namespace {

// The cast also takes a null object, so callers may pass one on unchecked; it gives an empty
// label, as does an object that cannot be edited.
Platform::UString LabelOf(Bo_ns::IBlockObject* object)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : Platform::UString();
}

/// The object's ranges in order, and its mixer when it belongs to one.
void AddSignalObject(Bo_ns::IBlockObject* object, std::vector<TAudioSignalObject>& objects)
{
    // A null element or one that provides no signals is left out, so the result can be shorter
    // than the vector it came from. An object with zero providers is still added, with an empty
    // range list.
    auto* providing = dynamic_cast<Qvd_ns::ISignalProvidingObject*>(object);
    if (!providing)
        return;
    TAudioSignalObject entry;
    for (std::uint32_t index = 0; index < providing->GetProviderCount(); ++index)
        entry.Providers.push_back(providing->GetProvider(index));
    // An object that is no mixer child keeps the entry's default mixer id.
    if (auto* child = dynamic_cast<Qvd_ns::IVirtualMixerVirtualChild*>(object))
        entry.MixerID = child->GetMixerID();
    objects.push_back(std::move(entry));
}

// Appends and never clears, so entries already in the list stay where they are; AddFaderLayers
// builds on that.
void AddElements(Qvd_ns::IQVObjectVec* vector, std::vector<TAudioSignalObject>& objects)
{
    const Bo_ns::TBOBaseVector* elements = vector ? vector->AsVector() : nullptr;
    if (!elements)
        return;
    for (std::uint32_t index = 0; index < elements->Size(); ++index)
        AddSignalObject(elements->GetByIndex(index), objects);
}

/// Every layer of every fader, each with the mixer of its fader.
void AddFaderLayers(Qvd_ns::IAudio& audio, std::vector<TAudioSignalObject>& objects)
{
    const Qvd_ns::IQVObjectVec* faders = audio.GetFaders();
    const Bo_ns::TBOBaseVector* elements = faders ? faders->AsVector() : nullptr;
    if (!elements)
        return;
    for (std::uint32_t index = 0; index < elements->Size(); ++index) {
        auto* fader = dynamic_cast<Qvd_ns::IFader*>(elements->GetByIndex(index));
        if (!fader)
            continue;
        // Marks where this fader's layers begin. The layers are counted from the list afterwards,
        // not from the vector, since AddSignalObject may skip some. With 5 entries present and 3
        // layers added, the loop below writes entries 5 to 7.
        const std::size_t first = objects.size();
        AddElements(fader->GetLayers(), objects);
        // The fader's mixer replaces whatever id a layer brought along. Without a mixer child the
        // layers keep the id AddSignalObject gave them.
        Qvd_ns::IVirtualMixerVirtualChild* child = fader->AsVirtualMixerChild();
        for (std::size_t layer = first; child && layer < objects.size(); ++layer)
            objects[layer].MixerID = child->GetMixerID();
    }
}

}  // namespace

// A null project makes the catalog follow the application's active project.
TProjectAudioSourceCatalog::TProjectAudioSourceCatalog(Qvd_ns::IQVProject* project)
    : FFixedProject(project)
{}

// A fixed project wins and is never replaced. Otherwise the active project is looked up once and
// remembered, so a switch to another project shows only after Reset. When none is active, null is
// stored and the next call asks again.
Qvd_ns::IQVProject* TProjectAudioSourceCatalog::Project()
{
    if (FFixedProject)
        return FFixedProject;
    if (!FProject) {
        Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
        Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
        FProject = base ? base->GetActiveProject() : nullptr;
    }
    return FProject;
}

// Drops only the remembered active project; a fixed one stays in force.
void TProjectAudioSourceCatalog::Reset()
{
    FProject = nullptr;
}

std::uint32_t TProjectAudioSourceCatalog::DeviceCount()
{
    Qvd_ns::IQVProject* project = Project();
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    return devices ? devices->Size() : 0;
}

// Null for an index past the end and also for an element that is not a device, so a loop up to
// DeviceCount still has to check each answer.
Qvd_ns::IBaseDevice* TProjectAudioSourceCatalog::DeviceAt(std::uint32_t index)
{
    Qvd_ns::IQVProject* project = Project();
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    if (!devices || index >= devices->Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(index));
}

// The number is the device's id, not its position in the list. Number 0 stands for no device and
// is answered without asking the project.
Qvd_ns::IBaseDevice* TProjectAudioSourceCatalog::DeviceOfNumber(std::uint32_t number)
{
    Qvd_ns::IQVProject* project = Project();
    return project && number != 0 ? project->GetDevice(number) : nullptr;
}

// The id that DeviceOfNumber takes; 0, its value for no device, when the device has no object
// behind it.
std::uint32_t TProjectAudioSourceCatalog::DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    return object ? object->AsBO()->GetID() : 0;
}

Platform::UString TProjectAudioSourceCatalog::DeviceLabel(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    return object ? LabelOf(object->AsBO()) : Platform::UString();
}

std::int32_t TProjectAudioSourceCatalog::DeviceKind(Qvd_ns::IBaseDevice& device)
{
    return device.DeviceKind();
}

bool TProjectAudioSourceCatalog::AllowsOtherDevices(Qvd_ns::IBaseDevice& device)
{
    return device.TestLink(0);
}

Qvd_ns::IBaseDevice* TProjectAudioSourceCatalog::DeviceOfObject(Bo_ns::IBlockObject* object)
{
    // A device's row in the project tree is the device itself.
    return Qvd_ns::OwnerDeviceOf(object);
}

// Walks from the project over its global data to the talkback system and reads the property there.
// A gap anywhere on the way gives 0, which DeviceOfNumber turns into null.
std::uint32_t TProjectAudioSourceCatalog::TalkbackMatrixDevice()
{
    Qvd_ns::IQVProject* project = Project();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
    Qvd_ns::IQVObject* object = talkback ? talkback->AsQVO() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<std::uint32_t>(u"MatrixDeviceID", false) : 0;
}

std::uint32_t TProjectAudioSourceCatalog::MixerCount(Qvd_ns::IBaseDevice& device)
{
    return device.GetVirtualMixers().Size();
}

Qvd_ns::IVirtualMixer* TProjectAudioSourceCatalog::MixerAt(Qvd_ns::IBaseDevice& device,
                                                           std::uint32_t index)
{
    Qvd_ns::TQVObjectVec& mixers = device.GetVirtualMixers();
    if (index >= mixers.Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::IVirtualMixer*>(mixers.GetByIndex(index));
}

Platform::UString TProjectAudioSourceCatalog::MixerLabel(Qvd_ns::IVirtualMixer& mixer)
{
    return LabelOf(mixer.AsBO());
}

// Only the low eight bits of the object id are kept: id 3 gives 3, while 257 would give 1. Numbers
// are therefore distinct for ids up to 255.
std::uint8_t TProjectAudioSourceCatalog::MixerNumber(Qvd_ns::IVirtualMixer& mixer)
{
    return static_cast<std::uint8_t>(mixer.AsBO()->GetID());
}

// The unit is a zero-based position in the device's unit list. The lookups by unit below share
// this range check, so an index past the end gives them null.
Qvd_ns::IIOUnit* TProjectAudioSourceCatalog::UnitAt(Qvd_ns::IBaseDevice& device, std::uint32_t unit)
{
    Qvd_ns::TQVObjectVec& units = device.GetIOUnits();
    if (unit >= units.Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(unit));
}

std::uint32_t TProjectAudioSourceCatalog::UnitCount(Qvd_ns::IBaseDevice& device)
{
    return device.GetIOUnits().Size();
}

Platform::UString TProjectAudioSourceCatalog::UnitLongName(Qvd_ns::IBaseDevice& device,
                                                           std::uint32_t unit)
{
    Qvd_ns::IIOUnit* found = UnitAt(device, unit);
    return found ? found->GetConfigPartText(1) : Platform::UString();
}

std::uint32_t TProjectAudioSourceCatalog::ChannelCount(Qvd_ns::IBaseDevice& device,
                                                       std::uint32_t unit)
{
    Qvd_ns::IIOUnit* found = UnitAt(device, unit);
    return found ? found->GetFilteredChannelCount(ChannelListing) : 0;
}

// The index counts only channels that pass the filter, so it runs from 0 to ChannelCount - 1 and
// can differ from the channel's position in the unit. Without unit or channel the entry comes back
// value-initialised.
TAudioChannelEntry TProjectAudioSourceCatalog::Channel(Qvd_ns::IBaseDevice& device,
                                                       std::uint32_t unit,
                                                       std::uint32_t index)
{
    Qvd_ns::IIOUnit* found = UnitAt(device, unit);
    Qvd_ns::IQVChannel* channel =
        found ? found->GetFilteredChannel(index, ChannelListing) : nullptr;
    if (!channel)
        return {};
    // A channel carries one label at most: its own.
    Qvd_ns::IQVObject* object = channel->AsQVO();
    const bool labelled = object && !LabelOf(object->AsBO()).empty();
    return {channel->GetFirstAudioID(), labelled ? 1 : 0};
}

std::vector<TAudioSignalObject>
TProjectAudioSourceCatalog::SignalObjects(Qvd_ns::IBaseDevice& device, TAudioSignalGroup group)
{
    std::vector<TAudioSignalObject> objects;
    // Talkback outputs belong to the project, not to the device. They are handled before the audio
    // check so that a device without audio still gets them, and the answer is the same whichever
    // device is passed.
    if (group == TAudioSignalGroup::TalkbackOutputs) {
        Qvd_ns::IQVProject* project = Project();
        Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
        Qvd_ns::ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
        if (talkback && talkback->AsQVO())
            AddSignalObject(talkback->AsQVO()->AsBO(), objects);
        return objects;
    }
    Qvd_ns::IAudio* audio = device.GetAudio();
    if (!audio)
        return objects;
    switch (group) {
    case TAudioSignalGroup::Buses:
        AddElements(audio->GetPgmBuses(), objects);
        break;
    case TAudioSignalGroup::FaderLayers:
        // Faders need their own walk: the signal objects are their layers, and the mixer is known
        // at the fader.
        AddFaderLayers(*audio, objects);
        break;
    case TAudioSignalGroup::CleanFeeds:
        AddElements(audio->GetCleanFeeds(), objects);
        break;
    case TAudioSignalGroup::Selectors:
        AddElements(audio->GetSelectors(), objects);
        break;
    case TAudioSignalGroup::FixedProcessing:
        AddElements(audio->GetFixedProcs(), objects);
        break;
    case TAudioSignalGroup::OutputFunctions:
        AddElements(audio->GetOutputFcts(), objects);
        break;
    case TAudioSignalGroup::SuperOutputFunctions:
        AddElements(audio->GetSuperOutputFcts(), objects);
        break;
    case TAudioSignalGroup::Downmixes:
        AddElements(audio->GetDownmixes(), objects);
        break;
    // The audio object itself is the single entry here, not the elements of a vector.
    case TAudioSignalGroup::AudioSystem:
        if (audio->AsQVO())
            AddSignalObject(audio->AsQVO()->AsBO(), objects);
        break;
    // Answered before the switch; the case is here so that the switch names this group too.
    case TAudioSignalGroup::TalkbackOutputs:
        break;
    }
    return objects;
}

std::uint32_t TProjectAudioSourceCatalog::SourceKind(Qvd_ns::TAudioID& id)
{
    return id.GetProviderKind();
}

// Masking comes before the shift, so that bits outside the format field do not reach the result.
std::uint32_t TProjectAudioSourceCatalog::SubChannelMode(Qvd_ns::TAudioID& id)
{
    return (id.GetValue() & Qvd_ns::TAudioID::FormatMask) >> Qvd_ns::TAudioID::FormatShift;
}

void TProjectAudioSourceCatalog::SetSubChannel(Qvd_ns::TAudioID& id, std::uint32_t subChannel)
{
    id.SetSubChannel(subChannel);
}

Platform::UString TProjectAudioSourceCatalog::Name(Qvd_ns::TAudioID& id, bool listForm)
{
    return id.GetDisplayText(false, listForm, false, false);
}

// The current id decides and the candidate is the one judged, so the two cannot be swapped. Device
// and mixer go along as the context of the decision, and either pointer is passed on as it is,
// null included.
bool TProjectAudioSourceCatalog::Accepts(Qvd_ns::IAudioID& current,
                                         Qvd_ns::TAudioID& candidate,
                                         Qvd_ns::IBaseDevice* device,
                                         Qvd_ns::IVirtualMixer* mixer)
{
    return current.IsAcceptedWith(&candidate, Qvd_ns::TAudioAcceptRecord{device, mixer, 0});
}

// The caller owns the new id. It is made with the device's object, or with null when the device
// has none, and with an empty text.
std::unique_ptr<Qvd_ns::TAudioID>
TProjectAudioSourceCatalog::NewUnassignedID(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    return std::make_unique<Qvd_ns::TAudioID>(object ? object->AsBO() : nullptr, nullptr,
                                              Platform::UStringView(), 0, 1);
}

}  // namespace Qvlogic_ns
