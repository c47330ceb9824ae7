#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWInfo;

/// The value of the attribute text "*": any.
constexpr std::int32_t AnyAttributeValue = 0x7FFFFFFE;
/// The value of the attribute text "/", and the usual default of an attribute that is not
/// given.
constexpr std::int32_t NotGivenAttributeValue = 0x7FFFFFFA;

// The readers of the attributes of the database's XML sources. The attribute is found
// whatever the case of its name; its text has its $-functions expanded on the context
// object, whose data set, defines and properties the expressions see. A type name says in
// which define namespace a symbolic value is meant. None of them fails: a text that does not
// evaluate gives UndefinedValue.

/// The attribute as a number: "*" and "/" as their values; with a type name a plain number
/// as written, else the text evaluated with the upper-cased type name as context name. The
/// default when the node has no such attribute.
std::int32_t GetXMLIntAttribute(Bo_ns::IQXMClass* context,
                                const Platform::Xml::TXmlNode& node,
                                Platform::UStringView name,
                                std::int32_t defaultValue,
                                Platform::UStringView typeName = {});

/// The attribute split at the separator, each part evaluated as GetXMLIntAttribute does with
/// a text that is no plain number; the values replace the list's content. Answers the number
/// of values, 0 without the attribute.
std::int32_t GetXMLValueListAttribute(Bo_ns::IQXMClass* context,
                                      const Platform::Xml::TXmlNode& node,
                                      Platform::UStringView name,
                                      std::vector<std::int32_t>& values,
                                      char16_t separator,
                                      Platform::UStringView typeName = {});

/// Every attribute of the node not named among the known ones (ignoring case) becomes an
/// integer property of the object under the attribute's name, read as GetXMLIntAttribute
/// reads it: definitions carry values of their own that no fixed list names.
void AddXMLNumberAttributes(THWInfo& object,
                            const Platform::Xml::TXmlNode& node,
                            std::initializer_list<Platform::UStringView> known);

/// The bit that stands for the function block of the id in a mask: bit (id mod 32).
constexpr std::uint32_t FctBlockBit(std::uint32_t id)
{
    return 1u << (id % 32);
}

/// The function-block bits of the values: FctBlockBit of each; 0 for no value.
std::uint32_t FctBlockBitsOf(const std::vector<std::int32_t>& values);

/// The attribute's text, expanded with the flags; empty without the attribute. With a type
/// name the text names a define of that namespace and is answered as "<type>.<text>"
/// without its leading "$"; a define the data set does not know is reported as a warning to
/// the database's import messages, with the node.
Platform::UString GetXMLTextAttribute(Bo_ns::IQXMClass* context,
                                      const Platform::Xml::TXmlNode& node,
                                      Platform::UStringView name,
                                      Platform::UStringView typeName = {},
                                      std::uint32_t flags = 0);

}  // namespace Hwinfo_ns
