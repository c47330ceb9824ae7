#include "ObjectsList.h"

namespace Bo_ns {

TListObject::TListObject(IQXMEditObject* object)
    : FObject(object)
    , FType(object ? TType::EditObject : TType::NO_TYPE)
{}

TListObject::TListObject(IBlockObject* object,
                         std::int32_t id,
                         Platform::UStringView caption,
                         std::int32_t data)
    : FID(id)
    , FData(data)
    , FCaption(caption)
    , FObject(object)
    , FType(object ? TType::BlockObject : TType::NO_TYPE)
{}

TListObject::TListObject(IQXMEditObject* object,
                         std::int32_t id,
                         Platform::UStringView caption,
                         std::int32_t data)
    : FID(id)
    , FData(data)
    , FCaption(caption)
    , FObject(object)
    , FType(object ? TType::EditObject : TType::NO_TYPE)
{}

IBlockObject* TListObject::GetBlockObject() const
{
    return FType == TType::BlockObject ? static_cast<IBlockObject*>(FObject) : nullptr;
}

IQXMEditObject* TListObject::GetEditObject() const
{
    return FType == TType::EditObject ? static_cast<IQXMEditObject*>(FObject) : nullptr;
}

}  // namespace Bo_ns
