#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestControllerFactory.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// The containers of the fake factory, a base of its own so that they outlive the
/// controllers the factory made, which may still be registered with them.
struct TFakeControllerContainers
{
    std::vector<std::unique_ptr<TRecordingECContainer>> FContainers;
};

/// The program's controller factory as editor containers use it: the property-view type
/// 0x01120003 makes an info test controller, and containers are recording ones on the
/// control, alive until they are destroyed or the factory goes.
class TFakeControllerFactory : private TFakeControllerContainers, public TTestControllerFactory
{
public:
    static constexpr std::uint32_t PropertyViewType = 0x01120003;

    explicit TFakeControllerFactory(TCallLog* log = nullptr);
    ~TFakeControllerFactory() override;

    Qxm_ctrls::IQXMEC_Container* CreateContainer(Platform::Ui::TControlHandle control) override;
    void DestroyContainer(Qxm_ctrls::IQXMEC_Container* container) override;

    std::uint32_t ContainersAlive() const { return static_cast<std::uint32_t>(FContainers.size()); }
};

}  // namespace Testing
