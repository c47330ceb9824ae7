#pragma once

#include "PartIDModeID.h"
#include "UECAsyncTaskBase.h"

#include <cstdint>

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The compatible-parts search of a unit edit controller ("AT_UEC_FCP"): narrows the parts
/// browser's part/mode pairs to those that fit the selected unit (an admitted item status and
/// connectable) or, without a unit, whose mode can be mounted, and hands them to the browser
/// on the main thread. The begin step copies all it reads, so the worker never reads the
/// browser or the controller.
class TUECFilterCompat : public TUECAsyncTaskBase
{
public:
    explicit TUECFilterCompat(TQXMUnitEditController* controller, std::string name = "AT_UEC_FCP");

    void DoBeginTask() override;
    void TaskRunLoop() override;
    /// The output goes to the controller's parts-browse view.
    bool DoEndTask() override;
    void DoCancelTask() override {}

    const TPartIDModeIDList& GetInput() const { return FInput; }
    const TPartIDModeIDList& GetOutput() const { return FOutput; }

protected:
    /// The browser's pairs as they are now; none without controller or browser.
    TPartIDModeIDList TakeCandidates();

    Qvd_ns::IIOUnit* FFilterIOUnit = nullptr;
    TPartIDModeIDList FInput;
    TPartIDModeIDList FOutput;
    std::uint32_t FItemStatusMask = 0;
};

}  // namespace Qvlogic_ns
