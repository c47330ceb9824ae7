// The road through the main window: each view, picker, report and printout entry of the menus
// opens its window over the fixture project, closing hides it and the next use shows the same
// one; a project change takes the windows off the project that goes; the wizard and clone
// devices open their frames from the tree.

#include "MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Printing/Printer.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicTreeBuilder.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Frames/Device/DeviceGeneralFrm.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/Main/QVMain.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/Printing/ProjStatsForm.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Quorvel/Viewers/GLProto_u.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/WizardFrms/CloneDeviceFrame.h>
#include <Quorvel/WizardFrms/WizTXSwitch.h>
#include <Quorvel/WizardFrms/WizardFrame.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTabBar>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace MainRoadTests {
namespace {

using Qvd_ns::IBaseDevice;

// Every test starts with the tool windows made and one device of KindFamily added and selected in
// the project tree. The set-up order matters: Start() provides Form, which Manager() and Select()
// go through.
class MainRoadTest : public Testing::TMainWindowTest
{
protected:
    MainRoadTest()
    {
        Start();
        // As the program does once it has started.
        Quorvel_ns::CreateToolWindows();
        Device = Manager()->AddDevice(IBaseDevice::KindFamily);
        // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
        // constructor. A failed add therefore carries on with a null Device, which the next line
        // allows for.
        EXPECT_NE(Device, nullptr);
        Select(Device ? Device->AsQVO()->AsBO() : nullptr);
    }
    // A derived destructor runs before that of its base, so the tool windows are freed while the
    // fixture's main window still exists.
    ~MainRoadTest() override { Quorvel_ns::FreeToolWindows(); }

    // Casts to the implementation, through which the tests add devices and start new projects.
    // Null if there is no application or its manager is of another type.
    Qvd_ns::TQVProjectManager* Manager() const
    {
        Quorvel_ns::TQV5App* app = Form->GetQV5App();
        return app ? dynamic_cast<Qvd_ns::TQVProjectManager*>(app->GetProjManager()) : nullptr;
    }
    // Makes the object the tree's only selection; null just clears it. An ASSERT that fails in
    // here returns from this helper alone, and the calling test goes on.
    void Select(Bo_ns::IBlockObject* object)
    {
        auto* tree =
            dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(Form->GetQV5App()->GetTreeController());
        ASSERT_NE(tree, nullptr);
        // A device added a moment ago has no node yet. Rebuilding first gives it one, without
        // which SetSelectedBO could not find it.
        tree->RebuildKeepSelection();
        tree->ClearSelectedBO();
        if (object) {
            ASSERT_TRUE(tree->SetSelectedBO(object));
        }
    }
    /// Runs the entry of the menus by its action.
    void Run(const char16_t* name)
    {
        Platform::Ui::TAction* action = Form->FindAction(name);
        ASSERT_NE(action, nullptr);
        // Brings the enabled states up to date before they are read, because they depend on things
        // a test has just changed, such as the selection. A disabled entry is reported by the
        // EXPECT, and Execute is still called.
        Form->GetActionList().Update();
        EXPECT_TRUE(action->GetEnabled()) << PlatformQt::ToQString(name).toStdString();
        (void)action->Execute();
    }

