#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

#include <memory>

namespace Bo_ns {

class IQXMResultInfos;
class IValidateData;
class TQXMResultInfos;

/// What a data-fix walk keeps: one result info per reported repair, in the order of the walk.
struct TBlockFilterDataFixData
{
    TBlockFilterDataFixData();
    ~TBlockFilterDataFixData();

    std::unique_ptr<TQXMResultInfos> ResultInfos;
};

/// Asks every value of a tree that validates itself, and every thing an object-reference
/// property refers to, whether it is valid, and has each invalid one repair itself. A repair
/// that is to be reported leaves a result info with its severity, its message and the name
/// of the value or property; the walk itself sets no result.
class TBlockFilterDataFix : public TTreeWalkFilter
{
public:
    /// Without stream; the users walk in ioWrite.
    explicit TBlockFilterDataFix(int ioState);
    ~TBlockFilterDataFix() override;

    /// The name the walking filters of kind 9 have always answered.
    Platform::UString GetFilterName() const override { return u"FataValidationFilter"; }

    /// Walks the object under its lock.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    using TTreeWalkFilter::DoIO;
    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;

    /// The repairs of the walks so far, for the user to take before the filter goes.
    IQXMResultInfos* GetResultInfos();

protected:
    TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object) override;

private:
    /// Validates the data; an invalid one is repaired, and a repair that answers 1 is
    /// recorded under the name and the property index (-1 for a value of the object).
    void Repair(IValidateData& data, Platform::UStringView name, std::int32_t index);

    TBlockFilterDataFixData FData;
};

}  // namespace Bo_ns
