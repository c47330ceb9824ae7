#pragma once

#include <Components/Threads/AsyncTaskBase.h>

#include <string>

namespace Qvlogic_ns {

class TQXMUnitEditController;

/// A background task of a unit edit controller: runs on a pooled executor of the controller's
/// async manager and reads what it needs from the controller in its begin step.
class TUECAsyncTaskBase : public Qxmthreads_ns::TQXMAsyncTaskBase
{
public:
    TUECAsyncTaskBase(TQXMUnitEditController* controller, std::string name)
        : TQXMAsyncTaskBase(Qxmthreads_ns::AsyncExecModePooled, nullptr, std::move(name))
        , FController(controller)
    {}

    TQXMUnitEditController* GetUnitEditController() const { return FController; }

protected:
    /// What a loop asks between its steps: the executor while attached, else one that never
    /// cancels.
    Qxmthreads_ns::IQXMAsyncExecInfo& CancelProvider();

private:
    TQXMUnitEditController* FController;
};

}  // namespace Qvlogic_ns
