/*
 * Checks hexadecimal numbers and length-limited strings as block values: how they turn to and from
 * text, which bytes they become, and what a block object makes of them. Some tests call a value's
 * own methods directly. The others put a word and a string into one node, write it through a test
 * filter and compare the bytes or read them into a second node. The filter flags choose 8-bit or
 * wide strings, so writing and reading must use the same ones.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::TBytes;

namespace {

// Values of each kind in one "Values" block.
class TValuesNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TValuesNode")

    TValuesNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    // The same calls serve writing and reading, so their order is the order of the bytes: first
    // the word, then the text. Swapping them changes each expected image below.
    void DoIOObject(TBlockFilter*& filter) override
    {
        // Needs a name: a temporary would be destroyed at the semicolon, before either value has
        // moved.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FWord", FWord, nullptr);
        (void)filter->DoIO(u"FText", FText, nullptr);
    }

    // Takes two bytes, high byte first: 0x1234 becomes 12 34.
    THexWord FWord;
    TBVarString<100> FText;
};

// The node must write at least the 24 header bytes, or the start of the returned range would lie
// beyond the end.
TBytes ValueBytes(TValuesNode& node, std::uint16_t flags)
{
    const TBytes bytes = Testing::WriteBytes(node, Testing::TestFilterMaker(flags));
    // Only the bytes of the values, after the node's and the "Values" block headers.
    return TBytes(bytes.begin() + 24, bytes.end());
}

// Leaves in target what survives a write and a read. A failed read is reported, but the caller
// goes on and its checks of target still run.
void ReadBack(TValuesNode& source, TValuesNode& target, std::uint16_t flags)
{
    // One maker serves both directions, so the reader expects the string width that was written.
    const Testing::TFilterMaker make = Testing::TestFilterMaker(flags);
    EXPECT_EQ(Testing::ReadBytes(Testing::WriteBytes(source, make), target, make), frOk);
}

class BlockValueTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST(HexNumTest, TextForms)
{
    // The digits are filled up to the width of the type, two for each byte: 255 in four bytes
    // gives eight digits.
    EXPECT_EQ(THexUint(255).GetAsText(false), u"0x000000FF");
    EXPECT_EQ(THexUint(10).GetAsText(false), u"0x0000000A");
    EXPECT_EQ(THexByte(0xA).GetAsText(false), u"0x0A");
    EXPECT_EQ(THexWord(0x1234).GetAsText(false), u"0x1234");
    // A negative number shows its two's complement: -1 has all 64 bits set, hence sixteen F.
    EXPECT_EQ(THexInt64(-1).GetAsText(false), u"0xFFFFFFFFFFFFFFFF");
    EXPECT_EQ(THexByte().GetTypeName(), u"byte");
    EXPECT_EQ(THexWord().GetTypeName(), u"word");
    EXPECT_EQ(THexUint().GetTypeName(), u"uint");
    EXPECT_EQ(THexInt64().GetTypeName(), u"__int64");
    EXPECT_EQ(THexUint().GetKind(), 1);
    EXPECT_EQ(THexUint().GetSize(nullptr, false), 4);
}

TEST(HexNumTest, SetFromText)
{
    struct TCase
    {
        const char16_t* Text;
        std::uint32_t Value;
    };
    // The scan skips two characters and then reads from the right end. In 0x12G4 it takes the 4
    // and stops at G, so the 12 is not reached.
    const TCase cases[] = {
        {u"0x00ff", 255},
        {u"0x12G4", 4},  // the first bad digit from the right ends the number
        {u"0x", 0},
        {u"x", 0},  // shorter than the two skipped characters
        {u"", 0},
        {u"$$ABCDEF01", 0xABCDEF01},    // any two leading characters are skipped
        {u"0x1FFFFFFFFF", 0xFFFFFFFF},  // digits beyond the width are dropped
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        THexUint value;
        value.SetFromText(c.Text);
        EXPECT_EQ(value.GetValue(), c.Value);
    }
    THexUint value;
    // The result tells whether the number changed, not whether the text was readable. 00ff and
    // 00FF are both 255, so the second call returns false.
    EXPECT_TRUE(value.SetFromText(u"0x00ff"));
    EXPECT_FALSE(value.SetFromText(u"0x00FF"));
    THexByte small;
    // A byte has room for two digits. Read from the right these are 4 and 3, which gives 0x34.
    small.SetFromText(u"0x1234");
    EXPECT_EQ(small.GetValue(), 0x34);
    EXPECT_TRUE(value.Reset());
    EXPECT_FALSE(value.Reset());
}

TEST(HexNumTest, EqualityAndImages)
{
    const THexUint a(7);
    const THexUint b(7);
    const THexWord c(7);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(c));  // another value class
    THexUint number(0x01020304);
    std::uint8_t buffer[8] = {};
    std::uint8_t byte = 0;
    // The image is read through the returned pointer, as GetBinary decides where it lies. The high
    // byte comes first: 0x01020304 gives 1, 2, 3, 4.
    const std::uint8_t* image = number.GetBinary(nullptr, false, byte, buffer, sizeof(buffer));
    EXPECT_EQ(TBytes(image, image + 4), (TBytes{1, 2, 3, 4}));
    const std::uint8_t read[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // The fourth argument says that the filter was reading, so the four bytes become the number.
    number.SetBinary(nullptr, false, 0, true, read);
    EXPECT_EQ(number.GetValue(), 0xDEADBEEFu);
    number.SetBinary(nullptr, false, 0, false, buffer);  // writing takes nothing back
    EXPECT_EQ(number.GetValue(), 0xDEADBEEFu);
}

TEST(BaseStringTest, MaximumLengthAndZeroCharacters)
{
    TBVarString<16> text;
    // Twenty characters are cut to sixteen, so the text ends at p.
    EXPECT_TRUE(text.SetText(u"abcdefghijklmnopqrst"));
    EXPECT_EQ(text.GetText(), u"abcdefghijklmnop");
    EXPECT_FALSE(text.SetText(u"abcdefghijklmnop"));
    // Built in pieces so that the zero lies inside the string: nine characters, of which the five
    // before the zero are kept.
    UString withZero = u"abcde";
    withZero += u'\0';
    withZero += u"fgh";
    EXPECT_TRUE(text.SetText(withZero));
    EXPECT_EQ(text.GetText(), u"abcde");
    UString ref = u"0123456789abcdefXYZ";
    // Cuts the caller's string as well: its nineteen characters come back as sixteen.
    EXPECT_TRUE(text.SetTextRef(ref));
    EXPECT_EQ(ref, u"0123456789abcdef");
    EXPECT_EQ(text.SetTextValue(u"short"), u"short");
    EXPECT_EQ(text.GetMaxLength(), 16);
    // Sixteen letters, the hyphen and two digits make 19, above the maximum of 16.
    text.Format(u"%s-%d", u"abcdefghijklmnop", 42);  // a format is not cut
    EXPECT_EQ(text.GetLength(), 19);
}

TEST(BaseStringTest, NumbersKindsAndEquality)
{
    TBVarString<100> a;
    TBVarString<100> b;
    a.SetText(u"12");
    EXPECT_EQ(a.AsInteger(), 12);
    a.SetText(u"x");
    // A text that is no number gives the smallest 32-bit integer, so a caller can tell it from a
    // real 0.
    EXPECT_EQ(a.AsInteger(), static_cast<std::int32_t>(0x80000000u));
    b.SetText(u"x");
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(THexUint(1)));
    EXPECT_EQ(a.GetKind(), 5);
    EXPECT_EQ(a.GetTypeName(), u"TBVarString<100>");
    // No fixed size can be given, as the image's length depends on the text and is stated in the
    // image itself.
    EXPECT_EQ(a.GetSize(nullptr, false), -1);
    a.SetFromAnsi("caf\xE9", 4);
    EXPECT_EQ(a.GetText(), u"caf\u00E9");
    EXPECT_EQ(a.GetAnsiText(), "caf\xE9");
    EXPECT_TRUE(a.Reset());
    EXPECT_EQ(a.GetCount(), 0);
}

TEST_F(BlockValueTest, EightBitImagesHaveALengthByte)
{
    struct TCase
    {
        const char16_t* Text;
        TBytes Bytes;
    };
    // The count byte counts bytes after conversion to code page 1252, where the euro sign is the
    // single byte 0x80. A character the code page lacks becomes a question mark.
    const TCase cases[] = {
        {u"abc", {0x03, 0x61, 0x62, 0x63}},
        {u"", {0x00}},
        {u"\u00E9\u20AC", {0x02, 0xE9, 0x80}},
        {u"\u4E2D", {0x01, '?'}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        TValuesNode node;
        node.FWord.SetValue(0x1234);
        node.FText.SetText(c.Text);
        TBytes expected{0x12, 0x34};
        expected.insert(expected.end(), c.Bytes.begin(), c.Bytes.end());
        EXPECT_EQ(ValueBytes(node, 0), expected);

        TValuesNode copy;
        ReadBack(node, copy, 0);
        EXPECT_EQ(copy.FWord.GetValue(), 0x1234);
        // The size test keeps Bytes[1] within the table entry. A character written as a question
        // mark is lost, so its copy cannot equal the source.
        if (c.Bytes.size() > 1 && c.Bytes[1] != '?') {
            EXPECT_EQ(copy.FText.GetText(), UString(c.Text));
        }
    }
}

TEST_F(BlockValueTest, WideImagesCountBytesAndHoldAtMost127Characters)
{
    TValuesNode node;
    node.FText.SetText(u"ab");
    // The two leading zeros are the untouched word. The count 4 is in bytes, and each unit has its
    // low byte first, unlike the word.
    EXPECT_EQ(ValueBytes(node, bffWideStrings), (TBytes{0x00, 0x00, 0x04, 'a', 0, 'b', 0}));

    TBVarString<255> longText;
    longText.SetText(UString(200, u'x'));
    std::uint8_t byte = 0;
    const std::uint8_t* image = longText.GetBinary(nullptr, true, byte, nullptr, 0);
    // One count byte can say at most 255, and a unit takes two bytes: 127 units make 254, the
    // largest even count.
    EXPECT_EQ(image[0], 254);
    longText.SetBinary(nullptr, true, 0, false, image);
    EXPECT_EQ(longText.GetLength(), 200);  // the image is cut, the text is not

    TValuesNode copy;
    ReadBack(node, copy, bffWideStrings);
    EXPECT_EQ(copy.FText.GetText(), u"ab");
}

TEST_F(BlockValueTest, ClearValuesEmptiesBlockValues)
{
    TValuesNode node;
    node.FWord.SetValue(5);
    node.FText.SetText(u"label");
    // TValuesNode adds no clearing code of its own, so the base class's call alone must empty both
    // members.
    node.ClearValues();
    EXPECT_EQ(node.FWord.GetValue(), 0);
    EXPECT_EQ(node.FText.GetText(), u"");
}

// Only item-id references convert after a read; numbers and strings keep what was read.
TEST(BlockValueInterfaceTest, AfterReadKeepsNumbersAndStrings)
{
    THexUint number(0x1234);
    THexWord word(0x0102);
    TBVarString<16> text;
    text.SetFromText(u"Fader");
    struct TCase
    {
        const char* name;
        IBlockValue* value;
        Platform::UString expected;
    };
    const TCase cases[] = {
        {"THexUint", &number, u"0x00001234"},
        {"THexWord", &word, u"0x0102"},
        {"TBVarString", &text, u"Fader"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called through the interface and without a filter, which these values must accept.
        c.value->AfterRead(nullptr);
        EXPECT_EQ(c.value->GetAsText(false), c.expected);
    }
}
