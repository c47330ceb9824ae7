#include "XmlNode.h"

#include "XmlWellFormed.h"

#include <Platform/Text/CaseMapping.h>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Xml {

namespace {

xmlNode* AsXml(void* node)
{
    return static_cast<xmlNode*>(node);
}

UString FromXml(const xmlChar* text)
{
    if (text == nullptr)
        return {};
    return Utf8ToUString(reinterpret_cast<const char*>(text));
}

// Takes a text the parser allocated for the caller.
UString TakeXml(xmlChar* text)
{
    UString result = FromXml(text);
    xmlFree(text);
    return result;
}

// The content of an element or attribute. Nearly every one that holds a value holds one text
// node, whose text is the content: read in place, without the copy the parser would allocate.
UString ContentOf(const xmlNode* node)
{
    const xmlNode* child = node->children;
    if (child != nullptr && child->next == nullptr && child->type == XML_TEXT_NODE)
        return FromXml(child->content);
    return TakeXml(xmlNodeGetContent(node));
}

UString AttributeValue(const xmlAttr* attribute)
{
    return ContentOf(reinterpret_cast<const xmlNode*>(attribute));
}

// Element and attribute names with their prefix, as the document writes them.
std::string QualifiedName(const xmlNode* node)
{
    std::string name;
    if (node->ns != nullptr && node->ns->prefix != nullptr) {
        name = reinterpret_cast<const char*>(node->ns->prefix);
        name += ':';
    }
    if (node->name != nullptr)
        name += reinterpret_cast<const char*>(node->name);
    return name;
}

std::string QualifiedName(const xmlAttr* attribute)
{
    return QualifiedName(reinterpret_cast<const xmlNode*>(attribute));
}

// Whether the element's name with its prefix is the wanted one, without building it: the
// search runs over every element of large documents.
bool HasQualifiedName(const xmlNode* node, std::string_view wanted)
{
    std::string_view local = wanted;
    if (node->ns != nullptr && node->ns->prefix != nullptr) {
        const std::string_view prefix = reinterpret_cast<const char*>(node->ns->prefix);
        if (!local.starts_with(prefix) || local.size() <= prefix.size()
            || local[prefix.size()] != ':')
            return false;
        local.remove_prefix(prefix.size() + 1);
    }
    return node->name != nullptr && local == reinterpret_cast<const char*>(node->name);
}

bool IsAscii(UStringView text)
{
    for (const char16_t unit : text) {
        if (unit >= 0x80)
            return false;
    }
    return true;
}

// The length of the longest start of the terminated UTF-8 text that spells the ASCII units
// of the name's start, up to the name's length: a byte beyond ASCII equals no unit of it.
std::size_t AsciiMatchLength(const char* text, UStringView asciiName)
{
    std::size_t at = 0;
    while (at < asciiName.size() && text[at] != '\0'
           && static_cast<unsigned char>(text[at]) == asciiName[at])
        ++at;
    return at;
}

// HasQualifiedName for a wanted name of ASCII units, compared without a UTF-8 copy.
bool HasQualifiedAsciiName(const xmlNode* node, UStringView wanted)
{
    if (node->name == nullptr)
        return false;
    if (node->ns != nullptr && node->ns->prefix != nullptr) {
        const auto* prefix = reinterpret_cast<const char*>(node->ns->prefix);
        const std::size_t length = AsciiMatchLength(prefix, wanted);
        if (prefix[length] != '\0' || wanted.size() <= length + 1 || wanted[length] != u':')
            return false;
        wanted.remove_prefix(length + 1);
    }
    const auto* name = reinterpret_cast<const char*>(node->name);
    const std::size_t length = AsciiMatchLength(name, wanted);
    return length == wanted.size() && name[length] == '\0';
}

char16_t UpperAscii(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

// Whether the attribute's name with its prefix is the wanted one in any case, answered
// without building texts while both are ASCII, as names almost always are: imports look
// attributes up by name for every element, mostly names the element does not have, so the
// answer comes at the first letter that differs. Empty when a unit outside ASCII comes first,
// since a letter outside ASCII may upper-case to one inside.
std::optional<bool> AsciiNameMatches(const xmlAttr* attribute, UStringView wanted)
{
    std::size_t at = 0;
    // Every unit before an answer is ASCII, so the attribute's units so far are its bytes.
    const auto compare = [&](const char* part) -> std::optional<bool> {
        for (; *part != '\0'; ++part, ++at) {
            if (at == wanted.size())
                return false;  // the attribute's name is longer
            const auto byte = static_cast<unsigned char>(*part);
            if (byte >= 0x80 || wanted[at] >= 0x80)
                return std::nullopt;
            if (UpperAscii(byte) != UpperAscii(wanted[at]))
                return false;
        }
        return true;
    };
    const bool prefixed = attribute->ns != nullptr && attribute->ns->prefix != nullptr;
    const auto* first = reinterpret_cast<const unsigned char*>(
        prefixed ? reinterpret_cast<const char*>(attribute->ns->prefix)
                 : reinterpret_cast<const char*>(attribute->name));
    // Two ASCII units that differ in more than the bit between the cases differ upper-cased.
    if (first != nullptr && !wanted.empty() && (*first | wanted[0]) < 0x80
        && ((*first ^ wanted[0]) & ~0x20) != 0)
        return false;
    const char* const parts[] = {
        prefixed ? reinterpret_cast<const char*>(attribute->ns->prefix) : "", prefixed ? ":" : "",
        attribute->name != nullptr ? reinterpret_cast<const char*>(attribute->name) : ""};
    for (const char* part : parts) {
        if (const std::optional<bool> same = compare(part); !same || !*same)
            return same;
    }
    // An ASCII name has as many UTF-16 units as bytes, and upper-casing keeps the length.
    return at == wanted.size();
}

bool HasChildList(const xmlNode* node)
{
    // The children of an entity reference are the entity's own nodes, shared by every
    // reference; walks never enter them twice.
    return node->type != XML_ENTITY_REF_NODE;
}

}  // namespace

TXmlNodeType TXmlNode::NodeType() const
{
    if (FNode == nullptr)
        return NODE_INVALID;
    switch (AsXml(FNode)->type) {
    case XML_ELEMENT_NODE:
        return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE:
        return NODE_ATTRIBUTE;
    case XML_TEXT_NODE:
        return NODE_TEXT;
    case XML_CDATA_SECTION_NODE:
        return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE:
        return NODE_ENTITY_REFERENCE;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL:
        return NODE_ENTITY;
    case XML_PI_NODE:
        return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE:
        return NODE_COMMENT;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return NODE_DOCUMENT;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE:
        return NODE_DOCUMENT_TYPE;
    case XML_DOCUMENT_FRAG_NODE:
        return NODE_DOCUMENT_FRAGMENT;
    case XML_NOTATION_NODE:
        return NODE_NOTATION;
    default:
        return NODE_INVALID;
    }
}

UString TXmlNode::Name() const
{
    if (FNode == nullptr)
        return {};
    const xmlNode* node = AsXml(FNode);
    switch (node->type) {
    case XML_TEXT_NODE:
        return u"#text";
    case XML_CDATA_SECTION_NODE:
        return u"#cdata-section";
    case XML_COMMENT_NODE:
        return u"#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return u"#document";
    case XML_DOCUMENT_FRAG_NODE:
        return u"#document-fragment";
    default:
        return Utf8ToUString(QualifiedName(node));
    }
}

std::string_view TXmlNode::PlainElementNameUtf8() const
{
    if (FNode == nullptr)
        return {};
    const xmlNode* node = AsXml(FNode);
    if (node->type != XML_ELEMENT_NODE || node->name == nullptr
        || (node->ns != nullptr && node->ns->prefix != nullptr))
        return {};
    return reinterpret_cast<const char*>(node->name);
}

UString TXmlNode::Text() const
{
    if (FNode == nullptr)
        return {};
    return ContentOf(AsXml(FNode));
}

TXmlNode TXmlNode::Parent() const
{
    if (FNode == nullptr)
        return {};
    return TXmlNode(AsXml(FNode)->parent);
}

std::vector<TXmlNode> TXmlNode::ChildNodes() const
{
    std::vector<TXmlNode> children;
    for (TXmlNode child = FirstChild(); child; child = child.NextSibling())
        children.push_back(child);
    return children;
}

TXmlNode TXmlNode::FirstChild() const
{
    if (FNode == nullptr || !HasChildList(AsXml(FNode)))
        return {};
    return TXmlNode(AsXml(FNode)->children);
}

TXmlNode TXmlNode::NextSibling() const
{
    if (FNode == nullptr)
        return {};
    return TXmlNode(AsXml(FNode)->next);
}

TXmlNode TXmlNode::FirstChildElement(UStringView name) const
{
    for (TXmlNode child = FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != NODE_ELEMENT)
            continue;
        if (name.empty() || CompareTextIgnoreCase(child.Name(), name) == 0)
            return child;
    }
    return {};
}

