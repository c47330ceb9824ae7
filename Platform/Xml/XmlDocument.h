#pragma once

#include "XmlNode.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Platform::Xml {

/// What a document may use besides its own text. The network is never used, XInclude and
/// validation are off, and the parser's limits on entity expansion always hold.
struct TLoadPolicy
{
    /// A document type declaration is accepted; without it a document that has one fails.
    bool AllowDtd = false;
    /// External entities and DTD subsets are read from local files. An external reference
    /// that cannot be read (a URL, a missing or unreadable file) fails the document, so no
    /// document loads with an entity's text silently missing.
    bool ResolveExternals = false;
    /// The folder those files must lie in, links followed: a reference that leads out of it
    /// or names no regular file fails the document. Empty: the working directory.
    UString ExternalsFolder;
};

/// What a load keeps of the text between elements.
enum class TTextKept
{
    All,
    /// Blanks (space, tab, line ends) before or after a child element are left out: walks that
    /// read elements and the text of elements without child elements never see them, and a
    /// written document then costs no node per line break and indent. An element without
    /// child elements keeps all its text; the text of one with child elements (Text) may lack
    /// those blanks.
    LeafElementText,
};

/// Why a load failed. ErrorCode is the parser's error number (0: no error); Line and LinePos
/// count from 1; SrcText is the text of that line of the input.
struct TParseError
{
    std::int32_t ErrorCode = 0;
    UString Reason;
    std::int32_t Line = 0;
    std::int32_t LinePos = 0;
    UString SrcText;
};

/// An XML document in memory. One document per thread at a time: a load reads the policy of
/// the calling thread. The encoding comes from the byte-order mark or the declaration.
class TXmlDocument
{
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    /// Loads the file at the path, replacing what the document held. False with ParseError
    /// filled when the file cannot be read, is no well-formed document, or goes past a limit
    /// of XmlLimits.h (checked on the bytes before the parser reads them).
    bool Load(const UString& path, const TLoadPolicy& policy);
    /// Loads the document from its bytes; relative external references are taken from the
    /// working directory.
    bool
    LoadXML(std::string_view bytes, const TLoadPolicy& policy, TTextKept kept = TTextKept::All);

    const TParseError& ParseError() const;
    /// Whether the last load parsed the whole document.
    bool IsParsed() const;
    /// The root element; a null node when nothing is loaded.
    TXmlNode DocumentElement() const;
    /// The document node itself (type 9).
    TXmlNode AsNode() const;
    /// Gives the document back; it is then empty.
    void Clear();

    /// The whole document written as XML text, its declaration first.
    UString Xml() const;
    /// New nodes of the document, not yet in its tree (AppendChild or InsertBefore places
    /// them); null nodes while nothing is loaded, for a name that is no XML name and for a
    /// comment whose text holds "--" or ends in "-".
    TXmlNode CreateElement(UStringView name);
    TXmlNode CreateTextNode(UStringView text);
    TXmlNode CreateComment(UStringView text);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

}  // namespace Platform::Xml
