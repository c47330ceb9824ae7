#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/ControlHandle.h>
#include <Platform/Ui/DragDataObject.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/VirtualKeys.h>

#include <QPixmap>
#include <QPoint>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFocusEvent;
class QDrag;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QTimer;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace Controls {
class TCanvas;
}

namespace Virtualtrees {

struct TVirtualNode;
/// Nodes are opaque to users of the tree: they keep a pointer and ask the tree about it.
using PVirtualNode = TVirtualNode*;

/// A column of the header; NoColumn addresses the single text of a tree without columns.
using TColumnIndex = int;
constexpr TColumnIndex NoColumn = -1;

enum class TVSTTextType
{
    ttNormal,
    ttStatic
};

enum class TVTUpdateState
{
    usBegin,
    usEnd
};

enum TVTSelectionOption : std::uint32_t
{
    toMultiSelect = 1,
    toFullRowSelect = 2,
    /// No rubber band: dragging from a free spot selects nothing.
    toDisableDrawSelection = 4,
    /// Any column of a row can take the focus, not only the main one.
    toExtendedFocus = 8,
};

enum TVTPaintOption : std::uint32_t
{
    toShowFilteredNodes = 1,
    /// Selected rows are painted as unselected ones (an owner paints the selection itself).
    toAlwaysHideSelection = 2,
    /// No focus rectangle around the focused cell.
    toHideFocusRect = 4,
    /// Top-level nodes get a branch column of their own (their buttons and lines).
    toShowRoot = 8,
    /// Dotted lines join each node to its parent and its siblings.
    toShowTreeLines = 16,
};

enum TVTMiscOption : std::uint32_t
{
    /// Nodes with a check type show their check box; without it no node shows one.
    toCheckSupport = 1,
};

enum TVTStringOption : std::uint32_t
{
    /// An in-place editor's text is taken when the editor loses the focus.
    toAutoAcceptEditChange = 1,
};

enum TVTHeaderOption : std::uint32_t
{
    hoVisible = 1,
};

/// Options of one header column; the tree keeps them for its owner.
using TVTColumnOptions = std::uint32_t;

enum TVTColumnOption : std::uint32_t
{
    /// A click on the column's header button is reported.
    coAllowClick = 1,
    /// The column can be dragged to another place in the header.
    coDraggable = 2,
    /// A drag over the header shows where the column would drop.
    coShowDropMark = 4,
};

enum TVTAutoOption : std::uint32_t
{
    /// The header's columns follow the tree's width in proportion.
    toAutoChangeScale = 1,
    /// Siblings are kept in the order of SortColumn and SortDirection: as nodes are added or
    /// initialised again, and when an update ends.
    toAutoSort = 2,
};

enum class TSortDirection : std::uint8_t
{
    sdAscending,
    sdDescending,
};

/// How the header buttons are drawn.
enum class TVTHeaderStyle : std::uint8_t
{
    hsThickButtons,
    hsFlatButtons,
    hsPlates,
};

/// The look of the nodes' check boxes.
enum class TCheckImageKind : std::uint8_t
{
    ckLightCheck,
    ckDarkCheck,
    ckFlat,
    ckXP,
    ckSystemDefault,
};

enum TVirtualNodeInitState : std::uint32_t
{
    ivsHasChildren = 1,
    ivsExpanded = 2,
    /// The node shows every line of its text, as tall as they need.
    ivsMultiline = 4,
    ivsDisabled = 8,
    ivsSelected = 16,
    /// Set by the tree when it initialises a node again (ReinitNode); the other bits then hold
    /// the node's current states, and each state is set or cleared by what the handler leaves.
    ivsReInit = 32,
};

/// The check box of a node; only the main column shows one.
enum TCheckType : std::uint8_t
{
    ctNone,
    ctTriStateCheckBox,
    ctCheckBox,
    ctRadioButton,
    ctButton,
};

enum TCheckState : std::uint8_t
{
    csUncheckedNormal,
    csUncheckedPressed,
    csCheckedNormal,
    csCheckedPressed,
    csMixedNormal,
    csMixedPressed,
};

enum class TDragMode
{
    dmManual,
    dmAutomatic,
};

enum class TVTDragType
{
    dtOLE,
    dtVCL,
};

/// Where a drag over the tree would drop, relative to the node under it.
enum class TDropMode
{
    dmNowhere,
    dmAbove,
    dmOnNode,
    dmBelow,
};

/// What a drop does with the data, as bits (the values of the toolkit's drop actions).
enum TDropEffect : std::uint32_t
{
    deNone = 0,
    deCopy = 1,
    deMove = 2,
    deLink = 4,
};

/// What lies under a point of the tree's viewport: a node (null for none) and its column
/// (NoColumn without columns or outside them).
struct THitInfo
{
    PVirtualNode HitNode = nullptr;
    int HitColumn = -1;
};

/// The colours the tree paints selected rows with, while it has the focus and while not.
struct TVTColors
{
    Platform::Ui::TColor FocusedSelectionColor = Platform::Ui::clHighlight;
    Platform::Ui::TColor UnfocusedSelectionColor = Platform::Ui::clBtnFace;
    Platform::Ui::TColor UnfocusedSelectionBorderColor = Platform::Ui::clBtnFace;
};

/// Why a cell is about to be painted; the tree paints only for real (cpmPaint).
enum class TVTCellPaintMode
{
    cpmPaint,
    cpmGetContentMargin,
};

/// The tree's window message when the focus leaves it, or its editor, for another control of
/// the same window.
constexpr Platform::UINT CM_EXIT = 0xB01B;

class TVirtualStringTree;
class TVirtualTreeModel;

/// The protocol of an in-place editor: the tree prepares it, asks and sets its bounds, begins
/// the edit and hands it the messages, then ends or cancels it.
class IVTEditLink
{
public:
    virtual ~IVTEditLink() = default;
    virtual bool PrepareEdit(TVirtualStringTree* tree, PVirtualNode node, TColumnIndex column) = 0;
    virtual bool BeginEdit() = 0;
    virtual bool EndEdit() = 0;
    virtual bool CancelEdit() = 0;
    virtual QRect GetBounds() const = 0;
    virtual void SetBounds(QRect rect) = 0;
    virtual void ProcessMessage(QEvent* event) = 0;
};

/// A tree over its own node store: nodes carry a data area of NodeDataSize bytes, are
/// initialised when first needed, and their texts come from OnGetText on every paint.
class TVirtualStringTree : public QTreeView
{
    friend class TVirtualTreeModel;

public:
    explicit TVirtualStringTree(QWidget* parent = nullptr);
    ~TVirtualStringTree() override;

