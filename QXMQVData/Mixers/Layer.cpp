#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The layer's signals: a stereo pair of the pre-fader kind.
constexpr std::uint32_t LayerSignalKind = 15;
constexpr std::uint32_t LayerFormatStereo = 1;
constexpr std::uint32_t LayerSignalCount = 2;

IItemIDRefBase* LayerReference(TQVObject& object, const char16_t* name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

}  // namespace

TLayer::TLayer(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
    , TSignalProvidingObject(this, {})
    , FPluginIDs(this, PluginIDsID, u"DSPPluginID", 0)
{
    SetClassID(&ClassID_TLayer, TQXMVarParam());
    SetElemName(u"LAYER");
    AddFixedProperties();
}

TLayer::~TLayer() = default;

std::unique_ptr<IQXMClass> TLayer::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLayer>(parent, 0);
}

void TLayer::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp channelType(u"QV5_FADERCHS_ALL", this, source);
    const ttyp insertType(u"QV5_AUDIOID", this, source);
    for (const auto& [name, type] :
         {std::pair<const char16_t*, const ttyp*>{u"FaderChID", &channelType},
          {u"InsertSource", &insertType}}) {
        // Without the project's value types (a layer made alone) the property is left out.
        if (type->GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(name, *type, tstorProperty(), taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TLayer::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    IBlockObject* plugins = &FPluginIDs;
    (void)filter->DoIONamedBO(u"&DSPPluginIDs", plugins, PluginIDsID);
}

void TLayer::SetDefaults()
{
    const TAudioIDCreationInfo info(LayerSignalKind, LayerFormatStereo, LayerSignalCount, false);
    GetProviderList().Update(std::span(&info, 1), GetDevice());
}

void TLayer::Reset()
{
    GetProviderList().Clear();
}

IFader* TLayer::GetFader()
{
    IBlockObject* layers = GetParent();
    return layers ? dynamic_cast<IFader*>(layers->GetParent()) : nullptr;
}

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
    if (reference->GetID() == channelID && reference->IsAssigned())
        return true;
    return reference->SetID(channelID, true);
}

void TLayer::CopyDSPPluginIDs(const TLayer& source)
{
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&FPluginIDs, u"UpdatePoolProcessings", u"", u"");
    FPluginIDs.CopyFrom(&source.FPluginIDs);
}

}  // namespace Qvd_ns
