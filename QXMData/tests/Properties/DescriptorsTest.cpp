#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Bo_ns;
using namespace Platform;

namespace {

class DescriptorsTest : public Testing::TQXMDataTest
{};

// A property manager that answers from a map: the parameter source of types, and a value
// whose text a presentation shows.
class TTestManager : public IQXMClass, public TQXMPropertyManager
{
public:
    // The direct IQXMClass base lets the formatting test pass a manager as an object value, while
    // the other base lets the type tests use it as a source of parameters.
    TTestManager()
        : IQXMClass(&EmptyClassID)
        , TQXMPropertyManager(nullptr)
    {}
    UString
    GetPropertyText(UStringView name, const TQXMPropertyData*, UStringView fallback) override
    {
        // No case folding is done here, so a value has to be stored under the spelling that is
        // asked for, such as "Value" for a type's default.
        const auto found = Values.find(UString(name));
        return found == Values.end() ? UString(fallback) : found->second.ToString();
    }
    bool GetPropertyValue(UStringView name, TQXMPropertyData& value) override
    {
        const auto found = Values.find(UString(name));
        // An unknown name leaves the caller's value untouched and reports false, so the result has
        // to be checked before the value is used.
        if (found == Values.end())
            return false;
        value = found->second;
        return true;
    }
    bool HasProperty(UStringView name, bool) override { return Values.count(UString(name)) != 0; }
    // A constant that does not depend on Values. The formatting test recognises by it that the
    // text of a manager object came from this method.
    UString GetValuesText() override { return u"A=1;B=2"; }

    std::map<UString, TQXMPropertyData> Values;
};

// Joins a class identity to a THexUint, so that a plain number can travel as an IQXMClass pointer
// and still supply its own text, as 0x2A does with "0x0000002A".
class TNumberObject : public IQXMClass, public THexUint
{
public:
    explicit TNumberObject(unsigned int value)
        : IQXMClass(&EmptyClassID)
        , THexUint(value)
    {}
};

// The class function that goes with RefusingID. It ignores its arguments and refuses, which must
// leave a type built from such a definition at VT_EMPTY.
bool RefuseAll(const TBaseQXMDataTypeDef*, IQXMClass*, IQXMPropertyManager*, TQXMClassInfo*)
{
    return false;
}

const TQXMClassID RefusingID{0x7E57DE5C, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

// Ignores its address and parameter. The constant 7 proves that a read went through this callback
// and not through a stored value.
bool ReadSeven(std::uintptr_t, TQXMPropertyData& value, const TQXMVarParam&)
{
    value = TQXMPropertyData(7);
    return true;
}

// Accepts a write without doing anything with it, since the tests ask whether a write function is
// held and not what it does.
bool WriteAny(std::uintptr_t, TQXMPropertyData&, const TQXMVarParam&)
{
    return true;
}

// Reaches the presentation as a const void pointer, so the compiler cannot check the signature
// against the call. A change to the parameters here has to match what the presentation calls. For
// 255 it gives "<ff>".
void FormatHex(UString& text, IQXMClass*, std::intptr_t value, const std::vector<TQXMVarParam>&)
{
    text = Format(u"<%x>", static_cast<unsigned>(value));
}

// An input converter, passed as an untyped pointer like FormatHex. It leaves the input alone and
// writes to the output, so 21 comes out as 42.
bool Doubled(IQXMClass*, const TQXMPropertyData& input, TQXMPropertyData& output)
{
    output = TQXMPropertyData(2 * input.AsInt());
    return true;
}

TQXMVarParam Unit(const char16_t* unit)
{
    return TQXMVarParam(TQXMPropertyData(unit));
}

}  // namespace

TEST_F(DescriptorsTest, StorageMasks)
{
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    std::uint32_t number = 0;
    struct TCase
    {
        const char* Name;
        tstor Storage;
        std::uint32_t Mask;
    };
    // In the narrow rows the mask is a run of ones as long as the width, moved up by the shift:
    // width 4 at shift 4 is 0xF << 4 = 0xF0. Once the width reaches that of the storage, the run
    // fills 32 bits before the shift, so width 9 at shift 2 on a byte gives 0xFFFFFFFC and not
    // 0x7FC. A shift below 0 or of 32 gives an empty mask. The child vector's 0xFF00 is eight ones
    // moved up by 8.
    const TCase cases[] = {
        {"16-bit, shift 4, width 4", tstor(&word, 4, 4), 0x00F0},
        {"16-bit, width 16", tstor(&word, 4, 16), 0xFFFFFFF0},
        {"8-bit, width 7", tstor(&byte, 0, 7), 0x7F},
        {"8-bit, width 8", tstor(&byte, 0, 8), 0xFFFFFFFF},
        {"8-bit, width 9, shift 2", tstor(&byte, 2, 9), 0xFFFFFFFC},
        {"32-bit, width 31", tstor(&number, 0, 31), 0x7FFFFFFF},
        {"32-bit, width 32", tstor(&number, 0, 32), 0xFFFFFFFF},
        {"a shift below 0", tstor(&number, -1, 4), 0},
        {"a shift of 32", tstor(&number, 32, 1), 0},
        {"a child vector", tstor(5u, 2, 8, 8), 0xFF00},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Storage.Mask, c.Mask);
    }
    // The first argument of the child form is kept apart from the mask, as the number of the
    // child, where the pointer forms keep an address.
    EXPECT_EQ(tstor(5u, 2, 8, 8).GetChildID(), 5u);
    EXPECT_EQ(tstor(&word, 0, 1).GetAddress(), &word);
}

