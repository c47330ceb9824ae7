// The tag-group list: its actions, the colour each group shows and the colour dialog that
// sets it; the objects it tags for another controller's selection, their check states, the
// description of one, and objects that go away while tagged or while it sleeps.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerObjGroups.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/ScriptedColorDialog.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerObjGroups;
using namespace Qxm_ctrls;

namespace {

/// A controller that announces, or not, that it takes objects away (action 177).
class TObjGroupsRemovingController : public TEditControllerObjGroups
{
public:
    explicit TObjGroupsRemovingController(bool removes)
        : TEditControllerObjGroups(nullptr, nullptr)
    {
        // The action has to be enabled before the creation notice goes out, because the receiver
        // decides on that notice whether to link.
        if (removes)
            FEnabledActions.Include(177);
    }
};

}  // namespace

// Works on the fixture's project, whose tag groups are the controller's context. The helpers
// change groups and tags directly in the project, behind the controller's back, so a test has to
// do that before MakeGroups or refresh the context afterwards.
class EditControllerObjGroupsTest : public TControllerFixture
{
protected:
    Bo_ns::IBOBaseVector& Groups() { return *Project->GetTagManager()->GetGroups(); }
    // Throws instead of using ASSERT, which works only in functions that return void. The new
    // group goes to the end of the vector, so LastRow finds it.
    Bo_ns::IObjectGroup& AddGroup()
    {
        auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(Groups().Insert(Bo_ns::END));
        if (!group)
            throw std::runtime_error("no group");
        return *group;
    }
    // Null as the context lets the controller find the active project's groups itself. It is in
    // edit mode by then, which the tests that add, delete or recolour groups build on.
    std::unique_ptr<TEditControllerObjGroups> MakeGroups()
    {
        auto controller = std::make_unique<TEditControllerObjGroups>(&Owner, &Init);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    /// The row of the group added last; a project starts with groups of its own.
    std::int32_t LastRow() { return static_cast<std::int32_t>(Groups().Size()) - 1; }
    // The ASSERT ends only this helper. The calling test goes on, so the row is written to the
    // failure text.
    static void SelectOnly(TQXMEditControllerBase& controller, std::int32_t row)
    {
        (void)controller.ClearSelection(true);
        ASSERT_TRUE(controller.SelectIndex(row)) << row;
    }
    // Without parameters the controller has to judge by its own state, above all by its selection.
    static bool Enabled(TQXMEditControllerBase& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    /// The project's global logic of the id: a taggable object the project has from the start.
    Bo_ns::IBlockObject& Logic(std::uint32_t id)
    {
        Bo_ns::IBlockObject* logic = Project->GetGlobalData()->GetGlobalLogics()->GetByID(id);
        if (!logic)
            throw std::runtime_error("no global logic");
        return *logic;
    }
    // The casts go by reference, so an object of an unsuitable class ends in std::bad_cast and not
    // in a null pointer.
    static Bo_ns::IQXMTaggableObject& Taggable(Bo_ns::IBlockObject& object)
    {
        return *dynamic_cast<Qvd_ns::IQVObject&>(object).AsTaggable();
    }
    static bool Carries(Bo_ns::IBlockObject& object, Bo_ns::IObjectGroup& group)
    {
        // False asks for an existing tag without creating one, so looking does not change the
        // object. An object without a tag carries no group.
        Bo_ns::IObjectTag* tag = Taggable(object).GetObjectTag(false);
        // Tags store group ids in eight bits, hence the narrowing here and wherever a group is
        // added to a tag.
        return tag && tag->HasGroup(static_cast<std::uint8_t>(group.GetBlockObject()->GetID()));
    }
    /// A selection elsewhere of the objects, as its controller lists them.
    static void Selection(Bo_ns::TObjectsList& list,
                          std::initializer_list<Bo_ns::IBlockObject*> objects)
    {
        for (Bo_ns::IBlockObject* object : objects)
            list.Add(Bo_ns::TListObject(dynamic_cast<Bo_ns::IQXMEditObject*>(object)));
    }
    static void SelectGroup(TEditControllerObjGroups& groups, Bo_ns::IObjectGroup& group)
    {
        (void)groups.ClearSelection(true);
        // Found through the element and not through a fixed number, because the project brings
        // groups of its own and the row depends on them.
        ASSERT_TRUE(groups.SelectIndex(groups.IndexOfElement(group.GetEditObject())));
    }

    // These are members so that they outlive the controllers, which are local to the tests and are
    // given the addresses of Owner and Init.
    TRecordingECContainer Owner{"ECC-Tags"};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
    // Records every request. Without a prepared answer it behaves as if the user had cancelled.
    TScriptedColorDialog Dialog;
};

TEST_F(EditControllerObjGroupsTest, TheTagGroupsAreResolvedEvenWhenUnchangedOrMissing)
{
    auto groups = MakeGroups();
    ASSERT_EQ(groups->GetContext(), Groups().GetBlockObject());
    // Unchanged, the context is resolved all the same: no saved context is looked up again.
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(groups->ResolveContext(context, nullptr));
    EXPECT_EQ(context, Groups().GetBlockObject());

    Qvd_ns::IQVProject* active = App.FakeQVBase.ActiveProject;
    // Having no project still counts as resolved, with a null context. The checks up to the
    // restoring line are EXPECTs, so a failure cannot skip it and leave the fixture without its
    // project.
    App.FakeQVBase.ActiveProject = nullptr;
    context = nullptr;
    EXPECT_TRUE(groups->ResolveContext(context, nullptr)) << "no project";
    EXPECT_EQ(context, nullptr);
    App.FakeQVBase.ActiveProject = active;
}

TEST_F(EditControllerObjGroupsTest, AddIsAlwaysOnRemoveAndColorNeedASelection)
{
    (void)AddGroup();
    const std::uint32_t before = Groups().Size();
    auto groups = MakeGroups();
    (void)groups->ClearSelection(true);
    EXPECT_TRUE(Enabled(*groups, ecaAdd));
    EXPECT_FALSE(Enabled(*groups, ecaDelete));
    EXPECT_FALSE(Enabled(*groups, TEditControllerObjGroups::ColorAction));
    SelectOnly(*groups, LastRow());
    EXPECT_TRUE(Enabled(*groups, ecaDelete));
    EXPECT_TRUE(Enabled(*groups, TEditControllerObjGroups::ColorAction));

    // Adding needs no selection and no parameters.
    ASSERT_TRUE(groups->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Groups().Size(), before + 1);
    // The new row can be selected without a refresh by the test, so the add has to update the list
    // itself. The delete that follows takes the selected group.
    SelectOnly(*groups, LastRow());
    ASSERT_TRUE(groups->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Groups().Size(), before);
}

TEST_F(EditControllerObjGroupsTest, AGroupShowsItsColourInTheFirstColumnOnly)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    auto groups = MakeGroups();
    Bo_ns::IQXMEditObject* row = groups->GetElementObject(nullptr, LastRow());
    std::int32_t column = 0;
    std::vector<Platform::Ui::TColor> colours;
    // The colour is returned and also added to the list passed in. That list is optional, as the
    // calls with nullptr show.
    EXPECT_EQ(groups->GetElementTagColor(row, column, &colours), Bo_ns::TObjectGroup::DefaultColor);
    EXPECT_EQ(colours, std::vector<Platform::Ui::TColor>{group.GetColor()});
    column = 1;
    // Every column but the first answers 0, and so does a missing element even in the first
    // column.
    EXPECT_EQ(groups->GetElementTagColor(row, column, nullptr), 0u);
    column = 0;
    EXPECT_EQ(groups->GetElementTagColor(nullptr, column, nullptr), 0u);
}

TEST_F(EditControllerObjGroupsTest, TheLabelIsInColumnOneAndADashStandsForNoElement)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    ASSERT_TRUE(group.GetEditObject()->SetLabel(u"Studio A"));
    auto groups = MakeGroups();
    Bo_ns::IQXMEditObject* row = groups->GetElementObject(nullptr, LastRow());
    // The row is the group's own edit object and no wrapper, which is why the tests can pass
    // either one to the controller.
    ASSERT_EQ(row, group.GetEditObject());
    // Only column 1 has text: the label, or a dash when there is no element. The other columns
    // tried, -1 included, stay empty for a group as well.
    struct TCase
    {
        Bo_ns::IQXMEditObject* Object;
        std::int32_t Column;
        Platform::UString Text;
    } cases[] = {
        {row, 1, u"Studio A"}, {row, 0, u""},      {row, 2, u""},
        {row, -1, u""},        {nullptr, 1, u"-"}, {nullptr, 0, u""},
    };
    for (const TCase& c : cases) {
        std::int32_t index = LastRow();
        EXPECT_EQ(groups->GetElementText(c.Object, c.Column, index), c.Text)
            << (c.Object ? "group" : "none") << " column " << c.Column;
    }
}

