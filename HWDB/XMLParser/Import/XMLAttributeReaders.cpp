/*
 * Turns the attribute texts of XML source nodes into numbers, number lists, bit masks and define
 * names. The readers fetch the text, expand its $-functions on the context object and pass what is
 * left to the expression evaluator. A missing attribute ends the read early with the default, zero
 * or an empty text. Nothing is kept between calls: the context object leads to the data set whose
 * defines are asked, so the same text can give different results on different contexts.
 */
#include "XMLAttributeReaders.h"

#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <optional>

namespace Hwinfo_ns {

namespace {

constexpr char16_t UnknownDefineWarning[] =
    u"Warning: Attribute '%s' Unknown element referenced:  \"%s\" ";

/// The attribute's text with its $-functions expanded; nothing without the attribute.
std::optional<Platform::UString> ExpandedAttribute(Bo_ns::IQXMClass* context,
                                                   const Platform::Xml::TXmlNode& node,
                                                   Platform::UStringView name,
                                                   std::uint32_t flags)
{
    const std::optional<Platform::UString> text = node.Attribute(name);
    if (!text)
        return std::nullopt;
    return ExpandExpressionText(context, *text, u"", flags);
}

/// Whether the text is a decimal number of at most nine digits without leading zeros, and
/// its value: such a text holds nothing to expand and evaluates to its number, logged by no
/// step of the evaluation, so it needs neither.
bool IsPlainDecimal(Platform::UStringView text, std::int32_t& number)
{
    // Nine digits give at most 999999999, so the value below cannot overflow 32 bits. A text such
    // as "010" is refused here and left to the evaluator, while a single "0" passes.
    if (text.empty() || text.size() > 9 || (text[0] == u'0' && text.size() > 1))
        return false;
    std::int32_t value = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9')
            return false;
        // For "407" the value runs through 4, 40 and 407. A sign is no digit, so "-5" is left to
        // the evaluator as well.
        value = value * 10 + (unit - u'0');
    }
    // Written only on success: "12a" leaves the caller's number as it was.
    number = value;
    return true;
}

/// The defines of the data set the context belongs to; null outside any data set.
IHWDefines* DefinesOf(Bo_ns::IQXMClass* context)
{
    // Each step may end in null, and callers must test the result before they use it.
    auto* info = Bo_ns::CachedCast<Bo_ns::IHWInfo>(context);
    IHWInfoRoot* root = info ? info->GetDSRoot() : nullptr;
    return root ? root->GetDefines() : nullptr;
}

}  // namespace

std::int32_t GetXMLIntAttribute(Bo_ns::IQXMClass* context,
                                const Platform::Xml::TXmlNode& node,
                                Platform::UStringView name,
                                std::int32_t defaultValue,
                                Platform::UStringView typeName)
{
    const std::optional<Platform::UString> given = node.Attribute(name);
    if (!given)
        return defaultValue;
    std::int32_t number = 0;
    // The short cut is barred when a type name is given, because the define lookup further down
    // must then still be made.
    if (typeName.empty() && IsPlainDecimal(*given, number))
        return number;
    const Platform::UString text = ExpandExpressionText(context, *given, u"", 0);
    // Compared after the expansion, so a $-function that yields "*" or "/" counts too. The match
    // is exact: with a blank beside it the text goes on to the evaluator.
    if (text == u"*")
        return AnyAttributeValue;
    if (text == u"/")
        return NotGivenAttributeValue;
    if (!typeName.empty() && Platform::TryStrToInt(text, number)) {
        // The answer does not matter: asking enters an unknown namespace into the index, so
        // that the namespace is known to the define texts afterwards.
        if (IHWDefines* defines = DefinesOf(context))
            (void)defines->HasValue(typeName, static_cast<std::uint32_t>(number));
        return number;
    }
    return ParseExpression(context, text, Platform::UpperCase(typeName), 0);
}

std::uint32_t FctBlockBitsOf(const std::vector<std::int32_t>& values)
{
    std::uint32_t bits = 0;
    // The values 1, 3 and 33 give 0x0000000A: 33 mod 32 is 1, so ids that are 32 apart share a bit
    // and the mask cannot tell them apart.
    for (const std::int32_t value : values)
        bits |= FctBlockBit(static_cast<std::uint32_t>(value));
    return bits;
}

std::int32_t GetXMLValueListAttribute(Bo_ns::IQXMClass* context,
                                      const Platform::Xml::TXmlNode& node,
                                      Platform::UStringView name,
                                      std::vector<std::int32_t>& values,
                                      char16_t separator,
                                      Platform::UStringView typeName)
{
    // Emptied before the attribute is looked up, so a missing attribute leaves no old values
    // behind.
    values.clear();
    const std::optional<Platform::UString> text = ExpandedAttribute(context, node, name, 0);
    if (!text)
        return 0;
    const Platform::UString contextName = Platform::UpperCase(typeName);
    Platform::UStringView rest = *text;
    // With ";" as separator, "1;2;" gives two values because nothing remains after the last
    // separator, while "1;;2" gives three, the empty middle part being evaluated too. The text is
    // expanded before it is split, so separators that come out of a $-function split it as well.
    while (!rest.empty()) {
        const std::size_t position = rest.find(separator);
        values.push_back(ParseExpression(context, rest.substr(0, position), contextName, 0));
        if (position == Platform::UStringView::npos)
            break;
        rest.remove_prefix(position + 1);
    }
    return static_cast<std::int32_t>(values.size());
}

Platform::UString GetXMLTextAttribute(Bo_ns::IQXMClass* context,
                                      const Platform::Xml::TXmlNode& node,
                                      Platform::UStringView name,
                                      Platform::UStringView typeName,
                                      std::uint32_t flags)
{
    std::optional<Platform::UString> text = ExpandedAttribute(context, node, name, flags);
    if (!text)
        return {};
    if (typeName.empty())
        return std::move(*text);
    // The type name keeps its case here: "Color" and "$Red" give "Color.Red".
    Platform::UString fullName(typeName);
    fullName += u'.';
    fullName += WithoutDollars(*text);
    const IHWDefines* defines = DefinesOf(context);
    // An unknown define only draws a warning and the name is returned all the same. Outside a data
    // set there are no defines, so every name counts as unknown; without a database the warning is
    // dropped.
    if (!defines || !defines->Exists(fullName)) {
        if (Bo_ns::IHWInfoDB* database = GlobalHWInfoDB())
            database->AddImportMessage(Platform::Format(UnknownDefineWarning, name, fullName),
                                       node);
    }
    return fullName;
}

void AddXMLNumberAttributes(THWInfo& object,
                            const Platform::Xml::TXmlNode& node,
                            std::initializer_list<Platform::UStringView> known)
{
    for (const Platform::Xml::TXmlAttribute& attribute : node.Attributes()) {
        const Platform::UString upper = Platform::UpperCase(attribute.Name);
        bool isKnown = false;
        for (const Platform::UStringView name : known)
            isKnown = isKnown || Platform::UpperCase(name) == upper;
        // The property must be added before its value is set, and the value is evaluated on the
        // object itself. When the name is known or the property cannot be added, the attribute is
        // not evaluated at all.
        if (!isKnown && AddAttributeProperty(object, attribute.Name))
            (void)object.SetPropValue(attribute.Name,
                                      GetXMLIntAttribute(&object, node, attribute.Name, 0));
    }
}

}  // namespace Hwinfo_ns
