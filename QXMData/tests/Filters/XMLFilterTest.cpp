/*
 * Pins the XML form of block objects: the exact text a TXMLFilter writes, the texts it accepts,
 * and the results and messages it gives for the others. Small TBlockObject classes serve as
 * subjects; one DoIOObject of theirs handles both directions, so the order of its calls is the
 * order of the elements in the document. Documents are either written from such an object or
 * assembled by hand with ValuesDocument and Utf16Document. They are then read back by
 * Testing::ReadBytes, or by a filter the test keeps when it has to look at the messages
 * afterwards. ValueText parses a document with the platform's XML parser, so written texts are
 * checked without going through the filter's own reading.
 */
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::BytesOf;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::TValueNode;
using Testing::TWordNode;

namespace {

// Ignores the filter type, since it makes one class. The filter is given the address of the
// caller's stream, so the stream has to live as long as the filter.
TBlockFilterFactory XMLFilterFactory()
{
    return [](TFilterType, Platform::TStream& stream, std::uint16_t flags,
              const TBlockFilterVersion* version) {
        return std::make_unique<TXMLFilter>(&stream, flags, version);
    };
}

}  // namespace

// Runs the shared contract tests with this filter as their single parameter. The prefix becomes
// part of the test names and must differ from that of any other instantiation of the same suite.
INSTANTIATE_TEST_SUITE_P(XMLFilter,
                         FilterContractTest,
                         testing::Values(Testing::TFilterContractFactory("XMLFilter",
                                                                         XMLFilterFactory(),
                                                                         TFilterType::ftXML,
                                                                         bffNoHeader,
                                                                         true)));

namespace {

// The maker captures the version as a pointer, not as a copy: the version has to outlive the maker
// and the filters it makes. Without arguments it leaves out the header, which suits documents
// built by ValuesDocument.
TFilterMaker XMLMaker(std::uint16_t flags = bffNoHeader,
                      const TBlockFilterVersion* version = nullptr)
{
    return [flags, version](Platform::TStream& stream) {
        return std::make_unique<TXMLFilter>(&stream, flags, version);
    };
}

// The bytes of a document: the mark FF FE and the text in UTF-16LE.
TBytes Utf16Document(std::u16string_view text)
{
    // The mark U+FEFF with its low byte first, the same order as the units that follow.
    TBytes bytes = {0xFF, 0xFE};
    // Goes unit by unit, so a surrogate pair is simply two units. The euro sign 0x20AC becomes the
    // bytes AC 20.
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// The text of UTF-16LE bytes after their mark; empty when the mark is missing.
UString TextOf(const TBytes& bytes)
{
    // A wrong or missing mark gives an empty text instead of a failure here; the comparison in the
    // calling test then fails.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return {};
    UString text;
    // The condition i + 1 < size drops an odd byte at the end instead of reading past it. The
    // shift binds tighter than the bitwise or: AC 20 gives 0xAC | 0x2000 = 0x20AC.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

// The lines "<ID>...</ID>" and "<BlockOption>...</BlockOption>" of a block at the depth.
UString BlockInfo(int depth, std::u16string_view id, std::u16string_view option = u"0x00000000")
{
    // Four blanks for a level: at depth 2 the "BlockInfo" tags stand after 8 blanks and the two
    // lines inside them after 12. The depth is that of the "BlockInfo", one more than that of the
    // element it describes.
    const UString indent(static_cast<std::size_t>(depth) * 4, u' ');
    return indent + u"<BlockInfo>\r\n" + indent + u"    <ID>" + UString(id) + u"</ID>\r\n" + indent
           + u"    <BlockOption>" + UString(option) + u"</BlockOption>\r\n" + indent
           + u"</BlockInfo>\r\n";
}

// Ends with its own line break, so expected texts go on directly with the root. The closing root
// tag, by contrast, is expected without a line break after it.
constexpr std::u16string_view Declaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";

}  // namespace

TEST(XMLFilterTest, NameAndKind)
{
    Platform::TMemoryStream stream;
    TXMLFilter filter(&stream, 0, nullptr);
    EXPECT_EQ(filter.GetFilterName(), u"TXMLFilter");
    EXPECT_EQ(filter.GetFilterKind(), fkXMLFilter);
    // Compares with the bare number as well, so that an enumerator inserted before this one shows
    // up here.
    EXPECT_EQ(fkXMLFilter, 6);
    EXPECT_FALSE(filter.GetStylesheet());
    // The constructor taking a file name has to give the same kind and the same stylesheet default
    // as the one taking a stream. The filter is neither read from nor written to.
    TXMLFilter named(u"file.xml", 0, nullptr);
    EXPECT_EQ(named.GetFilterKind(), 6);
    EXPECT_FALSE(named.GetStylesheet());
}

// Supplies a version whose three numbers all differ, so that two header elements written with each
// other's value would fail the comparison.
class XMLFilterFormatTest : public Testing::TQXMDataTest
{
protected:
    XMLFilterFormatTest()
    {
        FVersion.Values[bfvDataVersion] = 0x08020000;
        FVersion.Values[bfvLowestSoftwareVersion] = 0x08000000;
        FVersion.Values[bfvLowestFirmwareVersion] = 0x0102000A;
    }

    TBlockFilterVersion FVersion;
};

TEST_F(XMLFilterFormatTest, DocumentWithHeaderValuesAndBlockInfos)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    // Sets an option on the inner object alone. The expected text has 0x00000024 in the
    // "BlockInfo" of FSub and still zero in that of the "Values" inside it, so the option is not
    // handed down.
    node.FSub->SetBlockOption(0x24);
    Platform::TMemoryStream stream;
    // With this flag the expected "WriteTime" is a constant zero. A changing time would make it
    // impossible to compare the whole document.
    TXMLFilter writer(&stream, bffKeepWriteTime, &FVersion);
    ASSERT_EQ(writer.Write(u"QP8A", &node), frOk);

    // The name given to Write appears twice: as the file ID and as the element of the top object.
    // Each "Values" has a "BlockInfo" of its own with ID 1, one level deeper than the tag. Header
    // numbers are in upper-case hex (0x0102000A), value elements in lower case (0xbeef).
    const UString expected = UString(Declaration)
                             + u"<QXM>\r\n"
                               u"    <FileID>QP8A</FileID>\r\n"
                               u"    <FileVersion>0x08020000</FileVersion>\r\n"
                               u"    <WriteTime>0x00000000</WriteTime>\r\n"
                               u"    <LowestSoftwareVersion>0x08000000</LowestSoftwareVersion>\r\n"
                               u"    <LowestFirmwareVersion>0x0102000A</LowestFirmwareVersion>\r\n"
                               u"    <QP8A>\r\n"
                             + BlockInfo(2, u"0x00000007") + u"        <Values>\r\n"
                             + BlockInfo(3, u"0x00000001")
                             + u"            <FNumber>0x01020304</FNumber>\r\n"
                               u"            <FFlag>true</FFlag>\r\n"
                               u"            <FBig>0xfffffffffffffffe</FBig>\r\n"
                               u"            <FChar>0x0041</FChar>\r\n"
                               u"        </Values>\r\n"
                               u"        <FSub>\r\n"
                             + BlockInfo(3, u"0x00000002", u"0x00000024")
                             + u"            <Values>\r\n" + BlockInfo(4, u"0x00000001")
                             + u"                <FWord>0xbeef</FWord>\r\n"
                               u"            </Values>\r\n"
                               u"        </FSub>\r\n"
                               u"    </QP8A>\r\n"
                               u"</QXM>";
    // Compares bytes, not text, so the mark at the start and the byte order are covered too.
    EXPECT_EQ(BytesOf(stream), Utf16Document(expected));
}

TEST_F(XMLFilterFormatTest, NoHeaderFlagLeavesOnlyTheObjectUnderTheRoot)
{
    TWordNode node(nullptr, 3);
    node.FWord = 1;
    // The version is passed although none of it may appear: it is the flag that suppresses the
    // header, not a missing version.
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker(bffNoHeader, &FVersion));
    const UString expected = UString(Declaration) + u"<QXM>\r\n    <Node>\r\n"
                             + BlockInfo(2, u"0x00000003") + u"        <Values>\r\n"
                             + BlockInfo(3, u"0x00000001")
                             + u"            <FWord>0x0001</FWord>\r\n"
                               u"        </Values>\r\n"
                               u"    </Node>\r\n"
                               u"</QXM>";
    EXPECT_EQ(TextOf(bytes), expected);
}