TEST_F(EditControllerObjGroupsTest, AConfirmedColourIsTheGroupsACancelChangesNothing)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    auto groups = MakeGroups();
    (void)groups->ClearSelection(true);
    // Without a selection the method gives up before it asks, so no request is recorded.
    EXPECT_FALSE(groups->SelectColor()) << "nothing selected";
    EXPECT_TRUE(Dialog.Requests().empty());

    SelectOnly(*groups, LastRow());
    // No answer is prepared, so the dialog counts as cancelled. It was still opened once, starting
    // from the group's current colour.
    EXPECT_FALSE(groups->SelectColor()) << "cancelled";
    ASSERT_EQ(Dialog.Requests().size(), 1u);
    EXPECT_EQ(Dialog.Requests()[0].Color, Bo_ns::TObjectGroup::DefaultColor);
    EXPECT_EQ(group.GetColor(), Bo_ns::TObjectGroup::DefaultColor);

    // The answer has to be set before the call, since SelectColor opens the dialog and evaluates
    // it in one go.
    Dialog.Answer(0x00336699u);
    EXPECT_TRUE(groups->SelectColor());
    EXPECT_EQ(group.GetColor(), 0x00336699u);
}

TEST_F(EditControllerObjGroupsTest, ColorOnATagRowDoesNothing)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    // True creates the tag if the object has none. Carrying the group gives the group a child row,
    // and this happens before MakeGroups so that the first fill already contains it.
    ASSERT_TRUE(Taggable(Logic(1)).GetObjectTag(true)->AddGroup(
        static_cast<std::uint8_t>(group.GetBlockObject()->GetID())));
    auto groups = MakeGroups();
    // Index 0 below the group is the first tag that carries it; with a null parent the same call
    // would address the top level.
    Bo_ns::TListObject* row = groups->GetListObjectAt(0, group.GetEditObject());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(dynamic_cast<Bo_ns::IObjectTag*>(row->GetObject<Bo_ns::IBlockObject>()), nullptr);
    (void)groups->ClearSelection(true);
    // A tag row carries the tag's block object only: where it has an element, it is selected.
    if (Bo_ns::IQXMEditObject* element = row->GetEditObject())
        (void)groups->Select(element, true);
    // Makes sure the test proves something: with the group itself selected, the dialog would
    // rightly open.
    ASSERT_NE(groups->GetFirstSelected(), group.GetEditObject());

    // An answer is ready, so a dialog opened by mistake would change the colour and be noticed by
    // the last check as well.
    Dialog.Answer(0x00336699u);
    EXPECT_FALSE(groups->SelectColor());
    EXPECT_TRUE(Dialog.Requests().empty()) << "no dialog for a tag";
    EXPECT_EQ(group.GetColor(), Bo_ns::TObjectGroup::DefaultColor);
}

