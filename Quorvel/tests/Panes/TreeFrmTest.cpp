/*
 * Runs the project tree pane over a project of two devices and checks its selection, menus, and
 * the commands that remove, duplicate, clone and add devices. Some tests call PerformAction on the
 * controller to run a whole command; others call BeginAction and ActionStateChanged on the pane to
 * watch one stage with a parameter object of their own. BeginAction's result decides whether a
 * command goes on. Questions and dialogs are modal, so their answers are arranged beforehand,
 * through the presenter or a zero timer. Results are read from shared recorders: the presenter's
 * requests, the project manager's calls, and the messages the application and main window got.
 */
#include "PaneFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <Quorvel/Panes/TreeFrm.h>
#include <Quorvel/WizardFrms/CloneStartFrame.h>
#include <Quorvel/WizardFrms/WizardStartFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

namespace {

using Quorvel_ns::TTreeFrm;
using testing::Contains;
using testing::ElementsAre;

// Identifiers under which a test announces a coming question and its answer to the presenter: this
// one for removing a device, the next for the conversion question.
constexpr std::uint32_t RemoveQuestion = 0x60020029;
constexpr std::uint32_t ConfirmText = 0x60020000;

/// A database whose language gives the conversion question a text of its own.
class TLanguageDatabase : public TNullHWInfoDB
{
public:
    // Every text but the one key comes back unchanged, so a question reading "Convert this
    // device?" proves that the pane asked the database.
    Platform::UString Translate(Platform::UStringView text) override
    {
        return text == u"MSGID_CONVERT_PV" ? Platform::UString(u"Convert this device?")
                                           : Platform::UString(text);
    }
};

// Both devices are in the project before the pane is created and told to show it.
class TreeFrmTest : public TPaneTest
{
protected:
    TreeFrmTest()
    {
        First = &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage Left");
        Second = &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage Right");
        Pane.reset(dynamic_cast<TTreeFrm*>(Quorvel_ns::FrameClass_TTreeFrm.Create(nullptr)));
        Pane->EnableFrame();
        // The argument works the other way round from what one may expect: false shows the
        // project, true empties the tree, as WithoutProjectTheTreeIsEmpty checks.
        Pane->SetProject(false);
        // Drops whatever the set-up logged, so a test sees the calls of its own commands.
        App.Log.Calls.clear();
    }
    // Ends the pane before the base fixture's objects that it works with.
    ~TreeFrmTest() override { Pane.reset(); }

    /// The start dialog, once it is shown, gets the fader number and module, then "Continue";
    /// with no fader number it is cancelled.
    static void AnswerStartDialog(int faderIndex, bool wideModule)
    {
        // The zero timer fires in the next event loop to run, which is the modal dialog's own
        // loop, so this must be called before the command that opens the dialog. The values are
        // captured by copy because this function has long returned by then. The timer fires once:
        // each dialog needs a call of its own.
        QTimer::singleShot(0, [faderIndex, wideModule] {
            auto* dialog =
                dynamic_cast<Quorvel_ns::TWizardStartFrm*>(QApplication::activeModalWidget());
            // Without the dialog there is nothing to click, so the failure is recorded and the
            // callback leaves before using the pointer.
            if (!dialog) {
                ADD_FAILURE() << "no start dialog";
                return;
            }
            if (faderIndex < 0) {
                QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
                return;
            }
            // A radio button takes clicks only on its mark and text.
            for (QAbstractButton* button :
                 {dialog->FaderNumbers->button(faderIndex),
                  static_cast<QAbstractButton*>(wideModule ? dialog->rbK7x6614
                                                           : dialog->rbK7x6610)})
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QTest::mouseClick(dialog->btnContinue, Qt::LeftButton);
        });
    }

