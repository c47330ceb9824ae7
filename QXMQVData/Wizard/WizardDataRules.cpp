// The rules that tie the wizard data's properties to the device and its configuration helper.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <cstdio>
#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t TFTPortMode = 7;
/// The id scheme of the control-unit modes the database lists.
constexpr std::uint32_t CUModeScheme = 121;

WizardModuleCode CodeOf(const TQXMVarParam& params)
{
    return static_cast<WizardModuleCode>(params.Count() > 0 ? params[0].AsUChar() : 0);
}

IItemIDRefBase* ItemReference(const TQXMPropertyData& value)
{
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

/// The number a value stands for: an item reference's id, else the value itself.
std::uint32_t NumberOfValue(const TQXMPropertyData& value)
{
    if (IItemIDRefBase* reference = ItemReference(value))
        return reference->GetID();
    switch (value.GetVarType()) {
    case Platform::VT_EMPTY:
    case Platform::VT_USERDEFINED:
        return 0;
    default:
        return value.AsUInt();
    }
}

/// A refused change: the proposed value becomes the current one again.
void Refuse(const TQXMPropertyData& oldValue, const TQXMPropertyData& newValue)
{
    const_cast<TQXMPropertyData&>(newValue).CopyFrom(oldValue, false);
}

std::u16string Format(const char* format, int first, int second)
{
    char text[96];
    (void)std::snprintf(text, sizeof text, format, first, second);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::uint32_t TWizardData::NumberOf(Platform::UStringView name)
{
    TQXMPropertyData value;
    return GetPropertyValue(name, value) ? NumberOfValue(value) : 0;
}

IIOUnit* TWizardData::UnitAtCorePort(std::uint32_t port) const
{
    return FCoreUnit && port != 0 ? FCoreUnit->GetConnectedUnit(port) : nullptr;
}

// ---- Module flags -------------------------------------------------------------------------

/// The optional audio modules: their reference in the wizard data and their option.
struct TWizardData::TAudioModule
{
    WizardModuleCode Code;
    IIOUnit* TWizardData::*Unit;
    bool (IWizardConfigHelper::*Option)(bool);
};

const TWizardData::TAudioModule* TWizardData::FindAudioModule(WizardModuleCode code)
{
    static const TAudioModule modules[] = {
        {WizardModuleCode::MADI, &TWizardData::FMADIModule, &IWizardConfigHelper::SetMADIOption},
        {WizardModuleCode::Gigabit, &TWizardData::FGigabitModule,
         &IWizardConfigHelper::SetGigabitAudioOption},
        {WizardModuleCode::Dante, &TWizardData::FDanteModule,
         &IWizardConfigHelper::SetDanteAudioOption},
        {WizardModuleCode::USB16, &TWizardData::FUSB16Module,
         &IWizardConfigHelper::SetUSB16AudioOption},
        {WizardModuleCode::AES67, &TWizardData::FAES67Module,
         &IWizardConfigHelper::SetAES67AudioOption},
    };
    for (const TAudioModule& module : modules) {
        if (module.Code == code)
            return &module;
    }
    return nullptr;
}

bool TWizardData::ReadModule(std::uintptr_t self,
                             TQXMPropertyData& value,
                             const TQXMVarParam& params)
{
    const TWizardData& data = DataOf(self);
    const WizardModuleCode code = CodeOf(params);
    if (const TAudioModule* module = FindAudioModule(code))
        value = TQXMPropertyData(data.*(module->Unit) != nullptr);
    else if (code == WizardModuleCode::PCTFTView)
        value = TQXMPropertyData(data.FTFTUnit != nullptr
                                 && data.FTFTUnit->GetTypeID() == PartTypePCTFTView);
    else if (code == WizardModuleCode::Ember)
        value = TQXMPropertyData(data.UnitAtCorePort(EmberPort) != nullptr);
    return true;
}

bool TWizardData::WriteModule(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& params)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot)
        return true;
    IWizardConfigHelper* helper = data.FHelper;
    const bool use = value.AsBool();
    const WizardModuleCode code = CodeOf(params);
    if (const TAudioModule* module = FindAudioModule(code))
        return use != (data.*(module->Unit) != nullptr) && helper
               && (helper->*(module->Option))(use);
    if (code == WizardModuleCode::PCTFTView)
        return !data.FInitializing && data.IsFaderWizMode() && helper
               && helper->SetPCTFTViewOption(use);
    if (code == WizardModuleCode::Ember)
        return !data.FInitializing && helper && helper->SetEmberOption(use);
    return false;
}

// ---- Multi-I/O availability and labels ---------------------------------------------------