TEST_F(DescriptorsTest, ValueWordsHoldTheNumberOfTheirPropertysType)
{
    std::uint64_t word = 0;
    // Built from a pointer to 64 bits without shift or width, the storage becomes a value word and
    // not a bit field.
    const tstor storage(&word);
    EXPECT_EQ(storage.Kind, tskValueWord);
    // One signed, one unsigned and one floating number, so that sign, full 16-bit range and
    // fraction each have to survive the trip through the word.
    for (const TQXMPropertyData& number :
         {TQXMPropertyData(-3), TQXMPropertyData(0xFFFFu), TQXMPropertyData(2.5)}) {
        SCOPED_TRACE(number.AsDouble());
        storage.StoreWord(number);
        // The word does not remember a type, so the reader has to name it. Here it is the type of
        // the number just stored.
        const TQXMPropertyData read = storage.LoadWord(number.GetVarType());
        EXPECT_EQ(read.GetVarType(), number.GetVarType());
        // The bits are compared as well as the value, because a store that altered the upper part
        // of the payload could still read back as the same number.
        EXPECT_EQ(read.GetPayloadBits(), number.GetPayloadBits());
        EXPECT_EQ(read.AsDouble(), number.AsDouble());
    }
    // The word holds the payload alone: read under another type, the same bits.
    storage.StoreWord(TQXMPropertyData(7));
    // 7 fits into one byte, so reading the int's payload as VT_UI1 gives the same number.
    EXPECT_EQ(storage.LoadWord(VT_UI1).AsUInt(), 7u);
}

TEST_F(DescriptorsTest, WhatAStorageAccepts)
{
    std::uint8_t byte = 0;
    std::uint32_t number = 0;
    struct TCase
    {
        const char* Name;
        tstor Storage;
        // The value's type counts as well as the field. A double goes into width 1 but not into
        // width 2, and a float goes into width 0 but not into width 1. A text is accepted even for
        // bits 6 to 9 of a byte, where an int is refused.
        TQXMPropertyData Value;
        bool Accepted;
    };
    // For integers the field has to end inside its storage: 6 + 4 = 10 is past the 8 bits of a
    // byte, 4 + 4 = 8 just fits, and 31 + 2 = 33 is past 32 bits although the value itself is a
    // single byte. A field with an empty mask refuses the int too. The rows of kind 0, 5 and 6
    // accept it.
    const TCase cases[] = {
        {"VT_I4 into 8 bits at 6 of width 4", tstor(&byte, 6, 4), TQXMPropertyData(1), false},
        {"VT_I4 into 8 bits at 4 of width 4", tstor(&byte, 4, 4), TQXMPropertyData(1), true},
        {"VT_UI1 into 32 bits at 31 of width 2", tstor(&number, 31, 2),
         TQXMPropertyData(static_cast<unsigned char>(1)), false},
        {"VT_I4 into a field without mask", tstor(&number, 32, 0), TQXMPropertyData(1), false},
        {"VT_R8 into width 1", tstor(&number, 0, 1), TQXMPropertyData(1.5), true},
        {"VT_R8 into width 2", tstor(&number, 0, 2), TQXMPropertyData(1.5), false},
        {"VT_R4 into width 0", tstor(tskProperty), TQXMPropertyData(1.5f), true},
        {"VT_R4 into width 1", tstor(&number, 0, 1), TQXMPropertyData(1.5f), false},
        {"VT_I4 into kind 0", tstor(), TQXMPropertyData(9), true},
        {"VT_I4 into kind 5", tstor(static_cast<IQXMClass*>(nullptr)), TQXMPropertyData(9), true},
        {"VT_I4 into kind 6", tstor(5u, 0, 40, 4), TQXMPropertyData(9), true},
        {"a text into bits", tstor(&byte, 6, 4), TQXMPropertyData(u"x"), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Storage.AcceptsValue(c.Value), c.Accepted);
    }
}

