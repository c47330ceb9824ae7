#include "Variant.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <iterator>
#include <utility>

namespace Platform::Com {

TVariant::TVariant(UString text)
    : FValue(std::in_place_type<UString>, std::move(text))
{}

TVariant::TVariant(const char16_t* text)
    : FValue(std::in_place_type<UString>, text ? UString(text) : UString())
{}

TVariant::TVariant(std::vector<std::uint8_t> bytes)
    : FValue(std::in_place_type<std::vector<std::uint8_t>>, std::move(bytes))
{}

TVariant::TVariant(std::int32_t value)
    : FValue(std::in_place_type<std::int32_t>, value)
{}

TVariant::TVariant(std::uint32_t value)
    : FValue(std::in_place_type<std::uint32_t>, value)
{}

TVariant::TVariant(bool value)
    : FValue(std::in_place_type<bool>, value)
{}

VARTYPE TVariant::VarType() const
{
    // In the order of the alternatives of FValue.
    constexpr VARTYPE types[] = {VT_EMPTY, VT_BSTR, VT_ARRAY | VT_UI1, VT_I4, VT_UI4, VT_BOOL};
    static_assert(std::size(types) == std::variant_size_v<decltype(FValue)>);
    return types[FValue.index()];
}

void TVariant::Clear()
{
    FValue = std::monostate{};
}

const UString* TVariant::AsString() const
{
    return std::get_if<UString>(&FValue);
}

UString* TVariant::AsString()
{
    return std::get_if<UString>(&FValue);
}

const std::vector<std::uint8_t>* TVariant::AsBytes() const
{
    return std::get_if<std::vector<std::uint8_t>>(&FValue);
}

std::vector<std::uint8_t>* TVariant::AsBytes()
{
    return std::get_if<std::vector<std::uint8_t>>(&FValue);
}

std::optional<std::int32_t> TVariant::AsInt32() const
{
    if (const auto* value = std::get_if<std::int32_t>(&FValue))
        return *value;
    return std::nullopt;
}

std::optional<std::uint32_t> TVariant::AsUInt32() const
{
    if (const auto* value = std::get_if<std::uint32_t>(&FValue))
        return *value;
    return std::nullopt;
}

std::optional<bool> TVariant::AsBool() const
{
    if (const auto* value = std::get_if<bool>(&FValue))
        return *value;
    return std::nullopt;
}

bool operator==(const TVariant& a, const TVariant& b)
{
    return a.FValue == b.FValue;
}

namespace {

const char16_t* VariantTypeName(VARTYPE type)
{
    switch (type) {
    case VT_EMPTY:
        return u"Empty";
    case VT_BSTR:
        return u"OleStr";
    case VT_I4:
        return u"Integer";
    case VT_UI4:
        return u"LongWord";
    case VT_BOOL:
        return u"Boolean";
    default:
        return u"Array Byte";
    }
}

[[noreturn]] void ThrowVariantCast(VARTYPE from, VARTYPE to)
{
    throw EVariantTypeCastError(Format(u"Could not convert variant of type (%s) into type (%s)",
                                       VariantTypeName(from), VariantTypeName(to)));
}

}  // namespace

std::int32_t VarToInt(const TVariant& value)
{
    if (const std::optional<std::int32_t> number = value.AsInt32())
        return *number;
    if (const std::optional<std::uint32_t> number = value.AsUInt32())
        return static_cast<std::int32_t>(*number);
    if (const std::optional<bool> flag = value.AsBool())
        return *flag ? -1 : 0;
    std::int32_t number = 0;
    if (const UString* text = value.AsString(); text && TryStrToInt(*text, number))
        return number;
    ThrowVariantCast(value.VarType(), VT_I4);
}

UString VarToStr(const TVariant& value)
{
    if (value.IsEmpty())
        return UString();
    if (const UString* text = value.AsString())
        return *text;
    if (const std::optional<std::int32_t> number = value.AsInt32())
        return Format(u"%d", *number);
    if (const std::optional<std::uint32_t> number = value.AsUInt32())
        return Format(u"%u", *number);
    if (const std::optional<bool> flag = value.AsBool())
        return *flag ? u"True" : u"False";
    ThrowVariantCast(value.VarType(), VT_BSTR);
}

}  // namespace Platform::Com
