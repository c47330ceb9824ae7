#include "HighResTime.h"

#include <Platform/Base/TimeSource.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxmutil_ns {

namespace {

int HighResTimeUses = 0;
std::uint32_t HighResTimePeriod = 0;

}  // namespace

void THighResTime::Init()
{
    if (HighResTimeUses++ > 0)
        return;
    Platform::TTimeCaps caps;
    if (Platform::timeGetDevCaps(caps) != Platform::TIMERR_NOERROR)
        return;
    if (Platform::timeBeginPeriod(caps.PeriodMin) != Platform::TIMERR_NOERROR)
        return;
    HighResTimePeriod = caps.PeriodMin;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelDebug,
                           u"THighResTime: timer period(%u ms) begun", HighResTimePeriod);
}

void THighResTime::Done()
{
    if (HighResTimeUses == 0 || --HighResTimeUses > 0)
        return;
    if (HighResTimePeriod == 0)
        return;
    Platform::timeEndPeriod(HighResTimePeriod);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelDebug,
                           u"THighResTime: timer period(%u ms) ended", HighResTimePeriod);
    HighResTimePeriod = 0;
}

std::uint32_t THighResTime::Period()
{
    return HighResTimePeriod;
}

}  // namespace Qxmutil_ns
