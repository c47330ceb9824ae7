#include "StringLiteral.h"

#include "Expression.h"
#include "ScanRules.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>

namespace Qxmparser {

TStringLiteral::TStringLiteral(const TExpressionBase* parent, Platform::UStringView text)
    : TExpressionBase(
        parent, TNodeKind::String, text.data(), static_cast<std::int32_t>(text.size()))
{}

std::int32_t TStringLiteral::Evaluate(Bo_ns::TQXMPropertyData& result,
                                      Bo_ns::IQXMClass* /*object*/,
                                      Platform::UStringView /*objectText*/,
                                      std::uint32_t flags) const
{
    if ((flags & pfTextMode) != 0)
        result.Assign(GetToken());
    return rcSuccess;
}

std::int32_t TStringLiteral::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    if ((flags & KindBit(TNodeKind::String)) == 0)
        return 0;
    list.Add(Bo_ns::TListObject(0, GetToken(), 6));
    return 1;
}

std::int32_t TStringLiteral::Print(Platform::UString& output,
                                   Bo_ns::IQXMClass* /*object*/,
                                   Platform::UStringView /*objectText*/,
                                   std::uint32_t /*flags*/) const
{
    output += GetToken();
    return GetLength();
}

std::int32_t ScanString(TExpression& sequence, std::int32_t position)
{
    const char16_t* text = sequence.GetText();
    const std::int32_t length = sequence.GetLength();
    TBracketCounter quote(u'\'', u'\'');
    std::int32_t end = position;
    while (end < length && (quote.IsOpen() || StringChars.Has(text[end]))) {
        quote.CountBracket(text[end]);
        end += StepChar(text, end, length);
    }
    if (end == position)
        return 0;
    sequence.AddChild(NewNode<TStringLiteral>(
        sequence.GetMemory(), &sequence,
        Platform::UStringView(text + position, static_cast<std::size_t>(end - position))));
    return end - position;
}

}  // namespace Qxmparser
