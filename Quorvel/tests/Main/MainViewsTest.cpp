/*
 * Drives the main window's actions by name or by handler and checks what follows: enabled states,
 * panes, tool windows, messages and written files. Before each fixture test a fixed clock and
 * queued file dialogs are installed, the window is rebuilt, and a family device is added and
 * selected, so a test starts with that device as the selection. Tests then change the selection or
 * the device's state, run an action, and read the outcome from the window, the device, the dialog
 * queue or a scripted presenter. The clock and the dialogs are set through global hooks, which the
 * fixture's destructor resets, and a test that swaps the clock or registers a tool window undoes
 * that itself.
 */
#include "MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Gauge/CGauge.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/FileDialogs.h>
#include <PlatformQt/QtText.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Io/IOOptionsFrm.h>
#include <Quorvel/Frames/Tft/TFTCfgCtnFrm.h>
#include <Quorvel/Frames/Tft/TFTConfigFrame.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Quorvel/Panes/ProcessingFrm.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Quorvel/Viewers/GLProto_u.h>
#include <Quorvel/Viewers/LogicForm.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Quorvel/Viewers/XMLViewFrm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

// Named, so that a unity batch with the other window tests keeps their helpers apart.
namespace MainViewsTests {
namespace {

using Platform::UString;
using Qvd_ns::IBaseDevice;

// The presenter's answer that lets a confirmation go ahead; the test of a declined confirmation
// answers 7 instead.
constexpr std::int32_t Yes = 6;
// The message id the presenter must see when an export cannot write its file.
constexpr std::uint32_t WriteFailed = 0xA1020009;

/// Save and open dialogs that answer from a queue (empty: cancelled), each answer a file name
/// and the filter entry the user chose; they keep what each dialog was given.
class TQueuedDialogs : public Platform::Ui::IFileDialogs
{
public:
    struct TAnswer
    {
        UString FileName;
        // Filter entries count from 1: the ID export tests use 1 for the plain list, 2 for the
        // extended one and 3 for an entry the export refuses.
        std::int32_t FilterIndex = 1;
    };
    // Taken from the front, one per executed dialog, so a test that opens two dialogs pushes its
    // answers in the order in which it runs the actions.
    std::deque<TAnswer> Answers;
    // Cancelled dialogs leave an entry too, so the size counts the dialogs that were run and an
    // empty list proves that none was.
    std::vector<UString> Shown;

    // One class answers both kinds of dialog; this return compiles because a save dialog converts
    // to an open dialog.
    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override
    {
        return std::make_unique<TDialog>(*this);
    }
    std::unique_ptr<Platform::Ui::TSaveDialog> CreateSaveDialog() override
    {
        return std::make_unique<TDialog>(*this);
    }

private:
    // Holds a reference to the queue, not a copy, so the queue must be alive whenever Execute
    // runs.
    class TDialog : public Platform::Ui::TSaveDialog
    {
    public:
        explicit TDialog(TQueuedDialogs& owner)
            : FOwner(owner)
        {}
        bool Execute() override
        {
            // Recorded before an answer overwrites the name, so Shown holds what the window had
            // preset, such as "*.qtx" for the TFT import.
            FOwner.Shown.push_back(FileName);
            // With nothing queued the name and the filter stay as the window set them, so a test
            // can look at what was offered without choosing a file.
            if (FOwner.Answers.empty())
                return false;
            FileName = FOwner.Answers.front().FileName;
            FilterIndex = FOwner.Answers.front().FilterIndex;
            FOwner.Answers.pop_front();
            return true;
        }

