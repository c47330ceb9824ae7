#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Diag/HeapUsage.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/NullConfigControlAction.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::ExpandExpressionText;
using Hwinfo_ns::ParseExpression;
using Hwinfo_ns::TStringParser;
using Hwinfo_ns::UndefinedValue;
using Platform::UString;
using Platform::UStringView;

/// A database object with properties of every kind the evaluator meets.
class TNode : public Hwinfo_ns::THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("HWDBTest_ns::TNode")

    TNode(Bo_ns::IBlockObject* parent, const char16_t* prefix, std::uint32_t id)
        : THWInfo(parent)
    {
        SetOptions(Bo_ns::booUniqueName);
        SetElemName(prefix);
        (void)SetID(id, 0);
        (void)SetGroupIndex(u"Main", 1);
    }

    void Number(UStringView name, int value)
    {
        Add(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite());
        (void)SetPropValue(name, value);
    }
    void Text(UStringView name, UStringView text)
    {
        Add(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite());
        (void)SetPropValue(name, UString(text));
    }
    void ReadOnly(UStringView name)
    {
        Add(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
            Bo_ns::tacc(Bo_ns::takDirect, Bo_ns::takNone));
    }
    /// Three bits of a byte: 8 and more are out of range.
    void Field(UStringView name)
    {
        Add(name, Bo_ns::ttypUInt8(), Bo_ns::tstor(&Bits, 0, 3), Bo_ns::taccReadWrite());
    }

    std::uint8_t Bits = 0;

private:
    void Add(UStringView name,
             const Bo_ns::ttyp& type,
             const Bo_ns::tstor& storage,
             const Bo_ns::tacc& access)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, type, storage, access, Bo_ns::tpresDefault());
        ASSERT_NE(AddProperty(info, u"Main"), nullptr);
    }
};

/// An action: assignments are its own.
class TActionDouble : public TNode, public Testing::TNullConfigControlAction
{
public:
    using TNode::TNode;

    std::int32_t SetControlValue(UStringView name, std::int32_t& value) override
    {
        Calls.emplace_back(UString(name), value);
        return Answer;
    }

    std::vector<std::pair<UString, std::int32_t>> Calls;
    std::int32_t Answer = 1;
};

/// A project object whose part constants are the length of their name.
class TPartDouble : public Bo_ns::IQXMClass, public Bo_ns::IHWConfigPart
{
public:
    TPartDouble()
        : IQXMClass(&Bo_ns::EmptyClassID)
    {}

    std::int32_t
    GetConst(UStringView name, Bo_ns::IQXMClass* /*object*/, std::uint32_t /*options*/) override
    {
        Asked.emplace_back(name);
        return static_cast<std::int32_t>(name.size());
    }

    std::vector<UString> Asked;
};

/// A project object whose part constants are 1; notes the most heap in use when asked.
class THeapProbe : public Bo_ns::IQXMClass, public Bo_ns::IHWConfigPart
{
public:
    THeapProbe()
        : IQXMClass(&Bo_ns::EmptyClassID)
    {}

    std::int32_t
    GetConst(UStringView /*name*/, Bo_ns::IQXMClass* /*object*/, std::uint32_t /*options*/) override
    {
        Peak = std::max(Peak, Platform::AllocatedHeapBytes());
        ++Asked;
        return 1;
    }

    std::int64_t Peak = 0;
    int Asked = 0;
};

/// The most heap the run took beyond what was in use before it, as the probe saw it.
template <class TRun>
std::int64_t HeapGrowth(THeapProbe& probe, TRun run)
{
    const std::int64_t before = Platform::AllocatedHeapBytes();
    probe.Peak = before;
    run();
    return probe.Peak - before;
}

/// The data set "ROOT1", with unique names.
class TNamedDataSet : public Hwinfo_ns::THWInfoRoot
{
public:
    TNamedDataSet()
    {
        SetOptions(Bo_ns::booUniqueName);
        SetElemName(u"Root");
        (void)SetID(1, 0);
    }
};

struct TExpressionCase
{
    const char16_t* Text;
    std::int32_t Result;
};

class StringParserTest : public HWDBTesting::THWDBTest
{
protected:
    StringParserTest()
    {
        for (std::uint32_t id : {5u, 6u}) {
            auto* element = dynamic_cast<Bo_ns::TBlockObject*>(Strings.Insert(Bo_ns::END));
            element->SetOptions(Bo_ns::booUniqueName);
            element->SetElemName(u"String");
            (void)element->SetID(id, 0);
        }
        HWDBTesting::AddDefines(
            Root.GetConsts(),
            {{u"RESOURCE.MAX_SIZE", 100}, {u"A.Q", 5}, {u"PLAIN", 7}, {u"A.NONE", 0x7FFFFFFF}});
        Database.Defines = &Root.GetConsts();
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        Node.Number(u"X", 3);
        Node.Number(u"Y", 4);
        Node.Number(u"MinInt", -2147483647 - 1);
        Node.Number(u"MinusOne", -1);
        Node.Number(u"MinusFour", -4);
        Node.Number(u"Zero", 0);
        Node.Number(u"LOW~HIGH", 9);
        Node.Text(u"Label", u"Core unit");
        Node.ReadOnly(u"Fixed");
        Node.Field(u"Mode");
    }
    ~StringParserTest() override
    {
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        Hwinfo_ns::ReleaseOperatorMap();
    }

