/*
 * Walks a device's faders, layers, fixed-processing chains, level detectors, buses and talkback
 * members, and either hands what it finds to a callback or counts it. Most walks share one element
 * loop that treats a null vector as empty and passes over elements of another class. No state is
 * kept between calls, so each call looks the objects up afresh. Callbacks run inside the loop,
 * before the walk returns.
 */
#include "FittingSources.h"

#include "DSPBlockLookups.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvd_ns::FittingSources {

using namespace Bo_ns;

namespace {

template <class TElement, class TVisit>
void ForEachElement(IQVObjectVec* vector, TVisit visit)
{
    TBOBaseVector* elements = vector ? vector->AsVector() : nullptr;
    // The size is read once, before the first visit, so a visit must not add or remove elements of
    // this vector: a removal would shift later elements past the running index.
    const std::uint32_t count = elements ? elements->Size() : 0;
    // The cast is also the null check, since casting a null element gives null.
    for (std::uint32_t index = 0; index < count; ++index)
        if (auto* element = dynamic_cast<TElement*>(elements->GetByIndex(index)))
            visit(*element);
}

std::uint8_t MixerOf(IFader& fader)
{
    IVirtualMixerVirtualChild* child = fader.AsVirtualMixerChild();
    // A fader without a mixer child yields NoMixer, so it matches a mixer only when the caller
    // asks for NoMixer itself.
    return child ? child->GetMixerID() : TLayer::NoMixer;
}

ITalkbackSystem* TalkbackOf(IBaseDevice& device)
{
    auto* object = dynamic_cast<IQVObject*>(&device);
    IQVProject* project = object ? object->GetProject() : nullptr;
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetTalkbackSystem() : nullptr;
}

}  // namespace

void ForEachFixedProcFunction(IAudio& audio, const std::function<void(std::int32_t)>& visit)
{
    ForEachElement<IFixedProc>(audio.GetFixedProcs(), [&](IFixedProc& proc) {
        ForEachElement<IQVObject>(proc.GetFcts(), [&](IQVObject& function) {
            visit(DSPBlockLookups::IntProperty(function, u"Type"));
        });
    });
}

void ForEachLayer(IAudio& audio,
                  std::uint32_t layer,
                  const std::function<void(std::uint32_t, TLayer&)>& visit)
{
    ForEachElement<IFader>(audio.GetFaders(), [&](IFader& fader) {
        IQVObjectVec* layers = fader.GetLayers();
        TBOBaseVector* elements = layers ? layers->AsVector() : nullptr;
        // The layer number is looked up as an id, not as a position: with layers of ids 0 and 2,
        // asking for 2 finds the second element.
        auto* found = elements ? dynamic_cast<TLayer*>(elements->GetByID(layer)) : nullptr;
        IBlockObject* node = fader.AsBO();
        if (found && node)
            visit(node->GetID(), *found);
    });
}

void ForEachPlugin(TLayer& layer, const std::function<void(std::int32_t)>& visit)
{
    for (const Qxmdspinfo_ns::TDSPPluginID& entry : layer.GetDSPPluginIDs())
        visit(static_cast<std::int32_t>(entry.GetValue()));
}

void ForEachLevelDetector(IBaseDevice& device, const std::function<void(IQVObject&)>& visit)
{
    ILogic* logic = device.GetLogic();
    if (!logic)
        return;
    TObjectsList detectors;
    (void)logic->ListLevelDetectors(detectors);
    for (const TListObject& entry : detectors)
        if (auto* detector = dynamic_cast<IQVObject*>(entry.GetObject<IQXMClass>()))
            visit(*detector);
}

void ForEachBusOf(IQVObjectVec* buses,
                  std::uint8_t mixer,
                  const std::function<void(IQVObject&)>& visit)
{
    ForEachElement<ISumBus>(buses, [&](ISumBus& bus) {
        if (bus.AsVirtualMixerChild()->GetMixerID() == mixer && bus.AsQVO())
            visit(*bus.AsQVO());
    });
}

std::int32_t CountUsedLayers(IAudio& audio)
{
    std::int32_t count = 0;
    ForEachElement<IFader>(audio.GetFaders(), [&](IFader& fader) {
        // Counts pairs, not faders: one fader with channels on layers 0 and 2 adds 2.
        for (std::uint32_t layer = 0; layer < LayerCount; ++layer)
            if (fader.GetLayerFaderCh(layer))
                ++count;
    });
    return count;
}

bool MixerHasFaders(IAudio& audio, std::uint8_t mixer)
{
    bool found = false;
    // The loop cannot stop early, but once found is true the short circuit spares the remaining
    // faders the mixer look-up.
    ForEachElement<IFader>(audio.GetFaders(),
                           [&](IFader& fader) { found = found || MixerOf(fader) == mixer; });
    return found;
}

std::int32_t CountMixerLayers(IAudio& audio, std::uint8_t mixer)
{
    std::int32_t count = 0;
    ForEachElement<IFader>(audio.GetFaders(), [&](IFader& fader) {
        if (MixerOf(fader) != mixer)
            return;
        IQVObjectVec* layers = fader.GetLayers();
        TBOBaseVector* elements = layers ? layers->AsVector() : nullptr;
        // Presence alone counts here, with or without a fader channel, unlike CountUsedLayers.
        // Only ids 0 to 3 are asked for.
        for (std::uint32_t layer = 0; elements && layer < LayerCount; ++layer)
            if (elements->GetByID(layer))
                ++count;
    });
    return count;
}

bool OwnsTalkback(IBaseDevice& device)
{
    ITalkbackSystem* talkback = TalkbackOf(device);
    // Compares object identity, so a matrix that has no device never matches.
    return talkback && talkback->GetMatrixDevice() == &device;
}

void ForEachTalkbackMember(IBaseDevice& device, const std::function<void(std::uint32_t)>& visit)
{
    if (!OwnsTalkback(device))
        return;
    // The talkback system can be used without a null test because OwnsTalkback has just found it.
    // A null matrix becomes a null vector below, which gives no visits.
    ITalkbackMatrix* matrix = TalkbackOf(device)->GetMatrix();
    ForEachElement<IBlockObject>(matrix ? matrix->GetMembers() : nullptr,
                                 [&](IBlockObject& member) { visit(member.GetID()); });
}

}  // namespace Qvd_ns::FittingSources
