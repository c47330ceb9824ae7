#include "ElementTexts.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/EditObject.h>

namespace Qvlogic_ns {

Platform::UString NumberedLabelText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    Bo_ns::IQXMEditObject* object,
                                    std::int32_t column)
{
    if (!object)
        return Platform::UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%d", controller.IndexOfElement(object) + 1);
    case 1:
        return object->GetLabel();
    default:
        return Platform::UString();
    }
}

}  // namespace Qvlogic_ns
