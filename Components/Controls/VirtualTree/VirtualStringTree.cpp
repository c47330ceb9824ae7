#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/TreeDelegate.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <PlatformQt/Keys.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace Virtualtrees {

namespace {

std::unique_ptr<TVirtualNode> MakeChild(TVirtualNode* parent, std::size_t index)
{
    auto child = std::make_unique<TVirtualNode>();
    child->Parent = parent;
    child->Index = static_cast<std::uint32_t>(index);
    child->MadeAt = child->Index;
    child->States = vsVisible;
    return child;
}

}  // namespace

using Platform::Ui::TVirtualKey;

TVirtualStringTree::TVirtualStringTree(QWidget* parent)
    : QTreeView(parent)
    , FRoot(std::make_unique<TVirtualNode>())
{
    FRoot->States = vsInitialized | vsChildrenInitialized | vsExpanded | vsVisible;
    FModel = std::make_unique<TVirtualTreeModel>(*this);
    setModel(FModel.get());
    setItemDelegate(new TTreeDelegate(*this));
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setVisible(false);
    header()->setStretchLastSection(true);
    setRootIsDecorated((PaintOptions & toShowRoot) != 0);
    // The view's expansion is the user's too: the node states follow it.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { UserExpanded(index); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { UserCollapsed(index); });
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { HeaderClicked(section); });
    InitDragDrop();
    FChangeTimer = new QTimer(this);
    FChangeTimer->setSingleShot(true);
    connect(FChangeTimer, &QTimer::timeout, this, [this] { ChangeTimerFired(); });
    WindowProc = [](Platform::TMessage& message) { Platform::DefWindowProc(message); };
    WatchFocus();
}

TVirtualStringTree::~TVirtualStringTree()
{
    FChangeTimer->stop();
    FChangePending = false;
    // An editor still open goes before the nodes it points at.
    FEditLink.reset();
    // The owner frees its records while the tree is still one it knows; the nodes themselves
    // go with the members, after the view has let go of them.
    if (OnFreeNode)
        for (auto& child : Root()->Children)
            FreeSubtree(child.get());
    // Letting go of the model drops the view's selection and focus: no change of the owner's.
    FSyncingSelection = true;
    OnFocusChanged = nullptr;
    setModel(nullptr);
}

void* TVirtualStringTree::GetNodeData(PVirtualNode node)
{
    if (node == nullptr || node == Root() || FNodeDataSize == 0)
        return nullptr;
    if (node->Data.size() < FNodeDataSize)
        node->Data.resize(FNodeDataSize);
    return node->Data.data();
}

void TVirtualStringTree::InitNodeIfNeeded(TVirtualNode* node)
{
    if ((node->States & vsInitialized) != 0)
        return;
    node->States |= vsInitialized;
    std::uint32_t initial = 0;
    if (OnInitNode)
        OnInitNode(this, node->Parent == Root() ? nullptr : node->Parent, node, initial);
    if ((initial & ivsHasChildren) != 0)
        node->States |= vsHasChildren;
    if ((initial & ivsExpanded) != 0)
        node->States |= vsExpanded;
    if ((initial & ivsMultiline) != 0) {
        node->States |= vsMultiline;
        EndUniformRowHeights();
    }
    if ((initial & ivsDisabled) != 0)
        node->States |= vsDisabled;
    // A node that comes up selected joins the view's selection quietly: it was selected all
    // along, so nobody must hear of a change (an owner writing the selection back would lose
    // the selected nodes not initialised yet).
    if ((initial & ivsSelected) != 0 && (node->States & vsDisabled) == 0) {
        node->States |= vsSelected;
        const TQuietSelection quiet(*this);
        SetSelected(node, true);
    }
}

void TVirtualStringTree::EndUniformRowHeights()
{
    if (uniformRowHeights()) {
        setUniformRowHeights(false);
        scheduleDelayedItemsLayout();
    }
}

bool TVirtualStringTree::IsMultiline(PVirtualNode node)
{
    return node != nullptr && (node->States & vsMultiline) != 0;
}

void TVirtualStringTree::InitChildrenIfNeeded(TVirtualNode* node)
{
    if ((node->States & vsChildrenInitialized) != 0)
        return;
    node->States |= vsChildrenInitialized;
    std::uint32_t count = node->ChildCount;
    if (count == 0 && (node->States & vsHasChildren) != 0 && OnInitChildren)
        OnInitChildren(this, node, count);
    node->ChildCount = count;
    node->Children.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        node->Children.push_back(MakeChild(node, i));
    FSortPending = FSortPending || count > 1;
}