TEST_F(DescriptorsTest, FormattingAndConverting)
{
    // The parameter of output kind 1 is a suffix. An empty parameter, as in the next presentation,
    // means no suffix.
    const tpres withUnit(1, Unit(u"U"));
    const tpres bare(1, TQXMVarParam());
    struct TCase
    {
        const char* Name;
        TQXMPropertyData Value;
        const char16_t* WithUnit;
        const char16_t* Bare;
    };
    // The suffix follows numbers, and a bool counts as one and prints as 1. Floating values get
    // three decimals, so 2.5 becomes "2.500U". Texts and empty values stay without the suffix.
    const TCase cases[] = {
        {"VT_I2", TQXMPropertyData(static_cast<short>(-3)), u"-3U", u"-3"},
        {"VT_R8", TQXMPropertyData(2.5), u"2.500U", u"2.500"},
        {"VT_R4", TQXMPropertyData(2.5f), u"2.500U", u"2.500"},
        {"VT_UI4", TQXMPropertyData(4294967295u), u"4294967295U", u"4294967295"},
        {"VT_I1", TQXMPropertyData(static_cast<char>(-2)), u"-2U", u"-2"},
        {"VT_BOOL", TQXMPropertyData(true), u"1U", u"1"},
        {"VT_UI2", TQXMPropertyData(static_cast<unsigned short>(65535)), u"65535U", u"65535"},
        {"VT_LPWSTR", TQXMPropertyData(u"text"), u"text", u"text"},
        {"VT_EMPTY", TQXMPropertyData(), u"", u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts with old content so that the VT_EMPTY row proves the output is replaced by an
        // empty text and not just left as it was.
        UString text = u"old";
        EXPECT_TRUE(withUnit.FormatValue(nullptr, c.Value, text));
        EXPECT_EQ(text, c.WithUnit);
        EXPECT_TRUE(bare.FormatValue(nullptr, c.Value, text));
        EXPECT_EQ(text, c.Bare);
    }

    // Referenced objects: a block value's text, a password hidden, a manager's values.
    TNumberObject number(0x2A);
    TPassword password;
    password.Set(u"secret");
    TTestManager manager;
    UString text;
    EXPECT_TRUE(
        bare.FormatValue(nullptr, TQXMPropertyData(static_cast<IQXMClass*>(&number)), text));
    EXPECT_EQ(text, u"0x0000002A");
    EXPECT_TRUE(
        bare.FormatValue(nullptr, TQXMPropertyData(static_cast<IQXMClass*>(&password)), text));
    // "secret" has six characters and the result eight asterisks, so the shown text does not give
    // away the length.
    EXPECT_EQ(text, u"********");
    EXPECT_TRUE(
        bare.FormatValue(nullptr, TQXMPropertyData(static_cast<IQXMClass*>(&manager)), text));
    EXPECT_EQ(text, u"A=1;B=2");

    // Output kind 2 takes its parameter as a function to call. The address has to be cast to const
    // void pointer, the form in which the property data holds it.
    const tpres byFunction(
        2, TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&FormatHex))));
    EXPECT_TRUE(byFunction.FormatValue(nullptr, TQXMPropertyData(255), text));
    EXPECT_EQ(text, u"<ff>");
    // This succeeds although no text results, and it clears the "<ff>" left by the call before.
    EXPECT_TRUE(byFunction.FormatValue(nullptr, TQXMPropertyData(2.5), text));
    EXPECT_EQ(text, u"");  // floats give no text
    // Kind 3 with an empty parameter cannot format, which the return value reports, unlike the
    // float above.
    const tpres none(3, TQXMVarParam());
    EXPECT_FALSE(none.FormatValue(nullptr, TQXMPropertyData(1), text));

    TQXMPropertyData out;
    // Without an input kind the value passes through unchanged.
    EXPECT_TRUE(bare.ConvertInput(nullptr, TQXMPropertyData(21), out));
    EXPECT_EQ(out.AsInt(), 21);
    // The output kind and its parameter come first, then the input kind and its parameter. The 2
    // therefore belongs to the input side and selects a conversion function.
    const tpres converting(1, TQXMVarParam(), 2,
                           TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&Doubled))));
    EXPECT_TRUE(converting.ConvertInput(nullptr, TQXMPropertyData(21), out));
    EXPECT_EQ(out.AsInt(), 42);
    EXPECT_EQ(converting.GetInputKind(), 2);
    EXPECT_EQ(converting.GetOutputKind(), 1);
    // Input kind 2 with no function to call is a failure and does not fall back to copying the
    // input. The unsupported kind 5 below fails as well.
    const tpres missing(1, TQXMVarParam(), 2, TQXMVarParam());
    EXPECT_FALSE(missing.ConvertInput(nullptr, TQXMPropertyData(21), out));
    const tpres other(1, TQXMVarParam(), 5, TQXMVarParam());
    EXPECT_FALSE(other.ConvertInput(nullptr, TQXMPropertyData(21), out));
}