    // Set once by the constructor and not freed here. Null if the device could not be added, so
    // tests that use it assert it first.
    IBaseDevice* Device = nullptr;
};

// Each entry is run twice with a close in between. LogicWatches, for example, finds no window at
// first, makes one on the first run, hides it on close, and must show that same pointer on the
// second run.
TEST_F(MainRoadTest, EveryViewEntryOpensItsWindowOnceAndShowsItAgain)
{
    struct TEntry
    {
        const char16_t* Action;
        /// The window the entry shows; null before its first use.
        std::function<QWidget*(Quorvel_ns::TQVMainForm&)> Window;
        /// Made when the program starts, hidden.
        bool MadeAtStart;
    };
    // Builds a lookup by class name. It captures the name by value and searches anew on each call,
    // so the same function can answer null before the first use and the window afterwards.
    const auto tool = [](const char16_t* className) {
        return
            [className](Quorvel_ns::TQVMainForm&) { return Quorvel_ns::FindToolWindow(className); };
    };
    const TEntry entries[] = {
        {u"GLProtoAction",
         [](Quorvel_ns::TQVMainForm& form) -> QWidget* { return form.GetGLProtoForm(); }, false},
        {u"LogicWatches", tool(u"TLogicFrm"), false},
        {u"ShowLogicIDs", tool(u"TLogicIDsViewFrm"), true},
        {u"ShowLogicSources", tool(u"TQXMLogicSources"), true},
        {u"ShowAudioSources", tool(u"TQXMAudioSources"), true},
        {u"ShowKeyFunctions", tool(u"TQXMFctForm"), true},
        {u"FittingReportActn", tool(u"TFittingForm"), true},
        {u"ActnStats", tool(u"TTickStatsFrm"), false},
    };
    for (const TEntry& entry : entries) {
        const std::string name = PlatformQt::ToQString(entry.Action).toStdString();
        QWidget* before = entry.Window(*Form);
        // Holds in both directions: a window marked as made at the start must already exist, and
        // one made on demand must not.
        EXPECT_EQ(before != nullptr, entry.MadeAtStart) << name;
        if (before) {
            EXPECT_FALSE(before->isVisible()) << name;
        }
        Run(entry.Action);
        QWidget* window = entry.Window(*Form);
        ASSERT_NE(window, nullptr) << name;
        // Where the start made a window, the entry has to show that one and not make a second.
        if (before) {
            EXPECT_EQ(window, before) << name;
        }
        EXPECT_TRUE(window->isVisible()) << name;
        // Closing must hide the window and not delete it, since the pointer is used on the very
        // next line and again after the second run.
        window->close();
        EXPECT_FALSE(window->isVisible()) << name;
        Run(entry.Action);
        EXPECT_EQ(entry.Window(*Form), window) << name;
        EXPECT_TRUE(window->isVisible()) << name;
        // Leaves nothing open for the entries that follow.
        window->close();
    }
    // What the windows show: the monitor belongs to the main window, the ID view and the
    // statistics the active project, the report the selected device.
    EXPECT_EQ(Form->GetGLProtoForm()->parentWidget(), Form.get());
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
    auto* ids = dynamic_cast<Quorvel_ns::TLogicIDsViewFrm*>(
        Quorvel_ns::FindToolWindow(u"TLogicIDsViewFrm"));
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->Project, project);
    // Found only now, because the statistics window doesn't exist until its entry has been run in
    // the loop above.
    auto* stats =
        dynamic_cast<Quorvel_ns::TTickStatsFrm*>(Quorvel_ns::FindToolWindow(u"TTickStatsFrm"));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetProject(), project);
    auto* report =
        dynamic_cast<Quorvel_ns::TFittingForm*>(Quorvel_ns::FindToolWindow(u"TFittingForm"));
    ASSERT_NE(report, nullptr);
    // Needs the device that the constructor selected: the report has a processor only while it has
    // a device to report on.
    EXPECT_NE(report->GetFrame()->GetProcessor(), nullptr);
}

TEST_F(MainRoadTest, ThePrintEntryShowsOneModalDialogOfTheMainWindow)
{
    // Has to outlive the scoped variable below, which is given a pointer into this string. Being
    // declared first, it is destroyed last.
    const std::string file = Testing::TestFolder() + "road.pdf";
    const Testing::TScopedVariable pdf(Printing::PrintPdfVariable, file.c_str());
    Quorvel_ns::TPrintoutDlg* shown[2] = {nullptr, nullptr};
    // Iterates by reference, so the lambda writes the dialog it finds into the array and the two
    // uses can be compared afterwards.
    for (Quorvel_ns::TPrintoutDlg*& dialog : shown) {
        bool modal = false;
        // Queued before the entry is run, because Run doesn't return until the modal dialog has
        // closed. The lambda fires inside the dialog's own loop, notes what it sees and rejects
        // the dialog, which lets Run finish. The locals it refers to are still alive at that
        // point.
        QTimer::singleShot(0, Form.get(), [&] {
            dialog = Form->GetPrintoutDlg();
            modal = dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            if (dialog)
                dialog->reject();
        });
        Run(u"FilePrint");
        // Also fails if no dialog appeared, as modal then keeps its initial false.
        EXPECT_TRUE(modal);
    }
    ASSERT_NE(shown[0], nullptr);
    // The same pointer twice: rejecting hides the dialog, and the next use brings it back.
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[0]->parentWidget(), Form.get());
}

