/*
 * Checks how an editor container announces its controllers to the rest of the application. Making
 * a controller registers it with its container, AddController sends the created message, and
 * RemoveController sends the destroyed message if the controller had been announced. The fixture
 * listens for both messages and the tests count what was heard. Two further tests cover the
 * description texts and the shared clipboard.
 */
#include "QV5AppFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Qxm_ctrls::QXM_WM_EC_CREATED;
using Qxm_ctrls::QXM_WM_EC_DESTROYED;
using Qxm_ctrls::TQXMControllerMode;
using Testing::TQV5AppFixture;

class QV5ECContainerTest : public TQV5AppFixture
{
protected:
    // Container and the running application exist before this body runs, so listening begins
    // before a test makes its first controller.
    QV5ECContainerTest()
    {
        (void)Listen(QXM_WM_EC_CREATED);
        (void)Listen(QXM_WM_EC_DESTROYED);
    }

    // The caller owns the controller; as a local of the test it is destroyed before Container, the
    // fixture member it points to.
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> Make()
    {
        return std::make_unique<Qvlogic_ns::TEditControllerQVBOBase>(&Container, nullptr);
    }

    Quorvel_ns::TQXMECContainerQV5 Container{u"TQVMainForm", u"QVMainForm"};
};

TEST_F(QV5ECContainerTest, AControllerAddedTwiceIsAnnouncedOnce)
{
    auto controller = Make();
    EXPECT_TRUE(Heard(QXM_WM_EC_CREATED).empty()) << "its construction only registers it";
    (void)Container.AddController(controller.get());
    (void)Container.AddController(controller.get());
    EXPECT_EQ(Heard(QXM_WM_EC_CREATED).size(), 1u);
    (void)Container.RemoveController(controller.get());
}

TEST_F(QV5ECContainerTest, RemovingAnUnannouncedControllerSendsNothing)
{
    auto controller = Make();
    Quorvel_ns::TQXMECContainerQV5 other;
    // A container that never held the controller answers false and sends nothing.
    EXPECT_FALSE(other.RemoveController(controller.get()));
    (void)Container.RemoveController(controller.get());
    EXPECT_TRUE(Heard(QXM_WM_EC_DESTROYED).empty());
}

TEST_F(QV5ECContainerTest, RemovingAllSwitchesEveryAnnouncedControllerOff)
{
    auto first = Make();
    auto second = Make();
    // Both start in edit mode, so that cmOff at the end is a change made by the removal.
    first->SetEditMode(TQXMControllerMode::cmEdit);
    second->SetEditMode(TQXMControllerMode::cmEdit);
    (void)Container.AddController(nullptr);
    // Null stands for every registered controller: two were made, so two are announced, and the
    // null removal below takes back both.
    EXPECT_EQ(Heard(QXM_WM_EC_CREATED).size(), 2u);
    (void)Container.RemoveController(nullptr);
    EXPECT_EQ(Heard(QXM_WM_EC_DESTROYED).size(), 2u);
    EXPECT_EQ(first->GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_EQ(second->GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_FALSE(App->IsAdopted(first.get()));
    Container.RemoveAllControllers();
}

TEST_F(QV5ECContainerTest, DescriptionsNameTheOwner)
{
    Quorvel_ns::TQXMECContainerQV5 none;
    Quorvel_ns::TQXMECContainerQV5 frame{u"TFrame", u"LogicFrame"};
    Quorvel_ns::TQXMQV5_ECC_EOOwned noObject(nullptr);
    EXPECT_EQ(none.GetText(), u"NO COMP-OWNER ECC");
    EXPECT_EQ(noObject.GetText(), u"NO EO-OWNER ECC");
    // rfind with position 0 tests for a prefix; the address after "0x" differs from run to run and
    // is left out.
    EXPECT_EQ(Container.GetText().rfind(u"TQVMainForm(0x", 0), 0u);
    // The second name is shown here, whereas Container, built from TQVMainForm and QVMainForm,
    // shows its first.
    EXPECT_EQ(frame.GetText().rfind(u"LogicFrame(0x", 0), 0u);
    Quorvel_ns::TQXMQV5_ECC_EOOwned owned(App.get());
    EXPECT_EQ(owned.GetText().rfind(u"QV5App(0x", 0), 0u);
}

TEST_F(QV5ECContainerTest, TheContainersHandOutTheApplicationsClipboard)
{
    EXPECT_EQ(Container.GetEditClipboard(), App->GetEditClipboard());
    EXPECT_NE(Container.GetEditClipboard(), nullptr);
}

}  // namespace
