#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Core/ObjectsList.h>

#include <QPoint>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Qxm_ctrls {

/// Shows a controller's object list in a filterable string tree. The tree stays virtual: a
/// rebuild sets the number of top-level nodes and initialises again only the nodes that exist;
/// each node is filled from the controller when the tree first needs it, into a record kept in
/// the node itself. In tree mode the visualizer remembers the open branches over rebuilds and
/// hides branches none of whose rows pass. Selections flow both ways: the user's into the
/// controller, the controller's into the nodes on every rebuild. A controller shapes the
/// tree (check boxes, lines, header and columns) through IVSTTreeView.
class TVSTVisualizer : public TVisualizerBase, public IVSTTreeView
{
public:
    using PVirtualNode = Virtualtrees::PVirtualNode;
    using TColumnIndex = Virtualtrees::TColumnIndex;

    /// The record of one node.
    struct TTreeNodeData
    {
        /// Flags value: a cell text holds a line break, so the node shows several lines.
        static constexpr std::uint8_t MultilineFlag = 2;

        /// One cell.
        struct TColumnData
        {
            /// Image flags value: the controller is asked for the image each time it is shown.
            static constexpr std::int32_t AskAgainFlag = 1;

            Platform::UString Text;
            std::int32_t ImageIndex = -1;
            std::int32_t ImageFlags = 0;
            /// Painted as stripes in the cell.
            std::deque<Platform::Ui::TColor> Colors;
            /// Background highlight 0..3; -1 for none.
            std::int32_t Highlight = -1;
        };

        std::uint8_t Flags = 0;
        /// One cell per header column, at least one.
        std::vector<TColumnData> Columns;
        /// Holds the element's edit object.
        Bo_ns::TListObject ListObject;
        /// The element's index in the controller's object list; -1 when unset.
        std::int32_t Index = -1;
        Bo_ns::TObjectsList* ChildList = nullptr;

        void Reset();
        /// The cell of a column; a negative column (a tree without header columns) is cell 0.
        /// Null beyond the cells the record has.
        TColumnData* Cell(TColumnIndex column);
        Bo_ns::IQXMEditObject* EditObject() const { return ListObject.GetEditObject(); }
    };

    TVSTVisualizer(TQXMEditControllerBase* controller,
                   Vtfilterablestringtree::TVTFilterableStringTree* tree);
    ~TVSTVisualizer() override;

    /// Gives a tree its columns: the header shows with at least one definition, columns are
    /// taken or added in order, surplus ones deleted from the last.
    static void SetHeaderColumns(Virtualtrees::TVirtualStringTree* tree,
                                 const TVSTHeaderInfo* definitions,
                                 std::int32_t count);

    void DetachController() override;
    /// Takes the controller's image list into the tree.
    void UpdateImages() override;
    /// Scrolls the node of the element into view; nothing when no node has it.
    void ShowElement(std::uint32_t index) override;
    /// Re-reads the rows of the indices; null repaints the whole tree.
    void UpdateObjects(const TECIndexSet* indices) override;
    /// Selects the nodes of the controller's selected elements and no others, without handing
    /// the change back; nodes not initialised yet take it when they are. Nothing while a view
    /// update is open: its end shows the selection.
    void UpdateSelection() override;
    void ApplyViewOptions(std::uint32_t newOptions, std::uint32_t oldOptions) override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    void DoClearView(TQXMEditControllerBase* controller) override;
    /// The number of rows the tree shows.
    std::uint32_t GetViewElementCount() override;
    Platform::Ui::TControlHandle GetControl() const override;

    // The tree's set-up for the controller; each does nothing without a tree.
    /// Whether a tree is bound: the visualizer always shows a filterable string tree.
    bool IsFilterableTree() const override;
    void BeginTreeUpdate() override;
    void EndTreeUpdate() override;
    void BeginColumnsUpdate() override;
    void EndColumnsUpdate() override;
    void SetCheckSupport(bool on) override;
    void SetTreeLines(bool on) override;
    void SetRootLines(bool on) override;
    void SetHeaderVisible(bool visible) override;
    void SetHeaderHeight(std::int32_t height) override;
    std::int32_t GetColumnCount() const override;
    /// Measured in the tree's font; 0 without a tree.
    std::int32_t GetTextWidth(Platform::UStringView text) const override;
    void SetColumn(std::int32_t column,
                   const Platform::UString& text,
                   std::int32_t width,
                   std::uint32_t options) override;
    void SetFullRowSelect(bool on) override;
    void SetTreeColor(Platform::Ui::TColor color) override;
    void RemoveColumns() override;
    void EditFirstSelected(std::int32_t column) override;