bool TWizardData::ReadAvailable(std::uintptr_t self,
                                TQXMPropertyData& value,
                                const TQXMVarParam& params)
{
    TWizardData& data = DataOf(self);
    const std::uint8_t mode = data.FWizMode;
    bool available = false;
    if (mode != 0 && (data.FBusyMask & BusyCoreType) == 0) {
        switch (CodeOf(params)) {
        case WizardModuleCode::MultiIO1:
            available = data.NumberOf(u"DSPControllerType") != PartTypeCore2486
                        || !data.IsFaderModuleUnit(data.UnitAtCorePort(data.GetModIOPort(1)));
            break;
        case WizardModuleCode::MultiIO2:
            available = data.NumberOf(u"MultiIOModule_1_Type") != 0 && mode != 1 && mode != 4;
            break;
        case WizardModuleCode::MultiIO3:
            available = data.NumberOf(u"MultiIOModule_2_Type") != 0
                        && (mode == 2 || mode == 3 || mode > 4)
                        && !data.IsFaderModuleUnit(data.UnitAtCorePort(data.GetModIOPort(3)));
            break;
        case WizardModuleCode::TFTPortMultiIO: {
            if (mode == TFTPortMode) {
                available = true;
                break;
            }
            const std::uint32_t last = data.GetModIOMaxNumber();
            TQXMPropertyData pcView;
            const bool usesPCView =
                data.GetPropertyValue(u"UsePCTTFViewSW", pcView) && pcView.AsBool();
            const bool occupied = last > 0 && last <= data.FMultiIOUnits.size()
                                  && data.FMultiIOUnits[last - 1] != nullptr;
            const bool connected =
                last > 1 && data.UnitAtCorePort(data.GetModIOPort(last - 1)) != nullptr;
            available = usesPCView && (occupied || connected);
            break;
        }
        default:
            break;
        }
    }
    value = TQXMPropertyData(available);
    return true;
}

bool TWizardData::ReadLabel(std::uintptr_t self,
                            TQXMPropertyData& value,
                            const TQXMVarParam& params)
{
    const TWizardData& data = DataOf(self);
    int number = 0;
    switch (CodeOf(params)) {
    case WizardModuleCode::MultiIO1:
        number = 1;
        break;
    case WizardModuleCode::MultiIO2:
        number = 2;
        break;
    case WizardModuleCode::MultiIO3:
        number = 3;
        break;
    case WizardModuleCode::TFTPortMultiIO:
        number = 4;
        break;
    default:
        return false;
    }
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database) {
        value = TQXMPropertyData(Platform::UString());
        return true;
    }
    const std::u16string key = Format("WizardType.WizMode%d_ModIO_%d_Port", data.FWizMode, number);
    value = TQXMPropertyData(database->GetStringByID(database->GetStringHash(key)));
    return true;
}

// ---- Values of the device ---------------------------------------------------------------

IQVObject* TWizardData::DeviceValueOwner(bool dspFrame) const
{
    IBaseDevice* device = OwningDevice();
    if (!device)
        return nullptr;
    return dspFrame ? dynamic_cast<IQVObject*>(&device->GetDSPFrame()) : device->AsQVO();
}

bool TWizardData::ReadDeviceValue(std::uintptr_t self,
                                  TQXMPropertyData& value,
                                  const TQXMVarParam& params)
{
    IQVObject* object = DataOf(self).DeviceValueOwner(params[1].AsBool());
    return object && object->AsPropertyManager()->GetPropertyValue(params[0].AsWideText(), value);
}

bool TWizardData::WriteDeviceValue(std::uintptr_t self,
                                   TQXMPropertyData& value,
                                   const TQXMVarParam& params)
{
    IQVObject* object = DataOf(self).DeviceValueOwner(params[1].AsBool());
    return object
           && object->AsPropertyManager()->SetPropertyValue(params[0].AsWideText(), value) >= 0;
}

// ---- Change handlers --------------------------------------------------------------------

void TWizardData::OnFaderCountChanging(std::uintptr_t self,
                                       IQXMProperty* /*property*/,
                                       const TQXMPropertyData& oldValue,
                                       const TQXMPropertyData& newValue,
                                       std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot)
        return;
    if (data.FChanging || data.FInitializing)
        return;
    const std::uint32_t count = NumberOfValue(newValue);
    if (count == NumberOfValue(oldValue))
        return;
    data.FChanging = true;
    const bool done = data.FHelper && data.FHelper->ChangeFaderCount(count, 0);
    if (!done)
        Refuse(oldValue, newValue);
    data.FChanging = false;
}

void TWizardData::OnCoreTypeChanging(std::uintptr_t self,
                                     IQXMProperty* /*property*/,
                                     const TQXMPropertyData& oldValue,
                                     const TQXMPropertyData& newValue,
                                     std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot)
        return;
    if (!ItemReference(oldValue))
        return;
    const std::uint32_t partType = NumberOfValue(newValue);
    if (partType == NumberOfValue(oldValue))
        return;
    if (!data.FHelper || !data.FHelper->ChangeCoreType(partType))
        Refuse(oldValue, newValue);
}

