/*
 * Selects and focuses rows through Qt's selection model and mirrors the outcome in the nodes'
 * vsSelected bits. Selection changes come back through selectionChanged, which settles the bits,
 * runs OnAddToSelection and hands one node to Change. Change reports it at once or parks it for
 * ChangeTimerFired. Focus reports take their own path through currentChanged.
 */
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QItemSelectionModel>
#include <QTimer>

#include <algorithm>
#include <utility>

// The selection, the focused node and the change report that follows them.
namespace Virtualtrees {

void TVirtualStringTree::SetSelected(PVirtualNode node, bool selected)
{
    if (node == nullptr || node == Root())
        return;
    QItemSelectionModel::SelectionFlags flags =
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
        | QItemSelectionModel::Rows;
    // Clear in the same call makes one change of it: with A selected, choosing B reaches
    // selectionChanged once, with A deselected and B selected.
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
    PVirtualNode lastDeselected = nullptr;
    // The lists hold an index per cell, so column 0 stands for the row. Both loops finish before a
    // handler runs.
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0) {
            lastDeselected = NodeOf(index);
            lastDeselected->States &= ~vsSelected;
        }
    std::vector<PVirtualNode> added;
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0) {
            added.push_back(NodeOf(index));
            added.back()->States |= vsSelected;
        }
    if (FSyncingSelection)
        return;
    for (PVirtualNode node : added)
        if (OnAddToSelection && Selected(node))
            OnAddToSelection(this, node);
    // A selection a handler took away again changed nothing.
    PVirtualNode changed = lastDeselected;
    // The last added node still selected wins over the last deselected one; with neither, nothing
    // is reported.
    for (PVirtualNode node : added)
        if (Selected(node))
            changed = node;
    if (changed != nullptr)
        Change(changed);
}

void TVirtualStringTree::Change(PVirtualNode node)
{
    // The edit controllers select by program and expect to hear of it inside their own
    // update, so only what the user does waits.
    if (ChangeDelay == 0 || FUserInput == 0) {
        // An immediate report also drops a waiting one, so an older node is not reported after it.
        FChangeTimer->stop();
        FChangePending = false;
        FChangedNode = nullptr;
        DoChange(node);
        return;
    }
    FChangePending = true;
    FChangedNode = node;
    // Starting a running timer restarts it: with a ChangeDelay of 300, user selections at 0, 100
    // and 200 ms give one report, of the third node, at about 500 ms.
    FChangeTimer->start(static_cast<int>(ChangeDelay));
}

void TVirtualStringTree::ChangeTimerFired()
{
    if (!FChangePending)
        return;
    FChangePending = false;
    // The field is emptied before DoChange runs, so a node parked by a handler during the call is
    // kept.
    DoChange(std::exchange(FChangedNode, nullptr));
}

void TVirtualStringTree::TakeSelectionAway(PVirtualNode node)
{
    if (node == nullptr || node == Root() || (node->States & vsSelected) == 0)
        return;
    {
        const TQuietSelection quiet(*this);
        SetSelected(node, false);
    }
    node->States &= ~vsSelected;
}

PVirtualNode TVirtualStringTree::FocusedNode() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? NodeOf(index) : nullptr;
}

void TVirtualStringTree::SetFocusedNode(PVirtualNode node)
{
    // NoUpdate moves the focus without touching the selection; a negative column becomes 0.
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

}  // namespace Virtualtrees