TEST_F(EditControllerObjGroupsTest, AGroupSomeObjectsCarryIsMixedAndACheckGivesItToAll)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    const auto groupID = static_cast<std::uint8_t>(group.GetBlockObject()->GetID());
    // Only the first of the two objects gets the group, which makes the mixed state expected
    // below.
    ASSERT_TRUE(Taggable(Logic(1)).GetObjectTag(true)->AddGroup(groupID));
    auto groups = MakeGroups();
    // Check boxes are an option of the list; without it the type is 0 even while objects are
    // tagged, as the end of the test shows.
    groups->GetOptions()->Include(TEditControllerObjGroups::CheckBoxOption);
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    Selection(selection, {&Logic(1), &Logic(2)});
    groups->SetObjects(selection);
    ASSERT_EQ(groups->GetTaggedObjects().size(), 2u);
    // Each tagged object is kept twice, as a pointer and by its UID, and the two lists have to
    // stay equally long while the controller is awake.
    EXPECT_EQ(groups->GetData().UIDObjRefs.size(), 2u);
    EXPECT_EQ(groups->GetCheckType(group.GetEditObject()), 2);
    // The state is worked out from the tagged objects: 2 if all of them carry the group, 0 if none
    // does and 4 if only some do, here one of two.
    EXPECT_EQ(groups->GetCheckState(group.GetEditObject()), 4) << "mixed";

    SelectGroup(*groups, group);
    // State 2 adds the group to every tagged object, including the one that already has it; state
    // 0 takes it away from all of them.
    groups->DoCheckStateChanged(group.GetEditObject(), 2);
    EXPECT_TRUE(Carries(Logic(1), group));
    EXPECT_TRUE(Carries(Logic(2), group));
    EXPECT_EQ(groups->GetCheckState(group.GetEditObject()), 2);

    groups->DoCheckStateChanged(group.GetEditObject(), 0);
    EXPECT_FALSE(Carries(Logic(1), group));
    EXPECT_FALSE(Carries(Logic(2), group));
    EXPECT_EQ(groups->GetCheckState(group.GetEditObject()), 0);

    groups->GetOptions()->Exclude(TEditControllerObjGroups::CheckBoxOption);
    EXPECT_EQ(groups->GetCheckType(group.GetEditObject()), 0);
}

