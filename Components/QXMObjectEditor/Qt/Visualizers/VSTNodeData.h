#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <cstddef>
#include <new>
#include <unordered_set>

namespace Qxm_ctrls {

/// Keeps one record of type T inside every node of a tree: the tree's node data area is sized
/// for T, a record is constructed in place when its node is initialised and destroyed when the
/// node is freed. A record holds objects and containers, so it is never copied bytewise and
/// never left unconstructed in a node that is read. T has a Reset() that empties it.
///
/// The helper remembers which nodes hold a record: the tree cannot be walked without
/// initialising the nodes it reaches, yet the records must be reached at the start of a
/// rebuild without making new ones, and a node that never got one must not be destroyed as if
/// it had.
template <class T>
class TVSTNodeDataHlpr
{
public:
    using PVirtualNode = Virtualtrees::PVirtualNode;

    explicit TVSTNodeDataHlpr(Virtualtrees::TVirtualStringTree* tree)
        : FTree(tree)
    {
        if (FTree)
            FTree->SetNodeDataSize(sizeof(T));
    }
    TVSTNodeDataHlpr(const TVSTNodeDataHlpr&) = delete;
    TVSTNodeDataHlpr& operator=(const TVSTNodeDataHlpr&) = delete;
    /// The records belong to their nodes: the tree's free-node event destroys them, so a
    /// helper that goes first leaves them alone.
    ~TVSTNodeDataHlpr() = default;

    /// A fresh, reset record in the node's data area; one already there is reset instead, so
    /// a node never holds two. Null without a tree or a data area.
    T* InitNodeData(PVirtualNode node)
    {
        if (T* existing = GetNodeData(node)) {
            existing->Reset();
            return existing;
        }
        void* area = FTree && node ? FTree->GetNodeData(node) : nullptr;
        if (!area)
            return nullptr;
        T* record = ::new (area) T();
        try {
            FNodes.insert(node);
        } catch (...) {
            record->~T();
            throw;
        }
        record->Reset();
        return record;
    }

    /// Destroys the node's record; nothing for a node without one.
    void FreeNodeData(PVirtualNode node)
    {
        const auto found = FNodes.find(node);
        if (found == FNodes.end())
            return;
        T* record = static_cast<T*>(FTree->GetNodeData(node));
        FNodes.erase(found);
        record->~T();
    }

    /// FreeNodeData, when the node has a data area.
    void FreeNode(PVirtualNode node)
    {
        if (FTree && node && FTree->GetNodeData(node))
            FreeNodeData(node);
    }

    /// Re-initialising resets the node's record and answers it; otherwise a new one is made.
    T* GetNodeDataEx(PVirtualNode node, bool reinitialise)
    {
        if (reinitialise) {
            if (T* existing = GetNodeData(node)) {
                existing->Reset();
                return existing;
            }
        }
        return InitNodeData(node);
    }

    /// The node's record; null for a node that holds none.
    T* GetNodeData(PVirtualNode node) const
    {
        if (!FTree || !node || FNodes.find(node) == FNodes.end())
            return nullptr;
        return static_cast<T*>(FTree->GetNodeData(node));
    }

    /// Tells every node that holds a record, with it, in no particular order, without
    /// touching other nodes.
    template <class TVisit>
    void ForEachRecord(TVisit&& visit) const
    {
        for (PVirtualNode node : FNodes)
            visit(node, *static_cast<T*>(FTree->GetNodeData(node)));
    }

    std::size_t RecordCount() const { return FNodes.size(); }
    Virtualtrees::TVirtualStringTree* Tree() const { return FTree; }
    /// After the tree was emptied: the helper forgets it.
    void ReleaseTree()
    {
        FNodes.clear();
        FTree = nullptr;
    }

private:
    Virtualtrees::TVirtualStringTree* FTree;
    std::unordered_set<PVirtualNode> FNodes;
};

/// The name the visualizers hold their records under; the same template.
template <class T>
using TVSTNodeDataContainer = TVSTNodeDataHlpr<T>;

}  // namespace Qxm_ctrls