    private:
        TQueuedDialogs& FOwner;
    };
};

// Wall time stands still, so what is stamped with it is the same in each run, while monotonic time
// runs on and lets waits and timeouts end.
class TFixedWallClock : public Platform::ITimeSource
{
public:
    std::int64_t MonotonicNs() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Seconds scaled to microseconds. The LL suffix makes this a 64-bit product; the result, about
    // 1.8e15, does not fit in 32 bits.
    std::int64_t WallClockUs() override { return 1767225600LL * 1'000'000; }
};

/// Never destroyed: a worker of the client may still read the clock while a test ends.
TFixedWallClock& FixedWallClock()
{
    // Built at the first call and shared by the later ones, so a test that has swapped the clock
    // can put the very same instance back.
    static TFixedWallClock* const clock = new TFixedWallClock;
    return *clock;
}

// Binary mode keeps line ends untouched, so two exports can be compared byte for byte. A file that
// cannot be opened gives an empty string, so two missing files would compare equal; callers
// therefore also check that a file exists or has content.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MainViewsTest : public Testing::TMainWindowTest
{
protected:
    MainViewsTest()
    {
        // Set before the window is rebuilt, so that the window, its project and the device are
        // made under the fixed time.
        Platform::SetTimeSource(&FixedWallClock());
        Platform::Ui::SetFileDialogs(&Dialogs);
        // The window takes its dialogs when it is made.
        Form.reset();
        // The old window is released first because an assignment alone would build the new one
        // while the old one was still alive.
        Form = std::make_unique<Quorvel_ns::TQVMainForm>(*Startup);
        Start();
        Device = Manager()->AddDevice(IBaseDevice::KindFamily);
        // A fatal assertion cannot be used in a constructor, so a failed add is only recorded
        // here; the selection below copes with the null and then leaves nothing selected.
        EXPECT_NE(Device, nullptr);
        // SendMessage returns after the message is handled, so the application has taken in the
        // new device before it is looked up in the tree. Tests that add a device or a TFT view
        // send the same two codes before they select it.
        for (const Platform::WPARAM code : {1, 3})
            (void)Platform::SendMessage(App()->GetHandle(),
                                        Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, code, 0);
        Select(Device ? Device->AsQVO()->AsBO() : nullptr);
    }
    ~MainViewsTest() override
    {
        // The restriction and the transfer flag are taken back here, so a test may set them and
        // stop early at a failed assertion. The checks cover a start that left no manager or
        // client.
        if (Manager())
            (void)Manager()->SetRestricted(false);
        if (Client())
            Client()->SetTransferActive(false);
        // The hook points to the member Dialogs, which is destroyed right after this body, so it
        // has to be withdrawn first.
        Platform::Ui::SetFileDialogs(nullptr);
        Platform::SetTimeSource(nullptr);
    }

    Quorvel_ns::TQV5App* App() const { return Form->GetQV5App(); }
    // Gives null without an application and also when its manager is of another class.
    Qvd_ns::TQVProjectManager* Manager() const
    {
        return App() ? dynamic_cast<Qvd_ns::TQVProjectManager*>(App()->GetProjManager()) : nullptr;
    }
    Qxmcc_ns::TQXMCommunicationClient* Client() const
    {
        return App() ? dynamic_cast<Qxmcc_ns::TQXMCommunicationClient*>(
                   App()->GetCommunicationClient())
                     : nullptr;
    }
    // The tree is rebuilt first, so that an object added since the last selection can be found in
    // it, and the old selection is cleared before the new one is set. Null leaves nothing
    // selected. The assertions return from this method only: a failed selection is recorded, but
    // the calling test goes on.
    void Select(Bo_ns::IBlockObject* object)
    {
        auto* tree = dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(App()->GetTreeController());
        ASSERT_NE(tree, nullptr);
        tree->RebuildKeepSelection();
        tree->ClearSelectedBO();
        if (object) {
            ASSERT_TRUE(tree->SetSelectedBO(object));
        }
    }
    bool Enabled(const char16_t* name)
    {
        // Updated before the read, so that the answer reflects what the test changed just before,
        // such as the selection or the transfer flag.
        Form->GetActionList().Update();
        return Form->FindAction(name)->GetEnabled();
    }
    /// Runs the action with the message dialogs on, answered by the presenter.
    void Run(const char16_t* name)
    {
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        Form->FindAction(name)->Execute();
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    }
    // Folder and name are joined without a separator, so the folder's text has to end in one.
    static std::string Path(const std::string& name) { return Testing::TestFolder() + name; }
    static UString UPath(const std::string& name) { return Platform::Utf8ToUString(Path(name)); }
    // Found by object name among the window's descendants; null if there is no such child.
    Quorvel_ns::TProcessingFrm* Pane() const
    {
        return Form->findChild<Quorvel_ns::TProcessingFrm*>(QStringLiteral("ProcessingFrm"));
    }

    TQueuedDialogs Dialogs;
    // Not owned here: the fixture never deletes it. Null if the constructor could not add a
    // device.
    IBaseDevice* Device = nullptr;
};

// --- The action list ---

TEST_F(MainViewsTest, TheNoSaveFlagTurnsOffTheProjectFileActionsOnly)
{
    const char16_t* saves[] = {u"FileNew", u"FileOpen", u"FileSave", u"FileSaveAs",
                               u"FileSaveCopyAs"};
    for (const char16_t* name : saves)
        EXPECT_TRUE(Enabled(name)) << Platform::UStringToUtf8(name);
    // Passes if the call reports true or if the restriction was on already; either way it is on
    // for the checks below.
    ASSERT_TRUE(Manager()->SetRestricted(true) || Manager()->IsRestricted());
    for (const char16_t* name : saves)
        EXPECT_FALSE(Enabled(name)) << Platform::UStringToUtf8(name);
    EXPECT_TRUE(Enabled(u"FileReplaceDevice"));
    EXPECT_TRUE(Enabled(u"ExportIDsActn"));
    // With the same selection and no restriction this action is on, as the next test shows, so the
    // restriction alone turns it off. The load to the device also depends on the fitting's state.
    EXPECT_FALSE(Enabled(u"TransferLoadFromDevice"));
    EXPECT_FALSE(Enabled(u"TransferLoadToDevice"));
}

TEST_F(MainViewsTest, TheDeviceActionsFollowTheSelectedDevice)
{
    EXPECT_TRUE(Enabled(u"FileReplaceDevice"));
    EXPECT_TRUE(Enabled(u"TransferLoadFromDevice"));
    // The expected value comes from the device itself, since a family device may or may not carry
    // a TFT scheme.
    EXPECT_EQ(Enabled(u"FileTFTExport"), Device->GetTFTScheme() != nullptr);
    EXPECT_TRUE(Enabled(u"FittingReportActn"));
    Select(ProjectRoot());
    // The project root is not a device, so the actions found enabled above have to go off with
    // this selection.
    for (const char16_t* name :
         {u"FileReplaceDevice", u"ExportIDsActn", u"FileExportDevice", u"TransferLoadToDevice",
          u"TransferLoadFromDevice", u"FileTFTExport", u"FileTFTImport", u"FittingReportActn"})
        EXPECT_FALSE(Enabled(name)) << Platform::UStringToUtf8(name);
}

TEST_F(MainViewsTest, TheFittingReportShowsTheSelectedDevice)
{
    auto form = std::make_unique<Quorvel_ns::TFittingForm>();
    // Registered under the name in advance, so the action shows this form and the test can inspect
    // it afterwards.
    Quorvel_ns::SetToolWindow(u"TFittingForm", form.get());
    Run(u"FittingReportActn");
    EXPECT_TRUE(form->isVisible());
    Qvd_ns::IFittingProcessor* processor = form->GetFrame()->GetProcessor();
    ASSERT_NE(processor, nullptr);
    // The tree has one root row more than there are DSPs: 4 DSPs give 5 rows.
    EXPECT_EQ(form->GetFrame()->VSTFit->RootNodeCount(), processor->GetDSPs()->Size() + 1);
    EXPECT_EQ(form->GetFrame()->VSTFit->ColumnText(6), u"PMEM") << "a family device";
    // Taken out before the form goes out of scope, so that the registry is not left with a pointer
    // to a destroyed window.
    Quorvel_ns::SetToolWindow(u"TFittingForm", nullptr);
}

TEST_F(MainViewsTest, ARunningTransferTurnsOffTheLoadToTheDevice)
{
    (void)Device->DoUpdateHWFitting(0);
    // The fitting may end either way for this device, so the test does not demand success, only
    // that both actions follow the result.
    const bool fitted = Device->GetHWFittingState() == IBaseDevice::FittingDone;
    EXPECT_EQ(Enabled(u"TransferLoadToDevice"), fitted);
    EXPECT_EQ(Enabled(u"FileExportDevice"), fitted);
    ASSERT_NE(Client(), nullptr);
    // From here on both actions must be off whatever the fitting gave. The fixture's destructor
    // clears the flag again.
    Client()->SetTransferActive(true);
    EXPECT_FALSE(Enabled(u"TransferLoadToDevice"));
    EXPECT_FALSE(Enabled(u"FileExportDevice"));
}

TEST_F(MainViewsTest, TheWizardModeIsSwitchedOffForAFamilyDeviceOnly)
{
    ASSERT_TRUE(Device->SetWizType(2) || Device->GetWizType() == 2);
    EXPECT_TRUE(Enabled(u"actnStartWizardMode"));
    Form->FindAction(u"actnStartWizardMode")->Execute();
    EXPECT_EQ(Device->GetWizType(), 0);
    EXPECT_FALSE(Enabled(u"actnStartWizardMode"));
    (void)Device->SetWizType(2);
    // The wizard type was just set back to 2, so only the change of selection can turn the action
    // off here.
    Select(ProjectRoot());
    EXPECT_FALSE(Enabled(u"actnStartWizardMode"));
}

// --- The fitting bars ---

TEST_F(MainViewsTest, TheProcessingPaneShowsForAFamilyDeviceWithoutWizTypeOne)
{
    Form->UpdateFittingBars(false);
    // isHidden reads the panel's own state and so works while the window is not on screen, where
    // isVisible would be false.
    EXPECT_FALSE(Form->GetPanel(u"PanelResources")->isHidden());
    (void)Device->SetWizType(1);
    Form->UpdateFittingBars(false);
    EXPECT_TRUE(Form->GetPanel(u"PanelResources")->isHidden());
    (void)Device->SetWizType(0);
    // The type is back at 0 before the selection moves, so the last hiding comes from the missing
    // device and not from the type 1 of the case before.
    Select(ProjectRoot());
    Form->UpdateFittingBars(false);
    EXPECT_TRUE(Form->GetPanel(u"PanelResources")->isHidden());
}

TEST_F(MainViewsTest, TheGaugeShowsTheFittingsOutcome)
{
    ASSERT_NE(Pane(), nullptr);
    (void)Device->DoUpdateHWFitting(0);
    const std::int32_t state = Device->GetHWFittingState();
    Form->UpdateFittingBars(true);
    EXPECT_EQ(Pane()->DSPBar->BackColor(), Platform::Ui::clBtnFace);
    // State 3 has one fixed look: a full bar in 0x7171FF and an error text. Only the text's first
    // line is compared; what follows the line break is left open.
    if (state == 3) {
        EXPECT_EQ(Pane()->DSPBar->Progress(), 100);
        EXPECT_EQ(Pane()->DSPBar->ForeColor(), 0x7171FFu);
        EXPECT_TRUE(Pane()->lblFittingErr->text().startsWith(
            QStringLiteral("Hardware design incomplete\n")));
    } else {
        ASSERT_EQ(state, IBaseDevice::FittingDone);
        EXPECT_TRUE(Pane()->lblFittingErr->text().isEmpty());
        const bool blue = Pane()->DSPBar->ForeColor() == 0xFFBE9Bu;
        const bool red = Pane()->DSPBar->ForeColor() == 0x7171FFu;
        // Two looks are accepted for a finished fitting: blue with a progress from 0 to 100, or
        // red with a full bar. Red at 80 would fail.
        EXPECT_TRUE(blue || (red && Pane()->DSPBar->Progress() == 100));
        if (blue) {
            EXPECT_GE(Pane()->DSPBar->Progress(), 0);
            EXPECT_LE(Pane()->DSPBar->Progress(), 100);
        }
    }
}

TEST_F(MainViewsTest, TheFittedDevicesPaneLooksAsTheUserSeesIt)
{
    (void)Device->DoUpdateHWFitting(0);
    // The golden image shows a finished fitting, so another state stops the test before the
    // comparison.
    ASSERT_EQ(Device->GetHWFittingState(), IBaseDevice::FittingDone);
    // A fixed size gives the panel the same layout in each run, which the image comparison needs.
    Form->resize(1000, 700);
    Form->show();
    Form->UpdateFittingBars(true);
    Testing::WaitForFrame(*Form);
    QWidget* panel = Form->GetPanel(u"PanelResources");
    ASSERT_FALSE(panel->isHidden());
    Testing::ExpectMatchesGolden(*panel, "main_fitting_bars");
    Form->hide();
}

// --- Expert tools ---

TEST_F(MainViewsTest, CompressingWithoutADeviceTellsSo)
{
    Select(ProjectRoot());
    Testing::TScriptedPresenter presenter;
    // The question comes before the device is looked for, so both messages appear, in this order,
    // even with no device selected.
    presenter.Expect(Qvlogic_ns::QV5_MSG_EXPERIMENTAL_FUNCTION, Yes);
    presenter.Expect(Qvlogic_ns::QV5_MSG_INFO_TEXT, 1);
    Run(u"CompressLogicSpace");
    ASSERT_EQ(presenter.Requests().size(), 2u);
    EXPECT_EQ(presenter.Requests()[1].Text, UString(u"no device selected!"));
}

TEST_F(MainViewsTest, CompressingIsNotRunWithoutAYes)
{
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_EXPERIMENTAL_FUNCTION, 7);
    Run(u"CompressLogicSpace");
    // A device is selected here, so the single request shows that the declined question ended the
    // action; going on could have brought more messages.
    EXPECT_EQ(presenter.Requests().size(), 1u);
}

TEST_F(MainViewsTest, TheXMLViewShowsTheProjectAndLeavesItsWordAsItWas)
{
    // Read before the action, as the value that must be found again once the view has been shown.
    const std::uint16_t word = App()->GetActiveProject()->GetIOWord();
    Form->FindAction(u"ShowXML")->Execute();
    Quorvel_ns::TXMLViewFrm* view = Form->GetXMLViewFrm();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object, ProjectRoot());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(App()->GetActiveProject()->GetIOWord(), word);
    Form->FindAction(u"ShowXML")->Execute();
    // A second run finds the window of the first one instead of making another.
    EXPECT_EQ(Form->GetXMLViewFrm(), view);
    view->close();
}