    /// A parameter object of the pane's controller holding the objects.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    ParamsOf(std::vector<Bo_ns::IQXMEditObject*> objects)
    {
        auto params = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle{}, &Pane->GetController());
        // An empty list gives a parameter object without source objects, which the wizard, clone
        // and conversion tests use.
        for (Bo_ns::IQXMEditObject* object : objects)
            params->GetSrcObjects().Add(Bo_ns::TListObject(object));
        return params;
    }
    // Opening and closing the wait display both arrive as this one message. The opening one
    // carries a text in LParam; the closing one has WParam and LParam 0. One full cycle thus
    // counts as two messages.
    std::vector<Platform::TMessage> WaitMessages() const
    {
        return AppGot(Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS);
    }
    std::vector<std::string> MenuTexts(QMenu& menu)
    {
        // Brings the menu items in line with their actions before the texts are read.
        Binder.UpdateActionLists();
        std::vector<std::string> texts;
        // Separators become "-", while an entry without a text stays an empty string, so the two
        // can be told apart in the expected lists.
        for (QAction* item : menu.actions())
            texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return texts;
    }

    TTreeDevice* First = nullptr;
    TTreeDevice* Second = nullptr;
    std::unique_ptr<TTreeFrm> Pane;
};

// Separators count as entries. In the tree menu "Add K7/ZJ Config" is therefore at index 7, and
// index 8, checked at the end, is the entry with the empty text.
TEST_F(TreeFrmTest, TheMenusCarryTheControllersActionsInTheirOrder)
{
    Pane->SelectObjectInTree(First);
    EXPECT_THAT(MenuTexts(*Pane->PopupMenuTree),
                ElementsAre("Add K7/JF", "Add K7/HN", "-", "Duplicate Device", "Clone ...", "-",
                            "Add K7/PV Config", "Add K7/ZJ Config", "", "-",
                            "Add Third Party Device", "Delete Device", "-"));
    EXPECT_THAT(MenuTexts(*Pane->PopupMenuAdd),
                ElementsAre("Add K7/JF", "Add K7/HN", "-", "Add K7/PV Config", "Add K7/ZJ Config",
                            "-", "Add Third Party Device", "-", "Duplicate Device", "Clone ..."));
    EXPECT_EQ(Pane->RemoveBtn->text(), QStringLiteral("Delete Device"));
    EXPECT_EQ(Pane->AddBtn->text(), QStringLiteral("Add ..."));
    EXPECT_EQ(Pane->AddBtn->size(), QSize(87, 25));
    EXPECT_EQ(Pane->BottomPanel->height(), 34);
    // The controller offers no extended feature mode: its entry cannot be chosen.
    EXPECT_FALSE(Pane->PopupMenuTree->actions()[8]->isEnabled());
}

TEST_F(TreeFrmTest, RemoveAsksWithTheObjectsNameAndRunsOnlyOnOK)
{
    Pane->SelectObjectInTree(First);
    // The answer has to be announced before PerformAction, which asks the question inside the
    // call. Cancel makes the command return false and leaves both devices in the project.
    Presenter.Expect(RemoveQuestion, Platform::Ui::MessageAnswerCancel);
    EXPECT_FALSE(Pane->GetController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Project.Owned.Size(), 2u);
    EXPECT_THAT(
        Shown(),
        ElementsAre("Do you really want to remove \"Stage Left\" from project configuration?"));

    Presenter.Expect(RemoveQuestion, Platform::Ui::MessageAnswerOK);
    EXPECT_TRUE(Pane->GetController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Project.Owned.Size(), 1u);
    // The presenter keeps its requests over the whole test: one cancelled plus one accepted
    // question makes two.
    EXPECT_EQ(Presenter.Requests().size(), 2u);
    // Removing opens no wait display.
    EXPECT_TRUE(WaitMessages().empty());
}

