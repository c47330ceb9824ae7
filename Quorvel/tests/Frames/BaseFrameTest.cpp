/*
 * Checks a frame's life from creation to destruction: delayed notices to the main window,
 * captions, control of its edit controllers, hints, and the link to a configuration action. The
 * fixture builds one frame, and the tests drive it through its public methods or window messages.
 * Results are read from the messages that the main form and the application received, from the
 * call log, and from the controllers' modes. Time moves only when a test advances it, so timer
 * limits can be checked exactly. Several tests destroy the frame themselves to see what its end
 * sends or releases.
 */
#include "TestFrames.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Testing {

using Qxm_ctrls::TQXMControllerMode;

namespace {

// Turns a number into a pointer that serves purely as an identity. It points to no object and must
// not be dereferenced; the tests compare it or look for its number in a message.
Bo_ns::IBlockObject* FakeObject(std::uintptr_t value)
{
    return reinterpret_cast<Bo_ns::IBlockObject*>(value);
}

/// A configuration-control action that records what its control asks of it.
class TRecordingAction : public Bo_ns::IHWConfigControlAction
{
public:
    bool FireEvent(std::uint32_t) override { return false; }
    bool FindBehavior(std::uint32_t, std::int32_t&) override { return false; }
    bool DoAction(std::int32_t) override { return false; }
    void SetContext(Bo_ns::IQXMClass*) override {}
    Bo_ns::IQXMClass* GetContext() const override { return nullptr; }
    void SetLinkName(Platform::UStringView) override {}
    Platform::UString GetLinkName() const override { return {}; }
    void UpdateControl(Hwinfo_ns::IQXMConfigurableControl* receiver) override
    {
        // Keeps the plain pointer without owning it, one entry per request, so a test can check
        // both the number of requests and who made them.
        Updated.push_back(receiver);
    }
    void BindControl(Hwinfo_ns::IQXMConfigurableControl*) override {}
    // Counts instead of setting a flag, so that a second release would be noticed.
    void UnbindControl() override { ++Unbound; }
    Hwinfo_ns::IQXMConfigurableControl* GetControl() const override { return nullptr; }
    std::int32_t FillList(Platform::UStringView, Bo_ns::TObjectsList*) override { return 0; }
    Platform::UString GetDataSource() override { return {}; }
    std::int32_t SetControlValue(Platform::UStringView, std::int32_t&) override { return 1; }
    Bo_ns::IHWInfo* AsHWInfo() override { return nullptr; }

    std::vector<Hwinfo_ns::IQXMConfigurableControl*> Updated;
    int Unbound = 0;
};

}  // namespace

class BaseFrameTest : public TFrameTest
{
protected:
    BaseFrameTest()
        : Frame(Make<TTestFrm>(FrameClass_TTestFrm))
    {}

    // The reference points into the frame and is dead after Frame.reset(). at() throws for an
    // index the frame has no controller for.
    TRecordingController& C(int index) { return *Frame->Controllers.at(index); }
    int CountOf(const std::string& call) const { return FrameLog().Count(call); }

    // Held by pointer so that a test can end the frame early and look at the effects.
    std::unique_ptr<TTestFrm> Frame;
};

TEST_F(BaseFrameTest, TheFrameClassMakesAFrameOfItsKind)
{
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(&Frame->GetFrameClass(), &FrameClass_TTestFrm);
    EXPECT_EQ(Frame->GetClassName(), u"TTestFrm");
    EXPECT_EQ(Frame->GetFrameName(), u"TTestFrm");
    EXPECT_FALSE(Frame->IsInitialized());
    EXPECT_EQ(Frame->GetFrameValue(), 0);
    EXPECT_EQ(Frame->font(), MainForm.font());
    EXPECT_FALSE(Frame->GetNotifyTimer().Enabled());
    EXPECT_EQ(Frame->GetNotifyTimer().Interval(), 100u);
}