// Opens the windows on the first project and then replaces that project. The ID view and the
// statistics are hidden and moved to the new project, the report loses its processor, and the
// pickers are closed.
TEST_F(MainRoadTest, AProjectChangeTakesTheWindowsOffTheProjectThatGoes)
{
    for (const char16_t* action : {u"ShowLogicIDs", u"ActnStats", u"FittingReportActn",
                                   u"ShowLogicSources", u"ShowAudioSources"})
        Run(action);
    auto* report =
        dynamic_cast<Quorvel_ns::TFittingForm*>(Quorvel_ns::FindToolWindow(u"TFittingForm"));
    ASSERT_NE(report, nullptr);
    // Proves that the report had a processor before the change, so the null found later is the
    // work of the change.
    ASSERT_NE(report->GetFrame()->GetProcessor(), nullptr);
    // The device added by the constructor belongs to the project replaced here, so Device isn't
    // used from this point on.
    ASSERT_TRUE(Manager()->NewProject(0));
    // Read after the change, since this pointer is what the windows are expected to hold.
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    auto* ids = dynamic_cast<Quorvel_ns::TLogicIDsViewFrm*>(
        Quorvel_ns::FindToolWindow(u"TLogicIDsViewFrm"));
    auto* stats =
        dynamic_cast<Quorvel_ns::TTickStatsFrm*>(Quorvel_ns::FindToolWindow(u"TTickStatsFrm"));
    ASSERT_NE(ids, nullptr);
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(ids->isVisible());
    EXPECT_FALSE(stats->isVisible());
    EXPECT_EQ(ids->Project, project);
    EXPECT_EQ(stats->GetProject(), project);
    // Unlike the two project windows, the report isn't moved on to something new: it described a
    // device of the old project.
    EXPECT_EQ(report->GetFrame()->GetProcessor(), nullptr);
    EXPECT_FALSE(report->isVisible());
    for (const char16_t* picker : {u"TQXMLogicSources", u"TQXMAudioSources"})
        EXPECT_FALSE(Quorvel_ns::FindToolWindow(picker)->isVisible())
            << PlatformQt::ToQString(picker).toStdString();
}

