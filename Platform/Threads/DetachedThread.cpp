#include "DetachedThread.h"

#include <system_error>
#include <thread>
#include <utility>

namespace Platform {

bool StartDetachedThread(std::function<void()> body) noexcept
{
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Platform
