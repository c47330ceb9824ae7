/*
 * Shows an edit controller's elements as the nodes of a virtual tree. When the tree initialises a
 * node, the node's text, pictures, colours and check state are read from the controller into a
 * record, and the text and picture handlers answer from that record. A rebuild runs in two steps:
 * DoClearView sets the expanded indices aside and DoUpdateView sizes and re-initialises the nodes,
 * which reopen from that set. Selection travels both ways, and FShowingSelection keeps a change
 * shown in the tree from being sent back to the controller. Detaching empties the tree while its
 * free-node handler can still destroy the records.
 */
#include "VSTVisualizer.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QCursor>
#include <QPixmap>

#include <algorithm>
#include <utility>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

namespace {

/// The controller's option while the tree opens a whole branch after a rebuild, so that it
/// can tell those openings from the user's.
constexpr std::uint32_t VSTOptionFullExpand = 100;

// With options 5 and bits 2, switching on gives 7; with options 5 and bits 4, switching off gives
// 1. Several flags may be joined in bits, as DoUpdateView does for its paint options.
std::uint32_t Toggled(std::uint32_t options, std::uint32_t bits, bool on)
{
    return on ? options | bits : options & ~bits;
}

// Clears the state as well as setting it, so a node that is initialised again does not keep a
// state its element has lost.
void SetInitialState(std::uint32_t& states, std::uint32_t state, bool on)
{
    states = Toggled(states, state, on);
}

}  // namespace

// Index -1 means that the record stands for no element; code that uses the index as a key tests
// for it first. Clearing Columns makes pointers obtained from Cell() invalid.
void TVSTVisualizer::TTreeNodeData::Reset()
{
    Flags = 0;
    ListObject.ReleaseObject();
    Index = -1;
    Columns.clear();
    ChildList = nullptr;
}

// NoColumn is -1 and lands on cell 0, where OnTreeInitNode stores the answer for a tree without
// header columns. With three cells, column 2 gives the last one and column 3 gives null, so
// callers must test the result.
TVSTVisualizer::TTreeNodeData::TColumnData* TVSTVisualizer::TTreeNodeData::Cell(TColumnIndex column)
{
    const std::size_t cell = column < 0 ? 0 : static_cast<std::size_t>(column);
    return cell < Columns.size() ? &Columns[cell] : nullptr;
}

TVSTVisualizer::TVSTVisualizer(TQXMEditControllerBase* controller,
                               Vtfilterablestringtree::TVTFilterableStringTree* tree)
    : TVisualizerBase(controller)
    , FTree(tree)
    , FNodeData(tree)
{
    // A visualizer without a tree is a valid state, the same one DetachController leaves behind.
    if (!FTree)
        return;
    FTree->StringOptions &= ~Virtualtrees::toAutoAcceptEditChange;
    FTree->SetSelectionOptions(FTree->SelectionOptions | Virtualtrees::toDisableDrawSelection);
    FTree->DragMode = Virtualtrees::TDragMode::dmManual;
    FTree->DragType = Virtualtrees::TVTDragType::dtVCL;
    // Nodes made before the visualizer carry no records; they go before its handlers come.
    FTree->SetRootNodeCount(0);
    FTree->SetDefaultNodeHeight(18);
    HookTreeEvents();
    HookDragEvents();
}

// If the controller was detached earlier, FTree is already null and the tree part of the detach is
// skipped. Called from a destructor, this runs the version of this class, not that of a derived
// one.
TVSTVisualizer::~TVSTVisualizer()
{
    DetachController();
}

// The handlers capture this, so they must be unhooked before the visualizer goes; DetachController
// does that. OnExpanding and OnCollapsed are missing here because they depend on the view mode,
// and ApplyViewOptions sets them.
void TVSTVisualizer::HookTreeEvents()
{
    FTree->OnAddToSelection = [this](TVirtualStringTree* sender, PVirtualNode node) {
        OnTreeAddToSelection(sender, node);
    };
    FTree->OnChange = [this](TVirtualStringTree* sender, PVirtualNode node) {
        OnTreeChange(sender, node);
    };
    FTree->OnEnter = [this](TVirtualStringTree* sender) { OnTreeEnter(sender); };
    FTree->OnDblClick = [this](TVirtualStringTree* sender) { OnTreeDblClick(sender); };
    FTree->OnClick = [this](TVirtualStringTree* sender) { OnTreeClick(sender); };
    FTree->OnKeyDown = [this](TVirtualStringTree* sender, Platform::Ui::TVirtualKey& key,
                              Platform::Ui::TShiftState shift) {
        OnTreeKeyDown(sender, key, shift);
    };
    FTree->OnChecked = [this](TVirtualStringTree* sender, PVirtualNode node) {
        OnTreeChecked(sender, node);
    };
    FTree->OnInitNode = [this](TVirtualStringTree* sender, PVirtualNode parent, PVirtualNode node,
                               std::uint32_t& states) {
        OnTreeInitNode(sender, parent, node, states);
    };
    FTree->OnInitChildren = [this](TVirtualStringTree* sender, PVirtualNode node,
                                   std::uint32_t& count) {
        OnTreeInitChildren(sender, node, count);
    };
    FTree->OnFreeNode = [this](TVirtualStringTree* sender, PVirtualNode node) {
        OnTreeFreeNode(sender, node);
    };
    FTree->OnGetText = [this](TVirtualStringTree* sender, PVirtualNode node, TColumnIndex column,
                              Virtualtrees::TVSTTextType type,
                              UString& text) { OnTreeGetText(sender, node, column, type, text); };
    FTree->OnGetImageIndex = [this](TVirtualStringTree* sender, PVirtualNode node,
                                    TColumnIndex column, bool selected, int& index) {
        OnTreeGetImageIndex(sender, node, column, selected, index);
    };
    HookEditEvents();
    HookPaintEvents();
}