TEST_F(XMLFilterFormatTest, StylesheetStandsBeforeTheRoot)
{
    TWordNode node(nullptr, 3);
    Platform::TMemoryStream stream;
    TXMLFilter writer(&stream, bffNoHeader, nullptr);
    // Has to be set before Write, because the instruction stands between the declaration and the
    // root and both are written by that call.
    writer.SetStylesheet(true);
    ASSERT_EQ(writer.Write(u"Node", &node), frOk);
    const UString text = TextOf(BytesOf(stream));
    // Compares the beginning up to the root tag and its line break; the object below it is not the
    // subject here. On failure the whole text is printed.
    EXPECT_TRUE(text.starts_with(
        UString(Declaration)
        + u"<?xml-stylesheet type=\"text/xsl\" href=\"qdpsimple.xslt\"?>\r\n<QXM>\r\n"))
        << Platform::UStringToUtf8(text);
}

namespace {

// One value of every kind in its "Values" block, the first under a name with a blank and
// an underscore.
struct TForms
{
    // The order of the members is part of the contract with the tests: ReadForms and
    // EveryKindRoundTripsWithHeader fill the struct with braced lists by position.
    unsigned char UChar = 0;
    unsigned short UShort = 0;
    unsigned int UInt = 0;
    char Char = 0;
    char16_t Char16 = 0;
    short Short = 0;
    int Int = 0;
    std::int64_t Int64 = 0;
    double Double = 0;
    bool Bool = false;
};

// Carries a TForms through the filter. A fresh node holds zeros and false, so a value that differs
// after reading must have come from the document.
class TFormsNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TFormsNode")

    TFormsNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Lives to the end of the method, so all the calls below fall inside the "Values" block.
        // Their results are dropped; the tests judge the result of the whole read or write.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"Fader_1 Gain", Forms.UChar);
        (void)filter->DoIO(u"UShort", Forms.UShort);
        (void)filter->DoIO(u"UInt", Forms.UInt);
        (void)filter->DoIO(u"Char", Forms.Char);
        (void)filter->DoIO(u"Char16", Forms.Char16);
        (void)filter->DoIO(u"Short", Forms.Short);
        (void)filter->DoIO(u"Int", Forms.Int);
        (void)filter->DoIO(u"Int64", Forms.Int64);
        (void)filter->DoIO(u"Double", Forms.Double);
        (void)filter->DoIO(u"Bool", Forms.Bool);
    }

    TForms Forms;
};

// A document holding the node "Node" whose "Values" hold the given elements, written by hand.
TBytes ValuesDocument(std::u16string_view values, std::u16string_view root = u"QXM")
{
    const UString info = u"<BlockInfo><ID>0x00000000</ID><BlockOption>0x00000000</BlockOption>"
                         u"</BlockInfo>";
    return Utf16Document(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><" + UString(root)
                         + u"><Node>" + info + u"<Values>" + info + UString(values)
                         + u"</Values></Node></" + UString(root) + u">");
}

// The text of the element under the "Values" of the top object of a written document.
UString
ValueText(const TBytes& bytes, std::u16string_view element, std::u16string_view top = u"Node")
{
    Platform::Xml::TXmlDocument doc;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. The bytes go to the parser unchanged, mark included.
    EXPECT_TRUE(doc.LoadXML(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {}));
    // Each step takes the first child with the tag, so of two elements with one name the earlier
    // is returned.
    return doc.DocumentElement()
        .FirstChildElementByTag(top)
        .FirstChildElementByTag(u"Values")
        .FirstChildElementByTag(element)
        .Text();
}

}  // namespace

class XMLFilterValuesTest : public Testing::TQXMDataTest
{};

namespace {

// One value under each name, numbered in the order of the names.
class TNamesNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNamesNode")

    static constexpr const char16_t* Names[] = {u"Level",       u"Fader_1 Gain", u"2nd",  u"",
                                                u"B\u00FChne3", u"&FSub",        nullptr, u"x"};

    TNamesNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        // The order of Names is the order of the elements. Index 3 passes an empty name and index
        // 6 a null pointer; both are expected to come out as "_".
        for (std::size_t i = 0; i < std::size(Names); ++i)
            (void)filter->DoIO(Names[i], Values[i]);
    }

    unsigned char Values[std::size(Names)] = {};
};

}  // namespace

// A name keeps its ASCII letters and digits; one left empty or starting with a digit gets a
// leading "_".
TEST_F(XMLFilterValuesTest, ElementNamesOfValueNames)
{
    TNamesNode node;
    // Starts at 1 so that no written value equals the zero a fresh node holds.
    for (std::size_t i = 0; i < std::size(node.Values); ++i)
        node.Values[i] = static_cast<unsigned char>(i + 1);
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
    // The blank and the underscore of "Fader_1 Gain" are dropped, as is the leading "&". The
    // umlaut is dropped too and not replaced by a plain letter: "Bhne3", not "Buhne3". "2nd" gets
    // its underscore because an XML name cannot start with a digit.
    const std::u16string_view expected[] = {u"Level", u"Fader1Gain", u"_2nd", u"_",
                                            u"Bhne3", u"FSub",       u"_",    u"x"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        // An element of a name that an earlier one reduced to as well is found as that one.
        const std::size_t first = static_cast<std::size_t>(
            std::find(std::begin(expected), std::end(expected), expected[i])
            - std::begin(expected));
        // Builds the text from the position of the first equal name. For i = 6 the name "_" is
        // already at index 3, so 0x04 is expected and not 0x07. The single digit holds for up to
        // nine names.
        const UString text = u"0x0" + UString(1, static_cast<char16_t>(u'1' + first));
        EXPECT_EQ(ValueText(bytes, expected[i]), text);
    }
    // Index 7 stands after the two values that share the name "_", so its correct value shows that
    // a repeated name does not disturb the reading of later ones.
    TNamesNode read;
    ASSERT_EQ(Testing::ReadBytes(bytes, read, XMLMaker()), frOk);
    EXPECT_EQ(read.Values[0], 1);
    EXPECT_EQ(read.Values[1], 2);
    EXPECT_EQ(read.Values[7], 8);
}

TEST_F(XMLFilterValuesTest, WrittenForms)
{
    struct TCase
    {
        const char* What;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*Set)(TForms&);
        std::u16string_view Element;
        std::u16string_view Text;
    };
    // Whole numbers appear as the bit pattern of their type, padded to its full width: -1 in 8
    // bits is 0xff, and -70000 in 32 bits is 2^32 - 70000 = 0xfffeee90. Doubles are decimal texts
    // and bools are words.
    const TCase cases[] = {
        {"name with blank and underscore", [](TForms& f) { f.UChar = 0xAB; }, u"Fader1Gain",
         u"0xab"},
        {"unsigned 16 bits", [](TForms& f) { f.UShort = 0xABCD; }, u"UShort", u"0xabcd"},
        {"unsigned 32 bits", [](TForms& f) { f.UInt = 0xDEADBEEF; }, u"UInt", u"0xdeadbeef"},
        {"signed 8 bits", [](TForms& f) { f.Char = -1; }, u"Char", u"0xff"},
        {"character", [](TForms& f) { f.Char16 = u'\u20AC'; }, u"Char16", u"0x20ac"},
        {"signed 16 bits", [](TForms& f) { f.Short = -2; }, u"Short", u"0xfffe"},
        {"signed 32 bits", [](TForms& f) { f.Int = -70000; }, u"Int", u"0xfffeee90"},
        {"64 bits above 2^32", [](TForms& f) { f.Int64 = 0x123456789; }, u"Int64",
         u"0x0000000123456789"},
        {"64 bits negative", [](TForms& f) { f.Int64 = -1; }, u"Int64", u"0xffffffffffffffff"},
        {"double", [](TForms& f) { f.Double = 2.5; }, u"Double", u"2.5"},
        {"double, small", [](TForms& f) { f.Double = -0.000125; }, u"Double", u"-0.000125"},
        {"double, large", [](TForms& f) { f.Double = 1e20; }, u"Double", u"1e+20"},
        {"double, 15 digits", [](TForms& f) { f.Double = 123456789.012345; }, u"Double",
         u"123456789.012345"},
        {"double needing 17 digits", [](TForms& f) { f.Double = 0.1 + 0.2; }, u"Double",
         u"0.30000000000000004"},
        {"bool true", [](TForms& f) { f.Bool = true; }, u"Bool", u"true"},
        {"bool false", [](TForms& f) { f.Bool = false; }, u"Bool", u"false"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new node for each case keeps the other values at zero, so no case depends on the one
        // before it.
        TFormsNode node;
        c.Set(node.Forms);
        const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
        EXPECT_EQ(ValueText(bytes, c.Element), c.Text);
    }
}

