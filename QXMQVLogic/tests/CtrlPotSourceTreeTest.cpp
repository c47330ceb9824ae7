/*
 * Tests the potentiometer source tree, once as made by the factory and otherwise through a single
 * Tree set up over one gain item. SetDestination is the way in: it names the owner, brings a tree
 * that is off into edit mode and takes a requesting controller from a drag object. Whether a setup
 * has an effect depends on the controller mode, so the mode is part of what the tests set and
 * check. The destructor switches the mode off before the tree goes.
 */
#include "Base/QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>

#include <gtest/gtest.h>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TCtrlPotSourceTree;
using Qxm_ctrls::TQXMControllerMode;

class CtrlPotSourceTreeTest : public QVBOBaseFixture
{
protected:
    CtrlPotSourceTreeTest()
    {
        Item = &AddItem(u"Owner", u"0");
        Tree = std::make_unique<TCtrlPotSourceTree>(nullptr, nullptr);
    }
    ~CtrlPotSourceTreeTest() override
    {
        // Switched off while the item and the fixture's device still exist; the base class is torn
        // down after this body.
        Tree->SetEditMode(TQXMControllerMode::cmOff);
        Tree.reset();
    }

    TGainItem* Item = nullptr;
    std::unique_ptr<TCtrlPotSourceTree> Tree;
};

TEST_F(CtrlPotSourceTreeTest, TheFactoryMakesItFromItsId)
{
    Qvlogic_ns::TQVCtrlFactory factory;
    Qxm_ctrls::IQXMEditController* made =
        factory.CreateController(nullptr, Qvlogic_ns::ECID_CtrlPotSourceTree, nullptr);
    auto* tree = dynamic_cast<TCtrlPotSourceTree*>(made);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetControllerTypeID(), 0x0112006Cu);
    EXPECT_EQ(tree->GetCaption(), u"Potentiometers/Encoders");
    EXPECT_TRUE(tree->GetAutoFollow());
    // The controller is held by a raw pointer, so it is handed back to the factory that made it.
    EXPECT_TRUE(factory.DestroyController(nullptr, made));
}

TEST_F(CtrlPotSourceTreeTest, ASetupOutsideEditAndOffChangesNothing)
{
    Tree->SetEditMode(TQXMControllerMode::cmEdit);
    Tree->SetDestination(Item, {}, nullptr);
    ASSERT_EQ(Tree->GetDestinationOwner(), Item);
    Tree->SetEditMode(TQXMControllerMode::cmHibernate);
    // The test would not show its point if the tree were still in edit or off, so the mode reached
    // is checked before the setup without an owner.
    const TQXMControllerMode asleep = Tree->GetControllerMode();
    ASSERT_NE(asleep, TQXMControllerMode::cmEdit);
    ASSERT_NE(asleep, TQXMControllerMode::cmOff);
    Tree->SetDestination(nullptr, {}, nullptr);
    EXPECT_EQ(Tree->GetDestinationOwner(), Item);
}

TEST_F(CtrlPotSourceTreeTest, AnOwnerSwitchesTheTreeOnAndIsItsContextsOwner)
{
    ASSERT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmOff);
    Tree->SetDestination(Item, {}, nullptr);
    EXPECT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmEdit);
    Bo_ns::IBlockObject* context = nullptr;
    ASSERT_TRUE(Tree->ResolveContext(context, nullptr));
    // The context is the device block, not the item set as owner.
    EXPECT_EQ(context, static_cast<Bo_ns::IBlockObject*>(&Device));
}

TEST_F(CtrlPotSourceTreeTest, ADragObjectSourceMakesItsControllerTheRequestingOne)
{
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> requesting = MakeController();
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), requesting.get());
    (void)params.SetParam(TCtrlPotSourceTree::DropPropertyParam, Platform::UString(u"SourcePot"));
    Tree->SetDestination(Item, {Platform::Ui::TControlHandle(), &params}, nullptr);
    EXPECT_EQ(Tree->GetRequestingController(),
              dynamic_cast<Qxm_ctrls::IQXMEditController*>(requesting.get()));
    EXPECT_EQ(Tree->GetDropProperty(), u"SourcePot");

    // A later setup with a control forgets the requesting controller.
    Tree->SetDestination(Item, {Platform::Ui::TControlHandle(), nullptr}, nullptr);
    EXPECT_EQ(Tree->GetRequestingController(), nullptr);
    EXPECT_TRUE(Tree->GetDropProperty().empty());
    // Switched off before the pointer's destructor runs at the end of the test.
    requesting->SetEditMode(TQXMControllerMode::cmOff);
}

TEST_F(CtrlPotSourceTreeTest, AutoFollowIsSwitchedByItsAction)
{
    Tree->SetEditMode(TQXMControllerMode::cmEdit);
    Qxm_ctrls::TQXMEditControllerAction follow = TCtrlPotSourceTree::AutoFollowAction;
    EXPECT_TRUE(Tree->IsActionEnabled(follow, nullptr));
    Qxm_ctrls::TQXMEditControllerAction assign = TCtrlPotSourceTree::AssignAction;
    EXPECT_FALSE(Tree->IsActionEnabled(assign, nullptr));
    bool handled = false;
    bool updateView = false;
    EXPECT_TRUE(Tree->DoOnAction(follow, nullptr, handled, updateView));
    EXPECT_TRUE(handled);
    // Auto follow starts on, as the factory test shows, so one run of the action turns it off.
    EXPECT_FALSE(Tree->GetAutoFollow());
}

}  // namespace
}  // namespace Testing
