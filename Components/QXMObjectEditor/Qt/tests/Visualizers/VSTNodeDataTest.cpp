/*
 * Checks the life of the records that TVSTNodeDataContainer keeps inside the nodes of a virtual
 * tree. The fixture forwards the tree's init and free events to the container, and the record type
 * counts in static members how often it is made, reset and destroyed. Setting a node count creates
 * no record; reaching a node does, and GetFirst or TotalCount are used for that. The fixture
 * zeroes the counters before each test, since they outlive it.
 */
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using Qxm_ctrls::TVSTNodeDataContainer;
using Qxm_ctrls::TVSTNodeDataHlpr;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

/// A record that holds memory of its own and counts how often it is made, reset and gone.
struct TCountedRecord
{
    static inline int Constructed = 0;
    static inline int Destroyed = 0;
    static inline int Resets = 0;

    TCountedRecord() { ++Constructed; }
    // With the copy deleted there is no implicit move either, so the container has to build each
    // record where it stays.
    TCountedRecord(const TCountedRecord&) = delete;
    TCountedRecord& operator=(const TCountedRecord&) = delete;
    ~TCountedRecord() { ++Destroyed; }
    void Reset()
    {
        ++Resets;
        Text.clear();
        Values.clear();
    }

    std::string Text;
    std::vector<int> Values;
};

class VSTNodeDataTest : public testing::Test
{
protected:
    VSTNodeDataTest()
    {
        TCountedRecord::Constructed = 0;
        TCountedRecord::Destroyed = 0;
        TCountedRecord::Resets = 0;
        Tree.OnInitNode = [this](TVirtualStringTree*, PVirtualNode, PVirtualNode node,
                                 std::uint32_t& states) {
            // The flag tells the container whether the node is initialised again. In both cases
            // the record comes back reset, ready to be filled.
            TCountedRecord* record =
                Records.GetNodeDataEx(node, (states & Virtualtrees::ivsReInit) != 0);
            record->Text = "a text long enough to live on the heap, not inside the string";
            record->Values.assign(16, 7);
        };
        Tree.OnFreeNode = [this](TVirtualStringTree*, PVirtualNode node) {
            Records.FreeNode(node);
        };
    }
    // Records is declared after Tree and would be destroyed first. Clearing here, while both live,
    // frees the nodes through the container; otherwise the tree's own end could call the free
    // handler on a container that is gone.
    ~VSTNodeDataTest() override { Tree.Clear(); }

    TVirtualStringTree Tree;
    TVSTNodeDataContainer<TCountedRecord> Records{&Tree};
};

TEST_F(VSTNodeDataTest, TheTreeCarriesOneRecordPerNode)
{
    EXPECT_EQ(Tree.NodeDataSize(), sizeof(TCountedRecord));
    static_assert(std::is_same_v<TVSTNodeDataContainer<int>, TVSTNodeDataHlpr<int>>);
}

TEST_F(VSTNodeDataTest, RecordsAreMadeWhenNodesAreReachedAndResetOnce)
{
    Tree.SetRootNodeCount(100);
    EXPECT_EQ(TCountedRecord::Constructed, 0);
    PVirtualNode first = Tree.GetFirst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TCountedRecord::Constructed, 1);
    EXPECT_EQ(TCountedRecord::Resets, 1);
    ASSERT_NE(Records.GetNodeData(first), nullptr);
    // The same address shows that the record lies in the node's own data area, not in a block the
    // node points to.
    EXPECT_EQ(Records.GetNodeData(first), Tree.GetNodeData(first));
    EXPECT_EQ(Records.GetNodeData(first)->Values.size(), 16u);
    // The second node has not been reached, so it holds none.
    EXPECT_EQ(Records.RecordCount(), 1u);
}

TEST_F(VSTNodeDataTest, ReinitialisingResetsTheRecordInPlace)
{
    Tree.SetRootNodeCount(3);
    (void)Tree.TotalCount();
    const void* before = Records.GetNodeData(Tree.GetFirst());
    // Null stands for the whole tree. Three first inits and three repeated ones make 6 resets,
    // with still 3 records at their old addresses.
    Tree.ReinitNode(nullptr, true);
    EXPECT_EQ(TCountedRecord::Constructed, 3);
    EXPECT_EQ(TCountedRecord::Resets, 6);
    EXPECT_EQ(Records.GetNodeData(Tree.GetFirst()), before);
}

TEST_F(VSTNodeDataTest, EveryRecordMadeOverThreeRebuildsIsDestroyed)
{
    for (const std::uint32_t count : {5u, 2u, 7u}) {
        Tree.SetRootNodeCount(count);
        (void)Tree.TotalCount();
        Tree.ReinitNode(nullptr, true);
        EXPECT_EQ(Records.RecordCount(), count);
        EXPECT_EQ(TCountedRecord::Constructed - TCountedRecord::Destroyed, static_cast<int>(count));
    }
    Tree.Clear();
    EXPECT_EQ(Records.RecordCount(), 0u);
    EXPECT_EQ(TCountedRecord::Constructed, TCountedRecord::Destroyed);
    // 5 are made for the first count, 3 go when it falls to 2, and 5 more are made to reach 7.
    // That is 10 in all, or 5 + 7 - 2.
    EXPECT_EQ(TCountedRecord::Constructed, 5 + 7 - 2);
}

TEST_F(VSTNodeDataTest, ANodeWithoutRecordIsLeftAlone)
{
    TVirtualStringTree other;
    // The other tree has no handlers from the fixture, so its node never got a record. Asking for
    // it and freeing it must both do nothing.
    PVirtualNode stranger = other.AddChild(nullptr);
    EXPECT_EQ(Records.GetNodeData(stranger), nullptr);
    Records.FreeNode(stranger);
    Records.FreeNodeData(nullptr);
    EXPECT_EQ(TCountedRecord::Destroyed, 0);
    // Asked to initialise a node twice, the helper keeps the one record.
    Tree.SetRootNodeCount(1);
    PVirtualNode node = Tree.GetFirst();
    EXPECT_EQ(Records.InitNodeData(node), Records.GetNodeData(node));
    EXPECT_EQ(TCountedRecord::Constructed, 1);
}

}  // namespace
