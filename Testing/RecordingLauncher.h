#pragma once

#include <Platform/Base/TimeSource.h>
#include <Platform/System/Shell.h>

#include <cstdint>
#include <vector>

namespace Testing {

/// Records the programs the shell functions start instead of starting them, with the tick
/// count of each start, for as long as it lives.
class TRecordingLauncher : public Platform::ILauncher
{
public:
    TRecordingLauncher() { Platform::SetLauncher(this); }
    ~TRecordingLauncher() override { Platform::SetLauncher(nullptr); }
    TRecordingLauncher(const TRecordingLauncher&) = delete;
    TRecordingLauncher& operator=(const TRecordingLauncher&) = delete;

    bool Launch(const Platform::TLaunchRequest& request, Platform::TProcessHandle&) override
    {
        Launches.push_back(request);
        Ticks.push_back(Platform::GetTickCount64());
        return true;
    }

    std::vector<Platform::TLaunchRequest> Launches;
    std::vector<std::uint64_t> Ticks;
};

}  // namespace Testing
