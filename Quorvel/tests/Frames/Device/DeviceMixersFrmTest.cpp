/*
 * Drives the mixers frame of the fixture's device and checks that the mixer list, the edit group
 * and the two buttons keep in step. Each test builds a frame through Make, which shows it, then
 * reads the widgets next to the controller behind them. The fixture's Device and Mixer give the
 * expected values, so a test compares two live states rather than fixed ones wherever it can.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/DeviceMixersFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Testing {

using Quorvel_ns::TDeviceMixersFrm;

class DeviceMixersFrmTest : public DeviceFrameFixture
{
protected:
    std::unique_ptr<TDeviceMixersFrm> Make()
    {
        // The base is named outright because this Make hides the template of the same name.
        auto frame =
            DeviceFrameFixture::Make<TDeviceMixersFrm>(Quorvel_ns::FrameClass_TDeviceMixersFrm);
        // isVisible is true only below a shown window, so without this the panel comparisons would
        // read false.
        frame->show();
        return frame;
    }
};

TEST_F(DeviceMixersFrmTest, TheSelectedMixerIsEdited)
{
    (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Main");
    auto frame = Make();
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->GroupEditMixer->isEnabled());
    EXPECT_EQ(frame->MixerNameEdit->text(), QStringLiteral("Main"));
    EXPECT_EQ(frame->PanelTalkback->isVisible(), Device->IsTalkbackAllowed());
    EXPECT_EQ(frame->PanelWarning->isVisible(), Mixer->SnapshotGroupFollowsLabel());
    // Splitting gives one piece more than there are line breaks: four lines mean three breaks.
    EXPECT_EQ(frame->MXNameWarningText->toPlainText().split(QLatin1Char('\n')).size(), 4);
}

TEST_F(DeviceMixersFrmTest, RemovingTheLastMixerDisablesTheEditorAndHidesTheWarning)
{
    auto frame = Make();
    ASSERT_EQ(frame->GetController().GetElementCount(nullptr, false, true), 1);
    ASSERT_TRUE(frame->RemoveButton->isEnabled());
    // Taken just before the click, so that the removal must add exactly one step to whatever was
    // recorded earlier.
    const std::uint32_t steps = UndoStepCount();
    frame->RemoveButton->click();
    EXPECT_EQ(frame->GetController().GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_FALSE(frame->GroupEditMixer->isEnabled());
    EXPECT_FALSE(frame->PanelWarning->isVisible());
    EXPECT_TRUE(frame->MixerNameEdit->text().isEmpty());
    EXPECT_EQ(frame->TBMember->count(), 0);
}

TEST_F(DeviceMixersFrmTest, TheAddButtonAddsAMixer)
{
    auto frame = Make();
    const std::int32_t before = frame->GetController().GetElementCount(nullptr, false, true);
    frame->AddButton->click();
    EXPECT_EQ(frame->GetController().GetElementCount(nullptr, false, true), before + 1);
}

}  // namespace Testing
