#pragma once

#include <Platform/Base/TimeSource.h>
#include <QXMClientComponent/QXMCC_Clock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Qxmcc_ns {

/// The client's clock in virtual time: a pause moves the test's clocks on by its length, a
/// yield by one millisecond.
class TVirtualClientClock : public IQXMClientClock
{
public:
    explicit TVirtualClientClock(Platform::TManualTimeSource& source)
        : FSource(source)
    {}
    void Sleep(std::uint32_t ms) override
    {
        Sleeps.push_back(ms);
        FSource.Advance(std::int64_t{std::max<std::uint32_t>(ms, 1)} * 1000);
    }
    std::vector<std::uint32_t> Sleeps;

private:
    Platform::TManualTimeSource& FSource;
};

}  // namespace Qxmcc_ns