// The general form with 15 significant digits where it reads back, else the fewest digits
// that do, in the shorter of the fixed and exponent forms.
TEST_F(XMLFilterValuesTest, DoubleTexts)
{
    struct TCase
    {
        double Value;
        std::u16string_view Text;
    };
    // 1/3 does not read back from 15 digits and gets 16. 999999999999999 still fits 15 digits in
    // the fixed form, while 1e15 needs a sixteenth and turns to the exponent. 2^53 fails with 15
    // digits; its fixed form has 16 characters and is shorter than the exponent form. The smallest
    // denormal already reads back from 15 digits, so it stays 4.94065645841247e-324 and is not
    // shortened to 5e-324.
    const TCase cases[] = {
        {0.5, u"0.5"},
        {-24.5, u"-24.5"},
        {0.0625, u"0.0625"},
        {100000, u"100000"},
        {999999999999999, u"999999999999999"},
        {1e15, u"1e+15"},
        {12345.678, u"12345.678"},
        {0.1, u"0.1"},
        {0.0001, u"0.0001"},
        {0.0001220703125, u"0.0001220703125"},
        {6.103515625e-05, u"6.103515625e-05"},
        {1e-05, u"1e-05"},
        {1e21, u"1e+21"},
        {1e100, u"1e+100"},
        {-2.5e-300, u"-2.5e-300"},
        {1.0 / 3, u"0.3333333333333333"},
        {-1.0 / 3, u"-0.3333333333333333"},
        {0x1p-30, u"9.313225746154785e-10"},
        {0x1p53, u"9007199254740992"},
        {0x1p60, u"1152921504606846976"},
        {123456789012345678.0, u"123456789012345680"},
        {std::numeric_limits<double>::max(), u"1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), u"2.2250738585072014e-308"},
        {0.0, u"0"},
        {-0.0, u"-0"},
        {std::numeric_limits<double>::denorm_min(), u"4.94065645841247e-324"},
        {std::nextafter(std::numeric_limits<double>::min(), 0.0), u"2.225073858507201e-308"},
        {1e-310, u"9.99999999999997e-311"},
        {std::numeric_limits<double>::infinity(), u"inf"},
        {-std::numeric_limits<double>::infinity(), u"-inf"},
        {std::numeric_limits<double>::quiet_NaN(), u"nan"},
    };
    for (const TCase& c : cases) {
        // The expected text names the case, which also keeps 0 and -0 apart in the failure output.
        SCOPED_TRACE(Platform::UStringToUtf8(UString(c.Text)));
        TFormsNode node;
        node.Forms.Double = c.Value;
        const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
        EXPECT_EQ(ValueText(bytes, u"Double"), c.Text);
    }
}

TEST_F(XMLFilterValuesTest, ReadForms)
{
    struct TCase
    {
        const char* What;
        std::u16string_view Values;
        // Looks at the one member the case is about; the others keep their preset values.
        bool (*Check)(const TForms&);
    };
    // Numbers are taken in hex of either case or in decimal, and a hex pattern fills the signed
    // types bit for bit: 0xfffe is -2 in 16 bits. A text that is no number, even partly as in
    // 0x1g, leaves the old value. Bools differ: anything but the exact word "true" gives false, so
    // "True", "1" and " true" do not keep the old value.
    const TCase cases[] = {
        {"hex", u"<Fader1Gain>0xff</Fader1Gain>", [](const TForms& f) { return f.UChar == 255; }},
        {"decimal", u"<Fader1Gain>12</Fader1Gain>", [](const TForms& f) { return f.UChar == 12; }},
        {"unreadable keeps", u"<Fader1Gain>junk</Fader1Gain>",
         [](const TForms& f) { return f.UChar == 7; }},
        {"upper-case hex", u"<UShort>0xABCD</UShort>",
         [](const TForms& f) { return f.UShort == 0xABCD; }},
        {"unsigned 32 bits", u"<UInt>4294967295</UInt>",
         [](const TForms& f) { return f.UInt == 0xFFFFFFFF; }},
        {"signed 8 bits from hex", u"<Char>0xff</Char>",
         [](const TForms& f) { return f.Char == -1; }},
        {"character", u"<Char16>0x20ac</Char16>",
         [](const TForms& f) { return f.Char16 == u'\u20AC'; }},
        {"signed 16 bits from hex", u"<Short>0xfffe</Short>",
         [](const TForms& f) { return f.Short == -2; }},
        {"signed 16 bits from decimal", u"<Short>-2</Short>",
         [](const TForms& f) { return f.Short == -2; }},
        {"signed 32 bits", u"<Int>0xfffeee90</Int>",
         [](const TForms& f) { return f.Int == -70000; }},
        {"64 bits above 2^32", u"<Int64>0x0000000123456789</Int64>",
         [](const TForms& f) { return f.Int64 == 0x123456789; }},
        {"64 bits decimal", u"<Int64>-5</Int64>", [](const TForms& f) { return f.Int64 == -5; }},
        {"64 bits unreadable keeps", u"<Int64>0x1g</Int64>",
         [](const TForms& f) { return f.Int64 == 7; }},
        {"double with a point", u"<Double>2.5</Double>",
         [](const TForms& f) { return f.Double == 2.5; }},
        {"double with a comma", u"<Double>2,5</Double>",
         [](const TForms& f) { return f.Double == 2.5; }},
        {"double in 17 digits", u"<Double>0.30000000000000004</Double>",
         [](const TForms& f) { return f.Double == 0.1 + 0.2; }},
        {"double unreadable keeps", u"<Double>abc</Double>",
         [](const TForms& f) { return f.Double == 7.0; }},
        {"bool true", u"<Bool>true</Bool>", [](const TForms& f) { return f.Bool; }},
        {"bool True", u"<Bool>True</Bool>", [](const TForms& f) { return !f.Bool; }},
        {"bool 1", u"<Bool>1</Bool>", [](const TForms& f) { return !f.Bool; }},
        {"bool with blanks", u"<Bool> true</Bool>", [](const TForms& f) { return !f.Bool; }},
        {"bool false", u"<Bool>false</Bool>", [](const TForms& f) { return !f.Bool; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFormsNode node;
        // Presets 7 and true rather than the defaults. A kept 7 can then be told from a value
        // reset to zero, and a bool read as false from one that was not touched.
        node.Forms = {7, 7, 7, 7, 7, 7, 7, 7, 7.0, true};
        // The other values are missing: warnings that do not stop the read.
        EXPECT_EQ(Testing::ReadBytes(ValuesDocument(c.Values), node, XMLMaker()), frBlockTooShort);
        EXPECT_TRUE(c.Check(node.Forms));
    }
}

TEST_F(XMLFilterValuesTest, EveryKindRoundTripsWithHeader)
{
    TFormsNode node;
    // The limits of each type. The smallest integers are written as a subtraction because
    // 2147483648 does not fit an int and the minus would be applied only afterwards. The -128
    // relies on plain char being signed.
    node.Forms = {0x80,      0x8000, 0x80000000u,     -128,
                  u'\uFFFD', -32768, -2147483647 - 1, -0x7FFFFFFFFFFFFFFF - 1,
                  1.0 / 3.0, true};
    TBlockFilterVersion version;
    version.Values[bfvDataVersion] = 0x08020000;
    // Flags 0 ask for the header. The maker keeps the address of the local version, which lives
    // until both the write and the read are done.
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker(0, &version));
    TFormsNode copy;
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker(0, &version)), frOk);
    EXPECT_EQ(copy.Forms.UChar, 0x80);
    EXPECT_EQ(copy.Forms.UShort, 0x8000);
    EXPECT_EQ(copy.Forms.UInt, 0x80000000u);
    EXPECT_EQ(copy.Forms.Char, -128);
    EXPECT_EQ(copy.Forms.Char16, u'\uFFFD');
    EXPECT_EQ(copy.Forms.Short, -32768);
    EXPECT_EQ(copy.Forms.Int, -2147483647 - 1);
    EXPECT_EQ(copy.Forms.Int64, -0x7FFFFFFFFFFFFFFF - 1);
    // Exact equality is right here: the filter writes as many digits as the value needs to read
    // back to the same bits.
    EXPECT_EQ(copy.Forms.Double, 1.0 / 3.0);
    EXPECT_TRUE(copy.Forms.Bool);
}