TEST_F(DescriptorsTest, AccessDescriptors)
{
    struct TCase
    {
        const char* Name;
        tacc Access;
        // The read kind sits in the low nibble and the write kind in the high one: direct read is
        // 1 and function write is 2, so the first row gives 2 << 4 | 1 = 0x21. In the second row
        // the low nibble is 3 and the write kind adds 0x10, which makes 0x13.
        std::uint8_t Byte;
        bool Events;
        // Counts the functions held and not the kinds in the byte. The row with just a write
        // function has 0x20 in its byte and yet holds none.
        std::size_t Accessors;
    };
    // Does nothing, as the table merely checks that having a callback turns HasEvents on.
    const auto changed = [](std::uintptr_t, IQXMProperty*, const TQXMPropertyData&,
                            const TQXMPropertyData&, std::int32_t) {};
    const TCase cases[] = {
        {"kinds", tacc(takDirect, takFunction), 0x21, false, 0},
        {"kinds above a nibble", tacc(0x13, 0x01), 0x13, false, 0},
        {"callbacks", tacc(nullptr, 0, changed, 5), 0x11, true, 0},
        {"read and write", tacc(&ReadSeven, 1, TQXMVarParam(), &WriteAny, 2, TQXMVarParam()), 0x22,
         false, 2},
        {"read only", tacc(&ReadSeven, 1, TQXMVarParam(), nullptr, 0, TQXMVarParam()), 0x02, false,
         1},
        {"write only", tacc(nullptr, 0, TQXMVarParam(), &WriteAny, 2, TQXMVarParam()), 0x20, false,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Access.GetAccess(), c.Byte);
        EXPECT_EQ(c.Access.HasEvents(), c.Events);
        EXPECT_EQ(c.Access.GetAccessors().size(), c.Accessors);
        // Copied for each row, so that equality is also tried with callbacks and with accessor
        // functions held by the descriptor.
        const tacc copy(c.Access);
        EXPECT_TRUE(copy == c.Access);
    }
    // A write function given without a read function is not held: the byte still says 0x20, but
    // there is nothing to call and CallWrite fails.
    const tacc writeOnly(nullptr, 0, TQXMVarParam(), &WriteAny, 2, TQXMVarParam());
    EXPECT_FALSE(writeOnly.HasWriteFunction());
    TQXMPropertyData value;
    EXPECT_FALSE(writeOnly.CallWrite(value));
    const tacc both(&ReadSeven, 1, TQXMVarParam(), &WriteAny, 2, TQXMVarParam());
    EXPECT_TRUE(both.HasReadFunction());
    EXPECT_TRUE(both.HasWriteFunction());
    EXPECT_TRUE(both.CallRead(value));
    EXPECT_EQ(value.AsInt(), 7);
    EXPECT_TRUE(tacc(takDirect, takDirect) == tacc(takDirect, takNone));  // writes not compared
    // The read kinds do take part in the comparison, so direct and none differ here although both
    // sides write directly.
    EXPECT_FALSE(tacc(takDirect, takDirect) == tacc(takNone, takDirect));
    // The two differ only in the number passed with the read function, 1 against 9, which is
    // enough to make them unequal.
    EXPECT_FALSE(both == tacc(&ReadSeven, 9, TQXMVarParam(), &WriteAny, 2, TQXMVarParam()));
    EXPECT_EQ(taccfct().Params.GetItem(0).GetVarType(), VT_I4);
}

