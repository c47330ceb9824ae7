#include "Identifier.h"

#include "Expression.h"
#include "Literal.h"
#include "Parser.h"
#include "ScanRules.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxmparser {

using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t GetLine = Qxminfo_ns::LogExpressions | Qxminfo_ns::LogLevelAll;

// The resource or constant name: the object text and the name joined by ".".
UString QualifiedName(UStringView objectText, UStringView name)
{
    UString qualified(objectText);
    qualified += u'.';
    qualified += name;
    return qualified;
}

}  // namespace

TIdentifier::TIdentifier(const TExpressionBase* parent, UStringView text)
    : TExpressionBase(
        parent, TNodeKind::Identifier, text.data(), static_cast<std::int32_t>(text.size()))
{
    // The last ".", "{" and "}", in one pass from the end.
    constexpr std::size_t none = UStringView::npos;
    std::size_t dot = none;
    std::size_t open = none;
    std::size_t close = none;
    static constexpr TCharSet marks(".{}");
    for (std::size_t i = text.size(); i-- > 0;) {
        const char16_t c = text[i];
        if (!marks.Has(c))
            continue;
        if (c == u'.' && dot == none)
            dot = i;
        else if (c == u'{' && open == none)
            open = i;
        else if (c == u'}' && close == none)
            close = i;
    }
    FObjectPath = dot == none ? UStringView() : text.substr(0, dot);
    FName = dot == none ? text : text.substr(dot + 1);
    if (open != none && close != none && close > open)
        FName = text.substr(open + 1, close - open - 1);
}

std::int32_t TIdentifier::Evaluate(TQXMPropertyData& result,
                                   IQXMClass* object,
                                   UStringView objectText,
                                   std::uint32_t flags) const
{
    result.Assign(NoValue);
    const UStringView effectiveText = objectText.empty() ? FObjectPath : objectText;
    if (!FObjectPath.empty())
        object = ResolveObject(object, effectiveText);
    if (object && FName == u"OBJECTID") {
        if (const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(object)) {
            const std::uint32_t id = block->GetID();
            result.Assign(id);
            Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectID = %d (0x%08x)", id, id);
        }
        return rcSuccess;
    }
    if (FName == u"OBJECTEXISTS") {
        const std::uint32_t exists = object ? 1 : 0;
        result.Assign(exists);
        Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectExists = %d  (Object: %s)", exists,
                               effectiveText);
        return rcSuccess;
    }
    if (const std::int32_t code = EvaluateProperty(result, object, flags); code != 0)
        return code;
    if (dynamic_cast<Bo_ns::IHWInfo*>(object))
        return EvaluateResource(result, object, effectiveText, flags);
    if (dynamic_cast<Bo_ns::IHWConfigPart*>(object))
        return EvaluateConstant(result, object, effectiveText);
    return rcNotResolved;
}

// 0 when the object has no property of the name (nor of the whole text).
std::int32_t TIdentifier::EvaluateProperty(TQXMPropertyData& result,
                                           IQXMClass* object,
                                           std::uint32_t flags) const
{
    auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    if (!manager)
        return 0;
    UStringView lookup = FName;
    Bo_ns::IQXMProperty* property = manager->FindProperty(lookup, true);
    if (!property) {
        lookup = GetToken();
        property = manager->FindProperty(lookup, true);
    }
    if (!property)
        return 0;
    const UString& propertyName = property->GetInfo().GetName();
    if ((flags & pfTextMode) != 0) {
        const UString text = manager->GetPropertyText(lookup, nullptr, u"");
        result.Assign(text);
        Qxminfo_ns::LogMessage(GetLine, u"Get: Property Value = '%s' (Property: %s)", text,
                               propertyName);
        return rcSuccess;
    }
    const std::int32_t value = manager->GetPropValue<int>(lookup, false);
    result.Assign(value);
    Qxminfo_ns::LogMessage(GetLine, u"Get: Property Value = %d (0x%08x) (Property: %s)", value,
                           value, propertyName);
    return rcSuccess;
}