namespace {

// The bytes as a stream value: written from them, read into them.
void DoIOBytes(TBlockFilter& filter, const char16_t* name, TBytes& bytes)
{
    Platform::TMemoryStream stream;
    // The stream must be filled before DoIO when writing. An empty vector is skipped, since its
    // data() may be null. The position stays at the end of what was written, and the tests still
    // expect all of the bytes in the document.
    if (filter.GetIOState() == ioWrite && !bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    (void)filter.DoIO(name, stream);
    // Taken over after DoIO, and only when reading, because the stream has its content only then.
    // The old bytes are replaced, not extended.
    if (filter.GetIOState() == ioRead)
        bytes = BytesOf(stream);
}

// A stream and a text in its "Values" block.
class TMendNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TMendNode")

    TMendNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Both values share one "Values" block. The stream takes up two elements there, "DataSize"
        // and "Data", for the single name passed.
        const Testing::TValuesBlockScope values(filter);
        DoIOBytes(*filter, u"Data", Data);
        (void)filter->DoIO(u"FText", FText, nullptr);
    }

    TBytes Data;
    TBVarString<100> FText;
};

TBytes Counting(std::size_t count)
{
    // The bytes run 03, 0A, 11 and so on. As 7 is odd, the values repeat only after 256 bytes, so
    // shifted or swapped bytes show up. A shorter run is the beginning of a longer one:
    // Counting(256) equals the first 256 bytes of Counting(300).
    TBytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// Upper-case digits without prefix or separators, two for a byte with the high half first, so 0x0A
// gives "0A". The count must not exceed the size of the vector; it is not checked.
UString HexOf(const TBytes& bytes, std::size_t count)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    UString text;
    for (std::size_t i = 0; i < count; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

// Seven characters separated by blanks. In the view form, tested below, only the fourth and the
// fifth come through.
constexpr std::u16string_view OutsideTheSet = u"\u20AC \u00E1 ` \u00FC \u00E9 \u00EE \u00F4";

}  // namespace

class XMLFilterMendsTest : public Testing::TQXMDataTest
{};

TEST_F(XMLFilterMendsTest, FileKeepsTheWholeStreamAndEveryCharacter)
{
    TMendNode node;
    node.Data = Counting(300);
    node.FText.SetText(OutsideTheSet);
    TXMLFilter writer(u"mends.xml", 0, nullptr);
    ASSERT_EQ(writer.Write(u"Node", &node), frOk);

    Platform::TMemoryStream file;
    // Loads the file while the writer still exists, so the content has to be complete on disk when
    // Write returns and not only when the filter is destroyed.
    file.LoadFromFile(u"mends.xml");
    const TBytes bytes = BytesOf(file);
    // 0x12c is 300, the count of bytes; the "Data" text is 600 digits long.
    EXPECT_EQ(ValueText(bytes, u"DataSize"), u"0x0000012c");
    EXPECT_EQ(ValueText(bytes, u"Data"), HexOf(node.Data, 300));
    EXPECT_EQ(ValueText(bytes, u"FText"), OutsideTheSet);

    TMendNode copy;
    // Reads through the file name as well, so the path from file to object is covered without the
    // memory stream.
    TXMLFilter reader(u"mends.xml", 0, nullptr);
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);
    EXPECT_EQ(copy.Data, node.Data);
    EXPECT_EQ(copy.FText.GetText(), OutsideTheSet);
}

TEST_F(XMLFilterMendsTest, ViewPaneShowsAPreviewAndTheSupportedCharacters)
{
    TMendNode node;
    node.Data = Counting(300);
    node.FText.SetText(OutsideTheSet);
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker(bffNoHeader | bffXmlView));
    // The size still tells the true 300 bytes, although "Data" holds no more than the first 256 of
    // them as 512 digits.
    EXPECT_EQ(ValueText(bytes, u"DataSize"), u"0x0000012c");
    EXPECT_EQ(ValueText(bytes, u"Data"), HexOf(node.Data, 256));
    // One "?" for each unsupported character, so the length and the places of the other characters
    // stay the same.
    EXPECT_EQ(ValueText(bytes, u"FText"), u"? ? ? \u00FC \u00E9 ? ?");

    TMendNode copy;
    // The view form can be read, but what it left out is gone: 256 bytes come back. "DataSize"
    // says 300, and this mismatch is not an error.
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
    EXPECT_EQ(copy.Data, Counting(256));
}

TEST_F(XMLFilterMendsTest, EmptyStreamAndReadingAppendsEveryPair)
{
    TMendNode node;
    // An empty stream still writes both elements: a size of zero and an empty text.
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
    EXPECT_EQ(ValueText(bytes, u"DataSize"), u"0x00000000");
    EXPECT_EQ(ValueText(bytes, u"Data"), u"");

    // Lower case, other characters as 0, the last digit without a partner dropped.
    TMendNode copy;
    // The pairs are "0a" = 0A, "Ff" = FF and "zz" = 00, and the single "1" at the end is dropped.
    // Three bytes come back although "DataSize" says 1, so the digits decide and not the size. The
    // empty FText gives no error either.
    EXPECT_EQ(
        Testing::ReadBytes(ValuesDocument(u"<DataSize>0x1</DataSize><Data>0aFfzz1</Data><FText/>"),
                           copy, XMLMaker()),
        frOk);
    EXPECT_EQ(copy.Data, (TBytes{0x0A, 0xFF, 0x00}));
}

namespace {

// Reads one name twice.
class TTwiceNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTwiceNode")

    TTwiceNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // One block for both calls, so the second asks for a name that the first has already used
        // within the same element.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FWord", First);
        (void)filter->DoIO(u"FWord", Second);
    }

    unsigned short First = 0;
    unsigned short Second = 0;
};

// A word straight in its block, which has option bit 0: no element of its own.
class TInlineWord : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TInlineWord")

    explicit TInlineWord(IBlockObject* parent)
        : TBlockObject(parent, 0, false, 0)
    {
        // Set in the constructor so that the mark is there before writing and before reading. An
        // inline object has no element and no "BlockInfo" in the document, so a reader can learn
        // of the mark from the object alone.
        SetBlockOption(0x01);
    }

    void DoIOObject(TBlockFilter*& filter) override { (void)filter->DoIO(u"FWord", FWord); }

    unsigned short FWord = 0;
};

// Two inline objects with equal value names, and a value of its own after them.
class TTwoInlineNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTwoInlineNode")

    TTwoInlineNode()
        : TBlockObject(nullptr, 0, false, 0)
        , First(this)
        , Second(this)
    {}

    // The calls work on local pointers, so the members themselves stay in place whatever becomes
    // of the pointers. Both inline objects put an "FWord" straight into this node's element,
    // followed by "FOwn".
    void DoIOObject(TBlockFilter*& filter) override
    {
        IBlockObject* first = &First;
        IBlockObject* second = &Second;
        (void)filter->DoIONamedBO(u"&First", first, 0);
        (void)filter->DoIONamedBO(u"&Second", second, 0);
        (void)filter->DoIO(u"FOwn", Own);
    }

    TInlineWord First;
    TInlineWord Second;
    unsigned short Own = 0;
};

// A chain of nodes, each holding the next in a block of its own.
class TXmlChainNode : public TBlockObject
{
public:
    // The class name is not the C++ name of the type.
    QXM_BLOCK_CLASS_NAME("Test_ns::TChainNode")

