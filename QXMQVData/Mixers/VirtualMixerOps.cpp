// What a new mixer gets, how a mixer is taken apart, and its buses, consoles, fader channels,
// layers and user restrictions.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <algorithm>
#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Fills a new mixer with its defaults, empties one again, and handles the consoles, fader
// channels, buses, layers and user restrictions in between. The audio objects live in vectors
// reached through the device, and a mixer sees its own through redirector views, so insertions go
// into the vector and are then marked with the mixer's ID. SetDefaults must allocate the item ID
// before the snapshots are assigned, because their LoadableTo bits store it. Reset drains the
// views one element at a time before it releases that ID. Many steps depend on a device or project
// and do nothing, or return null, false or zero, without one.
constexpr std::uint32_t BusTypePGM = 0;
constexpr std::uint32_t BusTypePFL = 2;
constexpr std::uint32_t BusTypeCleanFeed = 3;
constexpr std::int32_t NewBusFormat = 1;
// The schemes whose global providers stand for "no pool" and "no fader channel".
constexpr std::uint32_t NoPoolSchemeNumber = 78;
constexpr std::uint32_t NoFaderChSchemeNumber = 7;
constexpr std::uint32_t AuthGroupSchemeNumber = 88;
constexpr std::uint32_t AllAuthGroupsSchemeNumber = 99;
// The same number as AnyFeature, read differently by the two methods: SetUserRestriction compares
// 0xFFFF and above with named constants, while GetUserRestriction takes exactly 0xFFFF as a
// question about all feature words.
constexpr std::uint32_t FirstFeatureConst = 0xFFFF;
constexpr std::uint32_t AnyFeature = 0xFFFF;
// Restricting all groups clears these eight bits, since the single entries are then covered by the
// one all-groups bit.
constexpr std::uint32_t LowGroupBits = 0x00FF;
constexpr std::uint32_t AllGroupsBit = 0x8000;
// The words of FUserRestrictions are 16 bits wide, so a group number of 16 or more has no bit in
// them.
constexpr std::uint32_t WordBits = 16;

// The default DSP plug-ins of a new mixer, as function * 256 + variant.
constexpr std::uint16_t MixerDefaultPlugins[] = {0x0A01, 0x0A02, 0x0A03, 0x0A04, 0x1501, 0x1502};

Platform::UString DecimalText(std::uint32_t number)
{
    return Platform::Utf8ToUString(std::to_string(number));
}

IItemRegister* ItemsOf(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    return project ? project->AsIR() : nullptr;
}

IItemIDProvider* GlobalProviderOf(const TQVObject& object, std::uint32_t scheme)
{
    IQVProject* project = object.GetProject();
    IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
    return providers ? providers->GetProviderForScheme(scheme) : nullptr;
}

// The property takes the register's item of the value type; a value the type does not
// offer is left out, since a read would refuse it.
void SetItemValue(TQVObject& object,
                  const char16_t* name,
                  const char16_t* typeName,
                  std::uint32_t value)
{
    IItemRegister* items = ItemsOf(object);
    if (IItemIDProvider* item = items ? items->FindProviderByTypeName(typeName, value) : nullptr)
        (void)object.SetPropValue(name, item->GetIDValue());
}

// Gives null both when the object lacks the property and when its value is not a set of id bits,
// so callers need only one check.
IItemIDBits* IDBitsOf(TQVObject& object, const char16_t* name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDBits*>(value.AsObject());
}

// Sets or clears the id in the object's id bits; true when they changed.
bool ChangeIDBit(TQVObject& object, const char16_t* name, std::uint32_t id, bool set)
{
    IItemIDBits* bits = IDBitsOf(object, name);
    if (!bits)
        return false;
    // Comparing first keeps an unchanged object untouched and lets the result tell callers whether
    // anything was really modified.
    const bool had = bits->HasID(&id);
    if (set == had)
        return false;
    if (set)
        bits->AddID(&id);
    else
        (void)bits->RemoveID(&id);
    return true;
}

TQVObject* ChannelSnapshotType(const TQVObject& mixer)
{
    IQVProject* project = mixer.GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    IBOBaseVector* types = global ? global->GetSnapshotTypes() : nullptr;
    return types ? dynamic_cast<TQVObject*>(types->GetByID(1)) : nullptr;
}

}  // namespace