    std::int32_t Value(UStringView text, Bo_ns::IQXMClass* object)
    {
        return ParseExpression(object, text, u"", 0);
    }
    std::int32_t Value(UStringView text) { return Value(text, &Node); }

    // "$OBJECTID" directly before a function leaves a run in its level, which then takes the
    // walk that scans each part as it is entered; a leading part of that kind must leave the
    // value of the rest as it is.
    template <std::size_t N>
    void ExpectValuesAlsoWithObjectIdRuns(const TExpressionCase (&cases)[N])
    {
        for (const UStringView prefix : {UStringView(), UStringView(u"$OBJECTID$ABS(0), ")}) {
            for (const TExpressionCase& c : cases) {
                const UString text = UString(prefix) + c.Text;
                SCOPED_TRACE(testing::PrintToString(text));
                EXPECT_EQ(Value(text), c.Result);
            }
        }
    }

    HWDBTesting::TFakeDatabase Database;
    TNamedDataSet Root;
    Hwinfo_ns::THWDBObjectVector Strings{&Hwinfo_ns::ClassID_THWStringInfo, &Root, 5, u"HWString",
                                         0};
    TNode Node{&Root, u"Node", 7};
};

std::string Show(const char16_t* text)
{
    return testing::PrintToString(UString(text));
}

TEST_F(StringParserTest, ExpressionsOfThePartsRules)
{
    const TExpressionCase cases[] = {
        {u"2 + 3 * 4", 14},
        {u"10 - 4 - 3", 3},
        {u"2 * 3 EQ 6", 0},
        {u"(2 * 3) EQ 6", 1},
        {u"1 + 1 AND 0", 0},
        {u"-5", -5},
        {u"-7 MOD 3", -1},
        {u"7 MOD 3", 1},
        {u"8 ALIGNUP 4", 12},
        {u"9 ALIGNUP 4", 12},
        {u"9 ALIGNDOWN 4", 8},
        {u"SQR 17", 4},
        {u"2 POW 10", 1024},
        {u"5 MAX 3", 5},
        {u"5 MIN 3", 3},
        {u"5 max 3", 5},
        {u"5 Max 3", 5},
        {u"6 BAND 3", 2},
        {u"6 BOR 3", 7},
        {u"3 GE 3", 1},
        {u"2 LE 1", 0},
        {u"4 NE 4", 0},
        {u"3 GT 2", 1},
        {u"3 LT 2", 0},
        {u"3 = 3", 1},
        {u"1 OR 0", 1},
        {u"7 / 2", 3},
        {u"1, 2", 2},
        {u"5*-3", 5},
        {u"5+-3", 5},
        {u"10+(2-5)", 10},
        {u"0x10", 16},
        {u"x10", 16},
        {u"$10", 16},
        {u"0xFFFFFFFF", -1},
        {u"0x123456789", UndefinedValue},
        {u"0x012345678", 0x12345678},
        {u"ABC", UndefinedValue},
        {u"Ghi", 0},
        {u"", 0},
        {u"   ", 0},
        {u"2147483647 + 1", UndefinedValue},
        {u"2147483646 + 1", UndefinedValue},
        {u"1 + ABC", UndefinedValue},
    };
    ExpectValuesAlsoWithObjectIdRuns(cases);
}

TEST_F(StringParserTest, FaultsGiveTheUndefinedValue)
{
    std::u16string nested(300, u'(');
    nested += u"1";
    nested += std::u16string(300, u')');
    std::u16string shallow(200, u'(');
    shallow += u"1";
    shallow += std::u16string(200, u')');
    const TExpressionCase cases[] = {
        {u"1 / 0", UndefinedValue},
        {u"7 MOD 0", UndefinedValue},
        {u"8 ALIGNUP 0", UndefinedValue},
        {u"8 ALIGNDOWN 0", UndefinedValue},
        {u"2 POW 40", UndefinedValue},
        {u"$MinInt / $MinusOne", UndefinedValue},
        {u"$MinInt MOD $MinusOne", UndefinedValue},
        {u"$MinInt ALIGNUP $MinusOne", UndefinedValue},
        {u"SQR $MinusFour", UndefinedValue},
        {u"$Zero POW $MinusOne", UndefinedValue},
        {u"(1+2", UndefinedValue},
        {u"$ABS(3", UndefinedValue},
        {u"$IMPORTED(3", UndefinedValue},
        {u"2 ^ 3", UndefinedValue},
        {nested.c_str(), UndefinedValue},
        {shallow.c_str(), 1},
    };
    for (const TExpressionCase& c : cases) {
        SCOPED_TRACE(Show(c.Text).substr(0, 40));
        EXPECT_EQ(Value(c.Text), c.Result);
    }
}

