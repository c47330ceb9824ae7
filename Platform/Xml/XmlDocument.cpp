#include "XmlDocument.h"

#include "XmlLimits.h"
#include "XmlWellFormed.h"

#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Encoding.h>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

namespace Platform::Xml {

namespace {

// What one load on this thread allows and what went wrong while it ran. The parser's
// external-entity loader is one for the whole process, so it finds the policy here.
struct TLoadState
{
    const TLoadPolicy* Policy = nullptr;
    // External entities are parsed in contexts of their own; the place of a refusal and the
    // stop belong to the document's.
    xmlParserCtxt* Context = nullptr;
    TParseError FirstError;
    bool HasError = false;
    // A refusal of the policy stops the parse; it is the cause, whatever the parser says.
    TParseError Refusal;
    bool Refused = false;
    // Attributes the document type declares, by element: defaults of all of them would join
    // each start tag of the element.
    std::unordered_map<std::string, std::size_t> DeclaredAttributes;
};

thread_local TLoadState* CurrentLoad = nullptr;

internalSubsetSAXFunc DefaultInternalSubset = nullptr;

void Refuse(std::int32_t code, const std::string& reason)
{
    TLoadState* state = CurrentLoad;
    if (state == nullptr || state->Refused)
        return;
    xmlParserCtxt* context = state->Context;
    state->Refused = true;
    state->Refusal.ErrorCode = code;
    state->Refusal.Reason = Utf8ToUString(reason);
    if (context != nullptr && context->input != nullptr) {
        state->Refusal.Line = context->input->line;
        state->Refusal.LinePos = context->input->col;
    }
    if (context != nullptr)
        xmlStopParser(context);
}

bool HasScheme(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    for (const char c : url.substr(0, colon)) {
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                                || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!schemeChar)
            return false;
    }
    return true;
}

// The local path of the reference, or nothing when it names anything but a local file.
std::optional<std::string> LocalPath(std::string_view url)
{
    constexpr std::string_view filePrefix = "file://";
    if (url.starts_with(filePrefix))
        url.remove_prefix(filePrefix.size());
    else if (HasScheme(url))
        return std::nullopt;
    return std::string(url);
}

// Where the local path leads from the folder: as written, else unescaped, since the parser
// escapes what a URI may not hold (a blank becomes "%20").
TPathInFolder PlaceOf(const UString& folder, std::string& path)
{
    const TPathInFolder place = ResolvePathInFolder(folder, Utf8ToUString(path));
    if (place != TPathInFolder::Missing)
        return place;
    char* unescaped = xmlURIUnescapeString(path.c_str(), 0, nullptr);
    if (unescaped == nullptr)
        return place;
    std::string plain(unescaped);
    xmlFree(unescaped);
    if (plain == path)
        return place;
    const TPathInFolder plainPlace = ResolvePathInFolder(folder, Utf8ToUString(plain));
    if (plainPlace != TPathInFolder::Missing)
        path = std::move(plain);
    return plainPlace;
}

// The largest external entity or DTD a document may read in.
constexpr std::int64_t MaxExternalBytes = std::int64_t{64} << 20;

xmlParserInput* PolicyEntityLoader(const char* url, const char* id, xmlParserCtxt* context)
{
    TLoadState* state = CurrentLoad;
    if (state == nullptr)
        return xmlNoNetExternalEntityLoader(url, id, context);
    const std::string name = url != nullptr ? url : (id != nullptr ? id : "");
    const std::string reason = "failed to load external entity \"" + name + "\"";
    if (!state->Policy->ResolveExternals || url == nullptr) {
        Refuse(XML_IO_LOAD_ERROR, reason);
        return nullptr;
    }
    std::optional<std::string> path = LocalPath(url);
    if (!path) {
        Refuse(XML_IO_LOAD_ERROR, reason);
        return nullptr;
    }
    // A document a user was sent must not read the user's other files into what it holds:
    // its references stay inside its folder.
    const UString& folder = state->Policy->ExternalsFolder;
    switch (PlaceOf(folder, *path)) {
    case TPathInFolder::RegularFile:
        break;
    case TPathInFolder::Outside:
        Refuse(XML_IO_LOAD_ERROR, reason + ": outside the folder \""
                                      + (folder.empty() ? "." : UStringToUtf8(folder)) + "\"");
        return nullptr;
    case TPathInFolder::NoRegularFile:
        Refuse(XML_IO_LOAD_ERROR, reason + ": no regular file");
        return nullptr;
    case TPathInFolder::Missing:
        Refuse(XML_IO_LOAD_ERROR, reason);
        return nullptr;
    }
    // The program reads the bytes itself: libxml2's own file input would inflate a gzip or xz
    // file without bound, and would open by name again what the check above saw.
    std::string bytes;
    try {
        TFileStream file(Utf8ToUString(*path), fmOpenRead | fmShareDenyWrite);
        const std::int64_t size = file.GetSize();
        if (size > MaxExternalBytes) {
            Refuse(XML_IO_LOAD_ERROR, reason + ": larger than 64 MiB");
            return nullptr;
        }
        bytes.resize(static_cast<std::size_t>(size));
        file.ReadBuffer(bytes.data(), size);
    } catch (const EStreamError&) {
        Refuse(XML_IO_LOAD_ERROR, reason);
        return nullptr;
    }
    // Outside the document type declaration the loaded text is a general entity, read as
    // content where it is referenced; declarations of the DTD and its parameter entities
    // meet their limits in the handlers of the declarations.
    if (context != nullptr && context->inSubset == 0) {
        if (const std::optional<TParseError> violation = ScanExternalEntityLimits(bytes)) {
            Refuse(violation->ErrorCode, UStringToUtf8(violation->Reason));
            return nullptr;
        }
    }
    xmlParserInputBuffer* buffer = xmlParserInputBufferCreateMem(
        bytes.data(), static_cast<int>(bytes.size()), XML_CHAR_ENCODING_NONE);
    xmlParserInput* input =
        buffer != nullptr ? xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (input == nullptr) {
        if (buffer != nullptr)
            xmlFreeParserInputBuffer(buffer);
        Refuse(XML_IO_LOAD_ERROR, reason);
        return nullptr;
    }
    // The entity's own references resolve against where it lies.
    input->filename =
        reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(path->c_str())));
    return input;
}