// Builds a new mixer in dependent steps. The item ID comes first, because AssignLoadableSnapshots
// writes it into the snapshots, and the device's count on the snapshot channels is set last, when
// the mixer is complete.
void TVirtualMixer::SetDefaults()
{
    FItemIDProvider->AllocateID();
    InitDefaults();
    AssignLoadableSnapshots();
    InitDimmingDefaults();
    SetDefaultPalette();
    struct TNewBus
    {
        std::uint32_t Type;
        std::uint32_t Number;
    };
    // The PFL bus comes first.
    constexpr TNewBus buses[] = {{BusTypePFL, 0}, {BusTypePGM, 0}, {BusTypePGM, 1}};
    for (const TNewBus& wanted : buses) {
        // InsertBus has already updated the audio IDs, but type and number are set only
        // afterwards, hence the second update at the end of the pass. If one bus cannot be
        // inserted, the remaining ones are skipped and the other defaults still follow.
        auto* bus = dynamic_cast<TSumBus*>(InsertBus());
        if (!bus)
            break;
        (void)bus->SetPropValue(u"BusType", wanted.Type);
        SetItemValue(*bus, u"BusNumber", u"QV5_BUS_NUMBER", wanted.Number);
        (void)bus->UpdateAudioIDs();
    }
    (void)SetLabel(u"Mixer " + DecimalText(GetID() + 1));
    AddDefaultPlugins();
    if (IBaseDevice* device = GetDevice())
        device->SetMixerCountOnSnapshotChannels();
}

// Inserts the default plug-ins only if some DSP module reports a nonzero plug-in mask. The mask
// also selects the function descriptions from which the start parameters are read.
void TVirtualMixer::AddDefaultPlugins()
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return;
    std::vector<TDSPModule*> modules;
    device->GetDSPModules(modules);
    std::int32_t mask = 0;
    for (TDSPModule* module : modules) {
        // The first module with a nonzero mask decides for the whole mixer; later modules are not
        // asked.
        auto* part = dynamic_cast<TQVObject*>(module);
        mask = part ? GetConst(u"RESOURCE.DSP_PLUGIN_MASK", part, 0) : 0;
        if (mask != 0)
            break;
    }
    if (mask == 0)
        return;
    for (const std::uint16_t pluginID : MixerDefaultPlugins) {
        auto* plugin = dynamic_cast<IDSPPlugin*>(FDSPPlugins.Insert(END));
        if (!plugin)
            break;
        // The high byte is the function and the low byte the variant, so 0x1502 gives function
        // 0x15 and variant 2.
        const std::uint16_t function = pluginID >> 8;
        const auto variant = static_cast<std::uint8_t>(pluginID & 0xFF);
        (void)plugin->SetPlugin(function, variant);
        const Dspfunctions_ns::TDSPFunction* description =
            Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(function,
                                                               static_cast<std::uint32_t>(mask));
        // A function without a description under this mask keeps its plug-in, but no parameters
        // are written to it.
        if (!description)
            continue;
        // Variants count from 1 and the default parameter sets from 0, hence variant - 1: variant
        // 2 reads set 1. A variant of 0 in the table would wrap round to a huge index.
        for (std::int32_t word = 0; word < description->ParamWords; ++word)
            (void)plugin->SetParamLong(
                static_cast<std::uint32_t>(word),
                description->GetDefaultParamWord(variant - 1u, static_cast<std::uint32_t>(word)));
    }
}

// Sizes the mixer's own vectors from hardware constants and sets its start properties. Restriction
// words and logic labels that exist before the call are kept, since only entries beyond the old
// size are initialised.
void TVirtualMixer::InitDefaults()
{
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB()) {
        TObjectsList terms(u"VM_INIT_L", this);
        (void)database->GetKeyTerms(u"CommonRestrictions", terms, nullptr);
        // The words are indexed by feature number: they reach the highest feature listed,
        // however few the terms, and each feature whose word is new starts restricted.
        const std::uint32_t had = FUserRestrictions.Size();
        // Starting from the old size means the words never shrink. With no words yet and features
        // 0, 3 and 9 listed, needed becomes 10, and words 0, 3 and 9 start restricted while the
        // other seven stay 0.
        std::uint32_t needed = had;
        for (const TListObject& term : terms)
            if (term.GetID() >= 0)
                needed = std::max(needed, static_cast<std::uint32_t>(term.GetID()) + 1);
        if (needed > had) {
            // The resize has to come before the restrictions are set, because SetUserRestriction
            // refuses a feature that has no word.
            FUserRestrictions.Resize(needed, 0);
            for (const TListObject& term : terms)
                if (term.GetID() >= 0 && static_cast<std::uint32_t>(term.GetID()) >= had)
                    (void)SetUserRestriction(static_cast<std::uint32_t>(term.GetID()),
                                             AllAuthGroups, true);
        }
    }
    const std::int32_t timers = GetConst(u"MAX_MIXER_TIMERS", this, 0);
    // A missing or negative constant gives an empty vector; without this test a negative number
    // would turn into a huge unsigned size.
    FTimers.Resize(timers > 0 ? static_cast<std::uint32_t>(timers) : 0);
    FTimers.RecalcIDs(0);
    FAMXGroups.Resize(3);
    const std::uint32_t hadLogics = FCombinedLogics.Size();
    const std::int32_t logics = GetConst(u"MAX_COMBINED_LOGICS", this, 0);
    FCombinedLogics.Resize(logics > 0 ? static_cast<std::uint32_t>(logics) : 0);
    FCombinedLogics.RecalcIDs(0);
    // Only logics added by this call get a label, so names given earlier survive. Growing from 4
    // to 6 labels indexes 4 and 5 as "Combined Logic 5" and "Combined Logic 6".
    for (std::uint32_t index = hadLogics; index < FCombinedLogics.Size(); ++index)
        if (auto* logic = dynamic_cast<TQVObject*>(FCombinedLogics.GetByIndex(index)))
            (void)logic->SetLabel(u"Combined Logic " + DecimalText(index + 1));
    for (const char16_t* name :
         {u"ssopChParamMixer", u"ssopChAssignMixer", u"ssopBusRouteMixer", u"ssopChParamCh"})
        (void)SetPropValue(name, static_cast<unsigned char>(1));
    (void)SetPropValue(u"FaderSpeed", static_cast<unsigned char>(7));
}

