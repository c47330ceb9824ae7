#pragma once

#include <QXMQVLogic/QVControls/LogicPickerIntf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

/// A logic-source picker that records what controllers ask of it: one text per call,
/// "SetupFor(<device>,<force>)", "ShowHostForm" and "ReleaseDestination", and the destination
/// and current value of the last set-up.
class TRecordingLogicPicker : public Qvlogic_ns::IQXMLogicPicker
{
public:
    void SetupFor(std::uint32_t deviceNumber,
                  const Qvlogic_ns::TPickerTarget& destination,
                  bool force,
                  Qvd_ns::ILogicID* currentValue) override;
    void ShowHostForm() override;
    bool ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair) override;

    std::vector<std::string> Calls;
    Qvlogic_ns::TPickerTarget Destination;
    Qvd_ns::ILogicID* CurrentValue = nullptr;
};

}  // namespace Testing
