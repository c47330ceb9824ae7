/*
 * Checks the variant value type, its conversions to integer and text, and the HRESULT constants
 * with their success tests. A variant takes its type from the constructor chosen at compile time,
 * so the static assertions guard which arguments are accepted and the tests check the type number
 * that results. Accessors answer for the exact type alone, while VarToInt and VarToStr convert
 * between types and throw where that is impossible. The expected type numbers and error codes are
 * mostly written as plain numbers, so a changed constant fails here.
 */
#include <Platform/Base/Variant.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

using Platform::UString;
using Platform::Com::HRESULT;
using Platform::Com::TVariant;
using Bytes = std::vector<std::uint8_t>;

// A narrow string, another pointer or a wider integer would otherwise pick a surprising type.
static_assert(!std::is_constructible_v<TVariant, const char*>);
static_assert(!std::is_constructible_v<TVariant, const int*>);
static_assert(!std::is_constructible_v<TVariant, std::int64_t>);
static_assert(!std::is_constructible_v<TVariant, std::size_t>);
// These two also require the functions to be usable in constant expressions. S_FALSE is 1, not
// zero, and still counts as success.
static_assert(Platform::Com::SUCCEEDED(Platform::Com::S_FALSE));
static_assert(Platform::Com::FAILED(Platform::Com::E_FAIL));

TEST(VariantTest, EachValueHasItsStandardTypeNumber)
{
    struct TCase
    {
        const char* Name;
        TVariant Value;
        Platform::VARTYPE Type;
    };
    // The uint8_t row undergoes integral promotion to int, so 200 is stored as a signed 32-bit
    // value and not as a byte. An empty text and an empty byte array keep their types.
    const TCase cases[] = {
        {"empty", TVariant(), 0x0000},
        {"text", TVariant(u"abc"), 0x0008},
        {"text object", TVariant(UString(u"")), 0x0008},
        {"bytes", TVariant(Bytes{1, 2}), 0x2011},
        {"no bytes", TVariant(Bytes{}), 0x2011},
        {"signed", TVariant(-5), 0x0003},
        {"unsigned", TVariant(5u), 0x0013},
        {"boolean", TVariant(true), 0x000B},
        {"byte promotes to signed", TVariant(std::uint8_t{200}), 0x0003},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value.VarType(), c.Type);
        // Being empty is a matter of type, not of content: the rows with no characters or no bytes
        // are not empty variants.
        EXPECT_EQ(c.Value.IsEmpty(), c.Type == Platform::VT_EMPTY);
    }
    EXPECT_EQ(Platform::VT_ARRAY | Platform::VT_UI1, 0x2011);
}

// No accessor converts. The values all stand for 7 or true where they hold anything, so an
// accessor that converted between them would answer for a type other than its own.
TEST(VariantTest, AccessorsAnswerOnlyTheirOwnType)
{
    const TVariant values[] = {
        TVariant(), TVariant(u"7"), TVariant(Bytes{7}), TVariant(7), TVariant(7u), TVariant(true),
    };
    for (const TVariant& value : values) {
        SCOPED_TRACE(value.VarType());
        const Platform::VARTYPE type = value.VarType();
        EXPECT_EQ(value.AsString() != nullptr, type == Platform::VT_BSTR);
        EXPECT_EQ(value.AsBytes() != nullptr, type == (Platform::VT_ARRAY | Platform::VT_UI1));
        EXPECT_EQ(value.AsInt32().has_value(), type == Platform::VT_I4);
        EXPECT_EQ(value.AsUInt32().has_value(), type == Platform::VT_UI4);
        EXPECT_EQ(value.AsBool().has_value(), type == Platform::VT_BOOL);
    }
    // The pointer leads into the temporary variant, which lives until the end of this statement;
    // it must not be kept beyond that.
    EXPECT_EQ(*TVariant(u"7").AsString(), u"7");
    EXPECT_EQ(*TVariant(Bytes{7, 8}).AsBytes(), (Bytes{7, 8}));
    EXPECT_EQ(TVariant(-7).AsInt32(), -7);
    EXPECT_EQ(TVariant(0xFFFFFFFFu).AsUInt32(), 0xFFFFFFFFu);
    // An empty optional is unequal to false, so this tells a stored false from a missing answer.
    EXPECT_EQ(TVariant(false).AsBool(), false);
}

