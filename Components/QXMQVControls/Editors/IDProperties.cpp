/*
 * Links an editor to the selected object: one function finds the object that holds the editor's
 * property, the other writes a new value through the edit controller.
 */
#include "IDProperties.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <PlatformQt/QtControlHandle.h>

namespace Qxm_ctrls {

Qvd_ns::IQVObject* EditedQVObject(TQXMEditControllerBase* dataSource,
                                  const Platform::UString& propertyName)
{
    if (!dataSource || propertyName.empty())
        return nullptr;
    // The cast gives null for a null pointer and for an object of another kind alike, so the one
    // test below covers both.
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(dataSource->GetFirstSelected());
    if (!object || !FindFirstSelectedProperty(dataSource, propertyName))
        return nullptr;
    return object;
}

bool WriteClassProperty(TQXMEditControllerBase* dataSource,
                        Bo_ns::IQXMClass* value,
                        const Platform::UString& propertyName,
                        QObject* sender)
{
    // A null value is refused here, so this function cannot be used to clear a property.
    if (!dataSource || !value)
        return false;
    return ECChangeProperty<Bo_ns::IQXMClass*>(dataSource, value, propertyName,
                                               PlatformQt::ToControlHandle(sender));
}

}  // namespace Qxm_ctrls
