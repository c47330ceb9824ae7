/*
 * Implements a fader's layer, which ties one fader channel to a list of DSP plug-ins, a stereo
 * signal range, three logics and a pot. The providers are made in the constructor and published as
 * fixed properties; InitIDs and ReleaseIDs fill and empty the signal and pot ranges. Edits of the
 * plug-in list by position save the layer for undo, change the list and then pass the change to
 * the channel's pool. A change of channel runs FaderChIDChanged, which clears the plug-ins or has
 * the pool's processing updated. Fader, mixer and device are looked up on each call and may be
 * missing.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The layer's signals: a stereo pair of the pre-fader kind, of the inputs.
const TAudioIDCreationInfo& LayerAudioCreation()
{
    // One shared description for all layers, made on first use; InitIDs passes it on as a span of
    // one element.
    static const TAudioIDCreationInfo info(15, 1, 2, false);
    return info;
}

constexpr std::uint32_t KindFaderStart = 19;
constexpr std::uint32_t KindPFL = 7;
constexpr std::uint32_t KindFaderFct = 8;
// Must match the number of views the constructor lays over the base range, at offsets 0 to 2.
constexpr std::uint32_t BaseLogicCount = 3;
constexpr std::uint32_t KindLayerPot = 25;
// The scheme whose global provider a channel's "Pool" names when it is in no pool.
constexpr std::uint32_t NoPoolScheme = 78;

// Null when the property is missing, as it can be on a layer made without a project, or when it
// holds no item-id reference.
IItemIDRefBase* LayerReference(TQVObject& object, const char16_t* name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

IItemIDProvider* PoolOf(TQVObject& channel)
{
    IItemIDRefBase* pool = LayerReference(channel, u"Pool");
    return pool ? pool->GetProvider(nullptr) : nullptr;
}

// Undoes the cast in AddFixedProperties: the property handlers are static and get their layer as
// an integer.
TLayer& LayerOf(std::uintptr_t self)
{
    return *reinterpret_cast<TLayer*>(self);
}

}  // namespace

TLayer::TLayer(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
    , TSignalProvidingObject(this, {})
    , FPluginIDs(this, PluginIDsID, u"DSPFct", 0)
{
    SetClassID(&ClassID_TLayer, TQXMVarParam());
    SetElemName(u"LAYER");
    FBaseLogicProvider =
        std::make_unique<TLogicProviderID>(this, KindFaderStart, BaseLogicCount, true, nullptr);
    // The three views share this word by reference, so they follow the base range whenever its
    // address changes. With a base address of 40 they stand at 40, 41 and 42.
    std::uint16_t& word = FBaseLogicProvider->GetAddrRef();
    FFaderStartProvider = std::make_unique<TLogicProviderID>(this, KindFaderStart, word, 0);
    FPFLProvider = std::make_unique<TLogicProviderID>(this, KindPFL, word, 1);
    FFaderFctProvider = std::make_unique<TLogicProviderID>(this, KindFaderFct, word, 2);
    FPotProvider = std::make_unique<TPotProviderID>(this, KindLayerPot, 0, true, nullptr);
    // Comes last because the property table stores pointers to the providers made above.
    AddFixedProperties();
}

TLayer::~TLayer()
{
    // The views go before the base provider, because they refer to the address word inside it.
    FPotProvider.reset();
    FFaderFctProvider.reset();
    FPFLProvider.reset();
    FFaderStartProvider.reset();
    FBaseLogicProvider.reset();
}

std::unique_ptr<IQXMClass> TLayer::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLayer>(parent, 0);
}

void TLayer::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQXMPropertyManager* source = nullptr;
    IQVProject* project = GetProject();
    const ttyp channelType(
        u"QV5_FADERCHS_VM", this,
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(this)), TQXMPropertyData(0u)));
    // The value set first, then the role and the option word, as every audio-id property.
    const ttyp insertType(u"QV5_AUDIOID", this,
                          TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                                           project ? project->GetRegisteredValues(2) : nullptr)),
                                       TQXMPropertyData(u"Source"), TQXMPropertyData(0u)));
    const ttyp_u logicProviderType(&ClassID_TLogicProviderID, TQXMVarParam());
    const ttyp_u potProviderType(&ClassID_TPotProviderID, TQXMVarParam());
    (void)source;
    // Direct reading and no writing: the provider objects belong to the layer and cannot be
    // replaced through their properties.
    const tacc ro(takDirect, takNone);
    // The two handlers sit in different slots: the one for the channel reacts once the value has
    // changed, the one for the insert source adjusts the new value beforehand.
    const tacc channelAccess(nullptr, 0, &TLayer::OnFaderChIDChanged, self);
    const tacc insertAccess(&TLayer::OnInsertSourceChanging, self, nullptr, 0);
    const tpres& plain = tpresDefault();
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    // Types, access and presentation are held by reference to the locals above, so the table is
    // usable only within this method.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {u"BaseLogicProviderID", logicProviderType, tstor(FBaseLogicProvider.get()), ro, plain},
        {u"FS_ProviderID", logicProviderType, tstor(FFaderStartProvider.get()), ro, plain},
        {u"PFLProviderID", logicProviderType, tstor(FPFLProvider.get()), ro, plain},
        {u"FaderFctProviderID", logicProviderType, tstor(FFaderFctProvider.get()), ro, plain},
        {u"FaderChID", channelType, tstorProperty(), channelAccess, plain},
        {u"InsertSource", insertType, tstorProperty(), insertAccess, audioText},
        {u"PotProviderID", potProviderType, tstor(FPotProvider.get()), ro, plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a layer made alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TLayer::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        TBlockFilter& io = *filter;
        // A range is an object value, which the property IO does not stream: its first
        // address is the value.
        (void)io.DoIO(u"BASELOGICPROVIDERID", FBaseLogicProvider->AsHexNum(), nullptr);
        // The order is that of the stored data and must stay the same for reading and writing. The
        // lookup skips a property that was left out for lack of its type. The three logic views
        // are not stored, since they follow from the base address.
        for (const char16_t* name : {u"FaderChID", u"InsertSource", u"PotProviderID"})
            if (IQXMProperty* property = FindProperty(name, false))
                (void)io.DoIOProperty(*property);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* plugins = &FPluginIDs;
        (void)filter->DoIONamedBO(u"DSPFcts", plugins, PluginIDsID);
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
    // Only the pot's address is stored, so its range of one is set again after reading.
    if (filter->GetIOState() == ioRead)
        (void)FPotProvider->SetAddrRange(1);
}

// Layer 1 of a fader whose text is "F12" gives "F12B"; without a fader only the letter remains.
Platform::UString TLayer::GetInfoText() const
{
    const auto letter = static_cast<char16_t>(u'A' + GetID());
    IFader* fader = const_cast<TLayer*>(this)->GetFader();
    IQVObject* faderObject = fader ? fader->AsQVO() : nullptr;
    Platform::UString text = faderObject ? faderObject->GetInfoText() : Platform::UString();
    text.push_back(letter);
    return text;
}

Platform::UString TLayer::GetLabel() const
{
    const TBBaseStringIntf* label = GetLabelValue();
    Platform::UString text = label ? label->GetText() : Platform::UString();
    // An empty label counts as none, so a layer always has some text to show.
    return text.empty() ? GetInfoText() : text;
}

bool TLayer::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"FaderChID, InsertSource");
    return true;
}

TAudioID* TLayer::GetAudioIDProperty(Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TAudioID*>(value.AsObject());
}

// The signals must come first, because ResetInsertSource points the insert at the first range. Its
// label update does nothing while there is no encoder; UpdatePotProvider then asks for one under
// the layer's text.
void TLayer::InitIDs()
{
    GetProviderList().Update(std::span(&LayerAudioCreation(), 1), GetDevice());
    ResetInsertSource();
    UpdatePotProvider();
}

void TLayer::ReleaseIDs()
{
    // Takes the three views from their users; the base range itself is not released here.
    for (TLogicProviderID* view :
         {FFaderStartProvider.get(), FPFLProvider.get(), FFaderFctProvider.get()})
        view->RemoveFromLogicIDs();
    GetProviderList().Clear();
    ReleasePotProvider();
}

// The pot needs its range of one before an encoder can be asked for at its address.
void TLayer::UpdatePotProvider()
{
    (void)FPotProvider->SetAddrRange(1);
    (void)FPotProvider->GetOrCreateEncoder(GetInfoText(), false);
}

// A range of 0 gives up the address that UpdatePotProvider claimed.
void TLayer::ReleasePotProvider()
{
    (void)FPotProvider->SetAddrRange(0);
}

void TLayer::UpdateFaderPotLabel()
{
    // Renames an existing encoder only and never creates one.
    IEncoder* encoder = FPotProvider->FindEncoder();
    if (!encoder)
        return;
    IQVProject* project = GetProject();
    // Saved before the label changes, so undo brings the old text back.
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(encoder->AsQVO() ? encoder->AsQVO()->AsBO() : nullptr,
                         u"Update Fader Pot. Label", u"", u"");
    (void)encoder->SetLabel(GetInfoText());
}

void TLayer::ResetInsertSource()
{
    if (GetProviderCount() > 0) {
        IAudioIDProvider* range = GetProvider(0);
        if (TAudioID* insert = GetAudioIDProperty(u"InsertSource"); insert && range) {
            // The id is bound to the layer's own first range, so the insert source becomes the
            // layer's own signal. Without a range or the property the insert stays as it is, but
            // the pot label is still brought up to date.
            TAudioID first(GetProject(), range, TAudioID::DefaultFlags);
            first.ReInit(range, range->GetDataAddr());
            (void)SetPropValue(u"InsertSource", static_cast<IQXMClass*>(&first));
        }
    }
    UpdateFaderPotLabel();
}

void TLayer::OnInsertSourceChanging(std::uintptr_t /*self*/,
                                    IQXMProperty* /*property*/,
                                    const TQXMPropertyData& /*oldValue*/,
                                    const TQXMPropertyData& newValue,
                                    std::int32_t /*phase*/)
{
    // The property hands over its own copy of the new value.
    auto& value = const_cast<TQXMPropertyData&>(newValue);
    // The id is altered in place before it is stored, so an insert source is kept with sub-channel
    // 0 whichever one was chosen.
    if (auto* id = dynamic_cast<TAudioID*>(value.AsObject()))
        id->SetSubChannel(0);
}

