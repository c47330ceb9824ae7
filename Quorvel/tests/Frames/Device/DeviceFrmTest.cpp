/*
 * Tests frames that show the fixture's device: the tabbed device frame, the audio system frame,
 * the synchronisation page and the placeholder. Each test makes its own frame, then acts through a
 * selection, a message, a click or a change of the data, and reads back the active page, the
 * caption, the fields or the undo count. Page numbers passed to the sub-frame manager follow the
 * order of the tabs. Expected captions are built from the device at the moment of the check, so
 * they follow a rename made by the test.
 */
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Keys/SoftPot.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/AudioSystemFrm.h>
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Frames/Device/DeviceGeneralFrm.h>
#include <Quorvel/Frames/Device/DummyDeviceFrm.h>
#include <Quorvel/Frames/Device/SynchronisationNetFrm.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <string>

namespace Testing {

using Quorvel_ns::TAudioSystemFrm;
using Quorvel_ns::TDeviceFrm;

class DeviceFrmTest : public DeviceFrameFixture
{
protected:
    std::string Caption(Quorvel_ns::TBaseFrame& frame)
    {
        return Platform::UStringToUtf8(frame.GetCaption());
    }
    // Builds the expected caption from the device's current type name and label: a device labelled
    // Studio gives its type name, a space and "Studio" in quotes.
    std::string DeviceCaption()
    {
        return Platform::UStringToUtf8(Device->DeviceTypeName()) + " \""
               + Platform::UStringToUtf8(Device->AsQVO()->AsEditObject()->GetLabel()) + "\"";
    }
};

TEST_F(DeviceFrmTest, TheDeviceFrameShowsItsPagesUnderTabs)
{
    auto frame = Make<TDeviceFrm>(Quorvel_ns::FrameClass_TDeviceFrm);
    const char* captions[] = {"Options",
                              "Virtual Mixers",
                              "Virtual Mixer Snapshots",
                              "Mixer Snapshot Channel Mapping",
                              "Channel Snapshot Types",
                              "Level Adjust",
                              "Web Apps"};
    // Must be an assertion that stops the test, as the loop below indexes seven captions and as
    // many tabs.
    ASSERT_EQ(frame->DeviceTabs->count(), 7);
    for (int tab = 0; tab < 7; ++tab)
        EXPECT_EQ(frame->DeviceTabs->tabText(tab).toStdString(), captions[tab]);
    Quorvel_ns::TBaseFrame* page = frame->GetSubFrameManager()->GetActiveFrame();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(dynamic_cast<Quorvel_ns::TDeviceGeneralFrm*>(page), nullptr);
    // The prefix is exactly 25 characters long; whatever follows it in the object name is left
    // unchecked.
    EXPECT_EQ(page->objectName().left(25), QStringLiteral("Device_TDeviceGeneralFrm_"));
    EXPECT_EQ(Caption(*frame), DeviceCaption());
    EXPECT_EQ(frame->GetDevice(), Device);

    // Class names are compared here, so the test needs no header for these two page types.
    frame->GetSubFrameManager()->SwitchFrame(4);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveFrame()->GetClassName(), u"TChSnapPosFrm");
    frame->GetSubFrameManager()->SwitchFrame(5);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveFrame()->GetClassName(),
              u"TDeviceLavelAdjustFrm");
}

TEST_F(DeviceFrmTest, AMixerSnapshotTurnsToItsPage)
{
    auto frame = Make<TDeviceFrm>(Quorvel_ns::FrameClass_TDeviceFrm);
    Qvd_ns::TMixerSnapshot snapshot(nullptr);
    frame->SelectObject(&snapshot);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), TDeviceFrm::MixerSnapshotsPage);
    // Leaves the snapshot page first, so that selecting the device is checked from page 0 and has
    // to end there.
    frame->GetSubFrameManager()->SwitchFrame(0);
    frame->SelectObject(Device->AsQVO()->AsBO());
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), 0);
}

