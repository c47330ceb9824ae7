/*
 * Checks how a controller offers its actions to the user interface: through an action list made on
 * first use, with handlers, enabled states, captions and pictures, and by binding actions to
 * buttons and menu items. A fake binder plays the toolkit's part; it reports pictures and check
 * states for a few known controls and logs what it binds, and the controller must carry those over
 * to its actions. The test controller registers cut first and paste second, and the tests rely on
 * that order when they fetch actions by index 0 and 1.
 */
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::Ui::TAction;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;
using Testing::TTestController;

namespace {

/// A toolkit binder that knows three controls: a tool button on a bar whose list holds
/// four pictures (the button shows the fourth), a speed button with a picture of its own and a
/// checked, self-checking menu item of group 2. It records what it binds.
class TFakeActionBinder : public Platform::Ui::IActionBinder
{
public:
    // Installs itself as the binder for as long as it lives, and the destructor takes it out
    // again. A test that needs binding therefore only has to keep an instance in scope.
    TFakeActionBinder()
    {
        for (int i = 0; i < 4; ++i)
            (void)BarImages.Add(std::make_shared<TPicture>());
        Platform::Ui::SetActionBinder(this);
    }
    ~TFakeActionBinder() override { Platform::Ui::SetActionBinder(nullptr); }

    // The plain button binds with picture index -1, meaning it has none. A control that is not
    // known is refused and leaves no entry in the log.
    bool BindControl(TAction& action,
                     TControlHandle control,
                     Platform::Ui::TControlImage& image) override
    {
        if (control == ToolButton()) {
            image = {&BarImages, 3};
        } else if (control == PlainButton()) {
            image = {&BarImages, -1};
        } else {
            return false;
        }
        Log.push_back("control " + Platform::UStringToUtf8(action.GetName()));
        return true;
    }
    // Accepts both buttons but reports a glyph only for the speed button, which is what the
    // caption handling depends on.
    bool BindSpeedButton(TAction& action, TControlHandle control, bool& hasGlyph) override
    {
        if (control != SpeedButton() && control != PlainButton())
            return false;
        hasGlyph = control == SpeedButton();
        Log.push_back("speed " + Platform::UStringToUtf8(action.GetName()));
        return true;
    }
    bool
    BindMenuItem(TAction& action, TControlHandle item, Platform::Ui::TMenuItemState& state) override
    {
        if (item != MenuItem())
            return false;
        state = {2, true, true};
        Log.push_back("menu " + Platform::UStringToUtf8(action.GetName()));
        return true;
    }
    void ClearCaption(TControlHandle control) override
    {
        // Any other control is logged under a different text, so that clearing the wrong caption
        // would show up in the log.
        Log.push_back(control == SpeedButton() ? "clear speed" : "clear other");
    }

    TControlHandle ToolButton() { return TControlHandle(&FControls[0]); }
    TControlHandle SpeedButton() { return TControlHandle(&FControls[1]); }
    TControlHandle MenuItem() { return TControlHandle(&FControls[2]); }
    TControlHandle PlainButton() { return TControlHandle(&FControls[3]); }
    // A valid handle that no bind method accepts, unlike the empty handle.
    TControlHandle Unknown() { return TControlHandle(&FControls[4]); }

    class TPicture : public Platform::Ui::IBitmap
    {
    public:
        std::int32_t GetWidth() const override { return 16; }
        std::int32_t GetHeight() const override { return 16; }
        std::uint32_t GetBitsPerPixel() const override { return 32; }
    };

    Platform::Ui::TImageList BarImages;
    std::vector<std::string> Log;

private:
    // Only the addresses of these elements are used, as five distinct handles.
    int FControls[5] = {};
};

/// Registers the cut and the paste action, counts how often it is asked to, and records
/// the actions it runs.
class TActionsController : public TTestController
{
public:
    using TQXMEditControllerBase::FImageList;
    using TTestController::TTestController;

    // Not run by the constructor but when the action list is first needed; the counter lets a test
    // see that it happens once.
    void InitActions() override
    {
        ++Inits;
        (void)AddAction(ecaCut, u"ECA_CUT", u"Cut", nullptr, 0x402E, u"Edit");
        (void)AddAction(ecaPaste, u"ECA_PASTE", u"Paste", nullptr, 0, u"Edit");
    }
    // Notes the ID of the action through its tag, or -1 when there is no sender.
    void ActionExecute(TAction* sender) override { Ran.push_back(sender ? sender->GetTag() : -1); }