UString Decimal(std::int32_t value)
{
    return Platform::Utf8ToUString(std::to_string(value));
}

UString Repeated(UStringView part, int count)
{
    UString text;
    text.reserve(part.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

TEST_F(StringParserTest, ChainsOfAnyLengthEvaluate)
{
    struct TCase
    {
        UString Text;
        std::int32_t Result;
    };
    const TCase cases[] = {
        {u"1" + Repeated(u"+1", 999), 1000},
        {u"1" + Repeated(u"+1", 1024), 1025},
        {u"1" + Repeated(u"+1", 50000), 50001},
        {u"(1)" + Repeated(u"+(1)", 1999), 2000},
        {u"100000" + Repeated(u" - 1", 50000), 50000},
        {u"1" + Repeated(u" + 2 * 3", 20000), 120001},
        {u"0" + Repeated(u", 1", 20000) + u", 7", 7},
        {u"(1" + Repeated(u"+1", 4999) + u")", 5000},
        {u"1" + Repeated(u"+1", 3000) + u" + ABC", UndefinedValue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text.substr(0, 24)) + ", "
                     + std::to_string(c.Text.size()) + " characters");
        EXPECT_EQ(Value(c.Text), c.Result);
    }
    EXPECT_EQ(Value(u"$X : 1" + Repeated(u"+1", 2999)), Bo_ns::prChanged);
    EXPECT_EQ(Node.GetPropValue<int>(u"X", false), 3000);
}

TEST_F(StringParserTest, OperatorsSplitAtTheRightmostOfTheLoosest)
{
    const TExpressionCase cases[] = {
        {u"1 - 2 * 3 - 4", -9},
        {u"2 * 3 + 4 * 5 MAX 7 - 1", 26},
        {u"1 + 2 BAND 6 + 1", 3},
        {u"8 / 2 / 2", 2},
        {u"2 POW 3 POW 2", 64},
        {u"4 MOD 3 * 2", 2},
        {u"-1 - -1", -2},
        {u"1, 2 + 3, 4 * 5", 20},
        {u"1 + 1 NOP 5", 2},
        {u"3 NOP", 3},
        {u"NOP 4 + 1", 5},
        {u"ABC * 0 + 1", UndefinedValue},
        {u"1 ^ 2 + 3", UndefinedValue},
    };
    ExpectValuesAlsoWithObjectIdRuns(cases);
}

TEST_F(StringParserTest, OperandsAreEvaluatedFromTheLeft)
{
    TCapturedFormatter log{u"-debug:0x8000006"};
    EXPECT_EQ(Value(u"$X * $Y MAX $X - $Y , $Y : $X + 2"), Bo_ns::prChanged);
    EXPECT_EQ(Node.GetPropValue<int>(u"Y", false), 5);
    const std::string x = "Get: Property Value = 3 (0x00000003) (Property: X)";
    const std::string y = "Get: Property Value = 4 (0x00000004) (Property: Y)";
    EXPECT_EQ(log.TailsFrom("Get: Property"), (std::vector<std::string>{x, y, x, y, x}));
}

TEST_F(StringParserTest, NestingUpToItsLimitEvaluates)
{
    struct TCase
    {
        const char16_t* Open;
        UString Inner;
        int Depth;
        std::int32_t Result;
    };
    const TCase cases[] = {
        {u"(", u"1", 256, 1},
        {u"(", u"1", 257, UndefinedValue},
        {u"1+(", u"1", 256, 257},
        {u"1+(", u"1", 257, UndefinedValue},
        {u"$ABS(", u"0-1", 256, 1},
        {u"$ABS(", u"0-1", 257, UndefinedValue},
        {u"$IMPORTED(", u"5", 256, 5},
        {u"$IMPORTED(", u"5", 257, UndefinedValue},
        {u"(", u"1" + Repeated(u"+1", 1999), 256, 2000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Open) + " " + std::to_string(c.Depth));
        EXPECT_EQ(Value(Repeated(c.Open, c.Depth) + c.Inner + Repeated(u")", c.Depth)), c.Result);
    }
}

