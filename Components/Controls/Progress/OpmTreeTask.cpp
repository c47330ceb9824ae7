/*
 * Turns task states, message types and wall-clock times into the texts of the task log, keeping no
 * state.
 */
#include <Components/Controls/Progress/OpmTreeTask.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>

namespace Progressmontree {

// Only exact values match: 3, the sum of running and done OK, gets the default text. The views
// point at literals, so they stay valid for the whole run.
Platform::UStringView TaskStateText(std::int32_t state)
{
    switch (state) {
    case opmUndefinedState:
        return u"opmUndefinedState";
    case opmTaskRunning:
        return u"opmTaskRunning";
    case opmTaskDoneOK:
        return u"opmTaskDoneOK";
    case opmTaskDoneFailed:
        return u"opmTaskDoneFailed";
    case opmTaskNoEndErr:
        return u"opmTaskNoEndErr";
    default:
        return u"taskstate UNKONWN";
    }
}

Platform::UStringView MessageTypeText(std::int32_t type)
{
    switch (type) {
    case opm_MsgNotInit:
        return u"opm_MsgNotInit";
    case opm_InfoMsg:
        return u"opm_InfoMsg";
    case opm_SuccessMsg:
        return u"opm_SuccessMsg";
    case opm_WarnMsg:
        return u"opm_WarnMsg";
    case opm_ErrorMsg:
        return u"opm_ErrorMsg";
    default:
        return u"task/message type UNKONWN";
    }
}

Platform::UString TaskLogTimeText(std::int64_t wallClockUs)
{
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(wallClockUs);
    std::int64_t us = wallClockUs % 1'000'000;
    // The remainder takes the sign of the dividend: -1 gives -1, which becomes 999999, so an
    // instant before 1970 still gets milliseconds from 0 to 999.
    if (us < 0)
        us += 1'000'000;
    // 1005000 microseconds leave 5000, which is 5 milliseconds and prints as ".5".
    const auto ms = static_cast<std::uint16_t>(us / 1000);
    return Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d.%hu", local.Year, local.Month,
                            local.Day, local.Hour, local.Minute, local.Second, ms);
}

}  // namespace Progressmontree