// Makes the tree's columns match the definitions by reusing the existing ones. For a tree with
// five columns and a count of 3, columns 0 to 2 are rewritten, then 4 and 3 are deleted. A count
// of 0 hides the header and removes the columns; null definitions leave the columns below count as
// they are.
void TVSTVisualizer::SetHeaderColumns(TVirtualStringTree* tree,
                                      const TVSTHeaderInfo* definitions,
                                      std::int32_t count)
{
    if (!tree)
        return;
    tree->SetHeaderOptions(Toggled(tree->HeaderOptions(), Virtualtrees::hoVisible, count > 0));
    for (std::int32_t i = 0; i < count && definitions; ++i) {
        const TVSTHeaderInfo& definition = definitions[i];
        if (i >= tree->ColumnCount())
            tree->AddColumn(definition.Caption, definition.Width);
        // Needed for a column just added too, because AddColumn was not given the options.
        tree->SetColumn(i, definition.Caption, definition.Width, definition.Options);
    }
    // A negative count is treated as 0; compared as it is, it would keep the loop deleting after
    // the last column had gone. Deleting from the end leaves the positions of the remaining
    // columns unchanged.
    const int keep = std::max(count, 0);
    while (tree->ColumnCount() > keep)
        tree->DeleteColumn(tree->ColumnCount() - 1);
    tree->SetHeaderHeight(TVirtualStringTree::DefaultHeaderHeight);
}

// The order matters: the handlers that read records or the controller go first, then the nodes
// with their records, then the free-node handler, and last the tree pointer, which the other
// methods test for null.
void TVSTVisualizer::DetachController()
{
    DetachEditing();
    DetachPainting();
    TVisualizerBase::DetachController();
    if (!FTree)
        return;
    FTree->OnAddToSelection = nullptr;
    FTree->OnChange = nullptr;
    FTree->OnEnter = nullptr;
    FTree->OnDblClick = nullptr;
    FTree->OnClick = nullptr;
    FTree->OnKeyDown = nullptr;
    FTree->OnChecked = nullptr;
    FTree->OnInitNode = nullptr;
    FTree->OnInitChildren = nullptr;
    FTree->OnGetText = nullptr;
    FTree->OnGetImageIndex = nullptr;
    FTree->OnExpanding = nullptr;
    FTree->OnCollapsed = nullptr;
    UnhookDragEvents();
    // The records go with their nodes, through the one handler still hooked.
    FTree->BeginUpdate();
    // EndUpdate has to match BeginUpdate even when clearing throws, or the tree would stay locked
    // against repainting.
    try {
        FTree->Clear();
    } catch (...) {
        FTree->EndUpdate();
        throw;
    }
    FTree->EndUpdate();
    FTree->OnFreeNode = nullptr;
    FOldWindowProc = nullptr;
    // This forgets the nodes without destroying records, so it must follow Clear(). Done earlier,
    // the free-node handler would find no tree in the helper and the records' destructors would
    // not run.
    FNodeData.ReleaseTree();
    FTree = nullptr;
}

// Copies the controller's pictures into the tree position by position, so an image index from the
// controller can be used in the tree unchanged.
void TVSTVisualizer::UpdateImages()
{
    if (!FEC || !FTree)
        return;
    const Platform::Ui::TImageList* list = FEC->GetImageList();
    if (!list)
        return;
    std::vector<QPixmap> images;
    images.reserve(static_cast<std::size_t>(std::max(list->Count(), 0)));
    for (std::int32_t i = 0; i < list->Count(); ++i) {
        // An empty entry, or a bitmap of another class than the Qt one, gives null here and is
        // replaced by the transparent filler below.
        const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(list->Get(i).get());
        if (bitmap && !bitmap->Image().isNull()) {
            images.push_back(QPixmap::fromImage(bitmap->Image()));
            continue;
        }
        // An empty place keeps the positions of the pictures after it.
        QPixmap empty(std::max(list->GetWidth(), 1), std::max(list->GetHeight(), 1));
        // A new QPixmap has undefined contents until it is filled. Its size is kept at 1 or more
        // because a pixmap of zero width or height is a null one.
        empty.fill(Qt::transparent);
        images.push_back(empty);
    }
    FTree->Images = std::move(images);
    FTree->OnGetImageIndex = [this](TVirtualStringTree* sender, PVirtualNode node,
                                    TColumnIndex column, bool selected, int& index) {
        OnTreeGetImageIndex(sender, node, column, selected, index);
    };
}

