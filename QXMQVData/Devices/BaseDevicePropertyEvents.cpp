// What the device does when its properties change: the name check before "Name" changes, and
// the reference levels' headroom of the matching channels after a level changed.

#include <Platform/Text/CaseMapping.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/PropertyText.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <algorithm>
#include <cstdint>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Callbacks receive the device as an integer. The cast back adjusts no pointer, so the integer
// must have been made from a TBaseDevice pointer itself, not from a pointer to one of its other
// bases.
TBaseDevice* DeviceOf(std::uintptr_t self)
{
    return reinterpret_cast<TBaseDevice*>(self);
}

}  // namespace

// ---- Name check -------------------------------------------------------------------------

namespace {

// The filter of device names refuses a character for either check kind.
constexpr std::uint32_t NameCheckKind = 3;
constexpr char16_t RefusedCharReplacement = u'_';

}  // namespace

// Works on the text in place. The result is true only when the text was refused and ReplaceInvalid
// reports success, which tells NameChanging that it has to write the text back.
bool TBaseDevice::FilterName(Platform::UString& text)
{
    const ICharFilter& filter = CharFilterHostName();
    return !filter.IsTextAllowed(text.c_str(), NameCheckKind)
           && filter.ReplaceInvalid(text, RefusedCharReplacement);
}

// The new name passes three stages: replacing refused characters, the uniqueness test and, where
// streams exist, a question to the user. The outcome goes back to the setter through newValue,
// hence the const_cast there.
void TBaseDevice::NameChanging(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& oldValue,
                               const TQXMPropertyData& newValue,
                               std::int32_t phase)
{
    if (phase != 1)
        return;
    TBaseDevice* device = DeviceOf(self);
    // The setter compares its own copy of the new value with the old one afterwards: given
    // the old value back, it stores nothing and tells nobody.
    auto& value = const_cast<TQXMPropertyData&>(newValue);
    Platform::UString text = TextIn(newValue);
    // Filtering comes before the uniqueness test because a replacement can create a clash: if '/'
    // is refused, "Mix/1" becomes "Mix_1", which may already be in use.
    if (FilterName(text))
        value = TQXMPropertyData(text);
    if (!device->IsLabelUnique(text)) {
        (void)ShowProjectMessage(QV_MSG_LABEL_IN_USE, u"O");
        value = oldValue;
        return;
    }
    auto* ioConfig = dynamic_cast<IIOConfig*>(device->FIOConfig.get());
    if (!ioConfig)
        return;
    TObjectsList streams(u"BDBfrLblChngIOLst", nullptr);
    (void)ioConfig->ListObjectsOfKind(IIOConfig::KindAES67Stream, streams, true);
    const Platform::UString oldText = TextIn(oldValue);
    // The question is put only for a real rename with streams present. A first name, or one that
    // equals the old one after filtering, goes through without it.
    if (streams.Count() == 0 || oldText.empty() || oldText == text)
        return;
    // Anything but Yes counts as a refusal and brings the old name back.
    if (ShowProjectMessage(QV_MSG_DEVICE_NAME_STREAMS, u"YN") != Platform::Ui::MessageAnswerYes)
        value = oldValue;
}

void TBaseDevice::LevelChanged(std::uintptr_t self,
                               IQXMProperty* property,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& newValue,
                               std::int32_t phase)
{
    // ApplyLevelToChannel reads the level from the device's properties again instead of taking
    // newValue, so this must run in a phase where the new value is already stored.
    if (phase != 2 || !property)
        return;
    TBaseDevice* device = DeviceOf(self);
    // Property names match without regard to case.
    const Platform::UString name = Platform::UpperCase(property->GetInfo().GetName());
    // The names compared here must be upper case. A property other than these two is handled as
    // the analogue level, so registering this handler for a further property needs a branch of its
    // own.
    if (name == u"LEVELR128")
        device->ApplyLevelToLevelDetectors(static_cast<std::int8_t>(newValue.AsInt()));
    else
        device->ApplyLevelToUnits(name == u"LEVELDIGT");
}

// ---- Level updates -----------------------------------------------------------------------