TEST_F(MainViewsTest, TheGlobalLogicMonitorIsMadeOnceAndShownAgain)
{
    Form->FindAction(u"GLProtoAction")->Execute();
    Quorvel_ns::TGLProtoForm* monitor = Form->GetGLProtoForm();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    // As a child of the main window the monitor is deleted with it, so the test only closes it.
    EXPECT_EQ(monitor->parentWidget(), Form.get());
    monitor->close();
    EXPECT_FALSE(monitor->isVisible());
    Form->FindAction(u"GLProtoAction")->Execute();
    // The same pointer comes back because closing hides the form without destroying it.
    EXPECT_EQ(Form->GetGLProtoForm(), monitor);
    EXPECT_TRUE(monitor->isVisible());
    monitor->close();
}

TEST_F(MainViewsTest, TheLogicViewIsMadeOnceByWatchesAndShownAgain)
{
    Form->FindAction(u"LogicWatches")->Execute();
    auto* view = dynamic_cast<Quorvel_ns::TLogicFrm*>(Quorvel_ns::FindToolWindow(u"TLogicFrm"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->parentWidget(), Form.get());
    EXPECT_EQ(view->GetSets().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    view->close();
    EXPECT_FALSE(view->isVisible());
    // Closing must switch the controller off as well as hide the form; otherwise a view nobody
    // sees would stay in edit mode.
    EXPECT_EQ(view->GetSets().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    Form->FindAction(u"LogicWatches")->Execute();
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TLogicFrm"), view);
    EXPECT_TRUE(view->isVisible());
    view->close();
}

TEST_F(MainViewsTest, TheIDViewOfTheProgramsStartIsShownAndKeepsItsPage)
{
    auto* view = new Quorvel_ns::TLogicIDsViewFrm(nullptr);
    Quorvel_ns::SetToolWindow(u"TLogicIDsViewFrm", view);
    // Minimized on purpose: the action has to restore the window, not just find it and call it
    // visible.
    view->showMinimized();
    Form->FindAction(u"ShowLogicIDs")->Execute();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isMinimized());
    // The main window's refresh names no page: the project is taken, nothing is rebuilt.
    EXPECT_EQ(view->Project, App()->GetActiveProject());
    EXPECT_TRUE(view->GetData().LogicRanges.empty());
    Quorvel_ns::FreeToolWindows();
}

// --- The about box ---

TEST(MainViewsRules, TheRevisionLetterFollowsTheVersionsLowestByte)
{
    // The lowest byte picks the letter: 0x08020001 ends in 01 and gives B, 0x08020000 ends in 00
    // and gives A. A version that is 0 as a whole gives an empty text, not A.
    EXPECT_EQ(Quorvel_ns::TQVMainForm::RevisionText(0x08020001), UString(u"Revision B"));
    EXPECT_EQ(Quorvel_ns::TQVMainForm::RevisionText(0x08020000), UString(u"Revision A"));
    EXPECT_EQ(Quorvel_ns::TQVMainForm::RevisionText(0), UString());
}

TEST_F(MainViewsTest, TheAboutBoxGetsTheBuildsTimeAndTheRevision)
{
    UString date;
    UString time;
    UString revision;
    // The texts are copied out because the parameters are references that need not outlive the
    // call. The checks come after Execute, when the callback has run.
    Form->OnShowAbout = [&](const UString& d, const UString& t, const UString& r, std::int32_t) {
        date = d;
        time = t;
        revision = r;
    };
    Form->FindAction(u"HelpAbout")->Execute();
    // Only the lengths are checked, since the build's date and time differ from one build to the
    // next.
    EXPECT_EQ(date.size(), 10u);
    EXPECT_EQ(time.size(), 8u);
    EXPECT_EQ(revision, Quorvel_ns::TQVMainForm::RevisionText(App()->GetVersion()));
}

// --- The project diary ---

TEST_F(MainViewsTest, TheDiaryIsShownInsideOneUndoStep)
{
    Bo_ns::IUndoManager* undo = App()->GetActiveProject()->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    int shown = 0;
    bool open = false;
    Form->OnShowDiary = [&](QDialog& window) {
        ++shown;
        // Read while the diary is being shown: an undo manager that is not idle at this moment has
        // a step open.
        open = !undo->IsIdle();
        EXPECT_NE(dynamic_cast<Quorvel_ns::THistoryFrm*>(&window), nullptr);
    };
    Form->FindAction(u"ActnShowHistory")->Execute();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(open);
    EXPECT_TRUE(undo->IsIdle());
}

TEST_F(MainViewsTest, TheDiarysStepClosesAlsoWhenTheWindowThrows)
{
    Bo_ns::IUndoManager* undo = App()->GetActiveProject()->GetUndoManager();
    Form->OnShowDiary = [](QDialog&) { throw std::runtime_error("broken"); };
    // Calls the method directly instead of through the action, so the exception comes straight
    // back to the test.
    EXPECT_THROW(Form->EditProjectDiary(), std::runtime_error);
    // A step left open by the throw would take in the changes made after it.
    EXPECT_TRUE(undo->IsIdle());
}

// --- Exports ---

TEST_F(MainViewsTest, TheDeviceIsExportedToItsFile)
{
    Dialogs.Answers.push_back({UPath("device.qx6")});
    // The handler itself, whatever the fitting's state that enables its action.
    Form->FileExportDeviceExecute();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    // file_size throws for a missing file, so the test fails then too and not only for an empty
    // one.
    EXPECT_TRUE(std::filesystem::file_size(Path("device.qx6")) > 0);
}

TEST_F(MainViewsTest, AFailedWriteIsTold)
{
    // The test does not create the folder "missing", so the file cannot be opened for writing.
    Dialogs.Answers.push_back({UPath("missing/device.qx6")});
    Testing::TScriptedPresenter presenter;
    presenter.Expect(WriteFailed, 1);
    // Switched on by hand because the handler is called directly here and not through Run.
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    Form->FileExportDeviceExecute();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text, UString(u"Couldn't write file."));
}

TEST_F(MainViewsTest, ACloneIsNotReplacedFromAFile)
{
    IBaseDevice* clone = Manager()->AddDevice(IBaseDevice::KindClone);
    ASSERT_NE(clone, nullptr);
    for (const Platform::WPARAM code : {1, 3})
        (void)Platform::SendMessage(App()->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    code, 0);
    Select(clone->AsQVO()->AsBO());
    // Queued although it must not be used: if a dialog opened against expectation, it would leave
    // its entry in Shown.
    Dialogs.Answers.push_back({UPath("device.qx6")});
    Form->FindAction(u"FileReplaceDevice")->Execute();
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(MainViewsTest, TheReplaceDialogOffersTheKindsFiles)
{
    // No answer is queued, so the dialog counts as cancelled and nothing is replaced, yet its
    // preset name is still recorded.
    Form->FindAction(u"FileReplaceDevice")->Execute();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0], UString(u"*") + Form->GetOpenDialog().DefaultExt);
    // Needed next to the comparison above, which would also hold for an empty extension and a bare
    // "*".
    EXPECT_FALSE(Form->GetOpenDialog().DefaultExt.empty());
}

