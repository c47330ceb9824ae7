/*
 * Reads the bytes of an XML text once, without building anything, and returns a TParseError when
 * the text goes past the attribute limit, uses an encoding the pass cannot follow, or has extra
 * content after the root element. ScanEncodedBytes picks a reader type from the first bytes, and
 * ScanWith puts a scanner on it and starts the entry method for the kind of text. The scanner's
 * methods share the reader's position: each starts where the one before stopped, so their order is
 * that of the text. A text that is merely not well-formed yields no error here, because the parser
 * reports that itself.
 */
#include "XmlLimits.h"

#include "XmlLimitEncodings.h"
#include "XmlLimitReader.h"

#include <Platform/Text/UString.h>

#include <libxml/encoding.h>
#include <libxml/xmlerror.h>

#include <string>

namespace Platform::Xml {

namespace LimitScan {

namespace {

// An element name in a message is cut after so many characters.
constexpr std::size_t NameInMessage = 64;

// LimitOpaque lies beyond Unicode, so it is written as the replacement character U+FFFD. Other
// values are split into six-bit groups: U+00E9 takes the two-byte branch and gives 0xC3 0xA9. The
// only caller passes characters that ReadName has accepted, so LimitEnd and LimitFault do not get
// here.
void AppendUtf8(std::string& text, char32_t c)
{
    if (c == LimitOpaque)
        c = 0xFFFD;
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// [A-Za-z] ([A-Za-z0-9._] | '-')*; for any other name the parser reports the declaration.
bool IsEncodingName(std::string_view name)
{
    if (name.empty() || !IsAsciiLetter(name[0]))
        return false;
    for (const char c : name) {
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

// The result of each reading method. Refused is passed up at once by every caller, while Broken
// may be survived in content mode.
enum class TLimitStep
{
    // The construct was read to its end and the reader stands right after it.
    Done,
    // Not well-formed here: the parser stops with an error at this place or before it.
    Broken,
    // Violation is filled, and the pass must end here.
    Refused
};

// The reader is a template parameter, so code unit width and byte order are fixed at compile time.
// The scanner holds only a reference to it, so the reader must outlive the scanner. One scanner
// serves one pass, as nothing resets Violation.
template <class TReader>
class TLimitScanner
{
public:
    // In content mode (an entity's text) a fault does not end the pass: the parser reads on in
    // content from the place where the faulty markup stopped, and so does the pass.
    TLimitScanner(TReader& reader, bool contentMode)
        : FReader(reader)
        , FContentMode(contentMode)
    {}

    TLimitStep ScanDocument();
    TLimitStep ScanExternalEntity();
    TLimitStep ScanContent();
    TLimitStep Refuse(std::int32_t code, const std::string& reason);

    // Filled by Refuse alone. It stays empty after Done and after Broken, so a caller cannot tell
    // these two apart by it.
    std::optional<TParseError> Violation;

private:
    TLimitStep ScanXmlDeclaration();
    TLimitStep SwitchEncoding(const std::string& name);
    TLimitStep ScanProlog();
    TLimitStep ScanEpilog();
    TLimitStep ScanStartTag(bool& empty);
    std::string NameAt(std::size_t start, std::size_t end) const;
    TLimitStep ScanEndTag();
    bool ReadName();
    TLimitStep SkipUntil(std::string_view end, const TLimitRun& run);
    TLimitStep SkipComment();
    TLimitStep SkipProcessingInstruction();
    TLimitStep SkipLiteral();
    TLimitStep SkipDoctype();
    TLimitStep SkipInternalSubset();
    TLimitStep SkipDeclaration();

    TReader& FReader;
    bool FContentMode;
};

// Takes line and column from where the reader stands, so it must be called before the reader moves
// past the offending place. Column decodes the line again from its start, which is affordable
// because a refusal happens at most once in a pass.
template <class TReader>
TLimitStep TLimitScanner<TReader>::Refuse(std::int32_t code, const std::string& reason)
{
    TParseError& violation = Violation.emplace();
    violation.ErrorCode = code;
    violation.Reason = Utf8ToUString(reason);
    violation.Line = FReader.Line();
    violation.LinePos = FReader.Column();
    return TLimitStep::Refused;
}

template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanDocument()
{
    // The blank after "<?xml" tells the declaration from an instruction such as <?xml-stylesheet
    // ...?>, which ScanProlog skips. The five characters stand at places 0 to 4, so the blank is
    // at place 5.
    if (FReader.Follows("<?xml") && IsLimitSpace(FReader.PeekAhead(5))) {
        if (const TLimitStep step = ScanXmlDeclaration(); step != TLimitStep::Done)
            return step;
    }
    if (const TLimitStep step = ScanProlog(); step != TLimitStep::Done)
        return step;
    bool empty = false;
    if (const TLimitStep step = ScanStartTag(empty); step != TLimitStep::Done)
        return step;
    // An empty root such as <a/> has no end tag. ScanContent would look for one up to the end of
    // the input and return Broken, and the epilog would go unchecked.
    if (!empty) {
        if (const TLimitStep step = ScanContent(); step != TLimitStep::Done)
            return step;
    }
    return ScanEpilog();
}

// An external parsed entity: a text declaration, which may name the encoding, and content.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanExternalEntity()
{
    if (FReader.Follows("<?xml") && IsLimitSpace(FReader.PeekAhead(5))) {
        // A broken declaration does not end the pass: content is read from the place where the
        // declaration stopped. Only a refused encoding ends it.
        if (ScanXmlDeclaration() == TLimitStep::Refused)
            return TLimitStep::Refused;
    }
    return ScanContent();
}

// The pseudo-attributes of the declaration, read only for the encoding; whatever else is
// wrong there, the parser reports.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanXmlDeclaration()
{
    FReader.Advance(5);
    for (;;) {
        FReader.SkipSpaces();
        if (FReader.Follows("?>")) {
            FReader.Advance(2);
            return TLimitStep::Done;
        }
        // Each round reads one pair: encoding='ISO-8859-1' gives the name "encoding" and the value
        // "ISO-8859-1". Names are taken as lower-case ASCII letters only, so any other character
        // leaves the name empty or is found in place of '=', and the declaration is Broken.
        std::string name;
        while (FReader.Peek() >= 'a' && FReader.Peek() <= 'z') {
            name.push_back(static_cast<char>(FReader.Peek()));
            FReader.Advance();
        }
        FReader.SkipSpaces();
        if (name.empty() || FReader.Peek() != '=')
            return TLimitStep::Broken;
        FReader.Advance();
        FReader.SkipSpaces();
        const char32_t quote = FReader.Peek();
        if (quote != '"' && quote != '\'')
            return TLimitStep::Broken;
        FReader.Advance();
        std::string value;
        while (FReader.Peek() != quote) {
            const char32_t c = FReader.Peek();
            // With everything beyond ASCII turned away, the cast to char below loses nothing.
            if (c == LimitEnd || c == LimitFault || c >= 0x80)
                return TLimitStep::Broken;
            value.push_back(static_cast<char>(c));
            FReader.Advance();
        }
        // The closing quote is passed before the encoding is switched. ReadCodePage then decodes
        // the current character again, so the one after the quote is already read by the new
        // rules.
        FReader.Advance();
        if (name == "encoding") {
            if (const TLimitStep step = SwitchEncoding(value); step != TLimitStep::Done)
                return step;
        }
    }
}

template <class TReader>
TLimitStep TLimitScanner<TReader>::SwitchEncoding(const std::string& name)
{
    if (!IsEncodingName(name))
        return TLimitStep::Broken;
    // The byte order matters only for a UTF-16 reader; the 8-bit reader passes a value that is not
    // looked at.
    const TDeclaredEncoding kind =
        ClassifyDeclaredEncoding(name, TReader::Utf16, TReader::LittleEndian);
    if (kind == TDeclaredEncoding::SameDecoder)
        return TLimitStep::Done;
    if (kind == TDeclaredEncoding::CodePage && !TReader::Utf16) {
        FReader.ReadCodePage();
        return TLimitStep::Done;
    }
    // This is a refusal and not Broken: the parser might read on with a decoder the pass cannot
    // follow, and the attributes after this point would go uncounted.
    return Refuse(XML_ERR_UNSUPPORTED_ENCODING, "Unsupported encoding " + name);
}

// Comments, processing instructions and one document type declaration before the root.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanProlog()
{
    // Only the first "<!DOCTYPE" is skipped. A second one falls through as if it were the root
    // element, and ScanStartTag finds no name after its '<' and returns Broken.
    bool doctype = false;
    for (;;) {
        FReader.SkipSpaces();
        if (FReader.Peek() != '<')
            return TLimitStep::Broken;
        TLimitStep step = TLimitStep::Done;
        if (FReader.PeekAhead(1) == '?')
            step = SkipProcessingInstruction();
        else if (FReader.Follows("<!--"))
            step = SkipComment();
        else if (!doctype && FReader.Follows("<!DOCTYPE")) {
            doctype = true;
            step = SkipDoctype();
        } else {
            // The reader is left on the '<' of the root element, where ScanStartTag expects it.
            return TLimitStep::Done;
        }
        if (step != TLimitStep::Done)
            return step;
    }
}

// After the root element the parser reads white space, comments and processing instructions;
// at anything else it stops, and at a NUL byte it would not even see that it stopped early.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanEpilog()
{
    for (;;) {
        FReader.SkipSpaces();
        TLimitStep step = TLimitStep::Done;
        // The end must be tested before the refusal below, or every complete document would be
        // refused. A NUL byte decodes to LimitFault and not to LimitEnd, so it does reach the
        // refusal.
        if (FReader.Peek() == LimitEnd)
            return TLimitStep::Done;
        if (FReader.Follows("<?"))
            step = SkipProcessingInstruction();
        else if (FReader.Follows("<!--"))
            step = SkipComment();
        else
            return Refuse(XML_ERR_DOCUMENT_END, "Extra content at the end of the document");
        if (step != TLimitStep::Done)
            return step;
    }
}

// In a document, from inside the root element to its end tag; in content mode, to the end of
// the text.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanContent()
{
    // The number of open elements, 1 for the root whose start tag is already read. In
    // <a><b></b></a> it goes from 1 to 2 at <b>, to 1 at </b> and to 0 at </a>, where the content
    // ends. Names are not compared; only the count decides.
    std::size_t depth = 1;
    for (;;) {
        // TextRun takes every XML character but '<', so the reader now stands on '<', LimitEnd or
        // LimitFault. References are not expanded: '&' is plain text here, and an entity's own
        // text needs a pass of its own.
        FReader.Skip(TextRun);
        const char32_t c = FReader.Peek();
        if (c == LimitEnd)
            return FContentMode ? TLimitStep::Done : TLimitStep::Broken;
        if (c == LimitFault) {
            if (!FContentMode)
                return TLimitStep::Broken;
            // The parser reports the character and reads on after it.
            FReader.Advance();
            continue;
        }
        TLimitStep step = TLimitStep::Done;
        bool opened = false;
        bool closed = false;
        const char32_t next = FReader.PeekAhead(1);
        if (next == '/') {
            step = ScanEndTag();
            closed = step == TLimitStep::Done;
        } else if (next == '?') {
            step = SkipProcessingInstruction();
        } else if (next == '!') {
            if (FReader.Follows("<!--")) {
                step = SkipComment();
            } else if (FReader.Follows("<![CDATA[")) {
                // Steps over the nine characters of "<![CDATA[". Markup inside the section is
                // text, so a tag written there is neither counted nor opened.
                FReader.Advance(9);
                step = SkipUntil("]]>", CDataRun);
            } else {
                // The parser takes it for a start tag whose name is missing.
                FReader.Advance();
                step = TLimitStep::Broken;
            }
        } else {
            bool empty = false;
            step = ScanStartTag(empty);
            opened = step == TLimitStep::Done && !empty;
        }
        if (step == TLimitStep::Refused)
            return step;
        if (step == TLimitStep::Broken) {
            if (!FContentMode)
                return step;
            // Each method called above moves past at least the '<' before it returns Broken, so
            // the loop cannot stay at the same place.
            continue;
        }
        if (opened)
            ++depth;
        // In content mode an end tag without a start tag does not end the pass, because the text
        // runs to its last byte whatever the nesting.
        if (closed && !FContentMode && --depth == 0)
            return TLimitStep::Done;
    }
}

// The reader must stand on the '<', which is not checked here. The parameter empty is set only
// when the result is Done. An element with exactly MaxElementAttributes attributes passes; the
// next one is refused, with the position at the start of that attribute's name.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanStartTag(bool& empty)
{
    FReader.Advance();
    // Only the offsets are kept, so no string is built for a name unless the element is refused.
    const std::size_t nameStart = FReader.Offset();
    if (!ReadName())
        return TLimitStep::Broken;
    const std::size_t nameEnd = FReader.Offset();
    std::size_t attributes = 0;
    for (;;) {
        char32_t c = FReader.Peek();
        if (c == '>') {
            FReader.Advance();
            empty = false;
            return TLimitStep::Done;
        }
        if (c == '/') {
            if (FReader.PeekAhead(1) != '>')
                return TLimitStep::Broken;
            FReader.Advance(2);
            empty = true;
            return TLimitStep::Done;
        }
        // An attribute needs a blank before it: in <a b="1"c="2"> the character after the first
        // value is 'c', and the tag is Broken.
        if (!IsLimitSpace(c))
            return TLimitStep::Broken;
        FReader.SkipSpaces();
        c = FReader.Peek();
        // Blanks before the end of the tag, as in <a b="1" >, lead back to the top of the loop,
        // where both endings are handled.
        if (c == '>' || c == '/')
            continue;
        // This test also guarantees that the ReadName below succeeds, which is why its result is
        // dropped.
        if (!IsLimitNameStart(c))
            return TLimitStep::Broken;
        // Counted before the parser has collected them all: it checks for duplicates first.
        if (++attributes > MaxElementAttributes)
            return Refuse(XML_ERR_USER_STOP, TooManyAttributesReason(NameAt(nameStart, nameEnd)));
        (void)ReadName();
        FReader.SkipSpaces();
        if (FReader.Peek() != '=')
            return TLimitStep::Broken;
        FReader.Advance();
        FReader.SkipSpaces();
        const char32_t quote = FReader.Peek();
        if (quote != '"' && quote != '\'')
            return TLimitStep::Broken;
        FReader.Advance();
        // A '>' or '/' in the value is text; a '<' ends the tag for the parser.
        FReader.Skip(quote == '"' ? DoubleQuotedValueRun : SingleQuotedValueRun);
        // The run stops at the closing quote, at '<', at a fault or at the end of the input; only
        // the first completes the value.
        if (FReader.Peek() != quote)
            return TLimitStep::Broken;
        FReader.Advance();
    }
}

// Expects the reader on "</". Blanks may follow the name, as in </a >. The name is not checked
// against the start tag, since ScanContent only counts.
template <class TReader>
TLimitStep TLimitScanner<TReader>::ScanEndTag()
{
    FReader.Advance(2);
    if (!ReadName())
        return TLimitStep::Broken;
    FReader.SkipSpaces();
    if (FReader.Peek() != '>')
        return TLimitStep::Broken;
    FReader.Advance();
    return TLimitStep::Done;
}

// When it returns false the reader has not moved. The name is consumed but not returned; a caller
// that needs it notes the offsets before and after.
template <class TReader>
bool TLimitScanner<TReader>::ReadName()
{
    if (!IsLimitNameStart(FReader.Peek()))
        return false;
    FReader.Skip(NameCharsRun);
    return true;
}

// The name between the offsets as a message shows it.
template <class TReader>
std::string TLimitScanner<TReader>::NameAt(std::size_t start, std::size_t end) const
{
    // Decodes the bytes again without moving the reader, so the position that Refuse reports is
    // not disturbed. The cut counts characters, not bytes: 64 characters can take up to 256 bytes
    // of UTF-8.
    std::string name;
    for (std::size_t n = 0; n < NameInMessage && start < end; ++n) {
        const TLimitDecoded decoded = FReader.DecodeAt(start);
        AppendUtf8(name, decoded.Char);
        start += decoded.Length;
    }
    return name;
}

// To the end of a comment, a processing instruction or a CDATA section, which the parser
// also ends at a character that is none.
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipUntil(std::string_view end, const TLimitRun& run)
{
    // The run must leave out the first character of the end text, or Skip would run past the end.
    // In "a-b-->" it stops at the first '-', which does not begin "-->", and then at the second,
    // which does.
    for (;;) {
        FReader.Skip(run);
        const char32_t c = FReader.Peek();
        if (c == static_cast<unsigned char>(end[0]) && FReader.Follows(end)) {
            FReader.Advance(end.size());
            return TLimitStep::Done;
        }
        if (c == LimitEnd || c == LimitFault)
            return TLimitStep::Broken;
        // Goes on by one character only, because the end may overlap what was just tried: in
        // "]]]>" the match begins at the second ']'.
        FReader.Advance();
    }
}

template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipComment()
{
    // Passes all of "<!--" first, so its hyphens cannot serve as part of the end: "<!-->" does not
    // close the comment.
    FReader.Advance(4);
    return SkipUntil("-->", CommentRun);
}

// Without a target the parser reads on in content right after "<?".
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipProcessingInstruction()
{
    FReader.Advance(2);
    if (!IsLimitNameStart(FReader.Peek()))
        return TLimitStep::Broken;
    return SkipUntil("?>", InstructionRun);
}

// Expects the reader on the opening quote. Unlike in an attribute value, '<' is plain text here,
// and so is the other kind of quote.
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipLiteral()
{
    const char32_t quote = FReader.Peek();
    FReader.Advance();
    FReader.Skip(quote == '"' ? DoubleQuotedLiteralRun : SingleQuotedLiteralRun);
    if (FReader.Peek() != quote)
        return TLimitStep::Broken;
    FReader.Advance();
    return TLimitStep::Done;
}

// A '>' ends the declaration unless it stands in one of its literals; a well-formed one has
// no '<' outside them.
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipDoctype()
{
    FReader.Advance(9);
    for (;;) {
        const char32_t c = FReader.Peek();
        if (c == '>') {
            FReader.Advance();
            return TLimitStep::Done;
        }
        if (c == '"' || c == '\'') {
            // Skipping the literal whole keeps a '>' in it, as in SYSTEM "a>b.dtd", from ending
            // the declaration.
            if (const TLimitStep step = SkipLiteral(); step != TLimitStep::Done)
                return step;
            continue;
        }
        if (c == '[') {
            FReader.Advance();
            if (const TLimitStep step = SkipInternalSubset(); step != TLimitStep::Done)
                return step;
            // After the subset only blanks and the closing '>' may follow.
            FReader.SkipSpaces();
            if (FReader.Peek() != '>')
                return TLimitStep::Broken;
            FReader.Advance();
            return TLimitStep::Done;
        }
        if (c == '<' || c == LimitEnd || c == LimitFault)
            return TLimitStep::Broken;
        FReader.Advance();
    }
}

// Declarations, comments, processing instructions and parameter entity references, up to the
// ']' that closes the subset.
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipInternalSubset()
{
    for (;;) {
        FReader.SkipSpaces();
        const char32_t c = FReader.Peek();
        if (c == ']') {
            FReader.Advance();
            return TLimitStep::Done;
        }
        TLimitStep step = TLimitStep::Done;
        if (c == '%') {
            FReader.Advance();
            // A reference such as %name; allows no blank before the ';'. It is stepped over, not
            // expanded.
            if (!ReadName() || FReader.Peek() != ';')
                return TLimitStep::Broken;
            FReader.Advance();
        } else if (c != '<') {
            return TLimitStep::Broken;
        } else if (FReader.PeekAhead(1) == '?') {
            step = SkipProcessingInstruction();
        } else if (FReader.Follows("<!--")) {
            // Comments are tested before other "<!" markup. SkipDeclaration would take an
            // apostrophe in the comment for the start of a literal and miss the real end.
            step = SkipComment();
        } else if (FReader.PeekAhead(1) == '!') {
            step = SkipDeclaration();
        } else {
            return TLimitStep::Broken;
        }
        if (step != TLimitStep::Done)
            return step;
    }
}

// Literals are skipped whole, so <!ENTITY e "<b>"> ends at its last '>' and not at the one inside
// the quotes.
template <class TReader>
TLimitStep TLimitScanner<TReader>::SkipDeclaration()
{
    FReader.Advance(2);
    for (;;) {
        FReader.Skip(DeclarationRun);
        const char32_t c = FReader.Peek();
        if (c == '>') {
            FReader.Advance();
            return TLimitStep::Done;
        }
        if (c == '"' || c == '\'') {
            if (const TLimitStep step = SkipLiteral(); step != TLimitStep::Done)
                return step;
            continue;
        }
        if (c == '<' || c == LimitEnd || c == LimitFault)
            return TLimitStep::Broken;
        FReader.Advance();
    }
}

// How the parser reads the first bytes: its own detection looks at four of them.
enum class TLimitForm
{
    Utf8,
    Utf16LE,
    Utf16BE
};

// Which reader to use and at which byte it starts. When Unsupported is set, it names the encoding
// for the message and the other two fields are not used.
struct TLimitStart
{
    TLimitForm Form = TLimitForm::Utf8;
    std::size_t Offset = 0;
    const char* Unsupported = nullptr;
};

TLimitStart StartOf(std::string_view bytes)
{
    TLimitStart start;
    // The detection needs four bytes. A shorter input is read as 8-bit text from its first byte,
    // with no byte-order mark skipped.
    if (bytes.size() < 4)
        return start;
    switch (xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), 4)) {
    case XML_CHAR_ENCODING_NONE:
        break;
    case XML_CHAR_ENCODING_UTF8:
        // The detection also answers UTF-8 for a text that starts with "<?xm", so the mark is
        // looked for separately and skipped only when it is there.
        if (bytes.starts_with("\xEF\xBB\xBF"))
            start.Offset = 3;
        break;
    case XML_CHAR_ENCODING_UTF16LE:
        start.Form = TLimitForm::Utf16LE;
        // UTF-16 is also recognised without a mark, by the code units of "<?"; the offset then
        // stays 0.
        if (bytes.starts_with("\xFF\xFE"))
            start.Offset = 2;
        break;
    case XML_CHAR_ENCODING_UTF16BE:
        start.Form = TLimitForm::Utf16BE;
        if (bytes.starts_with("\xFE\xFF"))
            start.Offset = 2;
        break;
    case XML_CHAR_ENCODING_EBCDIC:
        start.Unsupported = "EBCDIC";
        break;
    default:
        start.Unsupported = "UCS-4";
        break;
    }
    return start;
}

enum class TLimitMode
{
    Document,
    ExternalEntity,
    Content
};

// The step the scanner returns is dropped, because only Violation matters to the caller: Done and
// Broken both give nothing. Both modes that read entity text run the scanner in content mode.
template <class TReader>
std::optional<TParseError> ScanWith(std::string_view bytes, std::size_t start, TLimitMode mode)
{
    TReader reader(bytes, start);
    TLimitScanner<TReader> scanner(reader, mode != TLimitMode::Document);
    switch (mode) {
    case TLimitMode::Document:
        (void)scanner.ScanDocument();
        break;
    case TLimitMode::ExternalEntity:
        (void)scanner.ScanExternalEntity();
        break;
    case TLimitMode::Content:
        (void)scanner.ScanContent();
        break;
    }
    return scanner.Violation;
}

// Bytes that name their encoding as a document or an external entity does.
std::optional<TParseError> ScanEncodedBytes(std::string_view bytes, TLimitMode mode)
{
    const TLimitStart start = StartOf(bytes);
    if (start.Unsupported != nullptr) {
        TParseError refusal;
        refusal.ErrorCode = XML_ERR_UNSUPPORTED_ENCODING;
        refusal.Reason = Utf8ToUString(std::string("Unsupported encoding ") + start.Unsupported);
        refusal.Line = 1;
        refusal.LinePos = 1;
        return refusal;
    }
    switch (start.Form) {
    case TLimitForm::Utf16LE:
        return ScanWith<TXmlLimitReader<2, true>>(bytes, start.Offset, mode);
    case TLimitForm::Utf16BE:
        return ScanWith<TXmlLimitReader<2, false>>(bytes, start.Offset, mode);
    case TLimitForm::Utf8:
        break;
    }
    // With one-byte units the byte order parameter has no effect.
    return ScanWith<TXmlLimitReader<1, true>>(bytes, start.Offset, mode);
}

}  // namespace

}  // namespace LimitScan

std::string TooManyAttributesReason(std::string_view elementName)
{
    return "Element " + std::string(elementName) + " has more than "
           + std::to_string(MaxElementAttributes) + " attributes";
}

// An empty result means that the pass found nothing to refuse, not that the document is
// well-formed.
std::optional<TParseError> ScanDocumentLimits(std::string_view bytes)
{
    return LimitScan::ScanEncodedBytes(bytes, LimitScan::TLimitMode::Document);
}

std::optional<TParseError> ScanExternalEntityLimits(std::string_view bytes)
{
    return LimitScan::ScanEncodedBytes(bytes, LimitScan::TLimitMode::ExternalEntity);
}

// The text is taken as UTF-8 from its first byte: no encoding is detected, no mark is skipped, and
// a leading "<?xml" is passed over like any processing instruction.
std::optional<TParseError> ScanContentLimits(std::string_view utf8)
{
    return LimitScan::ScanWith<LimitScan::TXmlLimitReader<1, true>>(utf8, 0,
                                                                    LimitScan::TLimitMode::Content);
}

}  // namespace Platform::Xml