TEST_F(TreeFrmTest, RemoveOfAnythingButOneProjectObjectIsRefusedSilently)
{
    TTestController other(nullptr, nullptr);
    // No object, two devices at once, and an edit object that is not part of the project. The call
    // after the loop adds the case of no parameter object at all.
    const std::vector<std::vector<Bo_ns::IQXMEditObject*>> cases = {{}, {First, Second}, {&other}};
    for (const auto& objects : cases) {
        auto params = ParamsOf(objects);
        EXPECT_FALSE(Pane->BeginAction(&Pane->GetController(), Qxm_ctrls::ecaDelete, params.get()));
    }
    EXPECT_FALSE(Pane->BeginAction(&Pane->GetController(), Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_TRUE(Presenter.Requests().empty());
}

TEST_F(TreeFrmTest, TheWizardCommandCancelledInItsStartDialogRunsNothingAndOpensNoWaitDisplay)
{
    auto params = ParamsOf({});
    // The negative index makes the helper click Cancel.
    AnswerStartDialog(-1, false);
    EXPECT_FALSE(Pane->BeginAction(&Pane->GetController(), 103, params.get()));
    for (const char16_t* name : {u"FaderType", u"FaderCount"})
        EXPECT_EQ(params->GetParamData(name).GetVarType(), Platform::VT_EMPTY);
    // Both notifications are delivered although the command never began. The pane must not send a
    // closing message for a display it did not open.
    Pane->ActionStateChanged(&Pane->GetController(), params.get(), Qxm_ctrls::eatActionStopped,
                             103);
    Pane->ActionStateChanged(&Pane->GetController(), params.get(), Qxm_ctrls::eatActionDone, 103);
    EXPECT_TRUE(WaitMessages().empty());
    EXPECT_TRUE(App.ProjectManager.Calls.empty());
    EXPECT_TRUE(Presenter.Requests().empty());
}

// Checks the command in two ways: first BeginAction alone, to see which values the dialog leaves
// in the parameters, then the whole command through the controller.
TEST_F(TreeFrmTest, TheWizardCommandAddsAPVDeviceWithTheStartDialogsChoice)
{
    auto params = ParamsOf({});
    AnswerStartDialog(2, true);
    ASSERT_TRUE(Pane->BeginAction(&Pane->GetController(), 103, params.get()));
    // The button with index 2 stands for 12 faders, and the rbK7x6614 choice gives the type 6615.
    // The expected numbers are the dialog's results, not the index or the number in the button's
    // name.
    EXPECT_EQ(params->GetParam<std::uint32_t>(u"FaderCount"), 12u);
    EXPECT_EQ(params->GetParam<std::uint32_t>(u"FaderType"), 6615u);
    Pane->ActionStateChanged(&Pane->GetController(), params.get(), Qxm_ctrls::eatActionDone, 103);

    // Through the controller the project manager is asked for a device of kind 8.
    App.ProjectManager.OnAddDevice = [this](std::int32_t kind) -> Qvd_ns::IBaseDevice* {
        // Adds a real device to the project and returns it, so the command has a result and
        // succeeds.
        return &AddDevice(kind, u"PV");
    };
    // The controller's run opens the start dialog again, and the earlier timer is used up.
    AnswerStartDialog(0, false);
    EXPECT_TRUE(Pane->GetController().PerformAction(103, nullptr));
    // Looks for this one call and leaves room for others recorded around it.
    EXPECT_THAT(App.ProjectManager.Calls, Contains("AddDevice(8)"));
}

TEST_F(TreeFrmTest, ExtendedFeatureModeAsksTheDatabasesQuestion)
{
    TLanguageDatabase database;
    // The database is local to this test, so the pointer is set back to null at the end, before
    // the object goes out of scope.
    App.FakeQVBase.HWInfoDB = &database;
    auto params = ParamsOf({});
    // Each answer serves one question. No makes BeginAction return false, and the same call
    // answered with Yes returns true.
    Presenter.Expect(ConfirmText, Platform::Ui::MessageAnswerNo);
    EXPECT_FALSE(Pane->BeginAction(&Pane->GetController(), TTreeFrm::ActionExtendedFeatureMode,
                                   params.get()));
    Presenter.Expect(ConfirmText, Platform::Ui::MessageAnswerYes);
    EXPECT_TRUE(Pane->BeginAction(&Pane->GetController(), TTreeFrm::ActionExtendedFeatureMode,
                                  params.get()));
    EXPECT_THAT(Shown(), ElementsAre("Convert this device?", "Convert this device?"));
    // The letters show which answers the question offered: Yes and No.
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"YN");
    App.FakeQVBase.HWInfoDB = nullptr;
}

TEST_F(TreeFrmTest, CloneRunsWithoutDialogOnlyWithoutASelectedDevice)
{
    auto params = ParamsOf({});
    (void)Pane->GetController().ClearSelection(true);
    // No timer is set for this call, because no dialog may open here: nothing would close it and
    // the test would hang.
    EXPECT_TRUE(Pane->BeginAction(&Pane->GetController(), 108, params.get()));
    // With a device the count comes from the clone dialog; cancelled, nothing runs.
    Pane->SelectObjectInTree(First);
    // Set before BeginAction, since that call does not return until the dialog is closed.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<Quorvel_ns::TCloneStartFrm*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no clone dialog";
            return;
        }
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(Pane->BeginAction(&Pane->GetController(), 108, params.get()));
    EXPECT_TRUE(Presenter.Requests().empty());
    EXPECT_TRUE(WaitMessages().empty());
}