// Scrolls to the node whose record carries the index, and does nothing when there is none. In tree
// mode the index is not a position among the root nodes, so the nodes are walked in tree order.
void TVSTVisualizer::ShowElement(std::uint32_t index)
{
    if (!FTree)
        return;
    // Outside tree mode an element's index is its position, so the one node is reached
    // without initialising the ones before it; a sorted tree has moved it, and every node is
    // initialised there anyway.
    if ((FViewOptions & ViewOptionTree) == 0) {
        // For index 7 this fetches the eighth root node, and fetching initialises it, so its
        // record can be compared right away.
        PVirtualNode node = FTree->GetChildAt(nullptr, index);
        const TTreeNodeData* data = FNodeData.GetNodeData(node);
        if (data && static_cast<std::uint32_t>(data->Index) == index) {
            FTree->ScrollIntoView(node, false, false);
            return;
        }
        // Without sorting, a mismatch at that position means the element has no node to show, and
        // a walk would find nothing more. With sorting, the search goes on below.
        if ((FTree->AutoOptions & Virtualtrees::toAutoSort) == 0)
            return;
    }
    for (PVirtualNode node = FTree->GetFirst(); node; node = FTree->GetNext(node)) {
        const TTreeNodeData* data = FNodeData.GetNodeData(node);
        // A record without an element has Index -1, which becomes 4294967295 in this cast and so
        // matches no ordinary index.
        if (data && static_cast<std::uint32_t>(data->Index) == index) {
            FTree->ScrollIntoView(node, false, false);
            return;
        }
    }
}

// Null means that the tree is repainted from the records as they stand. With a set, the nodes
// concerned read their element again before the repaint.
void TVSTVisualizer::UpdateObjects(const TECIndexSet* indices)
{
    if (!FTree)
        return;
    if (!indices) {
        FTree->InvalidateTree();
        return;
    }
    // Only nodes with a record show anything yet; the others read their element when they
    // are first shown, so reaching them here would only build records for nothing.
    std::vector<PVirtualNode> changed;
    // The nodes are collected first and re-initialised afterwards, because ReinitNode can lead to
    // OnTreeInitNode, which may add records; an insertion during the walk could rehash the
    // helper's set and invalidate its iterators.
    FNodeData.ForEachRecord([&](PVirtualNode node, const TTreeNodeData& data) {
        if (data.Index >= 0 && indices->contains(static_cast<std::uint32_t>(data.Index)))
            changed.push_back(node);
    });
    for (PVirtualNode node : changed)
        FTree->ReinitNode(node, false);
    if (!changed.empty())
        FTree->InvalidateTree();
}

// Brings the nodes that have records in line with the controller's selection. Nodes not yet
// initialised are left out, since OnTreeInitNode gives them their selected state when their turn
// comes.
void TVSTVisualizer::UpdateSelection()
{
    if (!FTree || !FEC || FUpdateCount != 0 || FShowingSelection)
        return;
    TECIndexSet selected;
    (void)FEC->GetSelectionIndices(selected);
    // Just the differences are kept. If the tree shows 2 and 3 while the controller has 3 and 5,
    // node 2 is deselected, node 5 is selected and node 3 is not touched. Applying them after the
    // walk keeps the tree's selection events out of the iteration.
    std::vector<std::pair<PVirtualNode, bool>> changes;
    FNodeData.ForEachRecord([&](PVirtualNode node, const TTreeNodeData& data) {
        const bool wanted =
            data.Index >= 0 && selected.contains(static_cast<std::uint32_t>(data.Index));
        if (wanted != FTree->Selected(node))
            changes.emplace_back(node, wanted);
    });
    if (changes.empty())
        return;
    // SetSelected can raise OnChange. Without this flag OnTreeChange would send the half-applied
    // selection back to the controller and overwrite the one being shown.
    FShowingSelection = true;
    try {
        // Deselections first, so a tree without multi-selection keeps the new one.
        for (const auto& [node, wanted] : changes)
            if (!wanted)
                FTree->SetSelected(node, false);
        for (const auto& [node, wanted] : changes)
            if (wanted)
                FTree->SetSelected(node, true);
    } catch (...) {
        // Left set, the flag would make OnTreeChange ignore the user's later selections.
        FShowingSelection = false;
        throw;
    }
    FShowingSelection = false;
    // A node already in full view is not scrolled to, so the view does not jump on a selection
    // change.
    if (PVirtualNode first = FirstSelectedNode(); first && !FTree->IsFullyVisible(first))
        FTree->ScrollIntoView(first, false, false);
}

