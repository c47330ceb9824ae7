/*
 * The tests check how a controller turns its context into lists: filling walks the elements, makes
 * one object list per parent that has children, and records an info for each entry with its
 * running index, level and parent. UpdateObjectsList rebuilds all of this from the current
 * context, and SetContext does so for a new one. Maps from list entries and edit objects back to
 * the infos, and index sets for the info and action rows, are built along with it and have to
 * agree with it. The listing controller steers the fill through its public fields, which a test
 * sets before it triggers a rebuild.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TTestController;
using Testing::TTestElement;

namespace {

/// Lists info rows when asked, can list its own vector below every element (a faulty cycle),
/// fails while filling when told, and records its locks and what it tells its slaves.
class TListingController : public TTestController
{
public:
    using TTestController::TTestController;

    // The switches are tried in a fixed order: failing first, then the doubled element, then the
    // cycle. With none of them set the base class lists the elements as usual.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        if (FailFill)
            throw std::runtime_error("cannot list");
        if (Twice) {
            // Two separate entries pointing to one edit object, which tells maps keyed by entry
            // from maps keyed by object.
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(Twice)));
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(Twice)));
            return;
        }
        if (Cyclic) {
            // The entry is the container being listed, so descending into it lists it again
            // without end unless the controller stops by itself.
            list->Add(
                Bo_ns::TListObject(static_cast<Bo_ns::IBlockObject*>(&Elements), 1, u"again", 0));
            return;
        }
        TTestController::FillElementList(list, parent, level);
    }
    // Called during the fill. An empty text adds no row, so a test can take the row away by
    // clearing InfoRow and updating.
    void AddInfoRows(Bo_ns::TObjectsList* list, TECIndexSet& infoRows) override
    {
        if (!InfoRow.empty())
            AddInfoRow(list, infoRows, InfoRow);
    }
    void UpdateSlaves(std::uint32_t reason, const TECSlaveSet* /*slaves*/) override
    {
        // Only the reason is kept and the base class is not called, so no slave is updated from
        // here.
        Told.push_back(reason);
    }
    // Locking is reduced to a counter: after balanced calls Depth is 0 again, and a lock left
    // behind by an exception would show as 1.
    void LockGUI() override { ++Depth; }
    void UnlockGUI() override { --Depth; }

    Platform::UString InfoRow;
    bool Cyclic = false;
    // Not owned; the test keeps the element alive while it is listed.
    TTestElement* Twice = nullptr;
    bool FailFill = false;
    std::vector<std::uint32_t> Told;
    int Depth = 0;
};

class ControllerLists : public Testing::TQXMDataTest
{
protected:
    // Builds the tree a(a1(a1x), a2), b(b1, b2), c: eight elements, three of them at the top and
    // three with children of their own.
    ControllerLists()
    {
        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        TTestElement* a = Controller.Elements.Add(u"a");
        TTestElement* a1 = a->AddChild(u"a1");
        (void)a1->AddChild(u"a1x");
        (void)a->AddChild(u"a2");
        TTestElement* b = Controller.Elements.Add(u"b");
        (void)b->AddChild(u"b1");
        (void)b->AddChild(u"b2");
        (void)Controller.Elements.Add(u"c");
    }

    /// "<index> <label> <level> <list>" for every listed entry, in fill order.
    std::vector<std::string> Layout() const
    {
        std::vector<std::string> rows;
        for (const EC_ns::TListObjectInfo& info : Controller.TestData().Infos) {
            // Info and action rows are not test elements, so their label is taken from the edit
            // object instead.
            Platform::UString label;
            if (auto* element =
                    dynamic_cast<TTestElement*>(info.ListObject->GetObject<Bo_ns::IBlockObject>()))
                label = element->Label;
            else if (info.EditObject)
                label = info.EditObject->GetLabel();
            rows.push_back(std::to_string(info.ElementIndex) + " " + Platform::UStringToUtf8(label)
                           + " " + std::to_string(info.Level) + " "
                           + Platform::UStringToUtf8(info.List->GetName()));
        }
        return rows;
    }

    // Declared before the controller, so that it is still there when the controller is destroyed.
    TCapturedFormatter FLog{u"-debug:0x2004"};
    TListingController Controller{nullptr, nullptr};
};

