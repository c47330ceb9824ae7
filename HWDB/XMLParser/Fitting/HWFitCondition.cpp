#include "HWFitCondition.h"

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Hwinfo_ns {

namespace {

constexpr char16_t ConditionNameFormat[] = u"Condition Res %s";

}  // namespace

THWFitCondition::THWFitCondition(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{}

THWFitCondition::~THWFitCondition() = default;

THWFitCondition* THWFitCondition::Append(THWDBObjectVector& vector,
                                         std::uint32_t resourceID,
                                         const Bo_ns::TResourceValue& value,
                                         Platform::UStringView condition,
                                         Bo_ns::IHWInfo* owner)
{
    auto* created = Bo_ns::CachedCast<THWFitCondition>(vector.Insert(Bo_ns::END));
    if (!created)
        return nullptr;
    (void)created->SetID(resourceID, 0);
    created->FValue = value;
    created->FResult = Bo_ns::VALUE_UNDEFINED;
    created->FCondition = Platform::UString(condition);
    created->FOwner = owner;
    return created;
}

Platform::UString THWFitCondition::GetName() const
{
    return Platform::Format(ConditionNameFormat, GetResourceName());
}

Platform::UString THWFitCondition::GetResourceName() const
{
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    return database ? database->GetStringByHash(GetID()) : Platform::UString();
}

bool THWFitCondition::Evaluate(Bo_ns::IQXMClass* context)
{
    if (IsEvaluated())
        return false;
    if (FCondition.empty()) {
        FResult = 1;
        return true;
    }
    FResult = ParseExpression(context, FCondition, u"", FIT_REQUEST);
    return IsEvaluated();
}

void THWFitCondition::Reset()
{
    FOwner = nullptr;
    FResult = Bo_ns::VALUE_UNDEFINED;
}

}  // namespace Hwinfo_ns
