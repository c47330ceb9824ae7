#include "Beep.h"

#include <atomic>
#include <utility>

namespace Platform::Ui {

namespace {

TBeepHook& Hook()
{
    static TBeepHook hook;
    return hook;
}

std::atomic<std::uint64_t> BeepCount{0};

}  // namespace

void SetBeepHook(TBeepHook hook)
{
    Hook() = std::move(hook);
}

void Beep(std::uint32_t type)
{
    BeepCount.fetch_add(1);
    if (Hook())
        Hook()(type);
}

std::uint64_t GetBeepCount()
{
    return BeepCount.load();
}

}  // namespace Platform::Ui