TEST_F(StringParserTest, DeepNestingIsRefusedWithLittleMemory)
{
    THeapProbe probe;
    const int depth = 100000;
    const UString text = Repeated(u"$K+(", depth) + u"1" + Repeated(u")", depth);
    EXPECT_LT(HeapGrowth(probe, [&] { EXPECT_EQ(Value(text, &probe), UndefinedValue); }),
              static_cast<std::int64_t>(text.size()));
    // Each level evaluated asks once, the deepest first, while all the levels above it wait.
    EXPECT_EQ(probe.Asked, 257);

    // A group that is never closed is refused before anything in it is evaluated.
    probe.Asked = 0;
    EXPECT_EQ(Value(Repeated(u"$K+(", depth) + u"1", &probe), UndefinedValue);
    EXPECT_EQ(probe.Asked, 0);
}

TEST_F(StringParserTest, ObjectIdRunsLoseOneLinkPerScanOfTheirPart)
{
    // "$OBJECTID" directly before another function is no function when the text is first
    // scanned; each later scan of its part (after a group of its level, at each split that
    // contains it) replaces one more of the run.
    struct TCase
    {
        const char16_t* Text;
        std::int32_t Result;
        std::size_t Lines;
    };
    const TCase cases[] = {
        {u"$OBJECTID$OBJECTID$OBJECTID * 1 * 1", 777, 3},
        {u"$OBJECTID$OBJECTID$OBJECTID * 1", UndefinedValue, 2},
        {u"$OBJECTID$OBJECTID(1)", 771, 2},
        {u"$objectid$OBJECTID(1)(2)", 7712, 2},
        {u"0, $OBJECTID$OBJECTID", 77, 2},
        {u"$OBJECTID$OBJECTID", UndefinedValue, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Text));
        TCapturedFormatter log{u"-debug:0x8000006"};
        EXPECT_EQ(Value(c.Text), c.Result);
        EXPECT_EQ(log.TailsFrom("Get: ObjectID").size(), c.Lines);
    }
}

TEST_F(StringParserTest, FunctionsNeedAContextObject)
{
    struct TCase
    {
        const char16_t* Text;
        std::int32_t OnObject;
        std::int32_t OnNull;
    };
    const TCase cases[] = {
        {u"$ABS(0-5)", 5, UndefinedValue},
        {u"$abs(0-5) + 1", 6, UndefinedValue},
        {u"$IMPORTED(3)+4", 3, UndefinedValue},
        {u"$STRTOID(a.x)", 0x4749773B, UndefinedValue},
        {u"$OBJECTID", 7, UndefinedValue},
        {u"$OBJECTID + 1", 8, UndefinedValue},
        {u"$ABS (3)", UndefinedValue, UndefinedValue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Text));
        EXPECT_EQ(Value(c.Text), c.OnObject);
        EXPECT_EQ(Value(c.Text, nullptr), c.OnNull);
    }
}

TEST_F(StringParserTest, ObjectIdIsLogged)
{
    TCapturedFormatter log{u"-debug:0x8000006"};
    EXPECT_EQ(Value(u"$OBJECTID"), 7);
    EXPECT_EQ(log.TailsFrom("Get: ObjectID"),
              (std::vector<std::string>{"Get: ObjectID = 7 (0x00000007)"}));
}

TEST_F(StringParserTest, IdentifiersThroughEachRule)
{
    ASSERT_EQ(Strings.GetByIndex(1)->GetFullUniqueName(), u"ROOT1.HWSTRING6");
    TPartDouble part;
    struct TCase
    {
        const char16_t* Identifier;
        Bo_ns::IQXMClass* Object;
        std::int32_t Selector;
        bool Found;
        std::int32_t Result;
    };
    const TCase cases[] = {
        {u"$1F", nullptr, 0, true, 31},
        {u"$OBJECTID", &Node, 0, true, 7},
        {u"$ROOT1.NODE7.$OBJECTID", &Root, 0, true, 7},
        {u"$ROOT1.NODE7.OBJECTEXISTS", nullptr, 0, true, 1},
        {u"$NOPE9.OBJECTEXISTS", &Node, 0, true, 1},
        {u"$CONTEXT.NOPE9.OBJECTEXISTS", &part, 0, true, 0},
        {u"$OBJECTEXISTS", &Node, 0, false, 0},
        {u"$X", &Node, 0, true, 3},
        {u"$x", &Node, 0, true, 3},
        {u"$CONTEXT.Y", &Node, 0, true, 4},
        {u"$ROOT1.NODE7.Y", nullptr, 0, true, 4},
        {u"$LOW~HIGH", &Node, 0, true, 9},
        {u"$MAX_SIZE", &Node, 0, true, 100},
        {u"$A.Q", &Node, 0, true, 5},
        {u"$A.X", &Node, 0, true, 3},  // a property of the name comes first
        {u"$PLAIN", &Node, 0, true, 7},
        {u"$A.NONE", &Node, 0, false, UndefinedValue},
        {u"$MISSING", &Node, 0, false, UndefinedValue},
        {u"$LEN5", &part, 0, true, 5},
        {u"$P.LEN", &part, 0, true, 5},
        {u"$X~$Y", &Node, 0, true, 3},
        {u"$X~$Y", &Node, 1, true, 4},
        {u"$X~$Y", &Node, 2, false, 0},
        // A qualified part is resolved alone, without the other parts.
        {u"$A.Q~3", &Node, 0, true, 5},
        {u"$A.Q~3", &Node, 1, true, 3},
        {u"$PLAIN~A.Q", &Node, 1, true, 5},
        {u"$ROOT1.HWString[1].$OBJECTID", nullptr, 0, true, 6},
        {u"$ROOT1.HWString[0].OBJECTEXISTS", nullptr, 0, true, 1},
        {u"$ROOT1.HWString[9].$OBJECTID", nullptr, 0, false, 0},
        {u"$X", nullptr, 0, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Identifier) + " " + std::to_string(c.Selector));
        std::int32_t value = 0;
        EXPECT_EQ(TStringParser::GetValue(c.Identifier, value, c.Object, c.Selector, 0), c.Found);
        if (c.Found || c.Result == UndefinedValue) {
            EXPECT_EQ(value, c.Result);
        }
    }
    EXPECT_EQ(part.Asked, (std::vector<UString>{u"$LEN5", u"P.LEN"}));
}