TEST_F(DescriptorsTest, TypesFromDefinitions)
{
    // The broker is one instance for the whole process, so what is registered here stays visible
    // to other code until it is taken out again.
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"Level", std::make_unique<TQXMNativeTypeDef>(VT_UI1, 0, 100, ByteConverter())));
    TTestManager source;
    source.Values[u"Value"] = TQXMPropertyData(42);
    // The name is found whatever its case: "level" reaches the definition registered as "Level".
    // The default comes from the source's "Value".
    const ttyp level(u"level", nullptr, &source);
    EXPECT_EQ(level.GetTypeCode(), VT_UI1);
    EXPECT_EQ(level.GetRangeFlag(), 1);
    EXPECT_EQ(level.GetMaximum(), 100u);
    EXPECT_EQ(level.GetConverter(), ByteConverter());
    // The source holds an int, and the type converts it to its own VT_UI1 while keeping the 42.
    EXPECT_EQ(level.GetDefault().GetVarType(), VT_UI1);
    EXPECT_EQ(level.GetDefault().AsInt(), 42);
    // With no source to ask, the type falls back to a default of 0.
    const ttyp noSource(u"Level", nullptr, static_cast<IQXMPropertyManager*>(nullptr));
    EXPECT_EQ(noSource.GetDefault().AsInt(), 0);
    // A text default is an expression on the context object; an empty one is 0.
    TBVarString2 expression(u"2*3 + $OBJECTEXISTS", 255, 0);
    source.Values[u"Value"] = TQXMPropertyData(static_cast<IQXMClass*>(&expression));
    TTestManager context;
    // $OBJECTEXISTS counts as 1 with a context object and 0 without one, so the same text gives
    // 2*3 + 1 = 7 here and 2*3 + 0 = 6 on the next line. The result again takes the type of the
    // definition.
    EXPECT_EQ(ttyp(u"Level", &context, &source).GetDefault().AsInt(), 7);
    EXPECT_EQ(ttyp(u"Level", nullptr, &source).GetDefault().AsInt(), 6);
    EXPECT_EQ(ttyp(u"Level", nullptr, &source).GetDefault().GetVarType(), VT_UI1);
    TBVarString2 empty(u"", 255, 0);
    source.Values[u"Value"] = TQXMPropertyData(static_cast<IQXMClass*>(&empty));
    EXPECT_EQ(ttyp(u"Level", &context, &source).GetDefault().AsInt(), 0);
    source.Values[u"Value"] = TQXMPropertyData(42);

    // An object type through the string value's class function.
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"Name", std::make_unique<TQXMVarStringDef>(24, vsoBigSize, nullptr)));
    // An object type has no plain type code of its own. It is VT_USERDEFINED, and its class info
    // carries the class and the parameters, with the 24 of the definition as the second one.
    const ttyp name(u"Name", nullptr, static_cast<IQXMPropertyManager*>(nullptr));
    EXPECT_EQ(name.GetTypeCode(), VT_USERDEFINED);
    ASSERT_NE(name.GetClassInfo(), nullptr);
    EXPECT_EQ(name.GetClassInfo()->GetClassID(), &ClassID_TBVarString2);
    EXPECT_EQ(name.GetClassInfo()->GetParams()[1].AsUInt(), 24u);
    EXPECT_EQ(name.GetFlags(), ttfOwnsClassInfo | ttfPrivateClassInfo);

    // A class function that refuses, and a name the registry does not know.
    broker.RegisterClass(&RefusingID, &TQXMEditObjectDummy::Create, "Test_ns::TRefusing",
                         &RefuseAll);
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"Refused", std::make_unique<TBaseQXMDataTypeDef>(&RefusingID, VT_USERDEFINED)));
    // The definition is found, but its class function says no, so the type ends as VT_EMPTY. An
    // unregistered name ends the same way, and a caller cannot tell the two apart by the type
    // code.
    EXPECT_EQ(ttyp(u"Refused", nullptr, static_cast<IQXMPropertyManager*>(nullptr)).GetTypeCode(),
              VT_EMPTY);
    EXPECT_EQ(ttyp(u"Nowhere", nullptr, static_cast<IQXMPropertyManager*>(nullptr)).GetTypeCode(),
              VT_EMPTY);
    // Built from the definition itself and not by name. RefusingID is still registered here with
    // its refusing function, and the VT_R8 of the definition does not survive the refusal.
    const TBaseQXMDataTypeDef unknownClass(&RefusingID, VT_R8);
    EXPECT_EQ(ttyp(&unknownClass, nullptr, nullptr).GetTypeCode(), VT_EMPTY);
    // Has to come after the last type that relies on the refusal, and takes the test class out of
    // the shared broker.
    broker.UnregisterClass(&RefusingID);
}