TEST_F(TreeFrmTest, TheCloneDialogsChoiceGoesToTheAction)
{
    auto params = ParamsOf({});
    Pane->SelectObjectInTree(Second);
    std::uint32_t preset = 0;
    // Capturing by reference works here because the callback runs inside BeginAction, while preset
    // is still in scope.
    QTimer::singleShot(0, [&preset] {
        auto* dialog = dynamic_cast<Quorvel_ns::TCloneStartFrm*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->GetCloneConfig()) {
            ADD_FAILURE() << "no clone dialog";
            return;
        }
        // The draft is read before the click, as long as the dialog is certain to be there.
        preset = dialog->GetCloneConfig()->GetPropValue<std::uint32_t>(u"Draft", false);
        QTest::mouseClick(dialog->btnContinue, Qt::LeftButton);
    });
    ASSERT_TRUE(Pane->BeginAction(&Pane->GetController(), 108, params.get()));
    // The tree's stand-in devices have no item id of their own, so the preset is the empty
    // draft; what the dialog held is what the action gets.
    EXPECT_EQ(params->GetParam<std::uint32_t>(u"Draft"), preset);
    // Nothing was entered in the dialog, so the count is the one it starts with.
    EXPECT_EQ(params->GetParam<std::uint32_t>(u"NumberOfDevices"), 1u);
}

TEST_F(TreeFrmTest, DuplicateShowsTheWaitDisplayUntilDoneWithTheActionFlag)
{
    // Stands in for the project manager's work: it adds a third device and returns it, which the
    // command takes as success.
    App.ProjectManager.OnDuplicateDevice = [this](Qvd_ns::IBaseDevice*) -> Qvd_ns::IBaseDevice* {
        return &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage Left (2)");
    };
    Pane->SelectObjectInTree(First);
    EXPECT_TRUE(Pane->GetController().PerformAction(107, nullptr));
    const auto waits = WaitMessages();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].Msg, Platform::WM_USER + 301);
    // The opening message is told from the closing one by this value: 0x10000 against 0.
    EXPECT_EQ(waits[0].WParam, 0x10000u);
    ASSERT_NE(waits[0].LParam, 0);
    // The message carries the address of the text, not a copy. The test reads it after the command
    // has ended, so the pane must keep the text alive beyond the closing of the display.
    EXPECT_EQ(Platform::UString(reinterpret_cast<const char16_t*>(waits[0].LParam)),
              u"Duplicating Device ...");
    EXPECT_EQ(waits[1].WParam, 0u);
    EXPECT_EQ(waits[1].LParam, 0);
    // The flag is set before the device is duplicated and taken back afterwards, so the three
    // calls have to come in exactly this order.
    EXPECT_THAT(App.ProjectManager.Calls,
                ElementsAre("SetActionFlag(1)", "DuplicateDevice", "SetActionFlag(0)"));
    EXPECT_FALSE(Pane->IsWaitDisplayOpen());
    EXPECT_EQ(Project.Owned.Size(), 3u);
}

// No OnDuplicateDevice hook is set, so the command fails. The closing message and the reset of the
// action flag must come all the same, or the display would stay open after a failure.
TEST_F(TreeFrmTest, AFailedDuplicateClosesTheWaitDisplayWhenDone)
{
    // Without a result from the project manager the command fails.
    Pane->SelectObjectInTree(First);
    EXPECT_FALSE(Pane->GetController().PerformAction(107, nullptr));
    const auto waits = WaitMessages();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1].WParam, 0u);
    EXPECT_THAT(App.ProjectManager.Calls,
                ElementsAre("SetActionFlag(1)", "DuplicateDevice", "SetActionFlag(0)"));
}