TEST_F(BaseFrameTest, AClassWithoutCreatorMakesNothing)
{
    // A frame class may be declared without a creator; Create then answers null instead of calling
    // it.
    const Qvd_ns::TQVFrameClass later{u"TLaterFrm", nullptr};
    EXPECT_EQ(later.Create(nullptr), nullptr);
}

TEST_F(BaseFrameTest, ABurstOfModificationsReachesTheMainWindowOnce)
{
    // Each notice starts the wait of 100 again. The notices come at 0, 30 and 60, so nothing has
    // been sent at 159 and one message goes out at 160. It carries the last object, 0x30; the
    // first two are replaced.
    Frame->NotifyModified(FakeObject(0x10), true);
    Advance(*Frame, 30);
    Frame->NotifyModified(FakeObject(0x20), true);
    Advance(*Frame, 30);
    Frame->NotifyModified(FakeObject(0x30), true);
    Advance(*Frame, 99);
    EXPECT_TRUE(MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS).empty());
    Advance(*Frame, 1);
    const auto sent = MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Msg, Platform::WM_USER + 105);
    EXPECT_EQ(sent[0].WParam, 0x30u);
    EXPECT_EQ(sent[0].LParam, 1);
    EXPECT_EQ(Frame->GetPendingObject(), nullptr);
    EXPECT_FALSE(Frame->GetNotifyTimer().Enabled());
    // Sending stops the timer, so more time brings no second message.
    Advance(*Frame, 500);
    EXPECT_EQ(MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS).size(), 1u);
}

TEST_F(BaseFrameTest, WithoutNotifyTheObjectIsOnlyKept)
{
    // With false the object is stored but the timer is not started, so no amount of time sends it.
    Frame->NotifyModified(FakeObject(0x40), false);
    EXPECT_EQ(Frame->GetPendingObject(), FakeObject(0x40));
    EXPECT_FALSE(Frame->GetNotifyTimer().Enabled());
    Advance(*Frame, 1000);
    EXPECT_TRUE(MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS).empty());
    // A later notice carries what is pending then; NotifyChanged names no object.
    Frame->NotifyChanged(true);
    // NotifyChanged has replaced the stored 0x40 with null, hence a WParam of 0.
    Advance(*Frame, 100);
    const auto sent = MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].WParam, 0u);
}

TEST_F(BaseFrameTest, AFrameDestroyedWithItsTimerPendingSendsNothing)
{
    Frame->NotifyModified(FakeObject(0x50), true);
    // The frame ends with its timer running. The timer must end with it, or it would fire into a
    // destroyed object.
    Frame.reset();
    Clock.Advance(1'000'000);
    // Delivers whatever may be queued, so that an empty list really means nothing was sent.
    Platform::ProcessMessages();
    EXPECT_TRUE(MainFormGot(Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS).empty());
}

TEST_F(BaseFrameTest, ANewCaptionIsToldOnceWithTheFrame)
{
    EXPECT_TRUE(Frame->SetCaption(u"A"));
    EXPECT_EQ(Frame->GetCaption(), u"A");
    auto sent = MainFormGot(Qvd_ns::QXM_WM_QVMAIN_FRAME_CAPTION);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Msg, Platform::WM_USER + 119);
    // The message carries the address of the TBaseFrame part. With several base classes that
    // address can differ from the TTestFrm pointer, so the cast comes before the conversion to a
    // number.
    EXPECT_EQ(sent[0].WParam, reinterpret_cast<Platform::WPARAM>(
                                  static_cast<Quorvel_ns::TBaseFrame*>(Frame.get())));
    EXPECT_EQ(sent[0].LParam, 0);
    // Setting the same caption again answers false and sends no message.
    EXPECT_FALSE(Frame->SetCaption(u"A"));
    EXPECT_EQ(MainFormGot(Qvd_ns::QXM_WM_QVMAIN_FRAME_CAPTION).size(), 1u);
}

