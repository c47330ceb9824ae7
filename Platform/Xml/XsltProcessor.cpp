/*
 * Compiles a stylesheet with libxslt and runs it on loaded documents, keeping result, messages and
 * parameters in TImpl. LoadStylesheet compiles a copy of the caller's document and, on failure,
 * turns the collected messages into a TParseError; Transform needs a stylesheet that compiled. The
 * library's loader, security preferences and generic error handlers are process-wide: the first
 * two are installed once by the first constructor, the handlers are set and cleared around each
 * run under CompileMutex.
 */
#include "XsltProcessor.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlstring.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <libexslt/exslt.h>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Xml {

namespace {

// The loader the library had before PlainDocLoader replaced it; PlainDocLoader delegates to it, so
// InitLibrary must fill it before installing the replacement.
xsltDocLoaderFunc LibraryLoader = nullptr;

// Documents a stylesheet loads (document(), xsl:import, xsl:include) are read without DTDs and
// without entity substitution: a stylesheet must not read files through entities either.
xmlDocPtr
PlainDocLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
    options |= XML_PARSE_NONET;
    return LibraryLoader(uri, dict, options, context, type);
}

// A refused operation ends the transform: its result would lack what the stylesheet meant
// to write or read.
int Forbid(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char*)
{
    // The context is null when the check comes from compiling, where there is no transform to
    // stop. Returning 0 is what denies the operation; the stopped state is what makes Transform
    // answer false.
    if (context != nullptr)
        context->state = XSLT_STATE_STOPPED;
    return 0;
}

// The library's preferences are process-wide for compiling (xsl:import) and per transform
// for running; both get the same ones.
xsltSecurityPrefsPtr SecurityPrefs()
{
    // Made once and kept for the life of the process, since the library's default and the
    // transform contexts hold this pointer without owning it.
    static xsltSecurityPrefsPtr prefs = [] {
        xsltSecurityPrefsPtr made = xsltNewSecurityPrefs();
        for (const xsltSecurityOption option :
             {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
              XSLT_SECPREF_WRITE_NETWORK})
            (void)xsltSetSecurityPrefs(made, option, Forbid);
        return made;
    }();
    return prefs;
}

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        exsltRegisterAll();
        LibraryLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(PlainDocLoader);
        xsltSetDefaultSecurityPrefs(SecurityPrefs());
    });
}

// The messages of one compile or transform; the library reports them piece by piece.
struct TErrorSink
{
    std::string Text;
};

void CollectMessage(void* context, const char* format, ...)
{
    auto* sink = static_cast<TErrorSink*>(context);
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole message needs, not what it stored: a message of 1500
    // bytes is cut to the 1023 that fit before the terminator. A negative result, a formatting
    // error, adds nothing.
    if (written > 0)
        sink->Text.append(buffer, static_cast<std::size_t>(written) < sizeof buffer
                                      ? static_cast<std::size_t>(written)
                                      : sizeof buffer - 1);
}

// The handlers are process-wide: compiles and transforms are serialised so that each finds
// its own sink.
std::mutex CompileMutex;

// The first message of the collected ones that says what is wrong, not where.
std::string ReasonOf(const std::string& text)
{
    std::string first;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line.rfind("compilation error", 0) != 0)
            return line;
        if (first.empty())
            first = line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return first;
}