// Reads each start value from its hardware define, with the table's number as fallback, and stores
// it through SetItemValue. A number that the value type does not offer therefore leaves the
// property as it was.
void TVirtualMixer::InitDimmingDefaults()
{
    struct TDimming
    {
        const char16_t* Property;
        const char16_t* Type;
        const char16_t* Define;
        std::uint32_t Fallback;
    };
    constexpr TDimming values[] = {
        {u"DefaultDimLevel", u"QV5_DIM_LEVEL_DEFAULT", u"$LUMI_LEVEL.LUM_DIMMED", 2},
        {u"LowestDimLevel", u"QV5_DIM_LEVEL", u"$LUMI_LEVEL.LUM_OFF", 0},
        {u"DimTime1", u"QV5_DIM_TIME_START", u"$DIM_TIME.DT_60MIN", 60},
        {u"DimTime2", u"QV5_DIM_TIME_LEVEL", u"$DIM_TIME.DT_1MIN", 1},
    };
    for (const TDimming& value : values) {
        const std::int32_t number = GetConst(value.Define, this, value.Fallback);
        SetItemValue(*this, value.Property, value.Type, static_cast<std::uint32_t>(number));
    }
}

// Marks the snapshots this mixer may load by adding its item ID to their LoadableTo bits. Bits of
// other mixers are left alone, so one snapshot can be loadable to several mixers.
void TVirtualMixer::AssignLoadableSnapshots()
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return;
    TBOBaseVector& snapshots = *device->GetMixerSnapshots().AsVector();
    const std::uint32_t mixer = GetID();
    // The range excludes first and includes last. Mixer 0 takes IDs 1 up to the number of
    // snapshots, mixer 1 takes 7 to 12 and mixer 2 takes 13 to 18.
    const std::uint32_t first = mixer == 0 ? 0 : 6 * mixer;
    const std::uint32_t last = mixer == 0 ? snapshots.Size() : 6 * mixer + 6;
    const std::uint32_t item = FItemIDProvider->GetIDValue();
    for (std::uint32_t index = 0; index < snapshots.Size(); ++index) {
        IBlockObject* element = snapshots.GetByIndex(index);
        auto* snapshot = dynamic_cast<TQVObject*>(element);
        if (snapshot && element->GetID() > first && element->GetID() <= last)
            (void)ChangeIDBit(*snapshot, u"LoadableTo", item, true);
    }
}

