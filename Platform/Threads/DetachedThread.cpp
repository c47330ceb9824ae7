#include "DetachedThread.h"

#include <Platform/Diag/FaultSignals.h>

#include <system_error>
#include <thread>
#include <utility>

namespace Platform {

bool StartDetachedThread(std::function<void()> body) noexcept
{
    try {
        std::thread([body = std::move(body)] {
            PrepareThreadForFaults();
            body();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Platform
