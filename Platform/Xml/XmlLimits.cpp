#include "XmlLimits.h"

#include <Platform/Text/UString.h>

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>

namespace Platform::Xml {

namespace {

// Characters as the pass sees them: code points, and three values beyond Unicode.
constexpr char32_t LimitEnd = 0x110000;
// Where the parser stops with an error: no XML character, a broken sequence of the encoding.
constexpr char32_t LimitFault = 0x110001;
// A byte beyond ASCII of an 8-bit code page: a character, its code point unknown to the pass.
constexpr char32_t LimitOpaque = 0x110002;

// An element name in a message is cut after so many characters.
constexpr std::size_t NameInMessage = 64;

enum class TLimitForm
{
    Utf8,
    CodePage,
    Utf16LE,
    Utf16BE
};

bool IsLimitSpace(char32_t c)
{
    return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD;
}

bool IsLimitXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The name characters of XML 1.0, fifth edition, which the parser uses.
bool IsLimitNameStart(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
           || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
           || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF)
           || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
           || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0xEFFFF) || c == LimitOpaque;
}

bool IsLimitNameChar(char32_t c)
{
    return IsLimitNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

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

struct TLimitDecoded
{
    char32_t Char = LimitEnd;
    std::size_t Length = 0;
};

// Reads the characters of the document the way the parser's decoders give them to it.
class TLimitReader
{
public:
    TLimitReader(std::string_view bytes, std::size_t start, TLimitForm form)
        : FBytes(bytes)
        , FOffset(start)
        , FForm(form)
        , FCurrent(DecodeAt(start))
    {}

    char32_t Peek() const { return FCurrent.Char; }

    // The character so many places after the current one.
    char32_t PeekAhead(std::size_t ahead) const
    {
        std::size_t offset = FOffset;
        TLimitDecoded decoded = FCurrent;
        for (std::size_t i = 0; i < ahead && decoded.Char != LimitEnd; ++i) {
            offset += decoded.Length;
            decoded = DecodeAt(offset);
        }
        return decoded.Char;
    }

    // Whether the next characters spell the ASCII text.
    bool Follows(std::string_view text) const
    {
        std::size_t offset = FOffset;
        TLimitDecoded decoded = FCurrent;
        for (const char c : text) {
            if (decoded.Char != static_cast<unsigned char>(c))
                return false;
            offset += decoded.Length;
            decoded = DecodeAt(offset);
        }
        return true;
    }

    void Advance(std::size_t count = 1)
    {
        for (std::size_t i = 0; i < count && FCurrent.Char != LimitEnd; ++i) {
            if (FCurrent.Char == '\n') {
                ++FLine;
                FColumn = 1;
            } else {
                ++FColumn;
            }
            FOffset += FCurrent.Length;
            FCurrent = DecodeAt(FOffset);
        }
    }

    void SkipSpaces()
    {
        while (IsLimitSpace(FCurrent.Char))
            Advance();
    }

    // The parser switches its decoder right after the encoding's name; what follows is read
    // the new way.
    void SwitchForm(TLimitForm form)
    {
        FForm = form;
        FCurrent = DecodeAt(FOffset);
    }

    TLimitForm Form() const { return FForm; }
    std::int32_t Line() const { return FLine; }
    std::int32_t Column() const { return FColumn; }

private:
    TLimitDecoded DecodeAt(std::size_t offset) const
    {
        if (offset >= FBytes.size())
            return {LimitEnd, 0};
        switch (FForm) {
        case TLimitForm::Utf8:
            return DecodeUtf8(offset);
        case TLimitForm::CodePage: {
            const auto byte = static_cast<unsigned char>(FBytes[offset]);
            if (byte >= 0x80)
                return {LimitOpaque, 1};
            return {IsLimitXmlChar(byte) ? char32_t(byte) : LimitFault, 1};
        }
        case TLimitForm::Utf16LE:
        case TLimitForm::Utf16BE:
            return DecodeUtf16(offset);
        }
        return {LimitFault, 1};
    }

    unsigned char Byte(std::size_t offset) const
    {
        return offset < FBytes.size() ? static_cast<unsigned char>(FBytes[offset]) : 0;
    }

    // As the parser's own reading of UTF-8: overlong forms, stray continuation bytes and
    // cut sequences are faults, and so are the code points that are no XML characters.
    TLimitDecoded DecodeUtf8(std::size_t offset) const
    {
        const unsigned char lead = Byte(offset);
        if (lead < 0x80)
            return {IsLimitXmlChar(lead) ? char32_t(lead) : LimitFault, 1};
        const auto continuation = [&](std::size_t k) { return (Byte(offset + k) & 0xC0) == 0x80; };
        if ((lead & 0x40) == 0 || !continuation(1))
            return {LimitFault, 1};
        char32_t value = 0;
        std::size_t length = 0;
        if ((lead & 0xE0) == 0xC0) {
            value = ((lead & 0x1Fu) << 6) | (Byte(offset + 1) & 0x3Fu);
            length = 2;
            if (value < 0x80)
                return {LimitFault, 1};
        } else if ((lead & 0xF0) == 0xE0) {
            if (!continuation(2))
                return {LimitFault, 1};
            value = ((lead & 0x0Fu) << 12) | ((Byte(offset + 1) & 0x3Fu) << 6)
                    | (Byte(offset + 2) & 0x3Fu);
            length = 3;
            if (value < 0x800)
                return {LimitFault, 1};
        } else {
            if ((lead & 0xF8) != 0xF0 || !continuation(2) || !continuation(3))
                return {LimitFault, 1};
            value = ((lead & 0x07u) << 18) | ((Byte(offset + 1) & 0x3Fu) << 12)
                    | ((Byte(offset + 2) & 0x3Fu) << 6) | (Byte(offset + 3) & 0x3Fu);
            length = 4;
            if (value < 0x10000)
                return {LimitFault, 1};
        }
        return {IsLimitXmlChar(value) ? value : LimitFault, length};
    }

    char32_t Unit16(std::size_t offset) const
    {
        const bool little = FForm == TLimitForm::Utf16LE;
        const unsigned char first = Byte(offset);
        const unsigned char second = Byte(offset + 1);
        return little ? char32_t(first | (second << 8)) : char32_t((first << 8) | second);
    }

    // A surrogate without its partner, and an odd byte at the end, stop the parser's decoder.
    TLimitDecoded DecodeUtf16(std::size_t offset) const
    {
        if (offset + 2 > FBytes.size())
            return {LimitFault, FBytes.size() - offset};
        const char32_t unit = Unit16(offset);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return {LimitFault, 2};
        if (unit < 0xD800 || unit > 0xDBFF)
            return {IsLimitXmlChar(unit) ? unit : LimitFault, 2};
        if (offset + 4 > FBytes.size())
            return {LimitFault, 2};
        const char32_t low = Unit16(offset + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return {LimitFault, 2};
        return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4};
    }

    std::string_view FBytes;
    std::size_t FOffset;
    TLimitForm FForm;
    TLimitDecoded FCurrent;
    std::int32_t FLine = 1;
    std::int32_t FColumn = 1;
};

// Conversions of the probe below report their failures to the thread's error handlers;
// none of that belongs to a document.
class TQuietEncodingErrors
{
public:
    TQuietEncodingErrors()
        : FStructured(xmlStructuredError)
        , FStructuredContext(xmlStructuredErrorContext)
        , FGeneric(xmlGenericError)
        , FGenericContext(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, IgnoreStructured);
        xmlSetGenericErrorFunc(nullptr, IgnoreGeneric);
    }
    ~TQuietEncodingErrors()
    {
        xmlSetStructuredErrorFunc(FStructuredContext, FStructured);
        xmlSetGenericErrorFunc(FGenericContext, FGeneric);
    }
    TQuietEncodingErrors(const TQuietEncodingErrors&) = delete;
    TQuietEncodingErrors& operator=(const TQuietEncodingErrors&) = delete;

private:
    static void IgnoreStructured(void* /*userData*/, xmlError* /*error*/) {}
    static void IgnoreGeneric(void* /*userData*/, const char* /*message*/, ...) {}

    xmlStructuredErrorFunc FStructured;
    void* FStructuredContext;
    xmlGenericErrorFunc FGeneric;
    void* FGenericContext;
};