// The line of the stylesheet that the library's message names ("line N"); 0 without.
std::int32_t LineNumberIn(const std::string& text)
{
    const std::size_t at = text.find("line ");
    if (at == std::string::npos)
        return 0;
    std::int32_t line = 0;
    for (std::size_t i = at + 5; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        line = line * 10 + (text[i] - '0');
    return line;
}

std::string SourceLine(const std::string& source, std::int32_t line)
{
    if (line <= 0)
        return {};
    std::size_t start = 0;
    for (std::int32_t i = 1; i < line; ++i) {
        start = source.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = source.find('\n', start);
    return source.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// Owns the compiled stylesheet. Parameters holds names with values already quoted as XPath
// literals, and outlives both a transform and the loading of another stylesheet.
struct TXsltProcessor::TImpl
{
    xsltStylesheetPtr Style = nullptr;
    TParseError Error;
    std::vector<std::pair<std::string, std::string>> Parameters;
    std::string Output;
    UString Errors;

    ~TImpl() { Free(); }
    void Free()
    {
        if (Style != nullptr)
            xsltFreeStylesheet(Style);
        Style = nullptr;
    }
};

TXsltProcessor::TXsltProcessor()
    : FImpl(std::make_unique<TImpl>())
{
    InitLibrary();
}

TXsltProcessor::~TXsltProcessor() = default;

bool TXsltProcessor::LoadStylesheet(const TXmlDocument& stylesheet)
{
    // The former stylesheet goes first, so after a failed load HasStylesheet answers false instead
    // of the old one staying in use.
    FImpl->Free();
    FImpl->Error = {};
    auto* source = static_cast<xmlDoc*>(stylesheet.AsNode().FNode);
    if (source == nullptr || !stylesheet.IsParsed()) {
        FImpl->Error.ErrorCode = -1;
        FImpl->Error.Reason = u"no stylesheet document";
        return false;
    }
    // The library takes the document it compiles; the caller keeps its own.
    xmlDoc* copy = xmlCopyDoc(source, 1);
    if (copy == nullptr) {
        FImpl->Error.ErrorCode = -1;
        FImpl->Error.Reason = u"out of memory";
        return false;
    }
    // The compiler names the place of an error only in a document with a name.
    if (copy->URL == nullptr)
        copy->URL = xmlStrdup(reinterpret_cast<const xmlChar*>("stylesheet"));
    TErrorSink sink;
    {
        const std::lock_guard lock(CompileMutex);
        // The sink lives on this stack frame, so both handlers are reset before the lock is
        // released; otherwise later messages would be written to a dead object.
        xsltSetGenericErrorFunc(&sink, CollectMessage);
        xmlSetGenericErrorFunc(&sink, CollectMessage);
        FImpl->Style = xsltParseStylesheetDoc(copy);
        // The library can return a stylesheet and still have counted errors in it. That stylesheet
        // owns the copy, and freeing it frees both; a null result leaves the copy to be freed
        // here.
        if (FImpl->Style != nullptr && FImpl->Style->errors != 0) {
            xsltFreeStylesheet(FImpl->Style);
            FImpl->Style = nullptr;
        } else if (FImpl->Style == nullptr) {
            xmlFreeDoc(copy);
        }
        xsltSetGenericErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
    }
    if (FImpl->Style != nullptr) {
        // The page is written as UTF-8 bytes: its serialisation must say so.
        if (FImpl->Style->encoding != nullptr)
            xmlFree(FImpl->Style->encoding);
        // Allocated with libxml2's own function because xsltFreeStylesheet later frees it. Being
        // set on the main stylesheet, it takes precedence over an encoding from an imported one.
        FImpl->Style->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
        return true;
    }
    FImpl->Error.ErrorCode = static_cast<std::int32_t>(XML_FROM_XSLT);
    const std::string first = ReasonOf(sink.Text);
    FImpl->Error.Reason =
        Utf8ToUString(first.empty() ? "the document is no XSLT stylesheet" : first);
    FImpl->Error.Line = LineNumberIn(sink.Text);
    // No column is read from the messages: 1 goes with a known line, 0 with none.
    FImpl->Error.LinePos = FImpl->Error.Line > 0 ? 1 : 0;
    const std::string text = UStringToUtf8(stylesheet.Xml());
    FImpl->Error.SrcText = Utf8ToUString(SourceLine(text, FImpl->Error.Line));
    return false;
}

const TParseError& TXsltProcessor::ParseError() const
{
    return FImpl->Error;
}

bool TXsltProcessor::HasStylesheet() const
{
    return FImpl->Style != nullptr;
}

void TXsltProcessor::AddParameter(UStringView name, UStringView value)
{
    const std::string key = UStringToUtf8(name);
    const std::string literal = QuoteXPathLiteral(UStringToUtf8(value));
    // A name given again replaces its earlier value, so the library gets each name once.
    for (auto& [have, text] : FImpl->Parameters) {
        if (have == key) {
            text = literal;
            return;
        }
    }
    FImpl->Parameters.emplace_back(key, literal);
}

bool TXsltProcessor::Transform(const TXmlDocument& input)
{
    FImpl->Output.clear();
    FImpl->Errors.clear();
    auto* doc = static_cast<xmlDoc*>(input.AsNode().FNode);
    if (FImpl->Style == nullptr || doc == nullptr) {
        FImpl->Errors = u"no stylesheet or no input";
        return false;
    }
    // The library expects name, value, name, value and a closing null; one parameter makes three
    // entries. The pointers refer to strings inside Parameters, which must stay unchanged until
    // the transform returns.
    std::vector<const char*> params;
    for (const auto& [name, value] : FImpl->Parameters) {
        params.push_back(name.c_str());
        params.push_back(value.c_str());
    }
    params.push_back(nullptr);
    xsltTransformContextPtr context = xsltNewTransformContext(FImpl->Style, doc);
    if (context == nullptr) {
        FImpl->Errors = u"out of memory";
        return false;
    }
    TErrorSink sink;
    // Messages reported through the context and those sent to the generic handlers below end in
    // the same sink, in the order they arrive.
    xsltSetTransformErrorFunc(context, &sink, CollectMessage);
    (void)xsltSetCtxtSecurityPrefs(SecurityPrefs(), context);
    xmlDoc* result = nullptr;
    {
        // Some messages of a transform go to the process-wide handlers.
        const std::lock_guard lock(CompileMutex);
        xsltSetGenericErrorFunc(&sink, CollectMessage);
        xmlSetGenericErrorFunc(&sink, CollectMessage);
        result =
            xsltApplyStylesheetUser(FImpl->Style, doc, params.data(), nullptr, nullptr, context);
        xsltSetGenericErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
    }
    // A result can exist although the transform was stopped, for example by Forbid or a
    // terminating xsl:message, so the state counts too. It has to be read before the context is
    // freed.
    const bool failed = result == nullptr || context->state != XSLT_STATE_OK;
    if (result != nullptr) {
        xmlChar* bytes = nullptr;
        int length = 0;
        // Serialises by the stylesheet's output settings, which is why the stylesheet is passed
        // again. An empty result yields null bytes and leaves Output empty; the partial result of
        // a failed transform is kept as well.
        if (xsltSaveResultToString(&bytes, &length, result, FImpl->Style) == 0 && bytes != nullptr)
            FImpl->Output.assign(reinterpret_cast<const char*>(bytes),
                                 static_cast<std::size_t>(length));
        if (bytes != nullptr)
            xmlFree(bytes);
        xmlFreeDoc(result);
    }
    xsltFreeTransformContext(context);
    FImpl->Errors = Utf8ToUString(sink.Text);
    return !failed;
}

const std::string& TXsltProcessor::OutputUtf8() const
{
    return FImpl->Output;
}

UString TXsltProcessor::Output() const
{
    return Utf8ToUString(FImpl->Output);
}

const UString& TXsltProcessor::TransformErrors() const
{
    return FImpl->Errors;
}

std::string TXsltProcessor::QuoteXPathLiteral(const std::string& utf8)
{
    if (utf8.find('\'') == std::string::npos)
        return "'" + utf8 + "'";
    if (utf8.find('"') == std::string::npos)
        return "\"" + utf8 + "\"";
    // XPath 1.0 has no escape inside a literal, so the text is split at apostrophes, each of which
    // becomes a literal in double quotes. The text a'b"c becomes concat('a',"'",'b"c'). Both kinds
    // of quote are present here, so there are at least two arguments, the minimum concat accepts.
    std::string out = "concat(";
    std::size_t start = 0;
    bool first = true;
    while (start < utf8.size()) {
        const std::size_t quote = utf8.find('\'', start);
        const std::string piece =
            utf8.substr(start, quote == std::string::npos ? std::string::npos : quote - start);
        // An apostrophe at the start, or two in a row, leaves an empty piece, which is skipped;
        // first then still decides correctly whether a comma is due.
        if (!piece.empty()) {
            out += (first ? "'" : ",'") + piece + "'";
            first = false;
        }
        if (quote == std::string::npos)
            break;
        out += first ? "\"'\"" : ",\"'\"";
        first = false;
        start = quote + 1;
    }
    return out + ")";
}

}  // namespace Platform::Xml