TEST_F(ControllerLists, ATreeIsListedDepthFirstWithOneNamedListPerParent)
{
    Controller.GetOptions()->Include(ecoTreeMode);
    Controller.SetContext(&Controller.Elements, false, nullptr);
    // The index counts entries in fill order across all lists. The list name tells the level and
    // not the parent: a1 and b1 are in two different lists that are both called OL-L01.
    EXPECT_THAT(Layout(),
                ElementsAre("0 a 0 OL-L00", "1 a1 1 OL-L01", "2 a1x 2 OL-L02", "3 a2 1 OL-L01",
                            "4 b 0 OL-L00", "5 b1 1 OL-L01", "6 b2 1 OL-L01", "7 c 0 OL-L00"));
    // The leaves below level 2 were asked for children too.
    EXPECT_EQ(Controller.GetMaxLevel(), 3);
    EXPECT_EQ(Controller.GetContextList()->GetName(), u"OL-L00");
    EXPECT_EQ(Controller.GetContextList()->GetOwner(), &Controller);
    const EC_ns::TQXMECBaseData& data = Controller.TestData();
    // The root, a, a1 and b have children; the leaves keep no list.
    EXPECT_EQ(data.ChildLists.size(), 4u);
    EXPECT_EQ(data.ParentMap.size(), 4u);
    for (const EC_ns::TListObjectInfo& info : data.Infos) {
        // An entry is a key of ParentMap exactly when it has a child list. That holds for a, a1
        // and b; the root makes the fourth.
        EXPECT_EQ(data.ParentMap.count(info.ListObject), info.ChildList ? 1u : 0u);
        EXPECT_EQ(data.ListObjectMap.at(info.ListObject), &info);
    }
    EXPECT_EQ(data.Infos[2].ChildList, nullptr);  // a1x
    EXPECT_EQ(data.Infos[7].ChildList, nullptr);  // c
    // Parents are pointers to entries of Infos, so these must keep their addresses while the fill
    // adds more.
    EXPECT_EQ(data.Infos[1].Parent, &data.Infos[0]);
    EXPECT_EQ(data.Infos[0].Parent, &data.FRootLOInfo);
    // -1 means that no fill is running.
    EXPECT_EQ(Controller.GetFillLevel(), -1);
}

TEST_F(ControllerLists, WithoutTreeModeOnlyTheTopLevelIsListed)
{
    Controller.SetContext(&Controller.Elements, false, nullptr);
    EXPECT_THAT(Layout(), ElementsAre("0 a 0 OL-L00", "1 b 0 OL-L00", "2 c 0 OL-L00"));
    // The elements a and b do have children, but outside tree mode they are not asked for them,
    // and only the top list is made.
    EXPECT_EQ(Controller.TestData().ChildLists.size(), 1u);
    EXPECT_EQ(Controller.GetMaxLevel(), 0);
}

TEST_F(ControllerLists, NoContextOrOneThatIsNoContainerListsNothing)
{
    TTestElement single;
    // A context that is no container and no context at all end the same way.
    for (Bo_ns::IBlockObject* context :
         {static_cast<Bo_ns::IBlockObject*>(&single), static_cast<Bo_ns::IBlockObject*>(nullptr)}) {
        Controller.SetContext(context, true, nullptr);
        EXPECT_TRUE(Controller.TestData().Infos.empty());
        EXPECT_EQ(Controller.GetContextList()->Count(), 0u);
        // Callers get an empty list with this name instead of null, so they can use the result
        // without a check.
        EXPECT_EQ(Controller.GetContextList()->GetName(), u"ECBaseDummy");
    }
}

TEST_F(ControllerLists, AnActionRowEndsTheListWhenAddingIsEnabled)
{
    // Option15 switches ecoActionRows and Action1 enables ecaAdd. The row needs both; either one
    // alone adds nothing.
    const struct
    {
        bool Option15;
        bool Action1;
        bool TreeMode;
        bool Row;
    } cases[] = {
        {true, true, false, true},
        {true, true, true, true},
        {true, false, false, false},
        {false, true, false, false},
    };
    for (const auto& c : cases) {
        TListingController controller(nullptr, nullptr);
        controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        (void)controller.Elements.Add(u"x")->AddChild(u"x1");
        (void)controller.Elements.Add(u"y");
        if (c.Option15)
            controller.GetOptions()->Include(ecoActionRows);
        if (c.Action1)
            controller.EnabledActions().Include(ecaAdd);
        if (c.TreeMode)
            controller.GetOptions()->Include(ecoTreeMode);
        controller.SetContext(&controller.Elements, false, nullptr);
        const EC_ns::TQXMECBaseData& data = controller.TestData();
        Bo_ns::TObjectsList* top = controller.GetContextList();
        // Tree mode lists x, x1 and y, otherwise x and y. The top list holds two elements in both
        // cases, which is why its count is checked apart from Infos.
        const std::uint32_t elements = c.TreeMode ? 3 : 2;
        ASSERT_EQ(data.Infos.size(), elements + (c.Row ? 1 : 0));
        ASSERT_EQ(top->Count(), 2u + (c.Row ? 1 : 0));
        if (!c.Row) {
            EXPECT_TRUE(data.ActionRows.empty());
            continue;
        }
        // The row comes after everything filled below the top level's elements.
        const EC_ns::TListObjectInfo& row = data.Infos.back();
        EXPECT_EQ(row.ListObject, &top->Back());
        // In tree mode the row has index 3 although it is the third entry of the top list, so an
        // element index must not be used as a position in a list.
        EXPECT_EQ(row.ElementIndex, elements);
        EXPECT_EQ(data.ActionRows, TECIndexSet{elements});
        // The entry's ID repeats the element index, and its data is 1 for an action row, where an
        // info row has 0.
        EXPECT_EQ(top->Back().GetID(), static_cast<std::int32_t>(elements));
        EXPECT_EQ(top->Back().GetData(), 1);
        ASSERT_NE(row.EditObject, nullptr);
        EXPECT_EQ(row.EditObject->GetLabel(), u"Drop here to Add new Element ...");
        EXPECT_TRUE(controller.IsActionRowIndex(static_cast<std::int32_t>(elements)));
        EXPECT_TRUE(controller.IsActionRow(row.EditObject));
        EXPECT_FALSE(controller.IsActionRowIndex(0));
        EXPECT_FALSE(controller.IsInfoRowElement(row.EditObject));
        // Switched off, the index is no action row any more.
        controller.GetOptions()->Exclude(ecoActionRows);
        // The option is asked at query time, so the answer changes without a rebuild while the row
        // is still listed.
        EXPECT_FALSE(controller.IsActionRowIndex(static_cast<std::int32_t>(elements)));
    }
}