TEST_F(BaseFrameTest, WithoutMainWindowNothingIsSentAndNothingFails)
{
    App.MainForm = nullptr;
    EXPECT_TRUE(Frame->SetCaption(u"B"));
    Frame->NotifyModified(FakeObject(0x60), true);
    Advance(*Frame, 100);
    // The stored object is dropped when the time is up even if there is no window to tell.
    EXPECT_EQ(Frame->GetPendingObject(), nullptr);
    EXPECT_TRUE(MainForm.Received.empty());
}

TEST_F(BaseFrameTest, ControllersStartIndependent)
{
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        // ecoAppNotify marks a controller as independent. The frame switches such controllers
        // itself; one that has a master loses the option, as the slave test checks.
        EXPECT_TRUE(C(index).GetOptions()->Contains(Qxm_ctrls::ecoAppNotify));
        EXPECT_EQ(C(index).GetControllerMode(), TQXMControllerMode::cmOff);
    }
}

TEST_F(BaseFrameTest, EnableSwitchesAnIndependentControllerOn)
{
    Frame->EnableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(C(1).GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_TRUE(Frame->IsInitialized());
    EXPECT_EQ(CountOf("TTestFrm.InitFrame"), 1);
    Frame->DisableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_FALSE(Frame->IsInitialized());
    EXPECT_EQ(CountOf("TTestFrm.ExitFrame"), 1);
}

TEST_F(BaseFrameTest, EnableGivesAnEditingControllerItsContextAgain)
{
    // The controller is already editing, so EnableFrame has no mode to change and sets its context
    // instead. Emptying the log afterwards keeps the calls made by SetEditMode out of the counts.
    C(0).SetEditMode(TQXMControllerMode::cmEdit);
    FrameLog().Calls.clear();
    Frame->EnableFrame();
    EXPECT_EQ(CountOf("c0.SetContext"), 1);
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmEdit);
    Frame->EnableFrame();
    EXPECT_EQ(CountOf("c0.SetContext"), 2);
    EXPECT_EQ(CountOf("TTestFrm.InitFrame"), 2) << "every enable runs the hook";
}

TEST_F(BaseFrameTest, ASleepingControllerIsLeftAloneBothWays)
{
    // Puts the controller to sleep without going through SetEditMode. EnableFrame must not wake it
    // and DisableFrame must not switch it off, while its neighbour is switched as usual.
    C(0).SetModeDirectly(TQXMControllerMode::cmSleep);
    Frame->EnableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmSleep);
    C(1).SetEditMode(TQXMControllerMode::cmEdit);
    Frame->DisableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_EQ(C(1).GetControllerMode(), TQXMControllerMode::cmOff);
    C(0).SetModeDirectly(TQXMControllerMode::cmOff);
}

