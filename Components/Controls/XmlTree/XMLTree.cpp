/*
 * Shows a DOM document as a tree whose nodes carry no data but the number of a record in FRecords.
 * Load makes the records of the top level; the tree then calls OnInitChildren and OnInitNode as
 * nodes open, and AddChildren appends one unbroken run of records for each opened node. Cell text,
 * hints, pictures and edits find the DOM node through RecordOf. Edits change the DOM first or
 * reset the tree node first, as their order of freeing demands, and a running sliced expand is
 * stopped before tree nodes go. Namespace prefixes can be declared on the text before parsing and
 * are taken out again when text is handed back.
 */
#include <Components/Controls/XmlTree/ShownDocumentParse.h>
#include <Components/Controls/XmlTree/XMLTree.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <map>

namespace Xmltree {

using Platform::Trim;
using Platform::UStringView;
using Platform::Xml::TXmlNodeType;
namespace Xml = Platform::Xml;

namespace {

// Offer hides xmlns attributes with this value, and PreprocessXml matches it as the eight
// characters ="dummy", so a change here must be made there too.
constexpr UStringView DummyUri = u"dummy";
constexpr UStringView VersionDeclaration = u"<?xml version=\"1.0\"?>";
// Bounds how often Offer asks again when a handler answers a negative type; after eight such
// answers the node is left out.
constexpr int RetryLimit = 8;

// The document element gets ntDocumentLevel before its content is looked at, so its value cell is
// not editable even when it holds plain text, unless a handler gives it another type.
int TypeOf(TXmlNode node)
{
    switch (node.NodeType()) {
    case Xml::NODE_PROCESSING_INSTRUCTION:
    case Xml::NODE_DOCUMENT:
        return ntDocumentLevel;
    case Xml::NODE_ELEMENT:
        if (node.Parent().NodeType() == Xml::NODE_DOCUMENT)
            return ntDocumentLevel;
        return node.HasChildElements() ? ntElement : ntLeafElement;
    case Xml::NODE_COMMENT:
        return ntComment;
    case Xml::NODE_TEXT:
    case Xml::NODE_CDATA_SECTION:
        return ntText;
    case Xml::NODE_ATTRIBUTE:
        return ntAttribute;
    default:
        return ntOther;
    }
}

// Attributes, texts and comments hold no child nodes of the tree.
bool CanHoldChildren(TXmlNode node)
{
    switch (node.NodeType()) {
    case Xml::NODE_ATTRIBUTE:
    case Xml::NODE_TEXT:
    case Xml::NODE_CDATA_SECTION:
    case Xml::NODE_COMMENT:
    case Xml::NODE_INVALID:
        return false;
    default:
        return true;
    }
}

// name="value" as the document writes it.
UString AttributeXml(TXmlNode attribute)
{
    return Trim(attribute.Xml());
}

// The leading space belongs to the declaration: prefix x gives a space and then xmlns:x="dummy".
// GetXmlStr searches for exactly this form, so writing and removing must share it.
UString DeclarationOf(const UString& prefix)
{
    return UString(u" xmlns:") + prefix + u"=\"" + UString(DummyUri) + u"\"";
}

}  // namespace

// A negative column, meaning no particular column, counts as the main one.
bool TXMLTree::IsMainColumn(TColumnIndex column)
{
    return column <= 0;
}

TXMLTree::TXMLTree(QWidget* parent)
    : TVTFilterableStringTree(parent)
{
    // Node data is a single record number; 0 means that no record has been assigned yet.
    SetNodeDataSize(sizeof(std::uint32_t));
    DefaultText = u"\u00FF";
    AddColumn(u"Tree", 150);
    AddColumn(u"Value", 150);
    header()->setStretchLastSection(true);
    setRootIsDecorated(true);
    setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
    InitEvents();
}

TXMLTree::~TXMLTree() = default;

// Numbers start at 1, so number 13 is FRecords[12]. Zero and numbers past the end answer null,
// which callers must expect. FRecords is a deque filled at its end, so a returned pointer stays
// valid while child records are added, but not after the records are cleared.
PNodeData TXMLTree::RecordOf(PVirtualNode node)
{
    const auto* index = static_cast<const std::uint32_t*>(GetNodeData(node));
    if (index == nullptr || *index == 0 || *index > FRecords.size())
        return nullptr;
    return &FRecords[*index - 1];
}

PNodeData TXMLTree::GetData(PVirtualNode node)
{
    return RecordOf(node);
}

void TXMLTree::DoCheckNode(PVirtualNode node, TXmlNode& xmlNode, bool& add, int& nodeType)
{
    if (OnCheckNode)
        OnCheckNode(this, node, xmlNode, nodeType, add);
}

// Appends at most one record. The handler gets the node by reference and may replace it, so type
// and default answer are worked out afresh on each attempt; the path remains the one of the node
// first offered.
void TXMLTree::Offer(TXmlNode xmlNode, bool attributeMode, const UString& path, PVirtualNode parent)
{
    for (int attempt = 0; attempt < RetryLimit; ++attempt) {
        if (!UseTextNodes && xmlNode.NodeType() == Xml::NODE_TEXT)
            return;
        const TXmlNodeType domType = xmlNode.NodeType();
        // Texts, CDATA sections and processing instructions start as refused, so they appear when
        // a handler sets add. Plain texts also need UseTextNodes, or the handler is not even
        // asked.
        bool add = domType == Xml::NODE_ELEMENT || domType == Xml::NODE_ATTRIBUTE
                   || domType == Xml::NODE_COMMENT;
        int type = attributeMode ? ntAttribute : TypeOf(xmlNode);
        // Declarations that PreprocessXml put in are no part of the user's document and get no
        // tree node.
        if (domType == Xml::NODE_ATTRIBUTE && xmlNode.Name().starts_with(u"xmlns")
            && xmlNode.Text() == DummyUri)
            return;
        DoCheckNode(parent, xmlNode, add, type);
        if (!add || !xmlNode)
            return;
        // A negative type asks for another round, usually with the node the handler has put in
        // place of the first.
        if (type < 0)
            continue;
        TNodeData& record = FRecords.emplace_back();
        record.XmlNode = xmlNode;
        record.XmlPath = path;
        record.NodeType = type;
        return;
    }
}

// Attributes are offered before child nodes, and NodeText relies on that order. The run must stay
// unbroken, so a handler must not cause another node's children to be made during these loops.
// Opening a node again after a reset appends a new run; the old records stay until Load or Clear.
std::uint32_t TXMLTree::AddChildren(PVirtualNode treeNode, PNodeData parent, TXmlNode xmlNode)
{
    std::uint32_t count = 0;
    const auto base = static_cast<std::uint32_t>(FRecords.size());
    if (CanHoldChildren(xmlNode)) {
        InAddChildren = true;
        const UString prefix = parent != nullptr ? parent->XmlPath + u"/" : UString();
        for (TXmlNode attribute : xmlNode.AttributeNodes())
            Offer(attribute, true,
                  parent != nullptr ? prefix + u"@" + attribute.Name() : attribute.Name(),
                  treeNode);
        const std::vector<TXmlNode> children = xmlNode.ChildNodes();
        std::map<UString, int> seen;
        for (TXmlNode child : children) {
            UString segment;
            if (parent == nullptr) {
                segment = child.Name();
            } else if (child.NodeType() == Xml::NODE_ELEMENT) {
                segment = child.Name();
                if (children.size() > 1) {
                    // The first of several equal names stays bare and later ones count from 1:
                    // three item children become item, item[1] and item[2]. Upper-casing the key
                    // makes Item and item share one count.
                    const int repeat = seen[Platform::UpperCase(segment)]++;
                    if (repeat >= 1)
                        segment += Platform::Format(u"[%d]", repeat);
                }
            } else {
                // Child nodes other than elements share this segment, so two comments under one
                // parent have the same path.
                segment = u"!";
            }
            Offer(child, false, prefix + segment, treeNode);
        }
        InAddChildren = false;
        count = static_cast<std::uint32_t>(FRecords.size()) - base;
    }
    // ChildBase must be set before the tree initialises the children, as OnInitNode computes their
    // record numbers from it. A node that can hold no children gets a count of 0.
    if (parent != nullptr) {
        parent->ChildBase = base;
        parent->ChildCount = count;
        parent->ChildrenAdded = true;
    } else {
        FTopBase = base;
        FTopCount = count;
    }
    return count;
}

void TXMLTree::InitEvents()
{
    // Ties a new tree node to its record by position: with a ChildBase of 10, the child at index 2
    // stores 13, which RecordOf reads as FRecords[12]. Top-level nodes count from FTopBase.
    OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode parent, PVirtualNode node,
                        std::uint32_t& states) {
        const std::uint32_t base = parent != nullptr && RecordOf(parent) != nullptr
                                       ? RecordOf(parent)->ChildBase
                                       : FTopBase;
        *static_cast<std::uint32_t*>(GetNodeData(node)) = base + NodeIndex(node) + 1;
        PNodeData record = RecordOf(node);
        if (record == nullptr)
            return;
        // Both aeRootNodes and aeFullExpand open the top level here; deeper levels are left to the
        // user or to the sliced expand.
        if (parent == nullptr && FAutoExpand != TAutoExpand::aeDisabled)
            states |= Virtualtrees::ivsExpanded;
        // The children themselves are made when the node opens, one level at a time.
        if (MayHaveChildren(record->XmlNode))
            states |= Virtualtrees::ivsHasChildren;
    };
    OnInitChildren = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                            std::uint32_t& count) {
        PNodeData record = RecordOf(node);
        if (record == nullptr)
            return;
        // An edit may have given a leaf element its first child element, or taken it away.
        if (record->NodeType == ntLeafElement || record->NodeType == ntElement)
            record->NodeType = record->XmlNode.HasChildElements() ? ntElement : ntLeafElement;
        // The count may be 0 although the node was marked as having children, since a handler can
        // refuse them all.
        count = AddChildren(node, record, record->XmlNode);
    };
    OnGetImageIndex = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                             TColumnIndex column, bool, int& index) {
        if (IsMainColumn(column))
            if (PNodeData record = RecordOf(node))
                index = record->NodeType;
    };
    // The inline attributes of an element come and go as it opens and closes.
    connect(this, &QTreeView::expanded, this, [this] { viewport()->update(); });
    connect(this, &QTreeView::collapsed, this, [this] { viewport()->update(); });
}

