/*
 * Checks how a logic link edit treats an assigned id, a dropped id and a null one. The fixture
 * counts OnIDChange calls, and Drag wraps ids as the sources of a drag object, so a test can call
 * DragOver and DragDrop directly and then compare the count, PendingID and GetLogicID. What
 * SetLogicID assigned stays in place after a drop, which shows in PendingID instead.
 */
#include "AudioFrmFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Qvd_ns::TLogicID;
using Qxmlogicfrm::TQXMLogicLink;

class QXMLogicLinkTest : public QVBOBaseFixture
{
protected:
    QXMLogicLinkTest()
    {
        Link.OnIDChange = [this](TQXMLogicLink*) { ++Changes; };
    }

    /// A drag object carrying the ids.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> Drag(std::initializer_list<TLogicID*> ids)
    {
        // The drag gets plain pointers from the ids. Each test declares its ids before the drag,
        // so they outlive it.
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        for (TLogicID* id : ids)
            drag->AddSrcObject(id->AsEditObject());
        return drag;
    }

    // Declared before Link, so the scope exists when the link is built and still exists when it is
    // destroyed.
    TQVTypesScope Types;
    TQXMLogicLink Link;
    int Changes = 0;
};

TEST_F(QXMLogicLinkTest, StartsUnassignedAndReadOnly)
{
    EXPECT_EQ(Link.text(), "(not assigned)");
    EXPECT_TRUE(Link.isReadOnly());
    EXPECT_TRUE(Link.isEnabled());
    EXPECT_FALSE(Link.ShowDevice);
    // An unassigned link returns the default id object, not null, so the comparison is by address.
    EXPECT_EQ(Link.GetLogicID(), Qvd_ns::GetDefaultLogicID(1));
    EXPECT_EQ(Link.PendingID(), Qvd_ns::GetDefaultLogicID(1));
}

TEST_F(QXMLogicLinkTest, SetLogicIDWithNullShowsTheUnassignedName)
{
    TLogicID assigned(0x01000900, 0);
    Link.SetLogicID(&assigned);
    EXPECT_EQ(Link.GetLogicID(), &assigned);
    Link.SetLogicID(nullptr);
    EXPECT_EQ(Link.GetLogicID(), Qvd_ns::GetDefaultLogicID(1));
    EXPECT_EQ(Link.text(), "(not assigned)");
}

TEST_F(QXMLogicLinkTest, DroppingTheAssignedIdAgainStillFires)
{
    TLogicID assigned(0x01000900, 0);
    Link.SetLogicID(&assigned);
    TLogicID dropped(0x01000900, 0);
    auto drag = Drag({&dropped});
    ASSERT_TRUE(Link.DragOver(nullptr, drag.get(), {}));
    Link.DragDrop(nullptr, drag.get(), {});
    EXPECT_EQ(Changes, 1);
    ASSERT_TRUE(Link.PendingID());
    EXPECT_EQ(Link.PendingID()->GetValue(), 0x01000900u);
    // The link keeps showing its assigned id until the owner shows the applied one.
    EXPECT_EQ(Link.GetLogicID(), &assigned);
}

TEST_F(QXMLogicLinkTest, ADropOnAnUnassignedLinkFiresNoEvent)
{
    TLogicID dropped(0x01000900, 0);
    auto drag = Drag({&dropped});
    Link.DragDrop(nullptr, drag.get(), {});
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Link.text(), "(not assigned)");
}

TEST_F(QXMLogicLinkTest, TwoIdsOrNoneAreRefused)
{
    TLogicID assigned(0x01000900, 0);
    Link.SetLogicID(&assigned);
    TLogicID first(0x01000910, 0);
    TLogicID second(0x01000920, 0);
    auto two = Drag({&first, &second});
    EXPECT_FALSE(Link.DragOver(nullptr, two.get(), {}));
    Link.DragDrop(nullptr, two.get(), {});
    auto none = Drag({});
    EXPECT_FALSE(Link.DragOver(nullptr, none.get(), {}));
    EXPECT_FALSE(Link.DragOver(nullptr, nullptr, {}));
    EXPECT_EQ(Changes, 0);
}

TEST_F(QXMLogicLinkTest, AssignWithoutFireTakesOnlyAnotherValue)
{
    TLogicID assigned(0x01000900, 0);
    Link.SetLogicID(&assigned);
    // Equal values are skipped here, unlike in a drop: 0x01000900 on 0x01000900 leaves the default
    // id pending, while 0x01000910 becomes pending without an event.
    TLogicID same(0x01000900, 0);
    Link.AssignLogicID(&same, false);
    EXPECT_EQ(Link.PendingID(), Qvd_ns::GetDefaultLogicID(1));
    TLogicID other(0x01000910, 0);
    Link.AssignLogicID(&other, false);
    ASSERT_TRUE(Link.PendingID());
    EXPECT_EQ(Link.PendingID()->GetValue(), 0x01000910u);
    EXPECT_EQ(Changes, 0);
}

TEST_F(QXMLogicLinkTest, AnIdOfAnotherDeviceShowsItsDevice)
{
    TTestDevice foyer(2, Qvd_ns::IBaseDevice::KindFamily, &Project);
    foyer.Name = u"Foyer";
    Device.Name = u"Stage";
    // The top byte of an id picks the slot: 0x01000901 leads to slot 1, Stage, and 0x02000901 to
    // slot 2, Foyer.
    Project.Devices[1] = &Device;
    Project.Devices[2] = &foyer;
    TGainItem& owner = AddItem(u"Fader", u"0");
    TLogicID own(&owner);
    own.ReInit(0x01000901);
    Link.SetLogicID(&own);
    EXPECT_EQ(Link.text().indexOf(QStringLiteral("Stage.")), -1);
    TLogicID other(&owner);
    other.ReInit(0x02000901);
    // The owner stays the same and ShowDevice is not touched, so the prefix comes from the id's
    // device alone.
    Link.SetLogicID(&other);
    EXPECT_TRUE(Link.text().startsWith(QStringLiteral("Foyer."))) << Link.text().toStdString();
}

}  // namespace
}  // namespace Testing
