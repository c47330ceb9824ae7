/*
 * Tests a tree and gathers the outcome in the filter's result. DoIO and DoIOReferencedValue both
 * put the current name in scope and then ask IsInvalid; neither looks at the result so far, so one
 * failure does not stop the tests after it. DoIOPropertyList keeps to the same rule for the
 * properties of a manager.
 */
#include "BlockFilterDataValidator.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Bo_ns {

namespace {

// Null, which a failed cast gives, counts as not invalid: things that cannot validate themselves
// are passed over.
bool IsInvalid(IValidateData* data)
{
    return data && data->Validate() != 1;
}

}  // namespace

TBlockFilterDataValidator::TBlockFilterDataValidator(int ioState)
    : TTreeWalkFilter(bffWalk, fkWalkingFilter, ioState)
{}

TBlockFilterDataValidator::~TBlockFilterDataValidator() = default;

TFilterResult TBlockFilterDataValidator::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    return WalkTop(object, false, QXM_LOCATION);
}

TFilterResult
TBlockFilterDataValidator::DoIO(const char16_t* name, IBlockValue& value, const void* /*key*/)
{
    if (GetIOState() != ioWrite)
        return GetResult();
    // The scope has to be open before SetResult, so that the result is set while this value's name
    // is the current one.
    const TValueNameScope scope(*this, name);
    if (IsInvalid(dynamic_cast<IValidateData*>(&value)))
        SetResult(frInvalidData);
    return GetResult();
}

TFilterResult TBlockFilterDataValidator::DoIOReferencedValue(IQXMProperty& property,
                                                             IQXMClass& object)
{
    const TValueNameScope scope(*this, property.GetInfo().GetName().c_str());
    if (IsInvalid(dynamic_cast<IValidateData*>(&object)))
        SetResult(frInvalidData);
    return GetResult();
}

TFilterResult TBlockFilterDataValidator::DoIOPropertyList(IQXMPropertyManager& manager)
{
    TObjectsList list;
    ListProperties(manager, list);
    // With an empty list the answer is the result as it stood before the call.
    TFilterResult result = GetResult();
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        if (IQXMProperty* property = list[i].GetObject<IQXMProperty>())
            result = DoIOProperty(*property);
    }
    return result;
}

}  // namespace Bo_ns
