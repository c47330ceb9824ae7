// The TFT views of a device: the view limit of the add and paste actions, the ids of new
// views, the fader and master kinds, the pool actions and the two screen formats.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Tft/CtrlTFTViews.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerTFTViews;
using Qxm_ctrls::TQXMEditControllerAction;

// Runs each test against the view list of the fixture's device. The clipboard is hooked to the
// owner in the constructor, so copy and paste have somewhere to work. Every controller a test
// makes through Make() edits that one device, so Views() shows directly what an action did.
class TFTViewsTest : public TControllerFixture
{
protected:
    TFTViewsTest() { Owner.Clipboard = &Clipboard; }
    // This body runs before the members and the base fixture are destroyed, so the clipboard is
    // emptied while the project behind it still exists.
    ~TFTViewsTest() override { Clipboard.Clear(); }

    Bo_ns::IBOBaseVector* Views() { return Device->GetTFTScheme()->GetViews().AsVector(); }
    // The edit mode is set before the context, and the context is the view vector itself,
    // cross-cast to its block object interface. The caller owns the controller and must let it go
    // before the fixture's Owner, which it points to.
    std::unique_ptr<TEditControllerTFTViews> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerTFTViews>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Views()), true, nullptr);
        return controller;
    }
    static bool Enabled(TEditControllerTFTViews& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // Looks an action up by tag, because a tag is not a list position: the list has 25 entries
    // while the tags used here run past 100. The result is null when no action has the tag.
    static Platform::Ui::TAction* ActionOf(TEditControllerTFTViews& controller,
                                           TQXMEditControllerAction tag)
    {
        Platform::Ui::TActionList* actions = controller.GetActionList();
        for (std::int32_t index = 0; index < actions->Count(); ++index)
            if (actions->GetAction(index)->GetTag() == static_cast<std::int32_t>(tag))
                return actions->GetAction(index);
        return nullptr;
    }
    // Clears first, so the selection is exactly the given indices whatever an earlier add left
    // selected. A failed ASSERT here leaves only this helper; the calling test goes on.
    static void Select(TEditControllerTFTViews& controller, std::vector<std::int32_t> indices)
    {
        (void)controller.ClearSelection(true);
        for (std::int32_t index : indices)
            ASSERT_TRUE(controller.SelectIndex(index));
    }
    Qvd_ns::ITFTView* ViewAt(std::uint32_t index)
    {
        return dynamic_cast<Qvd_ns::ITFTView*>(Views()->GetByIndex(index));
    }
    // Reads the kind through the property system by name. The view must not be null, so ViewAt has
    // to be given an index inside the list.
    static std::int32_t ViewTypeOf(Qvd_ns::ITFTView* view)
    {
        return view->AsQVO()->AsPropertyManager()->GetPropValue<std::int32_t>(u"ViewType", false);
    }

    // Declared before Owner, so it is destroyed after it and the pointer Owner holds stays valid
    // for Owner's whole life.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-TFTViews"};
};

TEST_F(TFTViewsTest, TheFactoryMakesItAndItListsItsActionsInOrder)
{
    Qvlogic_ns::TQVCtrlFactory factory;
    Qxm_ctrls::IQXMEditController* made =
        factory.ConstructController(&Owner, Qvlogic_ns::ECID_EditControllerTFTViews, nullptr);
    ASSERT_NE(dynamic_cast<TEditControllerTFTViews*>(made), nullptr);
    // A controller made by the factory goes back through the factory; the one from Make() below
    // belongs to a unique_ptr.
    EXPECT_TRUE(factory.DestroyController(nullptr, made));

    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120024u);
    EXPECT_EQ(controller->GetElementTypeName(), u"TFT View");
    EXPECT_EQ(controller->GetDevice(), Device);
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    for (std::int32_t index = 0; index < actions->Count(); ++index)
        names.push_back(Platform::UStringToUtf8(actions->GetAction(index)->GetName()));
    // Must be an ASSERT: the fixed indices and begin() + 17 below rely on this size. The sum is 2
    // add actions, 15 pool actions and 8 others.
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "ECA_ADDFADER");
    EXPECT_EQ(names[1], "ECA_ADDMASTERFULL");
    EXPECT_EQ(names[2], "ECA_SET_TO_POOL1");
    EXPECT_EQ(names[16], "ECA_SET_TO_POOL15");
    EXPECT_EQ((std::vector<std::string>(names.begin() + 17, names.end())),
              (std::vector<std::string>{"ECA_TFTSCALEUP", "ECA_TFTSCALEDOWN", "ECA_DEL", "ECA_CUT",
                                        "ECA_COPY", "ECA_PASTE", "ECA_SortASC", "ECA_SortDESC"}));
    EXPECT_EQ(ActionOf(*controller, 122)->GetCaption(), u"4:3 Format");
    EXPECT_EQ(ActionOf(*controller, 123)->GetCaption(), u"16:10 Format");
}

