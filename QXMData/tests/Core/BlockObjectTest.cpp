/*
 * Checks the life of a block object outside of input and output: its registration as a live
 * instance, its ID, its place in the parent's child index, notifications, copying and option bits.
 * The recording classes write their hook calls as short texts through Note into the log of the
 * running fixture, so a test can compare their exact order. A test that needs the data-object
 * registry points the global QXMDataObjects at a local recorder, and the fixture clears that
 * pointer at the end. The tests outside the fixture stop and start the framework themselves.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/AllInstances.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/QuietDataObjects.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

// Points at the running fixture's log and is null otherwise. The hooks belong to objects that know
// nothing of the fixture, hence the global.
std::vector<std::string>* HookLog = nullptr;

void Note(const std::string& entry)
{
    // The registry tests create nodes without the fixture. Their hooks find no log and the entry
    // is dropped.
    if (HookLog)
        HookLog->push_back(entry);
}

// A node that records its id hooks and, as a root, the notifications that reach it.
class TNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNode")

    explicit TNode(IBlockObject* parent = nullptr, std::uint32_t id = 0, std::uint8_t options = 0)
        : TBlockObject(parent, id, false, options)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    void OnIDChanging(std::uint32_t oldID, std::uint32_t& newID) override
    {
        Note("changing " + std::to_string(oldID) + "->" + std::to_string(newID));
    }
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override
    {
        Note("changed " + std::to_string(oldID) + "->" + std::to_string(newID));
    }
};

class TRootNode : public TNode
{
public:
    using TNode::TNode;

    bool NotifyChanged(IBlockObject* object) override
    {
        // Does not call the base, so the climb ends here. What is stored is the object as it
        // arrives at the root, after any replacement on the way.
        Changed.push_back(object);
        return true;
    }

    std::vector<IBlockObject*> Changed;
};

// A container parent with an element name; records the id changes it is told of.
class TFakeVector : public Testing::TObjectVector
{
public:
    // The second Bo_ns:: sits inside the template arguments, which lets the test of class names
    // show that the leading namespace alone is removed.
    QXM_BLOCK_CLASS_NAME("Bo_ns::TBOVector<Bo_ns::TBlockMsg,0,0>")

    using Testing::TObjectVector::TObjectVector;

    void OnChildIDChanged(IBlockObject* element, std::uint32_t oldID) override
    {
        // Asks the element for its ID instead of being given the new one. An entry such as
        // "container 7->9" therefore proves that the field had changed before the container was
        // told.
        Note("container " + std::to_string(oldID) + "->" + std::to_string(element->GetID()));
    }
};

class TRecordingDataObjects : public Testing::TQuietDataObjects
{
public:
    bool ObjectDestroyed(IBlockObject* /*object*/) override
    {
        Note("destroyed");
        return true;
    }
    bool ObjectReset(IBlockObject* /*object*/) override
    {
        Note("reset");
        return true;
    }
    bool
    ObjectIDChanged(IBlockObject* /*object*/, std::uint32_t oldID, std::uint32_t newID) override
    {
        Note("registry " + std::to_string(oldID) + "->" + std::to_string(newID));
        return true;
    }
};

class BlockObjectTest : public Testing::TQXMDataTest
{
protected:
    BlockObjectTest() { HookLog = &FLog; }
    ~BlockObjectTest() override
    {
        // Both globals may point into this fixture or at a test's local recorder, so they are
        // cleared before the base class does its own clean-up.
        HookLog = nullptr;
        QXMDataObjects = nullptr;
    }

    std::vector<std::string> FLog;
};

}  // namespace

TEST(BlockObjectRegistryTest, NothingIsLiveBeforeTheFrameworkStarts)
{
    // Stopping is allowed when nothing runs, so the test does not depend on what ran before it.
    DeinitQXMData();
    EXPECT_EQ(IBlockObject::GetInstancesCount(), 0u);
    Platform::TDebugOutputCapture capture;
    // Made while there is no registry: the constructor reports an assertion with a stack trace but
    // goes on, and the node simply does not count as live.
    const TNode early;
    EXPECT_FALSE(IBlockObject::IsBlockObject(&early));
    ASSERT_FALSE(capture.Lines().empty());
    const Platform::UString line = capture.Lines()[0];
    EXPECT_EQ(line.rfind(u"QXM BO-Assert - AllInstances:\n", 0), 0u);
    EXPECT_NE(line.find(u" Stack trace for thread("), Platform::UString::npos);
}