// Expansion is followed in tree mode alone. Both handlers are dropped first, so switching from
// tree mode to a flat list leaves neither of them hooked.
void TVSTVisualizer::ApplyViewOptions(std::uint32_t newOptions, std::uint32_t oldOptions)
{
    TVisualizerBase::ApplyViewOptions(newOptions, oldOptions);
    if (!FTree)
        return;
    ApplyPaintOptions(newOptions);
    FTree->OnExpanding = nullptr;
    FTree->OnCollapsed = nullptr;
    if ((newOptions & ViewOptionTree) != 0) {
        FTree->OnExpanding = [this](TVirtualStringTree* sender, PVirtualNode node, bool& allowed) {
            OnTreeExpanding(sender, node, allowed);
        };
        FTree->OnCollapsed = [this](TVirtualStringTree* sender, PVirtualNode node) {
            OnTreeCollapsed(sender, node);
        };
    }
}

void TVSTVisualizer::DoClearView(TQXMEditControllerBase* /*controller*/)
{
    if (!FTree)
        return;
    // The saved set tells OnTreeInitNode which nodes to reopen, while the live set starts empty
    // and is refilled by the nodes that do reopen. With 2 and 5 saved and no element 5 after the
    // rebuild, the live set ends up holding 2.
    FSavedExpandedIndices = FExpandedIndices;
    FExpandedIndices.clear();
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::DoClearView");
    // Counted for the profile's name alone; nothing else here uses it.
    const std::int32_t count =
        FEC ? FEC->GetElementCount(FEC->GetRootListObject(), true, false) : 0;
    const UString profileName =
        Platform::Format(u"%s - %s", u"TVSTVisualizer::DoClearView",
                         Platform::Format(u"%s - ElemCount(%i)", TraceNameOf(FEC), count));
    const Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    // The controller is about to rebuild its lists, which may free the objects the records
    // point to; the nodes stay until the rebuild re-initialises them.
    if (FUpdateCount == 1)
        FNodeData.ForEachRecord(
            [](PVirtualNode, TTreeNodeData& data) { data.ListObject.ReleaseObject(); });
}

// Second half of a rebuild: sets the number of root nodes, has the existing nodes read their
// elements again, then filters the tree or, in a flat list, initialises the selected nodes. The
// trace text is built before the null checks, so a call without a controller is still logged.
void TVSTVisualizer::DoUpdateView(TQXMEditControllerBase* /*controller*/)
{
    Qxminfo_ns::TFunctionProf profile(u"TVSTVisualizer::DoUpdateView");
    const std::int32_t elements =
        FEC ? FEC->GetElementCount(FEC->GetRootListObject(), false, false) : 0;
    // A count of 0 or less gives an empty tree; cast directly, -1 would ask for 4294967295 nodes.
    const std::uint32_t rootCount = elements > 0 ? static_cast<std::uint32_t>(elements) : 0;
    const UString text = Platform::Format(u"%s, rootnodecount(%u)",
                                          FEC ? TraceNameOf(FEC) : UString(u"<NO EC>"), rootCount);
    const UString scopeName = Platform::Format(u"%s(%s)", u"TVSTVisualizer::DoUpdateView", text);
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (!FEC || !FTree)
        return;

    FTree->BeginUpdate();
    profile.Checkpoint(u"FTree->BeginUpdate()");
    // Runs on success and on failure. The saved set has to last until here, because the nodes
    // initialised inside the try block look themselves up in it; a failed rebuild does not leave
    // it behind.
    const auto close = [this] {
        FTree->EndUpdate();
        FSavedExpandedIndices.clear();
    };
    try {
        TQXMEditControllerAction multiSelect = ecaMultiSelect;
        FTree->SetSelectionOptions(Toggled(FTree->SelectionOptions, Virtualtrees::toMultiSelect,
                                           FEC->IsActionEnabled(multiSelect, nullptr)));
        // With columns the selection is painted by the visualizer, not by the tree.
        const bool ownSelection =
            (FTree->HeaderOptions() & Virtualtrees::hoVisible) != 0 && FTree->ColumnCount() >= 2;
        // Applies from two visible columns on; with one column or a hidden header the tree paints
        // its own selection.
        FTree->SetPaintOptions(Toggled(
            FTree->PaintOptions,
            Virtualtrees::toAlwaysHideSelection | Virtualtrees::toHideFocusRect, ownSelection));
        FTree->SetRootNodeCount(rootCount);
        // Setting the count is not enough: if it stays at 10, the same ten nodes remain with
        // records read before the rebuild. Re-initialising from the root makes them read the new
        // lists.
        FTree->ReinitNode(nullptr, true);
        if ((FViewOptions & ViewOptionTree) != 0) {
            (void)FilterChildren(nullptr, true);
        } else {
            // The tree initialises a node only when it paints it, and only initialised nodes
            // know they are selected; the selected elements' nodes are initialised now, so the
            // user's next selection starts from the whole of the controller's. Outside tree
            // mode an element's index is its position in the list.
            TECIndexSet selected;
            (void)FEC->GetSelectionIndices(selected);
            for (const std::uint32_t index : selected)
                (void)FTree->GetChildAt(nullptr, index);
        }
    } catch (...) {
        close();
        throw;
    }
    close();

    if (PVirtualNode first = FirstSelectedNode(); first && !FTree->IsFullyVisible(first))
        FTree->ScrollIntoView(first, false, false);
    FTree->InvalidateTree();
}

