#pragma once

#include "PartIDModeID.h"
#include "UECAsyncTaskBase.h"

#include <cstdint>

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The compatible-parts search of a unit edit controller ("AT_UEC_FCP"): narrows the parts
/// browser's candidates to those whose item status the controller's filter admits and hands
/// them to the browser on the main thread.
class TUECFilterCompat : public TUECAsyncTaskBase
{
public:
    explicit TUECFilterCompat(TQXMUnitEditController* controller, std::string name = "AT_UEC_FCP");

    void DoBeginTask() override;
    void TaskRunLoop() override;
    /// The results go to the controller's parts-browse view.
    bool DoEndTask() override;

    /// The next run filters these instead of the parts-browse view's candidates.
    void UseGivenCandidates(const TPartIDModeIDList& candidates)
    {
        FGivenCandidates = candidates;
        FUseGiven = true;
    }
    const TPartIDModeIDList& GetCandidates() const { return FCandidates; }
    const TPartIDModeIDList& GetResults() const { return FResults; }

protected:
    Qvd_ns::IIOUnit* FUnit = nullptr;
    TPartIDModeIDList FCandidates;
    TPartIDModeIDList FResults;
    std::int32_t FItemStatusFilter = 0;

private:
    TPartIDModeIDList FGivenCandidates;
    bool FUseGiven = false;

protected:
    /// The candidates of this run: the given ones once, else the view's.
    TPartIDModeIDList TakeCandidates();
};

}  // namespace Qvlogic_ns