// A forecast that makes no records and asks no handler, so the tree can show an expand mark
// cheaply. It may say yes for a node that turns out empty; OnInitChildren then gives the real
// count.
bool TXMLTree::MayHaveChildren(TXmlNode xmlNode) const
{
    if (!CanHoldChildren(xmlNode))
        return false;
    if (!xmlNode.AttributeNodes().empty())
        return true;
    for (TXmlNode child = xmlNode.FirstChild(); child; child = child.NextSibling()) {
        const TXmlNodeType type = child.NodeType();
        // A handler may take any node; without one only these are offered.
        if (OnCheckNode || type == Xml::NODE_ELEMENT || type == Xml::NODE_COMMENT)
            return true;
    }
    return false;
}

UString TXMLTree::NodeText(PVirtualNode node, TColumnIndex column)
{
    PNodeData record = RecordOf(node);
    if (record == nullptr)
        return DefaultText;
    const TXmlNode xml = record->XmlNode;
    if (IsMainColumn(column) && column != FValueColumn) {
        if (record->NodeType == ntComment)
            return Trim(xml.Text());
        UString text = xml.Name();
        const TXmlNodeType type = xml.NodeType();
        // A closed node shows its attributes beside its name, as in item id="7". Once open, they
        // have rows of their own and the name stands alone.
        if (!Expanded(node)
            && (type == Xml::NODE_ELEMENT || type == Xml::NODE_PROCESSING_INSTRUCTION
                || type == Xml::NODE_DOCUMENT)) {
            if (record->ChildrenAdded) {
                // Attributes lead the run, so the first record of another type ends them. Reading
                // records rather than the DOM respects what the handler refused or replaced.
                for (std::uint32_t i = 0; i < record->ChildCount; ++i) {
                    const TNodeData& child = FRecords[record->ChildBase + i];
                    if (child.NodeType != ntAttribute)
                        break;
                    text += u" " + AttributeXml(child.XmlNode);
                }
            } else {
                // Not opened yet: the attributes its children would begin with.
                for (TXmlNode attribute : xml.AttributeNodes())
                    text += u" " + AttributeXml(attribute);
            }
        }
        return text;
    }
    if (column != FValueColumn)
        return {};
    if (record->NodeType == ntComment)
        return {};
    // Without any child in the DOM there is no text to show; a text node is its own content and is
    // let through.
    if (!xml.FirstChild() && record->NodeType != ntText)
        return {};
    switch (record->NodeType) {
    case ntText:
    case ntAttribute:
    case ntLeafElement:
        return Trim(xml.Text());
    default:
        break;
    }
    // An element without child elements shows its whole text. With child elements, the loop below
    // joins just its own pieces by single spaces: a holding x, an element b and y shows "x y",
    // without the text inside b.
    if (!xml.HasChildElements())
        return Trim(xml.Text());
    UString text;
    for (TXmlNode child = xml.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != Xml::NODE_TEXT && child.NodeType() != Xml::NODE_CDATA_SECTION)
            continue;
        const UString piece = Trim(child.Text());
        if (piece.empty())
            continue;
        if (!text.empty())
            text += u' ';
        text += piece;
    }
    return text;
}

