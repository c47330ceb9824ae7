/*
 * Creates fader channels for the channels of a unit, spreads them over the faders and sweeps out
 * those without a signal. AddUnitChannelsToInputPool adds fader channels and CleanSweeper deletes
 * them; both then call UpdateChannelAssignment, because a fader's channel follows from its
 * position in the list. CleanSweeper also runs AssignFixedProcessingChannel before it deletes
 * anything. The lists belong to the device's audio object and are read afresh by each method.
 */
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <vector>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t ChannelLogLevel = 0x2006;
constexpr std::uint32_t SweepLogLevel = 0x2005;
constexpr std::uint32_t WizardInputPool = 1;

// Copies the elements that really are of type T into a separate vector and leaves out the others.
// Callers walk over this copy, so deleting from the device's list does not shift their loop. A
// null list gives an empty result.
template <class T>
std::vector<T*> ElementsOf(IQVObjectVec* vector)
{
    std::vector<T*> elements;
    Bo_ns::TBOBaseVector* base = vector ? vector->AsVector() : nullptr;
    for (std::uint32_t i = 0; base && i < base->Size(); ++i) {
        if (auto* element = dynamic_cast<T*>(base->GetByIndex(i)))
            elements.push_back(element);
    }
    return elements;
}

// A source with value 0 counts the same as no source.
bool IsUnassigned(IFaderCh* channel)
{
    const TAudioID* source = channel->GetSource();
    return !source || source->GetValue() == 0;
}

}  // namespace

// Puts the fader channel at position i on layer 0 of the fader at position i. With 3 faders and 2
// channels, the first two faders get a channel, the third is emptied and the result is 2. Channels
// beyond the last fader are not touched.
std::int32_t TWizardsConfigHelper::UpdateChannelAssignment(IBaseDevice& device)
{
    Qxminfo_ns::LogMessage(ChannelLogLevel, u"Wizard: Update Channelassignment.");
    IAudio* audio = device.GetAudio();
    std::int32_t assigned = 0;
    if (audio) {
        const std::vector<IFader*> faders = ElementsOf<IFader>(audio->GetFaders());
        const std::vector<IFaderCh*> channels = ElementsOf<IFaderCh>(audio->GetFaderChs());
        // The first fader's first layer lends its processing to every fader's layer. Moving a
        // channel away from the first fader deletes that layer: it is lent only while it lives.
        // Whether a step deletes it is decided before the step, since afterwards its address
        // may already belong to a new object.
        constexpr std::uint32_t layer = 0;
        std::vector<ILayer*> layers = faders.empty()
                                          ? std::vector<ILayer*>{}
                                          : ElementsOf<ILayer>(faders.front()->GetLayers());
        ILayer* plugins = layers.empty() ? nullptr : layers.front();
        std::size_t next = 0;
        for (IFader* fader : faders) {
            if (next < channels.size()) {
                auto* channel = dynamic_cast<TFaderCh*>(channels[next]);
                const bool lenderGoes = plugins && channel && channel->FindLayer() == plugins;
                (void)fader->SetLayerFaderCh(layer, channels[next], plugins);
                if (lenderGoes)
                    plugins = nullptr;
                ++next;
                ++assigned;
            } else {
                IQVObjectVec* own = fader->GetLayers();
                // Without any channels the first fader itself comes through here, and the layer it
                // loses may be the lent one.
                const bool lenderGoes =
                    plugins && own
                    && dynamic_cast<ILayer*>(own->AsVector()->GetByID(layer)) == plugins;
                (void)fader->SetLayerFaderCh(layer, nullptr, nullptr);
                if (lenderGoes)
                    plugins = nullptr;
            }
        }
    }
    Qxminfo_ns::LogMessage(ChannelLogLevel, u"Wizard: Assigned %d channels.", assigned);
    return assigned;
}