// Takes the mixer apart through its views, then releases the item ID and resets the base class.
// The base reset stays last because the steps before it still use the mixer's own members.
void TVirtualMixer::Reset()
{
    // Takes the view's first element away until the view is empty or a step removes nothing.
    const auto drain = [](const IQVRedirector& view, const auto& removeFirst) {
        // Position 0 is used on each pass because the view closes up after a deletion. The count
        // is compared afterwards so that a deletion that fails ends the loop instead of repeating
        // for ever.
        for (std::uint32_t before = view.Count(); before > 0;) {
            removeFirst();
            const std::uint32_t after = view.Count();
            if (after >= before)
                break;
            before = after;
        }
    };
    drain(*FConsoleRedirector, [this] { DeleteConsole(0); });
    // TargetIndex turns the view's position into the vector's. The two differ as soon as channels
    // of another mixer stand in front, so deleting at index 0 of the vector could hit the wrong
    // mixer's channel.
    if (TBOBaseVector* channels = AudioVector(&IAudio::GetFaderChs))
        drain(*FFaderChRedirector, [&] { channels->Delete(FFaderChRedirector->TargetIndex(0)); });
    // The bus ID is read afresh on each pass, because DeleteBus renumbers the vector and an ID
    // noted earlier could then name another bus.
    const auto deleteBuses = [&](TQVObjRedir& view, std::uint32_t type) {
        drain(view, [&] {
            if (auto* bus = dynamic_cast<IBlockObject*>(view.GetElement(0)))
                (void)DeleteBus(bus->GetID(), type);
        });
    };
    // PGM stands here for the whole view: DeleteBus uses the type only to choose between the two
    // vectors, so PFL buses in this view go the same way.
    deleteBuses(*FSumBusRedirector, BusTypePGM);
    deleteBuses(*FCleanFeedRedirector, BusTypeCleanFeed);
    if (TBOBaseVector* faders = AudioVector(&IAudio::GetFaders))
        drain(*FFaderRedirector, [&] { faders->Delete(FFaderRedirector->TargetIndex(0)); });
    for (std::unique_ptr<TLogicProviderID>& provider : FMixerFctProviders)
        provider->RemoveFromLogicIDs();
    // Carriers are deleted by way of their first key, which is what DeleteCarrier takes.
    drain(*FKeyCarrierCollector, [this] {
        auto* element = dynamic_cast<IBlockObject*>(FKeyCarrierCollector->GetElement(0));
        auto* carrier = element ? CachedCast<IKeyCarrier>(element) : nullptr;
        IKey* key = carrier ? carrier->GetKeyAt(0) : nullptr;
        // A carrier that holds no key yet goes from the vector directly.
        if (key)
            (void)FKeyCarrierCollector->DeleteCarrier(key);
        else if (element)
            FKeyCarrierCollector->GetTargetVector()->DeleteElem(element);
    });
    FItemIDProvider->Release();
    TQVXMLObject::Reset();
}

// Adds a console net at the end of the redirector's target vector and ties it to this mixer,
// together with its IO unit if it has one. Returns null if there is no vector or the new element
// is not a console net.
IConsoleNet* TVirtualMixer::GetConsoleName()
{
    auto* consoles = dynamic_cast<TBOBaseVector*>(FConsoleRedirector->GetTarget());
    if (!consoles)
        return nullptr;
    IBlockObject* element = consoles->Insert(END);
    auto* console = CachedCast<IConsoleNet>(element);
    if (!console)
        return nullptr;
    const auto mixer = static_cast<std::uint8_t>(GetID());
    (void)console->AsMixerChild()->SetMixerID(mixer);
    if (IIOUnit* unit = console->GetIOUnit()) {
        (void)unit->SetMixerID(mixer);
        // The label counts from 1 over the whole target vector, not over this mixer's consoles: an
        // element inserted at index 2 becomes "Console 3", even if it is the mixer's first.
        const std::int32_t position = consoles->GetIndexOf(element) + 1;
        (void)unit->AsQVO()->AsEditObject()->SetLabel(
            u"Console " + DecimalText(static_cast<std::uint32_t>(position)));
    }
    return console;
}

// The index is a position in this mixer's console view, not in the device's list. The fader
// modules are recalculated after the deletion so that they no longer count the removed console.
void TVirtualMixer::DeleteConsole(std::uint32_t index)
{
    IBaseDevice* device = GetDevice();
    auto* console = dynamic_cast<IBlockObject*>(FConsoleRedirector->GetElement(index));
    if (!device || !console)
        return;
    (void)device->DeleteConsoleNet(console);
    RecalcFaderModules(nullptr);
}

// Gives this mixer's ID to the units found in the mount cloud around the given unit. Returns true
// only if at least one unit changed its mixer; a null unit, no device or a queued unit gives
// false.
bool TVirtualMixer::ListConsoleUnits(IIOUnit* unit, std::set<IIOUnit*>* handled)
{
    IQVProject* project = GetProject();
    IBaseDevice* device = GetDevice();
    if (!unit || !device)
        return false;
    // While hardware information is being updated the work is put off: the unit is queued, and
    // ProcessQueuedConsoleUnits has to be called later to finish it.
    if (project && project->IsHWInfoUpdateRunning()) {
        QueueConsoleUnit(unit);
        return false;
    }
    TObjectsList cloud(u"VM_USCON_UNTS", this);
    (void)device->BuildResourceCloud(unit->AsQVO()->AsBO()->GetID(), cloud, u"RESOURCE.MOUNT",
                                     false);
    bool changed = false;
    const auto mixer = static_cast<std::uint8_t>(GetID());
    for (const TListObject& entry : cloud) {
        IBlockObject* object = entry.GetObject<IBlockObject>();
        auto* member = object ? CachedCast<IIOUnit>(object) : nullptr;
        if (!member)
            continue;
        if (member->GetMixerID() != mixer && member->SetMixerID(mixer))
            changed = true;
        // Units that already belonged to the mixer are recorded too, so the caller can skip them
        // as starting points whether or not they changed.
        if (handled)
            handled->insert(member);
    }
    return changed;
}

