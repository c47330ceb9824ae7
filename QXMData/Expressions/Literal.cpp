#include "Literal.h"

#include "Expression.h"
#include "ScanRules.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>

namespace Qxmparser {

TLiteral::TLiteral(const TExpressionBase* parent, std::int32_t value, Platform::UStringView text)
    : TExpressionBase(parent,
                      TNodeKind::Literal,
                      text.empty() ? u"" : text.data(),
                      static_cast<std::int32_t>(text.size()))
    , FValue(value)
{
    SetPure(true);
}

std::int32_t TLiteral::Evaluate(Bo_ns::TQXMPropertyData& result,
                                Bo_ns::IQXMClass* /*object*/,
                                Platform::UStringView /*objectText*/,
                                std::uint32_t /*flags*/) const
{
    result.Assign(FValue);
    return rcSuccess;
}

std::int32_t TLiteral::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    if ((flags & KindBit(TNodeKind::Literal)) == 0)
        return 0;
    list.Add(Bo_ns::TListObject(FValue, GetToken(), 6));
    return 1;
}

std::int32_t TLiteral::Print(Platform::UString& output,
                             Bo_ns::IQXMClass* /*object*/,
                             Platform::UStringView /*objectText*/,
                             std::uint32_t /*flags*/) const
{
    output += GetToken();
    return GetLength();
}

std::optional<std::int32_t> ScanNamedConstant(Platform::UStringView name)
{
    // Views of a fixed length: the names' lengths are not counted at each call.
    static constexpr Platform::UStringView defined = u"DEFINED";
    static constexpr Platform::UStringView undefined = u"UNDEFINED";
    if (MatchesIgnoringCase(name, defined))
        return DefinedValue;
    if (MatchesIgnoringCase(name, undefined))
        return UndefinedValue;
    return std::nullopt;
}

// The token as a 64-bit number: decimal digits, or "0x"/"0X" and hexadecimal digits; none
// for anything else and for a number beyond 64 bits.
static std::optional<std::uint64_t> ConvertNumber(Platform::UStringView token)
{
    const bool hex = token.size() > 2 && token[0] == u'0' && (token[1] == u'x' || token[1] == u'X');
    const Platform::UStringView digits = hex ? token.substr(2) : token;
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (const char16_t c : digits) {
        std::uint64_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // Overflow flags instead of a division per digit; the same numbers are refused.
        if (__builtin_mul_overflow(value, base, &value)
            || __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

std::int32_t ScanNumber(TExpression& sequence, std::int32_t position)
{
    const char16_t* text = sequence.GetText();
    const std::int32_t length = sequence.GetLength();
    if (text[position] < u'0' || text[position] > u'9')
        return 0;
    std::int32_t end = position;
    while (end < length && NumberChars.Has(text[end]))
        ++end;
    const Platform::UStringView token(text + position, static_cast<std::size_t>(end - position));
    const std::optional<std::uint64_t> value = ConvertNumber(token);
    if (!value)
        return 0;
    sequence.AddChild(
        NewNode<TLiteral>(sequence.GetMemory(), &sequence,
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)), token));
    return end - position;
}

}  // namespace Qxmparser