void PolicyInternalSubset(void* userData,
                          const xmlChar* name,
                          const xmlChar* externalId,
                          const xmlChar* systemId)
{
    TLoadState* state = CurrentLoad;
    if (state != nullptr && !state->Policy->AllowDtd) {
        Refuse(XML_ERR_USER_STOP, "DTD is prohibited");
        return;
    }
    DefaultInternalSubset(userData, name, externalId, systemId);
}

// The replacement text of an internal entity is read as content wherever the entity is
// referenced, so its elements meet the same limit as the document's own.
void PolicyEntityDecl(void* userData,
                      const xmlChar* name,
                      int type,
                      const xmlChar* publicId,
                      const xmlChar* systemId,
                      xmlChar* content)
{
    if (CurrentLoad != nullptr && type == XML_INTERNAL_GENERAL_ENTITY && content != nullptr) {
        const std::optional<TParseError> violation =
            ScanContentLimits(reinterpret_cast<const char*>(content));
        if (violation) {
            Refuse(violation->ErrorCode, UStringToUtf8(violation->Reason));
            return;
        }
    }
    xmlSAX2EntityDecl(userData, name, type, publicId, systemId, content);
}

void PolicyAttributeDecl(void* userData,
                         const xmlChar* element,
                         const xmlChar* fullName,
                         int type,
                         int def,
                         const xmlChar* defaultValue,
                         xmlEnumeration* tree)
{
    TLoadState* state = CurrentLoad;
    if (state != nullptr && element != nullptr) {
        const std::string name(reinterpret_cast<const char*>(element));
        if (++state->DeclaredAttributes[name] > MaxElementAttributes) {
            Refuse(XML_ERR_USER_STOP, TooManyAttributesReason(name));
            // The declaration's enumeration belongs to the handler that would have kept it.
            if (tree != nullptr)
                xmlFreeEnumeration(tree);
            return;
        }
    }
    xmlSAX2AttributeDecl(userData, element, fullName, type, def, defaultValue, tree);
}

// With SAX off after an error the parser still expands parameter entities, and the
// declarations in them still give elements their default attributes, past the count above.
xmlEntity* PolicyGetParameterEntity(void* userData, const xmlChar* name)
{
    const TLoadState* state = CurrentLoad;
    if (state != nullptr && (state->HasError || state->Refused))
        return nullptr;
    return xmlSAX2GetParameterEntity(userData, name);
}

