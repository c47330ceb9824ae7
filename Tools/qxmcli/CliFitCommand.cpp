// The command that fits a device's hardware anew, with its redundancy scenarios, and prints the
// fitter's messages.

#include "CliRunner.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>

#include <string>

namespace Qxmcli_ns {

bool TCliRunner::Fit(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    // A result of an earlier fitting would be answered as it stands, without a new run.
    device->ResetHWFittingState();
    const std::int32_t state = device->UpdateHWFitting(1);
    Bo_ns::TObjectsList messages(u"CliFitMessages", nullptr);
    device->GetHWFittingMessageText(&messages);
    for (const Bo_ns::TListObject& message : messages)
        FOut(Platform::UStringToUtf8(message.GetCaption()));
    FOut("fitting state " + std::to_string(state));
    return true;
}

}  // namespace Qxmcli_ns
