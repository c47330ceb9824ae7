// The main window shows the logic frames for the logic lists of a family device, and its
// selector source lists on the audio system frame's page.

#include "../Main/MainWindowFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Device/AudioSystemFrm.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/LogicFrames/ClockLogicFrame.h>
#include <Quorvel/LogicFrames/LevelDetectFrame.h>
#include <Quorvel/LogicFrames/LogicDelayFrame.h>
#include <Quorvel/LogicFrames/LogicFctsFrame.h>
#include <Quorvel/LogicFrames/MuteLogicFrame.h>
#include <Quorvel/LogicFrames/OutputFctsFrame.h>
#include <Quorvel/LogicFrames/SelectorLogicFrame.h>
#include <Quorvel/LogicFrames/SelectorSourceListFrame.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// These tests run the main window on a device that has a logic container, and ask which frame
// class the window puts up for a given object. Frames are told apart by dynamic_cast, so a derived
// class would pass as well.
class LogicFramesInWindowTest : public Testing::TMainWindowTest
{
protected:
    static constexpr std::int32_t FamilyDeviceKind = 7;

    // Start comes first because the form and its project manager are used right after it. A
    // missing manager, device or logic container ends in null, so callers assert the result before
    // using it.
    Qvd_ns::ILogic* StartWithLogic()
    {
        Start();
        auto* manager =
            dynamic_cast<Qvd_ns::TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
        Qvd_ns::IBaseDevice* device = manager ? manager->AddDevice(FamilyDeviceKind) : nullptr;
        return device ? device->GetLogic() : nullptr;
    }
};

TEST_F(LogicFramesInWindowTest, EachLogicListShowsItsFrame)
{
    Qvd_ns::ILogic* logic = StartWithLogic();
    ASSERT_NE(logic, nullptr);
    const struct
    {
        const char* Name;
        Bo_ns::IBOBaseVector* Vector;
        // Tells whether the active frame has the class meant for this list; a null frame gives
        // false, because dynamic_cast of null is null.
        std::function<bool(Quorvel_ns::TBaseFrame*)> IsFrame;
    } cases[] = {{"logic functions", logic->GetLogicFcts(),
                  [](Quorvel_ns::TBaseFrame* frame) {
                      return dynamic_cast<Quorvel_ns::TLogicFctsFrm*>(frame) != nullptr;
                  }},
                 {"clock logics", logic->GetClockLogics(),
                  [](Quorvel_ns::TBaseFrame* frame) {
                      return dynamic_cast<Quorvel_ns::TClockLogicFrm*>(frame) != nullptr;
                  }},
                 {"selector logics", logic->GetSelectorLogics(),
                  [](Quorvel_ns::TBaseFrame* frame) {
                      return dynamic_cast<Quorvel_ns::TSelectorLogicFrm*>(frame) != nullptr;
                  }},
                 {"level detects", logic->GetLevelDetects(),
                  [](Quorvel_ns::TBaseFrame* frame) {
                      return dynamic_cast<Quorvel_ns::TLevelDetectFrm*>(frame) != nullptr;
                  }},
                 {"logic delays", logic->GetLogicDelays(), [](Quorvel_ns::TBaseFrame* frame) {
                      return dynamic_cast<Quorvel_ns::TLogicDelayFrm*>(frame) != nullptr;
                  }}};
    // All lists go through the same window, so from the second case on it has to replace the frame
    // of the list before.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.Name);
        // The window and the tree take block objects, so the vector interface is cast across; the
        // check keeps a failed cast from reaching them.
        auto* vector = dynamic_cast<Bo_ns::IBlockObject*>(entry.Vector);
        ASSERT_NE(vector, nullptr);
        // As a click in the tree does: the tree shows the list, then the window its frame.
        (void)Form->GetQV5App()->SelectInTree(vector);
        ASSERT_TRUE(Form->ShowFrame(vector));
        Quorvel_ns::TBaseFrame* frame = Form->GetActiveFrame();
        // A null or wrong frame stops the test here, before the next line uses it.
        ASSERT_TRUE(entry.IsFrame(frame));
        EXPECT_TRUE(frame->IsInitialized());
    }
}

TEST_F(LogicFramesInWindowTest, TheAudioSystemFramesLogicPagesShowTheirFrames)
{
    Qvd_ns::ILogic* logic = StartWithLogic();
    ASSERT_NE(logic, nullptr);
    // The device is reached back through the logic container, as StartWithLogic hands out only
    // that.
    Qvd_ns::IBaseDevice* device = logic->AsQVO()->GetDevice();
    ASSERT_NE(device, nullptr);
    Bo_ns::IBlockObject* audio = device->GetAudio()->AsQVO()->AsBO();
    (void)Form->GetQV5App()->SelectInTree(audio);
    ASSERT_TRUE(Form->ShowFrame(audio));
    auto* frame = dynamic_cast<Quorvel_ns::TAudioSystemFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    Quorvel_ns::TSubFrameManager& pages = *frame->GetSubFrameManager();
    // Pages are switched by number: 1 holds the selector source lists, 5 the mute logics. The
    // active page is asked for again after each switch, since an earlier answer belongs to the
    // earlier page.
    pages.SwitchFrame(1);
    EXPECT_NE(dynamic_cast<Quorvel_ns::TSelectorSourceListFrm*>(pages.GetActiveFrame()), nullptr);
    pages.SwitchFrame(5);
    EXPECT_NE(dynamic_cast<Quorvel_ns::TMuteLogicFrm*>(pages.GetActiveFrame()), nullptr);
}

TEST_F(LogicFramesInWindowTest, TheOutputFunctionListsShowTheirFrames)
{
    Qvd_ns::ILogic* logic = StartWithLogic();
    ASSERT_NE(logic, nullptr);
    Qvd_ns::IAudio* audio = logic->AsQVO()->GetDevice()->GetAudio();
    Bo_ns::TBOBaseVector* outputs = audio->GetOutputFcts()->AsVector();
    // Here the window is given a single element and not its list, and nothing is selected in the
    // tree first.
    Bo_ns::IBlockObject* output = outputs->Insert(Bo_ns::END);
    (void)output->SetID(1, 0);
    ASSERT_TRUE(Form->ShowFrame(output));
    auto* outputFrame = dynamic_cast<Quorvel_ns::TOutputFctsFrm*>(Form->GetActiveFrame());
    ASSERT_NE(outputFrame, nullptr);
    EXPECT_TRUE(outputFrame->IsInitialized());

    // Super output functions live in a list of their own and have another frame class, so the
    // window has to swap the frame shown just before.
    Bo_ns::TBOBaseVector* supers = audio->GetSuperOutputFcts()->AsVector();
    Bo_ns::IBlockObject* super = supers->Insert(Bo_ns::END);
    (void)super->SetID(1, 0);
    ASSERT_TRUE(Form->ShowFrame(super));
    EXPECT_NE(dynamic_cast<Quorvel_ns::TSOFsFrm*>(Form->GetActiveFrame()), nullptr);
}

}  // namespace