TEST_F(TFTViewsTest, AtTheMaximumAddAndPasteAreOffWhileTheInsertStaysOn)
{
    auto controller = Make();
    const std::uint32_t maximum = controller->GetMaxViews();
    // With a maximum of 1 the first view would already fill the list, and the check that paste is
    // on would fail for the wrong reason.
    ASSERT_GT(maximum, 1u);
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    Select(*controller, {0});
    // Fills the clipboard while there is still room. Paste is then shown to be on, so when it goes
    // off later the cause is the limit and not an empty clipboard.
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    // The ASSERT ends the test when an add is refused below the maximum; otherwise the loop would
    // never finish.
    while (Views()->Size() < maximum)
        ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    for (const TQXMEditControllerAction off : {100, 103, 4})
        EXPECT_FALSE(Enabled(*controller, off)) << off;
    // The general add is a separate action from the add-fader one and does not follow the view
    // limit.
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
}

TEST_F(TFTViewsTest, NewViewsTakeTheNextIdAndAFreeOneAfter255)
{
    auto controller = Make();
    // An empty list starts at 1, so 0 is not handed out.
    EXPECT_EQ(controller->GetNewElementID(), 1u);
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    EXPECT_EQ(Views()->GetByIndex(0)->GetID(), 1u);
    (void)Views()->GetByIndex(0)->SetID(7, 0);
    // The next id follows the highest one in use, not the number of views: one view with id 7
    // gives 8, not 2.
    EXPECT_EQ(controller->GetNewElementID(), 8u);
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    EXPECT_EQ(Views()->GetByIndex(1)->GetID(), 8u);
    (void)Views()->GetByIndex(0)->SetID(255, 0);
    (void)Views()->GetByIndex(1)->SetID(1, 0);
    // Ids 255 and 1 are taken now, and 255 + 1 is out of range. Any free id from 2 to 254 is
    // accepted, so the test does not fix which one the search finds.
    const std::uint32_t next = controller->GetNewElementID();
    EXPECT_NE(next, 1u);
    EXPECT_NE(next, 255u);
    EXPECT_GE(next, 2u);
    EXPECT_LT(next, 255u);
}

TEST_F(TFTViewsTest, MasterViewsAndFaderViewsKeepTheirKind)
{
    auto controller = Make();
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddMasterAction, nullptr));
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    ASSERT_EQ(Views()->Size(), 2u);
    // New views are appended, so index 0 is the master view (1) and index 1 the fader view (0).
    EXPECT_EQ(ViewTypeOf(ViewAt(0)), 1);
    EXPECT_EQ(ViewTypeOf(ViewAt(1)), 0);
}

TEST_F(TFTViewsTest, PoolActionsFollowThePoolsAndNeedOneView)
{
    Qvd_ns::IAudio* audio = Device->GetAudio();
    // Removes the pools the device already has, because the action tags are matched to pools by
    // position and leftovers would shift them.
    while (audio->GetInputPools()->AsVector()->Size() > 0)
        audio->GetInputPools()->AsVector()->Remove(0);
    audio->AddInputPool(1, u"Mics");
    // An empty name makes the action fall back to a numbered caption, checked below as "Pool 2".
    audio->AddInputPool(2, u"");
    audio->AddInputPool(3, u"Lines");
    auto controller = Make();
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    Select(*controller, {0});
    // Tag 105 + n stands for pool n. With three pools, 106 to 108 are shown and enabled, and 109
    // to 120 are hidden and disabled.
    for (TQXMEditControllerAction tag = 106; tag <= 120; ++tag) {
        Platform::Ui::TAction* action = ActionOf(*controller, tag);
        ASSERT_NE(action, nullptr);
        // Update() brings the action's state in line with the current pools and selection before
        // it is read.
        action->Update();
        EXPECT_EQ(action->GetVisible(), tag <= 108) << tag;
        EXPECT_EQ(action->GetEnabled(), tag <= 108) << tag;
    }
    EXPECT_EQ(ActionOf(*controller, 106)->GetCaption(), u"Mics");
    EXPECT_EQ(ActionOf(*controller, 107)->GetCaption(), u"Pool 2");
    // One of the two formats is enough, so the test does not depend on the scale a new view starts
    // with.
    EXPECT_TRUE(Enabled(*controller, 122) || Enabled(*controller, 123));
    // Two selected views turn all of these off although the pools still exist.
    Select(*controller, {0, 1});
    for (const TQXMEditControllerAction off : {106, 107, 108, 122, 123})
        EXPECT_FALSE(Enabled(*controller, off)) << off;

    Select(*controller, {0});
    EXPECT_TRUE(ActionOf(*controller, 106)->Execute());
}