TEST_F(BlockObjectTest, LiveUntilDestroyed)
{
    // Measured rather than taken as 0, so that the test holds even if other objects exist.
    const std::uint32_t before = IBlockObject::GetInstancesCount();
    auto node = std::make_unique<TNode>();
    const IBlockObject* address = node.get();
    EXPECT_TRUE(IBlockObject::IsBlockObject(address));
    EXPECT_EQ(IBlockObject::GetInstancesCount(), before + 1);
    node.reset();
    // Looks the address up among the live instances without using the object, which is why it may
    // be asked about a destroyed node or null.
    EXPECT_FALSE(IBlockObject::IsBlockObject(address));
    EXPECT_FALSE(IBlockObject::IsBlockObject(nullptr));
    EXPECT_EQ(IBlockObject::GetInstancesCount(), before);
}

TEST_F(BlockObjectTest, StopReportsObjectsNeverFreed)
{
    auto leaked = std::make_unique<TNode>();
    Platform::TDebugOutputCapture capture;
    // Stops the framework while a node still exists, to provoke the report.
    DeinitQXMData();
    const std::vector<UString> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const UString expected =
        u"!!!!!!! DeinitQXMData -> Found registered TBlockObject instances, count(1) !!!!\n\n"
        + Platform::Format(u"Object at adress %p not freed (Type: TNode).",
                           static_cast<const void*>(static_cast<IBlockObject*>(leaked.get())));
    EXPECT_EQ(lines[0], expected);
    capture.Clear();
    leaked.reset();  // destroyed without a registry: nothing to leave, nothing logged
    // Starts the framework again, so that the fixture ends in the state in which it began.
    InitQXMData();
}

TEST(BlockObjectRegistryTest, StopWithoutTheRegistryRaisesAndStopsNothing)
{
    DeinitQXMData();
    InitQXMData();
    ASSERT_TRUE(DestroyAllInstances());  // freed behind the framework's back
    try {
        // The check for the registry comes before anything is taken down. After the exception the
        // framework is still initialised and the class broker still exists, so the stop can be
        // repeated.
        DeinitQXMData();
        ADD_FAILURE() << "a missing registry went unnoticed";
    } catch (const Platform::Exception& error) {
        EXPECT_EQ(error.Message(), u"NULL != Bo_ns::AllInstances");
    }
    EXPECT_TRUE(IsQXMDataInitialized());
    EXPECT_TRUE(TQXMClassBroker::InstanceExists());

    // Puts a registry back, with which the same stop succeeds. The further call finds nothing
    // running and does nothing.
    CreateAllInstances();
    DeinitQXMData();
    EXPECT_FALSE(IsQXMDataInitialized());
    EXPECT_FALSE(TQXMClassBroker::InstanceExists());
    EXPECT_NO_THROW(DeinitQXMData());
}

