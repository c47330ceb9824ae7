// The main window shows the function frames for the objects of a family device: the virtual
// mixer frame with its tabs for the mixer and objects below it, the fader channel frame for
// the mixer's channel view, the fixed processing and downmix frames for the audio system's
// elements and the general settings for the project's general data.

#include "../Main/MainWindowFixture.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/FunctionFrames/ChannelAssignmentFrame.h>
#include <Quorvel/FunctionFrames/DownMixFrame.h>
#include <Quorvel/FunctionFrames/FaderChannelFrame.h>
#include <Quorvel/FunctionFrames/FixedProcFrame.h>
#include <Quorvel/FunctionFrames/MixerOptionsFrame.h>
#include <Quorvel/FunctionFrames/MixingFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/SystemFrames/GeneralSettingsFrame.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QTabBar>

#include <cstdlib>

namespace {

constexpr std::int32_t FamilyDeviceKind = 7;

class FunctionFramesInWindowTest : public Testing::TMainWindowTest
{
protected:
    Qvd_ns::IVirtualMixer* StartWithMixer()
    {
        Start();
        auto* manager =
            dynamic_cast<Qvd_ns::TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
        Qvd_ns::IBaseDevice* device = manager ? manager->AddDevice(FamilyDeviceKind) : nullptr;
        return device ? device->GetVirtualMixer(0) : nullptr;
    }
};

TEST_F(FunctionFramesInWindowTest, AMixerAndAnObjectBelowItShowTheMixerFrameWithItsTabs)
{
    Qvd_ns::IVirtualMixer* mixer = StartWithMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(Form->ShowFrame(mixer->AsQVO()->AsBO()));
    auto* frame = dynamic_cast<Quorvel_ns::TVirtualMixerFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->MixerTabControl->count(), 12);
    EXPECT_EQ(frame->MixerTabControl->tabText(0), QStringLiteral("Mixing Functions"));
    frame->GetSubFrameManager()->SwitchFrame(Quorvel_ns::TVirtualMixerFrm::TimersPage);
    // The mixer's sum-bus node has no frame of its own: the mixer's frame stays on its page.
    Qvd_ns::IQVRedirector* buses = mixer->GetSumBuses();
    ASSERT_NE(buses, nullptr);
    ASSERT_TRUE(Form->ShowFrame(buses->AsBO()));
    ASSERT_EQ(Form->GetActiveFrame(), frame);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(),
              Quorvel_ns::TVirtualMixerFrm::TimersPage);
}

TEST_F(FunctionFramesInWindowTest, TheChannelViewShowsTheFaderChannelFrame)
{
    Qvd_ns::IVirtualMixer* mixer = StartWithMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(Form->ShowFrame(mixer->GetFaderChannels()->AsBO()));
    EXPECT_NE(dynamic_cast<Quorvel_ns::TFaderChannelFrm*>(Form->GetActiveFrame()), nullptr);
}

TEST_F(FunctionFramesInWindowTest, TheFadersShowTheChannelAssignmentAndTheMixerItsNewPages)
{
    Qvd_ns::IVirtualMixer* mixer = StartWithMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(Form->ShowFrame(mixer->GetFaders()->AsBO()));
    auto* assignment = dynamic_cast<Quorvel_ns::TChannelAssignmentFrm*>(Form->GetActiveFrame());
    ASSERT_NE(assignment, nullptr);
    EXPECT_GE(assignment->LayerTabs->count(), 1);
    EXPECT_EQ(assignment->LayerTabs->tabText(0), QStringLiteral("Layer A"));
    if (const char* picture = std::getenv("QXM_LOOK_CHANNEL_ASSIGNMENT"))
        (void)Form->grab().save(QString::fromLocal8Bit(picture));

    ASSERT_TRUE(Form->ShowFrame(mixer->AsQVO()->AsBO()));
    auto* frame = dynamic_cast<Quorvel_ns::TVirtualMixerFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    frame->GetSubFrameManager()->SwitchFrame(Quorvel_ns::TVirtualMixerFrm::MixingPage);
    EXPECT_NE(dynamic_cast<Quorvel_ns::TMixingFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
              nullptr);
    constexpr int OperationMode = 3;
    frame->GetSubFrameManager()->SwitchFrame(OperationMode);
    EXPECT_NE(
        dynamic_cast<Quorvel_ns::TMixerOptionsFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
        nullptr);
    if (const char* picture = std::getenv("QXM_LOOK_OPERATION_MODE"))
        (void)Form->grab().save(QString::fromLocal8Bit(picture));
}

TEST_F(FunctionFramesInWindowTest, AFixedProcessingAndADownmixShowTheirFrames)
{
    Qvd_ns::IVirtualMixer* mixer = StartWithMixer();
    ASSERT_NE(mixer, nullptr);
    Qvd_ns::IAudio* audio = mixer->AsQVO()->GetDevice()->GetAudio();
    ASSERT_NE(audio, nullptr);
    Bo_ns::IBlockObject* proc = audio->GetFixedProcs()->AsVector()->Insert(Bo_ns::END);
    Bo_ns::IBlockObject* downmix = audio->GetDownmixes()->AsVector()->Insert(Bo_ns::END);
    ASSERT_TRUE(proc && downmix);
    ASSERT_TRUE(Form->ShowFrame(proc));
    EXPECT_NE(dynamic_cast<Quorvel_ns::TFixedProcFrm*>(Form->GetActiveFrame()), nullptr);
    ASSERT_TRUE(Form->ShowFrame(downmix));
    EXPECT_NE(dynamic_cast<Quorvel_ns::TDownMixFrm*>(Form->GetActiveFrame()), nullptr);
    if (const char* picture = std::getenv("QXM_LOOK_DOWNMIX"))
        (void)Form->grab().save(QString::fromLocal8Bit(picture));
}

TEST_F(FunctionFramesInWindowTest, TheGeneralDataShowTheGeneralProjectSettings)
{
    Start();
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetProjManager()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    // The project tree's first node.
    auto* tree = dynamic_cast<Bo_ns::ITreeObject*>(project);
    ASSERT_NE(tree, nullptr);
    Bo_ns::IBlockObject* general = tree->GetTreeChild(0);
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(Form->ShowFrame(general));
    auto* frame = dynamic_cast<Quorvel_ns::TGeneralSettingsFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(frame->GeneralSettingTabControl->count(), 5);
    EXPECT_EQ(frame->GeneralSettingTabControl->tabText(0), QStringLiteral("Fonts"));
    if (const char* picture = std::getenv("QXM_LOOK_GENERAL_SETTINGS"))
        (void)Form->grab().save(QString::fromLocal8Bit(picture));
}

}  // namespace
