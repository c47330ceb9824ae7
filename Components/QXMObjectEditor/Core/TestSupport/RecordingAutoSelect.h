/*
 * Declares an auto-selector stub for controller tests, which writes to a log shared with other
 * recorders, so that the order of calls across objects can be compared.
 */
#pragma once

#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>

namespace Testing {

/// An auto-selector that records what controllers ask of it as "auto.<operation>" and selects
/// nothing.
class TRecordingAutoSelect : public Qxm_ctrls::IAutoSelectBase
{
public:
    // The log is kept by reference, so it has to outlive this object.
    explicit TRecordingAutoSelect(TCallLog& log);

    void PerformSelect(Qxm_ctrls::TQXMEditControllerBase* controller,
                       const Qxm_ctrls::TECIndexSet* indices,
                       Qxm_ctrls::TQXMEditControllerAction& actionID) override;
    // Answered without a log entry, so searches do not show up between the recorded calls.
    std::int32_t FindSelectableIndex(Qxm_ctrls::TQXMEditControllerBase* controller,
                                     std::int32_t start,
                                     std::int32_t min,
                                     std::int32_t end,
                                     std::int32_t step) override;
    void SaveSelectionInfos(Qxm_ctrls::TQXMEditControllerBase* controller) override;
    bool GetSelectionInfos(Qxm_ctrls::TQXMEditControllerBase* controller,
                           Qxm_ctrls::TECIndexSet& indices) override;
    // Does nothing and leaves no log entry, as there are no saved infos to drop.
    void ClearSelectionInfos() override;
    bool GetSelectionInfosOfUID(const Bo_ns::TUID& uid, Qxm_ctrls::TECIndexSet& indices) override;

private:
    TCallLog& FLog;
};

}  // namespace Testing