TEST_F(MainViewsTest, TheIDExportWritesByTheChosenFilter)
{
    // The first run of the action takes this answer and the second run the next one, so each
    // filter writes a file of its own.
    Dialogs.Answers.push_back({UPath("ids-plain.txt"), 1});
    Dialogs.Answers.push_back({UPath("ids-extended.ini"), 2});
    Form->FindAction(u"ExportIDsActn")->Execute();
    Form->FindAction(u"ExportIDsActn")->Execute();
    ASSERT_TRUE(std::filesystem::exists(Path("ids-plain.txt")));
    ASSERT_TRUE(std::filesystem::exists(Path("ids-extended.ini")));
    // Written by the manager itself as the measure for the second filter's file. The fixed wall
    // clock keeps the two writes from differing by their time.
    ASSERT_TRUE(Manager()->ExportGlobalLogicsINI(UPath("ids-reference.ini")));
    EXPECT_EQ(ReadWhole(Path("ids-extended.ini")), ReadWhole(Path("ids-reference.ini")));
    EXPECT_NE(ReadWhole(Path("ids-plain.txt")), ReadWhole(Path("ids-extended.ini")));
}

TEST_F(MainViewsTest, AnIDExportWithoutAKnownFilterIsRefused)
{
    // Entry 3 lies past the two filters the export knows.
    Dialogs.Answers.push_back({UPath("ids-none.txt"), 3});
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_NO_EXPORT_TYPE, 1);
    Run(u"ExportIDsActn");
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text,
              UString(u"No Export type selected. Operation aborted."));
    // The refusal has to come before the file is created, so that no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("ids-none.txt")));
}

