/*
 * Validates the values and referenced things of a tree and has the invalid ones repair themselves,
 * keeping a list of the repairs to report. DoIO and DoIOReferencedValue differ mainly in the name
 * and index they hand to Repair, which does the validating, fixing and recording. The list lives
 * in FData as long as the filter does and is not emptied between calls of Write.
 */
#include "BlockFilterDataFix.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Bo_ns {

namespace {

constexpr char16_t ResultInfosElemName[] = u"Vector";
// What Validate answers for a valid value, and Fix for a repair to be reported.
constexpr std::int32_t Valid = 1;
constexpr std::int32_t Reported = 1;

}  // namespace

TBlockFilterDataFixData::TBlockFilterDataFixData()
    : ResultInfos(std::make_unique<TQXMResultInfos>(nullptr, 0, ResultInfosElemName, 0))
{}

TBlockFilterDataFixData::~TBlockFilterDataFixData() = default;

TBlockFilterDataFix::TBlockFilterDataFix(int ioState)
    : TTreeWalkFilter(bffWalk, fkWalkingFilter, ioState)
{}

TBlockFilterDataFix::~TBlockFilterDataFix() = default;

TFilterResult TBlockFilterDataFix::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    // Repairs change the tree, hence the write lock.
    return WalkTop(object, true, QXM_LOCATION);
}

IQXMResultInfos* TBlockFilterDataFix::GetResultInfos()
{
    // The filter keeps ownership, so the pointer must not be used after the filter is gone.
    return FData.ResultInfos.get();
}

TFilterResult
TBlockFilterDataFix::DoIO(const char16_t* name, IBlockValue& value, const void* /*key*/)
{
    if (GetIOState() != ioWrite)
        return GetResult();
    // A null name becomes an empty view, so that no view is built from a null pointer.
    if (auto* data = dynamic_cast<IValidateData*>(&value))
        Repair(*data, name ? Platform::UStringView(name) : Platform::UStringView(), -1);
    return GetResult();
}

TFilterResult TBlockFilterDataFix::DoIOReferencedValue(IQXMProperty& property, IQXMClass& object)
{
    if (auto* data = dynamic_cast<IValidateData*>(&object))
        Repair(*data, property.GetInfo().GetName(), property.GetIndex());
    return GetResult();
}

void TBlockFilterDataFix::Repair(IValidateData& data,
                                 Platform::UStringView name,
                                 std::int32_t index)
{
    const std::int32_t reason = data.Validate();
    if (reason == Valid)
        return;
    // The repair puts its severity and message here first, so that the list gets an entry only for
    // a repair to be reported. If Validate answers 4, Fix is given reason 4; an answer of 1 goes
    // on to Add, any other returns with no entry.
    TQXMResultInfo scratch(nullptr);
    if (data.Fix(scratch, reason) != Reported)
        return;
    IQXMResultInfo* result = TQXMResultInfos::Add(FData.ResultInfos.get(), &data);
    if (!result)
        return;
    (void)result->SetResult(scratch.GetSeverity(), scratch.GetMessageText({}));
    (void)result->SetPropertyName(name, index);
}

}  // namespace Bo_ns
