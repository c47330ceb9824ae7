#pragma once

// The fixture device's output functions made to order, the two output-function controllers on
// them, chained as the output-functions frame chains them, and a container that hands out an
// edit clipboard.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IQVObjectVec;
class TOFCondition;
class TOutputFct;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerOutputFct;
class TEditControllerOutputFctConds;
}  // namespace Qvlogic_ns

namespace Testing {

class OutputFctsFixture : public TControllerFixture
{
protected:
    OutputFctsFixture();
    ~OutputFctsFixture() override;

    Qvd_ns::IQVObjectVec& Functions();
    /// A new output function at the end with the label and exactly as many conditions, numbered
    /// from 0.
    Qvd_ns::TOutputFct& AddFct(const char16_t* label, std::uint32_t conditions = 1);
    static Qvd_ns::TOFCondition& ConditionOf(Qvd_ns::TOutputFct& function, std::uint32_t index);
    static Qvd_ns::TOFCondition& AddCondition(Qvd_ns::TOutputFct& function);
    /// The first signal of a stereo pair of the device: format 1, sub-channel 0.
    std::uint32_t StereoSignal();
    /// The list, switched on with the audio system's output functions as context.
    std::unique_ptr<Qvlogic_ns::TEditControllerOutputFct> MakeList();
    /// The conditions, following the list as their master.
    std::unique_ptr<Qvlogic_ns::TEditControllerOutputFctConds>
    MakeConditions(Qvlogic_ns::TEditControllerOutputFct& list);
    static bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller, std::uint32_t action);
    static std::string
    Text(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t row, std::int32_t column);
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> rows);
    std::vector<std::uint32_t> ShownIds() const;

    TCapturedFormatter Formatter;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-OutputFcts"};
};

}  // namespace Testing