// The UTF-8 the handler makes of the bytes; nothing when it does not take all of them.
std::optional<std::string> ConvertWith(xmlCharEncodingHandler* handler, std::string_view bytes)
{
    xmlBuffer* in = xmlBufferCreate();
    xmlBuffer* out = xmlBufferCreate();
    std::optional<std::string> converted;
    if (in != nullptr && out != nullptr
        && xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(bytes.data()),
                        static_cast<int>(bytes.size()))
               == 0
        && xmlCharEncInFunc(handler, out, in) >= 0 && xmlBufferLength(in) == 0) {
        converted.emplace(reinterpret_cast<const char*>(xmlBufferContent(out)),
                          static_cast<std::size_t>(xmlBufferLength(out)));
    }
    if (in != nullptr)
        xmlBufferFree(in);
    if (out != nullptr)
        xmlBufferFree(out);
    return converted;
}

// Whether the parser's decoder for this encoding leaves the document's structure in ASCII
// where the pass sees it: every ASCII byte is that character, and no byte beyond ASCII takes
// a markup character or a blank after it into a character of its own. A byte the decoder
// refuses is fine: the parser stops there.
bool LeavesAsciiAlone(xmlCharEncodingHandler* handler)
{
    for (int byte = 0; byte < 0x80; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        if (ConvertWith(handler, single) != single)
            return false;
    }
    constexpr std::string_view structure = "A <>\"'=/?!-[]&%;\n\t";
    for (int byte = 0x80; byte < 0x100; ++byte) {
        for (const char after : structure) {
            const std::string pair(2, after);
            const std::string bytes = std::string(1, static_cast<char>(byte)) + pair;
            const std::optional<std::string> converted = ConvertWith(handler, bytes);
            const bool refused = !converted || converted->empty();
            if (!refused && !converted->ends_with(pair))
                return false;
        }
    }
    return true;
}

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// An 8-bit encoding named in a declaration: the pass reads it as bytes when its decoder
// leaves ASCII alone. The probe runs once per name in a process.
bool IsReadableCodePage(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, bool> known;
    const std::string key = UpperAscii(name);
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    bool readable = false;
    {
        const TQuietEncodingErrors quiet;
        if (xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.c_str())) {
            readable = LeavesAsciiAlone(handler);
            xmlCharEncCloseFunc(handler);
        }
    }
    known.emplace(key, readable);
    return readable;
}