// Counts the ancestors: a root node has level 0, its child 1 and its grandchild 2.
std::uint32_t TVSTVisualizer::NodeLevel(const TVirtualStringTree& tree, PVirtualNode node)
{
    std::uint32_t level = 0;
    for (PVirtualNode parent = tree.NodeParent(node); parent; parent = tree.NodeParent(parent))
        ++level;
    return level;
}

// Fills a node's record from the controller and derives the node's states from it. The parent's
// record supplies the object whose children are being numbered, so it must be filled before its
// children are initialised. The record comes back reset, whether it is new or reused, so nothing
// from an earlier element shows through.
void TVSTVisualizer::OnTreeInitNode(TVirtualStringTree* sender,
                                    PVirtualNode parent,
                                    PVirtualNode node,
                                    std::uint32_t& initialStates)
{
    TTreeNodeData* data =
        FNodeData.GetNodeDataEx(node, (initialStates & Virtualtrees::ivsReInit) != 0);
    if (!data || !FEC || !sender)
        return;
    TQXMEditControllerBase& controller = *FEC;
    Bo_ns::IQXMEditObject* parentObject = nullptr;
    if (parent) {
        if (const TTreeNodeData* parentData = FNodeData.GetNodeData(parent))
            parentObject = parentData->EditObject();
    } else if (Bo_ns::TListObject* root = controller.GetRootListObject()) {
        // A top-level node has no parent node, so the object of the controller's root list takes
        // the parent's place.
        parentObject = root->GetEditObject();
    }

    sender->SetNodeHeight(node, sender->DefaultNodeHeight());
    const int columns = sender->ColumnCount();
    // At least one cell exists even without header columns: 0 columns give one cell and 3 columns
    // give three.
    data->Columns.resize(static_cast<std::size_t>(std::max(columns, 1)));

    // The element is found by the node's position among its siblings, so the fourth child asks for
    // number 3.
    data->ListObject = Bo_ns::TListObject(controller.GetElementObject(
        parentObject, static_cast<std::int32_t>(sender->NodeIndex(node))));
    Bo_ns::IQXMEditObject* object = data->EditObject();
    // This is the controller's index for the element, not the node's position. Selection and
    // expansion are keyed by it, and it may be negative, which those users check for.
    data->Index = controller.IndexOfElement(object);

    // A controller with a picture list is asked even while the list is empty: it may draw
    // its pictures only once their rows ask for them.
    const bool withImages = !sender->Images.empty() || controller.GetImageList() != nullptr;
    // Without header columns the controller is asked once, for column -1, into cell 0.
    for (std::size_t cellIndex = 0; cellIndex < data->Columns.size(); ++cellIndex) {
        const TColumnIndex column =
            columns > 0 ? static_cast<TColumnIndex>(cellIndex) : Virtualtrees::NoColumn;
        TTreeNodeData::TColumnData& cell = data->Columns[cellIndex];
        cell.Text = controller.GetElementTextAt(object, column, data->Index);
        // One cell with a line break is enough to make the whole node multiline.
        if (cell.Text.find(u'\n') != UString::npos)
            data->Flags |= TTreeNodeData::MultilineFlag;
        if (withImages) {
            cell.ImageFlags = 0;
            cell.ImageIndex = controller.GetElementImageIndex(object, column, cell.ImageFlags);
        }
        std::vector<Platform::Ui::TColor> colours;
        std::int32_t tagColumn = column;
        (void)controller.GetElementTagColor(object, tagColumn, &colours);
        cell.Colors.assign(colours.begin(), colours.end());
        // The value is stored only when the controller answers true; otherwise the cell keeps the
        // default it got when Columns was resized.
        std::int32_t highlight = -1;
        if (controller.GetElementCheckState(object, column, data->Index, highlight))
            cell.Highlight = highlight;
    }

    SetInitialState(initialStates, Virtualtrees::ivsMultiline,
                    (data->Flags & TTreeNodeData::MultilineFlag) != 0);
    if (data->Index >= 0
        && FSavedExpandedIndices.contains(static_cast<std::uint32_t>(data->Index))) {
        initialStates |= Virtualtrees::ivsExpanded;
        // Kept open for the rebuild after this one too, which starts from this set.
        FExpandedIndices.insert(static_cast<std::uint32_t>(data->Index));
    }

    const std::int32_t checkType = controller.GetCheckType(object);
    sender->SetCheckType(node, static_cast<Virtualtrees::TCheckType>(checkType));
    // The state is set after the type, and not at all for a node without a check mark.
    if (checkType != Virtualtrees::ctNone)
        sender->SetCheckState(
            node, static_cast<Virtualtrees::TCheckState>(controller.GetCheckState(object)));

    // Ends the tree's growth at the controller's maximum level. With a maximum of 1, nodes on
    // levels 0 and 1 ask for children, while one on level 2 keeps a null ChildList and reports
    // none. A maximum of -1 becomes 4294967295 in the cast and so sets no limit.
    if (NodeLevel(*sender, node) <= static_cast<std::uint32_t>(controller.GetMaxLevel())) {
        SetInitialState(initialStates, Virtualtrees::ivsDisabled,
                        !controller.IsElementEnabled(object));
        Bo_ns::TObjectsList* children = nullptr;
        (void)controller.GetChildList(object, children);
        data->ChildList = children;
        SetInitialState(initialStates, Virtualtrees::ivsHasChildren,
                        children && children->Count() > 0);
        SetInitialState(initialStates, Virtualtrees::ivsSelected,
                        controller.FindInSelection(object));
    }

    // In tree mode a node's visibility also depends on its children, so it is left to
    // FilterChildren.
    if ((FViewOptions & ViewOptionTree) == 0)
        sender->SetVisible(node, controller.IsViewRowVisible(object, data->Index));
}

