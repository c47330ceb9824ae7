/*
 * Builds a fader that owns a vector of layers and an item-id provider for its number, and moves
 * fader channels between layers. SetLayerFaderCh first frees the channel at the fader that holds
 * it, then finds or inserts the target layer and gives it the channel's number; the layer vector
 * is saved for undo before a layer is deleted or inserted there. OnIDChanging and OnIDChanged are
 * a pair around a change of id: the first notes where each layer's signals begin, the second moves
 * the users of those signals through the device. The notes hold plain layer pointers, so the
 * layers must stay alive between the two calls.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t FaderBlockOptions = 2;
constexpr char FaderLocation[] = "QXMQVData/Fader";

// Gives null at the first missing link, so a fader outside a device is still built, with no device
// provider behind its number.
IItemIDProvider* FaderDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// The space belongs to the vector that holds the fader; a null owner or one of another class gives
// none.
IIDSpace* FaderIDSpace(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

// Has to run before the vector changes, since it saves the state that undo returns to. Without a
// project or undo manager nothing is saved and the edit still goes ahead.
void RecordLayers(TQVObject& fader, TQVObjectVec& layers, const char16_t* text)
{
    IQVProject* project = fader.GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&layers, text, u"", u"");
}

// The value of the first signal of the layer's first range; 0 when it has none.
std::uint32_t FirstSignalOf(TLayer& layer)
{
    IAudioIDProvider* range = layer.GetProviderCount() > 0 ? layer.GetProvider(0) : nullptr;
    return range ? range->GetDataAddr() : 0;
}

// Layer 0 gives "A" and layer 3 gives "D".
Platform::UString LayerLetter(std::uint32_t layer)
{
    return Platform::UString(1, static_cast<char16_t>(u'A' + layer));
}

}  // namespace

TFader::TFader(IBlockObject* owner)
    : TQVObject(owner, 0, false, FaderBlockOptions)
    , TSignalProvidingObject(this, {})
    , FLayers(&ClassID_TLayer, this, LayersID, u"LAYER", 0)
{
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, FaderDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(PFaderSchemeNumber), FaderIDSpace(owner));
    IQXMPropertyManager* source = nullptr;
    // The type cannot be resolved in every setting, and an empty type adds no property. That is
    // why DoIOObject looks "MixerID" up instead of relying on it.
    const ttyp mixerType(u"QV5_MIXER", this, source);
    if (mixerType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    SetClassID(&ClassID_TFader, TQXMVarParam());
    SetElemName(u"FADER");
}

TFader::~TFader()
{
    // Both go while FLayers and the rest of the fader still exist, as members are destroyed only
    // after this body.
    FRememberedIDs.clear();
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TFader::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TFader>(parent);
}

void TFader::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces end the values block here, so the layers below are stored beside it and not
        // inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (IQXMProperty* mixer = FindProperty(u"MixerID", false))
            (void)filter->DoIOProperty(*mixer);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* layers = &FLayers;
    (void)filter->DoIONamedBO(u"&Layers", layers, LayersID);
}

// For a fader labelled "Vox", asking about its layer 1 gives "Vox B", and asking about the object
// that is the insert source of layer 2 gives "Vox C Fixed Insert". A null object gives the label
// alone.
Platform::UString TFader::GetInfoText(IQVObject* object) const
{
    Platform::UString text = GetLabel();
    for (std::uint32_t index = 0; index < FLayers.Size(); ++index) {
        auto* layer = dynamic_cast<TLayer*>(FLayers.GetByIndex(index));
        if (!layer || !IBlockObject::IsBlockObject(layer, FaderLocation))
            continue;
        const Platform::UString letter = LayerLetter(layer->GetID());
        TQXMPropertyData insert;
        // The test of object for null matters: an insert value that holds no object would
        // otherwise equal a null object and add text to the plain label.
        if (object && layer->GetPropertyValue(u"InsertSource", insert)
            && insert.AsObject() == dynamic_cast<IQXMClass*>(object))
            text += u" " + letter + u" Fixed Insert";
        if (object == static_cast<IQVObject*>(layer))
            text += u" " + letter;
    }
    return text;
}

void TFader::SetDefaults()
{
    FItemIDProvider->AllocateID();
}

void TFader::Reset()
{
    GetProviderList().Clear();
    FLayers.Resize(0);
    FItemIDProvider->Release();
}

TLayer* TFader::FindLayer(std::uint32_t layer)
{
    auto* found = dynamic_cast<TLayer*>(FLayers.GetByID(layer));
    return found && IBlockObject::IsBlockObject(found, FaderLocation) ? found : nullptr;
}

IFaderCh* TFader::GetLayerFaderCh(std::uint32_t layer)
{
    TLayer* found = FindLayer(layer);
    return found ? found->GetFaderCh() : nullptr;
}

bool TFader::SetLayerFaderCh(std::uint32_t layer, IFaderCh* channel, ILayer* sourceLayer)
{
    if (!channel) {
        if (IBlockObject* existing = FLayers.GetByID(layer)) {
            RecordLayers(*this, FLayers, u"Delete Layer");
            FLayers.DeleteElem(existing);
        }
        // A layer that was not there counts as success too, and then nothing is saved for undo.
        return true;
    }
    // Remembers that the channel was freed elsewhere, so the caller still learns of that change
    // when the target layer cannot be made or set.
    bool result = false;
    // Freeing the channel at the fader that holds it deletes that fader's layer, which may be
    // the source layer. Whether it is must be known before: once freed, its address may
    // belong to a new object, and asking whether it still lives would answer yes.
    auto* source = dynamic_cast<TLayer*>(sourceLayer);
    auto* faderChannel = dynamic_cast<TFaderCh*>(channel);
    std::uint32_t onLayer = 0;
    if (source && faderChannel && faderChannel->FindLayer() == static_cast<ILayer*>(source))
        source = nullptr;
    // FindFader fills in the layer number as well. The nested call passes a null channel and so
    // ends in the branch above. It must come before the lookup below, because the holder may be
    // this very fader and the layer found would then be deleted. Moving a channel from layer 0 of
    // one fader to layer 1 here deletes the first layer, then inserts or reuses the second.
    if (IFader* holder = faderChannel ? faderChannel->FindFader(onLayer) : nullptr)
        result = holder->SetLayerFaderCh(onLayer, nullptr, nullptr);
    IBlockObject* element = FLayers.GetByID(layer);
    if (!element) {
        RecordLayers(*this, FLayers, u"Insert Layer");
        element = FLayers.Insert(END);
        if (element)
            (void)element->SetID(layer, 0);
    }
    auto* target = dynamic_cast<TLayer*>(element);
    if (!target || !IBlockObject::IsBlockObject(target, FaderLocation))
        return result;
    // The processing goes in before the channel, so that whatever reacts to the new channel finds
    // it in place.
    if (source)
        (void)target->UpdatePoolProcessings(source);
    return target->SetFaderChID(channel->GetNumber()) || result;
}

bool TFader::SetMixerID(std::uint8_t mixer)
{
    return SetPropValue(u"MixerID", static_cast<unsigned char>(mixer)) >= 0;
}

void TFader::OnIDChanging(std::uint32_t /*oldID*/, std::uint32_t& /*newID*/)
{
    // Starts afresh, so entries of a change that was announced but never completed are not applied
    // to this one.
    FRememberedIDs.clear();
    for (std::uint32_t index = 0; index < FLayers.Size(); ++index) {
        auto* layer = dynamic_cast<TLayer*>(FLayers.GetByIndex(index));
        if (!layer || !IBlockObject::IsBlockObject(layer, FaderLocation))
            continue;
        const std::uint32_t value = FirstSignalOf(*layer);
        // An address of 0 stands for a layer without signals, which has no users to move.
        if (value == 0)
            continue;
        // Taken as a plain number the id would match only the users of a range that begins
        // at address 0: the users of every other layer would keep the old signals.
        TAudioID first(value, TAudioID::DefaultFlags);
        first.ReInit(layer->GetProvider(0), value);
        FRememberedIDs.emplace_back(layer, first);
    }
}

void TFader::OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t /*newID*/)
{
    IBaseDevice* device = GetDevice();
    for (const auto& [layer, oldFirst] : FRememberedIDs) {
        IAudioIDProvider* range = layer->GetProvider(0);
        if (!device || !range)
            continue;
        // Read only now, when the range has its new address: if a layer's signals began at 100 and
        // now begin at 164, users of 100 are moved to 164.
        const TAudioID newFirst(range->GetDataAddr(), TAudioID::DefaultFlags);
        // The users whose ids point into the old range, then those whose ids point into none.
        (void)device->UpdateAudioID(oldFirst, newFirst);
        (void)device->UpdateAudioID(TAudioID(oldFirst.GetValue(), TAudioID::DefaultFlags),
                                    newFirst);
    }
    FRememberedIDs.clear();
}

}  // namespace Qvd_ns