TEST_F(EditControllerObjGroupsTest, UnderAGroupTheTagsThatCarryItAreListed)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    auto groups = MakeGroups();
    // Taken as a baseline because the number of groups a project starts with is not fixed here.
    // The count includes the rows below the groups.
    const std::int32_t without = groups->GetElementCount(nullptr, true, true);
    ASSERT_TRUE(Taggable(Logic(1)).GetObjectTag(true)->AddGroup(
        static_cast<std::uint8_t>(group.GetBlockObject()->GetID())));
    // The tag was changed directly in the project, so the list has to be filled again before the
    // new row counts.
    groups->UpdateContext(nullptr);
    EXPECT_EQ(groups->GetElementCount(nullptr, true, true), without + 1);
}

TEST_F(EditControllerObjGroupsTest, AnElementThatCannotBeTaggedTagsItsTaggableParent)
{
    auto groups = MakeGroups();
    // The timer vector cannot be tagged itself, so the controller has to go up to the nearest
    // owner that can, the mixer.
    Bo_ns::IBOBaseVector* timers = Mixer->GetTimers();
    ASSERT_NE(timers, nullptr);
    auto* vector = dynamic_cast<Bo_ns::IBlockObject*>(timers);
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    Selection(selection, {vector});
    groups->SetObjects(selection);
    ASSERT_EQ(groups->GetTaggedObjects().size(), 1u);
    EXPECT_EQ(groups->GetTaggedObjects()[0], Mixer->AsQVO()->AsBO());
}

