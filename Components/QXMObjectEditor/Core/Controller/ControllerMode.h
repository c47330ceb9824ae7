#pragma once

#include <cstdint>

namespace Qxm_ctrls {

/// What a controller does with its context: edits it, is switched off, or rests around a
/// change of the project. Stored as a 32-bit value.
enum class TQXMControllerMode : std::int32_t
{
    cmEdit = 0,
    cmOff = 1,
    cmRestore = 2,
    cmHibernate = 3,
    cmSleep = 4,
    cmWakeUp = 5,
};

/// Hibernating, asleep or waking up: the modes in which a controller ignores its masters.
bool IsSleepingMode(TQXMControllerMode mode);

/// The mode's name for trace lines; "INVALID" for any value outside the modes.
const char16_t* GetControllerModeText(std::int32_t mode);

}  // namespace Qxm_ctrls
