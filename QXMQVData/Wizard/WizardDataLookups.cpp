// What the wizard data reads from the database's "WIZARDTYPE" defines and key terms for its
// wizard mode, and what it answers about the units it holds.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

using WizardConfig::PartTypeCore2471;
using WizardConfig::WizardNameSpace;
constexpr char16_t TFTPortType[] = u"TFTPort_MultiIOMod_Type";
constexpr char16_t NoMultiIOName[] = u"<Its NOT a multiIO-unit number>";

std::uint32_t Positive(std::int32_t value)
{
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

IHWInfoDB* TWizardData::GetHWInfoDB() const
{
    return OwningDevice() ? Hwinfo_ns::GlobalHWInfoDB() : nullptr;
}

std::uint32_t TWizardData::ModePort(std::uint8_t mode, Platform::UStringView name) const
{
    IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return 0;
    const Platform::UString define =
        Platform::Format(u"WizMode%d_", int{mode}) + Platform::UString(name);
    return Positive(database->GetConstPort(define, WizardNameSpace));
}

std::uint32_t TWizardData::DefinedNumber(Platform::UStringView name) const
{
    IHWInfoDB* database = GetHWInfoDB();
    const TResourceValue number = database ? database->GetConstByName(name) : TResourceValue{};
    return IsDefinedResourceValue(number) ? Positive(number.Value) : 0;
}

std::uint32_t TWizardData::GetModIOMaxNumber(std::uint8_t mode)
{
    return DefinedNumber(Platform::Format(u"WIZARDTYPE.WizMode%d_ModIO_MAXNUMBER",
                                          int{mode != 0 ? mode : FWizMode}));
}

std::uint32_t TWizardData::GetModIOPort(std::uint32_t number, bool internal, std::uint8_t mode)
{
    if (number == 0)
        return 0;
    const Platform::UString name =
        Platform::Format(internal ? u"ModIO_Intern_%d" : u"ModIO_%d", static_cast<int>(number));
    return ModePort(mode != 0 ? mode : FWizMode, name);
}

std::uint32_t TWizardData::GetFaderModuleMaxNumber(std::uint8_t mode)
{
    return DefinedNumber(Platform::Format(u"WIZARDTYPE.WizMode%d_ModFader_MAXNUMBER",
                                          int{mode != 0 ? mode : FWizMode}));
}

std::uint32_t TWizardData::GetFaderModulePort(std::uint32_t number)
{
    return number == 0
               ? 0
               : ModePort(FWizMode, Platform::Format(u"ModFader_%d", static_cast<int>(number)));
}

std::uint32_t TWizardData::GetTFTPort()
{
    return ModePort(FWizMode, u"TFT");
}

std::uint8_t TWizardData::GetCoreTypeWizMode(std::uint32_t partType)
{
    ResolveWizardObjects();
    for (std::uint32_t i = 0; i < FCoreTypeModes.Count(); ++i) {
        if (static_cast<std::uint32_t>(FCoreTypeModes[i].GetID()) == partType)
            return static_cast<std::uint8_t>(FCoreTypeModes[i].GetData());
    }
    return 0;
}

bool TWizardData::IsWizardPartType(std::uint32_t partType)
{
    for (const char16_t* name : {u"FaderType", u"MultiIOModule_1_Type", u"MultiIOModule_2_Type",
                                 u"MultiIOModule_3_Type", TFTPortType}) {
        if (NumberOf(name) == partType)
            return true;
    }
    return (FCoreUnit && FCoreUnit->GetTypeID() == partType)
           || (FCentralModule && FCentralModule->GetTypeID() == partType);
}

std::uint32_t TWizardData::CountMultiIOUnits()
{
    std::uint32_t count = 0;
    for (const IIOUnit* unit : FMultiIOUnits)
        count += unit != nullptr ? 1 : 0;
    return count;
}

bool TWizardData::IsLastFaderModuleOnMultiIO()
{
    if (!FCoreUnit)
        return false;
    const IIOUnit* last = UnitAtCorePort(GetFaderModulePort(GetFaderModuleMaxNumber()));
    return last != nullptr && GetMultiIONumberOfUnit(last) != 0;
}

bool TWizardData::IsDSPController2471()
{
    return NumberOf(u"DSPControllerType") == PartTypeCore2471;
}

bool TWizardData::HasNoTFTPortMultiIO()
{
    return NumberOf(TFTPortType) == 0;
}

bool TWizardData::IsDSPController2471Or2486()
{
    const std::uint32_t core = NumberOf(u"DSPControllerType");
    return core == PartTypeCore2471 || core == PartTypeCore2486;
}

bool TWizardData::IsFaderModuleUnit(const IIOUnit* unit) const
{
    if (!unit)
        return false;
    for (const IIOUnit* module : FFaderModules) {
        if (module == unit)
            return true;
    }
    return false;
}

std::uint32_t TWizardData::ClearTFTPortMultiIOType()
{
    (void)SetPropValue(TFTPortType, std::uint32_t{0});
    return 0;
}

IIOUnit* TWizardData::GetMultiIOUnit(std::uint32_t number)
{
    return number == 0 || number > FMultiIOUnits.size() ? nullptr : FMultiIOUnits[number - 1];
}

IIOUnit* TWizardData::GetInternalMultiIOUnit(std::uint32_t number)
{
    return UnitAtCorePort(GetModIOPort(number, true));
}

std::uint32_t TWizardData::GetMultiIONumberOfUnit(const IIOUnit* unit) const
{
    if (!unit)
        return 0;
    for (std::size_t i = 0; i < FMultiIOUnits.size(); ++i) {
        if (FMultiIOUnits[i] == unit)
            return static_cast<std::uint32_t>(i + 1);
    }
    return 0;
}

std::uint32_t TWizardData::GetMultiIONumberOfProperty(Platform::UStringView name)
{
    const Platform::UString upper = Platform::UpperCase(name);
    if (upper == u"MULTIIOMODULE_1_TYPE")
        return 1;
    if (upper == u"MULTIIOMODULE_2_TYPE")
        return 2;
    if (upper == u"MULTIIOMODULE_3_TYPE")
        return 3;
    if (upper != Platform::UpperCase(TFTPortType) || !GetHWInfoDB())
        return 0;
    // The box at the TFT port keeps its number; an empty TFT port takes the highest one.
    if (const IIOUnit* unit = UnitAtCorePort(GetTFTPort()))
        return GetMultiIONumberOfUnit(unit);
    return GetModIOMaxNumber();
}

std::uint32_t TWizardData::GetFirstFreeMultiIONumber()
{
    if (!FCoreUnit)
        return 0;
    const std::uint32_t last = GetModIOMaxNumber();
    for (std::uint32_t i = 1; i <= last; ++i) {
        const std::uint32_t port = GetModIOPort(i);
        if (port != 0 && !FCoreUnit->GetConnectedUnit(port))
            return i;
    }
    return 0;
}

Platform::UString TWizardData::GetMultiIOTypePropertyName(std::uint32_t number, std::uint8_t mode)
{
    if (number != 0 && number == GetModIOMaxNumber(mode) && IsDSPController2471Or2486())
        return TFTPortType;
    switch (number) {
    case 1:
        return u"MultiIOModule_1_Type";
    case 2:
        return u"MultiIOModule_2_Type";
    case 3:
        return u"MultiIOModule_3_Type";
    default:
        return NoMultiIOName;
    }
}

}  // namespace Qvd_ns