    /// Shows the children of the node (null: the top level, always in an update of its own)
    /// that pass and, for branches, have a child that shows; opens every shown one fully.
    /// Answers whether any child shows.
    bool FilterChildren(PVirtualNode node, bool ownUpdate);
    /// Makes the controller's selection that of the tree, unless a view update is open; then
    /// tells the application the focused object.
    void SetTreeSelectionToEC();

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return FTree; }
    /// The record of a node; null for one without.
    TTreeNodeData* GetNodeRecord(PVirtualNode node) const { return FNodeData.GetNodeData(node); }
    std::size_t GetRecordCount() const { return FNodeData.RecordCount(); }
    const TECIndexSet& GetExpandedIndices() const { return FExpandedIndices; }
    const TECIndexSet& GetSavedExpandedIndices() const { return FSavedExpandedIndices; }

protected:
    // The tree's events.
    void OnTreeInitNode(Virtualtrees::TVirtualStringTree* sender,
                        PVirtualNode parent,
                        PVirtualNode node,
                        std::uint32_t& initialStates);
    void OnTreeInitChildren(Virtualtrees::TVirtualStringTree* sender,
                            PVirtualNode node,
                            std::uint32_t& childCount);
    void OnTreeFreeNode(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node);
    void OnTreeGetText(Virtualtrees::TVirtualStringTree* sender,
                       PVirtualNode node,
                       TColumnIndex column,
                       Virtualtrees::TVSTTextType textType,
                       Platform::UString& text);
    void OnTreeGetImageIndex(Virtualtrees::TVirtualStringTree* sender,
                             PVirtualNode node,
                             TColumnIndex column,
                             bool selected,
                             int& index);
    void
    OnTreeExpanding(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node, bool& allowed);
    void OnTreeCollapsed(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node);
    void OnTreeChange(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node);
    void OnTreeAddToSelection(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node);
    void OnTreeEnter(Virtualtrees::TVirtualStringTree* sender);
    void OnTreeClick(Virtualtrees::TVirtualStringTree* sender);
    void OnTreeDblClick(Virtualtrees::TVirtualStringTree* sender);
    void OnTreeKeyDown(Virtualtrees::TVirtualStringTree* sender,
                       Platform::Ui::TVirtualKey& key,
                       Platform::Ui::TShiftState shift);
    void OnTreeChecked(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node);

    // Drag and drop through the controller.
    void OnTreeMouseDown(Virtualtrees::TVirtualStringTree* sender,
                         Qt::MouseButton button,
                         Platform::Ui::TShiftState shift,
                         int x,
                         int y);
    void OnTreeDragAllowed(Virtualtrees::TVirtualStringTree* sender,
                           PVirtualNode node,
                           TColumnIndex column,
                           bool& allowed);
    void TreeStartDrag(Virtualtrees::TVirtualStringTree* sender,
                       Platform::Ui::TDragControlObject*& dragObject);
    void TreeDragEnded(Virtualtrees::TVirtualStringTree* sender,
                       Platform::Ui::TControlHandle target,
                       int x,
                       int y);
    void OnTreeDragOver(Virtualtrees::TVirtualStringTree* sender,
                        Platform::Ui::TDragControlObject* source,
                        Platform::Ui::TShiftState shift,
                        Platform::Ui::TDragState state,
                        QPoint point,
                        Virtualtrees::TDropMode mode,
                        std::uint32_t& effect,
                        bool& accept);
    void OnTreeDragDrop(Virtualtrees::TVirtualStringTree* sender,
                        Platform::Ui::TDragControlObject* source,
                        const Platform::Ui::TDragDataObject* dataObject,
                        const std::vector<Platform::UString>& formats,
                        Platform::Ui::TShiftState shift,
                        QPoint point,
                        std::uint32_t& effect,
                        Virtualtrees::TDropMode mode);
    // In-place editing: a controller that offers IVSTInplaceEdit decides and describes the
    // editor, and an edit it allows holds one GUI lock until it ends.
    void OnTreeCreateEditor(Virtualtrees::TVirtualStringTree* sender,
                            PVirtualNode node,
                            TColumnIndex column,
                            std::shared_ptr<Virtualtrees::IVTEditLink>& link);
    void OnTreeEditing(Virtualtrees::TVirtualStringTree* sender,
                       PVirtualNode node,
                       TColumnIndex column,
                       bool& allowed);
    void OnEditChanged(Vtfilterablestringtree::TVTFilterableStringTree* sender,
                       PVirtualNode node,
                       TColumnIndex column,
                       QObject* editor);
    void OnEditChancel(Virtualtrees::TVirtualStringTree* sender, TColumnIndex column);
    void OnEdited(Virtualtrees::TVirtualStringTree* sender, PVirtualNode node, TColumnIndex column);
    /// Leaving the tree for another control ends an open edit, taken only under
    /// toAutoAcceptEditChange; every message then goes on to the tree's former procedure.
    void TreeWindowProc(Platform::TMessage& message);

    // Painting of the records' highlights, colour stripes and the own selection of views
    // with columns, and the controller's action rows.
    void OnTreeBeforeCellPaint(Virtualtrees::TVirtualStringTree* sender,
                               Controls::TCanvas& canvas,
                               PVirtualNode node,
                               TColumnIndex column,
                               Virtualtrees::TVTCellPaintMode mode,
                               const QRect& cellRect,
                               const QRect& contentRect);
    void OnTreeBeforeItemPaint(Virtualtrees::TVirtualStringTree* sender,
                               Controls::TCanvas& canvas,
                               PVirtualNode node,
                               const QRect& itemRect,
                               bool& customDraw);
    void OnTreeAfterItemPaint(Virtualtrees::TVirtualStringTree* sender,
                              Controls::TCanvas& canvas,
                              PVirtualNode node,
                              const QRect& itemRect);
    void OnTreeDrawText(Virtualtrees::TVirtualStringTree* sender,
                        Controls::TCanvas& canvas,
                        PVirtualNode node,
                        TColumnIndex column,
                        const Platform::UString& text,
                        const QRect& cellRect,
                        bool& defaultDraw);
    void OnTreeMeasureItem(Virtualtrees::TVirtualStringTree* sender,
                           Controls::TCanvas& canvas,
                           PVirtualNode node,
                           int& nodeHeight);