void TVirtualStringTree::SetChildCount(PVirtualNode node, std::uint32_t count)
{
    TVirtualNode* parent = node == nullptr ? Root() : node;
    if ((parent->States & vsChildrenInitialized) == 0) {
        parent->ChildCount = count;
        if (count > 0)
            parent->States |= vsHasChildren;
        ResetModel();
        return;
    }
    if (count < parent->Children.size()) {
        // The owner counts its nodes in the order it made them: the last made ones go.
        RestoreMadeOrder(parent, false);
        FreeChildren(parent, count);
        ResetModel();
        AutoSort();
        return;
    }
    // One sort for all the nodes added, not one each.
    const bool sorting = std::exchange(FSorting, true);
    while (parent->Children.size() < count)
        AddChild(parent == Root() ? nullptr : parent);
    FSorting = sorting;
    AutoSort();
}

std::uint32_t TVirtualStringTree::ChildCount(PVirtualNode node)
{
    TVirtualNode* parent = node == nullptr ? Root() : node;
    InitChildrenIfNeeded(parent);
    return static_cast<std::uint32_t>(parent->Children.size());
}

void TVirtualStringTree::SetRootNodeCount(std::uint32_t count)
{
    SetChildCount(nullptr, count);
}

std::uint32_t TVirtualStringTree::RootNodeCount() const
{
    return static_cast<std::uint32_t>(FRoot->Children.size());
}

PVirtualNode TVirtualStringTree::AddChild(PVirtualNode parent)
{
    TVirtualNode* owner = parent == nullptr ? Root() : parent;
    InitChildrenIfNeeded(owner);
    const int row = static_cast<int>(owner->Children.size());
    auto child = MakeChild(owner, owner->Children.size());
    TVirtualNode* added = child.get();
    FModel->InsertRows(owner, row, row, true);
    owner->Children.push_back(std::move(child));
    owner->ChildCount = static_cast<std::uint32_t>(owner->Children.size());
    owner->States |= vsHasChildren;
    FModel->InsertRows(owner, row, row, false);
    FSortPending = true;
    AutoSort();
    return added;
}

void TVirtualStringTree::Clear()
{
    CancelEditNode();
    FreeChildren(Root(), 0);
    ResetModel();
}

void TVirtualStringTree::FreeSubtree(TVirtualNode* node)
{
    for (auto& child : node->Children)
        FreeSubtree(child.get());
    // An uninitialised node's data area holds no record of the owner's.
    if ((node->States & vsInitialized) != 0 && node != Root())
        OnFreeNode(this, node);
}

void TVirtualStringTree::FreeChildren(TVirtualNode* node, std::size_t first)
{
    // An editor open on a node that goes must not outlive it.
    for (std::size_t i = first; i < node->Children.size(); ++i)
        CancelEditInside(node->Children[i].get());
    // A waiting change still comes, but no longer names a node that is gone.
    for (TVirtualNode* at = FChangedNode; at != nullptr; at = at->Parent)
        if (at->Parent == node) {
            for (std::size_t i = first; i < node->Children.size(); ++i)
                if (node->Children[i].get() == at)
                    FChangedNode = nullptr;
            break;
        }
    if (OnFreeNode)
        for (std::size_t i = first; i < node->Children.size(); ++i)
            FreeSubtree(node->Children[i].get());
    node->Children.resize(std::min(first, node->Children.size()));
    node->ChildCount = static_cast<std::uint32_t>(node->Children.size());
}

void TVirtualStringTree::CancelEditInside(TVirtualNode* node)
{
    for (TVirtualNode* at = FEditNode; at != nullptr; at = at->Parent)
        if (at == node) {
            CancelEditNode();
            return;
        }
}

void TVirtualStringTree::ResetNode(PVirtualNode node)
{
    if (node == nullptr || node == Root())
        return;
    if (FEditNode != nullptr)
        CancelEditNode();
    FreeChildren(node, 0);
    node->States &= ~(vsChildrenInitialized | vsExpanded);
    node->States |= vsHasChildren;
    ResetModel();
}

bool TVirtualStringTree::IsInitialized(PVirtualNode node) const
{
    return node != nullptr && (node->States & vsInitialized) != 0;
}

