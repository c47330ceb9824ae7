#include "ObjectIDFilter.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>

namespace Bo_ns {

bool TObjectIDFilter::IsDefaultID(const IQXMClass* /*owner*/,
                                  const IItemIDProvider* provider,
                                  const TObjectIDSchema& schema)
{
    return provider && !provider->GetOwner() && provider->GetIDValue() == schema.DefaultID;
}

bool TFilterNoDefault::Accept(const IQXMClass* /*owner*/,
                              const IItemIDProvider* provider,
                              const TObjectIDSchema& schema) const
{
    return provider && provider->GetIDValue() != schema.DefaultID;
}

}  // namespace Bo_ns