bool TXMLTree::CanEdit(PVirtualNode node, TColumnIndex column)
{
    PNodeData record = RecordOf(node);
    if (record == nullptr)
        return false;
    if (IsMainColumn(column) && column != FValueColumn)
        return record->NodeType == ntComment;
    if (column == FValueColumn)
        return record->NodeType == ntText || record->NodeType == ntAttribute
               || record->NodeType == ntLeafElement;
    return true;
}

// The handler runs last and sees the default hint, so it can replace it, empty it or supply one
// where there was none. An empty result means no hint is shown.
bool TXMLTree::DoGetHint(PVirtualNode node, TColumnIndex column, UString& hint)
{
    PNodeData record = RecordOf(node);
    if (IsMainColumn(column) && record != nullptr)
        hint = record->XmlPath;
    else
        hint = PlatformQt::FromQString(toolTip());
    if (OnGetHint)
        OnGetHint(this, node, column, hint);
    return !hint.empty();
}

void TXMLTree::NewText(PVirtualNode node, TColumnIndex column, const UString& text)
{
    PNodeData record = RecordOf(node);
    if (record == nullptr)
        return;
    const int type = record->NodeType;
    // Texts for other columns are accepted by CanEdit but have no place in the DOM, so they end
    // here.
    const bool comment = IsMainColumn(column) && column != FValueColumn && type == ntComment;
    const bool value =
        column == FValueColumn && (type == ntText || type == ntAttribute || type == ntLeafElement);
    if (!comment && !value)
        return;
    TXmlNode xml = record->XmlNode;
    // An unchanged text must not reset the node, which would throw away its open subtree for
    // nothing.
    if (text == xml.Text())
        return;
    // The tree node's children point into the DOM nodes the change frees: they go first, and
    // with them the node a sliced expand would take next.
    const bool expanded = Expanded(node);
    // Has to come before ResetNode, because the expand keeps a pointer to the node it will visit
    // next.
    StopSlicedExpand();
    ResetNode(node);
    record = RecordOf(node);
    // An emptied value loses its child nodes instead of keeping an empty text; a comment has no
    // child nodes and simply takes the empty text.
    if (text.empty() && !comment)
        xml.RemoveChildNodes();
    else
        xml.SetText(text);
    if (expanded) {
        (void)ChildCount(node);
        SetExpanded(node, true);
    }
}

