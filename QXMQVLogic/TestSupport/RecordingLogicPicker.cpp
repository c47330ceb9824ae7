/*
 * Performs no picking: the overrides only note the call and its arguments, so a test can compare
 * Calls with an expected sequence.
 */
#include "RecordingLogicPicker.h"

namespace Testing {

void TRecordingLogicPicker::SetupFor(std::uint32_t deviceNumber,
                                     const Qvlogic_ns::TPickerTarget& destination,
                                     bool force,
                                     Qvd_ns::ILogicID* currentValue)
{
    Destination = destination;
    CurrentValue = currentValue;
    // Device 3 with force set gives "SetupFor(3,1)".
    Calls.push_back("SetupFor(" + std::to_string(deviceNumber) + "," + (force ? "1" : "0") + ")");
}

void TRecordingLogicPicker::ShowHostForm()
{
    Calls.push_back("ShowHostForm");
}

// The pair is not compared with Destination, which also stays set afterwards.
bool TRecordingLogicPicker::ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair)
{
    Calls.push_back("ReleaseDestination");
    return pair != nullptr;
}

}  // namespace Testing
