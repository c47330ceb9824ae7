#include <Components/Controls/VirtualTree/TreeDelegate.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace Virtualtrees {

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
    // The view's expansion is the user's too: the node states follow it.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { NodeOf(index)->States |= vsExpanded; });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { NodeOf(index)->States &= ~vsExpanded; });
}

TVirtualStringTree::~TVirtualStringTree()
{
    // An editor still open goes before the nodes it points at.
    FEditLink.reset();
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
        // Rows of one height are the fast case; the first taller row ends it for the tree.
        if (uniformRowHeights()) {
            setUniformRowHeights(false);
            scheduleDelayedItemsLayout();
        }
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
    for (std::uint32_t i = 0; i < count; ++i) {
        auto child = std::make_unique<TVirtualNode>();
        child->Parent = node;
        child->Index = i;
        child->States = vsVisible;
        node->Children.push_back(std::move(child));
    }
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
        parent->Children.resize(count);
        parent->ChildCount = count;
        ResetModel();
        return;
    }
    while (parent->Children.size() < count)
        AddChild(parent == Root() ? nullptr : parent);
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
    auto child = std::make_unique<TVirtualNode>();
    child->Parent = owner;
    child->Index = static_cast<std::uint32_t>(row);
    child->States = vsVisible;
    TVirtualNode* added = child.get();
    FModel->InsertRows(owner, row, row, true);
    owner->Children.push_back(std::move(child));
    owner->ChildCount = static_cast<std::uint32_t>(owner->Children.size());
    owner->States |= vsHasChildren;
    FModel->InsertRows(owner, row, row, false);
    return added;
}

void TVirtualStringTree::Clear()
{
    CancelEditNode();
    FRoot->Children.clear();
    FRoot->ChildCount = 0;
    ResetModel();
}

void TVirtualStringTree::ResetNode(PVirtualNode node)
{
    if (node == nullptr || node == Root())
        return;
    if (FEditNode != nullptr)
        CancelEditNode();
    node->Children.clear();
    node->ChildCount = 0;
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
    // The view forgets hidden rows and expansion with a reset; the states keep them.
    std::vector<TVirtualNode*> stack{Root()};
    while (!stack.empty()) {
        TVirtualNode* node = stack.back();
        stack.pop_back();
        node->States &= ~vsRowHidden;
        for (auto& child : node->Children)
            stack.push_back(child.get());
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
    if (ChangeState(node, vsExpanded, expanded))
        QTreeView::setExpanded(IndexOf(node), expanded);
}

bool TVirtualStringTree::Selected(PVirtualNode node) const
{
    return HasState(node, vsSelected);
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
                    QTreeView::setExpanded(index, expanded);
            }
        }
        for (auto& child : node->Children)
            stack.push_back(child.get());
    }
}

void TVirtualStringTree::SetSelected(PVirtualNode node, bool selected)
{
    if (node == nullptr || node == Root())
        return;
    QItemSelectionModel::SelectionFlags flags =
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
        | QItemSelectionModel::Rows;
    if (selected && (SelectionOptions & toMultiSelect) == 0)
        flags |= QItemSelectionModel::Clear;
    selectionModel()->select(IndexOf(node), flags);
}

std::vector<PVirtualNode> TVirtualStringTree::SelectedNodes() const
{
    std::vector<PVirtualNode> nodes;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        nodes.push_back(NodeOf(index));
    return nodes;
}

void TVirtualStringTree::selectionChanged(const QItemSelection& selected,
                                          const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    PVirtualNode changed = nullptr;
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0) {
            changed = NodeOf(index);
            changed->States &= ~vsSelected;
        }
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0) {
            changed = NodeOf(index);
            changed->States |= vsSelected;
        }
    if (changed != nullptr)
        DoChange(changed);
}

PVirtualNode TVirtualStringTree::FocusedNode() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? NodeOf(index) : nullptr;
}

void TVirtualStringTree::SetFocusedNode(PVirtualNode node)
{
    selectionModel()->setCurrentIndex(IndexOf(node, std::max(0, FocusedColumn())),
                                      QItemSelectionModel::NoUpdate);
}

TColumnIndex TVirtualStringTree::FocusedColumn() const
{
    if (ColumnCount() == 0)
        return NoColumn;
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : 0;
}

void TVirtualStringTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    DoFocusChange(current.isValid() ? NodeOf(current) : nullptr, FocusedColumn());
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

void TVirtualStringTree::AddColumn(const Platform::UString& text, int width)
{
    FColumns.emplace_back(text, width);
    ResetModel();
    header()->setVisible(true);
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnWidth(i, FColumns[static_cast<std::size_t>(i)].second);
}

void TVirtualStringTree::SetSelectionOptions(std::uint32_t options)
{
    SelectionOptions = options;
    setSelectionMode((options & toMultiSelect) != 0 ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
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

bool TVirtualStringTree::EditNode(PVirtualNode node, TColumnIndex column)
{
    if (node == nullptr || node == Root() || IsEditing() || !OnCreateEditor
        || !DoCanEdit(node, column))
        return false;
    std::shared_ptr<IVTEditLink> link;
    OnCreateEditor(this, node, column, link);
    if (!link)
        return false;
    FEditLink = link;
    FEditNode = node;
    if (!link->PrepareEdit(this, node, column)) {
        FEditLink.reset();
        return false;
    }
    link->SetBounds(CellRect(node, column));
    if (!link->BeginEdit()) {
        FEditLink.reset();
        return false;
    }
    return true;
}

bool TVirtualStringTree::EndEditNode()
{
    if (!FEditLink)
        return false;
    // A link that ends the tree's edit from inside its own end answers false there, so the
    // outer call is the one that lets it go.
    const std::shared_ptr<IVTEditLink> link = FEditLink;
    if (!link->EndEdit())
        return false;
    FEditLink.reset();
    FEditNode = nullptr;
    return true;
}

bool TVirtualStringTree::CancelEditNode()
{
    if (!FEditLink)
        return false;
    const std::shared_ptr<IVTEditLink> link = FEditLink;
    if (!link->CancelEdit())
        return false;
    FEditLink.reset();
    FEditNode = nullptr;
    return true;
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