private:
    void HookTreeEvents();
    void HookDragEvents();
    void UnhookDragEvents();
    /// The first selected node in tree order; null for none.
    PVirtualNode FirstSelectedNode() const;
    /// What lies under the mouse cursor.
    Virtualtrees::THitInfo HitTestAtCursor() const;
    /// -1 without a node, the node's position without a record, else the record's index.
    std::int32_t ElementIndexOf(PVirtualNode node) const;
    static std::uint32_t NodeLevel(const Virtualtrees::TVirtualStringTree& tree, PVirtualNode node);
    void HookEditEvents();
    /// Unhooks the edit events; an edit still open is cancelled and its GUI lock released.
    void DetachEditing();
    void HookPaintEvents();
    void DetachPainting();
    /// The text and measure hooks follow view options 4 and 8.
    void ApplyPaintOptions(std::uint32_t newOptions);
    /// The controller's in-place editing; null without a controller or when it offers none.
    IVSTInplaceEdit* InplaceEdit() const;
    /// The element a node's record holds; null for a node without a record.
    Bo_ns::IQXMEditObject* EditedObject(PVirtualNode node) const;
    std::shared_ptr<Virtualtrees::IVTEditLink>
    MakeEditLink(const TInplaceEditorDesc& editor, PVirtualNode node, TColumnIndex column);

    Vtfilterablestringtree::TVTFilterableStringTree* FTree;
    /// Where the last mouse button went down on the tree (viewport), the start of a drag.
    QPoint FMouseDownPos;
    /// The elements whose nodes are open (tree mode).
    TECIndexSet FExpandedIndices;
    /// The open ones a rebuild reopens; filled when it starts, emptied when it ends.
    TECIndexSet FSavedExpandedIndices;
    /// Set while the tree takes the controller's selection, whose changes go nowhere.
    bool FShowingSelection = false;
    TVSTNodeDataContainer<TTreeNodeData> FNodeData;
    /// The tree's own message handling while the visualizer handles its messages; none yet.
    Platform::TWndMethod FOldWindowProc;
};

}  // namespace Qxm_ctrls
