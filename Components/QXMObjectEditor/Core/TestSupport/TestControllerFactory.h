#pragma once

#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Testing {

/// A controller factory that makes test controllers of the type ids it is told to know and
/// records its calls as "factory.<operation>" in the log it is given. The controllers it made
/// and did not destroy yet go with it.
class TTestControllerFactory : public Qxm_ctrls::IQXMEditControllerFactory
{
public:
    using TMaker = std::function<std::unique_ptr<TTestController>(
        Qxm_ctrls::IQXMEC_Container* container, const Bo_ns::TQXMEditCtrlBaseInit* init)>;

    explicit TTestControllerFactory(TCallLog* log = nullptr);
    ~TTestControllerFactory() override;

    /// Null for a type id it does not know; otherwise a controller made by the maker (a plain
    /// test controller without one) with the type id set.
    Qxm_ctrls::IQXMEditController*
    CreateController(Qxm_ctrls::IQXMEC_Container* container,
                     std::uint32_t typeID,
                     const Bo_ns::TQXMEditCtrlBaseInit* init) override;
    /// False for a controller it did not make; otherwise unregisters and destroys it.
    bool DestroyController(Qxm_ctrls::IQXMEC_Container* owner,
                           Qxm_ctrls::IQXMEditController* controller) override;
    /// No containers here: null, and destroying does nothing.
    Qxm_ctrls::IQXMEC_Container* CreateContainer(Platform::Ui::TControlHandle control) override;
    void DestroyContainer(Qxm_ctrls::IQXMEC_Container* container) override;

    std::set<std::uint32_t> KnownTypes;
    TMaker Maker;
    /// Whether the last CreateController call had a record without control.
    bool LastInitWithoutControl = false;
    std::uint32_t Created = 0;
    std::uint32_t Destroyed = 0;
    std::uint32_t Alive() const { return static_cast<std::uint32_t>(FControllers.size()); }

private:
    void Record(const std::string& operation);

    TCallLog* FLog;
    std::vector<std::unique_ptr<TTestController>> FControllers;
};

}  // namespace Testing
