#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

namespace Bo_ns {
class IQXMClass;
}

namespace Qxm_ctrls {

// The names of the parameters the framework itself writes and reads on a parameter object.
/// The property an action changes or assigns (a text).
constexpr char16_t ParamPropertyName[] = u"PropertyName";
/// The value the change-property action sets (any registered type).
constexpr char16_t ParamPropertyValue[] = u"PropertyValue";
/// The caller's text of that value.
constexpr char16_t ParamPropertyValueStr[] = u"PropertyValueStr";
/// 1 when at least one element took the value (signed 32-bit).
constexpr char16_t ParamResProperty[] = u"ResProperty";
/// The new label of a rename.
constexpr char16_t ParamLabelText[] = u"LabelText";
/// The property a property editor runs an action for.
constexpr char16_t ParamProperty[] = u"Property";
/// Assign or unassign (boolean), or the value to assign (unsigned 32-bit).
constexpr char16_t ParamValue[] = u"Value";
/// The item-ID provider of an assignment (a class object).
constexpr char16_t ParamProvider[] = u"Provider";

/// Runs the change-property action on the controller's selection with the value for the named
/// property: true when at least one element took it, and then the controller has rebuilt its
/// object lists. False, and no action runs, while the controller refreshes its rows. The
/// source is what the call came from (a control or none); the text is the value as the user
/// gave it, empty when none. Instances exist for 8-bit, character, 16-bit and 32-bit numbers
/// (signed and unsigned), booleans, class objects and texts.
template <class T>
bool ECChangeProperty(TQXMEditControllerBase* controller,
                      T value,
                      const Platform::UString& propertyName,
                      Platform::Ui::TControlHandle sourceObject = Platform::Ui::TControlHandle(),
                      const Platform::UString& valueText = Platform::UString());

}  // namespace Qxm_ctrls