void TLayer::OnFaderChIDChanged(std::uintptr_t self,
                                IQXMProperty* /*property*/,
                                const TQXMPropertyData& /*oldValue*/,
                                const TQXMPropertyData& /*newValue*/,
                                std::int32_t /*phase*/)
{
    LayerOf(self).FaderChIDChanged();
}

// A channel outside every pool either has no provider or names the one that stands for no pool;
// both give false. Without a project the second cannot be recognised, and any provider counts as a
// pool.
bool TLayer::IsPooled(TQVObject& channel)
{
    IItemIDProvider* pool = PoolOf(channel);
    IQVProject* project = GetProject();
    IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
    IItemIDProvider* none = providers ? providers->GetProviderForScheme(NoPoolScheme) : nullptr;
    return pool && pool != none;
}

// For a channel in a pool, looks through all layers of the device for another member of that pool.
// If channel 7 is put here while channel 3 of the same pool and mixer is on a layer, the update
// starts from 3, the member already in use, and not from the newcomer.
void TLayer::FaderChIDChanged()
{
    auto* channel = dynamic_cast<TFaderCh*>(GetFaderCh());
    if (!channel) {
        // Also reached when the reference is set but leads to no channel, for example because the
        // layer has no device.
        FPluginIDs.Clear();
        return;
    }
    if (!IsPooled(*channel))
        return;
    IItemIDProvider* pool = PoolOf(*channel);
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    if (!faders)
        return;
    IBOBaseVector* vector = faders->AsVector();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* fader = dynamic_cast<IFader*>(vector->GetByIndex(index));
        IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        if (!layers)
            continue;
        IBOBaseVector* layerVector = layers->AsVector();
        for (std::uint32_t at = 0; at < layerVector->Size(); ++at) {
            auto* layer = dynamic_cast<TLayer*>(layerVector->GetByIndex(at));
            auto* other = layer ? dynamic_cast<TFaderCh*>(layer->GetFaderCh()) : nullptr;
            // Pools are matched within one mixer: a member on another mixer is passed over, and so
            // is the channel that has just been set.
            if (!other || other == channel || other->GetMixerID() != channel->GetMixerID()
                || PoolOf(*other) != pool)
                continue;
            audio->UpdatePoolProcessings(other);
            // One member is enough, since the update is asked for the pool as a whole.
            return;
        }
    }
}