// Uses the list found when the node was initialised instead of asking the controller again. No
// list means 0 children; a node without a record leaves the count as the tree passed it.
void TVSTVisualizer::OnTreeInitChildren(TVirtualStringTree* /*sender*/,
                                        PVirtualNode node,
                                        std::uint32_t& childCount)
{
    if (const TTreeNodeData* data = FNodeData.GetNodeData(node))
        childCount = data->ChildList ? data->ChildList->Count() : 0;
}

// Destroys the record before the tree gives the node's memory back. It can also be called for a
// node that never received a record, which is passed over.
void TVSTVisualizer::OnTreeFreeNode(TVirtualStringTree* /*sender*/, PVirtualNode node)
{
    FNodeData.FreeNode(node);
}

void TVSTVisualizer::OnTreeGetText(TVirtualStringTree* sender,
                                   PVirtualNode node,
                                   TColumnIndex column,
                                   Virtualtrees::TVSTTextType /*textType*/,
                                   UString& text)
{
    TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (!data)
        return;
    const TTreeNodeData::TColumnData* cell = data->Cell(column);
    // A column beyond the stored cells shows empty text, while a node without a record leaves the
    // tree's text unchanged.
    text = cell ? cell->Text : UString();
    // With row heights in use, the height counts as unmeasured again, so it is worked out anew
    // from the current contents.
    if ((FViewOptions & ViewOptionRowHeights) != 0 && sender)
        sender->SetHeightMeasured(node, false);
}

void TVSTVisualizer::OnTreeGetImageIndex(TVirtualStringTree* sender,
                                         PVirtualNode node,
                                         TColumnIndex column,
                                         bool /*selected*/,
                                         int& index)
{
    // An empty picture list in the tree does not end the matter while the controller has a list of
    // its own, since asking for a picture may be what makes the controller draw it.
    if (!sender || (sender->Images.empty() && !(FEC && FEC->GetImageList())))
        return;
    TTreeNodeData* data = FNodeData.GetNodeData(node);
    TTreeNodeData::TColumnData* cell = data ? data->Cell(column) : nullptr;
    if (!cell)
        return;
    index = cell->ImageIndex;
    // The stored answer is final unless this flag is set. While it is set, each request asks the
    // controller again and passes ImageFlags along; once the flag is gone, the stored index is
    // used.
    if ((cell->ImageFlags & TTreeNodeData::TColumnData::AskAgainFlag) == 0 || !FEC)
        return;
    cell->ImageIndex = FEC->GetElementImageIndex(data->EditObject(), column, cell->ImageFlags);
    index = cell->ImageIndex;
    sender->SetHeightMeasured(node, false);
}

