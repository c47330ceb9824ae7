#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Hwinfo_ns {

class IQXMConfigurableControl;

/// One behaviour of an action: the event it answers, the condition under which it applies,
/// the statement it runs and the data source of the item list (all upper case).
///
/// Stored form: "Values" (block id 1) with "FEventType" (unsigned 32-bit), "FConditionStr",
/// "FActionStatement" and "FDataSourceStr".
class THWConfigControlActionBehavior : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWConfigControlActionBehavior")

    explicit THWConfigControlActionBehavior(Bo_ns::IBlockObject* parent);
    ~THWConfigControlActionBehavior() override;

    /// "ConfigControlActionBehavior" and the id in decimal.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    std::uint32_t FEventType = 0;
    Bo_ns::TBVarString2 FConditionStr;
    Bo_ns::TBVarString2 FActionStatement;
    Bo_ns::TBVarString2 FDataSourceStr;
};

/// The behaviours of one link name, the control they serve and the context object their
/// expressions are evaluated on. Its id is the hash of the upper-cased link name. Evaluated
/// with "$CONTROL", an expression runs on the action itself, whose constants are the bound
/// control's published properties.
///
/// Stored form: "Values" (block id 1) with "FActionLinkName"; unless the filter carries
/// bffValuesOnly, the behaviours as "&CCABs" (2). Control and context are not stored.
class THWConfigControlAction : public THWInfo, public Bo_ns::IHWConfigControlAction
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWConfigControlAction")

    explicit THWConfigControlAction(Bo_ns::IBlockObject* parent);
    ~THWConfigControlAction() override;

    /// "ConfigAction with <link name>".
    Platform::UString GetName() const override;
    /// The bound control's property of the hashed name, always as a define.
    Bo_ns::TResourceValue GetValue(std::uint32_t id, std::uint32_t flags) override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The own unique name: the action's paths never carry its parents' names.
    Platform::UString GetFullUniqueName() const override;
    Platform::UString GetClassName() const override;

    bool FireEvent(std::uint32_t event) override;
    bool FindBehavior(std::uint32_t event, std::int32_t& index) override;
    bool DoAction(std::int32_t index) override;
    void SetContext(Bo_ns::IQXMClass* context) override { FContext = context; }
    Bo_ns::IQXMClass* GetContext() const override { return FContext; }
    void SetLinkName(Platform::UStringView name) override;
    Platform::UString GetLinkName() const override { return FActionLinkName.GetText(); }
    void UpdateControl(IQXMConfigurableControl* receiver) override;
    void BindControl(IQXMConfigurableControl* control) override;
    void UnbindControl() override;
    IQXMConfigurableControl* GetControl() const override { return FControl; }
    std::int32_t FillList(Platform::UStringView dataSource, Bo_ns::TObjectsList* list) override;
    Platform::UString GetDataSource() override;
    std::int32_t SetControlValue(Platform::UStringView name, std::int32_t& value) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

    THWDBObjectVector& GetBehaviors() { return FBehaviors; }

private:
    THWConfigControlActionBehavior* BehaviorAt(std::int32_t index) const;
    /// The expression with every "$CONTROL" marker reduced to "$"; object becomes the action
    /// when there was one.
    Platform::UString WithoutControlMarker(Platform::UStringView text, Bo_ns::IQXMClass*& object);

    IQXMConfigurableControl* FControl = nullptr;
    Bo_ns::IQXMClass* FContext = nullptr;
    Bo_ns::TBVarString2 FActionLinkName;
    THWDBObjectVector FBehaviors;
};

/// The actions of a data set, found by the hash of their upper-cased link name.
class IHWConfigControlActions
{
public:
    virtual ~IHWConfigControlActions() = default;

    virtual Bo_ns::IBOBaseVector* GetVector() = 0;
    virtual const Bo_ns::IBOBaseVector* GetVector() const = 0;
    /// Appends a behaviour to the link's action, made first when missing; the event code is
    /// the data set's "ConfigActionEvent.<WORD>" define, 0 without one.
    virtual Bo_ns::IHWConfigControlAction* AddBehavior(Platform::UStringView link,
                                                       Platform::UStringView eventWord,
                                                       Platform::UStringView condition,
                                                       Platform::UStringView statement,
                                                       Platform::UStringView dataSource) = 0;
    /// The action of the link (upper-cased, a leading "$" kept), or null.
    virtual Bo_ns::IHWConfigControlAction* FindAction(Platform::UStringView link) = 0;
    virtual bool HasAction(Platform::UStringView link) = 0;
};

class THWConfigControlActions : public THWDBObjectVector, public IHWConfigControlActions
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWConfigControlActions")

    THWConfigControlActions(Bo_ns::IBlockObject* parent,
                            std::uint32_t id,
                            const char16_t* elemName);
    ~THWConfigControlActions() override;

    Bo_ns::IBOBaseVector* GetVector() override { return this; }
    const Bo_ns::IBOBaseVector* GetVector() const override { return this; }
    Bo_ns::IHWConfigControlAction* AddBehavior(Platform::UStringView link,
                                               Platform::UStringView eventWord,
                                               Platform::UStringView condition,
                                               Platform::UStringView statement,
                                               Platform::UStringView dataSource) override;
    Bo_ns::IHWConfigControlAction* FindAction(Platform::UStringView link) override;
    bool HasAction(Platform::UStringView link) override;

private:
    THWConfigControlAction* ActionOf(Platform::UStringView link) const;
};

}  // namespace Hwinfo_ns
