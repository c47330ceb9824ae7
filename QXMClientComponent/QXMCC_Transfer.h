#pragma once

#include <cstdint>

namespace Qxmcc_ns {

class TQXMCommunicationClient;

/// Marks a client as transferring for the guard's lifetime.
class TTransferActive
{
public:
    explicit TTransferActive(TQXMCommunicationClient& client);
    ~TTransferActive();
    TTransferActive(const TTransferActive&) = delete;
    TTransferActive& operator=(const TTransferActive&) = delete;

private:
    TQXMCommunicationClient& FClient;
};

/// Switches a timer off for the guard's lifetime and gives it back the state it had,
/// whatever happened to it meanwhile.
template <class TTimer>
class TDisableTimerTempl
{
public:
    explicit TDisableTimerTempl(TTimer* timer)
        : FTimer(timer)
        , FWasEnabled(timer != nullptr && timer->GetEnabled())
    {
        if (FTimer)
            FTimer->SetEnabled(false);
    }
    ~TDisableTimerTempl()
    {
        if (FTimer)
            FTimer->SetEnabled(FWasEnabled);
    }
    TDisableTimerTempl(const TDisableTimerTempl&) = delete;
    TDisableTimerTempl& operator=(const TDisableTimerTempl&) = delete;

private:
    TTimer* FTimer;
    bool FWasEnabled;
};

}  // namespace Qxmcc_ns