TEST_F(EditControllerObjGroupsTest, ARowOfTheUnitBrowserTagsItsUnit)
{
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    // Units carry no tags of their own: this one is given a class that does, and back after.
    const Bo_ns::TQXMClassID* unitClass = unit.GetClassInfo()->GetClassID();
    unit.SetClassID(&Qvd_ns::ClassID_TKey, Bo_ns::TQXMVarParam());
    auto groups = MakeGroups();
    // A browser row leads to its unit in two ways: through the device and unit numbers packed into
    // its ident, or through the object it refers to. Unit 0 finds nothing, so the second case
    // rests on the reference alone and the third yields no object.
    struct TCase
    {
        const char* Name;
        std::uint16_t Unit;
        bool Referenced;
        Bo_ns::IBlockObject* Tagged;
    } cases[] = {
        {"by its numbers", static_cast<std::uint16_t>(unit.GetID()), false, &unit},
        {"by the unit it refers to", 0, true, &unit},
        {"naming no unit", 0, false, nullptr},
    };
    const auto device = static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    for (const TCase& c : cases) {
        Qvlogic_ns::TCtrlIOUnitBrowseData row;
        row.SetIdent(Qvd_ns::TBUnitItemIdent::PackIdent(device, Qvd_ns::TBUnitItemIdent::KindUnit,
                                                        c.Unit, 0));
        if (c.Referenced)
            row.SetReferencedObject(&unit);
        Bo_ns::TObjectsList selection(u"Browser", nullptr);
        // The list points to a local row that ends with this pass of the loop. What the controller
        // keeps is the unit behind it.
        selection.Add(Bo_ns::TListObject(&row));
        groups->SetObjects(selection);
        const std::vector<Bo_ns::IBlockObject*> expected =
            c.Tagged ? std::vector<Bo_ns::IBlockObject*>{c.Tagged}
                     : std::vector<Bo_ns::IBlockObject*>{};
        EXPECT_EQ(groups->GetTaggedObjects(), expected) << c.Name;
        // Emptied so that the next case starts without objects. The last one expects none and must
        // not see the unit of the case before.
        groups->ClearObjects();
    }
    unit.SetClassID(unitClass, Bo_ns::TQXMVarParam());
}

TEST_F(EditControllerObjGroupsTest, AnObjectDeletedElsewhereLeavesTheTaggedObjects)
{
    auto groups = MakeGroups();
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    Selection(selection, {&Logic(1), &Logic(2), &Logic(3)});
    groups->SetObjects(selection);

    // Stands for a controller elsewhere in which the user deletes one of the tagged objects.
    TEditControllerObjGroups other(nullptr, nullptr);
    TQXMEditCtrlDragObject params({}, &other);
    params.AddSrcObject(dynamic_cast<Bo_ns::IQXMEditObject*>(&Logic(2)));
    // The notice comes twice. On entering, the deletion can still fail, so all three objects stay;
    // only the notice of success removes the one in the parameters.
    groups->DoOnNotifyActionState(&other, &other, ecaDelete, eatActionEnter, &params);
    EXPECT_EQ(groups->GetTaggedObjects().size(), 3u) << "not through yet";
    groups->DoOnNotifyActionState(&other, &other, ecaDelete, eatActionSucceded, &params);
    EXPECT_EQ(groups->GetTaggedObjects(),
              (std::vector<Bo_ns::IBlockObject*>{&Logic(1), &Logic(3)}));
    // The UID of the deleted object has to go too, or a later wake-up would look for it again.
    EXPECT_EQ(groups->GetData().UIDObjRefs.size(), 2u);

    // The project's notice of an object that goes away.
    (void)Platform::SendMessage(groups->GetWindowHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                TEditControllerObjGroups::ObjectGoesCode,
                                reinterpret_cast<Platform::LPARAM>(&Logic(3)));
    // The second way out: the project names the object as an IBlockObject pointer in the message,
    // without any controller or action involved.
    EXPECT_EQ(groups->GetTaggedObjects(), (std::vector<Bo_ns::IBlockObject*>{&Logic(1)}));
    EXPECT_EQ(groups->GetData().ObjRefs.size(), 1u);
}

