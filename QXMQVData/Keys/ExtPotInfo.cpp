/*
 * Collects what has to be written about a controlled pot beside its id, and writes it in a form
 * that depends on the pot's kind. The constructor registers four properties over plain members and
 * then fills those members from the pot id. A channel pot yields the id of its fader channel; a
 * layer-fader pot yields a mixer number and the fader layer's place within that mixer. Other kinds
 * keep their type but write nothing.
 */
#include "ExtPotInfo.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The place (from 0) of the layer among the mixer's faders' layers; 0 when it has none.
std::uint16_t LayerFaderNumber(IVirtualMixer& mixer, TLayer& layer)
{
    IFader* fader = layer.GetFader();
    std::uint32_t layerIndex = 0;
    // Here k counts fader layers across the whole mixer, so both the fader and the layer index
    // must match. With the pairs (A,0), (A,1), (B,0), layer 0 of fader B gets 2. The walk ends at
    // the first null fader.
    for (std::uint32_t k = 0; IFader* each = mixer.GetFaderOfLayer(k, layerIndex); ++k) {
        if (each == fader && layerIndex == layer.GetID())
            return static_cast<std::uint16_t>(k);
    }
    return 0;
}

}  // namespace

TExtPotInfo::TExtPotInfo(IBlockObject* parent, std::uint32_t childIndex, const IPotID* potID)
    : TQVObject(parent, childIndex, false, 0)
{
    SetClassID(&ClassID_TExtPotInfo, TQXMVarParam());
    TQXMPropertyInfoTypesEx properties[] = {
        {u"Type", ttyp(Platform::VT_UI1, 0u, 0u, 255u), tstor(&FType, 0, 8), taccReadWrite(),
         tpresDefault()},
        {u"ChannelID", ttyp(Platform::VT_UI2, 0u, 0u, 65535u), tstor(&FChannelID, 0, 16),
         taccReadWrite(), tpresDefault()},
        {u"LFaderID", ttyp(Platform::VT_UI2, 0u, 0u, 65535u), tstor(&FLFaderID, 0, 16),
         taccReadWrite(), tpresDefault()},
        {u"MixerID", ttyp(Platform::VT_UI1, 0u, 0u, 255u), tstor(&FMixerID, 0, 8), taccReadWrite(),
         tpresDefault()},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, FixedGroupName);
    // Comes after the registration and overwrites the members' initial zeros; a null id, as Create
    // passes, leaves them in place.
    InitFromPotID(potID);
}

TExtPotInfo::~TExtPotInfo() = default;

std::unique_ptr<IQXMClass> TExtPotInfo::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TExtPotInfo>(parent, 0, nullptr);
}

void TExtPotInfo::InitFromPotID(const IPotID* potID)
{
    if (!potID)
        return;
    IPotProviderID* provider = potID->FindProvider();
    // The kind is known even when no provider is found, because the pot id carries one itself. In
    // that case only FType is set and the other members keep their values.
    FType = provider ? provider->GetKind() : potID->GetProviderKind();
    IQVObject* owner = provider ? provider->GetOwner() : nullptr;
    if (!provider)
        return;
    if (FType == ChannelPot) {
        if (auto* channel = dynamic_cast<IFaderCh*>(owner))
            FChannelID = static_cast<std::uint16_t>(channel->AsQVO()->AsBO()->GetID());
    } else if (FType == LayerFaderPot) {
        // Without an owner the device still comes from the pot id, but there is no layer then, so
        // the result is NoMixerID and layer fader 0.
        IBaseDevice* device = owner ? owner->GetDevice() : potID->GetDevice();
        InitLayerFader(owner ? owner->AsBO() : nullptr, device);
    }
}

void TExtPotInfo::InitLayerFader(IBlockObject* owner, IBaseDevice* device)
{
    auto* layer = dynamic_cast<TLayer*>(owner);
    IFaderCh* channel = layer && device ? layer->GetFaderCh() : nullptr;
    // The mixer number must be settled first, since the next line looks up the mixer by it. An
    // owner that is no layer, a missing device or a layer without channel gives 255.
    FMixerID = channel ? channel->GetMixerNumber() : NoMixerID;
    IVirtualMixer* mixer = device ? device->GetVirtualMixer(FMixerID) : nullptr;
    FLFaderID = mixer && layer ? LayerFaderNumber(*mixer, *layer) : 0;
}

void TExtPotInfo::DoIOObject(TBlockFilter*& filter)
{
    if (FType != ChannelPot && FType != LayerFaderPot)
        return;
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    // The filter works on a signed local. It is copied back before the branch below, so that the
    // choice of values follows the type the filter left there.
    int type = static_cast<std::int32_t>(FType);
    (void)filter->DoIO(u"Type", type);
    FType = static_cast<std::uint32_t>(type);
    if (FType == ChannelPot) {
        (void)filter->DoIO(u"ChannelID", FChannelID);
    } else {
        (void)filter->DoIO(u"LFaderID", FLFaderID);
        (void)filter->DoIO(u"MixerID", FMixerID);
    }
}

}  // namespace Qvd_ns