void TWizardData::OnMultiIOTypeChanging(std::uintptr_t self,
                                        IQXMProperty* property,
                                        const TQXMPropertyData& oldValue,
                                        const TQXMPropertyData& newValue,
                                        std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot)
        return;
    if (data.FWizMode == 0 || data.FInitializing || !property)
        return;
    const std::uint32_t number = data.GetMultiIONumberOfProperty(property->GetInfo().GetName());
    if (number == 0)
        return;
    const std::uint32_t partType = NumberOfValue(newValue);
    const IIOUnit* present =
        number <= data.FMultiIOUnits.size() ? data.FMultiIOUnits[number - 1] : nullptr;
    const std::uint32_t presentType = present ? present->GetTypeID() : 0;
    if (partType == presentType)
        return;
    if (!data.FHelper || !data.FHelper->UpdateMultiIOBox(number, partType, 0))
        Refuse(oldValue, newValue);
}

void TWizardData::OnSplitModeChanged(std::uintptr_t self,
                                     IQXMProperty* /*property*/,
                                     const TQXMPropertyData& oldValue,
                                     const TQXMPropertyData& newValue,
                                     std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot)
        return;
    // Split and flat mode share one word: the helper takes the split mode, which the flat
    // mode's change leaves as it is.
    if (data.FWizMode != 0 && oldValue.AsUInt() != newValue.AsUInt() && data.FHelper)
        (void)data.FHelper->SetSplitMode(data.FModeBits & 0xFF);
}

void TWizardData::OnFaderTypeChanged(std::uintptr_t self,
                                     IQXMProperty* /*property*/,
                                     const TQXMPropertyData& oldValue,
                                     const TQXMPropertyData& newValue,
                                     std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot || IsEcho(oldValue, newValue))
        return;
    if (!ItemReference(oldValue) || !data.IsFaderWizMode() || !data.FHelper)
        return;
    const std::uint32_t partType = NumberOfValue(newValue);
    if (partType != NumberOfValue(oldValue))
        (void)data.FHelper->ChangeFaderModuleType(partType);
}

void TWizardData::OnConsoleTypeChanged(std::uintptr_t self,
                                       IQXMProperty* /*property*/,
                                       const TQXMPropertyData& oldValue,
                                       const TQXMPropertyData& newValue,
                                       std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot || IsEcho(oldValue, newValue))
        return;
    if (!data.FInitializing && data.FWizMode != 0 && data.FHelper)
        (void)data.FHelper->ChangeZJConsoleType(NumberOfValue(newValue));
}

// ---- Control-unit mode of the Vazeravire console ----------------------------------------

bool TWizardData::ReadCUMode(std::uintptr_t self,
                             TQXMPropertyData& value,
                             const TQXMVarParam& /*params*/)
{
    TWizardData& data = DataOf(self);
    IIOUnit* central = data.FindVazeravireCentral();
    IQXMProperty* property = data.FindProperty(u"VAZERAVIRE_CUMODE", false);
    IItemIDRefBase* reference = property ? ItemReference(property->GetCachedValue()) : nullptr;
    std::uint32_t mode = 0;
    if (central && reference) {
        // Only a mode the database lists counts; any other reads as no mode.
        IQVProject* project = data.GetProject();
        TItemRegister* items = project ? project->AsIR() : nullptr;
        const std::uint32_t current = central->GetModeID();
        IItemIDProvider* entry =
            items ? items->FindProvider(GetIDScheme(CUModeScheme), reference, current) : nullptr;
        mode = entry ? entry->GetIDValue() : 0;
    }
    if (reference)
        (void)reference->SetID(mode, false);
    value = TQXMPropertyData(mode);
    return true;
}

bool TWizardData::WriteCUMode(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& /*params*/)
{
    TWizardData& data = DataOf(self);
    IIOUnit* central = data.FindVazeravireCentral();
    if (!central || !central->SetTypeID(PartTypeCentral, NumberOfValue(value), 0, 0))
        return false;
    if (IBaseDevice* device = data.OwningDevice())
        (void)TWizardsConfigHelper::UpdateChannelAssignment(*device);
    return true;
}

IIOUnit* TWizardData::FindVazeravireCentral()
{
    if (FWizMode != VazeravireMode || FInitializing)
        return nullptr;
    IIOUnit* central = UnitAtCorePort(ModePort(VazeravireMode, u"ModCentral"));
    return central && central->GetTypeID() == PartTypeCentral ? central : nullptr;
}

}  // namespace Qvd_ns