TEST_F(TFTViewsTest, APoolsDefaultViewReachesItsFaderChannelsInOneUndoStep)
{
    Qvd_ns::IAudio* audio = Device->GetAudio();
    while (audio->GetInputPools()->AsVector()->Size() > 0)
        audio->GetInputPools()->AsVector()->Remove(0);
    audio->AddInputPool(1, u"Mics");
    audio->AddInputPool(2, u"Lines");
    Qvd_ns::IFaderCh* inPool = audio->AddFaderCh(-1);
    Qvd_ns::IFaderCh* other = audio->AddFaderCh(-1);
    ASSERT_NE(inPool, nullptr);
    ASSERT_NE(other, nullptr);
    Bo_ns::IQXMPropertyManager* first = inPool->AsQVO()->AsPropertyManager();
    Bo_ns::IQXMPropertyManager* second = other->AsQVO()->AsPropertyManager();
    // The channels sit in different pools, so the action for pool 1 must reach the first and pass
    // over the second.
    ASSERT_GE(first->SetPropValue(u"Pool", 1), 0);
    ASSERT_GE(second->SetPropValue(u"Pool", 2), 0);
    auto controller = Make();
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddFaderAction, nullptr));
    Select(*controller, {0});
    const std::uint32_t view = ViewAt(0)->AsQVO()->AsBO()->GetID();
    ASSERT_TRUE(controller->PerformAction(106, nullptr));
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"DefaultView", false), view);
    EXPECT_NE(second->GetPropValue<unsigned int>(u"DefaultView", false), view);
    // The step on top of the undo stack must be the one the pool action made, since that action
    // was the last change.
    auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project->GetUndoManager()->GetLastStep());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Text, u"Assign Default View to Pool Fader");
}

TEST_F(TFTViewsTest, TheFormatIsRefusedWhenAControlWouldLeaveTheScreen)
{
    auto controller = Make();
    ASSERT_TRUE(controller->PerformAction(TEditControllerTFTViews::AddMasterAction, nullptr));
    auto* view = dynamic_cast<Qvd_ns::TTFTView*>(Views()->GetByIndex(Views()->Size() - 1));
    ASSERT_NE(view, nullptr);
    // The fixture's master view type has a raster of 40 x 30 cells.
    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(1)), 0);
    (void)view->UpdateFromViewType();
    // The limit for the arithmetic below: the control's bottom edge has to stay within 30 rows.
    ASSERT_EQ(view->GetHeight(), 30);
    // The control spans rows 20 to 26. Going to 4:3 multiplies by 5/4, so 26 becomes 32.5, past
    // row 30, and the action is off. Going to 16:10 multiplies by 4/5, so 26 becomes 20.8 and
    // fits.
    ASSERT_NE(view->AddControl(1, {0, 20, 4, 26}, -1), nullptr);
    // Brings the cell map up to date with the new control, which was added directly and not
    // through an action.
    view->UpdateViewMap();
    Select(*controller, {static_cast<std::int32_t>(Views()->Size() - 1)});
    EXPECT_FALSE(Enabled(*controller, 122)) << "26 x 5/4 lies below the screen";
    EXPECT_TRUE(Enabled(*controller, 123));
    ASSERT_TRUE(controller->PerformAction(123, nullptr));
    // The top edge moves from 20 to 20 x 4/5 = 16, so the control is now found at row 16.
    EXPECT_EQ(dynamic_cast<Qvd_ns::ITFTView*>(view)->GetControlAt({0, 16})->GetRect(2).Top, 16);
    auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project->GetUndoManager()->GetLastStep());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Text, u"Change View scale");
}

}  // namespace Testing