TXmlNode TXmlNode::NextSiblingElement() const
{
    for (TXmlNode sibling = NextSibling(); sibling; sibling = sibling.NextSibling()) {
        if (sibling.NodeType() == NODE_ELEMENT)
            return sibling;
    }
    return {};
}

namespace {

// The first element from the node on among its siblings whose qualified name is the name.
// Walks look for element names of ASCII letters and digits almost always: those are compared
// with the parser's UTF-8 names as they are.
xmlNode* ElementByTagFrom(xmlNode* node, UStringView name)
{
    if (IsAscii(name)) {
        for (; node != nullptr; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && HasQualifiedAsciiName(node, name))
                return node;
        }
        return nullptr;
    }
    const std::string wanted = UStringToUtf8(name);
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && HasQualifiedName(node, wanted))
            return node;
    }
    return nullptr;
}

}  // namespace

TXmlNode TXmlNode::FirstChildElementByTag(UStringView name) const
{
    if (FNode == nullptr || !HasChildList(AsXml(FNode)))
        return {};
    return TXmlNode(ElementByTagFrom(AsXml(FNode)->children, name));
}

TXmlNode TXmlNode::NextSiblingElementByTag(UStringView name) const
{
    if (FNode == nullptr)
        return {};
    return TXmlNode(ElementByTagFrom(AsXml(FNode)->next, name));
}

