/*
 * Logs the request to select and the request to save a selection, and answers the search and both
 * reads with a fixed "nothing". No selection is stored, so a read after a save still reports none,
 * and the sequence of saves is visible only in the shared log.
 */
#include "RecordingAutoSelect.h"

namespace Testing {

TRecordingAutoSelect::TRecordingAutoSelect(TCallLog& log)
    : FLog(log)
{}

void TRecordingAutoSelect::PerformSelect(Qxm_ctrls::TQXMEditControllerBase* /*controller*/,
                                         const Qxm_ctrls::TECIndexSet* /*indices*/,
                                         Qxm_ctrls::TQXMEditControllerAction& /*actionID*/)
{
    FLog.Add("auto.PerformSelect");
}

std::int32_t
TRecordingAutoSelect::FindSelectableIndex(Qxm_ctrls::TQXMEditControllerBase* /*controller*/,
                                          std::int32_t /*start*/,
                                          std::int32_t /*min*/,
                                          std::int32_t /*end*/,
                                          std::int32_t /*step*/)
{
    // -1 lies outside the indices counted from zero, and it is the answer whatever range and step
    // are passed.
    return -1;
}

void TRecordingAutoSelect::SaveSelectionInfos(Qxm_ctrls::TQXMEditControllerBase* /*controller*/)
{
    FLog.Add("auto.SaveSelectionInfos");
}

bool TRecordingAutoSelect::GetSelectionInfos(Qxm_ctrls::TQXMEditControllerBase* /*controller*/,
                                             Qxm_ctrls::TECIndexSet& /*indices*/)
{
    // The caller's set is left untouched, so it keeps whatever it held before the call.
    return false;
}

void TRecordingAutoSelect::ClearSelectionInfos()
{}

bool TRecordingAutoSelect::GetSelectionInfosOfUID(const Bo_ns::TUID& /*uid*/,
                                                  Qxm_ctrls::TECIndexSet& /*indices*/)
{
    return false;
}

}  // namespace Testing