void TVirtualStringTree::ResetModel()
{
    FModel->Reset();
    // The view forgets hidden rows, expansion and selection with a reset; the states keep
    // them.
    QItemSelection selection;
    std::vector<TVirtualNode*> stack{Root()};
    while (!stack.empty()) {
        TVirtualNode* node = stack.back();
        stack.pop_back();
        node->States &= ~vsRowHidden;
        if ((node->States & vsSelected) != 0)
            selection.select(IndexOf(node), IndexOf(node));
        for (auto& child : node->Children)
            stack.push_back(child.get());
    }
    if (!selection.isEmpty()) {
        const TQuietSelection quiet(*this);
        selectionModel()->select(selection,
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (FUpdateCount == 0)
        SyncRows();
}

PVirtualNode TVirtualStringTree::RootNode() const
{
    return FRoot.get();
}

PVirtualNode TVirtualStringTree::NodeParent(PVirtualNode node) const
{
    if (node == nullptr || node->Parent == nullptr || node->Parent == Root())
        return nullptr;
    return node->Parent;
}

std::uint32_t TVirtualStringTree::NodeIndex(PVirtualNode node) const
{
    return node == nullptr || node == Root() ? 0 : node->Index;
}

PVirtualNode TVirtualStringTree::GetFirst()
{
    InitChildrenIfNeeded(Root());
    if (Root()->Children.empty())
        return nullptr;
    TVirtualNode* first = Root()->Children.front().get();
    InitNodeIfNeeded(first);
    return first;
}

PVirtualNode TVirtualStringTree::GetFirstChild(PVirtualNode node)
{
    TVirtualNode* parent = node == nullptr ? Root() : node;
    InitChildrenIfNeeded(parent);
    if (parent->Children.empty())
        return nullptr;
    InitNodeIfNeeded(parent->Children.front().get());
    return parent->Children.front().get();
}

PVirtualNode TVirtualStringTree::GetChildAt(PVirtualNode parent, std::uint32_t position)
{
    TVirtualNode* owner = parent == nullptr ? Root() : parent;
    InitChildrenIfNeeded(owner);
    if (position >= owner->Children.size())
        return nullptr;
    TVirtualNode* child = owner->Children[position].get();
    InitNodeIfNeeded(child);
    return child;
}

PVirtualNode TVirtualStringTree::GetNextSibling(PVirtualNode node)
{
    if (node == nullptr || node->Parent == nullptr
        || node->Index + 1 >= node->Parent->Children.size())
        return nullptr;
    TVirtualNode* next = node->Parent->Children[node->Index + 1].get();
    InitNodeIfNeeded(next);
    return next;
}

namespace {

TVirtualNode* NextSiblingOrUp(TVirtualNode* node)
{
    while (node->Parent != nullptr) {
        TVirtualNode* parent = node->Parent;
        const std::size_t next = node->Index + 1;
        if (next < parent->Children.size())
            return parent->Children[next].get();
        node = parent;
    }
    return nullptr;
}

}  // namespace

PVirtualNode TVirtualStringTree::GetNext(PVirtualNode node)
{
    if (node == nullptr)
        return nullptr;
    InitChildrenIfNeeded(node);
    TVirtualNode* next =
        node->Children.empty() ? NextSiblingOrUp(node) : node->Children.front().get();
    if (next != nullptr)
        InitNodeIfNeeded(next);
    return next;
}

std::uint32_t TVirtualStringTree::TotalCount()
{
    std::uint32_t count = 0;
    for (PVirtualNode node = GetFirst(); node != nullptr; node = GetNext(node))
        ++count;
    return count;
}

namespace {

bool RowHiddenState(const TVirtualNode* node, std::uint32_t paintOptions)
{
    return (node->States & vsVisible) == 0
           || ((node->States & vsFiltered) != 0 && (paintOptions & toShowFilteredNodes) == 0);
}

}  // namespace

bool TVirtualStringTree::IsEffectivelyVisible(PVirtualNode node) const
{
    if (node == nullptr || node == Root())
        return false;
    if (RowHiddenState(node, PaintOptions))
        return false;
    for (TVirtualNode* parent = node->Parent; parent != Root(); parent = parent->Parent)
        if (RowHiddenState(parent, PaintOptions) || (parent->States & vsExpanded) == 0)
            return false;
    return true;
}

PVirtualNode TVirtualStringTree::GetNextVisible(PVirtualNode node)
{
    if (node == nullptr)
        return nullptr;
    TVirtualNode* current = node;
    bool descend =
        node == Root() || (!RowHiddenState(node, PaintOptions) && (node->States & vsExpanded) != 0);
    for (;;) {
        TVirtualNode* next = nullptr;
        if (descend) {
            InitChildrenIfNeeded(current);
            if (!current->Children.empty())
                next = current->Children.front().get();
        }
        if (next == nullptr)
            next = NextSiblingOrUp(current);
        if (next == nullptr)
            return nullptr;
        InitNodeIfNeeded(next);
        if (!RowHiddenState(next, PaintOptions))
            return next;
        current = next;
        descend = false;
    }
}

PVirtualNode TVirtualStringTree::GetPreviousVisible(PVirtualNode node)
{
    if (node == nullptr || node == Root())
        return nullptr;
    TVirtualNode* parent = node->Parent;
    for (std::size_t i = node->Index; i-- > 0;) {
        TVirtualNode* sibling = parent->Children[i].get();
        if (RowHiddenState(sibling, PaintOptions))
            continue;
        // The deepest last shown descendant of an open sibling comes just before.
        TVirtualNode* last = sibling;
        for (;;) {
            if ((last->States & vsExpanded) == 0)
                return last;
            InitChildrenIfNeeded(last);
            TVirtualNode* deeper = nullptr;
            for (std::size_t c = last->Children.size(); c-- > 0;) {
                InitNodeIfNeeded(last->Children[c].get());
                if (!RowHiddenState(last->Children[c].get(), PaintOptions)) {
                    deeper = last->Children[c].get();
                    break;
                }
            }
            if (deeper == nullptr)
                return last;
            last = deeper;
        }
    }
    return parent == Root() ? nullptr : parent;
}

PVirtualNode TVirtualStringTree::GetFirstVisible()
{
    return GetNextVisible(Root());
}

PVirtualNode TVirtualStringTree::GetLastVisible()
{
    PVirtualNode last = nullptr;
    for (PVirtualNode node = GetFirstVisible(); node != nullptr; node = GetNextVisible(node))
        last = node;
    return last;
}

namespace {

bool HasState(PVirtualNode node, std::uint32_t state)
{
    return node != nullptr && (node->States & state) != 0;
}

}  // namespace

bool TVirtualStringTree::ChangeState(PVirtualNode node, std::uint32_t state, bool on)
{
    if (node == nullptr || node == Root())
        return false;
    node->States = on ? node->States | state : node->States & ~state;
    // Inside an update the view learns of all changes at its end.
    return FUpdateCount == 0;
}

bool TVirtualStringTree::Selected(PVirtualNode node) const
{
    return HasState(node, vsSelected);
}

bool TVirtualStringTree::IsVisible(PVirtualNode node) const
{
    return HasState(node, vsVisible);
}

void TVirtualStringTree::SetVisible(PVirtualNode node, bool visible)
{
    if (ChangeState(node, vsVisible, visible))
        SyncRow(node);
}

bool TVirtualStringTree::IsFiltered(PVirtualNode node) const
{
    return HasState(node, vsFiltered);
}

void TVirtualStringTree::SetFiltered(PVirtualNode node, bool filtered)
{
    if (ChangeState(node, vsFiltered, filtered))
        SyncRow(node);
}

bool TVirtualStringTree::Expanded(PVirtualNode node) const
{
    return HasState(node, vsExpanded);
}

void TVirtualStringTree::SetExpanded(PVirtualNode node, bool expanded)
{
    if (node == nullptr || node == Root())
        return;
    const bool was = (node->States & vsExpanded) != 0;
    if (expanded && !was && !AskExpanding(node))
        return;
    if (ChangeState(node, vsExpanded, expanded))
        ShowExpanded(node, expanded);
    if (was && !expanded)
        DoCollapsed(node);
}

void TVirtualStringTree::ShowExpanded(TVirtualNode* node, bool expanded)
{
    const bool syncing = std::exchange(FSyncingExpansion, true);
    QTreeView::setExpanded(IndexOf(node), expanded);
    FSyncingExpansion = syncing;
}

bool TVirtualStringTree::AskExpanding(TVirtualNode* node)
{
    bool allowed = true;
    if (OnExpanding)
        OnExpanding(this, node, allowed);
    return allowed;
}

void TVirtualStringTree::DoCollapsed(TVirtualNode* node)
{
    if (OnCollapsed)
        OnCollapsed(this, node);
}

void TVirtualStringTree::UserExpanded(const QModelIndex& index)
{
    if (FSyncingExpansion)
        return;
    TVirtualNode* node = NodeOf(index);
    // Qt has opened the row already; a refusal closes it again before anything is painted.
    if (!AskExpanding(node)) {
        node->States &= ~vsExpanded;
        ShowExpanded(node, false);
        return;
    }
    node->States |= vsExpanded;
    // The children the view has just made come into their order.
    AutoSort();
}

void TVirtualStringTree::UserCollapsed(const QModelIndex& index)
{
    if (FSyncingExpansion)
        return;
    TVirtualNode* node = NodeOf(index);
    node->States &= ~vsExpanded;
    DoCollapsed(node);
}

void TVirtualStringTree::FullExpand(PVirtualNode node)
{
    BeginUpdate();
    PVirtualNode stop = node == nullptr ? nullptr : NextSiblingOrUp(node);
    for (PVirtualNode current = node == nullptr ? GetFirst() : node;
         current != nullptr && current != stop; current = GetNext(current))
        if (ChildCount(current) > 0)
            SetExpanded(current, true);
    EndUpdate();
}

void TVirtualStringTree::SyncRow(TVirtualNode* node)
{
    const bool hidden = RowHiddenState(node, PaintOptions);
    if (hidden == ((node->States & vsRowHidden) != 0))
        return;
    node->States = hidden ? node->States | vsRowHidden : node->States & ~vsRowHidden;
    setRowHidden(static_cast<int>(node->Index), FModel->IndexOf(node->Parent, 0), hidden);
}

void TVirtualStringTree::SyncRows()
{
    // With a layout pending, the view only records each expansion instead of laying out the
    // rows below it every time.
    scheduleDelayedItemsLayout();
    std::vector<TVirtualNode*> stack{Root()};
    while (!stack.empty()) {
        TVirtualNode* node = stack.back();
        stack.pop_back();
        if (node != Root()) {
            SyncRow(node);
            // Asking the view is dear, so leaves never ask.
            if (!node->Children.empty()) {
                const QModelIndex index = FModel->IndexOf(node, 0);
                const bool expanded = (node->States & vsExpanded) != 0;
                if (expanded != isExpanded(index))
                    ShowExpanded(node, expanded);
            }
        }
        for (auto& child : node->Children)
            stack.push_back(child.get());
    }
}

namespace {

std::uint32_t InitStatesOf(std::uint32_t states)
{
    std::uint32_t initial = ivsReInit;
    if ((states & vsHasChildren) != 0)
        initial |= ivsHasChildren;
    if ((states & vsExpanded) != 0)
        initial |= ivsExpanded;
    if ((states & vsMultiline) != 0)
        initial |= ivsMultiline;
    if ((states & vsDisabled) != 0)
        initial |= ivsDisabled;
    if ((states & vsSelected) != 0)
        initial |= ivsSelected;
    return initial;
}

}  // namespace

void TVirtualStringTree::ReinitNode(PVirtualNode node, bool recursive)
{
    if (node != nullptr && node != Root() && (node->States & vsInitialized) == 0)
        return;
    // The view lays out its rows once afterwards instead of looking each change up; until
    // then it takes the changes below without work of its own.
    scheduleDelayedItemsLayout();
    // The owner reads a node again by its place, so the places are the made ones meanwhile.
    if (node != nullptr && node != Root()) {
        RestoreMadeOrder(node->Parent, false);
        if (recursive)
            RestoreMadeOrder(node, true);
        ReinitSubtree(node, recursive);
    } else {
        RestoreMadeOrder(Root(), recursive);
        for (std::size_t i = 0; i < Root()->Children.size(); ++i)
            ReinitSubtree(Root()->Children[i].get(), recursive);
    }
    FSortPending = true;
    AutoSort();
}

void TVirtualStringTree::ReinitSubtree(TVirtualNode* node, bool recursive)
{
    if ((node->States & vsInitialized) == 0)
        return;
    std::uint32_t states = InitStatesOf(node->States);
    if (OnInitNode)
        OnInitNode(this, node->Parent == Root() ? nullptr : node->Parent, node, states);
    // The text may have changed with the record, so the height is measured again.
    node->States &= ~vsHeightMeasured;
    const bool hasChildren = (states & ivsHasChildren) != 0;
    ChangeState(node, vsHasChildren, hasChildren);
    SetMultiline(node, (states & ivsMultiline) != 0);
    if (recursive && (node->States & vsChildrenInitialized) != 0) {
        std::uint32_t childCount = 0;
        if (hasChildren) {
            childCount = static_cast<std::uint32_t>(node->Children.size());
            if (OnInitChildren)
                OnInitChildren(this, node, childCount);
        }
        ResizeChildren(node, childCount);
        for (std::size_t i = 0; i < node->Children.size(); ++i)
            ReinitSubtree(node->Children[i].get(), true);
    }
    // Expansion and selection last: the children they concern are settled by now.
    const bool expanded = (states & ivsExpanded) != 0;
    if (expanded != Expanded(node) && ChangeState(node, vsExpanded, expanded))
        ShowExpanded(node, expanded);
    const bool selected = (states & ivsSelected) != 0;
    if (selected != Selected(node))
        SetSelected(node, selected);
    const bool disabled = (states & ivsDisabled) != 0;
    if (disabled != IsDisabled(node))
        SetDisabled(node, disabled);
    FModel->Changed(node);
}

void TVirtualStringTree::ResizeChildren(TVirtualNode* node, std::uint32_t count)
{
    const std::size_t size = node->Children.size();
    if (count < size) {
        // The view drops the rows' selection with them; those nodes are gone for the owner.
        const TQuietSelection quiet(*this);
        FModel->RemoveRows(node, static_cast<int>(count), static_cast<int>(size) - 1, true);
        FreeChildren(node, count);
        FModel->RemoveRows(node, static_cast<int>(count), static_cast<int>(size) - 1, false);
        return;
    }
    if (count == size)
        return;
    FModel->InsertRows(node, static_cast<int>(size), static_cast<int>(count) - 1, true);
    for (std::size_t i = size; i < count; ++i)
        node->Children.push_back(MakeChild(node, i));
    node->ChildCount = count;
    FModel->InsertRows(node, static_cast<int>(size), static_cast<int>(count) - 1, false);
    FSortPending = true;
}

TCheckType TVirtualStringTree::CheckType(PVirtualNode node) const
{
    return node == nullptr || node == Root() ? ctNone : node->CheckType;
}

void TVirtualStringTree::SetCheckType(PVirtualNode node, TCheckType type)
{
    if (node == nullptr || node == Root() || node->CheckType == type)
        return;
    node->CheckType = type;
    FModel->Changed(node);
}

TCheckState TVirtualStringTree::CheckState(PVirtualNode node) const
{
    return node == nullptr || node == Root() ? csUncheckedNormal : node->CheckState;
}

void TVirtualStringTree::SetCheckState(PVirtualNode node, TCheckState state)
{
    if (node == nullptr || node == Root() || node->CheckState == state)
        return;
    node->CheckState = state;
    FModel->Changed(node);
}

bool TVirtualStringTree::IsDisabled(PVirtualNode node) const
{
    return HasState(node, vsDisabled);
}

void TVirtualStringTree::SetDisabled(PVirtualNode node, bool disabled)
{
    if (node == nullptr || node == Root() || disabled == IsDisabled(node))
        return;
    // The view keeps no selection of a row it cannot select, so the state must not either.
    if (disabled && Selected(node))
        SetSelected(node, false);
    ChangeState(node, vsDisabled, disabled);
    FModel->Changed(node);
}

void TVirtualStringTree::SetMultiline(PVirtualNode node, bool multiline)
{
    if (node == nullptr || node == Root() || multiline == IsMultiline(node))
        return;
    ChangeState(node, vsMultiline, multiline);
    if (multiline)
        EndUniformRowHeights();
    FModel->Changed(node);
}

void TVirtualStringTree::SetDefaultNodeHeight(int height)
{
    if (height == FDefaultNodeHeight || height <= 0)
        return;
    FDefaultNodeHeight = height;
    scheduleDelayedItemsLayout();
}

int TVirtualStringTree::NodeHeight(PVirtualNode node) const
{
    if (node == nullptr || node == Root() || node->Height <= 0)
        return FDefaultNodeHeight;
    return node->Height;
}

void TVirtualStringTree::SetNodeHeight(PVirtualNode node, int height)
{
    if (node == nullptr || node == Root() || height <= 0 || height == NodeHeight(node))
        return;
    node->Height = height;
    EndUniformRowHeights();
    FModel->Changed(node);
}

bool TVirtualStringTree::IsHeightMeasured(PVirtualNode node) const
{
    return HasState(node, vsHeightMeasured);
}

void TVirtualStringTree::SetHeightMeasured(PVirtualNode node, bool measured)
{
    ChangeState(node, vsHeightMeasured, measured);
}

std::uint32_t TVirtualStringTree::VisibleCount() const
{
    std::uint32_t count = 0;
    std::vector<const TVirtualNode*> stack{Root()};
    while (!stack.empty()) {
        const TVirtualNode* node = stack.back();
        stack.pop_back();
        for (const auto& child : node->Children)
            if ((child->States & vsVisible) != 0) {
                ++count;
                stack.push_back(child.get());
            }
    }
    return count;
}

THitInfo TVirtualStringTree::GetHitTestInfoAt(QPoint point) const
{
    THitInfo info;
    const QModelIndex index = indexAt(point);
    if (index.isValid())
        info.HitNode = NodeOf(index);
    if (ColumnCount() > 0)
        info.HitColumn = header()->logicalIndexAt(point.x());
    return info;
}

bool TVirtualStringTree::IsFullyVisible(PVirtualNode node) const
{
    if (node == nullptr || node == Root())
        return false;
    const QRect rect = visualRect(IndexOf(node));
    return rect.isValid() && rect.top() >= 0 && rect.bottom() < viewport()->height();
}

void TVirtualStringTree::keyPressEvent(QKeyEvent* event)
{
    const TUserInput input(*this);
    TVirtualKey key = PlatformQt::QtKeyToVK(event->key(), event->modifiers());
    if (OnKeyDown && key != 0) {
        OnKeyDown(this, key, PlatformQt::QtShiftState(event->modifiers()));
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void TVirtualStringTree::mousePressEvent(QMouseEvent* event)
{
    const TUserInput input(*this);
    const QPoint at = event->position().toPoint();
    FPressedOnNothing = !indexAt(at).isValid();
    if (OnMouseDown)
        OnMouseDown(this, event->button(),
                    PlatformQt::QtShiftState(event->modifiers(), event->buttons()), at.x(), at.y());
    if (DragMousePress(event))
        return;
    QTreeView::mousePressEvent(event);
}

void TVirtualStringTree::mouseMoveEvent(QMouseEvent* event)
{
    const TUserInput input(*this);
    if (DragMouseMove(event))
        return;
    // Dragging from a free spot would select the rows it passes over.
    if (FPressedOnNothing && (SelectionOptions & toDisableDrawSelection) != 0
        && (event->buttons() & Qt::LeftButton) != 0) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void TVirtualStringTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TVirtualStringTree::focusInEvent(QFocusEvent* event)
{
    // Left alone, the view makes its first row current on entering, and the focus frame and
    // the keyboard would start there rather than at what is selected.
    if (!currentIndex().isValid()) {
        const QModelIndexList selected = selectionModel()->selectedRows();
        if (!selected.isEmpty())
            selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
    }
    QTreeView::focusInEvent(event);
    // The selection changes colour with the focus.
    viewport()->update();
    // Coming back from a menu, another window or an editor of its own is no entering; the
    // first activation of the tree's window is.
    const bool inside = std::exchange(FFocusInside, false);
    const bool kept = std::exchange(FFocusKept, false);
    if (inside || kept)
        return;
    if (OnEnter)
        OnEnter(this);
}

void TVirtualStringTree::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
    const QWidget* next = QApplication::focusWidget();
    FFocusInside = next != nullptr && isAncestorOf(next);
    FFocusKept =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void TVirtualStringTree::drawRow(QPainter* painter,
                                 const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // The view asks a row's flags before its data; a node first painted here must be
    // initialised before either, or its first frame shows the states it has not got yet.
    auto* self = const_cast<TVirtualStringTree*>(this);
    TVirtualNode* node = NodeOf(index);
    if (!IsInitialized(node)) {
        self->InitNodeIfNeeded(node);
        // The layout took it for a leaf; its expand button shows after the next one.
        if ((node->States & vsHasChildren) != 0 || node->ChildCount > 0)
            self->scheduleDelayedItemsLayout();
    }
    // The row's palette serves both the branch area and the cells the delegate paints.
    QStyleOptionViewItem row = option;
    const QColor color = (PaintOptions & toAlwaysHideSelection) != 0
                             ? row.palette.color(QPalette::Base)
                             : Controls::ToQColor(hasFocus() ? Colors.FocusedSelectionColor
                                                             : Colors.UnfocusedSelectionColor);
    row.palette.setColor(QPalette::Highlight, color);
    PaintItem(painter, row, index);
}

void TVirtualStringTree::BeginUpdate()
{
    if (FUpdateCount++ == 0) {
        setUpdatesEnabled(false);
        DoUpdating(TVTUpdateState::usBegin);
    }
}

void TVirtualStringTree::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    AutoSort();
    SyncRows();
    setUpdatesEnabled(true);
    DoUpdating(TVTUpdateState::usEnd);
}

void TVirtualStringTree::ScrollIntoView(PVirtualNode node, bool center, bool horizontally)
{
    if (node == nullptr || node == Root())
        return;
    const QModelIndex index = IndexOf(node);
    const int horizontal = horizontalScrollBar()->value();
    scrollTo(index,
             center ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
    if (!horizontally)
        horizontalScrollBar()->setValue(horizontal);
}

void TVirtualStringTree::SetSelectionOptions(std::uint32_t options)
{
    SelectionOptions = options;
    setSelectionMode((options & toMultiSelect) != 0 ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
}

void TVirtualStringTree::SetPaintOptions(std::uint32_t options)
{
    PaintOptions = options;
    setRootIsDecorated((options & toShowRoot) != 0);
    if (FUpdateCount == 0)
        SyncRows();
    viewport()->update();
}

void TVirtualStringTree::SetMiscOptions(std::uint32_t options)
{
    MiscOptions = options;
    // The boxes come with the rows' data, which the view asks again as it paints.
    viewport()->update();
}

Platform::UString
TVirtualStringTree::Text(PVirtualNode node, TColumnIndex column, TVSTTextType type)
{
    Platform::UString text = DefaultText;
    if (node == nullptr || node == Root())
        return text;
    DoGetText(node, column, type, text);
    if (OnGetText)
        OnGetText(this, node, column, type, text);
    return text;
}

int TVirtualStringTree::ImageIndex(PVirtualNode node, TColumnIndex column, bool selected)
{
    int index = -1;
    if (OnGetImageIndex && node != nullptr && node != Root())
        OnGetImageIndex(this, node, column, selected, index);
    return index;
}

void TVirtualStringTree::SetText(PVirtualNode node,
                                 TColumnIndex column,
                                 const Platform::UString& text)
{
    if (node == nullptr || node == Root())
        return;
    if (OnNewText)
        OnNewText(this, node, column, text);
    DoNewText(node, column, text);
    FModel->Changed(node);
}

void TVirtualStringTree::SetBottomSpace(int pixels)
{
    FBottomSpace = pixels;
    setViewportMargins(0, 0, 0, pixels);
}

QRect TVirtualStringTree::CellRect(PVirtualNode node, TColumnIndex column) const
{
    return visualRect(IndexOf(node, std::max(0, column)));
}

QRect TVirtualStringTree::ColumnBounds(TColumnIndex column) const
{
    const int section = std::max(0, column);
    return QRect(columnViewportPosition(section), 0, columnWidth(section), viewport()->height());
}

QModelIndex TVirtualStringTree::IndexOf(PVirtualNode node, TColumnIndex column) const
{
    return FModel->IndexOf(node, std::max(0, column));
}

PVirtualNode TVirtualStringTree::NodeOf(const QModelIndex& index) const
{
    return FModel->NodeOf(index);
}

void TVirtualStringTree::InvalidateTree()
{
    viewport()->update();
}

void TVirtualStringTree::DoChange(PVirtualNode node)
{
    if (OnChange)
        OnChange(this, node);
}

void TVirtualStringTree::DoFocusChange(PVirtualNode node, TColumnIndex column)
{
    if (OnFocusChanged)
        OnFocusChanged(this, node, column);
}

void TVirtualStringTree::DoPaintText(PVirtualNode node,
                                     QPainter& painter,
                                     TColumnIndex column,
                                     TVSTTextType type)
{
    if (OnPaintText)
        OnPaintText(this, painter, node, column, type);
}

void TVirtualStringTree::DoUpdating(TVTUpdateState state)
{
    if (OnUpdating)
        OnUpdating(this, state);
}

void TVirtualStringTree::paintEvent(QPaintEvent* event)
{
    if (DoPaintAllowed())
        QTreeView::paintEvent(event);
}

}  // namespace Virtualtrees
