// The command that reads or writes one property of a device's wizard data.

#include "CliRunner.h"

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <string>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::UStringToUtf8;
using Platform::Utf8ToUString;

bool TCliRunner::Wizard(const TCliCommand& command)
{
    const std::string& uidText = command.Args[0];
    const std::string& name = command.Args[1];
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(FindDevice(command.Name, uidText));
    if (!device)
        return false;
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    if (!data)
        return Fail(command.Name, uidText + " has no wizard data");
    const UString propertyName = Utf8ToUString(name);
    Bo_ns::IQXMProperty* property = data->FindProperty(propertyName, false);
    if (!property)
        return Fail(command.Name, "the wizard data has no property " + name);
    if (command.Args.size() > 2) {
        const std::int32_t result = property->SetValue(PropertyValue(*property, command.Args[2]));
        if (result < Bo_ns::prUnchanged)
            return Fail(command.Name, name + " refused the value " + command.Args[2] + " (result "
                                          + std::to_string(result) + ")");
        FManager.SetModified();
    }
    FOut(name + " = " + UStringToUtf8(data->GetPropertyText(propertyName, nullptr, u"")));
    return true;
}

}  // namespace Qxmcli_ns
