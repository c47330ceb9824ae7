#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform::Xml {

/// The DOM node-type numbers.
enum TXmlNodeType : std::int32_t
{
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

/// One attribute of an element, as the document writes it.
struct TXmlAttribute
{
    UString Name;
    UString Value;
};

/// A node of a loaded document. A small handle: copying it copies no data, and it stays valid
/// while its document is loaded. A default-constructed (null) node answers empty texts, no
/// children and no attributes, so a walk that falls off the tree needs no checks.
class TXmlNode
{
public:
    TXmlNode() = default;

    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode& other) const = default;

    /// The DOM node type; NODE_INVALID for a null node.
    TXmlNodeType NodeType() const;
    /// The DOM node name: the element or attribute name with its prefix, the target of a
    /// processing instruction, else "#text", "#cdata-section", "#comment", "#document" ...
    UString Name() const;
    /// An element's name as the source's UTF-8 bytes, in place while the document lives:
    /// empty for a node that is no element and for an element with a prefix, whose name only
    /// Name() builds.
    std::string_view PlainElementNameUtf8() const;
    /// The text content: the node's own text, or that of all its descendants in order.
    UString Text() const;
    TXmlNode Parent() const;

    /// Every child node, all types, in document order.
    std::vector<TXmlNode> ChildNodes() const;
    TXmlNode FirstChild() const;
    TXmlNode NextSibling() const;
    /// The first child element whose name equals the name in any case; any element when the
    /// name is empty.
    TXmlNode FirstChildElement(UStringView name = {}) const;
    /// The next element after this node among its siblings.
    TXmlNode NextSiblingElement() const;
    /// The first child element whose name (with its prefix) equals the name exactly.
    TXmlNode FirstChildElementByTag(UStringView name) const;
    /// The next sibling element whose name (with its prefix) equals the name exactly.
    TXmlNode NextSiblingElementByTag(UStringView name) const;
    /// Whether an element is among the node's children.
    bool HasChildElements() const;
    /// Equal for handles of one node, for hashed sets of nodes.
    std::size_t Hash() const { return std::hash<const void*>()(FNode); }

    /// The attributes of an element in document order; none for other nodes.
    std::vector<TXmlAttribute> Attributes() const;
    /// The value of the first attribute whose name equals the name in any case.
    std::optional<UString> Attribute(UStringView name) const;

    /// Every element below this node whose name equals the name exactly, in document order.
    std::vector<TXmlNode> DescendantsByTag(UStringView name) const;
    /// The node written as XML text (UTF-8 inside, no declaration), as it appears in the
    /// document.
    UString Xml() const;
    /// The path the node's document was loaded from; empty for a document loaded from bytes.
    UString DocumentFile() const;

    /// The attributes of an element as nodes (type NODE_ATTRIBUTE, parent the element), in
    /// document order; namespace declarations are no attributes.
    std::vector<TXmlNode> AttributeNodes() const;
    /// The first node the XPath expression selects with this node as context; a null node
    /// for no match or an expression that does not compile.
    TXmlNode SelectSingleNode(UStringView xpath) const;

    // Changes. Nodes removed by a change are freed: handles to them must be dropped first.
    /// An element or attribute gets the text as its only content (no child for an empty
    /// text); a text, CDATA section or comment gets it as its text. Taken literally, never
    /// parsed for markup or entity references. A comment or processing instruction keeps its
    /// text when the new one could not be written there ("--", a last "-", "?>").
    void SetText(UStringView text);
    /// Removes and frees every child node.
    void RemoveChildNodes();
    /// Sets the attribute of an element, its value taken literally; nothing for a name that
    /// is no XML name.
    void SetAttribute(UStringView name, UStringView value);
    /// Moves a new node (one not yet in the tree) to the end of this node's children. Adjacent
    /// texts merge: the answer is the node that holds the text afterwards. A second element or
    /// a text for the document itself is refused: the new node is freed, the answer null.
    TXmlNode AppendChild(TXmlNode child);
    /// Moves a new node in before this one, under the same parent; answers as AppendChild.
    TXmlNode InsertBefore(TXmlNode child);

private:
    friend class TXmlDocument;
    friend class TXsltProcessor;
    explicit TXmlNode(void* node)
        : FNode(node)
    {}

    // The parser's own node; its type never shows outside the platform layer.
    void* FNode = nullptr;
};

}  // namespace Platform::Xml

template <>
struct std::hash<Platform::Xml::TXmlNode>
{
    std::size_t operator()(const Platform::Xml::TXmlNode& node) const noexcept
    {
        return node.Hash();
    }
};
