#pragma once

// The fixture device's logic container with logic functions and sources made to order, the
// two logic function controllers on it, chained as the logic-functions frame chains them, and
// a controller container that hands out an edit clipboard.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class ILogic;
class TLogicFct;
class TLogicID;
class TLogicProviderID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerLogicFct;
class TEditControllerLogicFctSrc;
}  // namespace Qvlogic_ns

namespace Testing {

class TLogicFixture : public TControllerFixture
{
protected:
    TLogicFixture();
    ~TLogicFixture() override;

    Qvd_ns::ILogic& Logic(Qvd_ns::IBaseDevice* device = nullptr);
    /// A new logic function of the device with the given sources.
    Qvd_ns::TLogicFct& AddFct(std::initializer_list<std::uint32_t> sources,
                              Qvd_ns::IBaseDevice* device = nullptr);
    /// A logic id of the device's system functions: the one at the offset, with the flank.
    std::uint32_t SystemLogic(std::uint32_t offset,
                              std::uint32_t flank = 0,
                              Qvd_ns::IBaseDevice* device = nullptr);
    /// The logic function list of the device, switched on with its container as context.
    std::unique_ptr<Qvlogic_ns::TEditControllerLogicFct>
    MakeList(Qvd_ns::IBaseDevice* device = nullptr);
    /// The source list, following the list as its master.
    std::unique_ptr<Qvlogic_ns::TEditControllerLogicFctSrc>
    MakeSources(Qvlogic_ns::TEditControllerLogicFct& list);
    /// Takes every free logic address of the device; given back at the fixture's end.
    void ExhaustLogicAddresses(Qvd_ns::IBaseDevice* device = nullptr);
    /// Exactly the rows of the indices become the selection.
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> indices);
    std::vector<std::uint32_t> ShownIds() const;
    static std::vector<std::uint32_t> Values(Qvd_ns::TLogicFct& function);

    TCapturedFormatter Formatter;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-Logic"};

private:
    std::vector<std::unique_ptr<Qvd_ns::TLogicProviderID>> FTakenRanges;
};

}  // namespace Testing
