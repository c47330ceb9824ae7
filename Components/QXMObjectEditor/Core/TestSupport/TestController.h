#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <QXMData/Class/ClassName.h>

#include <cstdint>
#include <string>

namespace Testing {

/// A concrete controller over a vector of test elements: its type id is settable, it lists the
/// elements of its context vector (and their children), and it records the calls masters and
/// owners make on it into a log when it is given one, as "<name>.<operation>".
class TTestController : public Qxm_ctrls::TQXMEditControllerBase
{
public:
    QXM_CLASS_NAME("Test_ns::TTestController")

    TTestController(Qxm_ctrls::IQXMEC_Container* owner,
                    const Bo_ns::TQXMEditCtrlBaseInit* init,
                    std::string name = "ctrl",
                    TCallLog* log = nullptr);

    const char* GetQualifiedClassName() const override { return StaticClassName(); }
    std::uint32_t GetControllerTypeID() const override { return TypeID; }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    bool RemoveSlave(Qxm_ctrls::IQXMEditControllerSlave* slave) override;
    void DoOnReleaseOwner() override;
    /// Records the message and answers 1.
    void DoHandleECMsg(Platform::TMessage& message) override;

    // What the tests set up and look at directly.
    EC_ns::TQXMECBaseData& TestData() const { return Data(); }
    void SetMasterDirectly(Qxm_ctrls::IQXMEditController* master) { FMaster = master; }
    Qxm_ctrls::IQXMEditController* GetMaster() const { return FMaster; }
    void SetContextDirectly(Bo_ns::IBlockObject* context) { FContext = context; }
    void SetStateWord(std::uint32_t state) { FState = state; }
    void SetModeDirectly(Qxm_ctrls::TQXMControllerMode mode) { ControllerMode = mode; }
    void SetModeBeforeHibernateDirectly(std::int32_t mode) { FModeBeforeHibernate = mode; }
    void SetECSelectDirectly(Qxm_ctrls::TQXMEditControllerBase* remote) { FECSelect = remote; }
    void SetDefaultUpdateReasons(std::uint32_t reasons) { FDefaultUpdateReasons = reasons; }
    Qxm_ctrls::TQXMECActionSet& EnabledActions() { return FEnabledActions; }
    std::int16_t GetFillLevel() const { return FFillLevel; }
    using Qxm_ctrls::TQXMEditControllerBase::FOnContextChanged;
    using Qxm_ctrls::TQXMEditControllerBase::FOnContextResolved;
    using Qxm_ctrls::TQXMEditControllerBase::FOnModeChanged;
    using Qxm_ctrls::TQXMEditControllerBase::FOnResolveContext;

    std::uint32_t TypeID = 0x7E570001;
    /// Lists the elements as edit objects (found by the controller's edit-object lookups)
    /// rather than as block objects.
    bool ListEditObjects = false;
    TTestElements Elements;

private:
    void Record(const char* operation);

    std::string FTestName;
    TCallLog* FLog;
};

}  // namespace Testing