TEST_F(DescriptorsTest, SharingAClassIdentityIsLoggedOnce)
{
    // Has to exist before the first change below, since that is the call whose log line is
    // expected.
    TCapturedFormatter log{u"-debug:0x2005"};
    ttyp type(&ClassID_TBVarString2, TQXMVarParam());
    // The result tells whether the call changed anything. The first call makes the identity
    // shared, and the second finds it so, returns false and logs nothing more.
    EXPECT_TRUE(type.SetPrivateClassInfo(false));
    EXPECT_FALSE(type.SetPrivateClassInfo(false));
    EXPECT_TRUE(type.GetClassInfo()->HasFlag(TQXMClassInfo::cfShared));
    const auto lines = log.TailsFrom("PropDesc/ttype");
    ASSERT_EQ(lines.size(), 1u);
    // The message ends in a space after the class ID, which is part of the expected text.
    EXPECT_EQ(lines[0], "PropDesc/ttype -> set shared ClsInfo: "
                            + UStringToUtf8(GuidToString(ClassID_TBVarString2)) + " ");
    // Back to a private identity, so that the copies below are taken from a type in its usual
    // state.
    EXPECT_TRUE(type.SetPrivateClassInfo(true));

    // A copy owns a class identity of its own.
    const ttyp copy(type);
    EXPECT_NE(copy.GetClassInfo(), type.GetClassInfo());
    EXPECT_EQ(copy.GetFlags(), ttfOwnsClassInfo | ttfPrivateClassInfo);
    // Starts as a plain int type to show that assignment replaces the type code and brings in a
    // class identity, again one separate from the source's.
    ttyp assigned(VT_I4);
    assigned = type;
    EXPECT_EQ(assigned.GetTypeCode(), VT_USERDEFINED);
    EXPECT_NE(assigned.GetClassInfo(), type.GetClassInfo());
}

TEST_F(DescriptorsTest, ASharedClassIdentityOutlivesItsPlainType)
{
    // On the heap, so that the type can end before the value made with it.
    auto type = std::make_unique<ttyp>(&ClassID_TBVarString2, TQXMVarParam());
    (void)type->SetPrivateClassInfo(false);
    // Kept as a raw pointer before the type goes, because it is the test's sole way to free the
    // identity at the end.
    TQXMClassInfo* identity = type->GetClassInfo();
    // Sharing drops the private flag and leaves the owning flag set, so the owning flag alone does
    // not mean that the type will free the identity.
    EXPECT_EQ(type->GetFlags(), ttfOwnsClassInfo);
    std::unique_ptr<IQXMClass> value =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TBVarString2, nullptr, &identity);
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->GetClassInfo(), identity);  // the value refers to the shared identity
    type.reset();
    // Freed with its type, the identity would be read here after its end.
    EXPECT_EQ(value->GetClassInfo()->GetClassID(), &ClassID_TBVarString2);
    // The value refers to the identity, so it has to go before the identity is deleted.
    value.reset();
    // Neither a plain type nor the values made with it free a shared identity.
    delete identity;
}