TEST_F(BlockObjectTest, IdsAndTheParentContainer)
{
    // Declared before the nodes and so destroyed after them, since the global still points here
    // when they go out of scope.
    TRecordingDataObjects registry;
    QXMDataObjects = &registry;
    TFakeVector vector(nullptr, u"Item");
    // The ID is assigned inside the base constructor, where virtual calls do not yet reach TNode.
    // No entry of its hooks can appear here, while the same kind of assignment further down does
    // log "changed 9->9".
    TNode element(&vector, 5);
    EXPECT_TRUE(element.IsIDAssigned());
    EXPECT_EQ(element.GetID(), 5u);
    // The first assignment reports the id as both old and new, without OnIDChanging.
    EXPECT_EQ(FLog, (std::vector<std::string>{"container 5->5", "registry 5->5"}));

    FLog.clear();
    // Setting the ID the node already has returns false and tells nobody.
    EXPECT_FALSE(element.SetID(5, 0));
    EXPECT_TRUE(FLog.empty());

    // The quiet option leaves out the hooks and the registry, but not the container, which has to
    // follow the change from 5 to 7.
    EXPECT_TRUE(element.SetID(7, sidQuiet));
    EXPECT_EQ(FLog, std::vector<std::string>{"container 5->7"});

    FLog.clear();
    EXPECT_TRUE(element.SetID(9, 0));
    // The container hears of the change between the two hooks, once the field changed.
    EXPECT_EQ(FLog, (std::vector<std::string>{"changing 7->9", "container 7->9", "changed 7->9",
                                              "registry 7->9"}));
    FLog.clear();
    // Takes away the mark that an ID is assigned but keeps the number. Setting 9 again thus counts
    // as a first assignment: it returns true and reports 9 as old and new, without the "changing"
    // step.
    element.InvalidateID();
    EXPECT_FALSE(element.IsIDAssigned());
    EXPECT_EQ(element.GetID(), 9u);
    EXPECT_TRUE(element.SetID(9, 0));
    EXPECT_EQ(FLog, (std::vector<std::string>{"container 9->9", "changed 9->9", "registry 9->9"}));
    vector.InsertElem(END, &element, false);
    EXPECT_EQ(element.GetIndexInParent(), 0);
    // The element is a local object, so it leaves the vector before either of them is destroyed.
    vector.Remove(0);
    EXPECT_EQ(TNode().GetIndexInParent(), -1);
}

TEST_F(BlockObjectTest, IdHooksOrder)
{
    TNode node;
    // A first assignment skips OnIDChanging, so one is done ahead and cleared from the log to see
    // the full pair of hooks.
    node.SetID(1, 0);
    FLog.clear();
    node.SetID(2, 0);
    EXPECT_EQ(FLog, (std::vector<std::string>{"changing 1->2", "changed 1->2"}));
}

TEST_F(BlockObjectTest, ClassNamesLoseOnlyTheFirstNamespace)
{
    const TNode node;
    const TFakeVector vector(nullptr, u"Item");
    EXPECT_EQ(node.GetClassName(), u"TNode");
    EXPECT_EQ(vector.GetClassName(), u"TBOVector<Bo_ns::TBlockMsg,0,0>/Item");
}

TEST_F(BlockObjectTest, ChildIndexFollowsParentsAndListing)
{
    TNode root;
    EXPECT_FALSE(root.HasChilds());
    auto child = std::make_unique<TNode>(&root, 4);
    // An unlisted child knows its parent, but the parent does not find it: the index holds one
    // entry and the look-up of 6 gives null.
    TNode unlisted(&root, 6, booUnlisted);
    ASSERT_TRUE(root.HasChilds());
    EXPECT_EQ(root.GetChildMap()->size(), 1u);
    EXPECT_EQ(root.GetChildByID(4), child.get());
    EXPECT_EQ(root.GetChildByID(6), nullptr);
    EXPECT_EQ(child->GetRoot(), &root);

    TNode other;
    // Naming the present parent again is no change and returns false. A real change moves the
    // child from one index to the other.
    EXPECT_FALSE(child->SetParent(&root));
    EXPECT_TRUE(child->SetParent(&other));
    EXPECT_TRUE(root.GetChildMap()->empty());
    EXPECT_TRUE(root.HasChilds());  // the index stays once it exists
    EXPECT_EQ(other.GetChildByID(4), child.get());

    child.reset();
    EXPECT_TRUE(other.GetChildMap()->empty());
}

TEST_F(BlockObjectTest, ChildOutlivingItsParentDoesNotCallIt)
{
    auto parent = std::make_unique<TNode>();
    TNode child(parent.get(), 1);
    parent.reset();
    // The child keeps the address of the dead parent, so the pointer has to pass this check before
    // anyone uses it.
    EXPECT_FALSE(IBlockObject::IsBlockObject(child.GetParent()));
    // The child's destruction at the end of the test must not touch the freed parent.
}