    TXmlChainNode(IBlockObject* parent, int depth)
        : TBlockObject(parent, 0, false, 0)
        , FLevel(static_cast<unsigned int>(depth))
    {
        // Builds the rest of the chain recursively: depth 80 makes 80 nodes with the levels 80
        // down to 1. A depth of 1 or less ends it.
        if (depth > 1)
            FNext = std::make_unique<TXmlChainNode>(this, depth - 1);
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        (void)filter->DoIO(u"FLevel", FLevel);
        // Reading creates no nodes. The chain that is read into must already be as long as the one
        // in the document; the last node has no successor and makes no call.
        IBlockObject* next = FNext.get();
        if (next)
            (void)filter->DoIONamedBO(u"&FNext", next, 0);
    }

    unsigned int FLevel;
    // Each node owns its successor, while the successor holds the node before it as its parent.
    std::unique_ptr<TXmlChainNode> FNext;
};

// Values whose names the reduction to letters and digits leaves starting with a digit or
// empty.
class TDigitNamesNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TDigitNamesNode")

    TDigitNamesNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // The first name is reduced to "1stGain" and the second to nothing; both then need the
        // leading underscore.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"1st Gain", Gain);
        (void)filter->DoIO(u"--", Unnamed);
    }

    unsigned short Gain = 0;
    unsigned short Unnamed = 0;
};

}  // namespace

// A number known by two names only, as an item reference knows its providers by theirs.
class TNamedNumber : public THexUint
{
public:
    Platform::UString GetAsText(bool /*applicationMode*/) override
    {
        // Everything but 2 is shown as "One", the value of a fresh object included.
        return GetValue() == 2 ? u"Two" : u"One";
    }
    bool SetFromText(Platform::UStringView text) override
    {
        // The check comes first, so an unreadable text leaves the number alone. A false result can
        // come from the text or from SetValue; IsReadableText tells the two cases apart.
        return IsReadableText(text) && SetValue(text == u"Two" ? 2 : 1);
    }
    bool IsReadableText(Platform::UStringView text) override
    {
        return text == u"One" || text == u"Two";
    }
};

class TNamedNumberNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNamedNumberNode")

    TNamedNumberNode()
        : TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // FKind is handled before FWord on purpose: a refused text in the first must leave the
        // second unread, which the test checks.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FKind", Kind, nullptr);
        (void)filter->DoIO(u"FWord", Word);
    }

    TNamedNumber Kind;
    unsigned short Word = 0;
};

// Members a file holds only where they exist, each read when its block comes next.
class TOptionalMembersNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TOptionalMembersNode")

    TOptionalMembersNode()
        : TBlockObject(nullptr, 0, false, 0)
        , First(this, 5)
        , Second(this, 7)
    {}

    // Writing leaves out a member whose word is 0. Reading peeks before each member and once more
    // at the end, and takes a member only if the next block has its ID.
    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // The inner braces close the "Values" block before the members are handled. Otherwise
            // the members and the peeks would fall inside it.
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FWord", Word);
        }
        const bool reading = filter->GetIOState() == ioRead;
        for (TWordNode* member : {&First, &Second}) {
            if (reading)
                Peeked.push_back(filter->PeekBlockID());
            IBlockObject* object = member;
            // Peeking does not consume the block. With the second member alone in the file, 7 is
            // peeked before First and does not match 5; it is peeked again before Second and taken
            // then.
            if ((!reading && member->FWord != 0) || (reading && Peeked.back() == member->GetID()))
                (void)filter->DoIONamedBO(member == &First ? u"&First" : u"&Second", object,
                                          member->GetID());
        }
        if (reading)
            Peeked.push_back(filter->PeekBlockID());
    }

    unsigned short Word = 0;
    TWordNode First;
    TWordNode Second;
    // Filled only when reading, with three entries for one read: before First, before Second and
    // after both.
    std::vector<std::uint32_t> Peeked;
};

// Members read in an order of their own, each sought by its id, as the property groups of
// classes defined in XML are.
class TSeekingNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TSeekingNode")

    TSeekingNode()
        : TBlockObject(nullptr, 0, false, 0)
        , First(this, 5)
        , Second(this, 7)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Written in member order, read the other way round.
        const bool reading = filter->GetIOState() == ioRead;
        // The order differs by direction, so reading asks first for the block that was written
        // last and then has to go back for the earlier one.
        const std::vector<TWordNode*> order = reading ? std::vector<TWordNode*>{&Second, &First}
                                                      : std::vector<TWordNode*>{&First, &Second};
        for (TWordNode* member : order) {
            // The test of the direction comes first, so nothing is sought while writing.
            const bool found = reading && filter->SeekToBlock(member->GetID());
            if (reading)
                Found.push_back(found);
            IBlockObject* object = member;
            if (!reading || found)
                (void)filter->DoIONamedBO(member == &First ? u"&First" : u"&Second", object,
                                          member->GetID());
        }
        // No member has the ID 9, so this records what a search without a match returns.
        if (reading)
            Found.push_back(filter->SeekToBlock(9));
    }

    TWordNode First;
    TWordNode Second;
    // For one read: the result for ID 7, then for 5, then for 9.
    std::vector<bool> Found;
};

class XMLFilterReadTest : public Testing::TQXMDataTest
{};

TEST_F(XMLFilterReadTest, AnyRootNameIsAccepted)
{
    TFormsNode node;
    // The result is a warning because nine of the ten values are missing; it has nothing to do
    // with the root name.
    EXPECT_EQ(Testing::ReadBytes(ValuesDocument(u"<UShort>0x0102</UShort>", u"Project"), node,
                                 XMLMaker()),
              frBlockTooShort);
    EXPECT_EQ(node.Forms.UShort, 0x0102);
}

TEST_F(XMLFilterReadTest, NamesThatAreNoXMLNamesAsReducedGetALeadingUnderscoreBothWays)
{
    // "1st Gain" and "--" stand for the two ways a reduced name fails to be an XML name: a digit
    // in front, and nothing left.
    TDigitNamesNode node;
    node.Gain = 0x1234;
    node.Unnamed = 7;
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
    // An element name cannot start with a digit nor be empty: a document with <1stGain>
    // would not parse, and everything in it would be lost.
    EXPECT_EQ(ValueText(bytes, u"_1stGain"), u"0x1234");
    EXPECT_EQ(ValueText(bytes, u"_"), u"0x0007");
    TDigitNamesNode copy;
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
    EXPECT_EQ(copy.Gain, 0x1234);
    EXPECT_EQ(copy.Unnamed, 7);
}

TEST_F(XMLFilterReadTest, WrongFileIDReadsNoObject)
{
    TWordNode node(nullptr, 1);
    node.FWord = 0xBEEF;
    TBlockFilterVersion version;
    version.Values[bfvDataVersion] = 0x08020000;
    Platform::TMemoryStream stream;
    // Flags 0 keep the header, since it is the "FileID" there that the reader has to compare.
    TXMLFilter writer(&stream, 0, &version);
    ASSERT_EQ(writer.Write(u"QP8A", &node), frOk);
    // Writing has left the position behind the document; the reader on the same stream has to
    // begin at its start.
    stream.SetPosition(0);
    TWordNode copy(nullptr, 1);
    copy.FWord = 5;
    TXMLFilter reader(&stream, 0, &version);
    // The element of the object is also named QP8A here, but the message is about the ID. The
    // preset 5 shows that nothing was read into the object.
    EXPECT_EQ(reader.Read(u"QP8B", &copy), TFilterResult{1006});
    EXPECT_EQ(copy.FWord, 5);
    EXPECT_EQ(GetWorstBlockMsg(reader.GetMessages())->Text.GetText(), u"Wrong file ID.");
}

TEST_F(XMLFilterReadTest, ValueWithChildElementGives1005)
{
    TWordNode node(nullptr, 1);
    node.FWord = 5;
    // Uses a filter that stays alive, not ReadBytes, because its messages are examined after the
    // read.
    TByteImageFilter reader(XMLMaker(), ValuesDocument(u"<FWord><X>1</X></FWord>"));
    EXPECT_EQ(reader.Filter().Read(u"Node", &node), TFilterResult{1005});
    const TBlockMsg* worst = GetWorstBlockMsg(reader.Filter().GetMessages());
    EXPECT_EQ(worst->Text.GetText(), u"XML section contains no text for the value.");
    // The context of the message has to name the element, so that the place can be found in a
    // large file.
    EXPECT_NE(worst->Context.GetText().find(u"FWord"), UString::npos);
}