// Shows or hides the nodes below the given one and tells whether any of them is visible. A leaf
// follows the controller's answer; a node with children also needs a visible child, so a parent
// whose two children are both hidden is hidden itself. Null stands for the root and always gets
// its own update bracket, while recursive calls share the outer one.
bool TVSTVisualizer::FilterChildren(PVirtualNode node, bool ownUpdate)
{
    if (!FTree || !FEC)
        return false;
    if (!node)
        ownUpdate = true;
    if (ownUpdate)
        FTree->BeginUpdate();
    bool anyVisible = false;
    try {
        for (PVirtualNode child = FTree->GetFirstChild(node); child;
             child = FTree->GetNextSibling(child)) {
            const TTreeNodeData* data = FNodeData.GetNodeData(child);
            if (!data)
                continue;
            bool visible = FEC->IsViewRowVisible(data->EditObject(), data->Index);
            // A node the controller rejects is not descended into, because its branch is hidden
            // with it. The recursion finishes before the option below is included, so an inner
            // call cannot remove it too early.
            if (visible && FTree->ChildCount(child) > 0)
                visible = FilterChildren(child, false);
            FTree->SetVisible(child, visible);
            if (!visible)
                continue;
            anyVisible = true;
            TQXMECActionSet& options = *FEC->GetOptions();
            // FullExpand can raise OnTreeExpanding, which asks the controller whether the element
            // may open; the option has to be present during that question and must be removed on
            // both ways out.
            options.Include(VSTOptionFullExpand);
            try {
                FTree->FullExpand(child);
            } catch (...) {
                options.Exclude(VSTOptionFullExpand);
                throw;
            }
            options.Exclude(VSTOptionFullExpand);
        }
    } catch (...) {
        if (ownUpdate)
            FTree->EndUpdate();
        throw;
    }
    if (ownUpdate)
        FTree->EndUpdate();
    return anyVisible;
}

// The controller decides whether the branch opens, and the answer is recorded for the next
// rebuild. A refusal also removes an index kept from before. Without a controller or a record, the
// tree's own decision stands.
void TVSTVisualizer::OnTreeExpanding(TVirtualStringTree* /*sender*/,
                                     PVirtualNode node,
                                     bool& allowed)
{
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (!FEC || !data)
        return;
    allowed = FEC->CanExpandElement(data->EditObject());
    if (data->Index < 0)
        return;
    if (allowed)
        FExpandedIndices.insert(static_cast<std::uint32_t>(data->Index));
    else
        FExpandedIndices.erase(static_cast<std::uint32_t>(data->Index));
}

// A branch the user closed is taken out of the set, so the next rebuild leaves it closed.
void TVSTVisualizer::OnTreeCollapsed(TVirtualStringTree* /*sender*/, PVirtualNode node)
{
    if (const TTreeNodeData* data = FNodeData.GetNodeData(node); data && data->Index >= 0)
        FExpandedIndices.erase(static_cast<std::uint32_t>(data->Index));
}

void TVSTVisualizer::OnTreeChange(TVirtualStringTree* /*sender*/, PVirtualNode /*node*/)
{
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::OnTreeChange");
    if (!FShowingSelection)
        SetTreeSelectionToEC();
}

// Sends the tree's selection to the controller, leaving out nodes whose record has no element.
// During an update the transfer is skipped, but the focused object is still reported.
void TVSTVisualizer::SetTreeSelectionToEC()
{
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::SetTreeSelectionToEC");
    if (FTree && FEC && FUpdateCount == 0) {
        // Selected nodes are initialised ones, so asking the tree for them reads the same
        // records as a walk over every node would, without initialising the rest.
        TECIndexSet selected;
        for (PVirtualNode node : FTree->SelectedNodes()) {
            if (const TTreeNodeData* data = FNodeData.GetNodeData(node); data && data->Index >= 0)
                selected.insert(static_cast<std::uint32_t>(data->Index));
        }
        TECIndexSet previous;
        (void)FEC->GetSelectionIndices(previous);
        (void)FEC->SelectIndexSets(&selected, &previous, true);
    }
    NotifyFocusedObject();
}

// Acts after the tree has selected the node: an element the controller does not let be selected is
// taken out of the selection again.
void TVSTVisualizer::OnTreeAddToSelection(TVirtualStringTree* sender, PVirtualNode node)
{
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::OnTreeAddToSelection");
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (data && FEC && sender && !FEC->DoCanSelect(data->EditObject()))
        sender->TakeSelectionAway(node);
}

PVirtualNode TVSTVisualizer::FirstSelectedNode() const
{
    if (!FTree)
        return nullptr;
    // The tree answers its selection in the order it was made; the first is the one
    // earliest in tree order, which the positions from the top level down decide.
    const auto pathOf = [this](PVirtualNode node) {
        // The third root node's first child has the path 2, 0. It comes after root node 1, whose
        // path is 1, and after its own parent, whose path is 2, since a shorter path sorts before
        // its extensions.
        std::vector<std::uint32_t> path;
        for (; node; node = FTree->NodeParent(node))
            path.push_back(FTree->NodeIndex(node));
        // The climb collects positions from the node upwards, while the comparison needs the top
        // level first.
        std::reverse(path.begin(), path.end());
        return path;
    };
    PVirtualNode first = nullptr;
    std::vector<std::uint32_t> firstPath;
    for (PVirtualNode node : FTree->SelectedNodes()) {
        std::vector<std::uint32_t> path = pathOf(node);
        if (!first || path < firstPath) {
            first = node;
            firstPath = std::move(path);
        }
    }
    return first;
}