// Keeps each unit once and ignores null. The queue holds plain pointers, so a queued unit must
// stay alive until the queue is processed.
void TVirtualMixer::QueueConsoleUnit(IIOUnit* unit)
{
    if (unit
        && std::find(FQueuedConsoleUnits.begin(), FQueuedConsoleUnits.end(), unit)
               == FQueuedConsoleUnits.end())
        FQueuedConsoleUnits.push_back(unit);
}

// Works through the units put off during a hardware information update. Units reached from an
// earlier one are skipped, so a mount with several queued units is normally walked once.
void TVirtualMixer::ProcessQueuedConsoleUnits()
{
    std::set<IIOUnit*> handled;
    // The queue is emptied before the loop because ListConsoleUnits may queue units again if an
    // update is still running. Those additions then wait for the next call instead of changing the
    // list being walked.
    const std::vector<IIOUnit*> queued = std::move(FQueuedConsoleUnits);
    FQueuedConsoleUnits.clear();
    for (IIOUnit* unit : queued)
        if (handled.count(unit) == 0)
            (void)ListConsoleUnits(unit, &handled);
}

// Adds a channel through the device's audio, marks it as this mixer's and gives it a start pool.
// Returns null if there is no audio or no channel could be added.
IFaderCh* TVirtualMixer::InsertFaderCh(std::int32_t position)
{
    IAudio* audio = AudioOfDevice();
    IFaderCh* channel = audio ? audio->AddFaderCh(position) : nullptr;
    if (!channel)
        return nullptr;
    if (IVirtualMixerVirtualChild* child = channel->AsVirtualMixerChild())
        (void)child->SetMixerID(static_cast<std::uint8_t>(GetID()));
    TBOBaseVector& pools = *audio->GetInputPools()->AsVector();
    if (pools.Size() > 0) {
        // The pool with ID 1 is the default. If pools exist but none has that ID, the "no pool"
        // provider is used; with no pools at all the Pool property is not touched.
        auto* pool = dynamic_cast<IItemIDProviding*>(pools.GetByID(1));
        IItemIDProvider* provider =
            pool ? pool->GetItemIDProvider() : GlobalProviderOf(*this, NoPoolSchemeNumber);
        if (provider)
            (void)channel->AsQVO()->AsPropertyManager()->SetPropValue(u"Pool",
                                                                      provider->GetIDValue());
    }
    return channel;
}

// The ID is passed on to the device's audio without a check that the channel belongs to this
// mixer, so the caller has to pick the right one.
bool TVirtualMixer::DeleteFaderCh(std::uint32_t id)
{
    IAudio* audio = AudioOfDevice();
    return audio && audio->DeleteFaderCh(id);
}

std::uint32_t TVirtualMixer::CountMultiChannelFaderChs()
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FFaderChRedirector->Count(); ++index) {
        auto* channel = dynamic_cast<TQVObject*>(FFaderChRedirector->GetElement(index));
        if (!channel)
            continue;
        // A channel without the MultiChannel property counts as multi-channel; only one that has
        // it with the value 0 is left out.
        const bool multi = !channel->HasProperty(u"MultiChannel", false)
                           || channel->GetPropValue<std::uint32_t>(u"MultiChannel", false) != 0;
        if (multi)
            ++count;
    }
    return count;
}

// Asks GetFaderOfLayer for layer 0, 1, 2 and so on until it finds none, so the first number
// without a layer is the count. Each question walks the faders from the start again, which makes
// this costly in tight loops.
std::uint32_t TVirtualMixer::CountFaderLayers()
{
    std::uint32_t count = 0;
    std::uint32_t index = 0;
    while (GetFaderOfLayer(count, index))
        ++count;
    return count;
}

// Finds the k-th existing layer, counted from 0 across all the mixer's faders, and returns its
// fader. If the first fader has layers 0 and 1 and the second 0 and 2, then k = 3 gives the second
// fader with layerIndex 2. When there is no such layer the result is null and layerIndex keeps its
// old value.
IFader* TVirtualMixer::GetFaderOfLayer(std::uint32_t k, std::uint32_t& layerIndex)
{
    const std::int32_t layers = GetConst(u"RESOURCE.MAX_DEVICE_FADER_LAYERS", this, 4);
    std::uint32_t seen = 0;
    for (IBlockObject* element : GetMixerFaders()) {
        auto* fader = CachedCast<IFader>(element);
        IQVObjectVec* list = fader ? fader->GetLayers() : nullptr;
        if (!list)
            continue;
        // Layers are looked up by ID, so gaps are skipped without being counted, and a layer whose
        // ID is at or above the limit is not seen.
        for (std::int32_t index = 0; index < layers; ++index) {
            if (!list->AsVector()->GetByID(static_cast<std::uint32_t>(index)))
                continue;
            if (seen++ == k) {
                layerIndex = static_cast<std::uint32_t>(index);
                return fader;
            }
        }
    }
    return nullptr;
}

