#include "XmlLimitEncodings.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace Platform::Xml {

namespace {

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

std::string UpperCaseAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The probe runs once per name in a process.
bool IsReadableCodePage(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, bool> known;
    const std::string key = UpperCaseAscii(name);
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

// A UTF-16 document keeps its decoder only under a name of that very decoder.
bool KeepsUtf16(const std::string& name, bool littleEndian)
{
    const TQuietEncodingErrors quiet;
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.c_str());
    if (handler == nullptr)
        return false;
    const xmlCharEncoding own =
        littleEndian ? XML_CHAR_ENCODING_UTF16LE : XML_CHAR_ENCODING_UTF16BE;
    const bool same = handler == xmlGetCharEncodingHandler(own);
    xmlCharEncCloseFunc(handler);
    return same;
}

}  // namespace

TDeclaredEncoding ClassifyDeclaredEncoding(const std::string& name, bool utf16, bool littleEndian)
{
    const std::string upper = UpperCaseAscii(name);
    if (upper == "UTF-8" || upper == "UTF8" || upper == "UTF-16" || upper == "UTF16")
        return TDeclaredEncoding::SameDecoder;
    if (utf16)
        return KeepsUtf16(name, littleEndian) ? TDeclaredEncoding::SameDecoder
                                              : TDeclaredEncoding::Unreadable;
    return IsReadableCodePage(name) ? TDeclaredEncoding::CodePage : TDeclaredEncoding::Unreadable;
}

}  // namespace Platform::Xml