// Whether the parser goes on decoding a UTF-16 document as before under this declared name.
// Another decoder would take over after the first line, which the pass does not follow.
bool KeepsUtf16(const std::string& name, TLimitForm form)
{
    const TQuietEncodingErrors quiet;
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.c_str());
    if (handler == nullptr)
        return false;
    const xmlCharEncoding own =
        form == TLimitForm::Utf16LE ? XML_CHAR_ENCODING_UTF16LE : XML_CHAR_ENCODING_UTF16BE;
    const bool same = handler == xmlGetCharEncodingHandler(own);
    xmlCharEncCloseFunc(handler);
    return same;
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

enum class TLimitStep
{
    Done,
    // Not well-formed here: the parser stops with an error at this place or before it.
    Broken,
    Refused
};

class TLimitScanner
{
public:
    // In content mode (an entity's text) a fault does not end the pass: the parser reads on in
    // content from the place where the faulty markup stopped, and so does the pass.
    TLimitScanner(TLimitReader& reader, bool contentMode)
        : FReader(reader)
        , FContentMode(contentMode)
    {}

    TLimitStep ScanDocument();
    TLimitStep ScanContent();
    TLimitStep Refuse(std::int32_t code, const std::string& reason);

    std::optional<TParseError> Violation;

private:
    TLimitStep ScanXmlDeclaration();
    TLimitStep SwitchEncoding(const std::string& name);
    TLimitStep ScanProlog();
    TLimitStep ScanEpilog();
    TLimitStep ScanStartTag(bool& empty);
    TLimitStep ScanEndTag();
    bool ReadName(std::string* capture);
    TLimitStep SkipUntil(std::string_view end);
    TLimitStep SkipComment();
    TLimitStep SkipProcessingInstruction();
    TLimitStep SkipLiteral();
    TLimitStep SkipDoctype();
    TLimitStep SkipInternalSubset();
    TLimitStep SkipDeclaration();

    TLimitReader& FReader;
    bool FContentMode;
};

TLimitStep TLimitScanner::Refuse(std::int32_t code, const std::string& reason)
{
    TParseError& violation = Violation.emplace();
    violation.ErrorCode = code;
    violation.Reason = Utf8ToUString(reason);
    violation.Line = FReader.Line();
    violation.LinePos = FReader.Column();
    return TLimitStep::Refused;
}