    int Inits = 0;
    std::vector<std::int32_t> Ran;
};

class ControllerPlatformActions : public Testing::TQXMDataTest
{
protected:
    TActionsController Controller{nullptr, nullptr};
};

TEST_F(ControllerPlatformActions, TheListIsMadeOnceWithTheControllersActionsAndImages)
{
    // Asking for a tag does not create the list, so before the first GetActionList even cut is
    // unknown.
    EXPECT_FALSE(Controller.HasActionTag(ecaCut));
    Platform::Ui::TActionList* list = Controller.GetActionList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Controller.GetActionList(), list);
    EXPECT_EQ(Controller.Inits, 1);
    ASSERT_EQ(list->Count(), 2);
    ASSERT_NE(list->GetImages(), nullptr);
    EXPECT_EQ(list->GetImages()->GetWidth(), 16);
    EXPECT_EQ(list->GetImages()->GetHeight(), 16);
    const TAction* cut = list->GetAction(0);
    EXPECT_EQ(cut->GetName(), u"ECA_CUT");
    EXPECT_EQ(cut->GetCaption(), u"Cut");
    EXPECT_EQ(cut->GetTag(), ecaCut);
    EXPECT_EQ(cut->GetShortCut(), 0x402E);
    EXPECT_EQ(cut->GetCategory(), u"Edit");
    EXPECT_EQ(cut->GetActionList(), list);
    EXPECT_TRUE(Controller.HasActionTag(ecaCut));
    EXPECT_FALSE(Controller.HasActionTag(70));
}

TEST_F(ControllerPlatformActions, AnIdRegisteredTwiceKeepsItsFirstAction)
{
    TAction* first = Controller.AddAction(7, u"ECA_SEVEN", u"Seven", nullptr, 0, u"");
    TAction* again = Controller.AddAction(7, u"ECA_OTHER", u"Other", nullptr, 0, u"");
    // The second registration returns the existing action and drops its own name and caption.
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->GetCaption(), u"Seven");
    EXPECT_EQ(first->GetName(), u"ECA_SEVEN");
    // Cut, paste and one action for ID 7. The controller's own two are there although the test
    // added an action before it ever asked for the list.
    EXPECT_EQ(Controller.GetActionList()->Count(), 3);
}

TEST_F(ControllerPlatformActions, ActionsRunTheirOwnHandlerOrTheControllers)
{
    std::vector<std::int32_t> own;
    // An action with a handler of its own runs that one; one registered with null goes to the
    // controller's ActionExecute. Each tag must therefore turn up in one of the two lists only.
    TAction* custom = Controller.AddAction(
        9, u"ECA_NINE", u"Nine", [&own](TAction* sender) { own.push_back(sender->GetTag()); }, 0,
        u"");
    TAction* plain = Controller.AddAction(10, u"ECA_TEN", u"Ten", nullptr, 0, u"");
    // Execute updates the action before it runs, and the update disables what is not in the
    // enabled set, so both IDs have to be included first.
    Controller.EnabledActions().Include(9);
    Controller.EnabledActions().Include(10);
    EXPECT_TRUE(custom->Execute());
    EXPECT_TRUE(plain->Execute());
    EXPECT_THAT(own, ElementsAre(9));
    EXPECT_THAT(Controller.Ran, ElementsAre(10));
    // The update before running finds the action not allowed any more.
    Controller.EnabledActions().Exclude(10);
    EXPECT_FALSE(plain->Execute());
    EXPECT_THAT(Controller.Ran, ElementsAre(10));
}

TEST_F(ControllerPlatformActions, UpdatesEnableTheActionsAndCaptionThePasteAction)
{
    // The element outlives the clipboard that names it.
    Testing::TTestElement element;
    // The label looks like a format on purpose of the check: it must appear in the caption as
    // plain text.
    element.Label = u"Mixer %s";
    TQXMEditClipboard clipboard{nullptr, nullptr};
    Testing::TRecordingECContainer owner{"ECC-A"};
    owner.Clipboard = &clipboard;
    const Bo_ns::TQXMEditCtrlBaseInit init;
    clipboard.AddObject(nullptr, 1, &element);

    struct TCase
    {
        bool WithClipboard;
        bool PasteEnabled;
        const char16_t* Caption;
    };
    // The paste caption names the clipboard's element only when there is a clipboard and the
    // action is enabled. In the last case the clipboard is filled, yet the caption stays plain.
    const TCase cases[] = {
        {false, true, u"Paste"},
        {true, true, u"Paste \"Mixer %s\""},
        {true, false, u"Paste"},
    };
    for (const TCase& c : cases) {
        // Owner and record are given together, because a controller gets its clipboard only when
        // it has both.
        TActionsController controller(c.WithClipboard ? &owner : nullptr,
                                      c.WithClipboard ? &init : nullptr);
        if (c.PasteEnabled)
            controller.EnabledActions().Include(ecaPaste);
        else
            controller.EnabledActions().Exclude(ecaPaste);
        controller.EnabledActions().Exclude(ecaCut);
        Platform::Ui::TActionList* list = controller.GetActionList();
        // A caption different from the registered one, so that an update which wrote it back would
        // be noticed. Only the paste caption may be changed by the update.
        list->GetAction(0)->SetCaption(u"Remove");
        list->Update();
        EXPECT_FALSE(list->GetAction(0)->GetEnabled());
        EXPECT_EQ(list->GetAction(0)->GetCaption(), u"Remove");
        EXPECT_EQ(list->GetAction(1)->GetEnabled(), c.PasteEnabled);
        EXPECT_EQ(list->GetAction(1)->GetCaption(), c.Caption);
        bool handled = false;
        controller.ActionListUpdate(list->GetAction(0), handled);
        // The controller reports the update as handled also for an action that it has disabled.
        EXPECT_TRUE(handled);
        // The owner outlives the controller of this round, so the controller is taken out before
        // it goes.
        if (c.WithClipboard) {
            EXPECT_TRUE(owner.RemoveController(&controller));
        }
    }
}

