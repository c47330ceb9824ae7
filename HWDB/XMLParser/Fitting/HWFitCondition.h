#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <cstdint>

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class THWDBObjectVector;

/// A resource with its value and the condition under which it counts, as a fit part or a
/// fit connection holds it. Its block id is the resource id. The condition's result is
/// VALUE_UNDEFINED until it was evaluated; whatever the result is, a condition whose result
/// is known counts as evaluated.
class THWFitCondition : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitCondition")

    /// An empty condition: the value {VALUE_NOT_APPLICABLE, rkNone}, no condition text and
    /// no owner.
    explicit THWFitCondition(Bo_ns::IBlockObject* parent);
    ~THWFitCondition() override;

    /// Appends a new condition for the resource id with the value, the condition text and
    /// the owner (the fit part that put it onto a connection, else null) to the vector.
    static THWFitCondition* Append(THWDBObjectVector& vector,
                                   std::uint32_t resourceID,
                                   const Bo_ns::TResourceValue& value,
                                   Platform::UStringView condition,
                                   Bo_ns::IHWInfo* owner);

    /// "Condition Res %s" with the resource's name.
    Platform::UString GetName() const override;
    /// The database's name of the resource id; empty without database.
    Platform::UString GetResourceName() const;

    /// Evaluates the condition on the context unless its result is known: an empty condition
    /// gives 1, any other the evaluator's fitting result. Whether the result became known.
    bool Evaluate(Bo_ns::IQXMClass* context);
    /// Forgets the owner and the result.
    void Reset() override;

    const Bo_ns::TResourceValue& GetConditionValue() const { return FValue; }
    /// Accumulates the value into the condition's own (TResourceValue::Accumulate).
    void AccumulateValue(const Bo_ns::TResourceValue& value) { FValue.Accumulate(value); }
    std::int32_t GetResult() const { return FResult; }
    bool IsEvaluated() const { return FResult != Bo_ns::VALUE_UNDEFINED; }
    const Platform::UString& GetCondition() const { return FCondition; }
    Bo_ns::IHWInfo* GetOwner() const { return FOwner; }

private:
    Bo_ns::TResourceValue FValue{Bo_ns::VALUE_NOT_APPLICABLE, Bo_ns::TResourceKind::rkNone};
    std::int32_t FResult = Bo_ns::VALUE_UNDEFINED;
    Platform::UString FCondition;
    Bo_ns::IHWInfo* FOwner = nullptr;
};

}  // namespace Hwinfo_ns
