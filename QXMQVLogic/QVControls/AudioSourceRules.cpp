/*
 * Holds the rules that shape the audio-source tree: how many nodes a level has, what each node is,
 * which ids a category lists and which nodes are visible. A node is filled from its parent's data
 * first and its children are counted afterwards; counting a category also collects its ids into
 * the node, from where the children copy them by index. Device and mixer pass down from parent to
 * child and decide what the catalog is asked for. Apart from the catalog reference, the class
 * keeps just the listed device number and the all-devices switch; everything else lives in the
 * nodes.
 */
#include "AudioSourceRules.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

namespace Qvlogic_ns {

// The row position is the child index under a device, and one less than the top-level index. A new
// row also needs CategoriesBeforeMixers raised and a case for its kind in SourceCount, or it lists
// nothing.
const std::array<TAudioCategory, 15> AudioDeviceCategories = {{
    {u"Inputs", 1013},
    {u"Delays", 1025},
    {u"Mixing Functions", 1001},
    {u"Pre Fader", 1002},
    {u"Clean Feeds", 1003},
    {u"Selectors", 1009},
    {u"Fixed Processing", 1004},
    {u"Output Functions", 1005},
    {u"Super Output Functions", 1006},
    {u"Talk Outputs", 1007},
    {u"MIDI", 1010},
    {u"Master PGM", 1011},
    {u"Master AUX", 1027},
    {u"VCA Fader", 1012},
    {u"5.1 Downmix", 1029},
}};

// The kinds differ from those of the like-named device rows so that SourceCount can tell them
// apart: "Mixing Functions" is 1001 directly under a device and 1019 under a mixer.
const std::array<TAudioCategory, 5> AudioMixerCategories = {{
    {u"Mixing Functions", 1019},
    {u"Pre Fader", 1023},
    {u"Clean Feeds", 1020},
    {u"Master PGM", 1022},
    {u"Master AUX", 1028},
}};

namespace {

// Audio-object kinds of the ids the categories list.
constexpr std::uint32_t KindPFL = 1;
constexpr std::uint32_t KindPgmBus = 2;
constexpr std::uint32_t KindAuxBus = 3;
constexpr std::uint32_t KindOutputFct = 7;
constexpr std::uint32_t KindCleanFeed = 8;
constexpr std::uint32_t KindSuperOutputFct = 9;
constexpr std::uint32_t KindMIDI = 10;
constexpr std::uint32_t KindMasterPgm = 11;
constexpr std::uint32_t KindMasterAux = 12;
constexpr std::uint32_t KindFixedProc = 13;
constexpr std::uint32_t KindPreFader = 15;
constexpr std::uint32_t KindSelector = 16;
constexpr std::uint32_t KindTalkbackOutput = 17;
constexpr std::uint32_t KindVCAFader = 19;
constexpr std::uint32_t KindDownmix = 20;

// The none entry plus the 15 device categories: at the top level, indexes 1 to 15 are categories
// and index 16 is the first mixer.
constexpr std::uint32_t CategoriesBeforeMixers = 16;
constexpr std::uint32_t PhaseBit = 0x10000;

}  // namespace

TAudioSourceRules::TAudioSourceRules(IAudioSourceCatalog& catalog)
    : FCatalog(catalog)
{}

Qvd_ns::IBaseDevice* TAudioSourceRules::ListedDevice()
{
    // Number 0 stands for no device and is answered without asking the catalog.
    return FDeviceNumber == 0 ? nullptr : FCatalog.DeviceOfNumber(FDeviceNumber);
}

std::uint32_t TAudioSourceRules::RootCount()
{
    if (FAllDevices)
        return FCatalog.DeviceCount() + 1;
    Qvd_ns::IBaseDevice* device = ListedDevice();
    if (!device)
        return 0;
    const std::uint32_t mixers = FCatalog.MixerCount(*device);
    // A single mixer gets no node of its own, because the device-level categories list its
    // sources: one mixer gives 16 nodes, three give 19.
    return CategoriesBeforeMixers + (mixers >= 2 ? mixers : 0);
}

void TAudioSourceRules::InitCategory(const TAudioCategory& category, TASNodeData& node)
{
    node.Caption = category.Caption;
    node.Kind = category.Kind;
    node.Labelled = true;
}

void TAudioSourceRules::InitMixer(std::uint32_t index, TASNodeData& node)
{
    // The index counts mixers alone, the categories being subtracted by the caller. Without a
    // device or mixer the node still becomes a mixer node, with an empty caption.
    node.Mixer = node.Device ? FCatalog.MixerAt(*node.Device, index) : nullptr;
    node.Caption = node.Mixer ? FCatalog.MixerLabel(*node.Mixer) : Platform::UString();
    node.Kind = AudioNodeKind::Mixer;
    node.Labelled = true;
}

// The answer follows from the node's place in the tree, not from a count, so true may still be
// followed by a ChildCount of 0, as for a category without ids.
bool TAudioSourceRules::InitNode(TASNodeData* parent,
                                 std::uint32_t parentIndex,
                                 std::uint32_t index,
                                 TASNodeData& node)
{
    // A node filled again loses its collected list here, so ChildCount has to run on it once more
    // before its children are filled.
    node.Kind = AudioNodeKind::Uninitialised;
    node.Device = parent ? parent->Device : nullptr;
    node.Mixer = parent ? parent->Mixer : nullptr;
    node.Labelled = false;
    node.Sources.clear();
    if (!parent) {
        if (index == 0) {
            node.ID.Clear();
            node.Caption = FCatalog.Name(node.ID, false);
            node.Kind = AudioNodeKind::NoneEntry;
            node.Labelled = true;
            return false;
        }
        if (FAllDevices) {
            // The none entry takes index 0, so the catalog's device 0 sits at index 1.
            node.Device = FCatalog.DeviceAt(index - 1);
            node.Caption = node.Device ? FCatalog.DeviceLabel(*node.Device) : Platform::UString();
            node.Kind = AudioNodeKind::Device;
            node.Labelled = true;
            return true;
        }
        node.Device = ListedDevice();
        // Index 1 takes row 0 and index 15 takes row 14; index 17 becomes the mixer at index 1.
        if (index < CategoriesBeforeMixers)
            InitCategory(AudioDeviceCategories[index - 1], node);
        else
            InitMixer(index - CategoriesBeforeMixers, node);
        return true;
    }
    switch (parent->Kind) {
    case AudioNodeKind::Device:
        // There is no none entry below a device, so the index is the row itself and mixers start
        // at 15 instead of 16.
        if (index < AudioDeviceCategories.size())
            InitCategory(AudioDeviceCategories[index], node);
        else
            InitMixer(index - static_cast<std::uint32_t>(AudioDeviceCategories.size()), node);
        return true;
    case AudioNodeKind::Mixer:
        if (index < AudioMixerCategories.size())
            InitCategory(AudioMixerCategories[index], node);
        return true;
    case AudioNodeKind::Inputs:
        if (node.Device && FCatalog.DeviceKind(*node.Device) == Qvd_ns::IBaseDevice::KindFamily) {
            node.Caption = FCatalog.UnitLongName(*node.Device, index);
            node.Kind = AudioNodeKind::Unit;
            node.Labelled = true;
        }
        return true;
    case AudioNodeKind::Unit: {
        node.Kind = AudioNodeKind::UnitChannel;
        // The unit is addressed by its position among its siblings, which is why parentIndex is
        // needed here and in no other case.
        const TAudioChannelEntry channel =
            node.Device ? FCatalog.Channel(*node.Device, parentIndex, index) : TAudioChannelEntry{};
        if (channel.FirstID)
            Qvd_ns::Copy(node.ID, *channel.FirstID);
        else
            node.ID.Clear();
        // The parity of the index picks the side of a stereo pair: channel 4 gets sub-channel 0,
        // channel 5 gets 1. The side is set before the name is read, so that the caption is asked
        // for the id with its side.
        if (FCatalog.SubChannelMode(node.ID) == 1) {
            FCatalog.SetSubChannel(node.ID, index % 2);
            node.Caption = FCatalog.Name(node.ID, true);
        } else {
            node.Caption = FCatalog.Name(node.ID, false);
        }
        node.Labelled = channel.LabelCount >= 1;
        return false;
    }
    default:
        // The parent's list must have been filled by ChildCount. An index past its end gives a
        // cleared id instead of an access out of range.
        if (index < parent->Sources.size())
            Qvd_ns::Copy(node.ID, parent->Sources[index]);
        else
            node.ID.Clear();
        node.Kind = FCatalog.SourceKind(node.ID);
        node.Caption = FCatalog.Name(node.ID, true);
        node.Labelled = !node.Caption.empty();
        return false;
    }
}

std::uint32_t TAudioSourceRules::ChildCount(TASNodeData& node, std::uint32_t index)
{
    const bool family =
        node.Device && FCatalog.DeviceKind(*node.Device) == Qvd_ns::IBaseDevice::KindFamily;
    switch (node.Kind) {
    case AudioNodeKind::Device: {
        if (!family)
            return 0;
        const std::uint32_t mixers = FCatalog.MixerCount(*node.Device);
        // The limit of two mixers has to match RootCount and SourceCount; otherwise the
        // mixer-bound sources would show up twice or not at all.
        return static_cast<std::uint32_t>(AudioDeviceCategories.size())
               + (mixers >= 2 ? mixers : 0);
    }
    case AudioNodeKind::Mixer:
        return static_cast<std::uint32_t>(AudioMixerCategories.size());
    case AudioNodeKind::Inputs:
        return family ? FCatalog.UnitCount(*node.Device) : 0;
    case AudioNodeKind::Unit:
        // Here the index is the node's own position, which is the unit number the channels are
        // asked for.
        return node.Device ? FCatalog.ChannelCount(*node.Device, index) : 0;
    default:
        return SourceCount(node);
    }
}

std::uint32_t TAudioSourceRules::CollectGroup(TASNodeData& node,
                                              TAudioSignalGroup group,
                                              std::uint32_t kind,
                                              std::uint8_t filter,
                                              bool append)
{
    return CollectSources(FCatalog.SignalObjects(*node.Device, group), kind, node, filter, append);
}

std::uint32_t TAudioSourceRules::SourceCount(TASNodeData& node)
{
    node.Sources.clear();
    // Kinds below 1000 are the sources and the none entry, which are leaves.
    if (!node.Device || node.Kind < 1000)
        return 0;
    const std::uint32_t mixers = FCatalog.MixerCount(*node.Device);
    const bool oneMixer = mixers == 1;
    const bool severalMixers = mixers >= 2;
    // Categories directly under a device have no mixer and take objects of every mixer.
    const std::uint8_t filter = node.Mixer ? FCatalog.MixerNumber(*node.Mixer) : AnyMixer;
    using G = TAudioSignalGroup;
    // The first call replaces the list and the next two append, so the last one returns the total:
    // 8, 2 and 4 ids give 14, in that order.
    const auto buses = [&](bool bound) -> std::uint32_t {
        if (!bound)
            return 0;
        CollectGroup(node, G::Buses, KindPFL, filter, false);
        CollectGroup(node, G::Buses, KindPgmBus, filter, true);
        return CollectGroup(node, G::Buses, KindAuxBus, filter, true);
    };
    // A category that is not allowed returns 0 with an empty list, since the list was cleared on
    // entry.
    const auto bound = [&](bool allowed, G group, std::uint32_t kind) -> std::uint32_t {
        return allowed ? CollectGroup(node, group, kind, filter, false) : 0;
    };
    switch (node.Kind) {
    // Mixer-bound categories at device level fill for exactly one mixer; their counterparts from
    // 1019 on fill for two or more.
    case 1001:
        return buses(oneMixer);
    case 1002:
        return bound(oneMixer, G::FaderLayers, KindPreFader);
    case 1003:
        return bound(oneMixer, G::CleanFeeds, KindCleanFeed);
    case 1009:
        return CollectGroup(node, G::Selectors, KindSelector, AnyMixer, false);
    case 1004:
        return CollectGroup(node, G::FixedProcessing, KindFixedProc, AnyMixer, false);
    case 1005:
        return CollectGroup(node, G::OutputFunctions, KindOutputFct, AnyMixer, false);
    case 1006:
        return CollectGroup(node, G::SuperOutputFunctions, KindSuperOutputFct, AnyMixer, false);
    case 1007:
        // Talk outputs are listed under the one device the talkback system names as its matrix.
        if (FCatalog.DeviceNumber(*node.Device) != FCatalog.TalkbackMatrixDevice())
            return 0;
        return CollectGroup(node, G::TalkbackOutputs, KindTalkbackOutput, AnyMixer, false);
    case 1010:
        return CollectGroup(node, G::AudioSystem, KindMIDI, AnyMixer, false);
    case 1011:
        return bound(oneMixer, G::AudioSystem, KindMasterPgm);
    case 1027:
        return bound(oneMixer, G::AudioSystem, KindMasterAux);
    case 1012:
        return CollectGroup(node, G::AudioSystem, KindVCAFader, AnyMixer, false);
    case 1029:
        return CollectGroup(node, G::Downmixes, KindDownmix, AnyMixer, false);
    case 1019:
        return buses(severalMixers);
    case 1023:
        return bound(severalMixers, G::FaderLayers, KindPreFader);
    case 1020:
        return bound(severalMixers, G::CleanFeeds, KindCleanFeed);
    case 1022:
        return bound(severalMixers, G::AudioSystem, KindMasterPgm);
    case 1028:
        return bound(severalMixers, G::AudioSystem, KindMasterAux);
    default:
        return 0;
    }
}

std::uint32_t TAudioSourceRules::ChannelsOfFormat(std::uint32_t format, std::uint32_t ownCount)
{
    switch (format) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 6;
    default:
        return ownCount;
    }
}