TEST_F(MainViewsTest, ThePVAndVazeravireExportsWriteTheSameFile)
{
    Dialogs.Answers.push_back({UPath("pv.qp8")});
    Dialogs.Answers.push_back({UPath("vazeravire.qp8")});
    Form->FindAction(u"FileExportPVConfig")->Execute();
    Form->FindAction(u"FileExportVazeravire")->Execute();
    const std::string pv = ReadWhole(Path("pv.qp8"));
    // Without this check two exports that wrote nothing would pass, as ReadWhole gives an empty
    // string for both.
    EXPECT_FALSE(pv.empty());
    EXPECT_EQ(pv, ReadWhole(Path("vazeravire.qp8")));
}

TEST_F(MainViewsTest, TheZJExportSetsWizModeSixFirst)
{
    Dialogs.Answers.push_back({UPath("zj.qp8")});
    Form->FindAction(u"FileExportZJConfig")->Execute();
    EXPECT_TRUE(std::filesystem::exists(Path("zj.qp8")));
    // The value is read from the device after the export: the mode stays set there and is not just
    // written to the file.
    EXPECT_EQ(Device->AsQVO()->AsPropertyManager()->GetPropValue<unsigned char>(u"WizMode", false),
              6);
}

TEST_F(MainViewsTest, TheTFTSchemeShowsTheTFTViewsFrameWithItsSurface)
{
    if (!Device->GetTFTScheme())
        GTEST_SKIP() << "the fixture's device carries no TFT data";
    // Gives the scheme a view of its own, which the messages below announce before the scheme is
    // selected.
    ASSERT_NE(Device->AddTFTView(), nullptr);
    for (const Platform::WPARAM code : {1, 3})
        (void)Platform::SendMessage(App()->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    code, 0);
    Select(Device->GetTFTScheme()->AsQVO()->AsBO());
    ASSERT_TRUE(Form->ShowFrame(Device->GetTFTScheme()->AsQVO()->AsBO()));
    Quorvel_ns::TBaseFrame* frame = Form->GetActiveFrame();
    ASSERT_NE(frame, nullptr);
    // Frame classes are compared by address: the frame must refer to this very class object.
    EXPECT_EQ(&frame->GetFrameClass(), &Quorvel_ns::FrameClass_TTFTCfgCtnFrm)
        << Platform::UStringToUtf8(frame->GetClassName());
    EXPECT_TRUE(Form->GetTopicLabel()->text().endsWith(QStringLiteral("\", TFT Views")));
    auto& inner = dynamic_cast<Quorvel_ns::TTFTCfgCtnFrm*>(frame)->GetConfigFrame();
    EXPECT_TRUE(inner.IsInitialized());
    EXPECT_NE(inner.GetSurface(), nullptr);
    // Only for looking at the result: if the variable holds a file path, the window is saved there
    // as a picture. The checks do not depend on it.
    if (const char* shot = std::getenv("QXM_TFT_SHOT")) {
        Form->resize(1200, 760);
        (void)Form->grab().save(QString::fromLocal8Bit(shot));
    }
}