TEST_F(ControllerLists, AnEmptyContextListsOnlyItsInfoRow)
{
    TListingController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.InfoRow = u"No elements";
    controller.SetContext(&controller.Elements, false, nullptr);
    const EC_ns::TQXMECBaseData& data = controller.TestData();
    ASSERT_EQ(data.Infos.size(), 1u);
    // With no elements listed, the info row itself takes index 0.
    EXPECT_EQ(data.InfoRows, TECIndexSet{0});
    EXPECT_TRUE(controller.IsInfoRowElement(data.Infos[0].EditObject));
    EXPECT_FALSE(controller.IsActionRow(data.Infos[0].EditObject));
    EXPECT_EQ(data.Infos[0].EditObject->GetLabel(), u"No elements");
    EXPECT_EQ(controller.GetContextList()->Front().GetData(), 0);
    // Without the row the empty list is given up again.
    controller.InfoRow.clear();
    // Rebuilds from the context set before. As nothing gets listed this time, the list, its map
    // entry and the row index all have to go with it.
    controller.UpdateObjectsList();
    EXPECT_EQ(controller.GetContextList()->GetName(), u"ECBaseDummy");
    EXPECT_TRUE(data.ChildLists.empty());
    EXPECT_TRUE(data.ParentMap.empty());
    EXPECT_TRUE(data.InfoRows.empty());
}

TEST_F(ControllerLists, AnEditObjectListedTwiceIsMappedToItsLastEntry)
{
    TTestElement twice;
    Controller.Twice = &twice;
    Controller.SetContext(&Controller.Elements, false, nullptr);
    const EC_ns::TQXMECBaseData& data = Controller.TestData();
    ASSERT_EQ(data.Infos.size(), 2u);
    EXPECT_EQ(data.ListObjectMap.size(), 2u);
    // The map is keyed by edit object, so the second entry replaces the first. Both infos still
    // point to the object, but looking it up by object leads to index 1.
    ASSERT_EQ(data.EditObjectMap.size(), 1u);
    EXPECT_EQ(data.EditObjectMap.begin()->second, &data.Infos[1]);
    EXPECT_EQ(data.Infos[0].EditObject, &twice);
}

TEST_F(ControllerLists, ACycleOfChildrenStopsAtTheDepthBound)
{
    Controller.Cyclic = true;
    Controller.GetOptions()->Include(ecoTreeMode);
    Controller.SetContext(&Controller.Elements, false, nullptr);
    // Each level lists one entry, so the bound of 1000 levels gives 1000 infos on levels 0 to 999.
    // The cut is logged once, not on every level on the way back.
    EXPECT_EQ(Controller.TestData().Infos.size(), 1000u);
    EXPECT_EQ(Controller.GetMaxLevel(), 999);
    EXPECT_EQ(Controller.GetFillLevel(), -1);
    const auto lines = FLog.TailsFrom("TQXMEditControllerBase::FillObjectList");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("deeper than 1000 levels"), std::string::npos) << lines[0];
}