// The pointer refers to the variant's own storage, so changes through it need no assignment back.
// Asking for another type gives null here too.
TEST(VariantTest, MutableAccessorsChangeTheValueInPlace)
{
    TVariant bytes(Bytes{1});
    bytes.AsBytes()->push_back(2);
    EXPECT_EQ(*bytes.AsBytes(), (Bytes{1, 2}));
    EXPECT_EQ(bytes.AsString(), nullptr);

    TVariant text(u"a");
    text.AsString()->append(u"b");
    EXPECT_EQ(*text.AsString(), u"ab");
    EXPECT_EQ(text.AsBytes(), nullptr);
}

TEST(VariantTest, NullTextIsEmptyText)
{
    // The typed variable selects the text constructor, which must turn a null pointer into a text
    // of length zero, not into an empty variant.
    const char16_t* none = nullptr;
    const TVariant value(none);
    EXPECT_EQ(value.VarType(), Platform::VT_BSTR);
    EXPECT_EQ(*value.AsString(), u"");
}

TEST(VariantTest, ClearMakesItEmpty)
{
    TVariant value(Bytes{1, 2, 3});
    value.Clear();
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(value.VarType(), Platform::VT_EMPTY);
    EXPECT_EQ(value.AsBytes(), nullptr);
    EXPECT_TRUE(value == TVariant());
}

// Types are compared as well as values, so signed 5 differs from unsigned 5, and 1 from true. Each
// row is compared in both orders, and != must be the exact opposite of ==.
TEST(VariantTest, EqualityNeedsTypeAndValue)
{
    struct TCase
    {
        TVariant A;
        TVariant B;
        bool Equal;
    };
    const TCase cases[] = {
        {TVariant(), TVariant(), true},
        {TVariant(5), TVariant(5), true},
        {TVariant(5), TVariant(6), false},
        {TVariant(5), TVariant(5u), false},
        {TVariant(1), TVariant(true), false},
        {TVariant(u"a"), TVariant(UString(u"a")), true},
        {TVariant(u"a"), TVariant(u"A"), false},
        {TVariant(u""), TVariant(), false},
        {TVariant(Bytes{}), TVariant(), false},
        {TVariant(Bytes{1, 2}), TVariant(Bytes{1, 2}), true},
        {TVariant(Bytes{1, 2}), TVariant(Bytes{1}), false},
        {TVariant(false), TVariant(false), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A.VarType() << " against " << c.B.VarType());
        EXPECT_EQ(c.A == c.B, c.Equal);
        EXPECT_EQ(c.B == c.A, c.Equal);
        EXPECT_EQ(c.A != c.B, !c.Equal);
    }
}

// The byte array is copied with the variant: a byte added to the copy does not reach the original.
// Giving the original another type afterwards leaves the copy a byte array.
TEST(VariantTest, CopiesAreIndependent)
{
    TVariant original(Bytes{1});
    TVariant copy = original;
    copy.AsBytes()->push_back(2);
    EXPECT_EQ(*original.AsBytes(), (Bytes{1}));
    original = TVariant(3u);
    EXPECT_EQ(original.AsUInt32(), 3u);
    EXPECT_EQ(copy.VarType(), 0x2011);
}