TEST_F(MainViewsTest, TheIOOverviewShowsTheUnitsWithTheOptionsOfTheSelection)
{
    Bo_ns::IBlockObject* overview = Device->GetIOConfig();
    ASSERT_NE(overview, nullptr);
    Select(overview);
    ASSERT_TRUE(Form->ShowFrame(overview));
    auto* frame = dynamic_cast<Quorvel_ns::TIOConfigFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameMode(), Quorvel_ns::TIOConfigFrm::ModeDevice);
    // The overview is what was selected, but the browser works on the device it belongs to.
    EXPECT_EQ(frame->GetBrowser().GetContext(), Device->AsQVO()->AsBO());
    EXPECT_TRUE(Form->GetTopicLabel()->text().endsWith(
        QStringLiteral("\", Audio and Logic I/O  Configuration")));
    // The device's first unit lists its signals.
    ASSERT_GT(frame->GetBrowser().GetElementCount(nullptr, false, true), 0);
    // Index 0 exists, because the count above was asserted to be greater than 0.
    ASSERT_TRUE(frame->GetBrowser().SelectIndex(0));
    if (const char* shot = std::getenv("QXM_IO_SHOT")) {
        Form->resize(1200, 760);
        Form->show();
        // Lets Qt handle the pending resize and show events before the window is grabbed.
        QCoreApplication::processEvents();
        (void)Form->grab().save(QString::fromLocal8Bit(shot));
    }
}

