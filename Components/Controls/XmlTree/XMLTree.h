#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Xml/XmlDocument.h>

#include <QColor>
#include <QPoint>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Xmltree {

using Platform::UString;
using Platform::Xml::TXmlDocument;
using Platform::Xml::TXmlNode;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;

/// What a tree node shows of its DOM node; the type is also the node's picture.
enum TXmlTreeNodeType : std::int32_t
{
    ntOther = 0,
    ntDocumentLevel = 1,
    ntComment = 2,
    ntText = 3,
    ntAttribute = 4,
    ntLeafElement = 5,
    ntElement = 6,
};

enum class TAutoExpand
{
    aeDisabled,
    aeRootNodes,
    aeFullExpand,
};

enum class TGridMode
{
    gmCustom,
    gmNoGrid,
    gmNormal,
    gmBands,
};

/// What a tree node knows of its DOM node. The children's records follow each other, so a
/// node finds its children's records from the first one and the count.
struct TNodeData
{
    TXmlNode XmlNode;
    UString XmlPath;
    std::int32_t NodeType = ntOther;
    std::uint32_t ChildBase = 0;
    std::uint32_t ChildCount = 0;
    bool ChildrenAdded = false;
};
using PNodeData = TNodeData*;

/// Which nodes the user had collapsed, and where the view stood, by path.
struct TExpandedState
{
    std::vector<UString> List;
    bool InUse = false;
    UString TopPath;
    UString FocPath;
    PVirtualNode TopFound = nullptr;
    PVirtualNode FocFound = nullptr;
};

class TXMLTree;

using TCheckNodeEvent = std::function<void(
    TXMLTree* sender, PVirtualNode node, TXmlNode& newXmlNode, int& newNodeType, bool& add)>;
using TGetBackColorEvent = std::function<void(
    TXMLTree* sender, PVirtualNode parentNode, TXmlNode xmlNode, int nodeType, QColor& color)>;
using TGetBackColorEventSimple =
    std::function<void(TXMLTree* sender, PVirtualNode parentNode, int nodeType, QColor& color)>;
/// Asks the user for a text: false when cancelled.
using TInputQueryEvent =
    std::function<bool(const UString& caption, const UString& prompt, UString& value)>;

/// An XML document as a two-column tree: names in the main column, texts in the value
/// column. Tree nodes are made level by level as the user opens them, so a large document
/// shows at once. Documents are read without DTDs or external entities. Main thread only.
class TXMLTree : public Vtfilterablestringtree::TVTFilterableStringTree
{
public:
    explicit TXMLTree(QWidget* parent = nullptr);
    ~TXMLTree() override;

    TCheckNodeEvent OnCheckNode;
    TGetBackColorEvent OnGetBackColor;
    TGetBackColorEventSimple OnGetBackColorSimple;
    /// May change a cell's hint: the node's path in the main column, the tree's hint elsewhere.
    std::function<void(TXMLTree* sender, PVirtualNode node, TColumnIndex column, UString& hint)>
        OnGetHint;
    /// The name question of NewNode; a text dialog when not set.
    TInputQueryEvent OnInputQuery;

    /// The document as text, the namespace declarations of XmlNamespaces taken out; empty
    /// when cleared. Writing parses the text and shows it; on a parse error the exception
    /// leaves the shown document as it was.
    UString Xml() const;
    void SetXml(const UString& xml);
    /// The shown document; an empty one is made when there is none.
    std::shared_ptr<TXmlDocument> XmlDoc();
    /// Shows the document, keeping which nodes were collapsed and where the view stood.
    void SetXmlDoc(std::shared_ptr<TXmlDocument> document);
    bool Cleared() const { return FXmlDoc == nullptr; }

    /// Prefixes declared with the URI "dummy" before parsing, so fragments may use them.
    std::vector<UString>& XmlNamespaces();
    void SetXmlNamespaces(const std::vector<UString>* prefixes);
    bool HasXmlNamespaces() const { return FXmlNamespaces != nullptr; }

    int ValueColumn() const { return FValueColumn; }
    void SetValueColumn(int column);
    TAutoExpand AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(TAutoExpand value);
    TGridMode GridMode() const { return FGridMode; }
    void SetGridMode(TGridMode mode);
    /// Whether rows and columns are parted by grid lines (all modes but gmNoGrid).
    bool GridLines() const { return FGridLines; }
    bool UseTextNodes = false;
    bool HideDocumentElement = false;

    QPoint LastParseErrorPos() const { return FLastParseErrorPos; }
    std::int32_t LastParseErrorCode() const { return FLastParseErrorCode; }

    /// Parses the text into a new document; null for an empty text. Raises
    /// Platform::Exception "Parse Error: ..." on a parse error.
    std::shared_ptr<TXmlDocument> ParseXml(const UString& newXml);
    PNodeData GetData(PVirtualNode node);
    /// The node's XML text without the injected namespace declarations.
    UString GetXmlStr(TXmlNode xmlNode) const;
    /// The path of a DOM node in the form of the tree nodes' paths.
    static UString GetXmlPath(TXmlNode xmlNode);
    PVirtualNode FindNode(TXmlNode xmlNode, bool doInit, bool doExpand);
    PVirtualNode FindNode(const UString& queryString, bool doInit, bool doExpand);