TEST_F(StringParserTest, LongDottedIdentifiersResolveAsShortOnes)
{
    struct TCase
    {
        UString Text;
        std::int32_t Result;
    };
    // No object or property has such a name, so each is undefined as a short unknown name
    // is; the look-ups on the way must not change that.
    const TCase cases[] = {
        {u"$" + Repeated(u"A.", 20000) + u"A", UndefinedValue},
        {u"$ROOT1.NODE7." + Repeated(u"A.", 20000) + u"X", UndefinedValue},
        {u"$" + Repeated(u"A[0].", 20000) + u"A", UndefinedValue},
        {u"$ROOT1.HWString[1]." + Repeated(u"A.", 20000) + u"$OBJECTID", UndefinedValue},
        {u"$ROOT1.HWString[1]" + Repeated(u".A[0]", 20000) + u".$OBJECTID", UndefinedValue},
        {Repeated(u"$", 50) + u"ROOT1.HWString[1].$OBJECTID", UndefinedValue},
        {Repeated(u"$", 50) + u"ROOT1.NODE7.Y", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text.substr(0, 24)) + ", "
                     + std::to_string(c.Text.size()) + " characters");
        EXPECT_EQ(Value(c.Text), c.Result);
    }
}

TEST_F(StringParserTest, KeptQuirksOfTheDatabaseTexts)
{
    HWDBTesting::AddDefines(Root.GetConsts(), {{u"A.MAX", 1}});
    std::int32_t value = 0;
    ASSERT_TRUE(TStringParser::GetValue(u"$A.MAX", value, &Node, 0, 0));
    EXPECT_EQ(value, 1);
    const TExpressionCase cases[] = {
        {u"$A.MAX", UndefinedValue},      // the word run MAX inside the identifier splits it
        {u"ABC, 2", 2},                   // the sequence ignores an undefined left part
        {u"$X : ABC", Bo_ns::prChanged},  // the assignment answers the setter
        {u"2 Mod 3", 2},
    };
    for (const TExpressionCase& c : cases) {
        SCOPED_TRACE(Show(c.Text));
        EXPECT_EQ(Value(c.Text), c.Result);
    }
    EXPECT_EQ(Node.GetPropValue<int>(u"X", false), UndefinedValue);
}

TEST_F(StringParserTest, GetAndSetLines)
{
    TCapturedFormatter log{u"-debug:0x8002006"};
    EXPECT_EQ(Value(u"$X + 0"), 3);
    EXPECT_EQ(Value(u"$Y : 6"), Bo_ns::prChanged);
    UString text;
    EXPECT_TRUE(TStringParser::Get(u"$Label", text, &Node, 0, 0));
    EXPECT_EQ(text, u"Core unit");
    EXPECT_EQ(log.TailsFrom("Get: Property"),
              (std::vector<std::string>{"Get: Property Value = 3 (0x00000003) (Property: X)"}));
    EXPECT_EQ(log.TailsFrom("Set: "),
              (std::vector<std::string>{"Set: Value = 6 (0x00000006) (Identifier: Y)"}));
    EXPECT_EQ(log.TailsFrom("TStringParser::Get"),
              (std::vector<std::string>{"TStringParser::Get <$Label>(Property) = <Core unit>"}));
}

