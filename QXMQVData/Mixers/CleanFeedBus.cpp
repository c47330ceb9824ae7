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
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>

namespace Qvd_ns {

using namespace Bo_ns;

TCleanFeedBus::TCleanFeedBus(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
{
    SetClassID(&ClassID_TCleanFeedBus, TQXMVarParam());
    SetElemName(u"CLEANFEED");
    AddFixedProperties();
}

TCleanFeedBus::~TCleanFeedBus() = default;

std::unique_ptr<IQXMClass> TCleanFeedBus::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCleanFeedBus>(parent, 0);
}

void TCleanFeedBus::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp mixerType(u"QV5_MIXER", this, source);
    const ttyp channelType(u"QV5_FADERCHS_CF", this, source);
    const ttyp busType(u"QV5_BUS_TYPE", this, source);
    const ttyp* labelType = GetObjectLabelType();
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    struct TRow
    {
        const char16_t* Name;
        const ttyp* Type;
        tstor Storage;
    };
    const TRow rows[] = {
        {u"MixerID", &mixerType, tstor(&MixerIDByte(), 0, 8)},
        {u"CFSource", &channelType, tstorProperty()},
        {u"BusType", &busType, tstor(&FBusType, 0, 8)},
        {u"Stereo", &ttypUInt8(), tstor(&FStereo, 0, 8)},
        {u"Label", labelType, tstor(label)},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a bus made alone) the property is left out.
        if (!row.Type || row.Type->GetTypeCode() == Platform::VT_EMPTY)
            continue;
        if (row.Type == labelType && !label)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, *row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TCleanFeedBus::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

IFaderCh* TCleanFeedBus::GetCFSource()
{
    TQXMPropertyData value;
    if (!GetPropertyValue(u"CFSource", value))
        return nullptr;
    auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject());
    if (!reference || !reference->IsAssigned())
        return nullptr;
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* channels = audio ? audio->GetFaderChs() : nullptr;
    return channels ? dynamic_cast<IFaderCh*>(channels->AsVector()->GetByID(reference->GetID()))
                    : nullptr;
}

bool TCleanFeedBus::SetCFSource(std::uint32_t channelID)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(u"CFSource", value))
        return false;
    auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject());
    return reference && reference->SetID(channelID, true);
}

bool TCleanFeedBus::SetMixerID(std::uint8_t mixer)
{
    return SetPropValue(u"MixerID", static_cast<unsigned char>(mixer)) >= 0;
}

void TCleanFeedBus::SetStereo(bool stereo)
{
    (void)SetPropValue(u"Stereo", static_cast<unsigned char>(stereo ? 1 : 0));
}

}  // namespace Qvd_ns
