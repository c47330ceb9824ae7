#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::TValueNode;
using Testing::TWordNode;

namespace {

// A root with id 10: an object vector (id 1) and a plain child (id 2).
class TUIDRoot : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TUIDRoot")

    explicit TUIDRoot(std::uint32_t id = 10)
        : TBlockObject(nullptr, id, false, 0)
        , Items(this, 1, u"Items", 0)
        , Word(this, 2)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        IBlockObject* items = &Items;
        (void)filter->DoIONamedBO(u"Items", items, 1);
    }

    TValueNode* AddItem(std::uint32_t id, unsigned int number = 0)
    {
        auto* item = dynamic_cast<TValueNode*>(Items.Insert(END));
        item->SetID(id, 0);
        item->FNumber = number;
        return item;
    }

    TBOVector<TValueNode> Items;
    TWordNode Word;
};

TUID MakeUID(std::initializer_list<std::uint32_t> ids)
{
    TUID uid;
    for (const std::uint32_t id : ids)
        uid.InsertID(END, id);
    return uid;
}

std::vector<std::uint32_t> IDsOf(const IUID& uid)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < uid.Size(); ++i)
        ids.push_back(uid.GetIDAt(i));
    return ids;
}

class UIDTest : public testing::Test
{
protected:
    UIDTest()
    {
        InitQXMData();
        SetBlockFilterFactory(Testing::TestFilterFactory());
        FLog.Clear();
    }
    ~UIDTest() override
    {
        SetBlockFilterFactory(nullptr);
        DeinitQXMData();
    }

    TCapturedFormatter FLog{u"-debug:0x2004"};  // started before the framework, stopped after
};

// Answers WM_USER+1 from its own tree, as the editor's application answers from its project.
class TResolvingApp : public Qxmutil_ns::TQXMAppBase
{
public:
    explicit TResolvingApp(IBlockObject& root)
        : FRoot(root)
    {}

    bool DoHandleMsg(Platform::TMessage& message) override
    {
        if (message.Msg != Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID)
            return false;
        auto* request = reinterpret_cast<TUIDRequest*>(message.WParam);
        request->Result = FRoot.GetByUID(request->UID);
        message.Result = request->Result ? 1 : 0;
        return true;
    }

private:
    IBlockObject& FRoot;
};

}  // namespace

TEST_F(UIDTest, APathShowsItsIdsInFixedColumns)
{
    EXPECT_EQ(MakeUID({}).DumpText(), u"<>");
    EXPECT_EQ(MakeUID({1, 23, 456}).DumpText(), u"<    1    23   456 >");
    EXPECT_EQ(MakeUID({123456}).DumpText(), u"<123456 >");
}

TEST_F(UIDTest, PathOperations)
{
    TUID path = MakeUID({10, 1, 5});
    EXPECT_TRUE(MakeUID({10, 1}).IsPrefixOf(path));
    EXPECT_TRUE(path.IsPrefixOf(path));
    EXPECT_FALSE(path.IsPrefixOf(MakeUID({10, 1})));
    EXPECT_FALSE(MakeUID({10, 2}).IsPrefixOf(path));
    EXPECT_TRUE(MakeUID({}).IsPrefixOf(path));

    // Overwriting writes only when the ids end before the path does.
    EXPECT_EQ(path.ReplaceIDs(1, MakeUID({7})), 1u);
    EXPECT_EQ(IDsOf(path), (std::vector<std::uint32_t>{10, 7, 5}));
    EXPECT_EQ(path.ReplaceIDs(1, MakeUID({8, 9})), 0u);
    EXPECT_EQ(IDsOf(path), (std::vector<std::uint32_t>{10, 7, 5}));

    FLog.Clear();
    EXPECT_EQ(path.GetIDAt(3), 10u) << "beyond the end: the first id";
    EXPECT_EQ(FLog.TailsFrom("Index out of range while accessing").size(), 1u);
    EXPECT_EQ(MakeUID({}).GetIDAt(0), 0u);

    TUID copy;
    copy.CopyIDs(path);
    EXPECT_EQ(IDsOf(copy), IDsOf(path));
    copy.DeleteID(END);
    EXPECT_EQ(IDsOf(copy), (std::vector<std::uint32_t>{10, 7}));
    TUID assigned;
    EXPECT_TRUE(assigned.Assign(copy));
    EXPECT_EQ(IDsOf(assigned), IDsOf(copy));
    IUID* view = &assigned;
    EXPECT_EQ(TUID::Cast(view), &assigned);
}