// Starts from this layer's own channel, unlike FaderChIDChanged, because here the layer holds the
// newest edit. Channels in no pool are left alone.
void TLayer::PropagateToPool()
{
    auto* channel = dynamic_cast<TFaderCh*>(GetFaderCh());
    if (!channel || !IsPooled(*channel))
        return;
    IBaseDevice* device = GetDevice();
    if (IAudio* audio = device ? device->GetAudio() : nullptr)
        audio->UpdatePoolProcessings(channel);
}

// Saves the whole layer, and so must be called before the edit.
void TLayer::RecordEdit(const char16_t* text)
{
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(this, text, u"", u"");
}

std::uint8_t TLayer::GetMixerID() const
{
    // A layer has no mixer of its own and answers for its fader; outside a fader it gives NoMixer.
    // The cast is needed because GetFader is not const.
    IFader* fader = const_cast<TLayer*>(this)->GetFader();
    IVirtualMixerVirtualChild* member = fader ? fader->AsVirtualMixerChild() : nullptr;
    return member ? member->GetMixerID() : NoMixer;
}

IVirtualMixer* TLayer::GetVirtualMixer()
{
    IFader* fader = GetFader();
    IVirtualMixerVirtualChild* member = fader ? fader->AsVirtualMixerChild() : nullptr;
    return member ? member->GetVirtualMixer() : nullptr;
}