bool IsBlankText(const xmlChar* text, int length)
{
    // Indents are runs of blanks: eight at a time where they are.
    constexpr std::uint64_t EightBlanks = 0x2020202020202020;
    for (int i = 0; i < length;) {
        std::uint64_t eight = 0;
        if (i + 8 <= length && (std::memcpy(&eight, text + i, 8), eight == EightBlanks)) {
            i += 8;
            continue;
        }
        const xmlChar c = text[i++];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

bool IsBlankTextNode(const xmlNode* node)
{
    return node != nullptr && node->type == XML_TEXT_NODE && node->name == xmlStringText
           && node->content != nullptr && IsBlankText(node->content, xmlStrlen(node->content));
}

// Whether the parser's input goes on with a start tag. It stands there when the parser hands
// over the text before it; a place anywhere else answers false, so the text is kept.
bool StartTagFollows(const xmlParserCtxt* context)
{
    const xmlChar* next = context->input != nullptr ? context->input->cur : nullptr;
    if (next == nullptr || next[0] != '<')
        return false;
    const xmlChar c = next[1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// With TTextKept::LeafElementText: blanks beside a child element are not made into a node; a
// blank node made before the parser reached the child's start tag is taken out when the
// child starts.
void LeafTextCharacters(void* userData, const xmlChar* text, int length)
{
    const auto* context = static_cast<xmlParserCtxt*>(userData);
    const xmlNode* parent = context->node;
    if (parent != nullptr && IsBlankText(text, length)
        && ((parent->last != nullptr && parent->last->type == XML_ELEMENT_NODE)
            || StartTagFollows(context)))
        return;
    xmlSAX2Characters(userData, text, length);
}

void LeafTextStartElement(void* userData,
                          const xmlChar* localName,
                          const xmlChar* prefix,
                          const xmlChar* uri,
                          int namespaceCount,
                          const xmlChar** namespaces,
                          int attributeCount,
                          int defaultedCount,
                          const xmlChar** attributes)
{
    const auto* context = static_cast<xmlParserCtxt*>(userData);
    if (context->node != nullptr && IsBlankTextNode(context->node->last)) {
        xmlNode* blank = context->node->last;
        xmlUnlinkNode(blank);
        xmlFreeNode(blank);
    }
    xmlSAX2StartElementNs(userData, localName, prefix, uri, namespaceCount, namespaces,
                          attributeCount, defaultedCount, attributes);
}

// The parser gets the document in pieces. From its first error on it gets nothing more:
// the document is refused anyway, and the parser would otherwise go on through the rest,
// where its recovery can read as an element what the limit scan, which follows only
// well-formed markup, never saw as one.
struct TInputFeed
{
    std::string_view Bytes;
    std::size_t Position = 0;
    const TLoadState* State = nullptr;
};

constexpr std::size_t FeedPiece = 4096;

int ReadFeed(void* context, char* buffer, int length)
{
    auto* feed = static_cast<TInputFeed*>(context);
    if (length <= 0 || feed->State->HasError || feed->State->Refused)
        return 0;
    const std::size_t count = std::min(
        {static_cast<std::size_t>(length), FeedPiece, feed->Bytes.size() - feed->Position});
    if (count > 0)
        std::memcpy(buffer, feed->Bytes.data() + feed->Position, count);
    feed->Position += count;
    return static_cast<int>(count);
}

void CollectError(void* /*userData*/, xmlError* error)
{
    TLoadState* state = CurrentLoad;
    if (state == nullptr || state->HasError || error == nullptr)
        return;
    // Warnings pass, except the ones that say an external part could not be read.
    if (error->level < XML_ERR_ERROR && error->domain != XML_FROM_IO)
        return;
    state->HasError = true;
    state->FirstError.ErrorCode = error->code;
    state->FirstError.Reason = Utf8ToUString(error->message != nullptr ? error->message : "");
    while (
        !state->FirstError.Reason.empty()
        && (state->FirstError.Reason.back() == u'\n' || state->FirstError.Reason.back() == u'\r'))
        state->FirstError.Reason.pop_back();
    state->FirstError.Line = error->line;
    state->FirstError.LinePos = error->int2;
}

void IgnoreGenericError(void* /*userData*/, const char* /*message*/, ...)
{}

void InitParser()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(PolicyEntityLoader);
        DefaultInternalSubset = xmlSAX2InternalSubset;
    });
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2)
                return false;
        }
        i += length;
    }
    return true;
}

