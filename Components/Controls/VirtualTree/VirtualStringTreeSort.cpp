// Sorting of the string tree: siblings ordered by a column's text or the owner's comparison,
// and put back in the order they were made before a level is read again, so that each node
// keeps the element its position stands for.

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <Platform/Text/CaseMapping.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Virtualtrees {

namespace {

/// Puts the children in the order given and renumbers them, as one change the views hear of;
/// a level already in that order is left alone.
template <typename TBefore>
void Reorder(TVirtualTreeModel& model, TVirtualNode* parent, const TBefore& before)
{
    auto& children = parent->Children;
    if (std::is_sorted(children.begin(), children.end(), before))
        return;
    model.Rearrange(parent, [&children, &before] {
        std::stable_sort(children.begin(), children.end(), before);
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->Index = static_cast<std::uint32_t>(i);
    });
}

}  // namespace

int TVirtualStringTree::CompareNodes(TVirtualNode* a, TVirtualNode* b, TColumnIndex column)
{
    int result = 0;
    if (OnCompareNodes) {
        OnCompareNodes(this, a, b, column, result);
        return result;
    }
    return Platform::CompareTextIgnoreCase(Text(a, column), Text(b, column));
}

void TVirtualStringTree::SortChildren(TVirtualNode* parent,
                                      TColumnIndex column,
                                      TSortDirection direction,
                                      bool recursive)
{
    if ((parent->States & vsChildrenInitialized) == 0)
        return;
    auto& children = parent->Children;
    for (auto& child : children)
        InitNodeIfNeeded(child.get());
    const int sign = direction == TSortDirection::sdDescending ? -1 : 1;
    const auto before = [this, column, sign](const std::unique_ptr<TVirtualNode>& a,
                                             const std::unique_ptr<TVirtualNode>& b) {
        return sign * CompareNodes(a.get(), b.get(), column) < 0;
    };
    Reorder(*FModel, parent, before);
    if (recursive)
        for (auto& child : children)
            SortChildren(child.get(), column, direction, true);
}

void TVirtualStringTree::RestoreMadeOrder(TVirtualNode* parent, bool recursive)
{
    auto& children = parent->Children;
    const auto made = [](const std::unique_ptr<TVirtualNode>& a,
                         const std::unique_ptr<TVirtualNode>& b) { return a->MadeAt < b->MadeAt; };
    Reorder(*FModel, parent, made);
    if (recursive)
        for (auto& child : children)
            RestoreMadeOrder(child.get(), true);
}

void TVirtualStringTree::Sort(PVirtualNode node,
                              TColumnIndex column,
                              TSortDirection direction,
                              bool recursive)
{
    if (FSorting)
        return;
    FSorting = true;
    try {
        SortChildren(node == nullptr ? Root() : node, column, direction, recursive);
    } catch (...) {
        FSorting = false;
        throw;
    }
    FSorting = false;
}

void TVirtualStringTree::SortTree(TColumnIndex column, TSortDirection direction)
{
    Sort(nullptr, column, direction, true);
}

void TVirtualStringTree::AutoSort()
{
    if ((AutoOptions & toAutoSort) == 0 || !FSortPending || FUpdateCount > 0 || FSorting)
        return;
    FSortPending = false;
    SortTree(SortColumn, SortDirection);
}

}  // namespace Virtualtrees