// Replaces the list's content with all layers in fader order. The last value of each entry is a
// running number over all faders, while the ID is only the layer's own within its fader.
std::uint32_t TVirtualMixer::ListLayers(TObjectsList& list)
{
    list.Clear();
    std::int32_t number = 0;
    for (IBlockObject* element : GetMixerFaders()) {
        auto* fader = CachedCast<IFader>(element);
        IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        TBOBaseVector* vector = layers ? layers->AsVector() : nullptr;
        for (std::uint32_t index = 0; vector && index < vector->Size(); ++index) {
            IBlockObject* layer = vector->GetByIndex(index);
            list.Add(TListObject(layer, static_cast<std::int32_t>(layer->GetID()), u"", number++));
        }
    }
    return list.Count();
}

// Gives the layer's position over all faders, in the same order as ListLayers numbers them. With
// two layers on the first fader, the second layer of the next fader gets 2 + 1 = 3.
std::uint32_t TVirtualMixer::GetLayerIndex(ILayer* layer)
{
    IFader* owner = layer ? layer->GetFader() : nullptr;
    std::uint32_t before = 0;
    for (IBlockObject* element : GetMixerFaders()) {
        auto* fader = CachedCast<IFader>(element);
        IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        TBOBaseVector* vector = layers ? layers->AsVector() : nullptr;
        if (!vector)
            continue;
        if (fader == owner) {
            // A layer that its fader's vector does not hold is treated as that fader's first.
            const std::int32_t at = vector->GetIndexOf(dynamic_cast<IBlockObject*>(layer));
            return before + static_cast<std::uint32_t>(at < 0 ? 0 : at);
        }
        before += vector->Size();
    }
    // Reached for a null layer or one whose fader is not in this mixer. The result is then the
    // total number of layers, one past the last valid position.
    return before;
}

// Adds a sum bus at the end of the vector and gives it an ID, this mixer and the start format. Its
// type is left to the caller, as SetDefaults shows.
ISumBus* TVirtualMixer::InsertBus()
{
    TBOBaseVector* buses = AudioVector(&IAudio::GetPgmBuses);
    if (!buses)
        return nullptr;
    // The edit is recorded before the vector changes, and only when the mixer belongs to a
    // project.
    if (GetProject())
        RecordEdit(buses, u"Insert PFL/PGM/AUX Bus");
    IBlockObject* element = buses->Insert(END);
    auto* bus = dynamic_cast<TSumBus*>(element);
    if (!bus)
        return nullptr;
    // The vector's count where its ids run without a gap; a bus deleted alone leaves one,
    // and the new bus takes the lowest id left free rather than one another bus holds.
    (void)TakeLowestFreeID(*bus, 0);
    (void)bus->SetMixerID(static_cast<std::uint8_t>(GetID()));
    (void)bus->UpdateAudioIDs();
    (void)bus->SetBusFormat(NewBusFormat);
    return bus;
}

// Adds a clean feed bus in the given format, fed by the source. Unlike InsertBus it renumbers the
// whole vector, so IDs of clean feed buses noted before the call may no longer fit.
ICleanFeedBus* TVirtualMixer::InsertCleanFeedBus(std::int32_t format, IBlockObject* source)
{
    TBOBaseVector* feeds = AudioVector(&IAudio::GetCleanFeeds);
    if (!feeds)
        return nullptr;
    if (GetProject())
        RecordEdit(feeds, u"Insert N-1");
    auto* bus = dynamic_cast<TCleanFeedBus*>(feeds->Insert(END));
    feeds->RecalcIDs(0);
    if (!bus)
        return nullptr;
    (void)bus->SetMixerID(static_cast<std::uint8_t>(GetID()));
    (void)bus->UpdateAudioIDs();
    (void)bus->SetBusFormat(format);
    // A null source, or one without an item ID, gives the bus the fader channel scheme's "none" ID
    // rather than leaving its source unset.
    auto* providing = source ? CachedCast<IItemIDProviding>(source) : nullptr;
    IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
    if (provider) {
        (void)bus->SetCFSource(provider->GetIDValue());
    } else if (const TObjectIDSchema* scheme = GetIDScheme(NoFaderChSchemeNumber)) {
        (void)bus->SetCFSource(scheme->NoneID);
    }
    return bus;
}

