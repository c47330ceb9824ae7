/*
 * Tests two pages of the device frame, the general options and the level adjustment, on the
 * fixture's device. Properties and constants are set before a frame is made, because the frame
 * takes them up when it starts; the tests then read the controls, or operate them and look at the
 * stored value and the undo steps. A scope object replaces the program's constants for the tests
 * that depend on the sender limit, and two tests compare a whole page with a stored image.
 */
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <Quorvel/Frames/Device/DeviceGeneralFrm.h>
#include <Quorvel/Frames/Device/DeviceLavelAdjustFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Testing {

namespace {

using Quorvel_ns::TDeviceGeneralFrm;
using Quorvel_ns::TDeviceLavelAdjustFrm;

/// While it lives the program's constants are those of the INI text.
class TSendersScope
{
public:
    // Loads a text that sets one constant in its default section; 4 gives the line
    // MAX_LOGIC_SENDERS=4.
    explicit TSendersScope(int senders)
    {
        Qvd_ns::TConstants::Instance().LoadConstantsText(Platform::Utf8ToUString(
            "[Default]\r\nMAX_LOGIC_SENDERS=" + std::to_string(senders) + "\r\n"));
    }
    // Loads the program's regular constants again, so a limit set by one test does not reach the
    // next.
    ~TSendersScope() { Qvd_ns::TConstants::Instance().LoadConstants(); }
    // A copy would reload the constants at its own end, while the first scope is still in use.
    TSendersScope(const TSendersScope&) = delete;
    TSendersScope& operator=(const TSendersScope&) = delete;
};

std::string Text(const QAbstractButton* box)
{
    return box->text().toStdString();
}

}  // namespace

class DeviceGeneralFrmTest : public DeviceFrameFixture
{
protected:
    // Hides the base class's template of the same name, which is why the call inside has to be
    // qualified.
    std::unique_ptr<TDeviceGeneralFrm> Make()
    {
        return DeviceFrameFixture::Make<TDeviceGeneralFrm>(
            Quorvel_ns::FrameClass_TDeviceGeneralFrm);
    }
};

TEST_F(DeviceGeneralFrmTest, ShowsTheDevicesCommonSettings)
{
    auto frame = Make();
    EXPECT_EQ(frame->Common.DeviceName->text(), QStringLiteral("TestCore"));
    EXPECT_EQ(frame->Common.DeviceNumber->text(), QStringLiteral("1"));
    EXPECT_TRUE(frame->Common.DeviceNumber->isReadOnly());
    EXPECT_EQ(frame->Common.LastChanged->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x01120056u);
    EXPECT_EQ(frame->ProtoLogic->placeholderText(), QStringLiteral("(not assigned)"));
}