// Plays the tree's focus message by hand, then checks that both pickers took over the device's
// number and that the logic picker fills with named sources.
TEST_F(MainRoadTest, ThePickersFollowTheDeviceSelectedInTheTreeAndListItsLogicSources)
{
    ASSERT_NE(Device, nullptr);
    const std::uint32_t number = Device->AsQVO()->AsBO()->GetID();
    // Converted to TQXMEditControllerBase further down before its address goes into wParam. The
    // cast to an integer drops the type, so the pointer must already have the type the receiver
    // will read; with several bases the address can differ between them.
    auto* projectTree =
        dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(Form->GetQV5App()->GetTreeController());
    ASSERT_NE(projectTree, nullptr);
    // A precondition for the message below to be realistic: the tree reports its focused object to
    // the application only with this switched on.
    ASSERT_TRUE(projectTree->GetNotifyAppOnFocus());
    // As the tree's view tells the application of the row the user selected.
    Qxm_ctrls::TQXMEditControllerBase* sender = projectTree;
    (void)Platform::SendMessage(Form->GetQV5App()->GetHandle(), Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT,
                                reinterpret_cast<Platform::WPARAM>(sender),
                                reinterpret_cast<Platform::LPARAM>(Device->AsQVO()->AsBO()));
    Qxmlogicfrm::TQXMLogicFrame* logic = Quorvel_ns::SourcePickers().Logic;
    Qxmaudiofrm::TQXMAudioFrm* audio = Quorvel_ns::SourcePickers().Audio;
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(logic->DeviceNumber(), number);
    EXPECT_EQ(audio->DeviceNumber(), number);
    // The audio picker's own empty value for the device takes that device's signals.
    std::vector<std::string> audioRows;
    // Walks the top level only, by siblings, and keeps the visible rows, which are the ones a user
    // would see for this device.
    for (Virtualtrees::PVirtualNode node = audio->VST->GetFirstChild(audio->VST->RootNode()); node;
         node = audio->VST->GetNextSibling(node)) {
        if (audio->VST->IsVisible(node))
            audioRows.push_back(Platform::UStringToUtf8(audio->VST->Text(node, 0)));
    }
    ASSERT_FALSE(audioRows.empty());
    // The entry for no signal comes first, and the next check asks for at least one real row after
    // it.
    EXPECT_EQ(audioRows[0], "(not assigned)");
    EXPECT_GT(audioRows.size(), 1u);

    // Taken before the picker is shown. The tree is filled while the program goes on, and a count
    // read afterwards might already include that build, so the wait below would run into its
    // limit.
    const std::uint32_t finished = logic->Builder().FinishCount();
    Run(u"ShowLogicSources");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for one more finished build, for 60 seconds at most. The test has to keep both the Qt
    // events and the platform messages moving itself, because no event loop runs while it waits
    // here.
    while (logic->Builder().FinishCount() == finished && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
        QCoreApplication::processEvents();
        Platform::ProcessMessages();
    }
    // Tells a finished build from a wait that ran out of time; the rows are worth reading only in
    // the first case.
    ASSERT_GT(logic->Builder().FinishCount(), finished);
    Vtfilterablestringtree::TVTFilterableStringTree& tree = *logic->VST;
    // Collects the texts of a node's direct children in tree order, leaving out hidden ones. It
    // serves the top level first and then the "System Functions" branch.
    const auto visibleChildren = [&tree](Virtualtrees::PVirtualNode parent) {
        std::vector<std::string> rows;
        for (Virtualtrees::PVirtualNode node = tree.GetFirstChild(parent); node;
             node = tree.GetNextSibling(node)) {
            if (tree.IsVisible(node))
                rows.push_back(Platform::UStringToUtf8(tree.Text(node, 0)));
        }
        return rows;
    };
    const std::vector<std::string> rows = visibleChildren(tree.RootNode());
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "(none)");
    // The device's own ids are read in the project: their ranges, names and types are found.
    Virtualtrees::PVirtualNode functions = nullptr;
    // Searches by text, hidden nodes included, because the position of the branch isn't fixed.
    // That is why its visibility gets a check of its own below.
    for (Virtualtrees::PVirtualNode node = tree.GetFirstChild(tree.RootNode()); node;
         node = tree.GetNextSibling(node)) {
        if (Platform::UStringToUtf8(tree.Text(node, 0)) == "System Functions")
            functions = node;
    }
    ASSERT_NE(functions, nullptr);
    EXPECT_TRUE(tree.IsVisible(functions));
    const std::vector<std::string> sources = visibleChildren(functions);
    // Without this an empty branch would pass, as the loop after it would have nothing to look at.
    ASSERT_FALSE(sources.empty());
    for (const std::string& source : sources)
        EXPECT_EQ(source.find("(unknown)"), std::string::npos) << source;
}

TEST_F(MainRoadTest, TheApplicationPassesTheWindowsMessagesOnThatItOpensAtItsStart)
{
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    // Device and project frames, the messages pane and the main window register for these
    // without opening them: the start must have opened them, or the windows hear nothing.
    for (const Platform::UINT message :
         {Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED, Qxm_ctrls::QXM_WM_EC_DESTROYED,
          Qxm_ctrls::QXM_WM_EC_DATA_CHANGED, Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED}) {
        // The offset from WM_USER is printed on failure, which is easier to match with the message
        // constants than the full number.
        EXPECT_TRUE(app->IsHandledMessage(message)) << message - Platform::WM_USER;
        EXPECT_TRUE(app->HasMessageDispatching(message)) << message - Platform::WM_USER;
    }
    ASSERT_NE(Device, nullptr);
    // The device frame must be open before the rename is announced, since its caption is what
    // shows that the message arrived.
    ASSERT_TRUE(Form->ShowFrame(Device->AsQVO()->AsBO()));
    auto* frame = dynamic_cast<Quorvel_ns::TDeviceFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    // The general page has to be the active one, because its controller plays the sender of the
    // message below.
    auto* page =
        dynamic_cast<Quorvel_ns::TDeviceGeneralFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    (void)Device->AsQVO()->AsEditObject()->SetLabel(u"Studio");
    // Describes the rename as the controller would: an empty object list, the page's controller as
    // the source and ecaRename as the action. It is passed by address, and SendMessage returns
    // before this local goes away.
    Qxm_ctrls::TQXMEditCtrlDragObject action({}, &page->GetController());
    action.SetActionID(Qxm_ctrls::ecaRename);
    // As the device controller tells the application of the rename.
    (void)Platform::SendMessage(
        app->GetHandle(), Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED,
        reinterpret_cast<Platform::WPARAM>(
            static_cast<Qxm_ctrls::IQXMEditController*>(&page->GetController())),
        reinterpret_cast<Platform::LPARAM>(&action));
    // The label was set on the device before the message was sent, and the caption must now
    // contain it. The quotes are part of the search, so the label has to appear quoted.
    EXPECT_NE(Platform::UStringToUtf8(frame->GetCaption()).find("\"Studio\""), std::string::npos)
        << Platform::UStringToUtf8(frame->GetCaption());
}