// Deletes a bus by ID from the clean feeds for type 3 and from the sum buses for any lower type.
// False means an unknown type or no such bus. The remaining buses are renumbered, so callers must
// fetch IDs again after each deletion.
bool TVirtualMixer::DeleteBus(std::uint32_t id, std::uint32_t type)
{
    if (type > BusTypeCleanFeed)
        return false;
    const bool feed = type == BusTypeCleanFeed;
    TBOBaseVector* buses = AudioVector(feed ? &IAudio::GetCleanFeeds : &IAudio::GetPgmBuses);
    IBlockObject* bus = buses ? buses->GetByID(id) : nullptr;
    if (!bus)
        return false;
    if (feed) {
        RecordEdit(buses, u"Delete CF Bus");
        const TObjectIDSchema* scheme = GetIDScheme(NoFaderChSchemeNumber);
        // The source is taken off while the bus still exists, and after the edit has been
        // recorded.
        if (auto* cleanFeed = dynamic_cast<TSumBus*>(bus); cleanFeed && scheme)
            (void)cleanFeed->SetCFSource(scheme->NoneID);
    } else {
        RecordEdit(buses, u"Delete PFL/PGM/AUX Bus");
    }
    buses->DeleteElem(bus);
    buses->RecalcIDs(0);
    return true;
}

// Appends to the list without clearing it, unlike ListLayers. Sum buses come first, then clean
// feeds; as the two have separate IDs, the same ID can appear twice and only the object tells the
// entries apart.
void TVirtualMixer::ListBuses(TObjectsList& list)
{
    for (TQVObjRedir* view : {FSumBusRedirector.get(), FCleanFeedRedirector.get()})
        for (std::uint32_t index = 0; index < view->Count(); ++index)
            if (auto* bus = dynamic_cast<IBlockObject*>(view->GetElement(index)))
                list.Add(TListObject(bus, static_cast<std::int32_t>(bus->GetID()), u"", 0));
}

std::uint32_t TVirtualMixer::CountFormat2Buses()
{
    std::uint32_t count = 0;
    for (TQVObjRedir* view : {FSumBusRedirector.get(), FCleanFeedRedirector.get()})
        for (std::uint32_t index = 0; index < view->Count(); ++index)
            if (auto* bus = dynamic_cast<ISumBus*>(view->GetElement(index));
                bus && bus->GetBusFormat() == 2)
                ++count;
    return count;
}

// Cuts the wanted number of new clean feeds down to what addresses and bus limits allow. The
// checks run in turn and each may overwrite message, so it names the last limit that applied. The
// caller should set message beforehand, because it is not written when no check applies.
std::int32_t TVirtualMixer::GetCleanFeedsAllowed(std::uint32_t& message, std::int32_t wanted)
{
    IBaseDevice* device = GetDevice();
    std::int32_t count = wanted;
    if (IAllocProvider* allocation = device ? device->AsAllocProvider() : nullptr) {
        const std::int32_t logics = GetConst(u"CLEANFEED_PROVIDERID_COUNT", this, 0);
        // A negative wish asks the allocator for 0 ranges, since the conversion to unsigned would
        // otherwise request an enormous number.
        const auto ranges = static_cast<std::uint32_t>(wanted < 0 ? 0 : wanted);
        if (!allocation->CanAllocateLogicRanges(static_cast<std::uint16_t>(logics), ranges)) {
            message = MessageNoLogicAddresses;
            count = 0;
        }
        if (!allocation->CanAllocatePotRanges(1, ranges)) {
            message = MessageNoPotAddresses;
            count = 0;
        }
    }
    TBOBaseVector* feeds = AudioVector(&IAudio::GetCleanFeeds);
    TBOBaseVector* sums = AudioVector(&IAudio::GetPgmBuses);
    const auto f = static_cast<std::int32_t>(feeds ? feeds->Size() : 0);
    const auto s = static_cast<std::int32_t>(sums ? sums->Size() : 0);
    const std::int32_t feedLimit = GetConst(u"RESOURCE.MAX_CLEANFEEDS", this, 0);
    // With 8 feeds present, a limit of 10 and 5 wanted, 8 + 5 exceeds 10 and the count falls to 2.
    if (count + f >= feedLimit) {
        message = MessageNoCleanFeeds;
        count = feedLimit - f;
    }
    const std::int32_t busLimit = GetConst(u"RESOURCE.MAX_BUSES", this, 0);
    // Clean feeds also count against the total bus limit. With 8 feeds, 11 sum buses and a limit
    // of 20, a count of 2 is cut again to 1.
    if (f + s + count >= busLimit) {
        message = MessageNoBuses;
        count = busLimit - (f + s);
    }
    // A limit already exceeded makes the difference negative, which is reported as 0.
    return count < 0 ? 0 : count;
}