// With adding, the listed prefixes are declared on the first tag; without it, they are just taken
// out. Both ways first remove the XML declaration and earlier dummy declarations, since declaring
// a prefix twice on one tag is not well-formed. With no prefix list the text passes unchanged.
UString TXMLTree::PreprocessXml(const UString& source, bool adding) const
{
    if (FXmlNamespaces == nullptr)
        return source;
    UString text = source;
    std::size_t a = text.find(u'>');
    // A first > that follows ? closes the XML declaration, which is dropped along with the white
    // space after it. The search then moves on to the end of the next tag.
    if (a != UString::npos && a > 0 && text[a - 1] == u'?') {
        std::size_t end = a + 1;
        while (end < text.size() && text[end] <= 32)
            ++end;
        text.erase(0, end);
        a = text.find(u'>');
    }
    // Each turn removes one dummy declaration and finds the tag end anew, since erasing shifts it.
    // In <a xmlns:x="dummy"> the declaration starts at 2 and its = is at 10, so 10 + 8 - 2 = 16
    // characters go and <a> remains. A declaration with another URI ends the loop.
    while (a != UString::npos && a > 2) {
        std::size_t tagEnd = text[a - 1] == u'/' ? a - 1 : a;
        const std::size_t i = text.find(u" xmlns:");
        if (i == UString::npos || i > tagEnd)
            break;
        const std::size_t j = text.find_first_of(u" \"=", i + 7);
        if (j == UString::npos || text.compare(j, 8, u"=\"dummy\"") != 0)
            break;
        text.erase(i, j + 8 - i);
        a = text.find(u'>');
    }
    if (adding && a != UString::npos && a >= 1) {
        // The insertion point lies before the slash of an empty tag: with prefix x, <x:a/> becomes
        // <x:a xmlns:x="dummy"/>, on the line after the version declaration.
        const std::size_t tagEnd = text[a - 1] == u'/' ? a - 1 : a;
        UString result = UString(VersionDeclaration) + u"\r\n" + text.substr(0, tagEnd);
        for (const UString& prefix : *FXmlNamespaces)
            result += DeclarationOf(Trim(prefix));
        result += text.substr(tagEnd);
        return result;
    }
    return text;
}