TEST_F(TreeFrmTest, NotificationsOfOtherControllersAreIgnored)
{
    auto params = ParamsOf({First});
    // Beginning the command directly opens the display and leaves it open, because no controller
    // sends the closing notification.
    ASSERT_TRUE(Pane->BeginAction(&Pane->GetController(), 107, params.get()));
    ASSERT_TRUE(Pane->IsWaitDisplayOpen());
    TTestController other(nullptr, nullptr);
    // Same parameters and command as the pane's own, but from another controller: the display
    // stays open and the message count stays at 1. The pane's own controller then closes it, which
    // makes 2.
    for (Qxm_ctrls::TQXMECActionState state :
         {Qxm_ctrls::eatActionSucceded, Qxm_ctrls::eatActionDone})
        Pane->ActionStateChanged(&other, params.get(), state, 107);
    EXPECT_TRUE(Pane->IsWaitDisplayOpen());
    EXPECT_EQ(WaitMessages().size(), 1u);
    Pane->ActionStateChanged(&Pane->GetController(), params.get(), Qxm_ctrls::eatActionDone, 107);
    EXPECT_FALSE(Pane->IsWaitDisplayOpen());
    // A second done of the same command closes nothing again.
    Pane->ActionStateChanged(&Pane->GetController(), params.get(), Qxm_ctrls::eatActionDone, 107);
    EXPECT_EQ(WaitMessages().size(), 2u);
}

TEST_F(TreeFrmTest, ASelectionTellsTheMainWindowToShowTheObject)
{
    // The set-up may already have selected something, so the test compares with the count before
    // its own selection and looks at the last message.
    const std::size_t before = MainFormGot(Platform::WM_USER + 110).size();
    Pane->SelectObjectInTree(Second);
    const auto shown = MainFormGot(Qvd_ns::QXM_WM_QVMAIN_SHOW_NAVIGATED);
    ASSERT_GT(shown.size(), before);
    EXPECT_EQ(shown.back().WParam, 0u);
    EXPECT_EQ(shown.back().LParam, 0);
    // Both sides are brought to the same base class first, since pointers to different bases of
    // one object cannot be compared directly.
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(Pane->GetController().GetFirstSelected()),
              static_cast<Bo_ns::IBlockObject*>(Second));
}

// The item belongs to the device but has no row in this tree. Asking for it must clear the earlier
// selection of First, not keep it; asking for null does the same.
TEST_F(TreeFrmTest, AnObjectTheTreeDoesNotListLeavesNothingSelected)
{
    Pane->SelectObjectInTree(First);
    auto* item = dynamic_cast<TTreeItem*>(First->Items.Insert(Bo_ns::END));
    ASSERT_NE(item, nullptr);
    Pane->SelectObjectInTree(item);
    EXPECT_EQ(Pane->GetController().GetSelectedCount(), 0u);
    Pane->SelectObjectInTree(nullptr);
    EXPECT_EQ(Pane->GetController().GetSelectedCount(), 0u);
}

// Switches the project off and on again: without it the controller has no context and the tree no
// rows, and afterwards the context is the project itself.
TEST_F(TreeFrmTest, WithoutProjectTheTreeIsEmpty)
{
    Pane->SetProject(true);
    EXPECT_EQ(Pane->GetController().GetContext(), nullptr);
    EXPECT_EQ(Pane->VST_ProjectNav->RootNodeCount(), 0u);
    Pane->SetProject(false);
    EXPECT_EQ(Pane->GetController().GetContext(), static_cast<Bo_ns::IBlockObject*>(&Project));
}

TEST_F(TreeFrmTest, LooksAsTheProjectShowsIt)
{
    Pane->resize(240, 300);
    Pane->SelectObjectInTree(Second);
    Pane->show();
    WaitForFrame(*Pane);
    // The crop keeps the compared picture at 240 by 300 even if the layout gives the pane more
    // room.
    ExpectMatchesGolden(GrabImage(*Pane).copy(0, 0, 240, 300), "tree_frm_project");
}

}  // namespace

}  // namespace Testing