TEST_F(UIDTest, ObjectsFormAndResolveTheirPaths)
{
    TUIDRoot root;
    TValueNode* item = root.AddItem(5);
    TUID uid;
    EXPECT_TRUE(item->GetUID(uid));
    EXPECT_EQ(IDsOf(uid), (std::vector<std::uint32_t>{10, 1, 5}));
    EXPECT_EQ(root.GetByUID(&uid), item);

    ASSERT_TRUE(root.GetUID(uid));
    EXPECT_EQ(IDsOf(uid), std::vector<std::uint32_t>{10});
    EXPECT_EQ(root.GetByUID(&uid), &root);

    FLog.Clear();
    const TUID wrongRoot = MakeUID({11, 1, 5});
    EXPECT_EQ(root.GetByUID(&wrongRoot), nullptr);
    const TUID missing = MakeUID({10, 1, 6});
    EXPECT_EQ(root.GetByUID(&missing), nullptr);
    const TUID empty;
    EXPECT_EQ(root.GetByUID(&empty), nullptr);
    EXPECT_EQ(root.GetByUID(nullptr), nullptr);
    EXPECT_TRUE(FLog.TailsFrom("GetByUID").empty()) << "a miss is silent";
    const TUID plainChild = MakeUID({10, 2});
    EXPECT_EQ(root.GetByUID(&plainChild), &root.Word);
}

TEST_F(UIDTest, AddByParentHandsOutTheNextIdOfTheFormatOrRefuses)
{
    TUIDRoot root;
    IBlockObject* first = root.AddByParent(&root.Items);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetID(), 1u);
    const TUID items = MakeUID({10, 1});
    IBlockObject* second = root.AddByUID(&items);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetID(), 2u);

    FLog.Clear();
    const TUID notAVector = MakeUID({10, 2});
    EXPECT_EQ(root.AddByUID(&notAVector), nullptr);
    EXPECT_EQ(FLog.TailsFrom("TBlockObject::AddByUID failed").size(), 1u);

    // Format 0 stores ids in 8 bits: 1 to 254 and no more.
    TUIDRoot full;
    for (std::uint32_t id = 1; id <= 254; ++id)
        full.AddItem(id);
    FLog.Clear();
    EXPECT_EQ(full.AddByParent(&full.Items), nullptr);
    EXPECT_EQ(full.Items.Size(), 254u);
    EXPECT_EQ(FLog.TailsFrom("TBlockObject::AddByParent failed"),
              std::vector<std::string>{
                  "TBlockObject::AddByParent failed: Tried to insert more objects than IDs are "
                  "available. (Parent ID 1, Class: "
                  + Platform::UStringToUtf8(full.Items.GetClassName()) + ")"});
}

TEST_F(UIDTest, AddByParentReusesGapsOnceTheTopOfTheFormatIsReached)
{
    const auto run = [](std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    };
    struct TCase
    {
        std::uint8_t Format;
        std::vector<std::uint32_t> Ids;
        std::uint32_t Expected;  // 0: refused
    };
    const TCase cases[] = {
        {0, {}, 1},
        {0, {1, 253}, 254},
        {0, {1, 254}, 2},
        {0, {2, 254}, 1},
        {0, run(1, 254), 0},
        {1, {1, 65533}, 65534},
        {1, {1, 65534}, 2},
        {1, run(1, 65534), 0},
        {2, {1, 0xFFFFFFFD}, 0xFFFFFFFE},
        {2, {1, 0xFFFFFFFE}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int{c.Format} << ", " << c.Ids.size()
                                        << " ids up to " << (c.Ids.empty() ? 0 : c.Ids.back()));
        TUIDRoot root;
        root.SetBinaryFormat(c.Format);
        for (const std::uint32_t id : c.Ids)
            root.AddItem(id);
        FLog.Clear();
        IBlockObject* added = root.AddByParent(&root.Items);
        const bool refused = c.Expected == 0;
        EXPECT_EQ(FLog.TailsFrom("TBlockObject::AddByParent failed").size(), refused ? 1u : 0u);
        EXPECT_EQ(root.Items.Size(), c.Ids.size() + (refused ? 0 : 1));
        if (refused) {
            EXPECT_EQ(added, nullptr);
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetBinaryFormat(), c.Format);
        EXPECT_EQ(added->GetID(), c.Expected);
    }
}