namespace {

constexpr std::uint32_t IOChannelKind = 0xC0000001;
constexpr std::int32_t LevelDetectCorrelationMode = 2;
// Lower limit for the MaxDBU group alone; the other groups are not held to it.
constexpr std::int32_t HeadroomFloor = -6;

// Digital takes its level from "LevelDigt", Analogue and MaxDBU both from "LevelAnlg". None leaves
// the channel's headroom untouched.
enum class TLevelGroup
{
    None,
    Digital,
    Analogue,
    MaxDBU,
};

// The I/O types of the hardware constants by the level that applies to them.
struct TIOTypeLevel
{
    std::int32_t IOType;
    TLevelGroup Group;
};
// A type that is not listed, such as 8 or 29, belongs to no group. Neither does 0, the value
// IntValue gives for a channel without a readable "IOType".
constexpr TIOTypeLevel IOTypeLevels[] = {
    {1, TLevelGroup::Digital},  {2, TLevelGroup::Digital},   {3, TLevelGroup::Analogue},
    {4, TLevelGroup::Analogue}, {5, TLevelGroup::Analogue},  {6, TLevelGroup::Analogue},
    {7, TLevelGroup::Analogue}, {12, TLevelGroup::Digital},  {13, TLevelGroup::Digital},
    {14, TLevelGroup::Digital}, {15, TLevelGroup::Digital},  {16, TLevelGroup::Digital},
    {17, TLevelGroup::MaxDBU},  {18, TLevelGroup::Digital},  {19, TLevelGroup::Digital},
    {20, TLevelGroup::Digital}, {21, TLevelGroup::Digital},  {22, TLevelGroup::Digital},
    {23, TLevelGroup::Digital}, {24, TLevelGroup::Analogue}, {25, TLevelGroup::Analogue},
    {26, TLevelGroup::Digital}, {27, TLevelGroup::Analogue}, {28, TLevelGroup::Analogue},
    {36, TLevelGroup::Digital}, {37, TLevelGroup::Digital},
};

TLevelGroup LevelGroupOf(std::int32_t ioType)
{
    for (const TIOTypeLevel& entry : IOTypeLevels) {
        if (entry.IOType == ioType)
            return entry.Group;
    }
    return TLevelGroup::None;
}

// A property that cannot be read counts as 0, so callers can't tell it from a stored 0.
std::int32_t IntValue(TQXMPropertyManager& manager, Platform::UStringView name)
{
    TQXMPropertyData value;
    return manager.GetPropertyValue(name, value) ? value.AsInt() : 0;
}

}  // namespace

// Returns true only if the stored headroom really changed; a channel without a group and an
// unchanged value both give false.
bool TBaseDevice::ApplyLevelToChannel(IQXMClass& channel, IIOUnit& unit)
{
    auto* values = dynamic_cast<TQXMPropertyManager*>(&channel);
    if (!values)
        return false;
    const TLevelGroup group = LevelGroupOf(IntValue(*values, u"IOType"));
    if (group == TLevelGroup::None)
        return false;
    const auto level = static_cast<std::int8_t>(
        IntValue(*this, group == TLevelGroup::Digital ? u"LevelDigt" : u"LevelAnlg"));
    std::int32_t headroom = level;
    if (group == TLevelGroup::Analogue) {
        const auto maxLevel = static_cast<std::int8_t>(IntValue(*values, u"MaxLevel"));
        // The distance below the channel's maximum, never above 0: level -10 with maximum 4 gives
        // -14, level 6 with maximum 4 gives 0.
        headroom = level < maxLevel ? level - maxLevel : 0;
    } else if (group == TLevelGroup::MaxDBU) {
        IQVObject* unitObject = unit.AsQVO();
        if (!unitObject)
            return false;
        const std::int32_t maxIn = IntValue(*unitObject->AsPropertyManager(), u"MaxLevelIn");
        const std::int32_t maxDBU = unitObject->GetConst(u"RESOURCE.MAX_DBU", nullptr, 0);
        // Level and input maximum together may not exceed the unit's limit. With level 4 and maxIn
        // 20, a limit of 22 cuts the level to 2, and a limit of 10 gives -10, which the floor
        // raises to -6.
        const std::int32_t value = level + maxIn > maxDBU ? maxDBU - maxIn : level;
        headroom = std::max(value, HeadroomFloor);
    }
    return values->SetPropValue(u"Headroom", static_cast<char>(headroom)) == prChanged;
}

void TBaseDevice::ApplyLevelToUnits(bool digital)
{
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        auto* unit = dynamic_cast<IIOUnit*>(FIOUnits.GetByIndex(index));
        if (!unit)
            continue;
        TObjectsList channels(digital ? u"BDLvlDigtChngCNs" : u"BDLvlAnaChngCNs", nullptr);
        (void)unit->ListChannelsOfKind(IOChannelKind, channels);
        for (const TListObject& entry : channels) {
            IQXMClass* channel = entry.GetObject<IQXMClass>();
            auto* values = dynamic_cast<TQXMPropertyManager*>(channel);
            if (!values)
                continue;
            // Types of the MaxDBU group run in the analogue pass, as they use that level. Types
            // without a group land there too, but ApplyLevelToChannel turns them away.
            const bool isDigital =
                LevelGroupOf(IntValue(*values, u"IOType")) == TLevelGroup::Digital;
            if (isDigital == digital)
                (void)ApplyLevelToChannel(*channel, *unit);
        }
    }
}

// The level comes as an argument here, unlike in ApplyLevelToUnits. Detectors in another mode keep
// their correlation value.
void TBaseDevice::ApplyLevelToLevelDetectors(std::int8_t level)
{
    ILogic* logic = GetLogic();
    if (!logic)
        return;
    TObjectsList detectors;
    (void)logic->ListLevelDetectors(detectors);
    for (const TListObject& entry : detectors) {
        auto* values = dynamic_cast<TQXMPropertyManager*>(entry.GetObject<IQXMClass>());
        if (values && IntValue(*values, u"Mode") == LevelDetectCorrelationMode)
            (void)values->SetPropValue(u"Correlation", static_cast<char>(level));
    }
}

}  // namespace Qvd_ns
