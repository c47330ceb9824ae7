#pragma once

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

class QObject;
class TQXMEditControllerBase;

namespace Bo_ns {
class IQXMClass;
}

namespace Qxm_ctrls {

/// The named property of the object as an id of the type; null when it holds none.
template <class TID>
TID* PropertyIDOf(Qvd_ns::IQVObject& object, Platform::UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TID*>(value.AsObject());
}

/// The one id of the type a drag object carries; null for none or more than one.
template <class TID>
TID* SingleDraggedIDOf(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!dragObject || dragObject->GetSrcObjects().Count() != 1)
        return nullptr;
    return dynamic_cast<TID*>(dragObject->GetSrcObjects()[0].GetEditObject());
}

/// The first selected object as a project object when it has the property.
Qvd_ns::IQVObject* EditedQVObject(TQXMEditControllerBase* dataSource,
                                  const Platform::UString& propertyName);

/// Writes the value into the property as one change-property action of the data source.
bool WriteClassProperty(TQXMEditControllerBase* dataSource,
                        Bo_ns::IQXMClass* value,
                        const Platform::UString& propertyName,
                        QObject* sender);

}  // namespace Qxm_ctrls