    void ExpandedStateClear();
    void ExpandedStateSave();
    void ExpandedStateRestore();
    const TExpandedState& ExpandedState() const { return FExpandedState; }

    /// Makes the node's subtree again from the DOM, keeping the expansion state; with
    /// parent, its parent's subtree.
    void RefreshNode(PVirtualNode node, bool parent);
    /// Creates a DOM node at the tree node (its DOM node, or the one given): a comment (2),
    /// text (3), attribute (4) or element (5, 6). Without a name the user is asked for one.
    void NewNode(PVirtualNode node,
                 int newNodeType,
                 UString name,
                 const UString& value,
                 bool before,
                 bool addBreak,
                 TXmlNode xmlNode = {});
    void Clear();

    /// Whether the cell may be edited in place: comments in the main column; texts,
    /// attributes and leaf elements in the value column; other columns are free.
    bool CanEdit(PVirtualNode node, TColumnIndex column);
    /// Expands every node, a slice of nodes per main-loop turn, so a large document never
    /// blocks the main thread for long.
    void FullExpandSliced(std::uint32_t nodesPerSlice = 2000);
    bool FullExpandRunning() const { return FExpandGeneration != 0 && FExpandNext != nullptr; }
    /// Copies the focused node's XML text to the clipboard.
    void CopyToClipboard();
    /// The node at the top of the view.
    PVirtualNode TopNode();
    /// How many node records were made since the document was shown.
    std::size_t RecordCount() const { return FRecords.size(); }

    /// The background of the node: from its type, else the tree's own colour; the events
    /// may change it.
    virtual void GetBackColor(PVirtualNode node, QColor& color);

    static constexpr std::uint32_t TreeColor = 0xFFFFFF;

protected:
    /// May replace the DOM node, change its type or veto the tree node.
    virtual void DoCheckNode(PVirtualNode node, TXmlNode& xmlNode, bool& add, int& nodeType);
    void DoPaintText(PVirtualNode node,
                     QPainter& painter,
                     TColumnIndex column,
                     Virtualtrees::TVSTTextType type) override;
    bool DoGetCellBackground(PVirtualNode node, TColumnIndex column, QColor& color) override;
    bool DoCanEdit(PVirtualNode node, TColumnIndex column) override
    {
        return CanEdit(node, column);
    }
    bool DoGetHint(PVirtualNode node, TColumnIndex column, UString& hint) override;
    /// The node's own text; a user's OnGetText may still change it.
    void DoGetText(PVirtualNode node,
                   TColumnIndex column,
                   Virtualtrees::TVSTTextType,
                   UString& text) override
    {
        text = NodeText(node, column);
    }
    /// After a user's OnNewText, the DOM node takes the text.
    void DoNewText(PVirtualNode node, TColumnIndex column, const UString& text) override
    {
        NewText(node, column, text);
    }
    void
    drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void drawRow(QPainter* painter,
                 const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    /// The column that shows the node itself rather than one of its values.
    static bool IsMainColumn(TColumnIndex column);
    void InitEvents();
    void Load(std::shared_ptr<TXmlDocument> document);
    /// Builds the records of the DOM node's children; answers how many.
    std::uint32_t AddChildren(PVirtualNode treeNode, PNodeData parent, TXmlNode xmlNode);
    void Offer(TXmlNode xmlNode, bool attributeMode, const UString& path, PVirtualNode parent);
    PNodeData RecordOf(PVirtualNode node);
    bool MayHaveChildren(TXmlNode xmlNode) const;
    UString PreprocessXml(const UString& text, bool adding) const;
    UString NodeText(PVirtualNode node, TColumnIndex column);
    void NewText(PVirtualNode node, TColumnIndex column, const UString& text);
    void ExpandSlice(std::uint32_t generation, std::uint32_t nodesPerSlice);
    /// Ends a sliced expand before tree nodes it may reach next are freed.
    void StopSlicedExpand();
    int MainColumn() const { return 0; }

    std::shared_ptr<TXmlDocument> FXmlDoc;
    TAutoExpand FAutoExpand = TAutoExpand::aeRootNodes;
    TGridMode FGridMode = TGridMode::gmBands;
    bool FGridLines = true;
    std::unique_ptr<std::vector<UString>> FXmlNamespaces;
    int FValueColumn = 1;
    TExpandedState FExpandedState;
    bool InAddChildren = false;
    QPoint FLastParseErrorPos;
    std::int32_t FLastParseErrorCode = 0;
    // The records of all nodes made since the last clear; node data holds an index + 1.
    std::deque<TNodeData> FRecords;
    std::uint32_t FTopBase = 0;
    std::uint32_t FTopCount = 0;
    std::uint32_t FExpandGeneration = 0;
    PVirtualNode FExpandNext = nullptr;
};

}  // namespace Xmltree