TEST_F(StringParserTest, CaretMovesTheStartOfTheIdentifierPass)
{
    // The pass starts where the first "$" stood before the "^" went: behind the "$" now.
    EXPECT_EQ(ExpandExpressionText(&Node, u"^a $Label", u"", 0), u"a $Core unit");
    EXPECT_EQ(ExpandExpressionText(&Node, u"^^^$", u"", 0), u"^$");
    EXPECT_EQ(ExpandExpressionText(&Node, u"a $Label", u"", 0), u"a Core unit");
}

TEST_F(StringParserTest, ContextNameGoesInFrontOfIdentifiers)
{
    EXPECT_EQ(ParseExpression(nullptr, u"$Y + 1", u"ROOT1.NODE7", 0), 5);
}

TEST_F(StringParserTest, AssignmentsSetProperties)
{
    EXPECT_EQ(Value(u"$X:5"), Bo_ns::prChanged);
    EXPECT_EQ(Node.GetPropValue<int>(u"X", false), 5);
    EXPECT_EQ(Value(u"$X:9,$X"), 9);
    EXPECT_EQ(Value(u"$ROOT1.NODE7.Y : 2 + 3", nullptr), Bo_ns::prChanged);
    EXPECT_EQ(Node.GetPropValue<int>(u"Y", false), 5);
}

TEST_F(StringParserTest, FailedAssignmentsAreLogged)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    EXPECT_EQ(Value(u"$NOPE9.X:3"), 0);
    EXPECT_EQ(Value(u"$Unknown:1"), -1);
    EXPECT_EQ(Value(u"$Mode:9"), -2);
    EXPECT_EQ(Value(u"$Fixed:1"), -3);
    EXPECT_EQ(log.TailsFrom("No Context"),
              (std::vector<std::string>{"No Context found with name: $NOPE9"}));
    const auto errors = log.TailsFrom("Error:");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("Error: '$Unknown' is not a field of '(NULL)' [class: TNode]. "
                              "Fields are: X, Y",
                              0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1], "Error: 9 is out of range for '$Mode' in '(NULL)' [class: TNode]");
    EXPECT_EQ(errors[2], "Error: Cannot assign (1) to (TNode.Fixed). Property is read only!");
}

TEST_F(StringParserTest, ActionTakesTheAssignmentAsWritten)
{
    TActionDouble action(&Root, u"Action", 3);
    EXPECT_EQ(ParseExpression(&action, u"$Level : 4", u"", 0), 1);
    EXPECT_EQ(action.Calls, (std::vector<std::pair<UString, std::int32_t>>{{u"$Level", 4}}));
}

TEST_F(StringParserTest, ExpandReplacesFunctionsGroupsAndIdentifiers)
{
    TNode withCalc(&Root, u"Calc", 8);
    withCalc.Text(u"CALC", u"calc");
    struct TCase
    {
        const char16_t* Text;
        Bo_ns::IQXMClass* Object;
        std::uint32_t Flags;
        const char16_t* Result;
    };
    const TCase cases[] = {
        {u"Label $CALC(2*3)", &Node, 0, u"Label 6"},
        {u"[$CALC(1+1)]", &Node, 0, u"[2]"},
        {u"^$CALC(1)", &Node, 0, u"$CALC(1)"},
        {u"$CALC(2)", &Node, Hwinfo_ns::spfNoFunctions, u"$CALC(2)"},
        {u"$CALC(2)", &withCalc, Hwinfo_ns::spfNoFunctions, u"calc(2)"},
        {u"$IDTOSTR(0x1234)", &Node, 0, u"Unknown String Hash: 00001234"},
        {u"$STRTOID(a.x)", &Node, 0, u"0x4749773B"},
        {u"Unit: $Label!", &Node, 0, u"Unit: Core unit!"},
        {u"$CALC(1)", nullptr, 0, u"$CALC(1)"},
        {u"^^$", &Node, 0, u"^$"},
        // The text between the marks stands as it is, around marks at either end, too.
        {u"", &Node, 0, u""},
        {u"plain (1+2) ] text", &Node, 0, u"plain (1+2) ] text"},
        {u"a]b^c", &Node, 0, u"a]bc"},
        {u"x$", &Node, 0, u"x$"},
        {u"ab[cd]ef$Label", &Node, 0, u"ab[cd]efCore unit"},
        {u"\u00e9^\u00fc[\u00e4]", &Node, 0, u"\u00e9\u00fc[\u00e4]"},
        {u"$Label $Label", &Node, Hwinfo_ns::spfNoFunctions, u"Core unit Core unit"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Text));
        EXPECT_EQ(ExpandExpressionText(c.Object, c.Text, u"", c.Flags), c.Result);
    }
}