// The whole input as text: UTF-16 by its byte-order mark, else UTF-8, else the 8-bit code
// page (a document that declares one writes its lines in it).
UString DecodeInput(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return TEncoding::Unicode().GetString(bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF"))
        return TEncoding::BigEndianUnicode().GetString(bytes.substr(2));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (IsValidUtf8(bytes))
        return Utf8ToUString(bytes);
    return Cp1252ToUString(bytes);
}

UString LineOf(std::string_view bytes, std::int32_t line)
{
    if (line < 1)
        return {};
    const UString text = DecodeInput(bytes);
    std::size_t start = 0;
    for (std::int32_t n = 1; n < line; ++n) {
        const std::size_t end = text.find(u'\n', start);
        if (end == UString::npos)
            return {};
        start = end + 1;
    }
    std::size_t end = text.find(u'\n', start);
    if (end == UString::npos)
        end = text.size();
    if (end > start && text[end - 1] == u'\r')
        --end;
    return text.substr(start, end - start);
}

// Installs the thread's error handlers for one parse and gives the old ones back after.
class TErrorScope
{
public:
    explicit TErrorScope(TLoadState& state)
        : FSavedStructured(xmlStructuredError)
        , FSavedStructuredContext(xmlStructuredErrorContext)
        , FSavedGeneric(xmlGenericError)
        , FSavedGenericContext(xmlGenericErrorContext)
        , FSavedLoad(CurrentLoad)
    {
        CurrentLoad = &state;
        xmlSetStructuredErrorFunc(nullptr, CollectError);
        xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    }
    ~TErrorScope()
    {
        xmlSetStructuredErrorFunc(FSavedStructuredContext, FSavedStructured);
        xmlSetGenericErrorFunc(FSavedGenericContext, FSavedGeneric);
        CurrentLoad = FSavedLoad;
    }
    TErrorScope(const TErrorScope&) = delete;
    TErrorScope& operator=(const TErrorScope&) = delete;

private:
    xmlStructuredErrorFunc FSavedStructured;
    void* FSavedStructuredContext;
    xmlGenericErrorFunc FSavedGeneric;
    void* FSavedGenericContext;
    TLoadState* FSavedLoad;
};

}  // namespace

struct TXmlDocument::TImpl
{
    xmlDoc* Doc = nullptr;
    TParseError Error;
    bool Parsed = false;

    ~TImpl() { Free(); }

    void Free()
    {
        if (Doc != nullptr)
            xmlFreeDoc(Doc);
        Doc = nullptr;
        Parsed = false;
    }

    bool Parse(std::string_view bytes,
               const std::string* url,
               const TLoadPolicy& policy,
               TTextKept kept);
};

bool TXmlDocument::TImpl::Parse(std::string_view bytes,
                                const std::string* url,
                                const TLoadPolicy& policy,
                                TTextKept kept)
{
    InitParser();
    Free();
    Error = {};
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Error.ErrorCode = XML_ERR_NO_MEMORY;
        Error.Reason = u"the document is too large";
        return false;
    }
    if (std::optional<TParseError> violation = ScanDocumentLimits(bytes)) {
        Error = std::move(*violation);
        Error.SrcText = LineOf(bytes, Error.Line);
        return false;
    }
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (context == nullptr) {
        Error.ErrorCode = XML_ERR_NO_MEMORY;
        Error.Reason = u"out of memory";
        return false;
    }
    context->sax->internalSubset = PolicyInternalSubset;
    context->sax->entityDecl = PolicyEntityDecl;
    context->sax->attributeDecl = PolicyAttributeDecl;
    context->sax->getParameterEntity = PolicyGetParameterEntity;
    if (kept == TTextKept::LeafElementText) {
        context->sax->characters = LeafTextCharacters;
        context->sax->ignorableWhitespace = LeafTextCharacters;
        context->sax->startElementNs = LeafTextStartElement;
    }

    // Never XML_PARSE_HUGE: the parser's limits on entity expansion stay in force.
    int options = XML_PARSE_NONET;
    if (policy.AllowDtd)
        options |= XML_PARSE_NOENT;
    if (policy.AllowDtd && policy.ResolveExternals)
        options |= XML_PARSE_DTDLOAD;

    TLoadState state;
    state.Policy = &policy;
    state.Context = context;
    TInputFeed feed{bytes, 0, &state};
    {
        TErrorScope scope(state);
        Doc = xmlCtxtReadIO(context, ReadFeed, nullptr, &feed,
                            url != nullptr ? url->c_str() : nullptr, nullptr, options);
    }
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);

    if (Doc != nullptr && wellFormed && !state.Refused && !state.HasError) {
        Parsed = true;
        return true;
    }
    if (state.Refused)
        Error = state.Refusal;
    else if (state.HasError)
        Error = state.FirstError;
    if (Error.ErrorCode == 0) {
        Error.ErrorCode = XML_ERR_INTERNAL_ERROR;
        if (Error.Reason.empty())
            Error.Reason = u"the document could not be parsed";
    }
    Error.SrcText = LineOf(bytes, Error.Line);
    Free();
    return false;
}