// The ids are copied into the node, so the list does not depend on the providers afterwards. Order
// follows the objects, then their providers, then the channel index.
std::uint32_t TAudioSourceRules::CollectSources(const std::vector<TAudioSignalObject>& objects,
                                                std::uint32_t kind,
                                                TASNodeData& node,
                                                std::uint8_t mixerFilter,
                                                bool append)
{
    if (!append)
        node.Sources.clear();
    for (const TAudioSignalObject& object : objects) {
        // Objects of no mixer pass every filter: with filter 2, objects of mixer 2 and of NoMixer
        // stay and those of mixer 1 are skipped.
        if (mixerFilter != AnyMixer && object.MixerID != TAudioSignalObject::NoMixer
            && object.MixerID != mixerFilter)
            continue;
        for (Qvd_ns::IAudioIDProvider* provider : object.Providers) {
            if (!provider || provider->GetKind() != kind || provider->IsOutput())
                continue;
            const std::uint32_t count =
                ChannelsOfFormat(provider->GetFormat(), provider->GetCount());
            for (std::uint32_t index = 0; index < count; ++index) {
                // A channel without an id is left out, so a range of format 2 may add fewer than
                // six entries.
                if (const Qvd_ns::TAudioID* id = provider->GetAudioID(index))
                    node.Sources.push_back(*id);
            }
        }
    }
    // With append this includes the ids that were there before the call.
    return static_cast<std::uint32_t>(node.Sources.size());
}

bool TAudioSourceRules::Passes(TASNodeData& node, Qvd_ns::IAudioID* current)
{
    // The none entry passes without asking the catalog, even when there is no current value.
    if (node.Kind == AudioNodeKind::NoneEntry || node.Kind > AudioNodeKind::FirstNonSource)
        return true;
    return current && FCatalog.Accepts(*current, node.ID, node.Device, node.Mixer);
}

// The children have to be judged before their parent. A category that passes but has no shown
// child is hidden; a passing source without a label is hidden when hideUnlabeled is set.
bool TAudioSourceRules::IsShown(const TASNodeData& node,
                                bool passes,
                                bool anyChildShown,
                                bool hideUnlabeled)
{
    bool shown = passes;
    if (node.Kind > AudioNodeKind::FirstNonSource)
        shown = shown && anyChildShown;
    if (hideUnlabeled && node.Kind < AudioNodeKind::Uninitialised)
        shown = shown && node.Labelled;
    return shown;
}

bool TAudioSourceRules::SameSource(std::uint32_t a, std::uint32_t b)
{
    // The bit is masked out on both sides, so 0x10005 and 0x00005 compare equal.
    return (a & ~PhaseBit) == (b & ~PhaseBit);
}

}  // namespace Qvlogic_ns