    // Events; Sender is always the tree.
    std::function<void(
        TVirtualStringTree*, PVirtualNode, TColumnIndex, TVSTTextType, Platform::UString&)>
        OnGetText;
    std::function<void(TVirtualStringTree*, QPainter&, PVirtualNode, TColumnIndex, TVSTTextType)>
        OnPaintText;
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex)> OnFocusChanged;
    std::function<void(TVirtualStringTree*, PVirtualNode)> OnChange;
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex, const Platform::UString&)>
        OnNewText;
    std::function<void(
        TVirtualStringTree*, PVirtualNode, TColumnIndex, std::shared_ptr<IVTEditLink>&)>
        OnCreateEditor;
    std::function<void(
        TVirtualStringTree*, PVirtualNode parent, PVirtualNode, std::uint32_t& initialStates)>
        OnInitNode;
    std::function<void(TVirtualStringTree*, PVirtualNode, std::uint32_t& childCount)>
        OnInitChildren;
    std::function<void(TVirtualStringTree*, TVTUpdateState)> OnUpdating;
    /// The picture of a cell: an index into Images, or -1 for none.
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex, bool selected, int& index)>
        OnGetImageIndex;
    /// A user changed the node's check state (after the change).
    std::function<void(TVirtualStringTree*, PVirtualNode)> OnChecked;
    /// A node became selected; a handler may take the selection away again with
    /// TakeSelectionAway, which raises no further event.
    std::function<void(TVirtualStringTree*, PVirtualNode)> OnAddToSelection;
    /// The tree got the input focus.
    std::function<void(TVirtualStringTree*)> OnEnter;
    std::function<void(TVirtualStringTree*)> OnDblClick;
    /// The left button went up after a press that started no drag.
    std::function<void(TVirtualStringTree*)> OnClick;
    /// After a click on a header button that allows clicks, with the column.
    std::function<void(TVirtualStringTree*, TColumnIndex)> OnHeaderClick;
    /// A key went down; a handler that sets the key to 0 keeps the tree from handling it.
    std::function<void(TVirtualStringTree*, Platform::Ui::TVirtualKey&, Platform::Ui::TShiftState)>
        OnKeyDown;
    /// A node that was initialised is about to be destroyed; its data area goes with it.
    std::function<void(TVirtualStringTree*, PVirtualNode)> OnFreeNode;
    /// Orders two siblings for a sort by the column: result < 0 puts the first before the
    /// second. Without a handler the shown texts of the column decide, case ignored.
    std::function<void(TVirtualStringTree*, PVirtualNode, PVirtualNode, TColumnIndex, int& result)>
        OnCompareNodes;
    /// A node is about to open, by the user or by the program; allowed false keeps it closed.
    std::function<void(TVirtualStringTree*, PVirtualNode, bool& allowed)> OnExpanding;
    std::function<void(TVirtualStringTree*, PVirtualNode)> OnCollapsed;

    // Drag and drop.
    /// A drag from the tree begins: a handler may hand over its drag object; without one the
    /// tree makes its own for the time of the drag.
    std::function<void(TVirtualStringTree*, Platform::Ui::TDragControlObject*& dragObject)>
        OnStartDrag;
    /// In manual drag mode a button went down on the node: whether a drag may start from it.
    /// Allowed comes false; the tree keeps the selection of a selected node for the drag.
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex, bool& allowed)>
        OnDragAllowed;
    /// A drag is over the tree. The source is the drag object of a drag from this program;
    /// null for data from outside, which DragDataObject then holds. Effect comes with the
    /// effects the drag offers and leaves with the one taken; accept comes false.
    std::function<void(TVirtualStringTree*,
                       Platform::Ui::TDragControlObject* source,
                       Platform::Ui::TShiftState,
                       Platform::Ui::TDragState,
                       QPoint,
                       TDropMode,
                       std::uint32_t& effect,
                       bool& accept)>
        OnDragOver;
    /// A drop on the tree, with the source or, from outside, the data and its formats.
    std::function<void(TVirtualStringTree*,
                       Platform::Ui::TDragControlObject* source,
                       const Platform::Ui::TDragDataObject* dataObject,
                       const std::vector<Platform::UString>& formats,
                       Platform::Ui::TShiftState,
                       QPoint,
                       std::uint32_t& effect,
                       TDropMode)>
        OnDragDrop;
    /// A drag from the tree ended over the target (none when it was given up) at (x, y) of it.
    std::function<void(TVirtualStringTree*, Platform::Ui::TControlHandle target, int x, int y)>
        OnEndDrag;
    /// A mouse button went down at (x, y) of the viewport.
    std::function<void(
        TVirtualStringTree*, Qt::MouseButton, Platform::Ui::TShiftState, int x, int y)>
        OnMouseDown;

    // Node store.
    void SetNodeDataSize(std::size_t size) { FNodeDataSize = size; }
    std::size_t NodeDataSize() const { return FNodeDataSize; }
    void* GetNodeData(PVirtualNode node);
    void SetRootNodeCount(std::uint32_t count);
    std::uint32_t RootNodeCount() const;
    void SetChildCount(PVirtualNode node, std::uint32_t count);
    std::uint32_t ChildCount(PVirtualNode node);
    PVirtualNode AddChild(PVirtualNode parent);
    void Clear();
    /// Forgets the node's children and closes it: they are asked for again (OnInitChildren)
    /// when next needed.
    void ResetNode(PVirtualNode node);
    bool IsInitialized(PVirtualNode node) const;
    PVirtualNode RootNode() const;
    PVirtualNode NodeParent(PVirtualNode node) const;
    /// The node's position among its siblings, from 0.
    std::uint32_t NodeIndex(PVirtualNode node) const;

    // Walks in tree order, parents before children; nodes are initialised as they are reached.
    PVirtualNode GetFirst();
    PVirtualNode GetFirstChild(PVirtualNode node);
    PVirtualNode GetNextSibling(PVirtualNode node);
    /// The child at a position (null beyond the last), initialised; its siblings stay as they are.
    PVirtualNode GetChildAt(PVirtualNode parent, std::uint32_t position);
    PVirtualNode GetNext(PVirtualNode node);
    PVirtualNode GetFirstVisible();
    PVirtualNode GetLastVisible();
    PVirtualNode GetNextVisible(PVirtualNode node);
    PVirtualNode GetPreviousVisible(PVirtualNode node);
    std::uint32_t TotalCount();

    // Node states.
    bool IsVisible(PVirtualNode node) const;
    void SetVisible(PVirtualNode node, bool visible);
    bool IsFiltered(PVirtualNode node) const;
    void SetFiltered(PVirtualNode node, bool filtered);
    bool Expanded(PVirtualNode node) const;
    void SetExpanded(PVirtualNode node, bool expanded);
    bool Selected(PVirtualNode node) const;
    void SetSelected(PVirtualNode node, bool selected);
    std::vector<PVirtualNode> SelectedNodes() const;
    PVirtualNode FocusedNode() const;
    void SetFocusedNode(PVirtualNode node);
    TColumnIndex FocusedColumn() const;
    /// Shown in the view: visible, not filtered out (unless filtered nodes are shown), and
    /// every ancestor shown and expanded.
    bool IsEffectivelyVisible(PVirtualNode node) const;

    /// Initialises an initialised node again (OnInitNode with ivsReInit); recursive also its
    /// children that exist, after their number was asked again (OnInitChildren). Null means
    /// every top-level node. Nodes never initialised stay so.
    void ReinitNode(PVirtualNode node, bool recursive);

    // Check boxes; setting a state from the program raises no OnChecked.
    TCheckType CheckType(PVirtualNode node) const;
    void SetCheckType(PVirtualNode node, TCheckType type);
    TCheckState CheckState(PVirtualNode node) const;
    void SetCheckState(PVirtualNode node, TCheckState state);

    /// A disabled node is painted greyed and cannot be selected by the user.
    bool IsDisabled(PVirtualNode node) const;
    void SetDisabled(PVirtualNode node, bool disabled);
    void SetMultiline(PVirtualNode node, bool multiline);

    // Row heights: every node starts at the default height; OnMeasureItem (when a later owner
    // hooks it) is asked again for a node whose height is not measured.
    int DefaultNodeHeight() const { return FDefaultNodeHeight; }
    void SetDefaultNodeHeight(int height);
    int NodeHeight(PVirtualNode node) const;
    void SetNodeHeight(PVirtualNode node, int height);
    bool IsHeightMeasured(PVirtualNode node) const;
    void SetHeightMeasured(PVirtualNode node, bool measured);

    /// Takes a node's selection away without raising OnChange or OnAddToSelection.
    void TakeSelectionAway(PVirtualNode node);
    /// Nodes that exist and are visible with every ancestor (closed branches count).
    std::uint32_t VisibleCount() const;
    THitInfo GetHitTestInfoAt(QPoint point) const;
    bool IsFullyVisible(PVirtualNode node) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    void FullExpand(PVirtualNode node = nullptr);
    void ScrollIntoView(PVirtualNode node, bool center, bool horizontally = false);

    // Header.
    void AddColumn(const Platform::UString& text, int width);
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    /// Sets caption, width and options of an existing column.
    void SetColumn(int column, const Platform::UString& text, int width, TVTColumnOptions options);
    Platform::UString ColumnText(int column) const;
    int ColumnWidth(int column) const;
    TVTColumnOptions ColumnOptions(int column) const;
    void DeleteColumn(int column);
    /// A check box in the column's header button, drawn before its text; off at first.
    void SetColumnCheckBox(int column, bool on);
    bool ColumnCheckBox(int column) const;
    /// The state of the header's check box; setting it from the program raises nothing.
    TCheckState ColumnCheckState(int column) const;
    void SetColumnCheckState(int column, TCheckState state);
    /// A click on a column's header button that allows clicks (coAllowClick): a check box
    /// there toggles first (a mixed box becomes checked), then OnHeaderClick hears it.
    void HeaderClicked(TColumnIndex column);
    /// A counted update of the columns: adding and deleting columns inside it resets the
    /// view's model once, at the last end.
    void BeginColumnsUpdate();
    void EndColumnsUpdate();
    int ColumnsUpdateCount() const { return FColumnsUpdateCount; }
    /// hoVisible shows the header; AddColumn sets it.
    std::uint32_t HeaderOptions() const { return FHeaderOptions; }
    void SetHeaderOptions(std::uint32_t options);
    static constexpr int DefaultHeaderHeight = 19;
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int height);

    std::uint32_t SelectionOptions = 0;
    std::uint32_t PaintOptions = toShowRoot;
    std::uint32_t StringOptions = toAutoAcceptEditChange;
    /// Check boxes are on from the start: owners that give nodes a check type show them.
    std::uint32_t MiscOptions = toCheckSupport;
    void SetSelectionOptions(std::uint32_t options);
    void SetPaintOptions(std::uint32_t options);
    void SetMiscOptions(std::uint32_t options);
    TVTColors Colors;
    // Kept for the frames that set and read them; the view draws the toolkit's own header,
    // check boxes and column widths and reports a change at once.
    std::uint32_t AutoOptions = 0;
    /// The column and direction toAutoSort keeps the siblings in; NoColumn is the text of a
    /// tree without columns.
    TColumnIndex SortColumn = NoColumn;
    TSortDirection SortDirection = TSortDirection::sdAscending;
    /// Orders the children of the node (null: the top level) by the column, initialising
    /// them; recursive also every level below whose children exist.
    void
    Sort(PVirtualNode node, TColumnIndex column, TSortDirection direction, bool recursive = false);
    void SortTree(TColumnIndex column, TSortDirection direction);
    TVTHeaderStyle HeaderStyle = TVTHeaderStyle::hsThickButtons;
    TCheckImageKind CheckImageKind = TCheckImageKind::ckLightCheck;
    /// Milliseconds a selection change made with the mouse or the keys waits before OnChange
    /// hears of it; the changes of that time come as one, for the last node changed. 0, and a
    /// selection the program makes, report at once (and a change still waiting with it).
    std::uint32_t ChangeDelay = 0;
    /// A selection change waits for its OnChange.
    bool IsChangePending() const { return FChangePending; }
    TDragMode DragMode = TDragMode::dmManual;
    TVTDragType DragType = TVTDragType::dtOLE;
    Platform::UString DefaultText = u"Node";

    /// The cell text as the tree's own kind and then OnGetText give it; DefaultText without
    /// either.
    Platform::UString
    Text(PVirtualNode node, TColumnIndex column, TVSTTextType type = TVSTTextType::ttNormal);
    /// The picture of a cell as OnGetImageIndex gives it; -1 without a handler.
    int ImageIndex(PVirtualNode node, TColumnIndex column, bool selected = false);
    /// The pictures the cells name by index.
    std::vector<QPixmap> Images;

    /// Writes a cell: fires OnNewText, then the tree's own kind takes the text, and the node
    /// is repainted.
    void SetText(PVirtualNode node, TColumnIndex column, const Platform::UString& text);

    /// Space kept free below the last row, in pixels.
    int BottomSpace() const { return FBottomSpace; }
    void SetBottomSpace(int pixels);

    // In-place editing.
    bool EditNode(PVirtualNode node, TColumnIndex column);
    bool EndEditNode();
    bool CancelEditNode();
    bool IsEditing() const { return static_cast<bool>(FEditLink); }
    QRect CellRect(PVirtualNode node, TColumnIndex column) const;
    QRect ColumnBounds(TColumnIndex column) const;

    // Editing and painting events; Sender is always the tree.
    /// An edit of the cell is about to start; allowed false keeps it from starting. Once an
    /// edit was allowed, OnEdited or OnEditCancelled follows, also when no editor could open.
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex, bool& allowed)> OnEditing;
    std::function<void(TVirtualStringTree*, TColumnIndex)> OnEditCancelled;
    /// An edit ended with the editor's text taken.
    std::function<void(TVirtualStringTree*, PVirtualNode, TColumnIndex)> OnEdited;
    /// Before the content of a cell is painted, with the cell's rectangle and the one its
    /// text goes into, in the viewport's coordinates. A font colour the handler leaves on the
    /// canvas is the text's; pen and brush are the tree's again afterwards.
    std::function<void(TVirtualStringTree*,
                       Controls::TCanvas&,
                       PVirtualNode,
                       TColumnIndex,
                       TVTCellPaintMode,
                       const QRect& cellRect,
                       const QRect& contentRect)>
        OnBeforeCellPaint;
    /// Before a row is painted, in the row's own coordinates: its rectangle starts at (0, 0).
    /// customDraw true leaves the row to the handler.
    std::function<void(TVirtualStringTree*,
                       Controls::TCanvas&,
                       PVirtualNode,
                       const QRect& itemRect,
                       bool& customDraw)>
        OnBeforeItemPaint;
    /// After a row was painted, in the row's own coordinates as OnBeforeItemPaint.
    std::function<void(
        TVirtualStringTree*, Controls::TCanvas&, PVirtualNode, const QRect& itemRect)>
        OnAfterItemPaint;
    /// A cell's text is about to be drawn into the cell's rectangle (viewport coordinates);
    /// defaultDraw false keeps the tree from drawing it.
    std::function<void(TVirtualStringTree*,
                       Controls::TCanvas&,
                       PVirtualNode,
                       TColumnIndex,
                       const Platform::UString& text,
                       const QRect& cellRect,
                       bool& defaultDraw)>
        OnDrawText;
    /// The height of a row whose height is not measured, asked with the tree's font when the
    /// view lays the row out; nodeHeight comes in as the node's current height.
    std::function<void(TVirtualStringTree*, Controls::TCanvas&, PVirtualNode, int& nodeHeight)>
        OnMeasureItem;
    /// The tree's messages to its owner (CM_EXIT). An owner that installs its own procedure
    /// keeps the one it replaces and hands every message on to it; the tree's own answers
    /// as DefWindowProc.
    Platform::TWndMethod WindowProc;
    /// The tree's own in-place editor, a line edit over the cell; EditNode uses it when no
    /// OnCreateEditor is hooked, an owner's handler may hand it out.
    static std::shared_ptr<IVTEditLink> CreateStringEditLink();

    QModelIndex IndexOf(PVirtualNode node, TColumnIndex column = 0) const;
    /// Whether the node shows every line of its text.
    static bool IsMultiline(PVirtualNode node);
    PVirtualNode NodeOf(const QModelIndex& index) const;

    // Drag and drop. A drag from the tree carries, in DragObjectMimeType, the address of its
    // drag object and the process id; a drop is only taken from this process and only for an
    // address among the live drag objects, so a foreign address is never used.
    static constexpr char DragObjectMimeType[] = "application/x-qxm-dragobject";
    /// The data of a drag from outside the program while it is over the tree; null otherwise
    /// (the drag manager's data object).
    const Platform::Ui::TDragDataObject* DragDataObject() const { return FDragData.get(); }
    /// Whether a drag from this tree runs.
    bool IsDragging() const { return FDragging; }
    /// The drag data naming the object and this process.
    static QByteArray DragObjectPayload(const Platform::Ui::TDragControlObject* object);
    /// The drag object the data names, when it is one of this process that still lives; null
    /// for data of another process, data that is not ours and objects that are gone.
    static Platform::Ui::TDragControlObject* DragObjectOf(const QMimeData* data);
    /// The local files of a drag from outside, by path; null without any.
    static std::unique_ptr<Platform::Ui::TDragDataObject> DataObjectOf(const QMimeData* data);
    /// Runs a started drag to its end and answers the action taken: the platform's drag loop,
    /// unless a runner is installed (tests drive drags where no platform loop exists).
    using TDragRunner = std::function<Qt::DropAction(QDrag&)>;
    /// Installs the runner (null: the platform's loop again); answers the one before.
    static TDragRunner SetDragRunner(TDragRunner runner);
    /// The drag loop every control of the program runs its drags with: the installed runner,
    /// else the platform's.
    static Qt::DropAction RunDragLoop(QDrag& drag);

    /// Repaints the whole tree.
    void InvalidateTree();

