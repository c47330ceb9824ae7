#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <deque>

namespace Progressmontree {

/// Task states; the values are those the task log writes as texts.
enum TOpmTaskState : std::int32_t
{
    opmUndefinedState = 0,
    opmTaskRunning = 1,
    opmTaskDoneOK = 2,
    opmTaskDoneFailed = 4,
    opmTaskNoEndErr = 8,
};

/// Message types, ordered by weight: a task keeps the highest it was given.
enum TOpmMsgType : std::int32_t
{
    opm_MsgNotInit = -1,
    opm_InfoMsg = 0,
    opm_SuccessMsg = 1,
    opm_WarnMsg = 2,
    opm_ErrorMsg = 3,
};

Platform::UStringView TaskStateText(std::int32_t state);
Platform::UStringView MessageTypeText(std::int32_t type);

/// One message of a task. Log times are wall-clock microseconds since 1970.
struct TOpmTaskMsg
{
    Platform::UString Text;
    std::int32_t Type = opm_MsgNotInit;
    std::int64_t LogTime = 0;
};
using TOpmTaskMsgs = std::deque<TOpmTaskMsg>;

/// One task of a run. The parent is the index of the enclosing task in the run's queue, so
/// the queue may grow without invalidating it; -1 for a top-level task.
struct TOpmTreeTask
{
    std::int32_t State = opmUndefinedState;
    std::int32_t WorstMsgType = opm_MsgNotInit;
    std::int32_t Size = -1;
    std::int32_t Position = -1;
    std::int32_t ShownPosition = -1;
    std::int32_t ChildCount = 0;
    std::int32_t RunningChildren = 0;
    std::int32_t Parent = -1;
    Platform::UString Name;
    Platform::UString StateText;
    std::uint32_t StartTick = 0;
    std::uint32_t LastChangeTick = 0;
    TOpmTaskMsgs Messages;
    std::int64_t StartTime = 0;
    std::int64_t StopTime = 0;
};
using TOpmTreeTasks = std::deque<TOpmTreeTask>;

/// The local date and time of a wall-clock instant as the task log writes it,
/// "yyyy-mm-dd hh:nn:ss.m" with the milliseconds unpadded.
Platform::UString TaskLogTimeText(std::int64_t wallClockUs);

}  // namespace Progressmontree