// Makes sure that the channel fed by the fixed processing is on layer 0 of some fader. The signal
// is the first non-zero id among the outputs of the first fixed processor, and the channel is the
// one whose source has that value. If no fader holds it yet, it takes layer 0 of the first fader.
bool TWizardsConfigHelper::AssignFixedProcessingChannel(IBaseDevice& device)
{
    IAudio* audio = device.GetAudio();
    if (!audio)
        return false;
    const std::vector<IFixedProc*> fixed = ElementsOf<IFixedProc>(audio->GetFixedProcs());
    ISignalProvidingObject* provider =
        fixed.empty() ? nullptr : fixed.front()->AsSignalProvidingObject();
    std::uint32_t signal = 0;
    for (std::uint32_t i = 0; provider && signal == 0 && i < provider->GetProviderCount(); ++i) {
        const IAudioID* id = provider->IsOutputProvider(i) ? provider->GetAudioID(i, 0) : nullptr;
        signal = id ? id->GetValue() : 0;
    }
    const std::vector<IFaderCh*> channels = ElementsOf<IFaderCh>(audio->GetFaderChs());
    const std::vector<IFader*> faders = ElementsOf<IFader>(audio->GetFaders());
    if (channels.empty() || faders.empty())
        return false;
    // No match leaves the last channel examined.
    IFaderCh* channel = channels.back();
    for (IFaderCh* candidate : channels) {
        const TAudioID* source = candidate->GetSource();
        if (source && signal != 0 && source->GetValue() == signal) {
            channel = candidate;
            break;
        }
    }
    for (IFader* fader : faders) {
        if (fader->GetLayerFaderCh(0) == channel)
            return true;
    }
    return faders.front()->SetLayerFaderCh(0, channel, nullptr);
}

// Returns the number of deleted fader channels and selection sources together. The faders are
// filled again after the channels are deleted, since the list is shorter by then and the positions
// have moved.
std::int32_t TWizardsConfigHelper::CleanSweeper(IBaseDevice& device)
{
    Qxminfo_ns::LogMessage(SweepLogLevel, u"Wizard: Start CleanSweeper.");
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(&device);
    if (!block || !Bo_ns::TBlockObject::IsBlockObject(block, "WizardsConfigHelper:CleanSweeper"))
        return 0;
    IAudio* audio = device.GetAudio();
    if (!audio)
        return 0;
    (void)AssignFixedProcessingChannel(device);
    std::int32_t removed = 0;
    for (IFaderCh* channel : ElementsOf<IFaderCh>(audio->GetFaderChs())) {
        if (IsUnassigned(channel) && audio->DeleteFaderCh(channel->AsQVO()->AsBO()->GetID()))
            ++removed;
    }
    (void)UpdateChannelAssignment(device);
    for (ISelSourceList* list : ElementsOf<ISelSourceList>(audio->GetSelSourceLists())) {
        IQVObjectVec* sources = list->GetSources();
        Bo_ns::TBOBaseVector* base = sources ? sources->AsVector() : nullptr;
        for (TSelSource* entry : ElementsOf<TSelSource>(sources)) {
            // One signal is enough to keep an entry: with only SourceLeft set it stays. The vector
            // behind base is not null inside this loop, because ElementsOf finds nothing without
            // one.
            if (entry->GetSignal(u"SourceLeft") == 0 && entry->GetSignal(u"SourceRight") == 0) {
                base->DeleteElem(entry);
                ++removed;
            }
        }
    }
    return removed;
}

// Gives each channel of the unit a fader channel that takes over its first audio id and its label.
// A channel without an audio id still gets one, but its source is not set. The faders are
// reassigned once at the end, not for each channel.
std::int32_t TWizardsConfigHelper::AddUnitChannelsToInputPool(IIOUnit& unit)
{
    IBaseDevice* device = FDevice;
    if (!device)
        return 0;
    Qxminfo_ns::LogMessage(SweepLogLevel, u"Wizard: Add all Channels of Unit %d to InputPool 1",
                           static_cast<std::int32_t>(unit.GetTypeID()));
    IAudio* audio = device->GetAudio();
    std::int32_t added = 0;
    for (IQVChannel* channel : ElementsOf<IQVChannel>(audio ? unit.GetChannels() : nullptr)) {
        IFaderCh* faderCh = audio->AddFaderCh(-1);
        if (!faderCh) {
            // A fader channel that cannot be made ends the loop with a result of 0; those made
            // before it stay and are still assigned below.
            added = 0;
            break;
        }
        Bo_ns::IQXMPropertyManager* properties = faderCh->AsQVO()->AsPropertyManager();
        (void)properties->SetPropValue(u"Pool", WizardInputPool);
        const TAudioID* first = channel->GetFirstAudioID();
        if (TAudioID* source = faderCh->GetSource(); source && first)
            (void)source->SetValue(first->GetValue());
        (void)properties->SetPropValue(
            u"Label",
            channel->AsQVO()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u""));
        ++added;
    }
    (void)UpdateChannelAssignment(*device);
    return added;
}

}  // namespace Qvd_ns
