#include "ObjectIDFilter.h"

#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>

namespace Bo_ns {

bool TObjectIDFilter::IsDefaultID(const IQXMClass* /*owner*/,
                                  const IItemIDProvider* provider,
                                  const TObjectIDSchema& schema)
{
    return provider && !provider->GetOwner() && provider->GetIDValue() == schema.DefaultID;
}

std::uint32_t TObjectIDFilter::GetDefaultID(const IItemIDRefBase& reference) const
{
    const IQXMItemIDDef* definition = reference.GetDef();
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    return schema ? schema->DefaultID : 0;
}

bool TFilterNoDefault::Accept(const IQXMClass* /*owner*/,
                              const IItemIDProvider* provider,
                              const TObjectIDSchema& schema) const
{
    return provider && provider->GetIDValue() != schema.DefaultID;
}

}  // namespace Bo_ns
