/*
 * Checks TQXMPropertyData, a tagged value that joins a VARTYPE and flags to raw number bytes, an
 * owned text or an object reference, and TQXMVarParam, a list of such values. Many tests are
 * tables whose values are read at several widths or compared, which shows where bytes are merely
 * reinterpreted and where a referenced object supplies the answer. Ownership is followed by
 * counting destructor calls and comparing pointers: a plain copy shares an object, a cloning copy
 * owns a new one. Tests that depend on the class broker use a fixture that starts the framework.
 */
#include <Platform/Base/Guid.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Bo_ns;
using namespace Platform;

namespace {

// Both value classes below carry this ID, so the ID alone does not tell them apart.
const TQXMClassID ValueId{0x0BADF00D, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

// Counts its destructions; clones itself unless told not to.
class TCountedValue : public IQXMClass
{
public:
    explicit TCountedValue(int& destroyed, bool canClone = true)
        : IQXMClass(&ValueId)
        , FDestroyed(destroyed)
        , FCanClone(canClone)
    {}
    // The counter belongs to the test and is shared by an object and its clones. It must be
    // declared before them, because their destructors still write to it.
    ~TCountedValue() override { ++FDestroyed; }

    std::unique_ptr<IQXMClass> Clone() const override
    {
        // A refusal is a null result, which the copying code has to cope with;
        // ObjectReferencesShareOrOwnByCloning covers that case.
        if (!FCanClone)
            return nullptr;
        return std::make_unique<TCountedValue>(FDestroyed, FCanClone);
    }
    bool CanClone() const override { return FCanClone; }

private:
    int& FDestroyed;
    bool FCanClone;
};

// A number that a property refers to as an object, as the framework's number classes are.
template <class T>
class THexNumberObject : public IQXMClass, public THexNum<T>
{
public:
    explicit THexNumberObject(T value)
        : IQXMClass(&ValueId)
        , THexNum<T>(value)
    {}
};

// Returns the message so that text and throwing are checked in one comparison; the fallback text
// makes a missing exception fail it. Exceptions of other types pass through to the test framework.
std::string ThrownMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EQXMPropDataTypeErr& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(PropertyDataTest, ConstructorsSetTypeAndOnlyTheirBytes)
{
    struct TCase
    {
        TQXMPropertyData Value;
        VARTYPE Type;
        unsigned int Word;
    };
    const TCase cases[] = {
        {TQXMPropertyData(), VT_EMPTY, 0},
        {TQXMPropertyData(true), VT_BOOL, 1},
        {TQXMPropertyData(static_cast<char>(-1)), VT_I1, 0xFF},
        {TQXMPropertyData(static_cast<unsigned char>(0xAB)), VT_UI1, 0xAB},
        {TQXMPropertyData(static_cast<short>(-2)), VT_I2, 0xFFFE},
        {TQXMPropertyData(static_cast<unsigned short>(0x1234)), VT_UI2, 0x1234},
        {TQXMPropertyData(-3), VT_I4, 0xFFFFFFFD},
        {TQXMPropertyData(0x89ABCDEFu), VT_UI4, 0x89ABCDEF},
        {TQXMPropertyData(1.0f), VT_R4, 0x3F800000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(UStringToUtf8(VarTypeName(c.Type)));
        EXPECT_EQ(c.Value.GetVarType(), c.Type);
        // Reads all 32 bits, so it also proves that the bytes beyond a narrow type are zero: the
        // char -1 gives 0xFF, not 0xFFFFFFFF.
        EXPECT_EQ(c.Value.AsUInt(), c.Word);
        EXPECT_EQ(c.Value.GetFlags(), 0);
    }
    EXPECT_EQ(TQXMPropertyData(2.5).GetVarType(), VT_R8);
    EXPECT_EQ(TQXMPropertyData(2.5).AsDouble(), 2.5);
    EXPECT_TRUE(TQXMPropertyData(true).AsBool());
    EXPECT_FALSE(TQXMPropertyData(false).AsBool());
    // No conversion between types: a float read as an integer gives its bits.
    EXPECT_EQ(TQXMPropertyData(1.0f).AsInt(), 0x3F800000);
    // The low 16 bits of 0xFFFFFFFD.
    EXPECT_EQ(TQXMPropertyData(-3).AsUShort(), 0xFFFD);
}

TEST(PropertyDataTest, SignedNarrowValuesKeepTheirSignWhenReadAsWiderSignedNumbers)
{
    // As a stream read leaves them: only the bytes of the type are set.
    const auto read = [](VARTYPE type, std::uint64_t bits) {
        TQXMPropertyData value;
        // The payload is set first and the type after it, with no typed assignment that could
        // extend the sign into the upper bytes.
        value.SetPayloadBits(bits);
        value.SetVarType(type);
        return value;
    };
    struct TCase
    {
        TQXMPropertyData Value;
        int Int;
        unsigned int UInt;
        short Short;
        unsigned short UShort;
        char Char;
    };
    // For VT_I1 with 0xF9 the signed readers extend the sign to -7, while the unsigned ones give
    // the bare byte, 249. VT_I2 with 0x8001 gives -32767 as a number, but 1 as a char, which takes
    // the low byte.
    const TCase cases[] = {
        {read(VT_I1, 0xF9), -7, 0xF9, -7, 0xF9, -7},
        {read(VT_I1, 0x07), 7, 7, 7, 7, 7},
        {TQXMPropertyData(static_cast<char>(-7)), -7, 0xF9, -7, 0xF9, -7},
        {read(VT_I2, 0xFFF9), -7, 0xFFF9, -7, 0xFFF9, -7},
        {read(VT_I2, 0x8001), -32767, 0x8001, -32767, 0x8001, 1},
        // Unsigned and 32-bit types read their first bytes as before.
        {read(VT_UI1, 0xF9), 0xF9, 0xF9, 0xF9, 0xF9, -7},
        {read(VT_UI2, 0xFFF9), 0xFFF9, 0xFFF9, -7, 0xFFF9, -7},
        {read(VT_I4, 0xFFFFFFF9), -7, 0xFFFFFFF9, -7, 0xFFF9, -7},
    };
    for (const TCase& c : cases) {
        // The payload is part of the trace because several cases share a type.
        SCOPED_TRACE(UStringToUtf8(VarTypeName(c.Value.GetVarType())) + " "
                     + std::to_string(c.Value.GetPayloadBits()));
        EXPECT_EQ(c.Value.AsInt(), c.Int);
        EXPECT_EQ(c.Value.AsUInt(), c.UInt);
        EXPECT_EQ(c.Value.AsShort(), c.Short);
        EXPECT_EQ(c.Value.AsUShort(), c.UShort);
        EXPECT_EQ(c.Value.AsChar(), c.Char);
    }
}

TEST(PropertyDataTest, TextsAreOwnedCopies)
{
    UString source = u"Label";
    TQXMPropertyData value(source);
    // Changing the source after construction shows that the value holds its own characters.
    source[0] = u'X';
    EXPECT_EQ(value.GetVarType(), VT_LPWSTR);
    EXPECT_EQ(UString(value.AsWideText()), u"Label");
    EXPECT_EQ(value.ToString(), u"Label");

    const TQXMPropertyData copy(value);
    EXPECT_NE(copy.AsWideText(), value.AsWideText());
    EXPECT_TRUE(copy == value);
    EXPECT_FALSE(copy == TQXMPropertyData(u"label"));
    EXPECT_EQ(TQXMPropertyData(5).AsWideText(), nullptr);
    EXPECT_EQ(TQXMPropertyData(5).ToString(), u"");
    EXPECT_EQ(TQXMPropertyData(static_cast<const char16_t*>(nullptr)).ToString(), u"");

    // The view points into the buffer that this assignment replaces, so the new text must be
    // copied before the old one is freed.
    value.Assign(UStringView(value.AsWideText()).substr(1));  // from its own text
    EXPECT_EQ(value.ToString(), u"abel");
}

TEST(PropertyDataTest, StrictValueRefusesAnotherType)
{
    TQXMPropertyData value(7);
    value.SetFlags(pdfStrict | pdfQuiet, true);
    // A refused assignment throws before it touches anything: type, number and flags are checked
    // to be as they were.
    EXPECT_EQ(ThrownMessage([&] { value.Assign(u"text"); }),
              "operator TQXMPropertyData::= - invalid sourcetype(VT_LPWSTR), expected(VT_I4)");
    EXPECT_EQ(value.GetVarType(), VT_I4);
    EXPECT_EQ(value.AsInt(), 7);
    EXPECT_EQ(value.GetFlags(), pdfStrict | pdfQuiet);

    // The same type passes and, as every typed assignment, clears the flags.
    value.Assign(8);
    EXPECT_EQ(value.AsInt(), 8);
    EXPECT_EQ(value.GetFlags(), 0);
    // Allowed because the assignment above cleared pdfStrict along with the other flags.
    value.Assign(true);
    EXPECT_EQ(value.GetVarType(), VT_BOOL);

    TQXMPropertyData empty;
    // An empty value has no type to defend, so even a strict one accepts its first type.
    empty.SetFlags(pdfStrict, true);
    empty.Assign(static_cast<unsigned short>(3));
    EXPECT_EQ(empty.GetVarType(), VT_UI2);
}

TEST(PropertyDataTest, ObjectReferencesShareOrOwnByCloning)
{
    int destroyed = 0;
    auto* object = new TCountedValue(destroyed);
    {
        // Built from a bare pointer, the value refers to the object without owning it, so the test
        // has to delete the object itself further down.
        TQXMPropertyData shared(static_cast<IQXMClass*>(object));
        EXPECT_EQ(shared.GetVarType(), VT_USERDEFINED);
        EXPECT_EQ(shared.AsObject(), object);

        TQXMPropertyData cloned;
        cloned.CopyFrom(shared, true);
        EXPECT_NE(cloned.AsObject(), object);
        EXPECT_EQ(cloned.GetFlags() & pdfOwned, pdfOwned);

        // A plain copy of an owning value must not own as well, or the clone would be deleted
        // twice when the block ends.
        const TQXMPropertyData copyOfOwned(cloned);  // shares, owns nothing
        EXPECT_EQ(copyOfOwned.AsObject(), cloned.AsObject());
        EXPECT_EQ(copyOfOwned.GetFlags() & pdfOwned, 0);
    }
    EXPECT_EQ(destroyed, 1);  // only the clone; the shared object lives on
    delete object;

    int refused = 0;
    TCountedValue noClone(refused, false);
    TQXMPropertyData reference(static_cast<IQXMClass*>(&noClone));
    TQXMPropertyData target;
    // The clone is refused, so the target keeps the object type with a null object and does not
    // fall back to sharing the source.
    target.CopyFrom(reference, true);
    EXPECT_EQ(target.GetVarType(), VT_USERDEFINED);
    EXPECT_EQ(target.AsObject(), nullptr);
    EXPECT_EQ(target.GetFlags() & pdfOwned, pdfOwned);  // owned, and clearing deletes nothing
    target.Clear();
    EXPECT_EQ(refused, 0);
}

TEST(PropertyDataTest, MoveTakesOwnershipAlong)
{
    int destroyed = 0;
    TCountedValue source(destroyed);
    TQXMPropertyData owner;
    // Owns a clone; source stays on the stack until the test ends, so the counts below concern the
    // clone alone.
    owner.CopyFrom(TQXMPropertyData(static_cast<IQXMClass*>(&source)), true);
    TQXMVarParam list;
    ASSERT_TRUE(list.Add(std::move(owner)));
    // Reading the moved-from value is intended: a move has to leave it empty, or two values would
    // own the same clone.
    EXPECT_EQ(owner.GetVarType(), VT_EMPTY);
    for (int i = 0; i < 20; ++i)
        list.Add(TQXMPropertyData(i));  // grows, moving the owned value around
    // Growing the list must move ownership along; a clone freed on the way would already be
    // counted here.
    EXPECT_EQ(destroyed, 0);
    list.Clear();
    EXPECT_EQ(destroyed, 1);
}

TEST(PropertyDataTest, EqualityByTypeAndPayload)
{
    EXPECT_TRUE(TQXMPropertyData(5) == TQXMPropertyData(5));
    // The payload bytes are the same, but VT_I4 and VT_UI4 are different types.
    EXPECT_TRUE(TQXMPropertyData(5) != TQXMPropertyData(5u));
    EXPECT_TRUE(TQXMPropertyData(5) != TQXMPropertyData(6));
    EXPECT_TRUE(TQXMPropertyData() == TQXMPropertyData());
    EXPECT_TRUE(TQXMPropertyData(1.5) == TQXMPropertyData(1.5));
}

TEST(PropertyDataTest, ObjectsThatAreBlockValuesCompareTheirValues)
{
    THexNumberObject<std::uint32_t> five(5);
    THexNumberObject<std::uint32_t> otherFive(5);
    THexNumberObject<std::uint32_t> six(6);
    THexNumberObject<std::uint16_t> wordFive(5);
    int destroyed = 0;
    TCountedValue plain(destroyed);
    TCountedValue otherPlain(destroyed);
    struct TCase
    {
        const char* Name;
        IQXMClass* A;
        IQXMClass* B;
        bool Equal;
    };
    // Equality here does not mean identity: two separate objects holding 5 are equal, while a
    // 32-bit and a 16-bit 5 are not.
    const TCase cases[] = {
        {"the same number object", &five, &five, true},
        {"equal numbers", &five, &otherFive, true},
        {"different numbers", &five, &six, false},
        {"numbers of another width", &five, &wordFive, false},
        // Objects that are not both block values have no equality of their own.
        {"a number and a plain object", &five, &plain, true},
        {"two plain objects", &plain, &otherPlain, true},
        {"no objects", nullptr, nullptr, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TQXMPropertyData a(c.A);
        const TQXMPropertyData b(c.B);
        EXPECT_EQ(a == b, c.Equal);
        // Compared both ways round, since the result must not depend on which operand is the block
        // value.
        EXPECT_EQ(b == a, c.Equal);
        EXPECT_EQ(a != b, !c.Equal);
    }
}

// The readers, texts and equality that look into referenced values; cloning a string value
// goes through the class broker, so these run with the framework started.
class PropertyDataValuesTest : public Testing::TQXMDataTest
{};

TEST_F(PropertyDataValuesTest, ReadersByWidthSeeNumberAndStringValues)
{
    THexNumberObject<std::uint32_t> number(0x12345678);
    THexNumberObject<std::uint16_t> word(0xBEEF);
    THexNumberObject<std::uint8_t> byte(0x7F);
    TBVarString2 text(u"300", 255, 0);
    TBVarString2 expression(u"2*3", 255, 0);
    TBVarString2 notNumber(u"abc", 255, 0);
    int destroyed = 0;
    TCountedValue plain(destroyed);
    struct TCase
    {
        const char* Name;
        TQXMPropertyData Value;
        unsigned int UInt;
        unsigned short UShort;
        unsigned char UChar;
    };
    // Narrow readers cut the number down to its low bytes: 0x12345678 gives 0x5678 and 0x78, and
    // the text 300 gives 300 - 256 = 44 as a byte. The float's word and byte are 0 because the low
    // half of 0x3F800000 is zero.
    const TCase cases[] = {
        // Another type code gives the payload's bytes, without conversion.
        {"a float", TQXMPropertyData(1.0f), 0x3F800000u, 0, 0},
        {"a 32-bit number value", TQXMPropertyData(static_cast<IQXMClass*>(&number)), 0x12345678u,
         0x5678, 0x78},
        {"a 16-bit number value", TQXMPropertyData(static_cast<IQXMClass*>(&word)), 0xBEEFu, 0xBEEF,
         0xEF},
        {"an 8-bit number value", TQXMPropertyData(static_cast<IQXMClass*>(&byte)), 0x7Fu, 0x7F,
         0x7F},
        // A string value gives the evaluated number of its text.
        {"a string value", TQXMPropertyData(static_cast<IQXMClass*>(&text)), 300u, 300, 44},
        {"a string value holding an expression",
         TQXMPropertyData(static_cast<IQXMClass*>(&expression)), 6u, 6, 6},
        {"a string value that is no number", TQXMPropertyData(static_cast<IQXMClass*>(&notNumber)),
         0u, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value.AsUInt(), c.UInt);
        EXPECT_EQ(c.Value.AsUShort(), c.UShort);
        EXPECT_EQ(c.Value.AsUChar(), c.UChar);
    }
    // An object of another class reads its pointer's bytes, like any payload.
    const TQXMPropertyData other(static_cast<IQXMClass*>(&plain));
    // The cast to IQXMClass* matters: the payload is the interface pointer, and its low 32 bits
    // are what AsUInt returns.
    const auto* pointer = static_cast<IQXMClass*>(&plain);
    EXPECT_EQ(other.AsUInt(), static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(pointer)));
}

TEST_F(PropertyDataValuesTest, TextsOfReferencedValues)
{
    EXPECT_EQ(TQXMPropertyData(5).ToString(), u"");
    THexNumberObject<std::uint32_t> number(0x2A);
    // The text is padded to the width of the number, eight hex digits for 32 bits.
    EXPECT_EQ(TQXMPropertyData(static_cast<IQXMClass*>(&number)).ToString(), u"0x0000002A");
    TBVarString2 text(u"Studio", 255, 0);
    const TQXMPropertyData reference(static_cast<IQXMClass*>(&text));
    EXPECT_EQ(reference.ToString(), u"Studio");
    ASSERT_NE(reference.AsWideText(), nullptr);
    EXPECT_EQ(UString(reference.AsWideText()), u"Studio");
    // AsWideText points at characters that already exist; a number object has none, although
    // ToString can format it.
    EXPECT_EQ(TQXMPropertyData(static_cast<IQXMClass*>(&number)).AsWideText(), nullptr);
    EXPECT_EQ(TQXMPropertyData(u"own").ToString(), u"own");
}

TEST_F(PropertyDataValuesTest, EqualityOfTextsAndEditObjects)
{
    TQXMEditObjectDummy a(u"Source\\Dest", 0, 0);
    TQXMEditObjectDummy same(u"Source\\Dest", 0, 0);
    TQXMEditObjectDummy other(u"Other", 0, 0);
    TBVarString2 textA(u"x", 255, 0);
    TBVarString2 textB(u"x", 255, 0);
    TBVarString2 textC(u"y", 255, 0);
    struct TCase
    {
        const char* Name;
        TQXMPropertyData A;
        TQXMPropertyData B;
        bool Equal;
    };
    // Texts compare by exact characters, and string values and edit objects by content, so
    // separate objects can be equal. Doubles compare by their bits: 0.0 and -0.0 differ in the
    // sign bit and count as different, unlike with the built-in operator.
    const TCase cases[] = {
        {"equal texts", TQXMPropertyData(u"abc"), TQXMPropertyData(u"abc"), true},
        {"texts of another case", TQXMPropertyData(u"abc"), TQXMPropertyData(u"ABC"), false},
        {"a text and a number", TQXMPropertyData(u"5"), TQXMPropertyData(5), false},
        {"string values of one text", TQXMPropertyData(static_cast<IQXMClass*>(&textA)),
         TQXMPropertyData(static_cast<IQXMClass*>(&textB)), true},
        {"string values of two texts", TQXMPropertyData(static_cast<IQXMClass*>(&textA)),
         TQXMPropertyData(static_cast<IQXMClass*>(&textC)), false},
        {"edit objects that are the same", TQXMPropertyData(static_cast<IQXMClass*>(&a)),
         TQXMPropertyData(static_cast<IQXMClass*>(&same)), true},
        {"edit objects that are not", TQXMPropertyData(static_cast<IQXMClass*>(&a)),
         TQXMPropertyData(static_cast<IQXMClass*>(&other)), false},
        {"two zeros of a double", TQXMPropertyData(0.0), TQXMPropertyData(-0.0), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.A == c.B, c.Equal);
    }
}

TEST_F(PropertyDataValuesTest, CopyWithCloningOfAStringValue)
{
    TBVarString2 text(u"Label", 40, vsoNotifyOnChange);
    const TQXMPropertyData reference(static_cast<IQXMClass*>(&text));
    TQXMPropertyData copy;
    copy.CopyFrom(reference, true);
    EXPECT_EQ(copy.GetFlags() & pdfOwned, pdfOwned);
    ASSERT_NE(copy.AsObject(), nullptr);
    EXPECT_NE(copy.AsObject(), static_cast<IQXMClass*>(&text));
    EXPECT_EQ(copy.ToString(), u"Label");
    // The clone is another object, yet equal, because string values compare by their text.
    EXPECT_TRUE(copy == reference);
}

TEST(PropertyDataTest, ClearZeroesEverything)
{
    TQXMPropertyData value(u"x");
    value.SetFlags(pdfInitialising, true);
    value.Clear();
    EXPECT_EQ(value.GetVarType(), VT_EMPTY);
    EXPECT_EQ(value.GetFlags(), 0);
    // A double spans eight bytes, so remains of the freed text's pointer would show here.
    EXPECT_EQ(value.AsDouble(), 0.0);
}

TEST(PropertyDataTest, TypeNames)
{
    struct TCase
    {
        VARTYPE Type;
        const char16_t* Name;
    };
    // Codes without a type fall into two groups: 15 has an entry that marks it as not used, while
    // 32 and 100 get the general unknown name.
    const TCase cases[] = {
        {0, u"VT_EMPTY"},        {3, u"VT_I4"},
        {15, u"!!NOT USED!!"},   {29, u"VT_USERDEFINED"},
        {31, u"VT_LPWSTR"},      {32, u"Unknown Datatype"},
        {36, u"VT_RECORD"},      {73, u"VT_VERSIONED_STREAM"},
        {4095, u"VT_BSTR_BLOB"}, {8192, u"VT_ARRAY"},
        {65535, u"VT_ILLEGAL"},  {100, u"Unknown Datatype"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VarTypeName(c.Type), UStringView(c.Name)) << c.Type;
}

TEST(VarParamTest, ItemsCountAndTakeOver)
{
    const TQXMVarParam four(TQXMPropertyData(u"t"), TQXMPropertyData(255u), TQXMPropertyData(0u),
                            TQXMPropertyData(static_cast<const void*>(nullptr)));
    EXPECT_EQ(four.Count(), 4);
    EXPECT_EQ(four[1].AsUInt(), 255u);
    EXPECT_EQ(four.GetItem(4).GetVarType(), VT_EMPTY);
    // An index past the end yields a reference to one shared empty value, so a caller can read a
    // missing item without checking the count first.
    EXPECT_EQ(&four.GetItem(4), &EmptyPropertyData());

    TQXMVarParam copy(four);
    EXPECT_EQ(copy[0].ToString(), u"t");
    TQXMVarParam taken;
    // Moves the items out of the source, which is left empty, whereas the copy above left the
    // original intact.
    taken.Take(copy);
    EXPECT_EQ(taken.Count(), 4);
    EXPECT_EQ(copy.Count(), 0);

    TQXMVarParam full;
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(full.Add(TQXMPropertyData(i)));
    // 255 items are the limit; one more is refused by the return value, not by an exception, and
    // the count stays as it was.
    EXPECT_FALSE(full.Add(TQXMPropertyData(255)));
    EXPECT_EQ(full.Count(), 255);
}

TEST(PropertyDataTest, BstrTextsAreOwnedLikeWideTexts)
{
    TQXMPropertyData value;
    value.AssignBSTR(u"abc");
    EXPECT_EQ(value.GetVarType(), VT_BSTR);
    ASSERT_NE(value.AsWideText(), nullptr);
    EXPECT_EQ(UString(value.AsWideText()), u"abc");
    EXPECT_EQ(value.ToString(), u"abc");
    TQXMPropertyData copy(value);
    EXPECT_NE(copy.AsWideText(), value.AsWideText());
    EXPECT_TRUE(copy == value);
    TQXMPropertyData wide(u"abc");
    EXPECT_FALSE(wide == value);  // another type
    value.Assign(5);              // the text is freed, not read as a number
    EXPECT_EQ(value.GetVarType(), VT_I4);
    EXPECT_EQ(value.AsInt(), 5);
    // The source is the buffer being replaced, so it has to be copied before it is freed.
    copy.AssignBSTR(copy.AsWideText());  // its own text
    EXPECT_EQ(UString(copy.AsWideText()), u"abc");
    copy.Clear();
    EXPECT_EQ(copy.GetVarType(), VT_EMPTY);
}