TEST_F(XMLFilterReadTest, MissingValueAndMissingBlockInfoWarn)
{
    TWordNode node(nullptr, 1);
    node.FWord = 5;
    // An empty "Values" gives a warning, and the word keeps its preset value.
    EXPECT_EQ(Testing::ReadBytes(ValuesDocument(u""), node, XMLMaker()), frBlockTooShort);
    EXPECT_EQ(node.FWord, 5);

    // Without its BlockInfo the object is not read.
    const TBytes noInfo = Utf16Document(u"<QXM><Node><Values><FWord>0x0009</FWord></Values>"
                                        u"</Node></QXM>");
    // Skipping a whole object gives the same result as a missing value. The 5 that stays, against
    // the 9 in the document, shows that the word was not taken.
    EXPECT_EQ(Testing::ReadBytes(noInfo, node, XMLMaker()), frBlockTooShort);
    EXPECT_EQ(node.FWord, 5);
}

TEST_F(XMLFilterReadTest, TwoValuesOfOneNameReadTheFirst)
{
    TTwiceNode node;
    // Each call looks for the name from the beginning of the block, so both get 0x0001 and the
    // second element goes unread. This is no warning.
    EXPECT_EQ(Testing::ReadBytes(ValuesDocument(u"<FWord>0x0001</FWord><FWord>0x0002</FWord>"),
                                 node, XMLMaker()),
              frOk);
    EXPECT_EQ(node.First, 1);
    EXPECT_EQ(node.Second, 1);
}

TEST_F(XMLFilterReadTest, ListReadsEveryFollowingSibling)
{
    const UString info = u"<BlockInfo><ID>0x00000000</ID><BlockOption>0x00000000</BlockOption>"
                         u"</BlockInfo>";
    // Captures info by reference; the lambda is used within this function only.
    const auto item = [&](std::u16string_view name, std::u16string_view word) {
        return u"<" + UString(name) + u">" + info + u"<Values>" + info + u"<FWord>" + UString(word)
               + u"</FWord></Values></" + UString(name) + u">";
    };
    // The last element has another name on purpose: the list goes by the order of the siblings,
    // not by their names, so "Other" becomes the fourth item.
    const TBytes bytes =
        Utf16Document(u"<QXM><Node>" + info + item(u"Item", u"0x0001") + item(u"Item", u"0x0002")
                      + item(u"Item", u"0x0003") + item(u"Other", u"0x0004") + u"</Node></QXM>");
    Testing::TListNode list;
    EXPECT_EQ(Testing::ReadBytes(bytes, list, XMLMaker()), frOk);
    ASSERT_EQ(list.FItems.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.FItems[i]->FWord, i + 1);
    // Four results for the items and a fifth that ends the list. The end is a result of its own in
    // the list and still leaves the whole read at frOk.
    ASSERT_EQ(list.FResults.size(), 5u);
    EXPECT_EQ(list.FResults.back(), frEndOfList);
}

// The inline mark (option 0x01) belongs to objects whose class writes them without an element
// of their own: an object that took it from its "BlockInfo" would be saved without its
// element, and the list would lose it. The option of a "Values" block is taken by no object.
TEST_F(XMLFilterReadTest, AnObjectsBlockInfoWithTheInlineMarkIsRefused)
{
    const auto info = [](std::u16string_view option) {
        return u"<BlockInfo><ID>0x00000000</ID><BlockOption>" + UString(option)
               + u"</BlockOption></BlockInfo>";
    };
    // The item option goes into the second item only, the values option into the "Values" of both.
    // The first item is thus in order in every case and shows how far a refused read got.
    const auto list = [&](std::u16string_view itemOption, std::u16string_view valuesOption) {
        const auto item = [&](std::u16string_view option, std::u16string_view word) {
            return u"<Item>" + info(option) + u"<Values>" + info(valuesOption) + u"<FWord>"
                   + UString(word) + u"</FWord></Values></Item>";
        };
        return Utf16Document(u"<QXM><Node>" + info(u"0x00000000") + item(u"0x00000000", u"0x1111")
                             + item(itemOption, u"0x2222") + u"</Node></QXM>");
    };
    Testing::TListNode node;
    ASSERT_EQ(Testing::ReadBytes(list(u"0x00000000", u"0x00000000"), node, XMLMaker()), frOk);
    ASSERT_EQ(node.FItems.size(), 2u);

    // The same mark in the option of "Values" changes nothing; both items are read.
    Testing::TListNode valuesNode;
    ASSERT_EQ(Testing::ReadBytes(list(u"0x00000000", u"0x00000001"), valuesNode, XMLMaker()), frOk);
    ASSERT_EQ(valuesNode.FItems.size(), 2u);
    EXPECT_EQ(valuesNode.FItems[1]->FWord, 0x2222);

    // Bit 0 is set in all three, with other bits beside it in the last two, so the bit has to be
    // tested and not the whole number.
    for (const std::u16string_view option : {u"0x00000001", u"0x00000003", u"0x000000FF"}) {
        SCOPED_TRACE(testing::PrintToString(UString(option)));
        // Has to exist before the read, as it collects what is logged during it.
        TCapturedFormatter log{u"-debug:0x102"};
        Testing::TListNode refused;
        EXPECT_EQ(Testing::ReadBytes(list(option, u"0x00000000"), refused, XMLMaker()), frError);
        // The item before the refused one stays in the list; the refused one is not added.
        ASSERT_EQ(refused.FItems.size(), 1u);
        EXPECT_EQ(refused.FItems[0]->FWord, 0x1111);
        EXPECT_EQ(log.TailsFrom("TXMLFilter::DoIONamedBO"),
                  std::vector<std::string>{"TXMLFilter::DoIONamedBO Error: Inline BlockOption in "
                                           "a Block Header (Near Object \"Item\")"});
    }
}

TEST_F(XMLFilterReadTest, InlineObjectsWithEqualNamesReadBackApart)
{
    TTwoInlineNode node;
    node.First.FWord = 1;
    node.Second.FWord = 2;
    node.Own = 3;
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker());
    // The node has no "Values" here, and two elements of the same name stand side by side straight
    // under its "BlockInfo".
    const UString expected = UString(Declaration) + u"<QXM>\r\n    <Node>\r\n"
                             + BlockInfo(2, u"0x00000000")
                             + u"        <FWord>0x0001</FWord>\r\n"
                               u"        <FWord>0x0002</FWord>\r\n"
                               u"        <FOwn>0x0003</FOwn>\r\n"
                               u"    </Node>\r\n"
                               u"</QXM>";
    EXPECT_EQ(TextOf(bytes), expected);

    // Unlike two reads of one name by the same object, where both get the first element, two
    // inline objects each get their own.
    TTwoInlineNode copy;
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
    EXPECT_EQ(copy.First.FWord, 1);
    EXPECT_EQ(copy.Second.FWord, 2);
    EXPECT_EQ(copy.Own, 3);
}

