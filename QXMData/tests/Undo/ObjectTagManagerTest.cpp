/*
 * Pins down how the tag manager numbers, groups, colours, copies, undoes and writes tags. A test
 * puts items into a small project, tags them through the manager and compares the result with
 * fixed ids, colours or bytes. Project, undo manager and tag manager form one unit: adding or
 * deleting a tag leaves a step in the shared undo history, while copying tags leaves none. The
 * fixture must start the application and register the project as root before a tag can find its
 * object.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;
using Testing::TValueNode;

namespace {

// A project in small: items to tag, and the tag manager.
class TTagProject : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TProject")

    TTagProject()
        : TBlockObject(nullptr, 1, false, 0)
        , Items(this, 1, u"Items", 0)
        , Undo(this)
        , Tags(this, 3, Undo)
    {}

    // The tests write the manager, a tag or a group directly and not the project around them, so
    // there is nothing to stream here.
    void DoIOObject(TBlockFilter*& /*filter*/) override {}

    // The id is set after the insertion and becomes part of the item's path, so two items of one
    // test need different ids.
    TValueNode* AddItem(std::uint32_t id)
    {
        auto* item = dynamic_cast<TValueNode*>(Items.Insert(END));
        item->SetID(id, 0);
        return item;
    }

    TBOVector<TValueNode> Items;
    // Declared before the tag manager, which takes a reference to it: members are built in this
    // order and destroyed in reverse, so the history outlives its user.
    TUndoManager Undo;
    TObjectTagManager Tags;
};

// Tags resolve their objects through the application window, so the tests run with the
// base application object and the project filed as root.
class ObjectTagManagerTest : public Testing::TQXMDataTest
{
protected:
    // The order matters: filter factory and framework are in place before the application starts,
    // and the project is built and registered only in a running application.
    ObjectTagManagerTest()
    {
        SetBlockFilterFactory(Testing::TestFilterFactory());
        Qxmutil_ns::SetQXMDataFramework(&QXMDataFramework());
        FApp.Startup();
        FProject = std::make_unique<TTagProject>();
        QXMDataObjects->RegisterRoot(FProject.get(), true);
    }
    // Takes things down in reverse: the project goes while the application still runs, then the
    // two global pointers are reset so that nothing carries over to the next test.
    ~ObjectTagManagerTest() override
    {
        FProject.reset();
        FApp.Shutdown();
        Qxmutil_ns::SetQXMDataFramework(nullptr);
        SetBlockFilterFactory(nullptr);
    }

    TObjectTagManager& Manager() { return FProject->Tags; }
    IObjectGroup* Group(std::uint32_t index)
    {
        return dynamic_cast<IObjectGroup*>(Manager().GetGroups()->GetByIndex(index));
    }
    // A tag with the id put in place, as a stored project holds it.
    IObjectTag* PlaceTag(std::uint32_t id)
    {
        // Goes past AddTag, so no id is chosen and no object is given. That lets a test lay out
        // the taken ids as it likes.
        IBlockObject* tag = Manager().GetTags()->Insert(END);
        tag->SetID(id, 0);
        return dynamic_cast<IObjectTag*>(tag);
    }

    Qxmutil_ns::TQXMAppBase FApp;
    std::unique_ptr<TTagProject> FProject;
};

// Zero stands for "no tag", so a refused AddTag shows up as a wrong id and not as a crash.
std::uint32_t IDOf(IObjectTag* tag)
{
    return tag ? tag->GetBlockObject()->GetID() : 0;
}

}  // namespace

