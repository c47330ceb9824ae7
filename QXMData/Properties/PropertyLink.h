#pragma once

#include <QXMData/Properties/QXMProperty.h>

namespace Bo_ns {

/// The link of a value object to the property that holds it, once one is attached: the
/// property then records the undo step of a change and learns the new value, in place of the
/// value's own undo record.
class TQXMPropertyLink : public IQXMPropertyCache, public IQXMPropertyNotify
{
public:
    /// Attaches the property (none detaches) and tells it the current value.
    void SetPropertyCache(IQXMProperty* property) override;

protected:
    IQXMProperty* GetProperty() const { return FProperty; }
    /// The property's undo step for the change; false without property.
    bool RecordInProperty(TQXMPropertyData& data);
    /// Tells the property of the change; nothing without property.
    void TellProperty(const TQXMPropertyData& data);

private:
    IQXMProperty* FProperty = nullptr;
};

}  // namespace Bo_ns