TEST_F(EditControllerObjGroupsTest, ANewControllerThatTakesObjectsAwayIsFollowed)
{
    auto groups = MakeGroups();
    struct TCase
    {
        bool Removes;
        bool Linked;
    } cases[] = {{true, true}, {false, false}};
    for (const TCase& c : cases) {
        // The notice carries the new controller as an IQXMEditController pointer. The static_cast
        // in front of the reinterpret_cast is needed because, with several base classes, the
        // interface can lie at another address than the object.
        TObjGroupsRemovingController created(c.Removes);
        (void)Platform::SendMessage(
            groups->GetWindowHandle(), QXM_WM_EC_CREATED,
            reinterpret_cast<Platform::WPARAM>(static_cast<IQXMEditController*>(&created)), 0);
        // The link exists only if the new controller enables action 177 at the time of the notice;
        // otherwise neither the reason nor the action is registered.
        EXPECT_EQ(groups->HasMasterReason(&created, 0x40, true), c.Linked) << c.Removes;
        EXPECT_EQ(groups->IsMasterActionLinked(&created, 177), c.Linked) << c.Removes;
        // Undone in every pass, because created ends with the loop body and groups must not stay
        // linked to it.
        groups->LinkToMaster(&created, false, 0x40, TQXMECActionSet{177});
    }
}

TEST_F(EditControllerObjGroupsTest, TheDescriptionOfOneObjectIsSetInOneStep)
{
    auto groups = MakeGroups();
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    Selection(selection, {&Logic(1), &Logic(2)});
    groups->SetObjects(selection);
    // A description belongs to exactly one object. With two it is refused, and the check below
    // shows that the refusal leaves no empty tag behind.
    EXPECT_FALSE(groups->SetDescription(u"Two at once"));
    EXPECT_EQ(Taggable(Logic(1)).GetObjectTag(false), nullptr);

    Bo_ns::TObjectsList one(u"Elsewhere", nullptr);
    Selection(one, {&Logic(2)});
    // SetObjects replaces the former objects and does not add to them; with three objects the
    // description would be refused again.
    groups->SetObjects(one);
    // Compared before and after, because the fixture may already have recorded steps. Setting the
    // description must add exactly one, so that a single undo takes it back.
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(groups->SetDescription(u"Starts the playout"));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Edit Object Description");
    Bo_ns::IObjectTag* tag = Taggable(Logic(2)).GetObjectTag(false);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetDescription()->GetText(), u"Starts the playout");
}

TEST_F(EditControllerObjGroupsTest, AfterSleepingOnlyTheObjectsThatStillExistAreTagged)
{
    // Waking up has to turn UIDs back into objects, which needs a root to search from. It is set
    // for this test only and cleared at the end.
    App.Root = Project->AsQVO()->AsBO();
    // An additional logic, so that the test can delete it without touching those the project has
    // from the start.
    Bo_ns::IBlockObject* added = Project->GetGlobalData()->AddGlobalLogic(40)->AsQVO()->AsBO();
    auto groups = MakeGroups();
    Bo_ns::TObjectsList selection(u"Elsewhere", nullptr);
    Selection(selection, {&Logic(1), added});
    groups->SetObjects(selection);
    ASSERT_EQ(groups->GetTaggedObjects().size(), 2u);

    // Sleeping drops the pointers and keeps the UIDs. An object deleted meanwhile therefore cannot
    // leave a dangling pointer in the controller.
    groups->Hibernate();
    EXPECT_TRUE(groups->GetData().ObjRefs.empty());
    EXPECT_EQ(groups->GetData().UIDObjRefs.size(), 2u);
    ASSERT_TRUE(Project->GetGlobalData()->DeleteGlobalLogic(40));
    groups->WakeUp(nullptr);
    // Of the two UIDs only the first still leads to an object. The other is dropped without an
    // error, and the pointers and the tagged objects agree again.
    EXPECT_EQ(groups->GetData().ObjRefs, (std::vector<Bo_ns::IBlockObject*>{&Logic(1)}));
    EXPECT_EQ(groups->GetTaggedObjects(), (std::vector<Bo_ns::IBlockObject*>{&Logic(1)}));
    App.Root = nullptr;
}

}  // namespace Testing