TEST_F(ControllerPlatformActions, BindingNeedsABinderAControlAndAnAction)
{
    {
        // Lives in a block of its own, so that no binder is installed any more for the last check.
        TFakeActionBinder binder;
        EXPECT_FALSE(Controller.AssignActionToControl(ecaCut, TControlHandle()));
        EXPECT_FALSE(Controller.AssignActionToSpeedButton(ecaCut, TControlHandle()));
        EXPECT_FALSE(Controller.AssignActionToMenuItem(ecaCut, TControlHandle()));
        // ID 70 is not registered, so the call has to fail although the control itself could be
        // bound.
        EXPECT_FALSE(Controller.AssignActionToControl(70, binder.ToolButton()));
        EXPECT_FALSE(Controller.AssignActionToSpeedButton(70, binder.SpeedButton()));
        EXPECT_FALSE(Controller.AssignActionToMenuItem(70, binder.MenuItem()));
        EXPECT_FALSE(Controller.AssignActionToControl(ecaCut, binder.Unknown()));
        EXPECT_FALSE(Controller.AssignActionToMenuItem(ecaCut, binder.Unknown()));
        // None of the refused calls may have bound anything on the way.
        EXPECT_TRUE(binder.Log.empty());
    }
    // Headless there is no binder, and nothing binds.
    int control = 0;
    EXPECT_FALSE(Controller.AssignActionToControl(ecaCut, TControlHandle(&control)));
}

TEST_F(ControllerPlatformActions, AToolButtonsPictureJoinsTheControllersImages)
{
    TFakeActionBinder binder;
    ASSERT_TRUE(Controller.AssignActionToControl(ecaCut, binder.ToolButton()));
    TAction* cut = Controller.GetActionList()->GetAction(0);
    EXPECT_EQ(cut->GetImageIndex(), 3);
    ASSERT_EQ(Controller.FImageList->Count(), 1);
    // The controller's list gets the very picture object of the bar, not a copy of it.
    EXPECT_EQ(Controller.FImageList->Get(0), binder.BarImages.Get(3));
    // A button without a picture binds and adds none.
    ASSERT_TRUE(Controller.AssignActionToControl(ecaPaste, binder.PlainButton()));
    EXPECT_EQ(Controller.GetActionList()->GetAction(1)->GetImageIndex(), -1);
    // Still the one picture from the tool button.
    EXPECT_EQ(Controller.FImageList->Count(), 1);
    EXPECT_THAT(binder.Log, ElementsAre("control ECA_CUT", "control ECA_PASTE"));
}

TEST_F(ControllerPlatformActions, SpeedButtonsWithAPictureShowNoCaption)
{
    TFakeActionBinder binder;
    EXPECT_TRUE(Controller.AssignActionToSpeedButton(ecaCut, binder.SpeedButton()));
    EXPECT_TRUE(Controller.AssignActionToSpeedButton(ecaPaste, binder.PlainButton()));
    // The caption is cleared after the binding, and only for the button that reported a glyph. The
    // plain button binds too but keeps its caption.
    EXPECT_THAT(binder.Log, ElementsAre("speed ECA_CUT", "clear speed", "speed ECA_PASTE"));
}

TEST_F(ControllerPlatformActions, AMenuItemHandsItsCheckingToTheAction)
{
    TFakeActionBinder binder;
    ASSERT_TRUE(Controller.AssignActionToMenuItem(ecaCut, binder.MenuItem()));
    const TAction* cut = Controller.GetActionList()->GetAction(0);
    // Group, self-checking and checked state come from what the binder filled in for the item; the
    // action was registered without any of them.
    EXPECT_EQ(cut->GetGroupIndex(), 2);
    EXPECT_TRUE(cut->GetAutoCheck());
    EXPECT_TRUE(cut->GetChecked());
    EXPECT_THAT(binder.Log, ElementsAre("menu ECA_CUT"));
}

TEST_F(ControllerPlatformActions, TheActionsGoWithTheController)
{
    // Held by pointer, so that the controller can be destroyed in the middle of the test while the
    // list of messages is still there to be read.
    auto controller = std::make_unique<TActionsController>(nullptr, nullptr);
    std::vector<std::string> heard;
    TAction* cut = controller->GetActionList()->GetAction(0);
    (void)cut->AddWatcher([&heard](TAction& action, Platform::Ui::TActionChange change) {
        // The name is read while the action is being destroyed, so it must still be intact when
        // the watchers are told.
        heard.push_back(
            Platform::UStringToUtf8(action.GetName())
            + (change == Platform::Ui::TActionChange::Destroyed ? " gone" : " changed"));
    });
    controller.reset();
    // A single entry shows that the action reported its end once and no other change before it.
    EXPECT_THAT(heard, ElementsAre("ECA_CUT gone"));
}

}  // namespace