TEST_F(UIDTest, LoadByUIDCreatesAMissingElementAndReadsIt)
{
    TUIDRoot source;
    source.AddItem(7, 0x1234);
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.Items.GetByID(7)->ToBinaryStream(stream, false, nullptr));

    TUIDRoot target;
    TUID uid = MakeUID({10, 1, 7});
    auto* loaded = dynamic_cast<TValueNode*>(target.LoadByUID(&uid, stream, nullptr));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetID(), 7u);
    EXPECT_EQ(loaded->FNumber, 0x1234u);
    EXPECT_EQ(target.Items.GetByID(7), loaded);
    EXPECT_EQ(IDsOf(uid), (std::vector<std::uint32_t>{10, 1, 7}));

    TUID noVector = MakeUID({10, 2, 7});
    EXPECT_EQ(target.LoadByUID(&noVector, stream, nullptr), nullptr);
    EXPECT_EQ(IDsOf(noVector), (std::vector<std::uint32_t>{10, 2, 7}));
}

// Counts the change notifications that reach the root.
class TCountingRoot : public TUIDRoot
{
public:
    bool NotifyChanging(IBlockObject* object) override
    {
        ++Changing;
        return TUIDRoot::NotifyChanging(object);
    }
    bool NotifyChanged(IBlockObject* object) override
    {
        ++Changed;
        return TUIDRoot::NotifyChanged(object);
    }
    int Changing = 0;
    int Changed = 0;
};

TEST_F(UIDTest, AFailedLoadLeavesTheVectorAsItWas)
{
    TCountingRoot target;
    target.AddItem(3, 33);
    Platform::TMemoryStream broken;
    const std::uint8_t junk[] = {0x00, 0x00, 0x00};
    broken.WriteBuffer(junk, sizeof(junk));
    TUID uid = MakeUID({10, 1, 7});
    FLog.Clear();
    EXPECT_EQ(target.LoadByUID(&uid, broken, nullptr), nullptr);
    EXPECT_EQ(target.Items.Size(), 1u);
    EXPECT_EQ(target.Items.GetByID(7), nullptr);
    EXPECT_EQ(IDsOf(uid), (std::vector<std::uint32_t>{10, 1, 7}));
    EXPECT_EQ(FLog.TailsFrom("TBlockObject::LoadByUID failed").size(), 1u);

    // An existing object keeps its values, also when the read broke off half-way.
    TUIDRoot source;
    source.AddItem(3, 0x4455);
    Platform::TMemoryStream whole;
    ASSERT_TRUE(source.Items.GetByID(3)->ToBinaryStream(whole, false, nullptr));
    Platform::TMemoryStream cut;
    whole.SetPosition(0);
    cut.CopyFrom(whole, whole.GetSize() - 3);
    TUID existing = MakeUID({10, 1, 3});
    EXPECT_EQ(target.LoadByUID(&existing, cut, nullptr), nullptr);
    EXPECT_EQ(target.Items.GetByID(3)->FNumber, 33u);
    EXPECT_EQ(target.Items.Size(), 1u);
    // Every announced change is also closed.
    EXPECT_EQ(target.Changing, 2);
    EXPECT_EQ(target.Changed, 2);
}

TEST_F(UIDTest, UpdateOrAddOverwritesTheSameObjectOrAddsToAVector)
{
    TUIDRoot source;
    TValueNode* five = source.AddItem(5, 55);
    TUIDRoot target;
    TValueNode* targetFive = target.AddItem(5, 1);
    TValueNode* targetSix = target.AddItem(6, 2);

    EXPECT_EQ(targetFive->UpdateOrAdd(five, nullptr), targetFive);
    EXPECT_EQ(targetFive->FNumber, 55u);

    TValueNode* eight = source.AddItem(8, 88);
    auto* added = dynamic_cast<TValueNode*>(target.Items.UpdateOrAdd(eight, nullptr));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetID(), 8u);
    EXPECT_EQ(added->FNumber, 88u);
    EXPECT_EQ(target.Items.Size(), 3u);

    FLog.Clear();
    EXPECT_EQ(targetSix->UpdateOrAdd(five, nullptr), nullptr);
    EXPECT_EQ(targetSix->FNumber, 2u);
    ASSERT_EQ(FLog.TailsFrom("Failed to update or add").size(), 1u);
    EXPECT_EQ(FLog.TailsFrom("Failed to update or add")[0],
              "Failed to update or add object(" + Platform::UStringToUtf8(targetSix->GetClassName())
                  + ") with uid(<    6 >) from object("
                  + Platform::UStringToUtf8(five->GetClassName()) + ") with id(5)");
    EXPECT_EQ(targetSix->UpdateOrAdd(nullptr, nullptr), nullptr);
}

