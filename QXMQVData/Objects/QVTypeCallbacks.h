#pragma once

namespace Bo_ns {
class IQXMClass;
class IQXMPropertyManager;
class TBaseQXMDataTypeDef;
class TQXMClassInfo;
}  // namespace Bo_ns

namespace Qvd_ns {

// The type-definition callbacks of the project classes: each fills the class parameters the
// value's constructor reads, from the definition, the owning object and the attributes of
// the property's definition (null when there are none), and answers true.

/// Only with attributes: 0 the project's audio ids, 1 "Relation", 2 "SubChannel", 3
/// "Options" (else the given parameter 3, else 1).
bool AudioIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                          Bo_ns::IQXMClass* owner,
                          Bo_ns::IQXMPropertyManager* attributes,
                          Bo_ns::TQXMClassInfo* classInfo);
/// 0 the project's logic ids, 1 "Relation", 2 "Options" (else the given parameter 2, else
/// the definition's number).
bool LogicIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                          Bo_ns::IQXMClass* owner,
                          Bo_ns::IQXMPropertyManager* attributes,
                          Bo_ns::TQXMClassInfo* classInfo);
/// 0 the project's pot ids, 1 "Relation", 2 the definition's data.
bool PotIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                        Bo_ns::IQXMClass* owner,
                        Bo_ns::IQXMPropertyManager* attributes,
                        Bo_ns::TQXMClassInfo* classInfo);
/// 0 the definition.
bool LogicProviderIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                                  Bo_ns::IQXMClass* owner,
                                  Bo_ns::IQXMPropertyManager* attributes,
                                  Bo_ns::TQXMClassInfo* classInfo);
/// 0 and 1 the definition's two numbers.
bool PotProviderIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                                Bo_ns::IQXMClass* owner,
                                Bo_ns::IQXMPropertyManager* attributes,
                                Bo_ns::TQXMClassInfo* classInfo);
/// Stream name ids: 0 an empty text, 1 and 2 the string definition's maximum length and
/// options, 3 its character filter.
bool StreamNameIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                               Bo_ns::IQXMClass* owner,
                               Bo_ns::IQXMPropertyManager* attributes,
                               Bo_ns::TQXMClassInfo* classInfo);
/// Colour references and XML-defined objects: 0 the definition, 1 "Value", 2 "Index".
bool DefinedObjectClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                                Bo_ns::IQXMClass* owner,
                                Bo_ns::IQXMPropertyManager* attributes,
                                Bo_ns::TQXMClassInfo* classInfo);
/// Item ids and item-id bit sets: 0 the register, 1 the definition, 2 the id provider of the
/// object that provides the ids, 3 the starting id.
bool ItemIDClassFunction(const Bo_ns::TBaseQXMDataTypeDef* definition,
                         Bo_ns::IQXMClass* owner,
                         Bo_ns::IQXMPropertyManager* attributes,
                         Bo_ns::TQXMClassInfo* classInfo);

}  // namespace Qvd_ns
