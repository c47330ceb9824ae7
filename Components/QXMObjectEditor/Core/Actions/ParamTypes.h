#pragma once

#include <deque>
#include <map>
#include <typeindex>

namespace Bo_ns {
class TQXMPropertyInfoTypesEx;
}

namespace Qxm_ctrls {

/// An entry of the parameter-type registry: the C++ value type of an action parameter and
/// the property description its parameters get.
struct TParamDesc4Type
{
    std::type_index Type;
    Bo_ns::TQXMPropertyInfoTypesEx* Description;
};

/// The registered parameter types in registration order. Owns no description: the framework's
/// fifteen live in GParamTypeInfos, the others with the units that registered them.
std::deque<TParamDesc4Type>& GParamTypeRegistry();
/// The framework's own descriptions by value type, owned.
std::map<std::type_index, Bo_ns::TQXMPropertyInfoTypesEx>& GParamTypeInfos();

/// Builds the framework's fifteen descriptions (the class pointers, the numbers, the three
/// text types and the UID) with the shared string value object of the class-pointer
/// parameters, and registers them. The first call does it; later ones count a user.
void InitParamTypeInfos();
/// The last user's call empties the registry and destroys the descriptions and the shared
/// string value object; nothing when there is no user.
void DeinitParamTypeInfos();

/// Registers the description for parameters of the type; false, and the first registration
/// stays, when the type has one already. Null is not registered (false).
bool RegisterParamType(Bo_ns::TQXMPropertyInfoTypesEx* description, std::type_index type);
/// The description of the type's registration, null when the type has none.
Bo_ns::TQXMPropertyInfoTypesEx* FindParamTypeDesc(std::type_index type);

}  // namespace Qxm_ctrls
