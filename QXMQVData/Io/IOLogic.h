#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Hwinfo_ns {
class IHWLogic;
}

namespace Qvd_ns {

class TIOUnit;
class TLogicProviderID;

/// A logic port of a unit as its hardware definition is asked for.
class IIOLogic
{
public:
    virtual ~IIOLogic() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The part's logic item of the port's direction at the port's position; looked up on
    /// every call, null without one.
    virtual Hwinfo_ns::IHWLogic* GetHWLogicInfo() = 0;
};

/// The common part of a unit's logic inputs and outputs: their hardware definition and texts.
class TIOLogic : public TQVObject, public IIOLogic
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOLogic")

    explicit TIOLogic(Bo_ns::IBlockObject* parent);

    /// The unit's name at the level, ".", and the label; also at level 0.
    Platform::UString GetCaption(std::int32_t level) const;
    /// The definition's "Label", "?" without one; after the unit's name at a level above 0.
    Platform::UString GetHWCaption(std::int32_t level);
    IQVObject* AsQVO() override { return this; }
    Hwinfo_ns::IHWLogic* GetHWLogicInfo() override;

protected:
    /// The owning unit object; null outside one.
    TIOUnit* GetUnitObject() const;

private:
    static bool ReadLabel(std::uintptr_t self,
                          Bo_ns::TQXMPropertyData& value,
                          const Bo_ns::TQXMVarParam& params);
};

/// A general-purpose logic input of a unit: the logic signal it provides and its pull-up.
class TInputLogic : public TIOLogic, public IInputLogic, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TInputLogic")

    static constexpr std::uint8_t LogicKind = 2;

    explicit TInputLogic(Bo_ns::IBlockObject* parent);
    ~TInputLogic() override;
    TInputLogic(const TInputLogic&) = delete;
    TInputLogic& operator=(const TInputLogic&) = delete;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"GPI"; }
    /// Nothing of a logic input is searched.
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

    /// Clears every logic id of the project that refers to the input's logic.
    void RemoveReferences();
    /// The input provides the kind of logic its definition's "Type" names (a switch, a state,
    /// a logic port).
    void TakeLogicKind(Hwinfo_ns::IHWLogic& definition);
    /// The kind is not stored: a read input takes it from its definition again.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    TIOLogic* AsIOLogic() override { return this; }
    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    std::int32_t GetProviderCount() const { return 1; }
    TLogicProviderID* GetProvider() { return FProvider.get(); }
    std::uint8_t GetOptions() const override { return FOptions; }

    // The landed faces of a logic input.
    Platform::UString GetShortText() const override { return GetLabelValue()->GetText(); }
    Platform::UString GetLongText() const override { return GetCaption(1); }
    Platform::UString GetPortLabel() const override;
    ILogicProviderID* GetLogicProviderID() override;
    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return GetProviderCount(); }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

private:
    std::uint8_t FOptions = 0;
    std::unique_ptr<TLogicProviderID> FProvider;
};

/// A general-purpose logic output of a unit, driven by the logic signal of its "Source".
class TOutputLogic : public TIOLogic
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TOutputLogic")

    explicit TOutputLogic(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"GPO"; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
};

}  // namespace Qvd_ns