std::int32_t TIdentifier::EvaluateResource(TQXMPropertyData& result,
                                           IQXMClass* object,
                                           UStringView objectText,
                                           std::uint32_t flags) const
{
    auto* info = dynamic_cast<Bo_ns::IHWInfo*>(object);
    Bo_ns::IHWInfoDB* database = info->GetHWInfoDB();
    if (!database)
        return rcNotResolved;
    if ((flags & pfTextMode) != 0) {
        const std::uint32_t hash = database->GetStringHash(FName);
        if (database->HasString(hash)) {
            result.Assign(database->GetStringByID(hash));
            return rcSuccess;
        }
    }
    UString resource;
    if (!objectText.empty())
        resource = QualifiedName(objectText, FName);
    else if (database->HasDefine(FName))
        resource = FName;
    else
        resource = UString(u"RESOURCE.") + UString(FName);
    const std::int32_t value = info->GetValue(database->GetStringHash(resource), 0).Value;
    result.Assign(value);
    Qxminfo_ns::LogMessage(GetLine, u"Get: Object Resource = %d (0x%08x) (Resource: %s)", value,
                           value, resource);
    return value == NoValue ? rcNotResolved : rcSuccess;
}

std::int32_t TIdentifier::EvaluateConstant(TQXMPropertyData& result,
                                           IQXMClass* object,
                                           UStringView objectText) const
{
    auto* part = dynamic_cast<Bo_ns::IHWConfigPart*>(object);
    const UString name = objectText.empty() ? UString(FName) : QualifiedName(objectText, FName);
    const std::int32_t value = part->GetConst(name, object, 0);
    result.Assign(value);
    Qxminfo_ns::LogMessage(GetLine, u"Get: PartInfo Const = %d (0x%08x) (Resource: %s)", value,
                           value, name);
    return rcSuccess;
}

std::int32_t TIdentifier::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    if ((flags & KindBit(TNodeKind::Identifier)) == 0)
        return 0;
    list.Add(Bo_ns::TListObject(0, GetToken(), 5));
    return 1;
}

std::int32_t TIdentifier::Print(UString& output,
                                IQXMClass* object,
                                UStringView objectText,
                                std::uint32_t flags) const
{
    const std::size_t start = output.size();
    if ((flags & pfIdentifiersAsWritten) != 0) {
        output += u'$';
        output += GetToken();
        return GetLength() + 1;
    }
    TQXMPropertyData value;
    if (Evaluate(value, object, objectText, flags | pfTextMode) == rcSuccess) {
        if (const char16_t* text = value.AsWideText())
            output += text;
        else
            output += Platform::Format(u"%d", value.AsInt());
        return static_cast<std::int32_t>(output.size() - start);
    }
    // The text printed as an expression of its own, one level deeper: the depth bound of
    // the parser ends a chain of such prints.
    output += u'$';
    const TQXMParser nested(GetToken(), GetDepth() + 1);
    nested.Print(output, object, objectText, flags);
    return static_cast<std::int32_t>(output.size() - start);
}

std::int32_t ScanIdentifier(TExpression& sequence, std::int32_t position)
{
    const char16_t* text = sequence.GetText();
    const std::int32_t length = sequence.GetLength();
    if (text[position] != u'$')
        return 0;
    const std::int32_t first = position + 1;
    const bool braceMode = first < length && text[first] == u'{';
    TBracketCounter round(u'(', u')');
    TBracketCounter square(u'[', u']');
    std::int32_t braces = 0;
    std::int32_t end = first;
    while (end < length) {
        // Outside brackets most characters only step on.
        if (!round.IsOpen() && !square.IsOpen()) {
            end = WordRunEnd(text, end, length, true);
            if (end == length)
                break;
        }
        const char16_t c = text[end];
        if (!round.IsOpen() && !square.IsOpen() && !IdentifierChars.Has(c))
            break;
        round.CountBracket(c);
        square.CountBracket(c);
        end += StepChar(text, end, length);
        if (braceMode && c == u'{')
            ++braces;
        if (braceMode && c == u'}' && --braces == 0)
            break;
    }
    if (end == first) {
        sequence.ReportParseError(peInvalidIdentifier, position);
        return 0;
    }
    const UStringView taken(text + first, static_cast<std::size_t>(end - first));
    if (const std::optional<std::int32_t> value = ScanNamedConstant(taken)) {
        sequence.AddChild(NewNode<TLiteral>(
            sequence.GetMemory(), &sequence, *value,
            UStringView(text + position, static_cast<std::size_t>(end - position))));
    } else {
        sequence.AddChild(NewNode<TIdentifier>(sequence.GetMemory(), &sequence, taken));
    }
    return end - position;
}

}  // namespace Qxmparser
