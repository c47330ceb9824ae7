#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Testing {

/// An element of the test controllers' vectors: a block object with a label of its own and,
/// for tree tests, children of the same kind.
class TTestElement : public Bo_ns::TBlockObject, public Bo_ns::TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTestElement")

    explicit TTestElement(Bo_ns::IBlockObject* parent = nullptr, std::uint32_t id = 0);
    ~TTestElement() override;

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}

    Platform::UString GetLabel() const override { return Label; }
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    /// Appends a child (the vector of children is made on first use).
    TTestElement* AddChild(Platform::UStringView label);
    Bo_ns::TBOVector<TTestElement>* Children() const { return FChildren.get(); }

    Platform::UString Label;

private:
    std::unique_ptr<Bo_ns::TBOVector<TTestElement>> FChildren;
};

/// The vector of elements a test controller shows.
class TTestElements : public Bo_ns::TBOVector<TTestElement>
{
public:
    TTestElements();
    TTestElement* Add(Platform::UStringView label);
};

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

    // What the tests set up and look at directly.
    EC_ns::TQXMECBaseData& TestData() const { return Data(); }
    void SetMasterDirectly(Qxm_ctrls::IQXMEditController* master) { FMaster = master; }
    Qxm_ctrls::IQXMEditController* GetMaster() const { return FMaster; }
    void SetContextDirectly(Bo_ns::IBlockObject* context) { FContext = context; }
    void SetStateWord(std::uint32_t state) { FState = state; }
    void SetModeDirectly(Qxm_ctrls::TQXMControllerMode mode) { ControllerMode = mode; }
    void SetECSelectDirectly(Qxm_ctrls::TQXMEditControllerBase* remote) { FECSelect = remote; }
    void SetDefaultUpdateReasons(std::uint32_t reasons) { FDefaultUpdateReasons = reasons; }
    Qxm_ctrls::TQXMECActionSet& EnabledActions() { return FEnabledActions; }
    std::int16_t GetFillLevel() const { return FFillLevel; }
    using Qxm_ctrls::TQXMEditControllerBase::FOnContextChanged;
    using Qxm_ctrls::TQXMEditControllerBase::FOnContextResolved;
    using Qxm_ctrls::TQXMEditControllerBase::FOnResolveContext;

    std::uint32_t TypeID = 0x7E570001;
    TTestElements Elements;

private:
    void Record(const char* operation);

    std::string FTestName;
    TCallLog* FLog;
};

/// A slave that records what its masters tell it.
class TRecordingSlave : public Qxm_ctrls::IQXMEditControllerSlave
{
public:
    TRecordingSlave(std::string name, TCallLog& log);

    std::uint32_t GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* master,
                                   Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason) override;
    void DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* master) override;

    /// Throws from DetachFromMaster, for the destructor's fault handling.
    bool FailOnDetach = false;

private:
    std::string FName;
    TCallLog& FLog;
};

}  // namespace Testing