// Covers two kinds of device that don't use the ordinary device frame. Each is prepared, selected
// in the tree and shown, and the type of the active frame tells whether the right one opened.
TEST_F(MainRoadTest, AWizardDeviceAndACloneOpenTheirFramesFromTheTree)
{
    // Cast to the implementation class, as MakeWizardData is called on it.
    auto* wizard = dynamic_cast<Qvd_ns::TBaseDevice*>(Manager()->AddDevice(7));
    ASSERT_NE(wizard, nullptr);
    Qvd_ns::TWizardData* data = wizard->MakeWizardData();
    ASSERT_NE(data, nullptr);
    (void)data->SetPropertyValue(u"WizType", Bo_ns::TQXMPropertyData(1));
    (void)data->SetPropertyValue(u"WizMode", Bo_ns::TQXMPropertyData(4));
    (void)wizard->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", std::uint8_t{4});
    // Type and mode are already set here, the mode both in the wizard data and on the device, so
    // the frame finds them when it builds its tabs.
    Select(wizard->AsQVO()->AsBO());
    ASSERT_TRUE(Form->ShowFrame(wizard->AsQVO()->AsBO()));
    auto* pages = dynamic_cast<Quorvel_ns::TWizardFrm*>(Form->GetActiveFrame());
    ASSERT_NE(pages, nullptr);
    // A zero-based index, so this is the seventh tab; the count check below therefore asks for at
    // least 7 before the tab is read.
    const int onAir = 6;
    ASSERT_GT(pages->WizardTabs->count(), onAir);
    EXPECT_EQ(pages->WizardTabs->tabText(onAir), QStringLiteral("On Air Switch"));
    pages->WizardTabs->setCurrentIndex(onAir);
    // Lets events raised by the tab change run, so that the page's own frame is in place when it
    // is looked up.
    QApplication::processEvents();
    EXPECT_NE(
        dynamic_cast<Quorvel_ns::TWizTXSwitchFrm*>(pages->GetSubFrameManager()->GetActiveFrame()),
        nullptr);

    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
    // Added straight to the project's clone list and not through the manager, so id and default
    // name have to be given by hand.
    auto* clone =
        dynamic_cast<Qvd_ns::TBaseDevice*>(project->GetCloneDevices()->Insert(Bo_ns::END));
    ASSERT_NE(clone, nullptr);
    (void)clone->SetID(70, 0);
    // Comes after the id is set, so that a default name built from the id sees 70 and not an
    // earlier value.
    clone->SetDefaultName();
    Select(clone->AsQVO()->AsBO());
    ASSERT_TRUE(Form->ShowFrame(clone->AsQVO()->AsBO()));
    auto* frame = dynamic_cast<Quorvel_ns::TCloneDeviceFrm*>(Form->GetActiveFrame());
    ASSERT_NE(frame, nullptr);
    // Shows that the frame was filled from this clone: 70 is the id given to it above.
    EXPECT_EQ(frame->Common.DeviceNumber->text().toStdString(), "70");
}

}  // namespace
}  // namespace MainRoadTests
