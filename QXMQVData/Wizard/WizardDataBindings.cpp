// The settings the wizard pages make through the wizard data: bus formats, properties of the
// objects the pages show, the device's selection source lists.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t StereoFormat = 1;
constexpr std::int32_t MonoFormat = 0;

IAudioID* BusSignal(ISumBus& bus, std::uint32_t index)
{
    TSignalProvidingObject* provider = bus.AsSignalProvider();
    return provider ? provider->GetAudioID(0, index) : nullptr;
}

}  // namespace

bool TWizardData::SetSumBusFormat(ISumBus* bus, std::int32_t format)
{
    if (!bus)
        return false;
    if (format == MonoFormat) {
        (void)bus->SetBusFormat(MonoFormat);
        return true;
    }
    if (format != StereoFormat)
        return true;
    IQVObject* source = nullptr;
    IBaseDevice* device = OwningDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* lists = audio ? audio->GetSelSourceLists() : nullptr;
    TBOBaseVector* vector = lists ? lists->AsVector() : nullptr;
    if (IAudioID* left = BusSignal(*bus, 0); left && vector) {
        const TAudioID signal(*left);
        for (std::uint32_t i = 0; i < vector->Size() && !source; ++i) {
            IBlockObject* entry = vector->GetByIndex(i);
            auto* list = TBlockObject::IsBlockObject(entry, __func__)
                             ? dynamic_cast<ISelSourceList*>(entry)
                             : nullptr;
            source = list ? list->FindSource(signal) : nullptr;
        }
    }
    (void)bus->SetBusFormat(StereoFormat);
    IAudioID* right = BusSignal(*bus, 1);
    if (source && right)
        (void)source->AsPropertyManager()->SetPropValue(u"SourceRight",
                                                        TAudioID(*right).GetValue());
    return true;
}

bool TWizardData::SetObjectIDProperty(IQVObject* object,
                                      Platform::UStringView name,
                                      IQXMClass* logicID)
{
    if (!object)
        return false;
    (void)object->AsPropertyManager()->SetPropValue(name, logicID);
    return true;
}

bool TWizardData::SetObjectValueProperty(IQVObject* object,
                                         Platform::UStringView name,
                                         std::int32_t number)
{
    if (!object)
        return false;
    (void)object->AsPropertyManager()->SetPropValue(name, number);
    return true;
}

bool TWizardData::SetObjectRefProperty(IQVObject* object,
                                       Platform::UStringView name,
                                       IQXMClass* value)
{
    if (!object)
        return false;
    (void)object->AsPropertyManager()->SetPropValue(name, value);
    return true;
}

bool TWizardData::ChangeSelectorSourceList(const TAudioID* id, std::uint32_t list, bool add)
{
    IBaseDevice* device = OwningDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!id || id->IsEmpty() || !audio)
        return false;
    if (add)
        audio->AddAudioIDToSelectorSourceList(*id, list);
    else
        audio->RemoveAudioIDFromSelectorSourceList(*id, list);
    return true;
}

}  // namespace Qvd_ns
