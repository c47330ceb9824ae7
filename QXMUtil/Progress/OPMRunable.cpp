#include "OPMRunable.h"

#include <QXMUtil/Progress/ProgressMonitor.h>

namespace Qxminfo_ns {

void TOPMRunable::Begin(Platform::UStringView text, std::int32_t steps)
{
    FActive = OPMBeginTask(text, steps);
    FPosition = 0;
}

bool TOPMRunable::SetPosition(std::uint32_t position)
{
    if (!FActive || position <= FPosition)
        return false;
    FPosition = position;
    FActive = OPMSetPosition(position);
    return FActive;
}

void TOPMRunable::Step(std::uint32_t steps)
{
    if (FActive)
        SetPosition(FPosition + steps);
}

void TOPMRunable::SetText(Platform::UStringView text)
{
    if (FActive)
        FActive = OPMSetTaskText(text);
}

void TOPMRunable::SetRange(std::int32_t total)
{
    if (FActive)
        FActive = OPMSetTaskSize(total);
}

void TOPMRunable::StepWithText(Platform::UStringView text, std::uint32_t steps)
{
    if (FActive && SetPosition(FPosition + steps))
        SetText(text);
}

void TOPMRunable::SetDetailText(Platform::UStringView text)
{
    if (FActive)
        (void)OPMSetDetailText(text);
}

void TOPMRunable::AddInfo(Platform::UStringView text)
{
    if (FActive)
        (void)OPMAddInfo(text);
}

void TOPMRunable::End(bool succeeded)
{
    if (!FActive)
        return;
    OPMEndTask(succeeded);
    FActive = false;
}

}  // namespace Qxminfo_ns
