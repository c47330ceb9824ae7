// The child index of a node is guarded by the node's own lock, for a root as for any other
// node, and every walk over it holds that lock.

#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Bo_ns;

namespace {

class TLockNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TLockNode")

    explicit TLockNode(IBlockObject* parent = nullptr, std::uint32_t id = 0)
        : TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}

    // Runs once when the walk of a parent reaches this node, before the node takes part.
    void SetBinaryFormat(std::uint8_t format) override
    {
        if (OnVisit)
            std::exchange(OnVisit, nullptr)();
        TBlockObject::SetBinaryFormat(format);
    }
    void DoAfterLoading(TBlockFilter* filter) override
    {
        ++Loaded;
        if (OnVisit)
            std::exchange(OnVisit, nullptr)();
        TBlockObject::DoAfterLoading(filter);
    }

    std::function<void()> OnVisit;
    int Loaded = 0;
};

class BlockObjectLockTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BlockObjectLockTest, WalksOfARootMeetAWriterOnAnotherThreadOnlyThroughTheLock)
{
    constexpr int Rounds = 2000;
    constexpr std::uint32_t Count = 16;
    TLockNode root;
    Testing::TObjectVector items(&root, u"Item");
    // Every child is made before the writer starts and outlives it: the writer only enters
    // and leaves them, so what the walks meet is always a live object.
    std::vector<std::unique_ptr<TLockNode>> children;
    for (std::uint32_t id = 1; id <= Count; ++id)
        children.push_back(std::make_unique<TLockNode>(nullptr, id));

    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int round = 0; round < Rounds; ++round) {
            for (const auto& child : children)
                root.AddChild(child.get());
            for (const auto& child : children)
                root.RemoveChild(child.get());
        }
        done = true;
    });
    int walks = 0;
    while (!done || walks == 0) {
        const IBlockObject* found = root.GetChildByID(Count);
        EXPECT_TRUE(found == nullptr || found == children.back().get());
        EXPECT_EQ(root.GetChildByElemName(u"ITEM"), &items);
        root.SetBinaryFormat(static_cast<std::uint8_t>(walks % 3));
        EXPECT_TRUE(root.ValidateChildIDs());
        root.DoAfterLoading(nullptr);
        ++walks;
    }
    writer.join();

    // The index ends as the writer left it: the vector alone.
    EXPECT_EQ(root.GetChildByID(1), nullptr);
    EXPECT_EQ(root.GetChildByElemName(u"ITEM"), &items);
}

// A node's lock is re-entrant: a visit may call back into the tree on the walking thread,
// even change the walked index, without dead-lock and without meeting a child that left.
TEST_F(BlockObjectLockTest, AVisitThatChangesTheIndexOnTheWalkingThread)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TLockNode& root, TLockNode& first, TLockNode& second)> Walk;
    };
    const TCase cases[] = {
        {"binary format", [](TLockNode& root, TLockNode&, TLockNode&) { root.SetBinaryFormat(2); }},
        {"after loading",
         [](TLockNode& root, TLockNode&, TLockNode&) { root.DoAfterLoading(nullptr); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLockNode root;
        auto first = std::make_unique<TLockNode>(&root, 1);
        auto second = std::make_unique<TLockNode>(&root, 2);
        TLockNode* later = nullptr;
        std::unique_ptr<TLockNode> added;
        // Whichever child the walk reaches first (the index is ordered by address) removes
        // and destroys the other, looks both up again and adds a new child.
        auto change = [&](std::unique_ptr<TLockNode>& other) {
            return [&] {
                // Made first, so that it cannot take the address of the one destroyed.
                added = std::make_unique<TLockNode>(&root, 3);
                later = added.get();
                other.reset();
                EXPECT_EQ(root.GetChildByID(1) != nullptr, first != nullptr);
                EXPECT_EQ(root.GetChildByID(2) != nullptr, second != nullptr);
            };
        };
        first->OnVisit = change(second);
        second->OnVisit = change(first);

        c.Walk(root, *first, *second);

        TLockNode* survivor = first ? first.get() : second.get();
        ASSERT_NE(survivor, nullptr);
        EXPECT_TRUE(first == nullptr || second == nullptr);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(root.GetChildByID(3), later);
        if (c.Name == cases[0].Name) {
            EXPECT_EQ(survivor->GetBinaryFormat(), 2);
        } else {
            EXPECT_EQ(survivor->Loaded, 1);
            EXPECT_EQ(later->Loaded, 0) << "a child that entered during the walk is not visited";
        }
    }
}

// The walks of a tree share one buffer per thread: an inner walk that grows it, and a visit
// that removes a child still to come, leave the outer walk visiting every other child once.
TEST_F(BlockObjectLockTest, NestedWalksAndARemovalDuringTheWalk)
{
    constexpr std::size_t Children = 5;
    constexpr std::size_t Grandchildren = 300;
    TLockNode root;
    std::vector<std::unique_ptr<TLockNode>> children;
    for (std::uint32_t id = 1; id <= Children; ++id)
        children.push_back(std::make_unique<TLockNode>(&root, id));
    // The index is ordered by address: the walk reaches its last child last.
    const TBlockObjectSet& index = *root.GetChildMap();
    IBlockObject* const firstVisited = *index.begin();
    IBlockObject* const lastVisited = *index.rbegin();
    std::unique_ptr<TLockNode>* victim = nullptr;
    for (auto& child : children) {
        if (child.get() == lastVisited)
            victim = &child;
        if (child.get() == firstVisited)
            child->OnVisit = [&victim] { victim->reset(); };
    }
    ASSERT_NE(victim, nullptr);
    std::vector<std::unique_ptr<TLockNode>> grandchildren;
    for (auto& child : children) {
        if (&child == victim)
            continue;
        for (std::uint32_t id = 1; id <= Grandchildren; ++id)
            grandchildren.push_back(std::make_unique<TLockNode>(child.get(), id));
    }

    root.DoAfterLoading(nullptr);

    EXPECT_EQ(*victim, nullptr);
    EXPECT_EQ(root.GetChildMap()->size(), Children - 1);
    for (const auto& child : children) {
        if (child) {
            EXPECT_EQ(child->Loaded, 1);
        }
    }
    for (const auto& grandchild : grandchildren)
        EXPECT_EQ(grandchild->Loaded, 1);
    EXPECT_EQ(root.GetChildByID(static_cast<std::uint32_t>(Children + 1)), nullptr);
}