TEST_F(ObjectTagManagerTest, ANewManagerHasTheFiveDefaultGroups)
{
    struct TDefault
    {
        const char16_t* Label;
        std::uint32_t Color;
    };
    const TDefault defaults[] = {
        {u"Speakers", 0x0080FFFF}, {u"Headphones", 0x00FFD2FF}, {u"DJ", 0x008CC8FF},
        {u"Guests", 0x00FFE793},   {u"Technician", 0x008080FF},
    };
    ASSERT_EQ(Manager().GetGroups()->Size(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        IObjectGroup* group = Group(i);
        ASSERT_NE(group, nullptr);
        // Ids run one ahead of the index: Group(2) is the group with id 3, which the other tests
        // join by that id.
        EXPECT_EQ(group->GetBlockObject()->GetID(), i + 1);
        EXPECT_EQ(group->GetEditObject()->GetLabel(), defaults[i].Label);
        EXPECT_EQ(group->GetColor(), defaults[i].Color);
    }
    EXPECT_EQ(Manager().GetTags()->Size(), 0u);
    EXPECT_EQ(FProject->Undo.GetLastStep(), nullptr);  // nothing of it was recorded
}

TEST_F(ObjectTagManagerTest, TagIdsAndTheirLimit)
{
    TValueNode* item = FProject->AddItem(1);
    IObjectTag* first = Manager().AddTag(item);
    EXPECT_EQ(IDOf(first), 1u);
    EXPECT_EQ(first->GetObject(), item);
    EXPECT_EQ(Manager().FindTag(item), first);
    PlaceTag(2);
    PlaceTag(7);
    // The ids 1, 2 and 7 are taken, and the new one follows the highest, not the gap at 3. The
    // item already has a tag; AddTag makes another all the same.
    EXPECT_EQ(IDOf(Manager().AddTag(item)), 8u);
    PlaceTag(65535);
    // One above the highest would be 65536, past the limit, so the gaps are used: 1 and 2 are
    // taken, 3 is free.
    EXPECT_EQ(IDOf(Manager().AddTag(item)), 3u);  // the lowest free id

    // The undo of an added tag removes it again.
    const std::uint32_t before = Manager().GetTags()->Size();
    // The newest step is the adding of tag 3, so just that one goes and the tags 1, 2, 7, 8 and
    // 65535 stay.
    FProject->Undo.Undo();
    EXPECT_EQ(Manager().GetTags()->Size(), before - 1);
    EXPECT_EQ(Manager().GetTags()->GetByID(3), nullptr);
}

TEST_F(ObjectTagManagerTest, NoTagWhenEveryIdIsTaken)
{
    // The counter is 32 bits wide; a 16-bit one would wrap to 0 after 0xFFFF and the loop would
    // not end.
    for (std::uint32_t id = 1; id <= 0xFFFF; ++id)
        PlaceTag(id);
    TValueNode* item = FProject->AddItem(1);
    EXPECT_EQ(Manager().AddTag(item), nullptr);
    EXPECT_EQ(Manager().GetTags()->Size(), 0xFFFFu);
    EXPECT_TRUE(FProject->Undo.IsIdle());              // the operation is closed all the same
    EXPECT_EQ(FProject->Undo.GetLastStep(), nullptr);  // and it recorded nothing
    EXPECT_EQ(FProject->Undo.GetTotalBytes(), 0);

    // Inside an operation of the caller's: only the caller's record stays.
    FProject->Undo.BeginEditOperation();
    FProject->Undo.SaveObject(item, u"Set", u"", u"");
    EXPECT_EQ(Manager().AddTag(item), nullptr);
    // The refused AddTag runs nested in the open operation and must leave the caller's record and
    // level alone.
    EXPECT_EQ(FProject->Undo.GetSavedCount(false), 1);
    FProject->Undo.EndEditOperation(u"Tag");
    EXPECT_EQ(FProject->Undo.GetSavedCount(true), 1);
}

TEST_F(ObjectTagManagerTest, GroupsOfATag)
{
    TValueNode* item = FProject->AddItem(1);
    IObjectTag* tag = Manager().AddTag(item);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->IsEmpty());
    EXPECT_TRUE(tag->AddGroup(3));
    // Joining twice is refused and adds no second entry, as the size of 1 below shows.
    EXPECT_FALSE(tag->AddGroup(3));
    EXPECT_EQ(tag->GetGroupIDs()->Size(), 1u);
    EXPECT_FALSE(tag->IsEmpty());
    EXPECT_FALSE(tag->RemoveGroup(4));
    EXPECT_TRUE(tag->AddGroup(1));

    // The colours follow the order of the groups, not of the joining.
    std::vector<std::uint32_t> colors;
    tag->GetColors(colors);
    // Group 3 was joined first, yet the colour of group 1 comes first, as in the manager's list.
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{0x0080FFFF, 0x008CC8FF}));

    EXPECT_TRUE(tag->RemoveGroup(3));
    EXPECT_TRUE(tag->RemoveGroup(1));
    EXPECT_TRUE(tag->IsEmpty());
    // A description alone is enough to keep a tag from being empty, even with no group left.
    tag->GetDescription()->SetText(u"on air");
    EXPECT_FALSE(tag->IsEmpty());

    // A group with id 257 counts as group 1.
    IBlockObject* wide = Manager().GetGroups()->Insert(END);
    // 257 is 256 + 1, so its low eight bits equal those of group 1. Both groups therefore match
    // the one membership, and the wide group's colour comes last because it was inserted at the
    // end.
    wide->SetID(257, 0);
    dynamic_cast<IObjectGroup*>(wide)->SetColor(0x00123456);
    tag->AddGroup(1);
    colors.clear();
    Manager().GetTagColors(tag, colors);
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{0x0080FFFF, 0x00123456}));
    TObjectsList list;
    EXPECT_EQ(Manager().GetTagsOfGroup(257, list), 1u);
    EXPECT_EQ(list[0].GetObject<IBlockObject>(), tag->GetBlockObject());
    // The tag is not in group 2, so this call finds nothing. The result is the size of the list,
    // which still holds the entry from the call above.
    EXPECT_EQ(Manager().GetTagsOfGroup(2, list), 1u);  // the entries before count too
}

