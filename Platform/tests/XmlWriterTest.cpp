/*
 * Checks what TXmlWriter puts into a stream: a UTF-16 little-endian document with a mark, a
 * declaration, CRLF line ends and four spaces for each level. Each test drives the writer against
 * a stream in memory, calls Finish and then looks at the result, either byte for byte against a
 * literal or by parsing it again with TXmlDocument. Finish has to come before the stream is
 * examined, as it closes open elements and reports whether the writing succeeded.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <Platform/Xml/XmlWriter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Platform::UString;
using namespace Platform::Xml;

namespace {

// The UTF-16LE bytes of a text, without a mark.
std::vector<std::uint8_t> Utf16Le(std::u16string_view text)
{
    // The low byte goes first whatever the byte order of the machine: the unit 0x20AC becomes AC
    // 20. A character outside the basic plane is already two units and so gives four bytes.
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// The bytes of a written document: the mark, then the text.
std::vector<std::uint8_t> DocumentBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    const std::vector<std::uint8_t> body = Utf16Le(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const Platform::TMemoryStream& stream)
{
    // Returns a copy, so the result does not change when the stream is written to again.
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

// The text after the two-byte mark.
UString TextOf(const Platform::TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    UString text;
    // Starts at 2 to pass over the mark and stops before a single last byte, which could not form
    // a unit. The shift binds tighter than the bitwise or, so the second byte is the high half.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

// A stream that takes nothing.
class TFullStream : public Platform::TMemoryStream
{
public:
    // Reports that none of the bytes were taken, which the writer has to recognise as a failure
    // since nothing is thrown.
    std::int64_t Write(const void* /*buffer*/, std::int64_t /*count*/) override { return 0; }
};

}  // namespace

TEST(TXmlWriterTest, WritesMarkDeclarationAndIndentedElements)
{
    Platform::TMemoryStream stream;
    TXmlWriter writer(stream);
    writer.StartElement(u"QXM");
    writer.TextElement(u"FileID", u"QP8A");
    writer.StartElement(u"Node");
    // An element closed without content and one written with an empty text both come out in the
    // short form.
    writer.StartElement(u"Empty");
    writer.EndElement();
    writer.TextElement(u"Blank", u"");
    writer.EndElement();
    writer.EndElement();
    ASSERT_TRUE(writer.Finish());

    // The comparison covers all bytes, so it also fixes that no line end follows the closing root
    // tag.
    std::vector<std::uint8_t> expected = {0xFF, 0xFE};
    const std::vector<std::uint8_t> body =
        Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                u"<QXM>\r\n"
                u"    <FileID>QP8A</FileID>\r\n"
                u"    <Node>\r\n"
                u"        <Empty/>\r\n"
                u"        <Blank/>\r\n"
                u"    </Node>\r\n"
                u"</QXM>");
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(BytesOf(stream), expected);
}

TEST(TXmlWriterTest, PlainTextElementsWriteAsTextElementsDo)
{
    Platform::TMemoryStream stream;
    TXmlWriter writer(stream);
    writer.StartElement(u"QXM");
    writer.StartElement(u"BlockInfo");
    // The values are ones without characters that need escaping; for these the result has the same
    // layout as TextElement gives, including the short form for an empty text.
    writer.PlainTextElement(u"ID", u"0x0000002a");
    writer.PlainTextElement(u"Gain", u"-1.5e-07");
    writer.EndElement();
    writer.PlainTextElement(u"Data", u"");
    writer.EndElement();
    ASSERT_TRUE(writer.Finish());

    const std::vector<std::uint8_t> expected =
        DocumentBytes(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                      u"<QXM>\r\n"
                      u"    <BlockInfo>\r\n"
                      u"        <ID>0x0000002a</ID>\r\n"
                      u"        <Gain>-1.5e-07</Gain>\r\n"
                      u"    </BlockInfo>\r\n"
                      u"    <Data/>\r\n"
                      u"</QXM>");
    EXPECT_EQ(BytesOf(stream), expected);

    // After Finish nothing more is written, as with every other call.
    writer.PlainTextElement(u"Late", u"1");
    EXPECT_EQ(BytesOf(stream), expected);
}

TEST(TXmlWriterTest, ProcessingInstructionStandsBeforeTheRoot)
{
    Platform::TMemoryStream stream;
    TXmlWriter writer(stream);
    // Called before the first StartElement, so the instruction gets a line of its own between the
    // declaration and the root.
    writer.ProcessingInstruction(u"xml-stylesheet", u"type=\"text/xsl\" href=\"a.xslt\"");
    writer.StartElement(u"R");
    // R is still open here. Finish closes it, and since it has no content it becomes "<R/>".
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(TextOf(stream), u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                              u"<?xml-stylesheet type=\"text/xsl\" href=\"a.xslt\"?>\r\n"
                              u"<R/>");
}

