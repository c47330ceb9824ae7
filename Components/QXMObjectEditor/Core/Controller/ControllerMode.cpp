#include "ControllerMode.h"

#include <array>

namespace Qxm_ctrls {

namespace {

// The trace texts index this table with the mode; three spare entries follow the modes.
constexpr std::array<const char16_t*, 9> ModeTexts = {
    u"cmEdit",   u"cmOff",   u"cmRestore", u"cmHibernate", u"cmSleep",
    u"cmWakeUp", u"INVALID", u"INVALID",   u"INVALID",
};

}  // namespace

bool IsSleepingMode(TQXMControllerMode mode)
{
    return mode == TQXMControllerMode::cmHibernate || mode == TQXMControllerMode::cmSleep
           || mode == TQXMControllerMode::cmWakeUp;
}

const char16_t* GetControllerModeText(std::int32_t mode)
{
    if (mode < 0 || static_cast<std::size_t>(mode) >= ModeTexts.size())
        return u"INVALID";
    return ModeTexts[static_cast<std::size_t>(mode)];
}

}  // namespace Qxm_ctrls
