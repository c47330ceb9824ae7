/*
 * Checks how the running application takes up controllers and which actions it treats as fitting
 * for a DSP update. Adding a controller to a container is enough for the application to adopt it
 * and to link it with the project tree, in whichever order the two arrive; removing it undoes the
 * adoption. The tests own their controllers and take them out of the container before they are
 * destroyed. The action tests pack a controller type and an action number into one key and compare
 * the answers with a table.
 */
#include "QV5AppFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <Quorvel/App/QV5AppCtrlFactory.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Testing::TQV5AppFixture;

class QV5AppAdoptionTest : public TQV5AppFixture
{};

TEST_F(QV5AppAdoptionTest, AControllerAnnouncedBeforeTheTreeIsLinkedToItWhenTheTreeArrives)
{
    // Declared first and so destroyed last, since both controllers are constructed with its
    // address.
    Quorvel_ns::TQXMECContainerQV5 container;
    // A controller of a kind the tree follows for its deletes and renames.
    auto early = std::make_unique<Qvlogic_ns::TEditControllerQVBOBase>(&container, nullptr);
    // The callback makes a plain base controller report the wizard's type ID, so no real wizard is
    // needed. It is set before AddController, so the kind is already known when the application
    // first sees the controller.
    early->SetOnGetControllerTypeID([](const Qxm_ctrls::IQXMEditController*, std::uint32_t& id) {
        id = Qvlogic_ns::ECID_EditControllerWizard;
        return true;
    });
    ASSERT_TRUE(container.AddController(early.get()));
    EXPECT_TRUE(App->IsAdopted(early.get()));
    // Adoption does not wait for a tree: the controller is taken up although there is nothing to
    // link it to yet.
    EXPECT_EQ(App->GetTreeController(), nullptr);

    auto tree = std::make_unique<Qvlogic_ns::TCtrlQVProjectTree>(&container, nullptr);
    ASSERT_TRUE(container.AddController(tree.get()));
    EXPECT_EQ(App->GetTreeController(), tree.get());
    // The early controller was added when no tree existed, so this link can only have been made
    // when the tree arrived.
    EXPECT_TRUE(tree->HasMasterReason(early.get(), Qxm_ctrls::surDoneAction, true));
    EXPECT_TRUE(App->GetRootController()->HasMasterReason(
        tree.get(), Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction, false));
    EXPECT_NE(App->GetNavigator(), nullptr);

    (void)container.RemoveController(tree.get());
    // The application must give up its pointer at removal, because the tree object is destroyed at
    // the end of this test.
    EXPECT_EQ(App->GetTreeController(), nullptr);
    EXPECT_FALSE(App->IsAdopted(tree.get()));
    (void)container.RemoveController(early.get());
}

TEST_F(QV5AppAdoptionTest, TheMessagesControllerIsMadeOnceOnDemand)
{
    Qxm_ctrls::IQXMEditController* first =
        App->GetApplicationController(Quorvel_ns::TQV5App::MessagesControllerID);
    ASSERT_NE(first, nullptr);
    // A second request returns the same object, so callers share one controller and its state.
    EXPECT_EQ(App->GetApplicationController(Quorvel_ns::TQV5App::MessagesControllerID), first);
    EXPECT_EQ(App->FindApplicationController(Quorvel_ns::TQV5App::MessagesControllerID), first);
    // Not every ID can be had on demand: this one yields null, so a caller has to check the
    // result.
    EXPECT_EQ(App->GetApplicationController(Qvlogic_ns::ECID_EditControllerVMixers), nullptr);
}

TEST_F(QV5AppAdoptionTest, TheFittingActionsAreTheTablesKeys)
{
    struct TCase
    {
        std::uint32_t Type;
        std::uint32_t Action;
        const char16_t* Property;
        bool Expected;
    };
    // The property is part of the key. Type 0x01120027 with action 58 fits for PFader but not for
    // Type, and PFader with action 58 does not fit for type 0x01120031.
    const TCase cases[] = {
        {0x01120027, 58, u"PFader", true}, {0x01120027, 58, u"Type", false},
        {0x0112004b, 100, u"", true},      {0x0112004b, 103, u"", false},
        {0x01120065, 7, u"", true},        {0x01120057, 109, u"", true},
        {0x0112004f, 152, u"", true},      {0x01120031, 58, u"PFader", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        SCOPED_TRACE(c.Action);
        // The shift in 32 bits drops the upper half of the type: 0x0112004b with action 100
        // becomes 0x004b0064. Only the low 16 bits of a type therefore tell the keys apart, and an
        // action has to fit into 16 bits.
        EXPECT_EQ(App->IsDSPUpdateFittingAction((c.Type << 16) | c.Action, c.Property), c.Expected);
    }
}

// The DSP plug-in layer's assign and unassign, and the fixed-processing chain's add, remove,
// paste and cut, change what the DSPs run; reordering a layer's plug-ins does not.
TEST_F(QV5AppAdoptionTest, TheDSPListsFittingActionsAreKeyedOnTheirIds)
{
    struct TCase
    {
        std::uint32_t Type;
        std::uint32_t Action;
        bool Expected;
    };
    // Each type also has an action that must be refused, 102 beside 100 and 101, and 2 between 1
    // and 4, so a match on the type alone would fail.
    const TCase cases[] = {
        {Qvlogic_ns::ECID_EditControllerDSPPluginsLayer, 100, true},
        {Qvlogic_ns::ECID_EditControllerDSPPluginsLayer, 101, true},
        {Qvlogic_ns::ECID_EditControllerDSPPluginsLayer, 102, false},
        {Qvlogic_ns::ECID_EditControllerFixedProcFct, 1, true},
        {Qvlogic_ns::ECID_EditControllerFixedProcFct, 4, true},
        {Qvlogic_ns::ECID_EditControllerFixedProcFct, 5, true},
        {Qvlogic_ns::ECID_EditControllerFixedProcFct, 7, true},
        {Qvlogic_ns::ECID_EditControllerFixedProcFct, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        SCOPED_TRACE(c.Action);
        EXPECT_EQ(App->IsDSPUpdateFittingAction((c.Type << 16) | c.Action, u""), c.Expected);
    }
}

}  // namespace