TXmlDocument::TXmlDocument()
    : FImpl(std::make_unique<TImpl>())
{}

TXmlDocument::~TXmlDocument() = default;

bool TXmlDocument::Load(const UString& path, const TLoadPolicy& policy)
{
    TMemoryStream stream;
    std::error_code fileError;
    if (!std::filesystem::is_regular_file(UStringToUtf8(path), fileError)) {
        FImpl->Free();
        FImpl->Error = {};
        FImpl->Error.ErrorCode = XML_IO_LOAD_ERROR;
        FImpl->Error.Reason = u"not a readable file: " + path;
        return false;
    }
    try {
        stream.LoadFromFile(path);
    } catch (const EStreamError& error) {
        FImpl->Free();
        FImpl->Error = {};
        FImpl->Error.ErrorCode = XML_IO_LOAD_ERROR;
        FImpl->Error.Reason = error.Message();
        return false;
    }
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    const std::string url = UStringToUtf8(path);
    return FImpl->Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        &url, policy, TTextKept::All);
}

bool TXmlDocument::LoadXML(std::string_view bytes, const TLoadPolicy& policy, TTextKept kept)
{
    return FImpl->Parse(bytes, nullptr, policy, kept);
}

const TParseError& TXmlDocument::ParseError() const
{
    return FImpl->Error;
}

bool TXmlDocument::IsParsed() const
{
    return FImpl->Parsed;
}

TXmlNode TXmlDocument::DocumentElement() const
{
    if (FImpl->Doc == nullptr)
        return {};
    return TXmlNode(xmlDocGetRootElement(FImpl->Doc));
}

TXmlNode TXmlDocument::AsNode() const
{
    return TXmlNode(FImpl->Doc);
}

void TXmlDocument::Clear()
{
    FImpl->Free();
    FImpl->Error = {};
}

UString TXmlDocument::Xml() const
{
    return AsNode().Xml();
}

TXmlNode TXmlDocument::CreateElement(UStringView name)
{
    if (FImpl->Doc == nullptr)
        return {};
    const std::string utf8 = UStringToUtf8(name);
    if (!IsXmlName(utf8))
        return {};
    return TXmlNode(xmlNewDocNode(FImpl->Doc, nullptr,
                                  reinterpret_cast<const xmlChar*>(utf8.c_str()), nullptr));
}

TXmlNode TXmlDocument::CreateTextNode(UStringView text)
{
    if (FImpl->Doc == nullptr)
        return {};
    const std::string utf8 = UStringToUtf8(text);
    return TXmlNode(xmlNewDocTextLen(FImpl->Doc, reinterpret_cast<const xmlChar*>(utf8.c_str()),
                                     static_cast<int>(utf8.size())));
}

TXmlNode TXmlDocument::CreateComment(UStringView text)
{
    if (FImpl->Doc == nullptr)
        return {};
    const std::string utf8 = UStringToUtf8(text);
    if (!IsCommentText(utf8))
        return {};
    return TXmlNode(xmlNewDocComment(FImpl->Doc, reinterpret_cast<const xmlChar*>(utf8.c_str())));
}

}  // namespace Platform::Xml
