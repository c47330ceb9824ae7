#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/UIDPaths.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Bo_ns;
using Testing::IDs;
using Testing::Path;
using Testing::TBytes;

namespace {

const TQXMClassID DeskID{0x1D0E5C01, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
const TQXMClassID FaderID{0x1D0E5C02, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

// A node with a class identity, as the persistent classes of a data tree have.
class TDataNode : public IQXMClass, public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNode")

    TDataNode(IBlockObject* parent, std::uint32_t id, const TQXMClassID* classID = &DeskID)
        : IQXMClass(classID)
        , TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
};

// Counts how often the provider tells it to clear.
class TCountingReference : public TUIDAuto
{
public:
    TCountingReference()
        : TUIDAuto(nullptr, 0)
    {}
    void Clear() override
    {
        ++Cleared;
        TUIDAuto::Clear();
    }
    int Cleared = 0;
};

// An IUID that is no TUID.
class TOtherUID : public IUID
{
public:
    IBVBaseVector* GetIDs() override { return nullptr; }
    const IBVBaseVector* GetIDs() const override { return nullptr; }
    std::uint32_t GetHash() const override { return 0; }
    Platform::UString DumpText() const override { return u"<>"; }
    bool IsSelfOrParentOf(const IUID* /*other*/) const override { return false; }
    void InsertID(std::uint32_t /*index*/, std::uint32_t /*id*/) override {}
    std::uint32_t Size() const override { return 0; }
    std::uint32_t GetIDAt(std::uint32_t /*index*/) const override { return 0; }
    void Clear() override {}
    void DeleteID(std::uint32_t /*index*/) override {}
    bool IsPrefixOf(const IUID& /*other*/) const override { return false; }
    void CopyIDs(const IUID& /*source*/) override {}
    std::uint32_t ReplaceIDs(std::uint32_t /*position*/, const IUID& /*source*/) override
    {
        return 0;
    }
};

// Every test runs with the base application object, whose start makes the provider and
// whose stop releases it; the provider's window answers WM_USER+1 through the application.
class DataObjectsTest : public Testing::TQXMDataTest
{
protected:
    DataObjectsTest()
    {
        SetBlockFilterFactory(Testing::TestFilterFactory());
        Qxmutil_ns::SetQXMDataFramework(&QXMDataFramework());
        FApp.Startup();
    }
    ~DataObjectsTest() override
    {
        FApp.Shutdown();
        Qxmutil_ns::SetQXMDataFramework(nullptr);
        SetBlockFilterFactory(nullptr);
    }

    TQXMDataObjectsProvider& Provider() { return *TQXMDataObjectsProvider::GetInstance(); }

    // Asks the provider's window directly, as the application forwards it.
    Platform::LRESULT AskProvider(TUIDRequest& request)
    {
        return Platform::SendMessage(Provider().GetWindow(),
                                     Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                                     reinterpret_cast<Platform::WPARAM>(&request), 0);
    }

    Qxmutil_ns::TQXMAppBase FApp;
};

}  // namespace

TEST_F(DataObjectsTest, TheApplicationsStartMakesOneProviderThatDispatches)
{
    ASSERT_NE(QXMDataObjects, nullptr);
    EXPECT_EQ(QXMDataObjects, TQXMDataObjectsProvider::GetInstance());
    EXPECT_TRUE(InitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects, TQXMDataObjectsProvider::GetInstance());
    EXPECT_TRUE(FApp.HasMessageDispatching(Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID));

    EXPECT_TRUE(DeinitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects, nullptr);
    EXPECT_FALSE(FApp.HasMessageDispatching(Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID));
    EXPECT_TRUE(DeinitQXMDataObjects());  // none to release

    // A fresh provider has counted nothing yet.
    ASSERT_TRUE(InitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects->GetStatistics(),
              u"\nRoots-NOW: 0\nReferenced-NOW: 0\nCreated: 0\nDeleted: 0");
    {
        const TDataNode node(nullptr, 1);
    }
    EXPECT_EQ(QXMDataObjects->GetStatistics(),
              u"\nRoots-NOW: 0\nReferenced-NOW: 0\nCreated: 0\nDeleted: 1");
}

TEST_F(DataObjectsTest, RootsAreFiledByTheirCurrentId)
{
    TDataNode root(nullptr, 5);
    TDataNode other(nullptr, 5);
    IQXMDataObjects& provider = Provider();
    EXPECT_TRUE(provider.RegisterRoot(&root, true));
    EXPECT_EQ(root.GetOptions() & booRootByID, booRootByID);
    EXPECT_FALSE(provider.RegisterRoot(&other, false));  // filed as another object
    EXPECT_TRUE(provider.RegisterRoot(&other, true));    // replaces the entry
    EXPECT_FALSE(provider.RegisterRoot(&root, false));
    EXPECT_TRUE(provider.RegisterRoot(&other, false));
    EXPECT_EQ(other.GetOptions() & booRootByID, 0);
    EXPECT_FALSE(provider.RegisterRoot(nullptr, true));

    ASSERT_TRUE(provider.RegisterRoot(&root, true));
    root.SetID(7, 0);
    TUID at7 = Path({7});
    TUID at5 = Path({5});
    EXPECT_EQ(IBlockObject::GetObjectByUID(&at7), &root);
    EXPECT_EQ(IBlockObject::GetObjectByUID(&at5), nullptr);
    EXPECT_EQ(provider.GetStatistics().substr(0, 13), u"\nRoots-NOW: 1");
}

TEST_F(DataObjectsTest, WmUser1WithoutARootLeavesTheResultZero)
{
    TUID path = Path({3, 1});
    TUIDRequest request;
    request.UID = &path;
    EXPECT_EQ(AskProvider(request), 0);  // no roots at all
    TDataNode root(nullptr, 4);
    ASSERT_TRUE(Provider().RegisterRoot(&root, true));
    EXPECT_EQ(AskProvider(request), 0);  // no root under 3
    TUID empty;
    request.UID = &empty;
    EXPECT_EQ(AskProvider(request), 0);
    request.UID = nullptr;
    EXPECT_EQ(AskProvider(request), 0);
    EXPECT_EQ(request.Result, nullptr);
    Provider().RegisterRoot(&root, false);
}

TEST_F(DataObjectsTest, ResolvingListsEveryLevelAndRegistersWithItsObjects)
{
    TDataNode root(nullptr, 10);
    TDataNode mid(&root, 1);
    TDataNode leaf(&mid, 5);
    ASSERT_TRUE(Provider().RegisterRoot(&root, true));

    TUIDAuto missing(nullptr, 0);
    TUID gone = Path({10, 2, 5});
    ASSERT_TRUE(missing.SetUID(&gone));
    missing.Resolve();
    const TObjectsList& levels = *missing.GetObjects();
    ASSERT_EQ(levels.Count(), 3u);
    EXPECT_EQ(levels[0].GetObject<IBlockObject>(), &root);
    EXPECT_EQ(levels[0].GetCaption(), u"TNode");
    EXPECT_EQ(levels[0].GetID(), 10);
    EXPECT_EQ(levels[1].GetObject<IBlockObject>(), nullptr);
    EXPECT_EQ(levels[1].GetCaption(), TUIDAuto::MissingObjectCaption);
    EXPECT_EQ(levels[2].GetObject<IBlockObject>(), nullptr);
    EXPECT_EQ(missing.GetObject(), nullptr);

    TUIDAuto reference(&leaf, nullptr, 0);  // addressed, not resolved
    EXPECT_EQ(IDs(*reference.GetUID()), (std::vector<std::uint32_t>{10, 1, 5}));
    EXPECT_EQ(reference.GetObjects()->Count(), 0u);
    reference.Resolve();
    EXPECT_EQ(reference.GetObject(), &leaf);
    EXPECT_EQ(leaf.GetOptions() & booUIDTracked, booUIDTracked);
    // The root is listed by both references.
    EXPECT_EQ(Provider().GetReferencedCount(), 3u);

    // Registered twice: the second answer is false.
    EXPECT_FALSE(Provider().RegisterReferences(&reference, true));
    EXPECT_TRUE(Provider().RegisterReferences(&reference, false));  // mid's and leaf's last
    EXPECT_EQ(Provider().GetReferencedCount(), 1u);
    EXPECT_FALSE(Provider().RegisterReferences(&reference, false));  // none registered
    EXPECT_FALSE(Provider().RegisterReferences(nullptr, true));
    Provider().RegisterRoot(&root, false);
}

TEST_F(DataObjectsTest, AReferenceFollowsRenumberingAndIsClearedWithItsObjects)
{
    TDataNode root(nullptr, 10);
    TDataNode mid(&root, 1);
    auto leaf = std::make_unique<TDataNode>(&mid, 5);
    ASSERT_TRUE(Provider().RegisterRoot(&root, true));

    TUIDAuto reference(nullptr, 0);
    reference.SetObject(leaf.get());
    ASSERT_EQ(reference.GetObject(), leaf.get());
    mid.SetID(4, 0);
    // Written, the reference stores the current ids: its block header, then 10, 4, 5.
    EXPECT_EQ(Testing::WriteBytes(reference),
              (TBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 10, 0, 4, 0, 5}));

