/*
 * Turns a property value into text, taking a string object's own text where the value holds one
 * and the general conversion in other cases.
 */
#include "PropertyText.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/BaseString.h>

namespace Qvd_ns {

Platform::UString TextIn(const Bo_ns::TQXMPropertyData& value)
{
    if (value.GetVarType() == Platform::VT_USERDEFINED) {
        if (const auto* string = dynamic_cast<const Bo_ns::TBBaseStringIntf*>(value.AsObject()))
            return string->GetText();
    }
    return value.ToString();
}

}  // namespace Qvd_ns