// Sets or lifts a restriction for one group or for all groups. Ordinary features use a bit in
// their word; the two save features are kept as AuthGroup bits on snapshots. For ordinary features
// true means the call was valid, for save features that something changed.
bool TVirtualMixer::SetUserRestriction(std::uint32_t feature, std::uint32_t group, bool restricted)
{
    if (group > AllAuthGroups)
        return false;
    IItemRegister* items = ItemsOf(*this);
    const std::uint32_t scheme =
        group == AllAuthGroups ? AllAuthGroupsSchemeNumber : AuthGroupSchemeNumber;
    IItemIDProvider* item =
        items ? items->FindProvider(GetIDScheme(scheme), nullptr, group) : nullptr;
    if (feature >= FirstFeatureConst) {
        // If a constant cannot be found its fallback is 0, which cannot match here because feature
        // is at least 0xFFFF.
        const auto saveMX =
            static_cast<std::uint32_t>(GetConst(u"UserRestrictionFeature.urcSaveMX", this, 0));
        const auto saveCh =
            static_cast<std::uint32_t>(GetConst(u"UserRestrictionFeature.urcSaveCh", this, 0));
        IBaseDevice* device = GetDevice();
        if (feature == saveMX && device) {
            bool changed = false;
            TBOBaseVector& snapshots = *device->GetMixerSnapshots().AsVector();
            for (std::uint32_t index = 0; index < snapshots.Size(); ++index)
                if (auto* snapshot = dynamic_cast<TQVObject*>(snapshots.GetByIndex(index)))
                    changed = ChangeIDBit(*snapshot, u"AuthGroup", group, restricted) || changed;
            return changed;
        }
        if (feature == saveCh) {
            TQVObject* type = ChannelSnapshotType(*this);
            return type && ChangeIDBit(*type, u"AuthGroup", group, restricted);
        }
        return false;
    }
    if (feature >= FUserRestrictions.Size())
        return false;
    const Platform::UString groupText = item ? item->GetGenericText(nullptr) : u"";
    RecordEdit(&FUserRestrictions, u"Set Restriction",
               u"FeatureID_" + DecimalText(feature) + u" " + groupText, restricted ? u"1" : u"0");
    std::uint16_t& word = FUserRestrictions[feature];
    const std::uint32_t mask = 1u << group;
    if (restricted) {
        // Single-group bits and the all-groups bit replace each other. Restricting group 2 in the
        // word 0x8000 gives 0x8004 and then 0x0004.
        word = static_cast<std::uint16_t>(word | mask);
        if (group < AllAuthGroups && (word & AllGroupsBit) != 0)
            word = static_cast<std::uint16_t>(word & ~AllGroupsBit);
        if (group == AllAuthGroups)
            word = static_cast<std::uint16_t>(word & ~LowGroupBits);
    } else {
        // Only the group's own bit is cleared. Lifting one group while the all-groups bit is set
        // leaves that bit standing.
        word = static_cast<std::uint16_t>(word & ~mask);
    }
    return true;
}

// Reads back what SetUserRestriction stored. Only the bit of the group asked for is tested, so an
// all-groups restriction shows up only when that group is asked for. Unknown features, and groups
// of 16 or more, count as unrestricted.
bool TVirtualMixer::GetUserRestriction(std::uint32_t feature, std::uint32_t group)
{
    if (group >= WordBits)
        return false;
    const std::uint32_t mask = 1u << group;
    if (feature < AnyFeature)
        return feature < FUserRestrictions.Size() && (FUserRestrictions[feature] & mask) != 0;
    // This value asks whether the group is restricted in any feature word; the save features on
    // the snapshots are not included.
    if (feature == AnyFeature) {
        for (std::uint32_t index = 0; index < FUserRestrictions.Size(); ++index)
            if ((FUserRestrictions[index] & mask) != 0)
                return true;
        return false;
    }
    const auto saveMX =
        static_cast<std::uint32_t>(GetConst(u"UserRestrictionFeature.urcSaveMX", this, 0));
    const auto saveCh =
        static_cast<std::uint32_t>(GetConst(u"UserRestrictionFeature.urcSaveCh", this, 0));
    TQVObject* holder = nullptr;
    // SetUserRestriction writes the group to all mixer snapshots, so the one with ID 1 is read on
    // behalf of the rest.
    if (feature == saveMX) {
        IBaseDevice* device = GetDevice();
        holder = device
                     ? dynamic_cast<TQVObject*>(device->GetMixerSnapshots().AsVector()->GetByID(1))
                     : nullptr;
    } else if (feature == saveCh) {
        holder = ChannelSnapshotType(*this);
    }
    IItemIDBits* bits = holder ? IDBitsOf(*holder, u"AuthGroup") : nullptr;
    return bits && bits->HasID(&group);
}

}  // namespace Qvd_ns
