#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IBaseDevice;
class ILogicProviderID;
class IQVObject;
class TLogicID;
class TLogicProviderID;

/// A logic of the project's global data, which every device may send and receive.
class IGlobalLogicBase
{
public:
    virtual ~IGlobalLogicBase() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// A global logic as the global data hands it out.
class IGlobalLogic
{
public:
    virtual ~IGlobalLogic() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
};

/// The label and source of a global logic.
class TGlobalLogicBase : public TQVObject, public IGlobalLogicBase
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalLogicBase")

    explicit TGlobalLogicBase(Bo_ns::IBlockObject* parent);
    ~TGlobalLogicBase() override;

    /// The stand-in of an id that has no global logic, as a list of all ids shows it.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    IQVObject* AsQVO() override { return this; }
    /// The logic-id property "Source": the logic that drives the global logic; null while
    /// the project's value types are missing.
    TLogicID* GetSource() const;

    /// Whether the id may drive the logic: a set id, no global logic, and with a device an
    /// address not between the starts of the device's ranges of kinds 0 and 2 and a logic the
    /// device's limit of global logics reaches.
    bool IsSourceAcceptable(const TLogicID* id, IBaseDevice* device) const;

    /// The logic's own label of 16 characters, which the label operations use.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"GL"; }
    bool IsTaggable() const override { return false; }
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

private:
    Bo_ns::TBVarString2 FLabel;
};

/// A global logic with its address in the project's block of global-logic addresses: logic n
/// lies at the block's start + n - 1.
class TGlobalLogic : public TGlobalLogicBase, public IGlobalLogic, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalLogic")

    explicit TGlobalLogic(Bo_ns::IBlockObject* parent);
    ~TGlobalLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Label", the provider's first address and "SourceID"; the id is applied again.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The address moves with the id.
    bool SetID(std::uint32_t id, int mode) override;
    /// Every reference to the logic's address leaves the project, each an undo record; the
    /// logic keeps its own values.
    void Reset() override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    bool IsTaggable() const override { return TQVObject::IsTaggable(); }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return TGlobalLogicBase::AsQVO(); }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

private:
    void PlaceProvider();

    std::unique_ptr<TLogicProviderID> FProvider;
    // The address word of a logic outside a project's global data.
    std::uint16_t FOwnAddress = 0;
};

}  // namespace Qvd_ns