bool TXmlNode::HasChildElements() const
{
    if (FNode == nullptr || !HasChildList(AsXml(FNode)))
        return false;
    for (const xmlNode* child = AsXml(FNode)->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return true;
    }
    return false;
}

std::vector<TXmlAttribute> TXmlNode::Attributes() const
{
    std::vector<TXmlAttribute> attributes;
    if (NodeType() != NODE_ELEMENT)
        return attributes;
    for (xmlAttr* attribute = AsXml(FNode)->properties; attribute != nullptr;
         attribute = attribute->next) {
        attributes.push_back({Utf8ToUString(QualifiedName(attribute)), AttributeValue(attribute)});
    }
    return attributes;
}

std::optional<UString> TXmlNode::Attribute(UStringView name) const
{
    if (NodeType() != NODE_ELEMENT)
        return std::nullopt;
    for (xmlAttr* attribute = AsXml(FNode)->properties; attribute != nullptr;
         attribute = attribute->next) {
        const std::optional<bool> ascii = AsciiNameMatches(attribute, name);
        if (ascii ? *ascii
                  : CompareTextIgnoreCase(Utf8ToUString(QualifiedName(attribute)), name) == 0)
            return AttributeValue(attribute);
    }
    return std::nullopt;
}

std::vector<TXmlNode> TXmlNode::DescendantsByTag(UStringView name) const
{
    std::vector<TXmlNode> found;
    if (FNode == nullptr)
        return found;
    const std::string wanted = UStringToUtf8(name);
    // Preorder without recursion: the parser limits nesting, but a walk should not depend
    // on that for its stack.
    xmlNode* const top = AsXml(FNode);
    xmlNode* node = HasChildList(top) ? top->children : nullptr;
    while (node != nullptr) {
        // The walk runs after the whole document was parsed, when its first nodes have left
        // the cache; asking for the sibling early overlaps its miss with the subtree's.
        __builtin_prefetch(node->next);
        if (node->type == XML_ELEMENT_NODE && HasQualifiedName(node, wanted))
            found.push_back(TXmlNode(node));
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == top)
                node = nullptr;
        }
        if (node != nullptr)
            node = node->next;
    }
    return found;
}

UString TXmlNode::Xml() const
{
    if (FNode == nullptr)
        return {};
    xmlNode* node = AsXml(FNode);
    xmlBuffer* buffer = xmlBufferCreate();
    if (buffer == nullptr)
        return {};
    // Written through an output buffer in UTF-8, so characters beyond ASCII stay characters
    // instead of becoming character references.
    xmlOutputBuffer* output = xmlOutputBufferCreateBuffer(buffer, nullptr);
    UString text;
    if (output != nullptr) {
        // Attribute values of a document without a declared encoding would still be written
        // as references; for the dump the document counts as UTF-8, which it is in memory.
        xmlDoc* doc = node->doc;
        const xmlChar* savedEncoding = doc != nullptr ? doc->encoding : nullptr;
        static const xmlChar utf8[] = "UTF-8";
        if (doc != nullptr && savedEncoding == nullptr)
            doc->encoding = utf8;
        xmlNodeDumpOutput(output, doc, node, 0, 0, "UTF-8");
        if (doc != nullptr)
            doc->encoding = savedEncoding;
        xmlOutputBufferClose(output);
        text = FromXml(xmlBufferContent(buffer));
    }
    xmlBufferFree(buffer);
    return text;
}

UString TXmlNode::DocumentFile() const
{
    if (FNode == nullptr || AsXml(FNode)->doc == nullptr)
        return {};
    return FromXml(AsXml(FNode)->doc->URL);
}

std::vector<TXmlNode> TXmlNode::AttributeNodes() const
{
    std::vector<TXmlNode> attributes;
    if (NodeType() != NODE_ELEMENT)
        return attributes;
    for (xmlAttr* attribute = AsXml(FNode)->properties; attribute != nullptr;
         attribute = attribute->next)
        attributes.push_back(TXmlNode(attribute));
    return attributes;
}

