#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Qvd_ns {

/// Announces a state when the scope ends, however it ends: the client hears the end of a
/// bracket it heard begin, also when an exception passes.
class TAnnounceOnExit
{
public:
    TAnnounceOnExit(std::function<void(std::int32_t)> announce, std::int32_t state)
        : FAnnounce(std::move(announce))
        , FState(state)
        , FExceptions(std::uncaught_exceptions())
    {}
    ~TAnnounceOnExit()
    {
        if (FDone)
            return;
        if (std::uncaught_exceptions() == FExceptions) {
            FAnnounce(FState);
            return;
        }
        // A callback's own failure must not end the program while another exception passes.
        try {
            FAnnounce(FState);
        } catch (...) {
        }
    }
    TAnnounceOnExit(const TAnnounceOnExit&) = delete;
    TAnnounceOnExit& operator=(const TAnnounceOnExit&) = delete;

    void Now()
    {
        FDone = true;
        FAnnounce(FState);
    }

private:
    std::function<void(std::int32_t)> FAnnounce;
    std::int32_t FState;
    int FExceptions;
    bool FDone = false;
};

}  // namespace Qvd_ns