TEST_F(BlockObjectTest, RelatedMeansAncestorOrDescendantOfANonRoot)
{
    TNode root;
    TNode child(&root);
    TNode grandchild(&child);
    TNode stranger;
    // The relation is not symmetric at the root: asked from the root about its child it is false,
    // asked from the child about the root it is true.
    EXPECT_FALSE(root.IsRelated(&child));  // a root is related to itself only
    EXPECT_TRUE(root.IsRelated(&root));
    EXPECT_TRUE(child.IsRelated(&root));
    EXPECT_TRUE(child.IsRelated(&grandchild));
    EXPECT_TRUE(grandchild.IsRelated(&root));
    EXPECT_FALSE(child.IsRelated(&stranger));
    EXPECT_FALSE(child.IsRelated(nullptr));
    EXPECT_TRUE(grandchild.IsSelfOrChildOf(&root));
    EXPECT_FALSE(root.IsSelfOrChildOf(&grandchild));
}

TEST_F(BlockObjectTest, BinaryFormatReachesListedDescendants)
{
    TNode root;
    TNode child(&root);
    TNode unlisted(&root, 0, booUnlisted);
    TNode alreadyTwo(&root);
    alreadyTwo.SetBinaryFormat(2);
    TNode belowTwo(&alreadyTwo);
    // A new child takes its parent's format, here 2, so it is set back to 0 to stand out from the
    // rest.
    belowTwo.SetBinaryFormat(0);
    TNode grandchild(&child);

    // The walk does not descend below a child that already has the wanted format. The node under
    // alreadyTwo therefore stays at 0, as does the unlisted one, which the index does not hold.
    root.SetBinaryFormat(2);
    EXPECT_EQ(child.GetBinaryFormat(), 2);
    EXPECT_EQ(grandchild.GetBinaryFormat(), 2);
    EXPECT_EQ(unlisted.GetBinaryFormat(), 0);
    EXPECT_EQ(belowTwo.GetBinaryFormat(), 0);
    EXPECT_EQ(TNode(&root).GetBinaryFormat(), 2);  // new objects take their parent's format
}

TEST_F(BlockObjectTest, NotificationsClimbWhileEachNodeLetsThem)
{
    TRootNode root;
    TNode child(&root);
    TNode grandchild(&child);
    EXPECT_TRUE(grandchild.NotifyChanged(&grandchild));
    ASSERT_EQ(root.Changed.size(), 1u);
    EXPECT_EQ(root.Changed[0], &grandchild);

    // A dead object is replaced by the node that passes the call on.
    auto gone = std::make_unique<TNode>();
    IBlockObject* goneAddress = gone.get();
    gone.reset();
    // The address no longer belongs to a live object, so the root must not receive it and gets the
    // caller instead.
    grandchild.NotifyChanged(goneAddress);
    EXPECT_EQ(root.Changed.back(), &grandchild);

    // Returns whether the setting changed, so the second identical call gives false.
    EXPECT_TRUE(child.SetNotifyEnabled(false));
    EXPECT_FALSE(child.SetNotifyEnabled(false));
    EXPECT_TRUE(grandchild.NotifyChanged(&grandchild));  // answered by the cut-off node
    // The two entries come from the calls made before the cut. The last call returned true without
    // reaching the root.
    EXPECT_EQ(root.Changed.size(), 2u);
    EXPECT_FALSE(root.NotifyChanging(goneAddress));
}

TEST_F(BlockObjectTest, CopyStartsWithAnEmptyChildIndex)
{
    TNode parent;
    TNode source(&parent, 3, booKeepID);
    TNode child(&source, 1);
    // A copy takes over parent, ID and options, but the children stay with the source. It counts
    // as a live object, yet the parent's index does not list it.
    const TNode copy(source);
    EXPECT_EQ(copy.GetChildMap(), nullptr);
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_EQ(copy.GetID(), 3u);
    EXPECT_TRUE(copy.IsIDAssigned());
    EXPECT_EQ(copy.GetOptions(), booKeepID);
    EXPECT_TRUE(IBlockObject::IsBlockObject(&copy));
    EXPECT_EQ(parent.GetChildMap()->count(const_cast<TNode*>(&copy)), 0u);

    TNode target;
    TNode targetChild(&target, 8);
    // Assignment changes the ID and leaves the target's index alone: the child 8 is still found
    // afterwards.
    target = source;
    EXPECT_EQ(target.GetID(), 3u);
    ASSERT_NE(target.GetChildMap(), nullptr);
    EXPECT_EQ(target.GetChildByID(8), &targetChild);  // its own children, not the source's
}