TEST_F(DescriptorsTest, DescriptionsOwnWhatTheyCopied)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    const ttyp type(VT_I4, 0, -5, 5);
    const tstor storageA(&first, 2, 4);
    const tstor storageB(&second, 2, 4);
    // A part passed by reference is copied and owned, and a part passed by pointer is merely
    // pointed to. Here the presentation is copied, while the next description shares it.
    const TQXMPropertyInfoTypesEx a(u"Level", type, storageA, taccReadWrite(), tpresDefault());
    const TQXMPropertyInfoTypesEx b(u"other", type, storageB, taccReadWrite(), &tpresDefault());
    // Names are stored in upper case, whatever the spelling they were given in.
    EXPECT_EQ(a.GetName(), u"LEVEL");
    EXPECT_TRUE(a == b);  // locations, names and presentations are not compared
    // Differs from the others in the maximum alone, 6 against 5, which shows that the range of the
    // type is part of the comparison.
    const TQXMPropertyInfoTypesEx wider(u"c", ttyp(VT_I4, 0, -5, 6), storageB, taccReadWrite(),
                                        &tpresDefault());
    EXPECT_FALSE(a == wider);

    // These parts are shared by address with the descriptions in the table, so they are declared
    // before it and outlive it.
    tstor storage;
    tacc access(takDirect, takDirect);
    tpres presentation(1, TQXMVarParam());
    ttyp shared(VT_I4);
    struct TCase
    {
        const char* Name;
        TQXMPropertyInfoTypesEx Info;
        std::uint8_t Owned;
    };
    // The expected value has one bit for each copied part: type 1, storage 2, access 4 and
    // presentation 8. A copied type and access with the rest shared is 1 + 4 = 0x05.
    const TCase cases[] = {
        {"all copied", {u"x", type, storage, access, presentation}, 0x0F},
        {"presentation shared", {u"x", type, storage, access, &presentation}, 0x07},
        {"type and storage", {u"x", type, storage, &access, &presentation}, 0x03},
        {"type and access", {u"x", type, &storage, access, &presentation}, 0x05},
        {"type", {u"x", type, &storage, &access, &presentation}, 0x01},
        {"storage and access", {u"x", &shared, storage, access, &presentation}, 0x06},
        {"storage", {u"x", &shared, storage, &access, &presentation}, 0x02},
        {"access", {u"x", &shared, &storage, access, &presentation}, 0x04},
        {"none", {u"x", &shared, &storage, &access, &presentation}, 0x00},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Info.GetOwnership(), c.Owned);
        // Checks the bit against the pointer itself: the description points to the local storage
        // exactly when it does not own one.
        EXPECT_EQ(c.Info.GetStorage() == &storage, (c.Owned & pioStorage) == 0);
    }

    // The parts a description owned go with a transfer; the shared ones stay.
    TQXMPropertyInfoTypesEx given(u"x", type, storage, &access, &presentation);
    // The move hands over the owned type and storage and sets those pointers to null in the
    // source. The access was shared, so both descriptions go on pointing to the same one.
    const TQXMPropertyInfoTypesEx taken(std::move(given));
    EXPECT_EQ(given.GetStorage(), nullptr);
    EXPECT_EQ(given.GetType(), nullptr);
    EXPECT_EQ(given.GetAccess(), &access);
    EXPECT_EQ(taken.GetOwnership(), pioType | pioStorage);
    EXPECT_NE(taken.GetStorage(), nullptr);

    // A copy of a description that owns a part owns everything.
    const TQXMPropertyInfoTypesEx copied(taken);
    EXPECT_EQ(copied.GetOwnership(), pioAll);
    // The access was merely shared in the source, but copying takes a copy of it as well, so the
    // address differs.
    EXPECT_NE(copied.GetAccess(), &access);
    const TQXMPropertyInfoTypesEx sharing(u"y", &shared, &storage, &access, &presentation);
    // With nothing owned in the source, the copy shares the same parts. Copying a description thus
    // owns either everything or nothing.
    const TQXMPropertyInfoTypesEx sharedCopy(sharing);
    EXPECT_EQ(sharedCopy.GetOwnership(), 0);
    EXPECT_EQ(sharedCopy.GetStorage(), &storage);
}