    TCountingReference second;
    second.SetObject(leaf.get());
    const std::uint32_t before = Provider().GetReferencedCount();
    leaf.reset();
    EXPECT_EQ(second.Cleared, 1);
    EXPECT_EQ(reference.GetUID()->Size(), 0u);  // empty again
    EXPECT_EQ(reference.GetObject(), nullptr);
    EXPECT_EQ(second.GetUID()->Size(), 0u);
    EXPECT_LT(Provider().GetReferencedCount(), before);
    EXPECT_EQ(Provider().GetReferencedCount(), 0u);  // both left every object of their paths

    // A reset object tells its references too and clears the mark.
    TCountingReference third;
    third.SetObject(&mid);
    ASSERT_EQ(mid.GetOptions() & booUIDTracked, booUIDTracked);
    EXPECT_TRUE(Provider().ObjectReset(&mid));
    EXPECT_EQ(third.Cleared, 1);
    EXPECT_EQ(mid.GetOptions() & booUIDTracked, 0);
    EXPECT_FALSE(Provider().ObjectReset(&mid));
    Provider().RegisterRoot(&root, false);
}

TEST_F(DataObjectsTest, SetUIDTakesOnlyPaths)
{
    TUIDAuto reference(nullptr, 0);
    TOtherUID other;
    EXPECT_FALSE(reference.SetUID(&other));
    EXPECT_FALSE(reference.SetUID(nullptr));
    TUID path = Path({1, 2});
    EXPECT_TRUE(reference.SetUID(&path));
    EXPECT_EQ(IDs(*reference.GetUID()), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(reference.SetUID(&path));  // equal: nothing changes
    EXPECT_TRUE(reference.SetUID(reference.GetUID()));
    EXPECT_EQ(IDs(*reference.GetUID()), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(reference.Assign(reference));
    EXPECT_FALSE(reference.CanClone());
}

TEST_F(DataObjectsTest, FindInPathLooksFromTheRoot)
{
    TDataNode desk(nullptr, 10, &DeskID);
    TDataNode strip(&desk, 1, &FaderID);
    TDataNode fader(&strip, 5, &FaderID);
    ASSERT_TRUE(Provider().RegisterRoot(&desk, true));
    IBlockObject* found = nullptr;
    EXPECT_TRUE(Provider().FindInPath(&FaderID, &fader, found, -1));
    EXPECT_EQ(found, &strip);
    EXPECT_TRUE(Provider().FindInPath(&FaderID, &fader, found, 5));
    EXPECT_EQ(found, &fader);
    EXPECT_TRUE(Provider().FindInPath(&DeskID, &fader, found, -1));
    EXPECT_EQ(found, &desk);
    EXPECT_FALSE(Provider().FindInPath(&DeskID, &fader, found, 3));
    EXPECT_FALSE(Provider().FindInPath(&EmptyClassID, &fader, found, -1));
    EXPECT_FALSE(Provider().FindInPath(&FaderID, nullptr, found, -1));
    Provider().RegisterRoot(&desk, false);
}

TEST_F(DataObjectsTest, AWorkerResolvesThroughTheApplicationWindow)
{
    TDataNode root(nullptr, 10);
    TDataNode item(&root, 5);
    ASSERT_TRUE(Provider().RegisterRoot(&root, true));
    const TUID found = Path({10, 5});
    IBlockObject* resolved = nullptr;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        resolved = IBlockObject::GetObjectByUID(&found);
        done = true;
    });
    while (!done.load())
        Platform::MainThread::CheckSynchronize(50);
    worker.join();
    EXPECT_EQ(resolved, &item);
    Provider().RegisterRoot(&root, false);
}