TEST_F(BaseFrameTest, ASlaveIsLeftToItsMaster)
{
    // The master lives outside the frame, so only the frame could move the slave.
    TRecordingController master(nullptr, "master");
    ASSERT_TRUE(C(1).SetMaster(&master));
    ASSERT_FALSE(C(1).GetOptions()->Contains(Qxm_ctrls::ecoAppNotify));
    // Linking the master may log calls of its own; the zero expected below is to cover EnableFrame
    // alone.
    FrameLog().Calls.clear();
    Frame->EnableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(C(1).GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_EQ(CountOf("c1.SetContext"), 0);
    // Switched on by hand, so that DisableFrame would have something to switch off if it touched
    // the slave.
    C(1).SetEditMode(TQXMControllerMode::cmEdit);
    Frame->DisableFrame();
    EXPECT_EQ(C(0).GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_EQ(C(1).GetControllerMode(), TQXMControllerMode::cmEdit);
    // The master is a local variable and would be destroyed before the fixture's frame. Ending the
    // frame here lets the slave go while its master still exists.
    Frame.reset();
}

TEST_F(BaseFrameTest, TheDataNoticeGoesToEveryIndependentControllersWindow)
{
    // The answer 1 comes from the frame and does not depend on its controllers, as the test
    // without controllers confirms.
    const Platform::LRESULT answer =
        Platform::SendMessage(Frame->Handle(), Platform::WM_USER + 210, 7, 9);
    EXPECT_EQ(answer, 1);
    const std::string call = "DoHandleECMsg(" + std::to_string(Platform::WM_USER + 210) + ")";
    EXPECT_EQ(CountOf("c0." + call), 1);
    EXPECT_EQ(CountOf("c1." + call), 1);
    // Another message gets the default answer and reaches no controller.
    EXPECT_EQ(Platform::SendMessage(Frame->Handle(), Platform::WM_USER + 211, 0, 0), 0);
    EXPECT_EQ(CountOf("c0.DoHandleECMsg(" + std::to_string(Platform::WM_USER + 211) + ")"), 0);
}

TEST_F(BaseFrameTest, TheDataNoticeIsAnsweredWithoutControllers)
{
    // Has to be set before the frame is made. The fixture's frame already has its controllers and
    // is not affected.
    TTestFrm::ControllersToBuild() = 0;
    auto empty = Make<TTestFrm>(FrameClass_TTestFrm);
    EXPECT_EQ(Platform::SendMessage(empty->Handle(), Platform::WM_USER + 210, 1, 0), 1);
}

TEST_F(BaseFrameTest, TheContainerIsDescribedByTheFrame)
{
    const Platform::UString text = Frame->GetContainer().GetText();
    // rfind with position 0 can match only at the start, so this is a test for the prefix. What
    // follows "0x" varies and is not checked.
    EXPECT_EQ(text.rfind(u"TTestFrm(0x", 0), 0u) << Platform::UStringToUtf8(text);
    EXPECT_EQ(text.back(), u')');
    Quorvel_ns::TQXMECContainerQV5BF none(nullptr);
    EXPECT_EQ(none.GetText(), u"NO BaseFrame ECC");
    EXPECT_EQ(Frame->GetContainer().GetEditClipboard(), App.GetEditClipboard());
}

TEST_F(BaseFrameTest, ConstructionAnnouncesEachControllerOnceAndDestructionWithdrawsIt)
{
    const auto created = App.ReceivedOf(Qxm_ctrls::QXM_WM_EC_CREATED);
    ASSERT_EQ(created.size(), 2u);
    // Counts the announcements of one controller. Two messages in total and one for each
    // controller rule out one being announced twice and the other not at all.
    const auto announced = [&created](Qxm_ctrls::TQXMEditControllerBase& controller) {
        return std::count_if(created.begin(), created.end(), [&](const Platform::TMessage& m) {
            return m.WParam == Quorvel_ns::AnnouncementParam(&controller);
        });
    };
    EXPECT_EQ(announced(C(0)), 1);
    EXPECT_EQ(announced(C(1)), 1);
    EXPECT_EQ(Frame->GetContainer().GetCount(), 2u);

    // Brings the controllers into edit mode, so that switching them off at the end is a change the
    // callback can see.
    Frame->EnableFrame();
    FrameLog().Calls.clear();
    TRecordingController* first = &C(0);
    // The kind frees its controllers after the base let them go: watch them go.
    std::vector<TQXMControllerMode> modesAtRelease;
    // Stores the mode by value, because the controller no longer exists when the list is read.
    first->FOnModeChanged = [&modesAtRelease](Qxm_ctrls::TQXMEditControllerBase* sender) {
        modesAtRelease.push_back(sender->GetControllerMode());
    };
    Frame.reset();
    EXPECT_EQ(App.ReceivedOf(Qxm_ctrls::QXM_WM_EC_DESTROYED).size(), 2u);
    ASSERT_FALSE(modesAtRelease.empty());
    // The first change seen must be to cmOff: the frame switches its controllers off before they
    // are freed.
    EXPECT_EQ(modesAtRelease.front(), TQXMControllerMode::cmOff);
    // Disabled once by the frame's end, then the hook of the end itself: both hooks ran
    // before the kind went.
    const auto& calls = Calls();
    // Gives the position of the first matching call. The log lives outside the frame and can still
    // be read after its end.
    const auto at = [&calls](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    // A virtual call made from a base class destructor no longer reaches the derived class. Both
    // calls must therefore happen while the TTestFrm part is still whole, or its ExitFrame would
    // not be logged.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "TTestFrm.ExitFrame"), 2);
    EXPECT_LT(at("TTestFrm.ExitFrame"), at("TTestFrm.~TTestFrm"));
}

TEST_F(BaseFrameTest, HintsFollowTheSendersToolTip)
{
    QWidget control;
    control.setToolTip("Press me");
    Frame->ShowControlHint(&control);
    EXPECT_EQ(Frame->HintLabel->text(), "Press me");
    QWidget silent;
    // A sender without a tool tip showed no hint, so leaving it must not wipe the hint of another
    // control.
    Frame->ClearControlHint(&silent);
    EXPECT_EQ(Frame->HintLabel->text(), "Press me") << "no hint, nothing cleared";
    Frame->ClearControlHint(&control);
    EXPECT_TRUE(Frame->HintLabel->text().isEmpty());
    // A sender that is not a widget has no tool tip to show; the call must accept it and leave the
    // label as it is.
    QObject notAControl;
    Frame->ShowControlHint(&notAControl);
    EXPECT_TRUE(Frame->HintLabel->text().isEmpty());
}

TEST_F(BaseFrameTest, TheConfigurableControlPartKeepsOnlyItsLinkName)
{
    Frame->SetActionLinkName(u"LINK");
    Frame->SetActionProperty(u"Prop");
    // SetValue has no effect and GetValue stays 0. The frame value is kept separately and does
    // take the 7.
    Frame->SetValue(5);
    Frame->SetFrameValue(7);
    EXPECT_EQ(Frame->GetActionLinkName(), u"LINK");
    EXPECT_EQ(Frame->GetActionProperty(), u"");
    EXPECT_EQ(Frame->GetValue(), 0);
    EXPECT_EQ(Frame->GetFrameValue(), 7);
    EXPECT_EQ(Frame->GetControlComponent().Name, u"TTestFrm");
    EXPECT_NE(Frame->GetControlComponent().Props, nullptr);
    // Without owner there is nothing to release.
    Frame->ReleaseControlOwner();
    EXPECT_EQ(Frame->GetControlOwner(), nullptr);
}

TEST_F(BaseFrameTest, ALinkedFrameAsksItsOwnerAndReleasesItOnce)
{
    TRecordingAction owner;
    Frame->SetControlOwner(&owner);
    EXPECT_EQ(Frame->GetControlOwner(), &owner);
    Frame->RefreshFromAction();
    ASSERT_EQ(owner.Updated.size(), 1u);
    // The action is given the interface part of the frame, so the comparison needs the same cast.
    EXPECT_EQ(owner.Updated[0], static_cast<Hwinfo_ns::IQXMConfigurableControl*>(Frame.get()));
    Frame->ReleaseControlOwner();
    // The first release clears the owner, so the second finds none and the count stays at 1.
    Frame->ReleaseControlOwner();
    EXPECT_EQ(owner.Unbound, 1);
    EXPECT_EQ(Frame->GetControlOwner(), nullptr);
    // The frame's end releases an owner still set.
    Frame->SetControlOwner(&owner);
    // Ends the frame while the local owner still exists, because the frame's end calls
    // UnbindControl on it. That makes one release by hand and one by the end: 2.
    Frame.reset();
    EXPECT_EQ(owner.Unbound, 2);
}

}  // namespace Testing