TEST_F(DescriptorsTest, BindingAnObjectStorage)
{
    TQXMEditObjectDummy first(u"A", 0, 0);
    TQXMEditObjectDummy second(u"B", 0, 0);
    TQXMPropertyInfoTypesEx info(u"Object", ttypEditObjectDummy(),
                                 tstor(static_cast<IQXMClass*>(&first)), taccReadWrite(),
                                 &tpresDefault());
    // The storage already holds this object, so nothing changes and the result is false. Another
    // object is bound and reported as a change.
    EXPECT_FALSE(info.BindObject(&first));
    EXPECT_TRUE(info.BindObject(&second));
    // The address is that of the IQXMClass base and not of the whole object. The two can differ,
    // so the comparison needs both casts.
    EXPECT_EQ(info.GetStorage()->GetAddress(),
              static_cast<void*>(static_cast<IQXMClass*>(&second)));
    EXPECT_EQ(info.GetType()->GetClassInfo()->GetClassID(), &ClassID_TQXMEditObjectDummy);
    // Masked to the two parts that binding concerns, since the access was copied too and would add
    // its own bit.
    EXPECT_EQ(info.GetOwnership() & (pioType | pioStorage), pioType | pioStorage);

    // An int property has no object storage to redirect. Binding still returns true, but the
    // storage pointer stays the same.
    TQXMPropertyInfoTypesEx plain(u"Plain", ttypInt32(), tstorNone(), taccReadWrite(),
                                  &tpresDefault());
    const tstor* before = plain.GetStorage();
    EXPECT_TRUE(plain.BindObject(&second));
    EXPECT_EQ(plain.GetStorage(), before);
}

TEST_F(DescriptorsTest, TheSharedStandardDescriptors)
{
    EXPECT_EQ(ttypBits3().GetTypeCode(), VT_UI1);
    EXPECT_EQ(ttypBits3().GetDefault().GetVarType(), VT_UI1);
    EXPECT_EQ(ttypBits3().GetMinimum(), 0u);
    // Three bits hold 0 to 2^3 - 1 = 7.
    EXPECT_EQ(ttypBits3().GetMaximum(), 7u);
    // Limits are kept as unsigned 32-bit numbers, so a negative minimum has to be compared in that
    // form: -32768 is 0xFFFF8000.
    EXPECT_EQ(ttypInt16().GetMinimum(), static_cast<std::uint32_t>(-32768));
    EXPECT_EQ(ttypFloat().GetDefault().GetVarType(), VT_R8);
    EXPECT_EQ(ttypFloat().GetRangeFlag(), 0);
    // The bool type lets the whole range of a byte through and is not limited to 1.
    EXPECT_EQ(ttypBool().GetMaximum(), 255u);

    const TQXMClassInfo* strings = ttypString4096().GetClassInfo();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->GetClassID(), &ClassID_TBVarString2);
    // The parameters are read by position: the starting text, the maximum length of 4096 and an
    // int. Their count is asserted first, since the lines below index into them.
    ASSERT_EQ(strings->GetParamCount(), 3);
    EXPECT_EQ(strings->GetParams()[0].ToString(), u"");
    EXPECT_EQ(strings->GetParams()[1].AsUInt(), 4096u);
    EXPECT_EQ(strings->GetParams()[2].GetVarType(), VT_I4);
    EXPECT_EQ(strings->GetParams()[2].AsInt(), 16);
    // Masked, because the type may carry other flags besides the static one.
    EXPECT_EQ(ttypString4096().GetFlags() & ttfStaticType, ttfStaticType);
    EXPECT_EQ(ttypStringTest().GetClassInfo()->GetParams()[0].ToString(), u"TEST_TTYPE");

    EXPECT_EQ(EmptyPropertyInfo().GetName(), u"<EMPTY>");
    EXPECT_EQ(EmptyPropertyInfo().GetType()->GetTypeCode(), VT_BOOL);
    // Compared by address: the empty description points to the shared storage, and the ownership
    // below shows that the type is the one part it copied.
    EXPECT_EQ(EmptyPropertyInfo().GetStorage(), &tstorNone());
    EXPECT_EQ(EmptyPropertyInfo().GetOwnership(), pioType);
    EXPECT_EQ(taccReadWrite().GetAccess(), 0x11);
    EXPECT_EQ(taccNone().GetAccess(), 0x00);
    EXPECT_EQ(tpresDefault().GetOutputKind(), 1);
    EXPECT_EQ(tstorProperty().Kind, tskProperty);
}