TEST_F(StringParserTest, ExpandOfLongTextsWithUnclosedAndNestedGroups)
{
    const int count = 100000;
    const int some = 10000;
    struct TCase
    {
        UString Text;
        UString Result;
    };
    const TCase cases[] = {
        {Repeated(u"[", count), Repeated(u"[", count)},
        {Repeated(u"[", count) + u"$Label", Repeated(u"[", count) + u"Core unit"},
        {Repeated(u"$STRTOID(", count), Repeated(u"$STRTOID(", count)},
        {Repeated(u"$CALC(", some) + u"1", Repeated(u"$CALC(", some) + u"1"},
        {Repeated(u"$STRTOID(", some) + u"a.x)", Repeated(u"$STRTOID(", some - 1) + u"0x4749773B"},
        {Repeated(u"$CALC(1)", some), Repeated(u"1", some)},
        {Repeated(u"[$Label]", some), Repeated(u"[Core unit]", some)},
        {Repeated(u"^", count), Repeated(u"^", count / 2)},
        {Repeated(u"$", count) + u"CALC(2)", Repeated(u"$", count - 1) + u"2"},
        {Repeated(u"[", 250) + u"$Label" + Repeated(u"]", 250),
         Repeated(u"[", 250) + u"Core unit" + Repeated(u"]", 250)},
        // Past the depth limit a group stays as written.
        {Repeated(u"[", 1000) + u"$Label" + Repeated(u"]", 1000),
         Repeated(u"[", 1000) + u"$Label" + Repeated(u"]", 1000)},
        {Repeated(u"$CALC(1+", 200) + u"1" + Repeated(u")", 200), u"201"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text.substr(0, 24)) + ", "
                     + std::to_string(c.Text.size()) + " characters");
        EXPECT_EQ(ExpandExpressionText(&Node, c.Text, u"", 0), c.Result);
    }
}

TEST_F(StringParserTest, DatabaseTextsNamingThemselvesEndAfterTheirReadAgainLimit)
{
    Database.Strings = {
        {0x50, u"A$IDTOSTR(0x50)"},
        {0x51, u"A$IDTOSTR(0x52)"},
        {0x52, u"B$IDTOSTR(0x51)"},
        {0x53, u"[$IDTOSTR(0x53)][$IDTOSTR(0x53)]"},
        {0x54, u"x$CALC($IDTOSTR(0x54))$CALC($IDTOSTR(0x54))"},
        {0x55, u"<$Label>"},
        {0x56, u"plain"},
    };
    struct TCase
    {
        UString Text;
        UString Result;
    };
    const TCase cases[] = {
        // The first text and 256 more read again; the last one stays as it is given.
        {u"$IDTOSTR(0x50)", Repeated(u"A", 257) + u"$IDTOSTR(0x50)"},
        {u"$IDTOSTR(0x51)!", Repeated(u"AB", 128) + u"A$IDTOSTR(0x52)!"},
        // Texts naming themselves twice share the limit instead of doubling at each level.
        {u"$IDTOSTR(0x53)", Repeated(u"[", 257) + u"$IDTOSTR(0x53)][$IDTOSTR(0x53)]"
                                + Repeated(u"][[$IDTOSTR(0x53)][$IDTOSTR(0x53)]]", 256)},
        {u"$IDTOSTR(0x54)", u"x" + Decimal(UndefinedValue) + Decimal(UndefinedValue)},
        // Within the limit, and for texts that hold nothing to expand, nothing changes.
        {Repeated(u"$IDTOSTR(0x55)", 256), Repeated(u"<Core unit>", 256)},
        {Repeated(u"$IDTOSTR(0x56)", 10000), Repeated(u"plain", 10000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text.substr(0, 24)));
        EXPECT_EQ(ExpandExpressionText(&Node, c.Text, u"", 0), c.Result);
    }
}

TEST_F(StringParserTest, DeeplyNestedCalcExpandsWithLittleMemory)
{
    THeapProbe probe;
    const int depth = 100000;
    const UString text = Repeated(u"$CALC($K+", depth) + u"1" + Repeated(u")", depth);
    EXPECT_LT(HeapGrowth(probe,
                         [&] {
                             EXPECT_EQ(ExpandExpressionText(&probe, text, u"", 0),
                                       Decimal(UndefinedValue));
                         }),
              static_cast<std::int64_t>(text.size()));
    // Each level below the limit is evaluated, the deepest first, while all the levels above
    // it wait.
    EXPECT_EQ(probe.Asked, 255);
}

TEST_F(StringParserTest, SelectIdentifierPart)
{
    struct TCase
    {
        const char16_t* Text;
        std::int32_t Selector;
        bool Answer;
        const char16_t* Result;
    };
    const TCase cases[] = {
        {u"A~B~C", 0, true, u"A"}, {u"A~B~C", 1, true, u"B~C"}, {u"A~B~C", 2, true, u"C"},
        {u"A", 0, true, u"A"},     {u"A", 1, false, u""},       {u"A", 2, false, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Show(c.Text) + " " + std::to_string(c.Selector));
        UString text = c.Text;
        EXPECT_EQ(Hwinfo_ns::SelectIdentifierPart(text, c.Selector), c.Answer);
        if (c.Answer) {
            EXPECT_EQ(text, c.Result);
        }
    }
}

