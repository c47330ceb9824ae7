// The settings the wizard pages make through the wizard data: bus formats, properties of the
// objects the pages show, the device's selection source lists.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/OFCondition.h>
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

// Index 0 is read as the left signal and 1 as the right by SetSumBusFormat. The answer is null
// when the bus offers no signal provider, so callers test it before use.
IAudioID* BusSignal(ISumBus& bus, std::uint32_t index)
{
    TSignalProvidingObject* provider = bus.AsSignalProvider();
    return provider ? provider->GetAudioID(0, index) : nullptr;
}

constexpr std::uint32_t DeviceShift = 24;
// Keeps a term's id out of the device byte: only its low 24 bits enter a packed logic ID.
constexpr std::uint32_t TermIDMask = 0x00FFFFFF;

/// The packed value of an ID property: an ID object's value, else the number.
std::uint32_t IDValue(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!object.AsPropertyManager()->GetPropertyValue(name, value))
        return 0;
    // The property may hold an ID object or a plain number. The object kinds are tried first,
    // since their packed value comes from GetValue and not from a numeric conversion.
    if (auto* logic = dynamic_cast<ILogicID*>(value.AsObject()))
        return logic->GetValue();
    if (auto* audio = dynamic_cast<IAudioID*>(value.AsObject()))
        return audio->GetValue();
    // An empty variant counts as 0, the same answer as for a property that cannot be read.
    return value.GetVarType() == Platform::VT_EMPTY ? 0 : value.AsUInt();
}

// A term's ID serves as an input index or as the low part of a logic ID, depending on its place in
// the keyword's list. A negative ID would wrap to a very large index, which the bounds check in
// InputOf turns down.
std::uint32_t IndexOf(const TListObject& term)
{
    return static_cast<std::uint32_t>(term.GetID());
}

/// The input of the logic function; 0 beyond its inputs.
std::uint32_t InputOf(ILogicFct& function, std::uint32_t index, bool& exists)
{
    auto* concrete = dynamic_cast<TLogicFct*>(&function);
    // Reported separately because a returned 0 is ambiguous: it can be an existing input with the
    // empty ID or an input that is not there.
    exists = concrete && index < concrete->Sources().Size();
    return exists ? concrete->Sources()[index].GetValue() : 0;
}

}  // namespace

std::uint32_t TWizardData::ResolveTermLogicID(const TListObject& term)
{
    IBlockObject* object = ObjectAtPath(term.GetCaption());
    if (auto* condition = dynamic_cast<IOFCondition*>(object); condition && condition->AsQVO())
        return IDValue(*condition->AsQVO(), TOFCondition::ConditionName);
    IBaseDevice* device = OwningDevice();
    IBlockObject* deviceObject = device && device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    const std::uint32_t number = deviceObject ? deviceObject->GetID() & 0xFF : 0;
    // For example, device ID 3 and term id 0x105 give 0x03000105. Without a device the top byte is
    // 0 and the term's id stands alone.
    return number << DeviceShift | (IndexOf(term) & TermIDMask);
}

// The first term's path decides how the rest is read. A condition answers by itself; a logic
// function needs a second term, whose ID is the input index. Anything else gives 0.
std::uint32_t TWizardData::GetKeywordLogicID(Platform::UStringView keyword)
{
    const TObjectsList terms = KeyTerms(keyword);
    if (terms.Count() == 0)
        return 0;
    IBlockObject* object = ObjectAtPath(terms[0].GetCaption());
    if (auto* condition = dynamic_cast<IOFCondition*>(object); condition && condition->AsQVO())
        return IDValue(*condition->AsQVO(), TOFCondition::ConditionName);
    auto* function = dynamic_cast<ILogicFct*>(object);
    if (!function || terms.Count() < 2)
        return 0;
    bool exists = false;
    return InputOf(*function, IndexOf(terms[1]), exists);
}

std::uint32_t TWizardData::GetKeywordAudioID(Platform::UStringView keyword)
{
    const TObjectsList terms = KeyTerms(keyword);
    auto* condition = terms.Count() > 0
                          ? dynamic_cast<IOFCondition*>(ObjectAtPath(terms[0].GetCaption()))
                          : nullptr;
    return condition && condition->AsQVO() ? IDValue(*condition->AsQVO(), TOFCondition::Source1Name)
                                           : 0;
}

bool TWizardData::SetKeywordAudioID(Platform::UStringView keyword, std::uint32_t audioID)
{
    const TObjectsList terms = KeyTerms(keyword);
    // ID 0 is refused, so this call cannot be used to clear a source.
    if (terms.Count() == 0 || audioID == 0)
        return false;
    auto* condition = dynamic_cast<IOFCondition*>(ObjectAtPath(terms[0].GetCaption()));
    if (!condition || !condition->AsQVO())
        return false;
    (void)condition->AsQVO()->AsPropertyManager()->SetPropValue(TOFCondition::Source1Name, audioID);
    // True means that a condition was found; the result of the property write is not passed on.
    return true;
}