// Seventeen letters are sent as key presses; the field keeps the first sixteen, A to P, and drops
// the Q.
TEST_F(DeviceGeneralFrmTest, ASeventeenthCharacterCannotBeTyped)
{
    auto frame = Make();
    frame->Common.DeviceName->clear();
    QTest::keyClicks(frame->Common.DeviceName, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(frame->Common.DeviceName->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// The caption shows the limit less the devices that already send. With a limit of 4 that is 4
// while this device is silent and 3 once it sends, so its own use counts.
TEST_F(DeviceGeneralFrmTest, TheSendLogicBoxCountsTheFreeSenders)
{
    struct TCase
    {
        int Limit;
        bool Sending;
        bool Enabled;
        const char* Caption;
    };
    const TCase cases[] = {
        {4, false, true, "Send Logic Control Information (4 more devices possible)"},
        {4, true, true, "Send Logic Control Information (3 more devices possible)"},
        // The limit reached: a device that sends keeps its box, any other loses it.
        {1, true, true, "Send Logic Control Information (0 more devices possible)"},
        {0, false, false, "Send Logic Control Information (0 more devices possible)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Declared before the frame and thus destroyed after it: the limit holds for the frame's
        // whole life.
        const TSendersScope senders(c.Limit);
        Store(u"SendLogicControl", c.Sending ? 1 : 0);
        auto frame = Make();
        EXPECT_EQ(Text(frame->cbSendLogic), c.Caption);
        EXPECT_EQ(frame->cbSendLogic->isEnabled(), c.Enabled);
        EXPECT_EQ(frame->cbSendLogic->isChecked(), c.Sending);
    }
}

TEST_F(DeviceGeneralFrmTest, EachBoxWritesItsPropertyAsOneUndoStep)
{
    struct TCase
    {
        const char16_t* Property;
        // A pointer to member, so one table can name a box before any frame exists; each round
        // applies it to its own frame.
        QCheckBox* TDeviceGeneralFrm::*Box;
    };
    const TSendersScope senders(4);
    const TCase cases[] = {
        {u"SendLogicControl", &TDeviceGeneralFrm::cbSendLogic},
        {u"TFTAutoAssignment", &TDeviceGeneralFrm::ckTFTAutoAssign},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Property));
        auto frame = Make();
        QCheckBox* box = (*frame).*c.Box;
        const std::int32_t before = Value(c.Property);
        const std::uint32_t steps = UndoStepCount();
        // A click on a disabled box does nothing, so the box is enabled whatever the frame has
        // decided for this device.
        box->setEnabled(true);
        box->click();
        // The expected value is the opposite of the stored one, so a case works from either start:
        // 0 becomes 1, anything else becomes 0.
        EXPECT_EQ(Value(c.Property), before == 0 ? 1 : 0);
        EXPECT_EQ(UndoStepCount(), steps + 1);
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the text begins with "Set".
        EXPECT_EQ(LastUndoText().rfind("Set", 0), 0u) << LastUndoText();
        EXPECT_EQ(box->isChecked(), before == 0);
        Undo();
        EXPECT_EQ(Value(c.Property), before);
    }
}

TEST_F(DeviceGeneralFrmTest, ControlsChangedWhileTheFrameIsDisabledWriteNothing)
{
    const TSendersScope senders(4);
    auto frame = Make();
    frame->DisableFrame();
    // Counted after the frame is disabled, so that the two clicks alone are measured.
    const std::uint32_t steps = UndoStepCount();
    frame->ckTFTAutoAssign->click();
    frame->cbSendLogic->click();
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(Value(u"TFTAutoAssignment"), 0);
}

TEST_F(DeviceGeneralFrmTest, WithoutTheDUVU2ProtocolItsLogicPanelIsDisabled)
{
    // The fixture's device does not use the DUVU2 protocol.
    auto frame = Make();
    EXPECT_FALSE(frame->PanelProtoLogic->isEnabled());
    EXPECT_FALSE(frame->cbXDRedundancy->isChecked());
}

TEST_F(DeviceGeneralFrmTest, SelectPointsTheLogicPickerAtTheProtocolsSwitchOffLogic)
{
    // Declared before the frame, so the picker outlives it. The global entry holds a bare pointer
    // to this local object.
    Qxmlogicfrm::TQXMLogicFrame picker;
    Quorvel_ns::SourcePickers().Logic = &picker;
    auto frame = Make();
    // As for a device on the DUVU2 protocol, whose panel the fixture's database cannot enable.
    frame->PanelProtoLogic->setEnabled(true);
    ASSERT_TRUE(frame->Button1->isEnabled());
    QTest::mouseClick(frame->Button1, Qt::LeftButton);
    EXPECT_EQ(picker.DeviceNumber(), Device->AsQVO()->AsBO()->GetID());
    // The picked logic goes to the link, which writes "DUVU2OffLogicID".
    EXPECT_EQ(picker.DestinationObject(), frame->ProtoLogic);
    // Has to be cleared before the picker goes out of scope, or later tests would find a pointer
    // to a destroyed object.
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

TEST_F(DeviceGeneralFrmTest, SelectWithoutAPickerChangesNothing)
{
    auto frame = Make();
    // Enabled so that the click really reaches the button; on a disabled panel the test would pass
    // without trying anything.
    frame->PanelProtoLogic->setEnabled(true);
    const std::uint32_t steps = UndoStepCount();
    QTest::mouseClick(frame->Button1, Qt::LeftButton);
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(DeviceGeneralFrmTest, TheOptionsPageLooksAsDesigned)
{
    // The box's caption contains the number of free senders, so the image depends on this limit.
    const TSendersScope senders(4);
    auto frame = Make();
    frame->resize(400, 300);
    ExpectMatchesGolden(*frame, "device_general_frm");
}

class DeviceLavelAdjustFrmTest : public DeviceFrameFixture
{
protected:
    std::unique_ptr<TDeviceLavelAdjustFrm> Make()
    {
        return DeviceFrameFixture::Make<TDeviceLavelAdjustFrm>(
            Quorvel_ns::FrameClass_TDeviceLavelAdjustFrm);
    }
};

TEST_F(DeviceLavelAdjustFrmTest, TheListsOfferTheirRangesAndSelectByValue)
{
    // Stored before the frame is made. The first two values are in their lists, the third is not.
    Store(u"LevelDigt", -12);
    Store(u"LevelAnlg", 4);
    Store(u"LevelR128", -31);
    auto frame = Make();
    EXPECT_EQ(frame->cbxLvlAdjstDigt->count(), 31);
    EXPECT_EQ(frame->cbxLvlAdjstDigt->itemText(0), QStringLiteral("0dBint=-30dBFS"));
    EXPECT_EQ(frame->cbxLvlAdjstDigt->currentText(), QStringLiteral("0dBint=-12dBFS"));
    EXPECT_EQ(frame->cbxLvlAdjstAnlg->count(), 31);
    EXPECT_EQ(frame->cbxLvlAdjstAnlg->itemText(0), QStringLiteral("-12dBu=0dBint"));
    EXPECT_EQ(frame->cbxLvlAdjstAnlg->currentText(), QStringLiteral("4dBu=0dBint"));
    // Outside the list: nothing selected, and the stored value stays.
    EXPECT_EQ(frame->cbxLvlAdjstEbuR128->currentIndex(), -1);
    EXPECT_EQ(Value(u"LevelR128"), -31);
}

TEST_F(DeviceLavelAdjustFrmTest, ChoosingALevelWritesItsValueUndoably)
{
    auto frame = Make();
    const std::uint32_t steps = UndoStepCount();
    const int index = frame->cbxLvlAdjstAnlg->findData(-6);
    ASSERT_GE(index, 0);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice; the
    // signal is therefore emitted by hand on the next line.
    frame->cbxLvlAdjstAnlg->setCurrentIndex(index);
    emit frame->cbxLvlAdjstAnlg->activated(index);
    EXPECT_EQ(Value(u"LevelAnlg"), -6);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

// One position is a hundredth of a second, shown with two decimals: 250 gives 2.50 s. The function
// is static and needs no frame.
TEST_F(DeviceLavelAdjustFrmTest, TheReleaseTimeIsShownInSeconds)
{
    for (const auto& [position, text] :
         {std::pair<int, const char16_t*>{1, u"0.01 s"}, {250, u"2.50 s"}, {100, u"1.00 s"}})
        EXPECT_EQ(TDeviceLavelAdjustFrm::PotReleaseGetValueStr(position), text);
}

TEST_F(DeviceLavelAdjustFrmTest, ThePotsShowTheMeterTimesOfAFamilyDevice)
{
    Store(u"InputMeterTimeAttack", 20);
    Store(u"InputMeterTimeRelease", 150);
    auto frame = Make();
    // A child widget counts as visible once its window is shown, so the group's check needs this
    // call.
    frame->show();
    EXPECT_TRUE(frame->GroupInputMetering->isVisible());
    EXPECT_EQ(frame->PotAttack->Position(), 20);
    EXPECT_EQ(frame->PotRelease->Position(), 150);
}

TEST_F(DeviceLavelAdjustFrmTest, TheLevelAdjustPageLooksAsDesigned)
{
    // All five values shown are fixed here, so the image does not depend on the fixture's
    // defaults.
    Store(u"LevelDigt", -18);
    Store(u"LevelAnlg", 6);
    Store(u"LevelR128", -23);
    Store(u"InputMeterTimeAttack", 40);
    Store(u"InputMeterTimeRelease", 120);
    auto frame = Make();
    frame->resize(400, 300);
    ExpectMatchesGolden(*frame, "device_level_adjust_frm");
}

}  // namespace Testing