TEST_F(DeviceFrmTest, ARenameByTheDeviceControllerRebuildsTheCaption)
{
    auto frame = Make<TDeviceFrm>(Quorvel_ns::FrameClass_TDeviceFrm);
    auto* page =
        dynamic_cast<Quorvel_ns::TDeviceGeneralFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    (void)Device->AsQVO()->AsEditObject()->SetLabel(u"Studio");
    // The action names the page's controller, the same one that is passed as the sender below.
    Qxm_ctrls::TQXMEditCtrlDragObject action({}, &page->GetController());
    // Another action of the device controller leaves the caption alone.
    action.SetActionID(Qxm_ctrls::ecaDelete);
    // Captures the action by reference, so each call sends whatever ID is set at that moment. The
    // controller's address travels as an integer, and therefore it is cast to the interface first:
    // a receiver that turns the number back into an interface pointer needs the address of that
    // base, which may differ from the address of the whole object.
    const auto send = [&] {
        (void)Platform::SendMessage(
            frame->Handle(), Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED,
            reinterpret_cast<Platform::WPARAM>(
                static_cast<Qxm_ctrls::IQXMEditController*>(&page->GetController())),
            reinterpret_cast<Platform::LPARAM>(&action));
    };
    send();
    // The label is already "Studio" here, yet the caption must still be the old one: the changed
    // data alone does not rebuild it.
    EXPECT_EQ(Caption(*frame).find("Studio"), std::string::npos);
    action.SetActionID(Qxm_ctrls::ecaRename);
    send();
    // DeviceCaption() reads the new label; the next check makes sure that the name itself appears,
    // in quotes.
    EXPECT_EQ(Caption(*frame), DeviceCaption());
    EXPECT_NE(Caption(*frame).find("\"Studio\""), std::string::npos);
}

TEST_F(DeviceFrmTest, TheAudioSystemFrameTurnsToThePageOfTheObject)
{
    auto frame = Make<TAudioSystemFrm>(Quorvel_ns::FrameClass_TAudioSystemFrm);
    EXPECT_EQ(Caption(*frame), DeviceCaption() + ", Audio System");
    ASSERT_EQ(frame->AudioTabControl->count(), 7);
    EXPECT_EQ(frame->AudioTabControl->tabText(3), QStringLiteral("Synchronisation"));

    Qvd_ns::TSelector selector(nullptr);
    Qvd_ns::TSelSource source(nullptr);
    Qvd_ns::TSoftPot softPot(nullptr);
    Qvd_ns::TPot pot(nullptr, 1);
    Qvd_ns::TSwitchInsert insert(nullptr, 1);
    struct TCase
    {
        Bo_ns::IBlockObject* Object;
        int Page;
    };
    // The order of the rows matters. The last two expect page 6 because the switch insert before
    // them turned the frame there; moved to the top, they would find another page.
    const TCase cases[] = {
        {&selector, 0},
        {&source, 1},
        {&softPot, 4},
        {&pot, 4},
        {&insert, 6},
        // Any other object keeps the page.
        {Device->AsQVO()->AsBO(), 6},
        {nullptr, 6},
    };
    for (const TCase& c : cases) {
        frame->SelectObject(c.Object);
        EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), c.Page);
    }
}

TEST_F(DeviceFrmTest, TheSynchronisationPageWritesTheBaseRate)
{
    auto frame =
        Make<Quorvel_ns::TSynchronisationNetFrm>(Quorvel_ns::FrameClass_TSynchronisationNetFrm);
    // 48 kHz is the starting state, on which both the click below and the check after the undo
    // depend.
    EXPECT_TRUE(frame->KHz48->isChecked());
    // The fixture's units offer no sync sources.
    EXPECT_FALSE(frame->PanelSource1->isEnabled());
    EXPECT_FALSE(frame->PanelSource2->isEnabled());
    // Steps are counted from here, so what the fixture has already recorded does not matter.
    const std::uint32_t steps = UndoStepCount();
    frame->KHz44_1->click();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_TRUE(frame->KHz44_1->isChecked());
    Undo();
    // Disabling and enabling the frame makes it show the data again, so the last check sees the
    // rate that the undo restored.
    frame->DisableFrame();
    frame->EnableFrame();
    EXPECT_TRUE(frame->KHz48->isChecked());
}

TEST_F(DeviceFrmTest, ThePlaceholderFrameShowsTheDevice)
{
    auto frame = Make<Quorvel_ns::TDummyDeviceFrm>(Quorvel_ns::FrameClass_TDummyDeviceFrm);
    EXPECT_EQ(Caption(*frame), DeviceCaption());
    EXPECT_EQ(frame->Common.DeviceName->text(), QStringLiteral("TestCore"));
    EXPECT_EQ(frame->Common.DeviceNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(frame->DevicePages->currentIndex(), 0);
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x01120056u);

    // A device without the property leaves the name field as it is.
    frame->DisableFrame();
    // Set while the frame is disabled. If enabling it wrote anything to the field, even an empty
    // text, "kept" would be gone.
    frame->Common.DeviceName->setText(QStringLiteral("kept"));
    // Stops the test if the property was not there to remove, since the check below would then
    // prove nothing.
    ASSERT_TRUE(Device->AsQVO()->AsPropertyManager()->RemovePropertyByName(u"Name"));
    frame->EnableFrame();
    EXPECT_EQ(frame->Common.DeviceName->text(), QStringLiteral("kept"));
    EXPECT_EQ(frame->Common.DeviceNumber->text(), QStringLiteral("1"));
}

}  // namespace Testing
