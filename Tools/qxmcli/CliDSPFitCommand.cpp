// The command that runs a device's DSP fitting and prints the DSPs with what was placed on
// them.

#include "CliRunner.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/FittingProcessor.h>

#include <string>

namespace Qxmcli_ns {

// Expects the device name in Args[0], which it reads without a check. The DSPs are dumped before
// the verdict, so a failed fitting still shows what was placed.
bool TCliRunner::DSPFit(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    auto* fitter = dynamic_cast<Qvd_ns::IFittingProcessor*>(device->GetDSPFitter());
    if (!fitter)
        return Fail(command.Name, command.Args[0] + " has no DSP fitting");
    // Must run before the dump, which is meant to show the result of this fitting; the answer is
    // kept for the end.
    const bool valid = fitter->UpdateFitting();
    Qvd_ns::TQVObjectVec* dsps = fitter->GetDSPs();
    // With no DSP list the loop is skipped and the verdict still follows.
    for (std::uint32_t index = 0; dsps && index < dsps->Size(); ++index) {
        auto* dsp = dynamic_cast<Qvd_ns::TDSP*>(dsps->GetByIndex(index));
        if (!dsp)
            continue;
        Platform::TStringList lines;
        dsp->Dump(lines, 0);
        for (std::size_t line = 0; line < lines.Count(); ++line)
            FOut(Platform::UStringToUtf8(lines.Strings(line)));
    }
    if (valid) {
        FOut(Platform::UStringToUtf8(
            Platform::Format(u"DSP fitting valid, load %.1f %%", fitter->GetLoad())));
        return true;
    }
    // A device of KindFamily whose hardware fitting is not done gets its state number in the
    // message, since that may be where to look first; other failures get the plain text.
    if (device->DeviceKind() == Qvd_ns::IBaseDevice::KindFamily
        && device->GetHWFittingState() != Qvd_ns::IBaseDevice::FittingDone)
        return Fail(command.Name, "DSP fitting failed, hardware fitting state "
                                      + std::to_string(device->GetHWFittingState()));
    return Fail(command.Name, "DSP fitting failed");
}

}  // namespace Qxmcli_ns