TXmlNode TXmlNode::SelectSingleNode(UStringView xpath) const
{
    if (FNode == nullptr || AsXml(FNode)->doc == nullptr)
        return {};
    xmlXPathContext* context = xmlXPathNewContext(AsXml(FNode)->doc);
    if (context == nullptr)
        return {};
    // Prefixes declared in scope of the node count for the expression too.
    for (xmlNode* scope = AsXml(FNode); scope != nullptr && scope->type == XML_ELEMENT_NODE;
         scope = scope->parent)
        for (xmlNs* ns = scope->nsDef; ns != nullptr; ns = ns->next)
            if (ns->prefix != nullptr && xmlXPathNsLookup(context, ns->prefix) == nullptr)
                xmlXPathRegisterNs(context, ns->prefix, ns->href);
    context->node = AsXml(FNode);
    const std::string expression = UStringToUtf8(xpath);
    // A failed compile answers no node; its message goes nowhere.
    context->error = [](void*, xmlErrorPtr) {};
    xmlXPathObject* result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    TXmlNode found;
    if (result != nullptr && result->type == XPATH_NODESET && result->nodesetval != nullptr
        && result->nodesetval->nodeNr > 0)
        found = TXmlNode(result->nodesetval->nodeTab[0]);
    if (result != nullptr)
        xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return found;
}

void TXmlNode::SetText(UStringView text)
{
    if (FNode == nullptr)
        return;
    xmlNode* node = AsXml(FNode);
    const std::string utf8 = UStringToUtf8(text);
    const auto* content = reinterpret_cast<const xmlChar*>(utf8.c_str());
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        RemoveChildNodes();
        if (!utf8.empty()) {
            xmlNode* child = xmlNewDocTextLen(node->doc, content, static_cast<int>(utf8.size()));
            if (child != nullptr && xmlAddChild(node, child) == nullptr)
                xmlFreeNode(child);
        }
        break;
    case XML_COMMENT_NODE:
        if (!IsCommentText(utf8))
            return;
        xmlNodeSetContentLen(node, content, static_cast<int>(utf8.size()));
        break;
    case XML_PI_NODE:
        if (!IsInstructionText(utf8))
            return;
        xmlNodeSetContentLen(node, content, static_cast<int>(utf8.size()));
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        // Plain content: these nodes keep their text as it is, without entity parsing.
        xmlNodeSetContentLen(node, content, static_cast<int>(utf8.size()));
        break;
    default:
        break;
    }
}

void TXmlNode::RemoveChildNodes()
{
    if (FNode == nullptr || !HasChildList(AsXml(FNode)))
        return;
    xmlNode* node = AsXml(FNode);
    if (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE)
        return;
    xmlNode* child = node->children;
    while (child != nullptr) {
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
}

void TXmlNode::SetAttribute(UStringView name, UStringView value)
{
    if (NodeType() != NODE_ELEMENT)
        return;
    const std::string utf8Name = UStringToUtf8(name);
    if (!IsXmlName(utf8Name))
        return;
    const std::string utf8Value = UStringToUtf8(value);
    // xmlSetProp takes the value as text: markup in it is escaped when written.
    xmlSetProp(AsXml(FNode), reinterpret_cast<const xmlChar*>(utf8Name.c_str()),
               reinterpret_cast<const xmlChar*>(utf8Value.c_str()));
}

TXmlNode TXmlNode::AppendChild(TXmlNode child)
{
    if (FNode == nullptr || child.FNode == nullptr)
        return {};
    const xmlElementType type = AsXml(child.FNode)->type;
    if (AsXml(FNode)->type == XML_DOCUMENT_NODE
        && (type == XML_ELEMENT_NODE || type == XML_TEXT_NODE || type == XML_CDATA_SECTION_NODE)) {
        xmlFreeNode(AsXml(child.FNode));
        return {};
    }
    return TXmlNode(xmlAddChild(AsXml(FNode), AsXml(child.FNode)));
}

TXmlNode TXmlNode::InsertBefore(TXmlNode child)
{
    if (FNode == nullptr || child.FNode == nullptr)
        return {};
    xmlNode* parent = AsXml(FNode)->parent;
    const xmlElementType type = AsXml(child.FNode)->type;
    // A document holds one element and no text: such a node is refused, and freed.
    if (parent == nullptr
        || (parent->type == XML_DOCUMENT_NODE
            && (type == XML_ELEMENT_NODE || type == XML_TEXT_NODE
                || type == XML_CDATA_SECTION_NODE))) {
        xmlFreeNode(AsXml(child.FNode));
        return {};
    }
    return TXmlNode(xmlAddPrevSibling(AsXml(FNode), AsXml(child.FNode)));
}

}  // namespace Platform::Xml