// Appends without saving for undo or telling the pool, unlike InsertDSPPlugin. Ids are kept in 8
// bits, so they must not exceed 255.
IBlockValue* TLayer::AddDSPPlugin(std::uint32_t id)
{
    const Qxmdspinfo_ns::TDSPPluginID value(static_cast<std::uint8_t>(id));
    return FPluginIDs.Insert(FPluginIDs.Size(), value);
}

bool TLayer::RemoveDSPPluginID(std::uint32_t id)
{
    for (std::uint32_t index = 0; index < FPluginIDs.Size(); ++index) {
        if (FPluginIDs[index].GetValue() == id) {
            // Only the first match goes: a plug-in listed twice is still there once afterwards.
            // Returning at once also avoids walking on over shifted entries.
            FPluginIDs.Delete(index);
            return true;
        }
    }
    return false;
}

// Replaces the whole plug-in list with that of the other layer, after saving the old one for undo.
// It does not call PropagateToPool, so copying into one layer does not set off another round
// through the pool. Null means that there was no source to copy.
IBlockObject* TLayer::UpdatePoolProcessings(ILayer* layer)
{
    auto* other = dynamic_cast<TLayer*>(layer);
    if (!other)
        return nullptr;
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&FPluginIDs, u"UpdatePoolProcessings", u"", u"");
    FPluginIDs.CopyFrom(&other->FPluginIDs);
    return &FPluginIDs;
}

IBVBaseVector* TLayer::GetDSPPlugins()
{
    return &FPluginIDs;
}

std::uint32_t TLayer::CountDSPPlugin(std::uint32_t id)
{
    std::uint32_t count = 0;
    for (const Qxmdspinfo_ns::TDSPPluginID& entry : FPluginIDs)
        if (entry.GetValue() == id)
            ++count;
    return count;
}