TEST_F(ControllerLists, AFailingFillUnlocksAndRestoresTheFill)
{
    Controller.GetOptions()->Include(ecoTreeMode);
    Controller.SetContext(&Controller.Elements, false, nullptr);
    Controller.FailFill = true;
    // The exception reaches the caller, but the lock, the fill level and the state bit are put
    // back on the way out. Without that the next fill would start as if it were nested in the
    // failed one.
    EXPECT_THROW(Controller.UpdateObjectsList(), std::runtime_error);
    EXPECT_EQ(Controller.Depth, 0);
    EXPECT_EQ(Controller.GetFillLevel(), -1);
    EXPECT_EQ(Controller.GetState() & ecsUpdateObjectsList, 0u);
    // Here the fill runs inside SetContext, so two state bits are set when it throws and both must
    // be cleared.
    EXPECT_THROW(Controller.SetContext(&Controller.Elements, true, nullptr), std::runtime_error);
    EXPECT_EQ(Controller.Depth, 0);
    EXPECT_EQ(Controller.GetState() & (ecsSetContext | ecsUpdateObjectsList), 0u);
}

TEST_F(ControllerLists, HibernatingOrSwitchingOffOnlyClearsAndTellsTheSlaves)
{
    const std::uint32_t states[] = {ecsHibernate, ecsSetEditMode};
    for (const std::uint32_t state : states) {
        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        // Clears the bit left by the previous round; otherwise the fill that gives the starting
        // point would be held back as well.
        Controller.SetStateWord(0);
        Controller.SetContext(&Controller.Elements, true, nullptr);
        ASSERT_EQ(Controller.TestData().Infos.size(), 3u);
        Controller.Told.clear();
        // ecsSetEditMode stops the fill only together with the mode cmOff, whereas ecsHibernate
        // does so in edit mode too.
        if (state == ecsSetEditMode)
            Controller.SetModeDirectly(TQXMControllerMode::cmOff);
        Controller.SetStateWord(state);
        Controller.UpdateObjectsList();
        EXPECT_TRUE(Controller.TestData().Infos.empty());
        EXPECT_EQ(Controller.GetContextList()->GetName(), u"ECBaseDummy");
        // The slaves are told of the emptied context once, even though nothing was filled.
        EXPECT_THAT(Controller.Told, ElementsAre(surContext));
    }
    // In edit mode SetEditMode's bit alone does not stop the fill.
    Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    Controller.SetStateWord(ecsSetEditMode);
    Controller.UpdateObjectsList();
    EXPECT_EQ(Controller.TestData().Infos.size(), 3u);
}

TEST_F(ControllerLists, TheApplicationHearsOfEveryRebuildWhenAsked)
{
    Testing::TTestApplication app;
    // Picks out the data-changed messages, as the application may receive others as well.
    const auto dataChanged = [&app] {
        std::vector<Platform::TMessage> found;
        for (const Platform::TMessage& message : app.Received) {
            if (message.Msg == QXM_WM_EC_DATA_CHANGED)
                found.push_back(message);
        }
        return found;
    };
    Controller.SetContext(&Controller.Elements, false, nullptr);
    EXPECT_TRUE(dataChanged().empty());
    Controller.GetOptions()->Include(ecoDataChangedNotify);
    Controller.SetContext(&Controller.Elements, true, nullptr);
    Controller.UpdateObjectsList();
    const std::vector<Platform::TMessage> found = dataChanged();
    // One message for SetContext and one for UpdateObjectsList. The SetContext made before the
    // option was on left none.
    ASSERT_EQ(found.size(), 2u);
    for (const Platform::TMessage& message : found) {
        // The pointer is converted to the base class before it becomes a number. With several base
        // classes the address may differ, and a receiver can only cast back to the type that was
        // put in.
        EXPECT_EQ(message.WParam, reinterpret_cast<Platform::WPARAM>(
                                      static_cast<TQXMEditControllerBase*>(&Controller)));
        EXPECT_EQ(message.LParam, 0);
    }
}

TEST_F(ControllerLists, TheListObjectsOwnTheirObjectsUnderOptionFive)
{
    Controller.GetOptions()->Include(ecoOwnListObjects);
    Controller.Cyclic = false;
    Controller.InfoRow = u"note";
    Controller.SetContext(&Controller.Elements, false, nullptr);
    Bo_ns::TObjectsList* top = Controller.GetContextList();
    ASSERT_EQ(top->Count(), 4u);
    // The info row's clone is owned anyway; the elements only under the option. The elements
    // are taken out again before the lists go, as this controller lists the originals.
    for (Bo_ns::TListObject& entry : *top)
        EXPECT_NE(entry.GetFlags() & Bo_ns::TListObject::lofOwned, 0);
    // Entries 0 to 2 are a, b and c. The info row at index 3 keeps its flag, since its list is the
    // owner of that clone.
    for (std::uint32_t i = 0; i < 3; ++i)
        (void)(*top)[i].SetFlags(Bo_ns::TListObject::lofOwned, false);
}

}  // namespace