TEST_F(ObjectTagManagerTest, TheGroupsEditFace)
{
    IObjectGroup* headphones = Group(1);
    IQXMEditObject* edit = headphones->GetEditObject();
    // This group has index 1 and id 2, but its name carries 3, one more than the id.
    EXPECT_EQ(edit->GetName(), u"(Tag 3)");
    EXPECT_TRUE(edit->SetLabel(u""));
    // With an empty label the name is shown in its place.
    EXPECT_EQ(edit->GetLabel(), u"(Tag 3)");
    EXPECT_TRUE(edit->SetLabel(u"Cans"));
    EXPECT_EQ(edit->GetLabel(), u"Cans");
    EXPECT_EQ(edit->GetLabelValue()->GetText(), u"Cans");
    // The group already has this colour by default, and setting an equal value reports no change.
    EXPECT_FALSE(headphones->SetColor(0x00FFD2FF));
    EXPECT_TRUE(headphones->SetColor(1));
}

TEST_F(ObjectTagManagerTest, ObjectsWithoutATag)
{
    TValueNode* item = FProject->AddItem(1);
    EXPECT_EQ(Manager().FindTag(item), nullptr);
    EXPECT_FALSE(Manager().DeleteTag(item));
    EXPECT_EQ(FProject->Undo.GetLastStep(), nullptr);  // the history is untouched

    ASSERT_NE(Manager().AddTag(item), nullptr);
    EXPECT_TRUE(Manager().DeleteTag(item));
    EXPECT_EQ(Manager().FindTag(item), nullptr);
    // Takes back the deletion only; the step that added the tag stays below it in the history.
    FProject->Undo.Undo();  // the deleted tag comes back
    EXPECT_EQ(Manager().GetTags()->Size(), 1u);
}

TEST_F(ObjectTagManagerTest, CopyTagsMovesPathsUnderAnotherAncestor)
{
    TValueNode* a = FProject->AddItem(1);
    TValueNode* b = FProject->AddItem(2);
    a->AddSub();
    b->AddSub();
    // The tag sits on the child, one level below the paths given to CopyTags. The copy keeps that
    // lower part and swaps the part above it, from item 1 to item 2.
    IObjectTag* tag = Manager().AddTag(a->FSub);
    ASSERT_NE(tag, nullptr);
    tag->AddGroup(2);
    tag->GetDescription()->SetText(u"not copied");
    TUID from;
    TUID to;
    a->GetUID(from);
    b->GetUID(to);
    const std::int32_t steps = FProject->Undo.GetSavedCount(true);
    EXPECT_EQ(Manager().CopyTags(from, to), 1u);
    IObjectTag* copy = Manager().FindTag(b->FSub);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasGroup(2));
    EXPECT_EQ(copy->GetDescription()->GetLength(), 0);
    EXPECT_EQ(FProject->Undo.GetSavedCount(true), steps);  // nothing recorded

    // A counterpart that addresses nothing is skipped, but the tag counts.
    TUID nowhere;
    nowhere.InsertID(END, 1);
    nowhere.InsertID(END, 1);
    // The path leads through project 1 and list 1 to an item 9, but only the items 1 and 2 exist.
    nowhere.InsertID(END, 9);
    EXPECT_EQ(Manager().CopyTags(from, nowhere), 1u);
    // These are the original and the first copy; the skipped counterpart left no tag behind.
    EXPECT_EQ(Manager().GetTags()->Size(), 2u);
}

TEST_F(ObjectTagManagerTest, WritingValuesOnly)
{
    const Testing::TFilterMaker valuesOnly = Testing::TestFilterMaker(bffNoHeader | bffValuesOnly);
    // The manager: its block {id 3, size 12}, holding the empty "Values" block {id 1}.
    EXPECT_EQ(Testing::WriteBytes(Manager(), valuesOnly),
              (TBytes{0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    TValueNode* item = FProject->AddItem(1);
    IObjectTag* tag = Manager().AddTag(item);
    tag->GetDescription()->SetText(u"Hi");
    tag->AddGroup(1);
    // The tag: its "Values" block with the description (a two-byte count), nothing else.
    EXPECT_EQ(Testing::WriteBytes(*tag->GetBlockObject(), valuesOnly),
              (TBytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 16, 0,   0,
                      0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2,  'H', 'i'}));
    EXPECT_GT(Testing::WriteBytes(*tag->GetBlockObject()).size(), 28u);

    IBlockObject* group = Group(2)->GetBlockObject();
    // A group has the same image under both filters, unlike a tag, whose full image is longer.
    EXPECT_EQ(Testing::WriteBytes(*group, valuesOnly), Testing::WriteBytes(*group));
}
