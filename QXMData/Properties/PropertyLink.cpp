#include "PropertyLink.h"

namespace Bo_ns {

void TQXMPropertyLink::SetPropertyCache(IQXMProperty* property)
{
    FProperty = property;
    if (FProperty)
        NotifyPropertyChanged(FProperty->GetCachedValue());
}

bool TQXMPropertyLink::RecordInProperty(TQXMPropertyData& data)
{
    if (!FProperty)
        return false;
    FProperty->RecordUndo(nullptr, data);
    return true;
}

void TQXMPropertyLink::TellProperty(const TQXMPropertyData& data)
{
    if (FProperty)
        FProperty->OnValueObjectChanged(data);
}

}  // namespace Bo_ns
