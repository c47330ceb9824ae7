/*
 * Builds the tree of logic sources for a picker and decides which of its nodes are visible. Begin
 * must run before Build, since it stores the settings and the target that the later steps read.
 * Build creates the root's children by index, and InitChildren grows each subtree from the node's
 * kind with the help of the category tables. A second pass over the finished tree tests the
 * sources against the target and hides groups left without a visible child; FindFocus then
 * searches what stayed visible. Project data comes in through the catalog, and a cancelled build
 * yields null instead of a partial tree.
 */
#include "LogicSourceRules.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Ids/LogicIDIntf.h>

namespace Qvlogic_ns {

namespace Kind = LogicNodeKind;

// These rows open the root level in both modes, so their number is also the offset of the first
// device or device-level row. "(none)" has to stay the one row of kind NoneEntry here, because
// Build gives that kind a pattern and treats the others as groups.
const std::array<TLogicCategory, 3> LogicRootRows{{
    {u"(none)", Kind::NoneEntry},
    {u"Global Logics", Kind::GlobalLogics},
    {u"Global Resources", Kind::GlobalResources},
}};

// The order here is the order of the rows below a device. InitDeviceLevel indexes the table by
// position, while InitChildren looks at the kind alone, so rows can be moved without touching the
// code that fills them.
const std::array<TLogicCategory, 24> LogicDeviceCategories{{
    {u"Channel OFF", Kind::ChannelOff},
    {u"GPIs", Kind::GpiLogics},
    {u"GPIs", Kind::Gpis},
    {u"Logic Functions", Kind::LogicFunctions},
    {u"System Functions", Kind::SystemFunctions},
    {u"Mixer Functions", Kind::MixerFunctions},
    {u"Logic Delays", Kind::LogicDelays},
    {u"Level Detects", Kind::LevelDetects},
    {u"Correlation Detects", Kind::CorrelationDetects},
    {u"Clock Logics", Kind::ClockLogics},
    {u"Generic for TFT", Kind::GenericForTft},
    {u"Clean Feeds", Kind::CleanFeeds},
    {u"Fader Starts (Fader)", Kind::FaderStarts},
    {u"Fader Starts (Channel)", Kind::FaderChStarts},
    {u"PFL (Fader)", Kind::FaderPfls},
    {u"PFL (Channel)", Kind::FaderChPfls},
    {u"Fader Function (Fader)", Kind::FaderFunctions},
    {u"Fader Function 1 (Channel)", Kind::FaderChFunctions1},
    {u"Fader Function 2 (Channel)", Kind::FaderChFunctions2},
    {u"Talkback Sources", Kind::TalkbackSources},
    {u"Talkback Destinations", Kind::TalkbackDestinations},
    {u"Selector Logics", Kind::SelectorLogics},
    {u"Status Logics", Kind::StatusLogics},
    {u"Logic Ports", Kind::LogicPorts},
}};

// Each kind here is the mixer-level twin of a device-level one. The twins exist because a device
// with one mixer lists these sources directly, and a device with several lists them per mixer.
const std::array<TLogicCategory, 9> LogicMixerCategories{{
    {u"Mixer Functions", Kind::MixerMixerFunctions},
    {u"Clean Feeds", Kind::MixerCleanFeeds},
    {u"Fader Starts (Fader)", Kind::MixerFaderStarts},
    {u"Fader Starts (Channel)", Kind::MixerFaderChStarts},
    {u"PFL (Fader)", Kind::MixerFaderPfls},
    {u"PFL (Channel)", Kind::MixerFaderChPfls},
    {u"Fader Function (Fader)", Kind::MixerFaderFunctions},
    {u"Fader Function 1 (Channel)", Kind::MixerFaderChFunctions1},
    {u"Fader Function 2 (Channel)", Kind::MixerFaderChFunctions2},
}};

// Ids in the order of their rows, not in numeric order: 17 to 24 come between 3 and 4. Ids 10 to
// 16 are absent because the "Generic for TFT" category adds them.
const std::array<std::uint8_t, 17> SystemFunctionIDs{0,  1,  2,  3, 17, 18, 19, 20, 21,
                                                     22, 23, 24, 4, 5,  25, 26, 27};

namespace {

// Devices of another kind get no level below them, neither at the root nor under a device row.
constexpr std::int32_t FamilyDevice = 7;
constexpr std::uint32_t FirstGenericTftID = 10;
// Inclusive, so the category has seven rows, ids 10 to 16.
constexpr std::uint32_t LastGenericTftID = 16;
constexpr std::uint32_t KeyTypeResourceRequest = 5;
constexpr std::uint32_t KeyTypeTft = 8;
constexpr std::uint32_t KeyTypeVirtual = 11;
constexpr char16_t VirtualKeysCaption[] = u"Virtual Keys";
// The arguments are the caption, the id's value, the current value's own answer and the pattern's
// answer, in that order.
constexpr char16_t MismatchLine[] = u"Logic %s (%08x) accept check mismatch (old: %u new: %u)";

/// What a fader or fader-channel category lists: its group, which id and which kind.
struct TFaderCategory
{
    // The kind used when the device has exactly one mixer; MixerKind serves two or more.
    // InitChildren tells from the matching field which mixer count to demand.
    std::uint8_t DeviceKind;
    std::uint8_t MixerKind;
    TLogicSourceGroup Group;
    // Index into TLogicSourceObject::Values, so it must stay below 4.
    std::uint8_t ValueIndex;
    std::uint8_t SourceKind;
    // Faders count as labelled whatever the object says; fader channels pass on their own flag, so
    // hide-unlabeled can remove them.
    bool AlwaysLabelled;
};

// Faders and channels share the meaning of the first three ids: 0 start, 1 PFL, 2 function. Index
// 3 is used by the channels' second function alone.
constexpr std::array<TFaderCategory, 7> FaderCategories{{
    {Kind::FaderStarts, Kind::MixerFaderStarts, TLogicSourceGroup::Faders, 0, Kind::FaderStart,
     true},
    {Kind::FaderPfls, Kind::MixerFaderPfls, TLogicSourceGroup::Faders, 1, Kind::FaderPfl, true},
    {Kind::FaderFunctions, Kind::MixerFaderFunctions, TLogicSourceGroup::Faders, 2,
     Kind::FaderFunction, true},
    {Kind::FaderChStarts, Kind::MixerFaderChStarts, TLogicSourceGroup::FaderChannels, 0,
     Kind::FaderChStart, false},
    {Kind::FaderChPfls, Kind::MixerFaderChPfls, TLogicSourceGroup::FaderChannels, 1,
     Kind::FaderChPfl, false},
    {Kind::FaderChFunctions1, Kind::MixerFaderChFunctions1, TLogicSourceGroup::FaderChannels, 2,
     Kind::FaderChFunction1, false},
    {Kind::FaderChFunctions2, Kind::MixerFaderChFunctions2, TLogicSourceGroup::FaderChannels, 3,
     Kind::FaderChFunction2, false},
}};

/// What a plain device category lists.
struct TObjectCategory
{
    std::uint8_t Kind;
    TLogicSourceGroup Group;
    std::uint8_t ValueIndex;
    /// Kind::NoneEntry: the logic type of the id.
    std::uint8_t SourceKind;
    // True shows the object's own name; false shows the name the catalog derives from the id.
    bool OwnCaption;
};

// Each kind appears once, so the first match in InitChildren is the right one. The LevelDetects
// group feeds two categories: id 0 gives the level detect, id 1 the correlation detect of the same
// object.
constexpr std::array<TObjectCategory, 10> ObjectCategories{{
    {Kind::Gpis, TLogicSourceGroup::Gpis, 0, Kind::NoneEntry, true},
    {Kind::StatusLogics, TLogicSourceGroup::StatusLogics, 0, Kind::NoneEntry, true},
    {Kind::LogicPorts, TLogicSourceGroup::LogicPorts, 0, Kind::NoneEntry, true},
    {Kind::LogicFunctions, TLogicSourceGroup::LogicFunctions, 0, Kind::LogicFunction, false},
    {Kind::LogicDelays, TLogicSourceGroup::LogicDelays, 0, Kind::LogicDelay, false},
    {Kind::LevelDetects, TLogicSourceGroup::LevelDetects, 0, Kind::LevelDetect, false},
    {Kind::CorrelationDetects, TLogicSourceGroup::LevelDetects, 1, Kind::CorrelationDetect, false},
    {Kind::ClockLogics, TLogicSourceGroup::ClockLogics, 0, Kind::ClockLogic, false},
    {Kind::SelectorLogics, TLogicSourceGroup::SelectorLogics, 0, Kind::SelectorLogic, false},
    {Kind::GlobalLogics, TLogicSourceGroup::GlobalLogics, 0, Kind::GlobalLogic, false},
}};

// These five kinds list keys, and AddKeys turns the kind back into the carrier's kind. A new
// carrier kind needs both places.
bool IsKeyCarrier(std::uint8_t kind)
{
    return kind == Kind::Unit || kind == Kind::MixerUnit || kind == Kind::TftView
           || kind == Kind::DeviceVirtualKeys || kind == Kind::MixerVirtualKeys;
}

}  // namespace

TLogicSourceRules::TLogicSourceRules(ILogicSourceCatalog& catalog)
    : FCatalog(catalog)
{}

// Starts a round with new settings. Without Rebuild the target and the cached answers of the
// earlier call stay in force, so a changed current value needs Rebuild set.
void TLogicSourceRules::Begin(const TLogicTreeSettings& settings)
{
    FSettings = settings;
    FStopped = false;
    if (!FSettings.Rebuild)
        return;
    // The cached answers hold for one target and must go together with it. With no current value
    // the target stays empty, and its text is still computed as part of the cache key.
    FCache.clear();
    FTarget = {};
    if (FSettings.CurrentValue)
        FCatalog.BuildTarget(*FSettings.CurrentValue, false, FTarget);
    FTargetText = FCatalog.TargetText(FTarget);
}

// Device number 0 stands for no device and gives null without asking the catalog.
Qvd_ns::IBaseDevice* TLogicSourceRules::ListedDevice()
{
    return FSettings.DeviceNumber != 0 ? FCatalog.DeviceOfNumber(FSettings.DeviceNumber) : nullptr;
}

// Computes the number of root children, which Build then maps back to rows by index. With one
// device listed, 4 key carriers and 2 mixers give 3 + 4 + 24 + 2 = 33.
std::uint32_t TLogicSourceRules::RootCount()
{
    const std::uint32_t rows = static_cast<std::uint32_t>(LogicRootRows.size());
    if (FSettings.AllDevices()) {
        if (!FCatalog.HasProject())
            return rows;
        const std::uint32_t all = FCatalog.DeviceCount();
        const std::uint32_t second = FCatalog.SecondDeviceCount();
        // The second list's length is taken off the end of the device list: 5 devices and a second
        // length of 2 leave the first 3. The comparison keeps the unsigned subtraction from
        // wrapping.
        return rows + (all > second ? all - second : 0);
    }
    Qvd_ns::IBaseDevice* device = ListedDevice();
    // Here even the fixed rows are dropped, so Build returns a root without children, not null.
    if (!device || FCatalog.DeviceKind(*device) != FamilyDevice)
        return 0;
    const auto carriers =
        static_cast<std::uint32_t>(FCatalog.KeyCarriers(*device, AnyMixer).size());
    return rows + carriers + static_cast<std::uint32_t>(LogicDeviceCategories.size())
           + FCatalog.MixerCount(*device);
}

// Appends a child that inherits the parent's device and mixer; callers overwrite them where a
// level changes them. The returned reference stays valid while siblings are added, because the
// vector holds pointers and growing it doesn't move the nodes.
TLSNode& TLogicSourceRules::AddChild(TLSNode& parent)
{
    auto child = std::make_unique<TLSNode>();
    child->Parent = &parent;
    child->Data.Device = parent.Data.Device;
    child->Data.Mixer = parent.Data.Mixer;
    parent.Children.push_back(std::move(child));
    return *parent.Children.back();
}

// Adds a leaf for one id. NoneEntry as the kind asks the catalog for the id's logic type, and a
// null caption asks it for the id's name.
void TLogicSourceRules::AddSource(TLSNode& parent,
                                  std::uint32_t value,
                                  std::uint8_t kind,
                                  bool labelled,
                                  const Platform::UString* caption)
{
    TLSNode& node = AddChild(parent);
    TLSNodeData& data = node.Data;
    // Must come first: the type, the name and the pattern below are all read from this id.
    FCatalog.SetSourceID(data.ID, value);
    data.Kind = kind == Kind::NoneEntry ? FCatalog.SourceType(data.ID) : kind;
    data.Labelled = labelled;
    data.Caption = caption ? *caption : FCatalog.Name(data.ID);
    FCatalog.BuildPattern(data.ID, data.Pattern);
}

// Returns null when cancelled, during the loop or the visibility pass. The caller owns the
// returned tree, and its nodes borrow devices, mixers and objects from the project.
std::unique_ptr<TLSNode> TLogicSourceRules::Build(const TProgress& progress,
                                                  const TCancelled& cancelled)
{
    auto root = std::make_unique<TLSNode>();
    const std::uint32_t count = RootCount();
    Qvd_ns::IBaseDevice* device = FSettings.AllDevices() ? nullptr : ListedDevice();
    if (device) {
        // The root's children inherit these. The first mixer is what the device-level mixer
        // categories list when the device has just one.
        root->Data.Device = device;
        root->Data.Mixer =
            FCatalog.MixerCount(*device) > 0 ? FCatalog.MixerAt(*device, 0) : nullptr;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        if (cancelled && cancelled())
            return nullptr;
        // Integer division, so progress is called when the whole percentage changes: with 300
        // rows, indexes 0 to 2 all give 0. The index stays below the count, so this loop doesn't
        // report 100.
        const std::uint32_t percent = index * 100 / count;
        if (percent != FSettings.LastProgress) {
            FSettings.LastProgress = percent;
            if (progress)
                progress(percent);
        }
        TLSNode& node = AddChild(*root);
        if (index < LogicRootRows.size()) {
            node.Data.Caption = LogicRootRows[index].Caption;
            node.Data.Kind = LogicRootRows[index].Kind;
            node.Data.Labelled = true;
            if (node.Data.Kind == Kind::NoneEntry)
                FCatalog.BuildPattern(node.Data.ID, node.Data.Pattern);
        } else if (FSettings.AllDevices()) {
            Qvd_ns::IBaseDevice* listed =
                FCatalog.DeviceAt(index - static_cast<std::uint32_t>(LogicRootRows.size()));
            if (listed) {
                node.Data.Device = listed;
                node.Data.Mixer =
                    FCatalog.MixerCount(*listed) > 0 ? FCatalog.MixerAt(*listed, 0) : nullptr;
                node.Data.Caption = FCatalog.DeviceLabel(*listed);
                node.Data.Number = static_cast<std::uint16_t>(FCatalog.DeviceNumber(*listed));
            }
            // A row whose device is null still becomes a device node. It gets no children, and the
            // visibility pass therefore hides it.
            node.Data.Kind = Kind::Device;
            node.Data.Labelled = true;
        } else if (device) {
            InitDeviceLevel(node, *device,
                            index - static_cast<std::uint32_t>(LogicRootRows.size()));
        }
        // Has to follow the setup above, since the kind, device, mixer and object of the node
        // decide its children.
        InitChildren(node);
    }
    // The pass returns false both for a stop and for a tree with nothing visible; this flag tells
    // the two apart.
    FStopped = false;
    (void)UpdateVisibility(*root, cancelled);
    if (FStopped)
        return nullptr;
    return root;
}

// Maps a position to a carrier, a category or a mixer, in that order. With 4 carriers and 2
// mixers, 0 to 3 are carriers, 4 to 27 categories, 28 and 29 mixers. RootCount and InitChildren
// add up the same three sizes, so a new section must be added in all three places.
void TLogicSourceRules::InitDeviceLevel(TLSNode& node,
                                        Qvd_ns::IBaseDevice& device,
                                        std::uint32_t position)
{
    TLSNodeData& data = node.Data;
    const std::vector<TLogicKeyCarrier> carriers = FCatalog.KeyCarriers(device, AnyMixer);
    const auto carrierCount = static_cast<std::uint32_t>(carriers.size());
    const auto categoryCount = static_cast<std::uint32_t>(LogicDeviceCategories.size());
    data.Labelled = true;
    if (position < carrierCount) {
        const TLogicKeyCarrier& carrier = carriers[position];
        data.Number = carrier.Number;
        data.Object = carrier.Object;
        switch (carrier.Kind) {
        case TKeyCarrierKind::Unit:
            data.Kind = Kind::Unit;
            data.Caption = u" " + carrier.Name;
            break;
        case TKeyCarrierKind::TftView:
            data.Kind = Kind::TftView;
            data.Caption = carrier.Name;
            break;
        case TKeyCarrierKind::Collector:
            data.Kind = Kind::DeviceVirtualKeys;
            data.Caption = VirtualKeysCaption;
            break;
        }
        return;
    }
    position -= carrierCount;
    if (position < categoryCount) {
        data.Caption = LogicDeviceCategories[position].Caption;
        data.Kind = LogicDeviceCategories[position].Kind;
        // "Channel OFF" is itself a source, not a group, so it needs its id and pattern here;
        // InitChildren adds nothing to it.
        if (data.Kind == Kind::ChannelOff)
            FCatalog.SetSourceID(data.ID, FCatalog.SystemLogicID(device, ChannelOffLogicID));
        if (data.Kind == Kind::ChannelOff)
            FCatalog.BuildPattern(data.ID, data.Pattern);
        return;
    }
    position -= categoryCount;
    Qvd_ns::IVirtualMixer* mixer = FCatalog.MixerAt(device, position);
    data.Kind = Kind::Mixer;
    data.Mixer = mixer;
    data.Caption = mixer ? FCatalog.MixerLabel(*mixer) : Platform::UString();
    if (mixer)
        data.Number = FCatalog.MixerNumber(*mixer);
}

// Decides on which level mixer-dependent sources appear: one mixer puts them below the device, two
// or more below each mixer. With no mixer, or no device, both questions are answered false and
// neither level lists them.
bool TLogicSourceRules::MixerCountIs(const TLSNode& node, bool one)
{
    if (!node.Data.Device)
        return false;
    const std::uint32_t mixers = FCatalog.MixerCount(*node.Data.Device);
    return one ? mixers == 1 : mixers >= 2;
}

void TLogicSourceRules::Collect(TLSNode& node, const std::vector<TLogicSourceObject>& objects)
{
    for (const TLogicSourceObject& object : objects) {
        node.Data.Objects.Add(
            Bo_ns::TListObject(object.Object, 0, object.Name, static_cast<std::int32_t>(0)));
    }
}

// Adds one source per object of the group, in catalog order, and records the objects on the node
// itself. An object without the wanted id still gets its row, with value 0.
void TLogicSourceRules::AddObjects(TLSNode& node,
                                   TLogicSourceGroup group,
                                   std::size_t valueIndex,
                                   std::uint8_t kind,
                                   bool typeKind,
                                   bool alwaysLabelled,
                                   bool ownCaption)
{
    const std::vector<TLogicSourceObject> objects =
        FCatalog.Sources(node.Data.Device, node.Data.Mixer, group);
    Collect(node, objects);
    for (const TLogicSourceObject& object : objects) {
        AddSource(node, object.Values[valueIndex], typeKind ? Kind::NoneEntry : kind,
                  alwaysLabelled || object.Labelled, ownCaption ? &object.Name : nullptr);
    }
}

void TLogicSourceRules::AddCleanFeeds(TLSNode& node)
{
    const std::vector<TLogicSourceObject> buses =
        FCatalog.Sources(node.Data.Device, node.Data.Mixer, TLogicSourceGroup::CleanFeeds);
    Collect(node, buses);
    const std::size_t count = buses.size();
    // Runs through all buses for one id before the next id. With 3 buses, indexes 0 to 2 take id 0
    // of each bus, 3 takes id 1 of the first, and 11 takes id 3 of the last. No buses means no
    // pass, so the division by count is never reached with 0.
    for (std::size_t index = 0; index < 4 * count; ++index)
        AddSource(node, buses[index % count].Values[index / count], Kind::NoneEntry, true);
}

// Writes the caption and answers whether the key counts as labelled. A virtual key at index 0 with
// the label "On" becomes "VKey 1: On"; an unlabelled resource-request key number 7 becomes "Key
// 7?" and still counts as labelled.
bool TLogicSourceRules::KeyCaption(const TLogicKey& key, Platform::UString& caption)
{
    if (key.Type == KeyTypeVirtual)
        caption = u"VKey " + Platform::UString(Platform::Format(u"%u", key.Index + 1));
    else if (key.Type == KeyTypeTft)
        caption = key.CarrierName;
    else
        caption = u"Key " + Platform::UString(Platform::Format(u"%u", key.Number));
    if (!key.Label.empty()) {
        caption += u": " + key.Label;
        return true;
    }
    if (key.Type == KeyTypeResourceRequest && key.ResourceRequest) {
        caption += u"?";
        return true;
    }
    return false;
}

void TLogicSourceRules::AddKeys(TLSNode& node)
{
    const std::uint8_t kind = node.Data.Kind;
    // Device-level carriers list their keys with one mixer, mixer-level ones with more.
    if ((kind == Kind::Unit || kind == Kind::DeviceVirtualKeys) && !MixerCountIs(node, true))
        return;
    if ((kind == Kind::MixerUnit || kind == Kind::MixerVirtualKeys) && !MixerCountIs(node, false))
        return;
    // The node kept just the carrier's object and number, so the carrier is rebuilt from them and
    // its name stays empty.
    TLogicKeyCarrier carrier;
    // Object is a void pointer that was stored from an IBlockObject pointer, and the cast back
    // must name exactly that type.
    carrier.Object = static_cast<Bo_ns::IBlockObject*>(node.Data.Object);
    carrier.Number = node.Data.Number;
    carrier.Kind = kind == Kind::TftView
                       ? TKeyCarrierKind::TftView
                       : (kind == Kind::DeviceVirtualKeys || kind == Kind::MixerVirtualKeys
                              ? TKeyCarrierKind::Collector
                              : TKeyCarrierKind::Unit);
    for (const TLogicKey& key : FCatalog.Keys(carrier)) {
        Platform::UString caption;
        const bool labelled = KeyCaption(key, caption);
        AddSource(node, key.Value, Kind::NoneEntry, labelled, &caption);
    }
}

// Adds the mixer's key carriers, then the fixed categories. With a single mixer the
// mixer-dependent children stay empty, because their sources are listed at device level, and the
// visibility pass hides them.
void TLogicSourceRules::InitMixerChildren(TLSNode& node)
{
    Qvd_ns::IBaseDevice* device = node.Data.Device;
    if (!device || FCatalog.DeviceKind(*device) != FamilyDevice)
        return;
    Qvd_ns::IVirtualMixer* mixer = node.Data.Mixer;
    // Without a mixer the filter widens to the carriers of all mixers.
    const std::uint8_t number = mixer ? FCatalog.MixerNumber(*mixer) : AnyMixer;
    for (const TLogicKeyCarrier& carrier : FCatalog.KeyCarriers(*device, number)) {
        TLSNode& child = AddChild(node);
        child.Data.Number = carrier.Number;
        child.Data.Object = carrier.Object;
        child.Data.Labelled = true;
        if (carrier.Kind == TKeyCarrierKind::Collector) {
            child.Data.Kind = Kind::MixerVirtualKeys;
            child.Data.Caption = VirtualKeysCaption;
        } else {
            child.Data.Kind = Kind::MixerUnit;
            child.Data.Caption =
                carrier.Kind == TKeyCarrierKind::Unit ? u" " + carrier.Name : carrier.Name;
        }
        InitChildren(child);
    }
    for (const TLogicCategory& category : LogicMixerCategories) {
        TLSNode& child = AddChild(node);
        child.Data.Caption = category.Caption;
        child.Data.Kind = category.Kind;
        child.Data.Labelled = true;
        InitChildren(child);
    }
}

// Dispatches on the kind and recurses until the nodes are sources, which fall through to the
// default and stay leaves. The node's data must be complete before the call. A group that ends up
// empty needs no handling here, since the visibility pass hides it.
void TLogicSourceRules::InitChildren(TLSNode& node)
{
    TLSNodeData& data = node.Data;
    const std::uint8_t kind = data.Kind;
    if (kind == Kind::Device) {
        Qvd_ns::IBaseDevice* device = data.Device;
        if (!device || FCatalog.DeviceKind(*device) != FamilyDevice)
            return;
        const std::uint32_t count =
            static_cast<std::uint32_t>(FCatalog.KeyCarriers(*device, AnyMixer).size()
                                       + LogicDeviceCategories.size())
            + FCatalog.MixerCount(*device);
        for (std::uint32_t position = 0; position < count; ++position) {
            TLSNode& child = AddChild(node);
            InitDeviceLevel(child, *device, position);
            InitChildren(child);
        }
        return;
    }
    if (kind == Kind::Mixer) {
        InitMixerChildren(node);
        return;
    }
    if (IsKeyCarrier(kind)) {
        AddKeys(node);
        return;
    }
    for (const TObjectCategory& category : ObjectCategories) {
        if (category.Kind == kind) {
            const bool typeKind = category.SourceKind == Kind::NoneEntry;
            AddObjects(node, category.Group, category.ValueIndex, category.SourceKind, typeKind,
                       false, category.OwnCaption);
            return;
        }
    }
    for (const TFaderCategory& category : FaderCategories) {
        if (category.DeviceKind != kind && category.MixerKind != kind)
            continue;
        // The argument is true when the device-level kind matched. On a device with two mixers,
        // FaderStarts stops here and MixerFaderStarts goes on.
        if (!MixerCountIs(node, category.DeviceKind == kind))
            return;
        AddObjects(node, category.Group, category.ValueIndex, category.SourceKind, false,
                   category.AlwaysLabelled, false);
        return;
    }
    Qvd_ns::IBaseDevice* device = data.Device;
    switch (kind) {
    case Kind::SystemFunctions:
        for (std::uint8_t id : SystemFunctionIDs)
            AddSource(node, device ? FCatalog.SystemLogicID(*device, id) : 0, Kind::SystemFunction,
                      true);
        return;
    case Kind::GenericForTft:
        for (std::uint32_t id = FirstGenericTftID; id <= LastGenericTftID; ++id)
            AddSource(node, device ? FCatalog.SystemLogicID(*device, id) : 0, Kind::SystemFunction,
                      true);
        return;
    case Kind::MixerFunctions:
    case Kind::MixerMixerFunctions:
        if (!data.Mixer || !MixerCountIs(node, kind == Kind::MixerFunctions))
            return;
        for (std::uint32_t id = 0; id < MixerFunctionCount; ++id)
            AddSource(node, FCatalog.MixerFunctionID(*data.Mixer, id), Kind::MixerFunction, true);
        return;
    case Kind::CleanFeeds:
    case Kind::MixerCleanFeeds:
        if (MixerCountIs(node, kind == Kind::CleanFeeds))
            AddCleanFeeds(node);
        return;
    case Kind::TalkbackSources:
    case Kind::TalkbackDestinations: {
        // Talkback members are listed below one device, the one whose number the talkback system
        // names; other devices leave the category empty.
        if (!device || FCatalog.TalkbackDevice() != FCatalog.DeviceNumber(*device))
            return;
        const bool sources = kind == Kind::TalkbackSources;
        AddObjects(node, TLogicSourceGroup::TalkbackMembers, sources ? 1 : 0,
                   sources ? Kind::TalkbackSource : Kind::TalkbackDestination, false, true, false);
        return;
    }
    case Kind::GlobalResources: {
        std::uint16_t number = 0;
        for (TLogicResource& resource : FCatalog.GlobalResources()) {
            TLSNode& child = AddChild(node);
            child.Data.Caption = Platform::Format(u"GR %s", resource.Name);
            child.Data.Kind = Kind::GlobalResource;
            child.Data.Labelled = true;
            // The resource's position in the list, counted from 0.
            child.Data.Number = number++;
            child.Data.Object = resource.Object;
            Collect(child, resource.Subscribers);
            for (const TLogicSourceObject& subscriber : resource.Subscribers)
                AddSource(child, subscriber.Values[0], Kind::NoneEntry, true, &subscriber.Name);
        }
        return;
    }
    default:
        return;
    }
}

// Answers whether the target accepts the node. Groups always pass, and sources are answered from
// the cache when an equal pattern was tested before.
bool TLogicSourceRules::Passes(TLSNode& node)
{
    TLSNodeData& data = node.Data;
    if (data.Kind > Kind::Groups)
        return true;
    // The target text stays the same for the life of the cache, as Begin renews both together, so
    // the pattern's text is what tells entries apart.
    const Platform::UString key = data.Pattern.Text + FTargetText;
    if (const auto found = FCache.find(key); found != FCache.end())
        return found->second;
    const bool passes = FCatalog.Matches(data.Pattern, FTarget);
    Qvd_ns::ILogicID* current = FSettings.CurrentValue;
    if (current && current->IsSet()) {
        // The current value's own test is a cross-check: a difference is written to the debug
        // output, and the pattern's answer still counts. It runs once per cached key, not once per
        // node.
        const bool old = FCatalog.CurrentAccepts(*current, data.ID);
        if (old != passes) {
            Platform::OutputDebugString(Platform::Format(
                MismatchLine, data.Caption, data.ID.GetValue(), static_cast<std::uint32_t>(old),
                static_cast<std::uint32_t>(passes)));
        }
    }
    FCache.emplace(key, passes);
    return passes;
}

// Sets Visible from the leaves upwards and answers whether a child stayed visible. On a stop the
// remaining nodes keep their old flag, so the tree must not be used then.
bool TLogicSourceRules::UpdateVisibility(TLSNode& node, const TCancelled& cancelled)
{
    bool any = false;
    for (const std::unique_ptr<TLSNode>& child : node.Children) {
        if (FStopped || (cancelled && cancelled())) {
            FStopped = true;
            return false;
        }
        const bool passes = Passes(*child);
        bool visible = passes;
        // Groups depend on their children, so the recursion comes before the result is merged into
        // any. Folding the call into that expression would skip the later subtrees once one child
        // was visible.
        if (child->Data.Kind > Kind::Sources)
            visible = passes && UpdateVisibility(*child, cancelled);
        if (FStopped)
            return false;
        // Applies below Containers, so groups aren't hidden for a missing label, though they
        // vanish when all their sources do.
        if (FSettings.HideUnlabeled && child->Data.Kind < Kind::Containers && !child->Data.Labelled)
            visible = false;
        child->Visible = visible;
        any = any || visible;
    }
    return any;
}

// Searches depth first and returns the first visible node with the value, or null; the tree keeps
// ownership. The root itself isn't tested. For 0 the search ends at the "(none)" row while that is
// visible, as it comes first and its id is 0.
TLSNode* TLogicSourceRules::FindFocus(TLSNode& root, std::uint32_t value)
{
    // Both sides are masked, so ids that differ outside the signal bits still match.
    const std::uint32_t wanted = value & Qvd_ns::TLogicID::SignalMask;
    for (const std::unique_ptr<TLSNode>& child : root.Children) {
        // Skips the whole subtree, since a node below a hidden parent can't take the focus.
        if (!child->Visible)
            continue;
        if ((child->Data.ID.GetValue() & Qvd_ns::TLogicID::SignalMask) == wanted)
            return child.get();
        if (TLSNode* found = FindFocus(*child, value))
            return found;
    }
    return nullptr;
}

}  // namespace Qvlogic_ns