TLimitStep TLimitScanner::ScanDocument()
{
    if (FReader.Follows("<?xml") && IsLimitSpace(FReader.PeekAhead(5))) {
        if (const TLimitStep step = ScanXmlDeclaration(); step != TLimitStep::Done)
            return step;
    }
    if (const TLimitStep step = ScanProlog(); step != TLimitStep::Done)
        return step;
    bool empty = false;
    if (const TLimitStep step = ScanStartTag(empty); step != TLimitStep::Done)
        return step;
    if (!empty) {
        if (const TLimitStep step = ScanContent(); step != TLimitStep::Done)
            return step;
    }
    return ScanEpilog();
}

// The pseudo-attributes of the declaration, read only for the encoding; whatever else is
// wrong there, the parser reports.
TLimitStep TLimitScanner::ScanXmlDeclaration()
{
    FReader.Advance(5);
    for (;;) {
        FReader.SkipSpaces();
        if (FReader.Follows("?>")) {
            FReader.Advance(2);
            return TLimitStep::Done;
        }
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
            if (c == LimitEnd || c == LimitFault || c >= 0x80)
                return TLimitStep::Broken;
            value.push_back(static_cast<char>(c));
            FReader.Advance();
        }
        FReader.Advance();
        if (name == "encoding") {
            if (const TLimitStep step = SwitchEncoding(value); step != TLimitStep::Done)
                return step;
        }
    }
}

// The parser reads "UTF-8" itself and does not switch for "UTF-16" (in a document that is
// not UTF-16 it reports the mismatch); any other name brings the decoder of that name.
TLimitStep TLimitScanner::SwitchEncoding(const std::string& name)
{
    if (!IsEncodingName(name))
        return TLimitStep::Broken;
    const std::string upper = UpperAscii(name);
    if (upper == "UTF-8" || upper == "UTF8" || upper == "UTF-16" || upper == "UTF16")
        return TLimitStep::Done;
    const TLimitForm form = FReader.Form();
    if (form == TLimitForm::Utf16LE || form == TLimitForm::Utf16BE) {
        if (KeepsUtf16(name, form))
            return TLimitStep::Done;
    } else if (IsReadableCodePage(name)) {
        FReader.SwitchForm(TLimitForm::CodePage);
        return TLimitStep::Done;
    }
    return Refuse(XML_ERR_UNSUPPORTED_ENCODING, "Unsupported encoding " + name);
}

// Comments, processing instructions and one document type declaration before the root.
TLimitStep TLimitScanner::ScanProlog()
{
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
            return TLimitStep::Done;
        }
        if (step != TLimitStep::Done)
            return step;
    }
}