std::shared_ptr<TXmlDocument> TXMLTree::ParseXml(const UString& newXml)
{
    if (newXml.empty())
        return nullptr;
    UString text = PreprocessXml(newXml, true);
    // The text is handed over as UTF-8 whatever its declaration named, so the declaration
    // keeps its version only (on its own line, so line numbers stay).
    if (FXmlNamespaces == nullptr && text.starts_with(u"<?xml")) {
        const std::size_t end = text.find(u"?>");
        // A declaration that runs over several lines is left alone, as replacing it by one line
        // would shift the line numbers.
        if (end != UString::npos && text.substr(0, end).find(u'\n') == UString::npos)
            text.replace(0, end + 2, VersionDeclaration);
    }
    // Parsing goes into a new document, so a failure leaves the shown one untouched.
    auto document = std::make_shared<TXmlDocument>();
    if (!LoadShownDocument(*document, Platform::UStringToUtf8(text))) {
        const Xml::TParseError& error = document->ParseError();
        FLastParseErrorPos = QPoint(error.LinePos - 1, error.Line - 2);
        FLastParseErrorCode = error.ErrorCode;
        throw Platform::Exception(Platform::Format(u"Parse Error: %s(Line: %d, Pos: %d)",
                                                   error.Reason, error.Line, error.LinePos));
    }
    return document;
}

// While a prefix list exists, the result comes without its XML declaration, because PreprocessXml
// drops that too.
UString TXMLTree::Xml() const
{
    if (FXmlDoc == nullptr)
        return {};
    return PreprocessXml(FXmlDoc->Xml(), false);
}

void TXMLTree::SetXml(const UString& xml)
{
    // ParseXml comes first, so its exception arrives before the tree is touched. An empty text
    // gives a null document, which clears the tree.
    SetXmlDoc(ParseXml(xml));
}

std::shared_ptr<TXmlDocument> TXMLTree::XmlDoc()
{
    // The empty document is stored without building any tree nodes, and from then on Cleared()
    // answers false.
    if (FXmlDoc == nullptr)
        FXmlDoc = std::make_shared<TXmlDocument>();
    return FXmlDoc;
}

void TXMLTree::SetXmlDoc(std::shared_ptr<TXmlDocument> document)
{
    Load(std::move(document));
}

void TXMLTree::Load(std::shared_ptr<TXmlDocument> document)
{
    if (document == nullptr) {
        Clear();
        return;
    }
    StopSlicedExpand();
    const bool hadDocument = FXmlDoc != nullptr;
    BeginUpdate();
    // The state is saved by path and therefore has to be read while the old nodes and records
    // still exist.
    if (hadDocument)
        ExpandedStateSave();
    // The base class is named on purpose: this class's own Clear would also drop the document.
    // Tree nodes go before the records their numbers refer to.
    TVirtualStringTree::Clear();
    FRecords.clear();
    FXmlDoc = std::move(document);
    const TXmlNode top = HideDocumentElement ? FXmlDoc->DocumentElement() : FXmlDoc->AsNode();
    // Fills FTopBase and FTopCount, which SetRootNodeCount and the initialising of the top-level
    // nodes depend on.
    AddChildren(nullptr, nullptr, top);
    SetRootNodeCount(FTopCount);
    // The open top-level nodes need their child lists now, so the view opens them.
    for (PVirtualNode node = GetFirst(); node != nullptr; node = GetNextSibling(node))
        if (Expanded(node))
            (void)GetFirstChild(node);
    EndUpdate();
    // A document that replaces another takes over the saved state; a full expand starts just for a
    // first document or one loaded after Clear.
    if (hadDocument) {
        ExpandedStateRestore();
        ExpandedStateClear();
    } else if (FAutoExpand == TAutoExpand::aeFullExpand) {
        FullExpandSliced();
    }
}