TEST_F(XMLFilterReadTest, DocumentThatDoesNotParseIsRefusedBeforeReading)
{
    struct TCase
    {
        const char* What;
        std::u16string_view Text;
    };
    // The empty text leaves a document that is nothing but the mark. The DTD case is refused
    // although the entity it declares is not used.
    const TCase cases[] = {
        {"tags that do not match", u"<QXM><Node>\n<Values></Node></QXM>"},
        {"no document element", u""},
        {"a DTD", u"<!DOCTYPE QXM [<!ENTITY e \"x\">]><QXM><Node/></QXM>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TWordNode node(nullptr, 1);
        node.FWord = 5;
        TByteImageFilter reader(XMLMaker(), Utf16Document(c.Text));
        EXPECT_EQ(reader.Filter().Read(u"Node", &node), frError);
        EXPECT_EQ(node.FWord, 5);
        const TBlockMsg* worst = GetWorstBlockMsg(reader.Filter().GetMessages());
        // A document that does not parse is reported with this state, here and in the test on the
        // parser's limits.
        EXPECT_EQ(worst->IOState, 999);
        EXPECT_NE(worst->Context.GetText().find(u"line"), UString::npos);
    }
    // Repeats the first case to check the number itself: the mismatching tag stands after the one
    // "\n", and lines are counted from 1.
    TByteImageFilter reader(XMLMaker(), Utf16Document(u"<QXM><Node>\n<Values></Node></QXM>"));
    TWordNode node(nullptr, 1);
    (void)reader.Filter().Read(u"Node", &node);
    EXPECT_NE(GetWorstBlockMsg(reader.Filter().GetMessages())->Context.GetText().find(u"line 2"),
              UString::npos);
}

TEST_F(XMLFilterReadTest, LimitsOfTheParserHoldForAProject)
{
    // The names are numbered because XML forbids the same attribute twice in one tag. The values
    // hold ">" and "/", so a search for the end of the tag that ignores quotes would stop too
    // early.
    const auto attributes = [](std::size_t count) {
        UString text;
        for (std::size_t i = 0; i < count; ++i)
            text += u" a" + Platform::Utf8ToUString(std::to_string(i)) + u"='>/'";
        return text;
    };
    struct TCase
    {
        const char* What;
        TBytes Bytes;
        // 0: the value is read.
        int Line;
    };
    // The limit lies between 4096 and 4097 attributes on one element. The expected line is the
    // number of "\n" before the trouble plus one. 512 * 1024 NUL characters of two bytes make the
    // 1 MiB. TextOf strips the mark so that a tail can be added before Utf16Document sets it
    // again. Markup inside CDATA is plain text: it neither closes "Values" nor supplies the word,
    // so 9 is read and not 1.
    const TCase cases[] = {
        {"300,000 attributes",
         ValuesDocument(u"\n<FWord" + attributes(300000) + u">0x0009</FWord>"), 2},
        {"4097 attributes", ValuesDocument(u"\n\n<FWord" + attributes(4097) + u">0x0009</FWord>"),
         3},
        {"4096 attributes", ValuesDocument(u"<FWord" + attributes(4096) + u">0x0009</FWord>"), 0},
        {"1 MiB of NUL characters after the root",
         Utf16Document(TextOf(ValuesDocument(u"<FWord>0x0009</FWord>")) + u"\n\n"
                       + UString(512 * 1024, u'\0')),
         3},
        {"white space, a comment and a PI after the root",
         Utf16Document(TextOf(ValuesDocument(u"<FWord>0x0009</FWord>"))
                       + u"\r\n<!-- <QXM/> -->\r\n<?end <QXM/> ?>\r\n"),
         0},
        {"markup in CDATA",
         ValuesDocument(u"<Note><![CDATA[</Values><FWord>0x0001</FWord>]]></Note>"
                        u"<FWord>0x0009</FWord>"),
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TWordNode node(nullptr, 1);
        node.FWord = 5;
        TByteImageFilter reader(XMLMaker(), c.Bytes);
        const TFilterResult result = reader.Filter().Read(u"Node", &node);
        if (c.Line == 0) {
            EXPECT_EQ(result, frOk);
            EXPECT_EQ(node.FWord, 9);
            continue;
        }
        EXPECT_EQ(result, frError);
        EXPECT_EQ(node.FWord, 5);
        const TBlockMsg* worst = GetWorstBlockMsg(reader.Filter().GetMessages());
        EXPECT_EQ(worst->IOState, 999);
        const UString line = u"line " + Platform::Utf8ToUString(std::to_string(c.Line)) + u",";
        EXPECT_NE(worst->Context.GetText().find(line), UString::npos)
            << testing::PrintToString(worst->Context.GetText().substr(0, 200));
    }
}

TEST_F(XMLFilterReadTest, NestingDeeperThanTheCacheRoundTrips)
{
    TXmlChainNode chain(nullptr, 80);
    const TBytes bytes = Testing::WriteBytes(chain, XMLMaker());
    TXmlChainNode copy(nullptr, 80);
    // The constructor has given the copy the same levels as the source. They are cleared first,
    // since otherwise the comparison would succeed without any reading.
    for (TXmlChainNode* level = &copy; level; level = level->FNext.get())
        level->FLevel = 0;
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
    unsigned int expected = 80;
    for (TXmlChainNode* level = &copy; level; level = level->FNext.get())
        EXPECT_EQ(level->FLevel, expected--);
    // Zero is reached only if the loop above has passed all 80 levels.
    EXPECT_EQ(expected, 0u);
}

TEST_F(XMLFilterReadTest, DumpsWriteDebugObject)
{
    TWordNode node(nullptr, 4);
    node.FWord = 0x1234;
    const UString text = node.DumpToText(nullptr);
    ASSERT_FALSE(text.empty());
    // The text carries a closing NUL as a counted character, so its length is one more than that
    // of the document.
    EXPECT_EQ(text.back(), u'\0');
    EXPECT_TRUE(text.starts_with(UString(Declaration) + u"<QXM>\r\n    <DebugObject>\r\n"));
    EXPECT_EQ(text.find(u"FileID"), UString::npos);
    EXPECT_NE(text.find(u"<FWord>0x1234</FWord>"), UString::npos);

    // The dump to a file has a header, unlike the dump to a text. Its "FileID" is cut to the first
    // four characters, "Debu", while the element keeps the full name.
    node.DumpToFile(u"dump.xml", nullptr);
    Platform::TMemoryStream file;
    file.LoadFromFile(u"dump.xml");
    const UString dumped = TextOf(BytesOf(file));
    EXPECT_NE(dumped.find(u"    <FileID>Debu</FileID>\r\n"), UString::npos);
    EXPECT_NE(dumped.find(u"    <DebugObject>\r\n"), UString::npos);
    EXPECT_NE(dumped.find(u"<FWord>0x1234</FWord>"), UString::npos);
}

namespace {

// A device of the project-like tree: texts, a number, a picture and a list of words.
class TDeviceNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TDeviceNode")

    explicit TDeviceNode(IBlockObject* parent)
        : TBlockObject(parent, 0, false, 0)
        , FWordsOwner(std::make_unique<TBVVector<std::uint16_t>>(this, 2, u"Word", 0))
        , FWords(FWordsOwner.get())
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // Ends before the word list, which gets a block of its own beside "Values".
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FLabel", FLabel, nullptr);
            (void)filter->DoIO(u"FAddress", FAddress, nullptr);
            DoIOBytes(*filter, u"FImage", FImage);
        }
        (void)filter->DoIONamedBO(u"&FWords", FWords, 2);
    }

    TBVarString<100> FLabel;
    THexUint FAddress;
    TBytes FImage;
    // Has to be declared before FWords: members are initialized in the order of their declaration,
    // and FWords is taken from this pointer.
    std::unique_ptr<TBVVector<std::uint16_t>> FWordsOwner;
    // The same vector as an interface pointer, for the call to DoIONamedBO. It owns nothing.
    IBlockObject* FWords;
};

// The project-like tree: values, a stream and a vector of devices.
class TProjectNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TProjectNode")

    TProjectNode()
        : TBlockObject(nullptr, 0, false, 0)
        , FDevicesOwner(std::make_unique<TBOVector<TDeviceNode>>(this, 3, u"Device", 0))
        , FDevices(FDevicesOwner.get())
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FName", FName, nullptr);
            (void)filter->DoIO(u"FRatio", FRatio);
            (void)filter->DoIO(u"FEnabled", FEnabled);
            DoIOBytes(*filter, u"FData", FData);
        }
        (void)filter->DoIONamedBO(u"&FDevices", FDevices, 3);
    }

    // Gives the vector with its real type, which the interface pointer FDevices does not offer.
    TBOVector<TDeviceNode>& Devices() { return *FDevicesOwner; }

    TBVarString<255> FName;
    double FRatio = 0;
    bool FEnabled = false;
    TBytes FData;
    // Must stand before FDevices for the same reason as in TDeviceNode.
    std::unique_ptr<TBOVector<TDeviceNode>> FDevicesOwner;
    IBlockObject* FDevices;
};