// After the root element the parser reads white space, comments and processing instructions;
// at anything else it stops, and at a NUL byte it would not even see that it stopped early.
TLimitStep TLimitScanner::ScanEpilog()
{
    for (;;) {
        FReader.SkipSpaces();
        TLimitStep step = TLimitStep::Done;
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
TLimitStep TLimitScanner::ScanContent()
{
    std::size_t depth = 1;
    for (;;) {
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
        if (c != '<') {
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
        } else if (FReader.Follows("<!--")) {
            step = SkipComment();
        } else if (FReader.Follows("<![CDATA[")) {
            FReader.Advance(9);
            step = SkipUntil("]]>");
        } else if (next == '!') {
            // The parser takes it for a start tag whose name is missing.
            FReader.Advance();
            step = TLimitStep::Broken;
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
            continue;
        }
        if (opened)
            ++depth;
        if (closed && !FContentMode && --depth == 0)
            return TLimitStep::Done;
    }
}

TLimitStep TLimitScanner::ScanStartTag(bool& empty)
{
    FReader.Advance();
    std::string name;
    if (!ReadName(&name))
        return TLimitStep::Broken;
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
        if (!IsLimitSpace(c))
            return TLimitStep::Broken;
        FReader.SkipSpaces();
        c = FReader.Peek();
        if (c == '>' || c == '/')
            continue;
        if (!IsLimitNameStart(c))
            return TLimitStep::Broken;
        // Counted before the parser has collected them all: it checks for duplicates first.
        if (++attributes > MaxElementAttributes)
            return Refuse(XML_ERR_USER_STOP, TooManyAttributesReason(name));
        (void)ReadName(nullptr);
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
        for (c = FReader.Peek(); c != quote; c = FReader.Peek()) {
            if (c == '<' || c == LimitEnd || c == LimitFault)
                return TLimitStep::Broken;
            FReader.Advance();
        }
        FReader.Advance();
    }
}

TLimitStep TLimitScanner::ScanEndTag()
{
    FReader.Advance(2);
    if (!ReadName(nullptr))
        return TLimitStep::Broken;
    FReader.SkipSpaces();
    if (FReader.Peek() != '>')
        return TLimitStep::Broken;
    FReader.Advance();
    return TLimitStep::Done;
}

bool TLimitScanner::ReadName(std::string* capture)
{
    if (!IsLimitNameStart(FReader.Peek()))
        return false;
    std::size_t length = 0;
    while (IsLimitNameChar(FReader.Peek())) {
        if (capture != nullptr && length++ < NameInMessage)
            AppendUtf8(*capture, FReader.Peek());
        FReader.Advance();
    }
    return true;
}

// To the end of a comment, a processing instruction or a CDATA section, which the parser
// also ends at a character that is none.
TLimitStep TLimitScanner::SkipUntil(std::string_view end)
{
    for (;;) {
        const char32_t c = FReader.Peek();
        if (c == static_cast<unsigned char>(end[0]) && FReader.Follows(end)) {
            FReader.Advance(end.size());
            return TLimitStep::Done;
        }
        if (c == LimitEnd || c == LimitFault)
            return TLimitStep::Broken;
        FReader.Advance();
    }
}

TLimitStep TLimitScanner::SkipComment()
{
    FReader.Advance(4);
    return SkipUntil("-->");
}

// Without a target the parser reads on in content right after "<?".
TLimitStep TLimitScanner::SkipProcessingInstruction()
{
    FReader.Advance(2);
    if (!IsLimitNameStart(FReader.Peek()))
        return TLimitStep::Broken;
    return SkipUntil("?>");
}

TLimitStep TLimitScanner::SkipLiteral()
{
    const char32_t quote = FReader.Peek();
    FReader.Advance();
    for (char32_t c = FReader.Peek(); c != quote; c = FReader.Peek()) {
        if (c == LimitEnd || c == LimitFault)
            return TLimitStep::Broken;
        FReader.Advance();
    }
    FReader.Advance();
    return TLimitStep::Done;
}

// A '>' ends the declaration unless it stands in one of its literals; a well-formed one has
// no '<' outside them.
TLimitStep TLimitScanner::SkipDoctype()
{
    FReader.Advance(9);
    for (;;) {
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
        if (c == '[') {
            FReader.Advance();
            if (const TLimitStep step = SkipInternalSubset(); step != TLimitStep::Done)
                return step;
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
TLimitStep TLimitScanner::SkipInternalSubset()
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
            if (!ReadName(nullptr) || FReader.Peek() != ';')
                return TLimitStep::Broken;
            FReader.Advance();
        } else if (c != '<') {
            return TLimitStep::Broken;
        } else if (FReader.PeekAhead(1) == '?') {
            step = SkipProcessingInstruction();
        } else if (FReader.Follows("<!--")) {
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

TLimitStep TLimitScanner::SkipDeclaration()
{
    FReader.Advance(2);
    for (;;) {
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
struct TLimitStart
{
    TLimitForm Form = TLimitForm::Utf8;
    std::size_t Offset = 0;
    const char* Unsupported = nullptr;
};

TLimitStart StartOf(std::string_view bytes)
{
    TLimitStart start;
    if (bytes.size() < 4)
        return start;
    switch (xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), 4)) {
    case XML_CHAR_ENCODING_NONE:
        break;
    case XML_CHAR_ENCODING_UTF8:
        if (bytes.starts_with("\xEF\xBB\xBF"))
            start.Offset = 3;
        break;
    case XML_CHAR_ENCODING_UTF16LE:
        start.Form = TLimitForm::Utf16LE;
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

}  // namespace

std::string TooManyAttributesReason(std::string_view elementName)
{
    return "Element " + std::string(elementName) + " has more than "
           + std::to_string(MaxElementAttributes) + " attributes";
}

std::optional<TParseError> ScanDocumentLimits(std::string_view bytes)
{
    const TLimitStart start = StartOf(bytes);
    TLimitReader reader(bytes, start.Offset, start.Form);
    TLimitScanner scanner(reader, false);
    if (start.Unsupported != nullptr)
        (void)scanner.Refuse(XML_ERR_UNSUPPORTED_ENCODING,
                             std::string("Unsupported encoding ") + start.Unsupported);
    else
        (void)scanner.ScanDocument();
    return scanner.Violation;
}

std::optional<TParseError> ScanContentLimits(std::string_view utf8)
{
    TLimitReader reader(utf8, 0, TLimitForm::Utf8);
    TLimitScanner scanner(reader, true);
    (void)scanner.ScanContent();
    return scanner.Violation;
}

}  // namespace Platform::Xml
