// Finding the tree node of an XML node or path, keeping the expanded state over a reload, and
// expanding the whole tree in slices that leave the event loop running between them.

#include <Components/Controls/XmlTree/XMLTree.h>

#include <QTimer>

#include <algorithm>
#include <map>

namespace Xmltree {

// Descends one path step per turn: the wanted text is the path cut before the next slash, and the
// siblings of one level are compared with it by their stored XmlPath. For a/b/c the levels are
// matched against a, a/b and a/b/c in turn. The answer is null without a document or node, or as
// soon as one level has no match.
PVirtualNode TXMLTree::FindNode(TXmlNode xmlNode, bool doInit, bool doExpand)
{
    if (!xmlNode || FXmlDoc == nullptr)
        return nullptr;
    const UString path = GetXmlPath(xmlNode);
    if (doExpand)
        BeginUpdate();
    PVirtualNode found = nullptr;
    PVirtualNode node = GetFirst();
    std::size_t at = 0;
    while (node != nullptr) {
        const std::size_t end = path.find(u'/', at);
        const UString wanted = path.substr(0, end);
        PVirtualNode match = nullptr;
        for (PVirtualNode sibling = node; sibling != nullptr; sibling = GetNextSibling(sibling)) {
            PNodeData record = RecordOf(sibling);
            if (record != nullptr && record->XmlPath == wanted) {
                match = sibling;
                break;
            }
        }
        if (match == nullptr)
            break;
        if (end == UString::npos) {
            found = match;
            break;
        }
        // A collapsed match is opened with doExpand, entered without opening it with doInit alone,
        // and ends the search when both are false.
        if (!Expanded(match)) {
            if (doExpand)
                SetExpanded(match, true);
            else if (!doInit)
                break;
        }
        node = GetFirstChild(match);
        at = end + 1;
    }
    // The loop leaves by break, not return, so that this call pairs with BeginUpdate on each way
    // out.
    if (doExpand)
        EndUpdate();
    return found;
}

PVirtualNode TXMLTree::FindNode(const UString& queryString, bool doInit, bool doExpand)
{
    if (FXmlDoc == nullptr)
        return nullptr;
    // The other overload turns the hit into a path and also checks for a null node.
    return FindNode(FXmlDoc->AsNode().SelectSingleNode(queryString), doInit, doExpand);
}

void TXMLTree::ExpandedStateClear()
{
    FExpandedState = {};
}

PVirtualNode TXMLTree::TopNode()
{
    // indexAt answers from the laid out rows, so a pending layout has to run first.
    executeDelayedItemsLayout();
    const QModelIndex index = indexAt(QPoint(1, 1));
    return index.isValid() ? NodeOf(index) : nullptr;
}

void TXMLTree::ExpandedStateSave()
{
    ExpandedStateClear();
    if (FXmlDoc == nullptr)
        return;
    FExpandedState.InUse = true;
    if (PNodeData top = RecordOf(TopNode()))
        FExpandedState.TopPath = top->XmlPath;
    if (PNodeData focused = RecordOf(FocusedNode()))
        FExpandedState.FocPath = focused->XmlPath;
    // Only collapsed nodes with children are listed. Restoring opens whatever is not in the list,
    // so nodes that are new after a reload come out expanded.
    for (PVirtualNode node = GetFirstVisible(); node != nullptr; node = GetNextVisible(node)) {
        PNodeData record = RecordOf(node);
        if (record != nullptr && IsInitialized(node) && record->ChildCount > 0 && IsVisible(node)
            && !Expanded(node))
            FExpandedState.List.push_back(record->XmlPath);
    }
}

void TXMLTree::ExpandedStateRestore()
{
    if (!FExpandedState.InUse)
        return;
    TExpandedState& state = FExpandedState;
    // The binary search below needs the list in order.
    std::sort(state.List.begin(), state.List.end());
    BeginUpdate();
    // An explicit stack replaces recursion, so depth costs no call stack. The null entry stands
    // for the root, whose children are the top level; it is not expanded itself.
    std::vector<PVirtualNode> open{nullptr};
    while (!open.empty()) {
        PVirtualNode parent = open.back();
        open.pop_back();
        if (parent != nullptr)
            SetExpanded(parent, true);
        for (PVirtualNode child = GetFirstChild(parent); child != nullptr;
             child = GetNextSibling(child)) {
            PNodeData record = RecordOf(child);
            if (record == nullptr)
                continue;
            if (state.TopFound == nullptr && record->XmlPath == state.TopPath)
                state.TopFound = child;
            if (state.FocFound == nullptr && record->XmlPath == state.FocPath)
                state.FocFound = child;
            if (ChildCount(child) == 0)
                continue;
            // A node in the list is closed and not pushed, so its descendants are neither opened
            // nor compared with the saved top and focus paths.
            if (std::binary_search(state.List.begin(), state.List.end(), record->XmlPath))
                SetExpanded(child, false);
            else
                open.push_back(child);
        }
    }
    EndUpdate();
    // Focus first: the view scrolls to a new current node, which would move the top again.
    if (state.FocFound != nullptr) {
        SetFocusedNode(state.FocFound);
        SetSelected(state.FocFound, true);
    }
    if (state.TopFound != nullptr) {
        // The expansions above have changed the row positions; the layout must catch up before the
        // scroll is worked out.
        executeDelayedItemsLayout();
        scrollTo(IndexOf(state.TopFound), QAbstractItemView::PositionAtTop);
    }
    ExpandedStateClear();
}

// Starts a new run from the first node and does the first slice before returning. The raised
// generation makes a slice still queued by an earlier run return without work. The lower bound of
// 1 matters: with 0 a slice would never advance and would queue itself for ever.
void TXMLTree::FullExpandSliced(std::uint32_t nodesPerSlice)
{
    const std::uint32_t generation = ++FExpandGeneration;
    FExpandNext = GetFirst();
    ExpandSlice(generation, std::max<std::uint32_t>(1, nodesPerSlice));
}

void TXMLTree::StopSlicedExpand()
{
    ++FExpandGeneration;
    FExpandNext = nullptr;
}

void TXMLTree::ExpandSlice(std::uint32_t generation, std::uint32_t nodesPerSlice)
{
    if (generation != FExpandGeneration || FExpandNext == nullptr)
        return;
    BeginUpdate();
    // Counts visited nodes, leaves included. With 250 nodes and slices of 100 the runs take 100,
    // 100 and 50, and the last one queues nothing more.
    for (std::uint32_t done = 0; FExpandNext != nullptr && done < nodesPerSlice; ++done) {
        if (ChildCount(FExpandNext) > 0)
            SetExpanded(FExpandNext, true);
        FExpandNext = GetNext(FExpandNext);
    }
    EndUpdate();
    // The tree is the timer's context object, so Qt drops the queued call when the tree is
    // destroyed first.
    if (FExpandNext != nullptr)
        QTimer::singleShot(
            0, this, [this, generation, nodesPerSlice] { ExpandSlice(generation, nodesPerSlice); });
}

}  // namespace Xmltree