// Columns, options, the prefix list and the last parse error survive; Load ends up here for a null
// document.
void TXMLTree::Clear()
{
    StopSlicedExpand();
    FXmlDoc.reset();
    TVirtualStringTree::Clear();
    FRecords.clear();
    FTopBase = 0;
    FTopCount = 0;
}

std::vector<UString>& TXMLTree::XmlNamespaces()
{
    // Merely asking for the list creates it, and even an empty list switches PreprocessXml on.
    // SetXmlNamespaces with null or an empty list switches it off again.
    if (FXmlNamespaces == nullptr)
        FXmlNamespaces = std::make_unique<std::vector<UString>>();
    return *FXmlNamespaces;
}

void TXMLTree::SetXmlNamespaces(const std::vector<UString>* prefixes)
{
    if (prefixes != nullptr && !prefixes->empty())
        FXmlNamespaces = std::make_unique<std::vector<UString>>(*prefixes);
    else
        FXmlNamespaces.reset();
}

void TXMLTree::SetValueColumn(int column)
{
    if (column == MainColumn())
        return;
    // Negative columns are all stored as -2, so that column -1 still counts as the main column in
    // NodeText and does not match the value column.
    FValueColumn = column < 0 ? -2 : column;
}

void TXMLTree::SetAutoExpand(TAutoExpand value)
{
    if (value == FAutoExpand)
        return;
    const TAutoExpand old = FAutoExpand;
    FAutoExpand = value;
    // Two changes act at once: from full expand to disabled closes the open visible nodes, and a
    // switch to full expand starts one. Other changes affect nodes initialised later.
    if (old == TAutoExpand::aeFullExpand && value == TAutoExpand::aeDisabled) {
        StopSlicedExpand();
        // The open nodes are all found first: closing a parent would hide its open children.
        std::vector<PVirtualNode> open;
        for (PVirtualNode node = GetFirstVisible(); node != nullptr; node = GetNextVisible(node))
            if (Expanded(node))
                open.push_back(node);
        BeginUpdate();
        for (PVirtualNode node : open)
            SetExpanded(node, false);
        EndUpdate();
    } else if (value == TAutoExpand::aeFullExpand) {
        FullExpandSliced();
    }
}

void TXMLTree::SetGridMode(TGridMode mode)
{
    FGridMode = mode;
    // Custom mode keeps the grid lines as they were last set.
    if (mode == TGridMode::gmCustom)
        return;
    FGridLines = mode != TGridMode::gmNoGrid;
    if (mode == TGridMode::gmBands)
        setRootIsDecorated(true);
    viewport()->update();
}

UString TXMLTree::GetXmlStr(TXmlNode xmlNode) const
{
    UString text = xmlNode.Xml();
    if (FXmlNamespaces == nullptr)
        return text;
    // Unlike PreprocessXml, this searches the whole text, not just the first tag. The search
    // resumes where the erased piece stood, so declarations directly behind one another are all
    // found.
    for (const UString& prefix : *FXmlNamespaces) {
        const UString declaration = DeclarationOf(Trim(prefix));
        for (std::size_t at = text.find(declaration); at != UString::npos;
             at = text.find(declaration, at))
            text.erase(at, declaration.size());
    }
    return text;
}

// Builds the path from the node upwards, stopping below the document. For the attribute id on the
// second i in r, it starts as @id, grows to i[1]/@id and ends as r/i[1]/@id; the number counts
// earlier siblings of the same name.
UString TXMLTree::GetXmlPath(TXmlNode xmlNode)
{
    UString path;
    TXmlNode node = xmlNode;
    if (node.NodeType() == Xml::NODE_ATTRIBUTE) {
        path = u"@" + node.Name();
        node = node.Parent();
    }
    while (node && node.NodeType() != Xml::NODE_DOCUMENT) {
        UString segment = node.Name();
        if (node.NodeType() == Xml::NODE_ELEMENT) {
            int earlier = 0;
            for (TXmlNode sibling = node.Parent().FirstChild(); sibling && !(sibling == node);
                 sibling = sibling.NextSibling())
                if (sibling.NodeType() == Xml::NODE_ELEMENT && sibling.Name() == segment)
                    ++earlier;
            if (earlier >= 1)
                segment += Platform::Format(u"[%d]", earlier);
        }
        path = path.empty() ? segment : segment + u"/" + path;
        node = node.Parent();
    }
    return path;
}