TEST_F(UIDTest, DeleteByUIDRemovesTheElementAndReportsEveryMiss)
{
    TUIDRoot root;
    root.AddItem(4);
    TUID uid = MakeUID({10, 1, 4});
    EXPECT_TRUE(root.DeleteByUID(&uid));
    EXPECT_EQ(root.Items.Size(), 0u);
    EXPECT_EQ(IDsOf(uid), (std::vector<std::uint32_t>{10, 1, 4}));

    struct TCase
    {
        std::vector<std::uint32_t> IDs;
        std::string Line;
    };
    const TCase cases[] = {
        {{}, "TBlockObject::DeleteByUID failed: UID <> too short"},
        {{10},
         "TBlockObject::DeleteByUID failed: Parent of object (UID <>) not found or not a "
         "TBOBaseVector"},
        {{10, 2, 1},
         "TBlockObject::DeleteByUID failed: Parent of object (UID <   10     2 >) not found or not "
         "a TBOBaseVector"},
        {{10, 1, 4},
         "TBlockObject::DeleteByUID failed: Object with ID 4 not found in TBOBaseVector with UID < "
         "  10     1 >"},
    };
    for (const TCase& entry : cases) {
        TUID path;
        for (const std::uint32_t id : entry.IDs)
            path.InsertID(END, id);
        FLog.Clear();
        EXPECT_FALSE(root.DeleteByUID(&path));
        EXPECT_EQ(FLog.TailsFrom("TBlockObject::DeleteByUID failed"),
                  std::vector<std::string>{entry.Line});
        EXPECT_EQ(IDsOf(path), entry.IDs) << "the caller's path is unchanged";
    }
}

TEST_F(UIDTest, ValidateChildIDsReportsDuplicatesButNotUnassignedIds)
{
    TUIDRoot root;
    root.AddItem(0);
    root.AddItem(0);
    FLog.Clear();
    EXPECT_TRUE(root.ValidateChildIDs());
    EXPECT_TRUE(FLog.TailsFrom("ValidateChildIDs").empty());

    root.AddItem(3);
    root.AddItem(3);
    EXPECT_FALSE(root.ValidateChildIDs());
    const auto lines = FLog.TailsFrom("TBlockObject::ValidateChildIDs: ");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    const std::string vectorClass = Platform::UStringToUtf8(root.Items.GetClassName());
    EXPECT_TRUE(line.starts_with(
        "TBlockObject::ValidateChildIDs: Object of class " + vectorClass
        + " (ID 1) contains childs(sum 4) with *2* none unique ids:\nchild-id(0) exist 2 times "
          "for objects:\nTValueNode, uid<   10     1     0 >\nTValueNode, uid<   10     1     0 >"
          "\nchild-id(3) exist 2 times for objects:"))
        << line;
    EXPECT_NE(line.find("\nTValueNode, uid<   10     1     3 >"), std::string::npos);
}

TEST_F(UIDTest, AWorkerResolvesAUIDOnTheMainThreadThroughTheApplication)
{
    TUIDRoot root;
    TValueNode* item = root.AddItem(5);
    TResolvingApp app(root);
    app.Startup();
    const TUID found = MakeUID({10, 1, 5});
    const TUID missing = MakeUID({10, 1, 9});
    IBlockObject* resolved = nullptr;
    IBlockObject* unresolved = item;
    std::uint32_t workerThread = 0;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        workerThread = Platform::GetCurrentThreadId();
        resolved = IBlockObject::GetObjectByUID(&found);
        unresolved = IBlockObject::GetObjectByUID(&missing);
        done = true;
    });
    while (!done.load())
        Platform::MainThread::CheckSynchronize(50);
    worker.join();
    EXPECT_EQ(resolved, item);
    EXPECT_EQ(unresolved, nullptr);
    const auto lines = FLog.TailsFrom("IBlockObject::GetObjectByUID failed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "IBlockObject::GetObjectByUID failed: Object with UID <   10     1     9 > "
                        "not found in Application!");
    const TUID empty;
    EXPECT_EQ(IBlockObject::GetObjectByUID(&empty), nullptr);
    EXPECT_EQ(IBlockObject::GetObjectByUID(nullptr), nullptr);
    app.Shutdown();
}