TEST_F(StringParserTest, ValueListWithPrefixAndQualifiedItems)
{
    Bo_ns::TObjectsList list;
    EXPECT_EQ(
        Hwinfo_ns::ParseValueList(u"MAX_SIZE, A.Q,,NOPE B", list, &Node, u',', u"RESOURCE", false),
        4);
    EXPECT_EQ(list.GetSetting(), 64);
    ASSERT_EQ(list.Count(), 4u);
    const std::pair<const char16_t*, std::int32_t> expected[] = {
        {u"RESOURCE.MAX_SIZE", 100},
        {u"A.Q", 5},
        {u"RESOURCE.NOPE", Hwinfo_ns::UnresolvedListValue},
        {u"RESOURCE.B", Hwinfo_ns::UnresolvedListValue},
    };
    for (std::uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].GetCaption(), expected[i].first);
        EXPECT_EQ(list[i].GetID(), expected[i].second);
        EXPECT_EQ(list[i].GetData(), 0);
    }
}

TEST_F(StringParserTest, ValueListQualifierLookupAndKeyTransform)
{
    std::vector<std::pair<UString, std::int32_t>> asked;
    Bo_ns::TObjectsList list;
    const auto count = Hwinfo_ns::ParseValueList(
        u"A.Q;$MAX_SIZE", list, &Node, u';', u"RESOURCE", true,
        [&](UStringView key, std::int32_t value) -> Bo_ns::IQXMClass* {
            asked.emplace_back(UString(key), value);
            return &Node;
        },
        [](UStringView key) { return UString(key) + u"!"; },
        [](UStringView qualifier) { return qualifier == u"A"; });
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.Count(), 2u);
    // Sorted: "$MAX_SIZE" before "A.Q".
    EXPECT_EQ(list[0].GetCaption(), u"RESOURCE.MAX_SIZE");
    EXPECT_EQ(list[1].GetCaption(), u"A.Q");
    EXPECT_EQ(list[1].GetObject<Bo_ns::IQXMClass>(), static_cast<Bo_ns::IQXMClass*>(&Node));
    EXPECT_EQ(asked,
              (std::vector<std::pair<UString, std::int32_t>>{{u"RESOURCE!", 100}, {u"A!", 5}}));

    Bo_ns::TObjectsList refused;
    (void)Hwinfo_ns::ParseValueList(u"A.Q", refused, &Node, u',', u"RESOURCE", false, nullptr,
                                    nullptr, [](UStringView) { return false; });
    ASSERT_EQ(refused.Count(), 1u);
    EXPECT_EQ(refused[0].GetCaption(), u"RESOURCE.A.Q");
}

TEST_F(StringParserTest, ValueListSecondPartIsTheDataWord)
{
    Bo_ns::TObjectsList list;
    (void)Hwinfo_ns::ParseValueList(u"$X~$Y", list, &Node, u',', u"", false);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].GetID(), 3);
    EXPECT_EQ(list[0].GetData(), 4);
}

TEST(StringParserTextTest, TakeSpanAndTakeGroup)
{
    std::size_t position = 1;
    EXPECT_EQ(Hwinfo_ns::TakeSpan(u"a123b", position, u"0123456789"), u"123");
    EXPECT_EQ(position, 4u);
    EXPECT_EQ(Hwinfo_ns::TakeSpan(u"a123b", position, u"0123456789"), u"");
    EXPECT_EQ(position, 4u);
    position = 1;
    EXPECT_EQ(Hwinfo_ns::TakeGroup(u"f(a(b)c)d", position, u'(', u')'), UString(u"a(b)c"));
    EXPECT_EQ(position, 7u);
    position = 1;
    EXPECT_EQ(Hwinfo_ns::TakeGroup(u"f(a(b", position, u'(', u')'), std::nullopt);
    EXPECT_EQ(position, 1u);
}

TEST(StringParserTextTest, OperatorMapHasEveryNameInUpperAndLowerCase)
{
    const Hwinfo_ns::TOperatorMap& map = Hwinfo_ns::GetOperatorMap();
    EXPECT_EQ(map.size(), 26u * 2 - 8);  // eight names have no case
    ASSERT_TRUE(map.count(u"alignup"));
    EXPECT_EQ(map.at(u"ALIGNUP")->Index, 16);
    EXPECT_EQ(map.at(u"mod")->Priority, 3);
    EXPECT_EQ(map.at(u",")->Priority, 10);
    EXPECT_FALSE(map.count(u"Max"));
    Hwinfo_ns::ReleaseOperatorMap();
}

}  // namespace
