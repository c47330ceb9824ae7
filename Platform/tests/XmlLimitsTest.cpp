/*
 * Checks three scanning functions, for whole documents, for replacement text and for external
 * entities, against tables of small inputs. Each table row pairs raw bytes with the expected error
 * number, line and column, and a loop passes the scan result to one shared checker. The rows cover
 * the limit of 4096 attributes per element, content after the root, unreadable encodings, and how
 * far a scan reads past a fault. Long attribute lists and UTF-16 input are built by helpers, and
 * the expected columns depend on the exact width of that generated text.
 */
#include <Platform/Xml/XmlLimits.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Platform::UString;
using namespace Platform::Xml;

namespace {

// Error numbers of the parser.
constexpr std::int32_t CodeDocumentEnd = 5;
constexpr std::int32_t CodeUnsupportedEncoding = 32;
// The tables expect this number wherever an element goes over the attribute limit; content after
// the root gives CodeDocumentEnd instead.
constexpr std::int32_t CodeUserStop = 111;

// Each attribute starts with its own space, so the result can be appended straight to a tag name.
// The index keeps the names distinct, since XML forbids the same attribute twice in one tag.
std::string ManyAttributes(std::size_t count)
{
    std::string text;
    // The widths matter to the expected columns: a0 to a9 take 6 characters each, a10 to a99 take
    // 7, a100 to a999 take 8, and a1000 to a4095 take 9. The first 4096 attributes therefore fill
    // 60 + 630 + 7200 + 27864 = 35754 characters. Changing the format here shifts the columns
    // expected in the tables below.
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=''";
    return text;
}

// The text in UTF-16LE after its byte-order mark; the text is ASCII.
std::string Utf16LE(std::string_view text)
{
    std::string bytes("\xFF\xFE");
    for (const char c : text) {
        // The low byte goes first, so 'r' becomes 72 00 in hex. The zero high byte is right only
        // for ASCII input.
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

struct TLimitCase
{
    const char* Name;
    // A std::string keeps its length, so a row can hold NUL bytes. Literals with embedded NULs
    // need an explicit length, or they would end at the first one.
    std::string Bytes;
    // 0: no refusal.
    std::int32_t Code;
    // Lines and columns count from 1. Rows with Code 0 leave both at 0, and they are not compared.
    std::int32_t Line;
    // Counts characters, not bytes: the byte-order mark takes no column, and a UTF-16 unit or a
    // two-byte UTF-8 character takes one.
    std::int32_t LinePos;
};

void ExpectScan(const TLimitCase& c, const std::optional<TParseError>& found)
{
    // Adds the row's name to any failure below, as the rows of a table share the same assertions.
    SCOPED_TRACE(c.Name);
    if (c.Code == 0) {
        // The message is evaluated only when the expectation fails, which is when found holds a
        // value, so the dereference is valid.
        EXPECT_FALSE(found) << testing::PrintToString(found->Reason);
        return;
    }
    // A failure returns from this helper only, before the dereferences below; the caller's loop
    // goes on with the next row.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ErrorCode, c.Code);
    EXPECT_EQ(found->Line, c.Line);
    EXPECT_EQ(found->LinePos, c.LinePos);
    EXPECT_FALSE(found->Reason.empty());
}

}  // namespace

TEST(XmlLimitsTest, WellFormedDocumentsPass)
{
    // The rows with 4096 attributes sit exactly on the limit and must pass, for the root as for a
    // child. Other rows put '>', '/', ']' or tags inside values, comments, CDATA, PIs and the
    // DOCTYPE, where they must not count as markup.
    const TLimitCase cases[] = {
        {"plain", "<?xml version=\"1.0\"?>\n<r a=\"1\"><e/>text</r>\n", 0, 0, 0},
        {"self-closing root", "<r/>", 0, 0, 0},
        {"4096 attributes", "<r>\n<e" + ManyAttributes(4096) + "/></r>", 0, 0, 0},
        {"4096 attributes on the root", "<r" + ManyAttributes(4096) + ">x</r>", 0, 0, 0},
        {"trailing white space", "<r/>\r\n \t\n", 0, 0, 0},
        {"trailing comment and PI", "<r/>\n<!-- <x/> text -->\n<?pi <x/> ?>\n", 0, 0, 0},
        {"'>' and '/' in values", "<r a='>' b=\"/>\" c='a>b/c'><e d='/'/></r>", 0, 0, 0},
        {"markup in CDATA", "<r><![CDATA[<x/> </r> <!-- ]]></r><!--c-->", 0, 0, 0},
        {"markup in a comment", "<r><!-- </r> <x a='1' --></r>", 0, 0, 0},
        {"markup in a PI", "<r><?go </r> <?x ?></r>", 0, 0, 0},
        {"DOCTYPE with a subset",
         "<!DOCTYPE r [\n<!ENTITY e \"]>\"> <!-- ] --> <?p ]?>\n%pe;<!ATTLIST r a CDATA ']'>\n]>"
         "<r/>",
         0, 0, 0},
        {"DOCTYPE with an external id", "<!DOCTYPE r PUBLIC \"-//x//y\" 'r>.dtd'><r/>", 0, 0, 0},
        {"BOM of UTF-8", "\xEF\xBB\xBF<r/>\n", 0, 0, 0},
        {"UTF-16 with a trailing comment",
         Utf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                 "<r a='1'/><!-- c -->\r\n"),
         0, 0, 0},
        {"code page", "<?xml version='1.0' encoding='windows-1252'?><r a='\xE4'>\x80</r>\r\n", 0, 0,
         0},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanDocumentLimits(c.Bytes));
}

TEST(XmlLimitsTest, TooManyAttributesAndContentAfterTheRootAreRefused)
{
    const std::string nuls(1024 * 1024, '\0');
    // In the first row " <e" fills columns 1 to 3, so the space before a0 is at column 4. After
    // 35754 characters the space before a4096 is at 35758, and its name at 35759. The row with
    // 300,000 attributes stops at the same attribute, and the unclosed tag shows that no '>' is
    // needed for a refusal.
    const TLimitCase cases[] = {
        // The place is that of the attribute past the limit.
        {"4097 attributes", "<r>\n <e" + ManyAttributes(4097) + "/></r>", CodeUserStop, 2,
         4 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096 + 1},
        {"300,000 attributes", "<r>\n\n<e" + ManyAttributes(300000) + "/></r>", CodeUserStop, 3,
         3 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096 + 1},
        {"4097 on an unclosed tag", "<r" + ManyAttributes(4097), CodeUserStop, 1,
         3 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096 + 1},
        {"NUL bytes after the root", "<r>\n</r>\n" + nuls, CodeDocumentEnd, 3, 1},
        {"NUL bytes after a comment", "<r/><!--c-->" + nuls, CodeDocumentEnd, 1, 13},
        {"text after the root", "<r/>\n  x", CodeDocumentEnd, 2, 3},
        {"element after the root", "<r/><r/>", CodeDocumentEnd, 1, 5},
        {"CDATA after the root", "<r/><![CDATA[x]]>", CodeDocumentEnd, 1, 5},
        {"control character after the root", "<r/>\x01", CodeDocumentEnd, 1, 5},
        {"UTF-16 NUL after the root", Utf16LE("<r/>\n") + std::string(64, '\0'), CodeDocumentEnd, 2,
         1},
        {"odd byte after a UTF-16 root", Utf16LE("<r/>") + "x", CodeDocumentEnd, 1, 5},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanDocumentLimits(c.Bytes));
}

TEST(XmlLimitsTest, EncodingsThePassCannotReadAreRefused)
{
    // A refused label is reported just past its closing quote. In these declarations the label
    // starts at column 31, so the 5 characters of UTF-7 end at 35, the quote is at 36 and the
    // place is 37. Input that is unreadable from its first bytes is reported at 1, 1.
    const TLimitCase cases[] = {
        {"UCS-4", std::string("\0\0\0<\0\0\0r\0\0\0/\0\0\0>", 16), CodeUnsupportedEncoding, 1, 1},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40\x6F\x6E", CodeUnsupportedEncoding, 1, 1},
        // ASCII bytes are not ASCII characters there.
        {"ISO-2022-JP", "<?xml version='1.0' encoding='ISO-2022-JP'?><r/>", CodeUnsupportedEncoding,
         1, 43},
        {"UTF-7", "<?xml version='1.0' encoding='UTF-7'?><r/>", CodeUnsupportedEncoding, 1, 37},
        // A byte beyond ASCII takes the ASCII byte after it.
        {"Shift_JIS", "<?xml version='1.0' encoding='Shift_JIS'?><r/>", CodeUnsupportedEncoding, 1,
         41},
        // The parser would change decoders after the first line.
        {"UTF-16 labelled Latin-1", Utf16LE("<?xml version='1.0' encoding='ISO-8859-1'?><r/>"),
         CodeUnsupportedEncoding, 1, 42},
        {"unknown", "<?xml version='1.0' encoding='x-none'?><r/>", CodeUnsupportedEncoding, 1, 38},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanDocumentLimits(c.Bytes));

    const TLimitCase readable[] = {
        {"Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xFF</r>", 0, 0, 0},
        {"EUC-JP", "<?xml version='1.0' encoding='EUC-JP'?><r>\xA4\xA2</r>", 0, 0, 0},
        {"UTF-16 labelled UTF-16LE", Utf16LE("<?xml version='1.0' encoding='utf-16le'?><r/>"), 0, 0,
         0},
        // The parser itself reports that this label is wrong.
        {"8-bit labelled UTF-16", "<?xml version='1.0' encoding='UTF-16'?><r/>", 0, 0, 0},
    };
    for (const TLimitCase& c : readable)
        ExpectScan(c, ScanDocumentLimits(c.Bytes));
}

TEST(XmlLimitsTest, TheDocumentPassEndsAtTheFirstFault)
{
    // The parser refuses each of these itself; no more of the document reaches it after its
    // error, so what follows needs no look.
    const std::string many = ManyAttributes(5000);
    // The rows with 5000 attributes are over the limit, so Code 0 shows that the scan stopped at
    // the earlier fault and did not reach them.
    const TLimitCase cases[] = {
        {"'<' in a value", "<r><e a='<b" + many + "/>'/></r>", 0, 0, 0},
        {"PI without a target", "<r><? <b" + many + "/> ?></r>", 0, 0, 0},
        {"control character in a comment", "<r><!-- \x01 <b" + many + "/> --></r>", 0, 0, 0},
        {"NUL in the root", std::string("<r>\0", 4) + "<b" + many + "/></r>", 0, 0, 0},
        {"broken UTF-8", "<r>\xC3<b" + many + "/></r>", 0, 0, 0},
        {"text before the root", "x<r" + many + "/>", 0, 0, 0},
        {"no root", "", 0, 0, 0},
        {"unclosed root", "<r>", 0, 0, 0},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanDocumentLimits(c.Bytes));
}

TEST(XmlLimitsTest, ReplacementTextIsReadAsContentThroughItsFaults)
{
    const std::string many = ManyAttributes(4097);
    // Unlike in a document, a fault does not end this scan: '<' in a value gives no refusal there,
    // but here the element after it is still counted. In that row "<e a='<b" fills 8 columns, so
    // a0 starts at 10 and a4096 at 10 + 35754 = 35764.
    const TLimitCase cases[] = {
        {"4096 attributes", "<e" + ManyAttributes(4096) + "/>", 0, 0, 0},
        {"in a comment", "<!-- <b" + many + "/> -->", 0, 0, 0},
        {"in CDATA", "<![CDATA[<b" + many + "/>]]>", 0, 0, 0},
        {"4097 attributes", "text <e" + many + "/>", CodeUserStop, 1,
         9 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096},
        {"several elements", "<a/><b/>\n<c" + many + "/>", CodeUserStop, 2,
         4 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096},
        // The parser reads on in content after the faulty markup and meets the element.
        {"after '<' in a value", "<e a='<b" + many + "/>'/>", CodeUserStop, 1,
         10 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096},
        {"after a PI without a target", "<?\xC3\x97 <b" + many + "/> ?>", CodeUserStop, 1,
         8 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096},
        {"after a nameless tag", "<!x <b" + many + "/>", CodeUserStop, 1,
         8 + 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanContentLimits(c.Bytes));
}

TEST(XmlLimitsTest, ExternalEntityIsReadAsContentInItsEncoding)
{
    const std::string many = ManyAttributes(4097);
    // Width of the 4096 attributes before the refused one; a row adds the column where the name a0
    // starts, such as 4 after "<e".
    const std::int32_t attributes = 6 * 10 + 7 * 90 + 8 * 900 + 9 * 3096;
    const TLimitCase cases[] = {
        {"4096 attributes", "<?xml encoding='UTF-8'?><e" + ManyAttributes(4096) + "/>", 0, 0, 0},
        {"several elements and text", "<a/>text<b/>\n", 0, 0, 0},
        {"text declaration", "<?xml version='1.0' encoding='UTF-8'?>\n<e" + many + "/>",
         CodeUserStop, 2, 4 + attributes},
        {"UTF-16", Utf16LE("<?xml version='1.0' encoding='UTF-16'?>\n<e" + many + "/>"),
         CodeUserStop, 2, 4 + attributes},
        {"after a nameless tag", "<!x <b" + many + "/>", CodeUserStop, 1, 8 + attributes},
    };
    for (const TLimitCase& c : cases)
        ExpectScan(c, ScanExternalEntityLimits(c.Bytes));
}

TEST(XmlLimitsTest, RefusalNamesTheElement)
{
    const std::optional<TParseError> found =
        ScanDocumentLimits("<r><part" + ManyAttributes(4097) + "/></r>");
    ASSERT_TRUE(found);
    // Pins the exact wording, including the element name and the limit, so a change to either the
    // text or the limit must be made here too.
    EXPECT_EQ(found->Reason, u"Element part has more than 4096 attributes");
}