void FillProject(TProjectNode& project)
{
    // Mixes characters of Latin-1, punctuation beyond it, the backquote and a Chinese character,
    // so that a reduction to a smaller character set would show.
    project.FName.SetText(u"Stra\u00DFe \u2013 B\u00FChne \u00E1 \u00EE \u00F4 \u20AC ` \u4E2D");
    project.FRatio = 0.1 + 0.2;
    project.FEnabled = true;
    // More than the 256 bytes of the view form, so a shortened stream could not pass for the whole
    // one.
    project.FData = Counting(1000);
    for (std::uint32_t id = 1; id <= 3; ++id) {
        // Created with the vector as its parent and handed to it by InsertElem below; nothing here
        // deletes it.
        auto* device = new TDeviceNode(&project.Devices());
        // Holds the characters that XML has to escape, and a CR LF. An XML parser turns a bare CR
        // LF into LF, so the line break comes back unchanged only if the CR was written in a
        // protected form.
        device->FLabel.SetText(u"Ger\u00E4t <" + UString(1, static_cast<char16_t>(u'0' + id))
                               + u"> & \"Zone\"\r\nzwei");
        device->FAddress.SetValue(0xC0A80000 + id);
        device->FImage = Counting(100 * id);
        // The downcast is valid because FWords points to the very vector that FWordsOwner holds.
        auto& words = *static_cast<TBVVector<std::uint16_t>*>(device->FWords);
        // The device with ID n gets n words; for 3 these are 0x3000, 0x3001 and 0x3002. Lists of
        // different lengths and contents would reveal devices that were exchanged.
        for (std::uint16_t w = 0; w < id; ++w)
            words.Insert(END, static_cast<std::uint16_t>(0x1000 * id + w));
        project.Devices().InsertElem(END, device, false);
        (void)device->SetID(id, 0);
    }
}

}  // namespace

TEST_F(XMLFilterReadTest, ProjectLikeTreeThroughAFileEqualsItsSource)
{
    TProjectNode project;
    FillProject(project);
    TBlockFilterVersion version;
    version.Values[bfvDataVersion] = 0x08020000;
    version.Values[bfvLowestSoftwareVersion] = 0x08000000;
    {
        // The braces destroy the writer before the reader opens the same file.
        TXMLFilter writer(u"project.xml", 0, &version);
        ASSERT_EQ(writer.Write(u"XP5", &project), frOk);
    }
    // Starts without devices, so the read has to create all three.
    TProjectNode copy;
    {
        TXMLFilter reader(u"project.xml", 0, &version);
        ASSERT_EQ(reader.Read(u"XP5", &copy), frOk);
    }
    // ASSERT, because the lines below index the vector.
    ASSERT_EQ(copy.Devices().Size(), 3u);
    EXPECT_EQ(copy.FName.GetText(), project.FName.GetText());
    EXPECT_EQ(copy.FData, project.FData);
    EXPECT_EQ(copy.Devices()[2]->FImage, project.Devices()[2]->FImage);
    EXPECT_EQ(copy.Devices()[1]->FLabel.GetText(), project.Devices()[1]->FLabel.GetText());
    // IsEqual compares the images of the 32-bit filter.
    EXPECT_TRUE(copy.IsEqual(&project, nullptr));
    // Flips one bit in the last byte of an image, which is never empty here. This proves that the
    // equality above could have failed.
    copy.Devices()[0]->FImage.back() ^= 1;
    EXPECT_FALSE(copy.IsEqual(&project, nullptr));
}

TEST_F(XMLFilterReadTest, TextAValueCannotStandForIsRefusedWithTheValuesName)
{
    TNamedNumberNode node;
    EXPECT_EQ(Testing::ReadBytes(ValuesDocument(u"<FKind>Two</FKind><FWord>0x0003</FWord>"), node,
                                 XMLMaker()),
              frOk);
    EXPECT_EQ(node.Kind.GetValue(), 2u);
    // The text of the value it holds changes nothing and is no error.
    EXPECT_EQ(Testing::ReadBytes(ValuesDocument(u"<FKind>Two</FKind><FWord>0x0004</FWord>"), node,
                                 XMLMaker()),
              frOk);
    EXPECT_EQ(node.Word, 4);

    // The 5 behind the refused text must not arrive: the word still holds 4 from the read before.
    TByteImageFilter reader(XMLMaker(),
                            ValuesDocument(u"<FKind>Three</FKind><FWord>0x0005</FWord>"));
    EXPECT_EQ(reader.Filter().Read(u"Node", &node), TFilterResult{1012});
    EXPECT_EQ(node.Kind.GetValue(), 2u);
    EXPECT_EQ(node.Word, 4) << "nothing is read after the error";
    const TBlockMsg* worst = GetWorstBlockMsg(reader.Filter().GetMessages());
    EXPECT_EQ(worst->Text.GetText(), u"XML section holds a text the value cannot stand for.");
    EXPECT_NE(worst->Context.GetText().find(u"FKind"), UString::npos)
        << Platform::UStringToUtf8(worst->GetText());
}

TEST_F(XMLFilterReadTest, NextBlockIsPeekedAfterTheElementTakenLast)
{
    struct TCase
    {
        const char* Name;
        unsigned short First;
        unsigned short Second;
        std::vector<std::uint32_t> Peeked;
    };
    // The entries are what is peeked before First, before Second and at the end, with 0 when no
    // block follows. Where First is missing, 7 appears twice because peeking leaves the place
    // unchanged.
    const TCase cases[] = {
        {"both members", 3, 4, {5, 7, 0}},
        {"the second only", 0, 4, {7, 7, 0}},
        {"the first only", 3, 0, {5, 0, 0}},
        {"none", 0, 0, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOptionalMembersNode source;
        source.Word = 9;
        source.First.FWord = c.First;
        source.Second.FWord = c.Second;
        const TBytes bytes = Testing::WriteBytes(source, XMLMaker());
        TOptionalMembersNode copy;
        EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
        EXPECT_EQ(copy.Peeked, c.Peeked);
        EXPECT_EQ(copy.Word, 9);
        EXPECT_EQ(copy.First.FWord, c.First);
        EXPECT_EQ(copy.Second.FWord, c.Second);
    }
}

TEST_F(XMLFilterReadTest, PeekFindsNoBlockInAValueOrAfterTheLast)
{
    // The first element of a block is its BlockInfo; a value element has none.
    const TBytes document = Utf16Document(
        u"<QXM><Node><BlockInfo><ID>0x00000000</ID><BlockOption>0x00000000</BlockOption>"
        u"</BlockInfo><Values><BlockInfo><ID>0x00000001</ID><BlockOption>0x00000000"
        u"</BlockOption></BlockInfo><FWord>0x0002</FWord></Values><First><BlockInfo>"
        u"<ID>0x00000005</ID><BlockOption>0x00000000</BlockOption></BlockInfo><Values>"
        u"<BlockInfo><ID>0x00000001</ID><BlockOption>0x00000000</BlockOption></BlockInfo>"
        u"<FWord>0x0006</FWord></Values></First><Stray>1</Stray></Node></QXM>");
    TOptionalMembersNode copy;
    // The element left over at the end brings no warning.
    EXPECT_EQ(Testing::ReadBytes(document, copy, XMLMaker()), frOk);
    // The 5 leads to First being read. After it comes "Stray", which gives 0 both times and not an
    // ID.
    EXPECT_EQ(copy.Peeked, (std::vector<std::uint32_t>{5, 0, 0}));
    EXPECT_EQ(copy.First.FWord, 6);
}

TEST_F(XMLFilterReadTest, BlocksSoughtByTheirIDAreFoundInAnyOrder)
{
    TSeekingNode source;
    source.First.FWord = 3;
    source.Second.FWord = 4;
    const TBytes bytes = Testing::WriteBytes(source, XMLMaker());
    TSeekingNode copy;
    EXPECT_EQ(Testing::ReadBytes(bytes, copy, XMLMaker()), frOk);
    // 7 is found first, then 5, which lies before it in the document. The failed search for 9 is
    // no error for the read as a whole.
    EXPECT_EQ(copy.Found, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(copy.First.FWord, 3);
    EXPECT_EQ(copy.Second.FWord, 4);
}