TEST(TXmlWriterTest, EscapesTextAndReplacesWhatXmlCannotCarry)
{
    struct TCase
    {
        // Text is what goes into the writer, Written is how it must stand in the output, and Read
        // is what a parser gets back. Read equals Text except where a character had to be
        // replaced.
        std::u16string_view Text;
        std::u16string_view Written;
        std::u16string_view Read;
    };
    // The carriage return is written as a reference because a parser turns a bare CRLF into a
    // single line feed. Control characters, the two noncharacters and unpaired surrogates become
    // question marks, while a proper surrogate pair passes unchanged. The text with a zero inside
    // needs its length of 5 spelled out, or the view would end after the first letter.
    const TCase cases[] = {
        {u"a & b < c > d", u"a &amp; b &lt; c &gt; d", u"a & b < c > d"},
        {u"\"quoted\" 'single'", u"\"quoted\" 'single'", u"\"quoted\" 'single'"},
        {u"line\r\nnext\ttab", u"line&#13;\nnext\ttab", u"line\r\nnext\ttab"},
        {u"\u20AC \u00E1 ` \u4E2D", u"\u20AC \u00E1 ` \u4E2D", u"\u20AC \u00E1 ` \u4E2D"},
        {u"\U0001F600", u"\U0001F600", u"\U0001F600"},
        {std::u16string_view(u"a\0b\x01\x1F", 5), u"a?b??", u"a?b??"},
        {u"\uFFFE\uFFFF\uFFFD", u"??\uFFFD", u"??\uFFFD"},
        {u"x\xD800y\xDC00", u"x?y?", u"x?y?"},
        {u"]]>", u"]]&gt;", u"]]>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(UString(c.Written)));
        Platform::TMemoryStream stream;
        TXmlWriter writer(stream);
        writer.StartElement(u"R");
        writer.TextElement(u"V", c.Text);
        ASSERT_TRUE(writer.Finish());
        const UString text = TextOf(stream);
        // Looks for the whole element, so text missing or added next to the tags would be noticed.
        EXPECT_NE(text.find(u"<V>" + UString(c.Written) + u"</V>"), UString::npos);

        const auto bytes = stream.Bytes();
        TXmlDocument doc;
        // The parser gets the raw bytes with their mark, which shows that the mark, the declared
        // encoding and the content agree.
        ASSERT_TRUE(doc.LoadXML(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {}))
            << Platform::UStringToUtf8(doc.ParseError().Reason);
        EXPECT_EQ(doc.DocumentElement().FirstChildElementByTag(u"V").Text(), c.Read);
    }
}

TEST(TXmlWriterTest, FinishClosesOpenElementsAndLargeOutputArrivesWhole)
{
    Platform::TMemoryStream stream;
    TXmlWriter writer(stream);
    writer.StartElement(u"R");
    const UString value(1000, u'x');
    // The values alone come to 200 times 1000 units, or 400,000 bytes, so output that is collected
    // and passed on in pieces must arrive without gaps.
    for (int i = 0; i < 200; ++i)
        writer.TextElement(u"V", value);
    writer.StartElement(u"Open");
    // Counts the elements still open, which are R and Open; the V elements closed themselves.
    EXPECT_EQ(writer.Depth(), 2u);
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(writer.Depth(), 0u);

    const auto bytes = stream.Bytes();
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {}));
    int count = 0;
    // Compares each value as well as the count, so a piece lost or repeated inside an element
    // would be seen.
    for (TXmlNode v = doc.DocumentElement().FirstChildElementByTag(u"V"); v;
         v = v.NextSiblingElementByTag(u"V")) {
        EXPECT_EQ(v.Text(), value);
        ++count;
    }
    EXPECT_EQ(count, 200);
    // Open was never ended by the caller and still has to be in the document, closed by Finish.
    EXPECT_TRUE(doc.DocumentElement().FirstChildElementByTag(u"Open"));
}

TEST(TXmlWriterTest, RefusedWriteIsReportedByFinish)
{
    TFullStream stream;
    TXmlWriter writer(stream);
    writer.StartElement(u"R");
    EXPECT_FALSE(writer.Finish());
    // A failure stays: asking again must not turn it into a success.
    EXPECT_FALSE(writer.Finish());
}