TEST(HResultTest, ConstantsKeepTheirValues)
{
    struct TCase
    {
        const char* Name;
        HRESULT Value;
        std::uint32_t Bits;
        bool Succeeded;
    };
    const TCase cases[] = {
        {"S_OK", Platform::Com::S_OK, 0x00000000u, true},
        {"S_FALSE", Platform::Com::S_FALSE, 0x00000001u, true},
        {"E_FAIL", Platform::Com::E_FAIL, 0x80004005u, false},
        {"E_INVALIDARG", Platform::Com::E_INVALIDARG, 0x80070057u, false},
        {"E_ACCESSDENIED", Platform::Com::E_ACCESSDENIED, 0x80070005u, false},
        {"E_OUTOFMEMORY", Platform::Com::E_OUTOFMEMORY, 0x8007000Eu, false},
        {"REGDB_E_CLASSNOTREG", Platform::Com::REGDB_E_CLASSNOTREG, 0x80040154u, false},
        {"RPC_E_DISCONNECTED", Platform::Com::RPC_E_DISCONNECTED, 0x80010108u, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The failure codes are negative as HRESULT, E_FAIL being -2147467259, so they are
        // compared as unsigned bits.
        EXPECT_EQ(static_cast<std::uint32_t>(c.Value), c.Bits);
        EXPECT_EQ(Platform::Com::SUCCEEDED(c.Value), c.Succeeded);
        EXPECT_EQ(Platform::Com::FAILED(c.Value), !c.Succeeded);
    }
    static_assert(std::is_same_v<HRESULT, std::int32_t>);
}

// The sign bit alone decides, so values without a named constant are classed too. The list takes
// both ends of the range and the values around zero.
TEST(HResultTest, SignDecidesSuccess)
{
    const HRESULT results[] = {0, 1, 2, 0x7FFFFFFF, -1, static_cast<HRESULT>(0x80000000u)};
    for (const HRESULT result : results) {
        SCOPED_TRACE(result);
        EXPECT_EQ(Platform::Com::SUCCEEDED(result), result >= 0);
        EXPECT_NE(Platform::Com::SUCCEEDED(result), Platform::Com::FAILED(result));
    }
}

TEST(VariantConversionTest, IntegersAndTextsConvertBothWays)
{
    using Platform::Com::TVariant;
    struct TCase
    {
        TVariant Value;
        std::int32_t Integer;
        Platform::UString Text;
    };
    // The unsigned maximum keeps its bits as an integer, giving -1, but its text shows the
    // unsigned value. True converts to -1, not 1, and a text may hold a hexadecimal number: "0x10"
    // gives 16.
    const TCase cases[] = {
        {TVariant(std::int32_t{-7}), -7, u"-7"},
        {TVariant(std::uint32_t{0xFFFFFFFFu}), -1, u"4294967295"},
        {TVariant(true), -1, u"True"},
        {TVariant(false), 0, u"False"},
        {TVariant(u"42"), 42, u"42"},
        {TVariant(u"0x10"), 16, u"0x10"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        EXPECT_EQ(Platform::Com::VarToInt(c.Value), c.Integer);
        EXPECT_EQ(Platform::Com::VarToStr(c.Value), c.Text);
    }
    // The empty variant has a text but no integer; VarToInt throws for it in the next test.
    EXPECT_EQ(Platform::Com::VarToStr(TVariant()), u"");
}

TEST(VariantConversionTest, WhatIsNoNumberThrows)
{
    using Platform::Com::TVariant;
    const TVariant values[] = {TVariant(u"abc"), TVariant(u""), TVariant(),
                               TVariant(std::vector<std::uint8_t>{1})};
    for (const TVariant& value : values)
        EXPECT_THROW(Platform::Com::VarToInt(value), Platform::Com::EVariantTypeCastError);
    EXPECT_THROW(Platform::Com::VarToStr(TVariant(std::vector<std::uint8_t>{1})),
                 Platform::Com::EVariantTypeCastError);
    // The loop above has already shown that this value throws, so this block is left to check the
    // message, which names the source and target types.
    try {
        Platform::Com::VarToInt(TVariant(u"abc"));
    } catch (const Platform::Com::EVariantTypeCastError& error) {
        EXPECT_EQ(error.Message(),
                  u"Could not convert variant of type (OleStr) into type (Integer)");
    }
}