TEST_F(MainViewsTest, TheTFTConfigIsExportedToItsFile)
{
    if (!Device->GetTFTScheme())
        GTEST_SKIP() << "the fixture's device carries no TFT data";
    Dialogs.Answers.push_back({UPath("views.qtx")});
    Form->FindAction(u"FileTFTExport")->Execute();
    EXPECT_TRUE(std::filesystem::exists(Path("views.qtx")));
}

TEST_F(MainViewsTest, TheTFTViewsOfOneDeviceAreAddedToAnother)
{
    if (!Device->GetTFTScheme())
        GTEST_SKIP() << "the fixture's device carries no TFT data";
    ASSERT_NE(Device->AddTFTView(), nullptr);
    // Without a view in the exported file, the import could not make the second device's count
    // grow.
    ASSERT_GT(Device->GetTFTScheme()->GetViews().Size(), 0u);
    Dialogs.Answers.push_back({UPath("views.qtx")});
    Form->FindAction(u"FileTFTExport")->Execute();
    ASSERT_TRUE(std::filesystem::exists(Path("views.qtx")));
    IBaseDevice* second = Manager()->AddDevice(IBaseDevice::KindFamily);
    ASSERT_NE(second, nullptr);
    for (const Platform::WPARAM code : {1, 3})
        (void)Platform::SendMessage(App()->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    code, 0);
    Select(second->AsQVO()->AsBO());
    // Counted after the device was added and announced, so views it brings along itself are not
    // taken for imported ones.
    const std::uint32_t before = second->GetTFTScheme()->GetViews().Size();
    Dialogs.Answers.push_back({UPath("views.qtx")});
    Form->FindAction(u"FileTFTImport")->Execute();
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    // Entry 0 is the export's dialog and entry 1 the import's, which has to offer files of the
    // exported kind.
    EXPECT_EQ(Dialogs.Shown[1], UString(u"*.qtx"));
    EXPECT_GT(second->GetTFTScheme()->GetViews().Size(), before);
    // The import mode held the project's id checks back; they run again after it.
    EXPECT_FALSE(App()->GetActiveProject()->AsIR()->IsNoIDCheck());
}

TEST_F(MainViewsTest, AFileThatDoesNotLoadLeavesTheImportModeOffAndTheViewsAsTheyWere)
{
    if (!Device->GetTFTScheme())
        GTEST_SKIP() << "the fixture's device carries no TFT data";
    const std::uint32_t before = Device->GetTFTScheme()->GetViews().Size();
    {
        // The enclosing block ends the stream's life, so the text is flushed and the file closed
        // before the import opens it.
        std::ofstream broken(Path("broken.qtx"), std::ios::binary);
        broken << "not a TFT export";
    }
    Dialogs.Answers.push_back({UPath("broken.qtx")});
    Form->FindAction(u"FileTFTImport")->Execute();
    // The failed load must clear the import mode too; otherwise the project's id checks would stay
    // off.
    EXPECT_FALSE(App()->GetActiveProject()->AsIR()->IsNoIDCheck());
    EXPECT_EQ(Device->GetTFTScheme()->GetViews().Size(), before);
}

