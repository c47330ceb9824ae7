// The commands of a device's wizard data: one property read or written, the unit search of
// the wizard configuration, its validation and leaving wizard mode.

#include "CliRunner.h"

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <string>
#include <vector>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::UStringToUtf8;
using Platform::Utf8ToUString;

// Resolves the UID in the command's first word and makes sure the device yields both wizard data
// and a config helper, so the commands below use either one without testing for null again. On
// null the calling command has nothing left to do but return false.
Qvd_ns::TBaseDevice* TCliRunner::WizardDevice(const TCliCommand& command)
{
    const std::string& uidText = command.Args[0];
    // A null from FindDevice passes through the cast, so a missing device and one of another type
    // end in the same early return.
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(FindDevice(command.Name, uidText));
    if (!device)
        return nullptr;
    if (!device->MakeWizardData() || !device->GetWizardsConfigHelper()) {
        (void)Fail(command.Name, uidText + " has no wizard data");
        return nullptr;
    }
    return device;
}

// With two words the command only reads; a third word is written first. Both ways end in the same
// printed line, which is read back from the wizard data and so shows what the property holds now,
// not the word that was given.
bool TCliRunner::Wizard(const TCliCommand& command)
{
    const std::string& name = command.Args[1];
    Qvd_ns::TBaseDevice* device = WizardDevice(command);
    if (!device)
        return false;
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    const UString propertyName = Utf8ToUString(name);
    Bo_ns::IQXMProperty* property = data->FindProperty(propertyName, false);
    if (!property)
        return Fail(command.Name, "the wizard data has no property " + name);
    if (command.Args.size() > 2) {
        // The word is converted for this very property, and the converted value is kept because
        // HoldsValue compares it with the property after the write.
        const Bo_ns::TQXMPropertyData value = PropertyValue(*property, command.Args[2]);
        const std::int32_t result = property->SetValue(value);
        // Codes below prUnchanged count as refusals; prUnchanged itself and anything above it go
        // on.
        if (result < Bo_ns::prUnchanged)
            return Fail(command.Name, name + " refused the value " + command.Args[2] + " (result "
                                          + std::to_string(result) + ")");
        // Without the units of the unit search the wizard's rules refuse what depends on
        // them, and the write still answers success. With them a refusal follows the answer
        // to the wizard's question, and the value printed below tells it.
        if (!data->GetCoreUnit() && !HoldsValue(*property, value))
            return Fail(command.Name,
                        name + " refused the value " + command.Args[2] + ", it stays "
                            + UStringToUtf8(data->GetPropertyText(propertyName, nullptr, u""))
                            + ": no core unit is known (wizard-init searches them)");
        // Reached only by a write that passed both tests, so a plain read or a refused value
        // leaves the project's modified state alone.
        FManager.SetModified();
    }
    FOut(name + " = " + UStringToUtf8(data->GetPropertyText(propertyName, nullptr, u"")));
    return true;
}

namespace {

std::string Found(const char* kind, const Qvd_ns::IIOUnit* unit)
{
    return std::string("found ") + kind + " " + std::to_string(unit->GetTypeID());
}

}  // namespace

// Runs the unit search and prints one line for each unit the wizard data then holds. The getters
// are read after InitWizardGlobalConfig because they show the result of that search.
bool TCliRunner::WizardInit(const TCliCommand& command)
{
    Qvd_ns::TBaseDevice* device = WizardDevice(command);
    if (!device)
        return false;
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    Qvd_ns::TWizardsConfigHelper* helper = device->GetWizardsConfigHelper();
    if (!helper->InitWizardGlobalConfig(device->GetWizardsConfigVersion()))
        return Fail(command.Name, "the unit search failed");
    FOut("wizard mode " + std::to_string(data->GetWizMode()));
    // A null pointer stands for a unit that was not found and prints nothing, so a missing part is
    // no error and the command still succeeds.
    const auto one = [this](const char* kind, const Qvd_ns::IIOUnit* unit) {
        if (unit)
            FOut(Found(kind, unit));
    };
    const auto all = [this](const char* kind, const std::vector<Qvd_ns::IIOUnit*>& units) {
        for (const Qvd_ns::IIOUnit* unit : units) {
            if (unit)
                FOut(Found(kind, unit));
        }
    };
    one("core", data->GetCoreUnit());
    one("tft", data->GetTFTUnit());
    one("central", data->GetCentralModule());
    all("fader", data->GetFaderModules());
    all("box", data->GetMultiIOUnits());
    all("power", data->GetPowerModules());
    one("desk", data->GetDeskUnit());
    all("console", data->GetConsoleUnits());
    one("madi", data->GetMADIModule());
    one("gigabit", data->GetGigabitModule());
    one("dante", data->GetDanteModule());
    one("aes67", data->GetAES67Module());
    one("usb16", data->GetUSB16Module());
    return true;
}

// Checks against the configuration version the device itself carries. An invalid configuration is
// reported as a normal output line, yet the false return ends the run with exit code 1.
bool TCliRunner::WizardValidate(const TCliCommand& command)
{
    Qvd_ns::TBaseDevice* device = WizardDevice(command);
    if (!device)
        return false;
    if (!device->GetWizardsConfigHelper()->ValidateWizardConfig(
            *device->MakeWizardData(), device->GetWizardsConfigVersion())) {
        FOut("wizard not valid");
        return false;
    }
    FOut("wizard valid");
    return true;
}

// Leaving the mode changes the device, so the project is marked as modified before the answer is
// printed.
bool TCliRunner::WizardLeave(const TCliCommand& command)
{
    Qvd_ns::TBaseDevice* device = WizardDevice(command);
    if (!device)
        return false;
    device->GetWizardsConfigHelper()->LeaveWizardMode();
    FManager.SetModified();
    FOut("wizard left");
    return true;
}

}  // namespace Qxmcli_ns