// Unlike GetKeywordLogicID, which looks at the first target only, this writes the same ID to each
// condition and function input that the terms name.
bool TWizardData::SetKeywordLogicID(Platform::UStringView keyword, std::uint32_t logicID)
{
    const TObjectsList terms = KeyTerms(keyword);
    bool set = false;
    for (std::uint32_t i = 0; i < terms.Count(); ++i) {
        IBlockObject* object = ObjectAtPath(terms[i].GetCaption());
        if (auto* condition = dynamic_cast<IOFCondition*>(object);
            condition && condition->AsQVO()) {
            (void)condition->AsQVO()->AsPropertyManager()->SetPropValue(TOFCondition::ConditionName,
                                                                        logicID);
            set = true;
        } else if (auto* function = dynamic_cast<ILogicFct*>(object);
                   function && i + 1 < terms.Count()) {
            (void)function->SetSource(IndexOf(terms[i + 1]), logicID);
            set = true;
            // The term after a function is its input index and not a path, so it is stepped over
            // together with the loop's own increment.
            ++i;
        }
    }
    return set;
}

// Compares the first target with the logic ID its terms describe. A condition reads the terms as
// path, wanted ID; a function as path, input index, wanted ID.
bool TWizardData::IsKeywordLogicConnected(Platform::UStringView keyword)
{
    const TObjectsList terms = KeyTerms(keyword);
    if (terms.Count() == 0)
        return false;
    IBlockObject* object = ObjectAtPath(terms[0].GetCaption());
    if (auto* condition = dynamic_cast<IOFCondition*>(object); condition && condition->AsQVO()) {
        if (terms.Count() < 2)
            return false;
        const std::uint32_t wanted = ResolveTermLogicID(terms[1]);
        // The test against 0 matters: without it an unresolved term would count as connected to an
        // empty condition.
        return wanted != 0 && wanted == IDValue(*condition->AsQVO(), TOFCondition::ConditionName);
    }
    auto* function = dynamic_cast<ILogicFct*>(object);
    if (!function || terms.Count() < 3)
        return false;
    const std::uint32_t wanted = ResolveTermLogicID(terms[2]);
    bool exists = false;
    const std::uint32_t input = InputOf(*function, IndexOf(terms[1]), exists);
    return wanted != 0 && exists && input == wanted;
}

// Reads the terms as consecutive groups: two for a condition (path, logic ID), three for a
// function (path, input index, logic ID). Disconnecting walks the same groups and writes 0.
bool TWizardData::ConnectKeywordLogic(Platform::UStringView keyword, bool connect)
{
    const TObjectsList terms = KeyTerms(keyword);
    bool result = false;
    std::uint32_t i = 0;
    while (i < terms.Count()) {
        IBlockObject* object = ObjectAtPath(terms[i].GetCaption());
        if (auto* condition = dynamic_cast<IOFCondition*>(object);
            condition && condition->AsQVO()) {
            // A group cut short at the end of the list has no ID term, so 0 is written even when
            // connecting.
            const std::uint32_t id =
                connect && i + 1 < terms.Count() ? ResolveTermLogicID(terms[i + 1]) : 0;
            result = condition->AsQVO()->AsPropertyManager()->SetPropValue(
                         TOFCondition::ConditionName, id)
                     >= 0;
            i += 2;
        } else if (auto* function = dynamic_cast<ILogicFct*>(object);
                   function && i + 1 < terms.Count()) {
            const std::uint32_t id =
                connect && i + 2 < terms.Count() ? ResolveTermLogicID(terms[i + 2]) : 0;
            // Only the existence of the input is wanted here; its present value is dropped.
            bool exists = false;
            (void)InputOf(*function, IndexOf(terms[i + 1]), exists);
            result = exists;
            (void)function->SetSource(IndexOf(terms[i + 1]), id);
            // With a function at position 0, its index is at 1 and its logic ID at 2, so the next
            // group starts at 3.
            i += 3;
        } else {
            // A term that names no usable target is passed over alone, and the next one is tried
            // as the start of a group.
            ++i;
        }
    }
    return result;
}

bool TWizardData::SetSumBusFormat(ISumBus* bus, std::int32_t format)
{
    if (!bus)
        return false;
    if (format == MonoFormat) {
        (void)bus->SetBusFormat(MonoFormat);
        return true;
    }
    // Any format other than 0 and 1 leaves the bus as it is but still answers true.
    if (format != StereoFormat)
        return true;
    IQVObject* source = nullptr;
    IBaseDevice* device = OwningDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* lists = audio ? audio->GetSelSourceLists() : nullptr;
    TBOBaseVector* vector = lists ? lists->AsVector() : nullptr;
    // The selection source is looked up by the left signal, copied into a local ID, before the bus
    // format changes.
    if (IAudioID* left = BusSignal(*bus, 0); left && vector) {
        const TAudioID signal(*left);
        for (std::uint32_t i = 0; i < vector->Size() && !source; ++i) {
            IBlockObject* entry = vector->GetByIndex(i);
            // The entry is checked before the dynamic_cast, because the cast itself already reads
            // the object.
            auto* list = TBlockObject::IsBlockObject(entry, __func__)
                             ? dynamic_cast<ISelSourceList*>(entry)
                             : nullptr;
            source = list ? list->FindSource(signal) : nullptr;
        }
    }
    (void)bus->SetBusFormat(StereoFormat);
    // The right signal is asked for only after the bus has been switched to stereo. If it or the
    // source is missing, the format change stands and no pair is made.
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
    // An empty ID is refused like a null one, and a device without audio part has no lists to
    // change.
    if (!id || id->IsEmpty() || !audio)
        return false;
    if (add)
        audio->AddAudioIDToSelectorSourceList(*id, list);
    else
        audio->RemoveAudioIDFromSelectorSourceList(*id, list);
    // Tells that the request was handed on, not that the list really changed.
    return true;
}

}  // namespace Qvd_ns