protected:
    virtual void DoChange(PVirtualNode node);
    virtual void DoFocusChange(PVirtualNode node, TColumnIndex column);
    virtual void
    DoPaintText(PVirtualNode node, QPainter& painter, TColumnIndex column, TVSTTextType type);
    virtual void DoUpdating(TVTUpdateState state);
    /// Whether the tree paints at all.
    virtual bool DoPaintAllowed() { return true; }
    /// Whether the cell may be edited in place.
    virtual bool DoCanEdit(PVirtualNode, TColumnIndex) { return true; }
    /// A cell's hint; false keeps none.
    virtual bool DoGetHint(PVirtualNode, TColumnIndex, Platform::UString&) { return false; }
    /// A cell's own background; false keeps the view's.
    virtual bool DoGetCellBackground(PVirtualNode, TColumnIndex, QColor&) { return false; }
    /// A cell's text before OnGetText, which may still change it; DefaultText stays here.
    virtual void DoGetText(PVirtualNode, TColumnIndex, TVSTTextType, Platform::UString&) {}
    /// A cell written, after OnNewText.
    virtual void DoNewText(PVirtualNode, TColumnIndex, const Platform::UString&) {}

    void paintEvent(QPaintEvent* event) override;
    /// Fires OnKeyDown first; a key the handler clears goes no further.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    /// Gives the row the selection colour of the tree's focus state.
    void drawRow(QPainter* painter,
                 const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    /// The style's buttons, then the tree lines when toShowTreeLines is set.
    void
    drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    friend class TTreeDelegate;

    TVirtualNode* Root() const { return FRoot.get(); }
    /// Sets or clears a state bit; answers whether the view must follow now.
    bool ChangeState(PVirtualNode node, std::uint32_t state, bool on);
    void InitNodeIfNeeded(TVirtualNode* node);
    void InitChildrenIfNeeded(TVirtualNode* node);
    void SyncRows();
    void SyncRow(TVirtualNode* node);
    void ResetModel();
    /// Tells the view of an expansion the node's state already holds.
    void ShowExpanded(TVirtualNode* node, bool expanded);
    bool AskExpanding(TVirtualNode* node);
    void DoCollapsed(TVirtualNode* node);
    void UserExpanded(const QModelIndex& index);
    void UserCollapsed(const QModelIndex& index);
    /// Fires OnFreeNode for the initialised nodes of the subtree, children first.
    void FreeSubtree(TVirtualNode* node);
    /// Destroys the children from the given position on, firing OnFreeNode first.
    void FreeChildren(TVirtualNode* node, std::size_t first);
    /// Cancels an edit of a node inside the subtree, which is about to go.
    void CancelEditInside(TVirtualNode* node);
    /// Reinitialises an initialised node and, recursively, its children.
    void ReinitSubtree(TVirtualNode* node, bool recursive);
    /// Grows or shrinks initialised children to the count, telling the view.
    void ResizeChildren(TVirtualNode* node, std::uint32_t count);
    /// Sorting: a level sorted keeps its new nodes at the end until the next sort, so an
    /// uninitialised node always sits where it was made, the place its owner reads it by.
    int CompareNodes(TVirtualNode* a, TVirtualNode* b, TColumnIndex column);
    void SortChildren(TVirtualNode* parent,
                      TColumnIndex column,
                      TSortDirection direction,
                      bool recursive);
    /// Puts the children back where they were made, before an owner reads them again by
    /// their places; recursive also the levels below.
    void RestoreMadeOrder(TVirtualNode* parent, bool recursive);
    /// Under toAutoSort and outside an update, sorts the levels that changed since.
    void AutoSort();
    /// Rows of one height are the fast case; the first other row ends it for the tree.
    void EndUniformRowHeights();
    void ApplyColumnWidths();
    /// The columns changed in number: the view's model is reset now, or at the end of a
    /// columns update.
    void ColumnsChanged();
    void PaintTreeLines(QPainter* painter, const QRect& rect, const QModelIndex& index) const;

    void InitDragDrop();
    /// A button went down: a drag may start from the node; true keeps the press from the
    /// view (a selected node keeps the selection for the drag).
    bool DragMousePress(QMouseEvent* event);
    /// Starts a pending drag beyond the drag distance; true while the press belongs to a drag.
    bool DragMouseMove(QMouseEvent* event);
    /// Runs the drag from the tree to its end.
    void DoDragging();
    /// A drag entered or moved over the tree: the handler decides.
    void DragOverTree(QDropEvent* event, Platform::Ui::TDragState state);
    TDropMode DropModeAt(QPoint point) const;

    struct TColumn
    {
        Platform::UString Text;
        int Width = 0;
        TVTColumnOptions Options = 0;
        bool CheckBox = false;
        TCheckState CheckState = csUncheckedNormal;
    };

    std::unique_ptr<TVirtualNode> FRoot;
    std::unique_ptr<TVirtualTreeModel> FModel;
    std::size_t FNodeDataSize = 0;
    std::vector<TColumn> FColumns;
    int FUpdateCount = 0;
    int FColumnsUpdateCount = 0;
    bool FColumnsChangedInUpdate = false;
    int FBottomSpace = 0;
    int FDefaultNodeHeight = 18;
    std::uint32_t FHeaderOptions = 0;
    int FHeaderHeight = DefaultHeaderHeight;
    /// Nodes were added or initialised again since the last sort.
    bool FSortPending = false;
    bool FSorting = false;
    /// Paints a row between the row hooks, the painter moved to the row's own coordinates.
    void PaintItem(QPainter* painter,
                   const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
    /// The node's height, asked of OnMeasureItem when hooked and the node is not measured.
    int MeasureNode(PVirtualNode node);
    /// Sends CM_EXIT when the focus moves from the tree or a child of it to another control of
    /// the same window.
    void WatchFocus();
    void FocusMoved(QWidget* previous, QWidget* current);
    /// The column of the open edit.
    TColumnIndex FEditColumn = NoColumn;
    bool FSyncingSelection = false;
    /// Changes of the view's selection made inside it reach no owner.
    class TQuietSelection
    {
    public:
        explicit TQuietSelection(TVirtualStringTree& tree)
            : FTree(tree)
            , FWas(std::exchange(tree.FSyncingSelection, true))
        {}
        ~TQuietSelection() { FTree.FSyncingSelection = FWas; }
        TQuietSelection(const TQuietSelection&) = delete;
        TQuietSelection& operator=(const TQuietSelection&) = delete;

    private:
        TVirtualStringTree& FTree;
        bool FWas;
    };
    /// The program tells the view of an expansion: the view's signals are no user's.
    bool FSyncingExpansion = false;
    /// The focus went to a child of the tree (an editor), so its return is no entering.
    bool FFocusInside = false;
    /// The focus left with the window or for a menu and comes back to the tree.
    bool FFocusKept = false;
    bool FPressedOnNothing = false;
    // Drag and drop.
    bool FDragPending = false;
    /// The press on a selected node waits for the release to select it alone, unless a drag
    /// starts first.
    bool FDragClickPending = false;
    bool FDragging = false;
    QPoint FDragPressPos;
    /// Where the drag over the tree was last.
    QPoint FDragOverPos;
    /// The address of the drag object over the tree, looked up again before each use.
    const void* FDragOverSource = nullptr;
    std::unique_ptr<Platform::Ui::TDragDataObject> FDragData;
    std::shared_ptr<IVTEditLink> FEditLink;
    PVirtualNode FEditNode = nullptr;
    /// Reports a selection change now or, with a change delay, when the delay is over.
    void Change(PVirtualNode node);
    void ChangeTimerFired();
    QTimer* FChangeTimer = nullptr;
    /// Mouse or key events are being handled: their selection changes wait for the delay.
    int FUserInput = 0;
    class TUserInput
    {
    public:
        explicit TUserInput(TVirtualStringTree& tree)
            : FTree(tree)
        {
            ++FTree.FUserInput;
        }
        ~TUserInput() { --FTree.FUserInput; }
        TUserInput(const TUserInput&) = delete;
        TUserInput& operator=(const TUserInput&) = delete;

    private:
        TVirtualStringTree& FTree;
    };
    bool FChangePending = false;
    /// The node the waiting change names; null once that node has gone.
    PVirtualNode FChangedNode = nullptr;
};

}  // namespace Virtualtrees