// Uses the mouse position at the time of the call, converted to viewport coordinates. FTree must
// not be null; the callers check it first.
Virtualtrees::THitInfo TVSTVisualizer::HitTestAtCursor() const
{
    return FTree->GetHitTestInfoAt(FTree->viewport()->mapFromGlobal(QCursor::pos()));
}

// A null node gives -1. A node without a record falls back to its position among its siblings.
std::int32_t TVSTVisualizer::ElementIndexOf(PVirtualNode node) const
{
    if (!node)
        return -1;
    if (const TTreeNodeData* data = FNodeData.GetNodeData(node))
        return data->Index;
    return static_cast<std::int32_t>(FTree->NodeIndex(node));
}

void TVSTVisualizer::OnTreeEnter(TVirtualStringTree* /*sender*/)
{
    if (!FEC || !FTree)
        return;
    const PVirtualNode first = FirstSelectedNode();
    const TTreeNodeData* data = FNodeData.GetNodeData(first);
    // Copied before the controller is called, because the record may be gone when that call
    // returns.
    const std::int32_t firstIndex = data ? data->Index : -1;
    FEC->DoOnFocusElement(data ? data->EditObject() : nullptr);
    // Tested a second time because the focus call runs controller code that may detach this
    // visualizer and so clear FTree.
    if (!FTree)
        return;
    // Entering with the mouse over another node than the first selected one sends no notice here.
    // With nothing selected and the mouse over empty space, both sides are -1 and the notice is
    // sent.
    if (ElementIndexOf(HitTestAtCursor().HitNode) == firstIndex)
        NotifyFocusedObject();
}

// A click with nothing selected is reported too, with a null object.
void TVSTVisualizer::OnTreeClick(TVirtualStringTree* /*sender*/)
{
    if (!FEC)
        return;
    const TTreeNodeData* data = FNodeData.GetNodeData(FirstSelectedNode());
    FEC->DoOnSelectionClick(data ? data->EditObject() : nullptr);
}

void TVSTVisualizer::OnTreeDblClick(TVirtualStringTree* /*sender*/)
{
    if (!FEC || !FTree)
        return;
    TQXMEditControllerBase& controller = *FEC;
    // The hit is taken before the selection changes below, which could scroll the tree under the
    // mouse.
    const Virtualtrees::THitInfo hit = HitTestAtCursor();
    const std::int32_t index = ElementIndexOf(hit.HitNode);
    // Double-clicking a node outside the controller's selection first makes it the sole selection,
    // so the action that follows meets the element under the mouse. If it is already selected, a
    // multiple selection is kept.
    if (const TTreeNodeData* data = FNodeData.GetNodeData(hit.HitNode);
        data && !controller.FindInSelection(data->EditObject())) {
        RunLocked(controller, [&controller, index] {
            (void)controller.ClearSelection(true);
            (void)controller.SelectIndex(index);
        });
    }
    // Also reached for a double click on empty space, with index -1.
    controller.DoDblClick(index, hit.HitColumn);
}

void TVSTVisualizer::OnTreeKeyDown(TVirtualStringTree* /*sender*/,
                                   Platform::Ui::TVirtualKey& key,
                                   Platform::Ui::TShiftState /*shift*/)
{
    (void)HandleKeyDown(key);
}

void TVSTVisualizer::OnTreeChecked(TVirtualStringTree* sender, PVirtualNode node)
{
    if (FUpdateCount != 0 || !FEC || !sender)
        return;
    TQXMEditControllerBase& controller = *FEC;
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    // Checking an unselected node moves the selection to it when at most one element is selected.
    // With two or more selected, the selection stays as it is.
    if (data && controller.GetSelectedCount() <= 1 && !sender->Selected(node)) {
        // The object is read out before the selection is cleared, because that call can reach back
        // into the tree and its records.
        Bo_ns::IQXMEditObject* object = data->EditObject();
        (void)controller.ClearSelection(object != nullptr);
        (void)controller.Select(object, true);
    }
    // Posted, so the controller reacts once the tree has finished with the click.
    const auto state = static_cast<std::int8_t>(sender->CheckState(node));
    (void)Platform::PostMessage(controller.GetWindowHandle(), QXM_WM_EC_CHECK_CHANGED,
                                static_cast<Platform::WPARAM>(static_cast<std::intptr_t>(state)),
                                0);
}

// Counts the visible nodes, so rows hidden by the filter are left out; 0 once the tree is
// detached.
std::uint32_t TVSTVisualizer::GetViewElementCount()
{
    return FTree ? FTree->VisibleCount() : 0;
}

// After a detach the handle is empty, so callers must be ready for one without a control.
Platform::Ui::TControlHandle TVSTVisualizer::GetControl() const
{
    return FTree ? PlatformQt::ToControlHandle(FTree) : Platform::Ui::TControlHandle{};
}

}  // namespace Qxm_ctrls