bool TLayer::IsDSPPluginExcluded(std::uint32_t id)
{
    IBaseDevice* device = GetDevice();
    TQVObject* deviceObject = device ? dynamic_cast<TQVObject*>(device) : nullptr;
    // The mask is read from the device, or from the layer itself when there is none, with 0 as the
    // default.
    const std::int32_t mask =
        (deviceObject ? deviceObject : this)->GetConst(u"RESOURCE.DSP_PLUGIN_MASK", nullptr, 0);
    Dspfunctions_ns::TDSPFunction function;
    // A function that cannot be found under the device's mask counts as excluded.
    if (!Dspfunctions_ns::TDSPFunctionsInfo::FindFunction(id, static_cast<std::uint32_t>(mask),
                                                          function))
        return true;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // Without the database no exclusions are known, so the plug-in is allowed.
    if (!database)
        return false;
    TObjectsList terms;
    (void)database->GetKeyTerms(Platform::UString(u"ExclFaderProc") + function.Name, terms,
                                nullptr);
    // The key lists the ids that rule this function out. If it lists 5 and 9, a single plug-in 9
    // on the layer is enough to exclude it.
    for (const TListObject& term : terms)
        if (CountDSPPlugin(static_cast<std::uint32_t>(term.GetID())) != 0)
            return true;
    return false;
}

// The order matters here and in the two methods below: save for undo, change the list, then tell
// the pool, which has to see the finished list.
bool TLayer::InsertDSPPlugin(std::uint32_t& pos, std::uint32_t id)
{
    RecordEdit(u"Insert DSP Plugin");
    (void)FPluginIDs.Insert(pos, Qxmdspinfo_ns::TDSPPluginID(static_cast<std::uint8_t>(id)));
    PropagateToPool();
    return true;
}

// The position is passed on unchecked, so it must be that of an existing entry.
bool TLayer::RemoveDSPPlugin(std::uint32_t& pos)
{
    RecordEdit(u"Remove DSP Plugin");
    FPluginIDs.Delete(pos);
    PropagateToPool();
    return true;
}

bool TLayer::SortDSPPlugins(std::uint32_t& from, std::uint32_t& to)
{
    RecordEdit(u"Sort DSP Plugins");
    // Equal positions move nothing, but the step is still saved for undo and passed to the pool.
    if (from != to)
        (void)FPluginIDs.Move(from, to, 1);
    PropagateToPool();
    return true;
}

// Goes up two levels, because a layer's direct parent is the vector of layers and the fader is the
// parent of that.
IFader* TLayer::GetFader()
{
    IBlockObject* layers = GetParent();
    return layers ? dynamic_cast<IFader*>(layers->GetParent()) : nullptr;
}

ILogicProviderID* TLayer::GetLogicProvider(std::int32_t index, bool allocating)
{
    // The base owns the addresses of all three logics, so it alone is handed out for allocation,
    // whatever the index.
    if (allocating)
        return FBaseLogicProvider.get();
    switch (index) {
    case 0:
        return FFaderStartProvider.get();
    case 1:
        return FPFLProvider.get();
    case 2:
        return FFaderFctProvider.get();
    default:
        return nullptr;
    }
}

// Resolves the stored number among the fader channels of the layer's own device. An unassigned
// reference is refused first, as its number means nothing.
IFaderCh* TLayer::GetFaderCh()
{
    IItemIDRefBase* reference = LayerReference(*this, u"FaderChID");
    if (!reference || !reference->IsAssigned())
        return nullptr;
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* channels = audio ? audio->GetFaderChs() : nullptr;
    return channels ? dynamic_cast<IFaderCh*>(channels->AsVector()->GetByID(reference->GetID()))
                    : nullptr;
}

bool TLayer::SetFaderChID(std::uint32_t channelID)
{
    IItemIDRefBase* reference = LayerReference(*this, u"FaderChID");
    if (!reference)
        return false;
    // Setting the same channel again succeeds without touching the reference. The number alone is
    // not enough, because an unassigned reference may happen to hold it.
    if (reference->GetID() == channelID && reference->IsAssigned())
        return true;
    return reference->SetID(channelID, true);
}

}  // namespace Qvd_ns