TEST_F(BlockObjectTest, AssignmentMovesTheObjectToTheSourcesParentIndex)
{
    struct TCase
    {
        const char* Name;
        std::uint8_t SourceOptions;
        std::size_t ListedInNewParent;
    };
    // Whether the target enters the new parent's index follows from the source's options, not from
    // its own: it was listed under the old parent in both cases.
    const TCase cases[] = {
        {"listed source", 0, 1},
        {"unlisted source", booUnlisted, 0},
    };
    const auto listed = [](const TNode& parent, const IBlockObject* child) -> std::size_t {
        const TBlockObjectSet* index = parent.GetChildMap();
        // A parent that has not had a listed child yet has no index at all, which counts as not
        // listed. This is what happens for the new parent in the second case.
        return index ? index->count(const_cast<IBlockObject*>(child)) : 0;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNode oldParent;
        TNode newParent;
        const TNode source(&newParent, 5, c.SourceOptions);
        auto target = std::make_unique<TNode>(&oldParent, 4);
        *target = source;
        EXPECT_EQ(target->GetParent(), &newParent);
        EXPECT_EQ(listed(oldParent, target.get()), 0u);
        EXPECT_EQ(listed(newParent, target.get()), c.ListedInNewParent);

        // Nothing either parent does afterwards may reach the destroyed object.
        const IBlockObject* gone = target.get();
        target.reset();
        EXPECT_EQ(listed(oldParent, gone), 0u);
        EXPECT_EQ(listed(newParent, gone), 0u);
        EXPECT_EQ(oldParent.GetChildByID(4), nullptr);
        // Both calls walk the old parent's index. An entry left over from the target would make
        // them call into a destroyed object.
        oldParent.SetBinaryFormat(2);
        oldParent.DoAfterLoading(nullptr);
    }
}

TEST_F(BlockObjectTest, ElemNameLookUpMatchesVectorsOnly)
{
    TCapturedFormatter log{u"-debug:0x2003"};
    {
        TNode owner;
        TFakeVector items(&owner, u"Item");
        TNode plain(&owner, 2);
        EXPECT_EQ(owner.GetChildByElemName(u"ITEM"), &items);
        EXPECT_EQ(owner.GetChildByElemName(u"item"), &items);
        EXPECT_TRUE(log.Lines().empty());
        // The name matches the class of a plain child, but plain nodes have no element name. The
        // miss gives one warning, which shows the name in upper case.
        EXPECT_EQ(owner.GetChildByElemName(u"TNode"), nullptr);
        const std::vector<UString> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string line = Platform::UStringToUtf8(lines[0]);
        EXPECT_NE(line.find(" WARN   TBlockObject::GetChildByElemName - NO Child found with "
                            "elementname: TNODE in class: TNode"),
                  std::string::npos)
            << line;
    }
    log.Clear();
}

TEST_F(BlockObjectTest, ResetObjectTellsTheRegistry)
{
    TRecordingDataObjects registry;
    QXMDataObjects = &registry;
    TNode node;
    ResetObject(&node);
    // Null is accepted and ignored, so the two calls leave a single entry.
    ResetObject(nullptr);
    EXPECT_EQ(FLog, std::vector<std::string>{"reset"});
    // Cleared before the node goes out of scope, while the recorder still exists.
    QXMDataObjects = nullptr;
}

TEST_F(BlockObjectTest, StateAndOptionBits)
{
    TNode node;
    EXPECT_EQ(node.GetState(), bosNotify);
    node.MarkBigBlock();
    node.MarkRegistered();
    EXPECT_TRUE(node.IsBigBlock());
    // A new node starts with bosNotify set, and the two marks are added to it without clearing
    // anything.
    EXPECT_EQ(node.GetState(), bosNotify | bosBigBlock | bosRegistered);
    const std::uint8_t option = 0x85;
    node.SetBlockOption(option);
    EXPECT_EQ(node.GetBlockOptionRef(), 0x85u);
    // TNode overrides neither this nor the next getter, so these are the defaults of the base
    // class.
    EXPECT_EQ(UString(node.GetValuesElemName()), u"Values");
    EXPECT_EQ(node.GetFixedBlockSize(), -1);
}