// --- The frame tester ---

/// Virtual time that moves 100 ms at each read of the main thread, so the tester's waits pass
/// at once; other threads see the clock as it is. Never destroyed, as the fixed wall clock.
class TStridingClock : public Platform::ITimeSource
{
public:
    std::int64_t MonotonicNs() override
    {
        // The addition returns the new value: from the start at 1 s the first read gives 1.1 s and
        // the second 1.2 s, so a wait of one second is over after about ten reads.
        if (std::this_thread::get_id() == FMain)
            return FNs += 100'000'000;
        return FNs.load();
    }
    // The same instant as the fixed wall clock gives, so swapping the clocks does not make wall
    // time jump.
    std::int64_t WallClockUs() override { return 1767225600LL * 1'000'000; }

private:
    // The thread that builds the clock counts as the main one, so the first call of StridingClock
    // must come from the thread that runs the tester.
    std::thread::id FMain = std::this_thread::get_id();
    // Atomic because other threads may read the time while the main thread moves it.
    std::atomic<std::int64_t> FNs{1'000'000'000};
};

TStridingClock& StridingClock()
{
    static TStridingClock* const clock = new TStridingClock;
    return *clock;
}

TEST_F(MainViewsTest, TheFrameTesterRunsOverTheDeviceFrameAndLeavesTheProjectAsItWas)
{
    Bo_ns::IUndoManager* undo = App()->GetActiveProject()->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    // Starts from an empty history, so that a null last step at the end means the tester left
    // nothing to undo.
    undo->ClearHistory();
    ASSERT_TRUE(Form->ShowFrame(Device->AsQVO()->AsBO()));
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
    const auto label = [this] {
        auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(Device->AsQVO()->AsBO());
        return object ? object->GetLabel() : UString(u"?");
    };
    const UString name = label();
    const std::uint32_t devices = App()->GetActiveProject()->GetAllDevices()->Size();
    const Platform::TDebugOutputCapture capture;
    // In place only while the tester runs; the fixed clock is back before the checks, and the
    // tester's waits need no real time.
    Platform::SetTimeSource(&StridingClock());
    Form->findChild<QAction*>(QStringLiteral("StarteTests1"))->trigger();
    Platform::SetTimeSource(&FixedWallClock());
    std::size_t running = 0;
    // rfind with position 0 can match only at the start of the line, so it tests for a prefix:
    // "Running ID(5" counts, " Running ID(5" does not.
    for (const UString& line : capture.Lines())
        running += line.rfind(u"Running ID(", 0) == 0 ? 1 : 0;
    // Proves that the tester did some work; without it the checks for an unchanged project would
    // pass for a run that did nothing.
    EXPECT_GT(running, 0u);
    EXPECT_EQ(undo->GetLastStep(), nullptr);
    EXPECT_EQ(label(), name);
    EXPECT_EQ(App()->GetActiveProject()->GetAllDevices()->Size(), devices);
}

TEST_F(MainViewsTest, TheFrameTesterDoesNothingWithoutAShownFrame)
{
    Form->ShowFrame(nullptr, nullptr);
    ASSERT_EQ(Form->GetActiveFrame(), nullptr);
    const Platform::TDebugOutputCapture capture;
    Form->StarteTests1Click();
    // No line at all, not even a "Running ID(" one, shows that the tester ended before its first
    // step.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(MainViewsTest, AReferencedChangeRunsWithItsDataAndPassesItsFailureOn)
{
    int data = 0;
    bool ran = false;
    // The window hears the change's begin (state 5) and end (state 6): each refreshes the bars.
    const std::uint32_t before = Form->GetFittingBarsUpdates();
    std::uint32_t during = 0;
    // The function runs inside this call, between the two notifications, so the captured locals
    // are filled when it returns.
    ASSERT_TRUE(Manager()->RunReferencedChange(
        [&](void* given) {
            // Compares addresses: the function must be given the very pointer that was passed in.
            ran = given == &data;
            during = Form->GetFittingBarsUpdates();
        },
        &data));
    EXPECT_TRUE(ran);
    // The begin has to raise the count before the function runs and the end after it: from 4, at
    // least 5 inside and at least 6 afterwards.
    EXPECT_GT(during, before);
    EXPECT_GT(Form->GetFittingBarsUpdates(), during);
    // The exception must come out with its type kept. The null data does not matter, as this
    // function ignores its argument.
    EXPECT_THROW((void)Manager()->RunReferencedChange(
                     [](void*) { throw std::runtime_error("broken"); }, nullptr),
                 std::runtime_error);
}

}  // namespace
}  // namespace MainViewsTests