void TXMLTree::RefreshNode(PVirtualNode node, bool parent)
{
    // No node means the whole tree; Load then saves and restores the expansion state itself.
    if (node == nullptr) {
        if (FXmlDoc != nullptr)
            Load(FXmlDoc);
        return;
    }
    StopSlicedExpand();
    ExpandedStateSave();
    // The current node may lie in the subtree about to be made again, so the view lets go of it
    // first.
    selectionModel()->clearCurrentIndex();
    // A top-level node has no parent node and is made again itself.
    if (parent && NodeParent(node) != nullptr)
        node = NodeParent(node);
    BeginUpdate();
    ResetNode(node);
    EndUpdate();
    ExpandedStateRestore();
    ExpandedStateClear();
}

void TXMLTree::NewNode(PVirtualNode node,
                       int newNodeType,
                       UString name,
                       const UString& value,
                       bool before,
                       bool addBreak,
                       TXmlNode xmlNode)
{
    // A DOM node given by the caller wins over the one behind the tree node.
    if (!xmlNode)
        if (PNodeData record = RecordOf(node))
            xmlNode = record->XmlNode;
    if (!xmlNode || FXmlDoc == nullptr)
        return;
    // Attributes are set by name on the element, so neither a position nor a line break after them
    // applies.
    if (newNodeType == ntAttribute) {
        before = false;
        addBreak = false;
    }
    // A new element has no child elements yet, so both element types take the same way.
    if (newNodeType == ntElement)
        newNodeType = ntLeafElement;
    if ((newNodeType == ntAttribute || newNodeType == ntLeafElement) && name.empty()) {
        const UString word = newNodeType == ntAttribute ? u"Attribute" : u"Element";
        bool ok = false;
        if (OnInputQuery) {
            ok = OnInputQuery(u"Create new " + word,
                              u"Please enter the name for this " + word + u":", name);
        } else {
            const QString text = QInputDialog::getText(
                this, PlatformQt::ToQString(u"Create new " + word),
                PlatformQt::ToQString(u"Please enter the name for this " + word + u":"),
                QLineEdit::Normal, QString(), &ok);
            name = PlatformQt::FromQString(text);
        }
        if (!ok || name.empty())
            return;
    }
    // The flag also decides the parent: with before, the new node becomes a sibling ahead of
    // xmlNode; otherwise it becomes its last child.
    const auto place = [&](TXmlNode created) {
        if (before)
            xmlNode.InsertBefore(created);
        else
            xmlNode.AppendChild(created);
    };
    switch (newNodeType) {
    case ntComment:
        place(FXmlDoc->CreateComment(value));
        break;
    case ntText:
        place(FXmlDoc->CreateTextNode(value));
        break;
    case ntLeafElement: {
        TXmlNode element = FXmlDoc->CreateElement(name);
        if (!value.empty())
            element.SetText(value);
        place(element);
        break;
    }
    case ntAttribute:
        xmlNode.SetAttribute(name, value);
        break;
    default:
        return;
    }
    // Placed by the same rule after the new node, so with before the break lands between the new
    // node and xmlNode.
    if (addBreak)
        place(FXmlDoc->CreateTextNode(u"\r\n"));
    // Opened ahead of the refresh, so that the saved state has the node open and the new child
    // comes into view.
    if (!before && node != nullptr)
        SetExpanded(node, true);
    // The parent's subtree is made again because a node placed before this one is its sibling.
    // With no tree node, the whole document is loaded anew.
    RefreshNode(node, true);
}

void TXMLTree::CopyToClipboard()
{
    // Goes through GetXmlStr so that the dummy declarations stay out of the copied text; without a
    // record the clipboard keeps its content.
    if (PNodeData record = RecordOf(FocusedNode()))
        QGuiApplication::clipboard()->setText(PlatformQt::ToQString(GetXmlStr(record->XmlNode)));
}

}  // namespace Xmltree
