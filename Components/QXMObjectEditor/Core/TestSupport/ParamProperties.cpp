#include "ParamProperties.h"

namespace Testing {

void AddObjectProperty(Bo_ns::IQXMPropertyManager& properties,
                       const Platform::UString& name,
                       Bo_ns::IQXMClass* object)
{
    const Bo_ns::TQXMPropertyInfoTypesEx* registered =
        Qxm_ctrls::FindParamTypeDesc(typeid(Bo_ns::IQXMClass*));
    ASSERT_NE(registered, nullptr);
    Bo_ns::TQXMPropertyInfoTypesEx description(*registered);
    (void)description.BindObject(object);
    // The presentation is the registry's shared one: the bound copy's own goes with the copy.
    Bo_ns::TQXMPropertyInfoTypesEx named(name, *description.GetType(), *description.GetStorage(),
                                         *description.GetAccess(), registered->GetPresentation());
    ASSERT_NE(properties.CreateProperty(named, 1, true), nullptr);
}

}  // namespace Testing
