/*
 * Drives the main window and the application by sending the platform messages that other parts of
 * the program would send, then checks the answer, the captions and the shown frame. The window
 * comes from the shared fixture, and Start() runs first in each test because the helpers reach
 * everything through Form. Message dialogs are switched on only around the step under test, with a
 * scripted presenter recording the requests in place of a user. Requests carry raw addresses in
 * wParam or lParam, so what they point to has to live until it has been handled.
 */
#include "MainWindowFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Logic/DraggedIDs.h>
#include <QXMQVLogic/Project/CtrlQVProjectBase.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/TreeFrm.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Testing/RecordingImageFactory.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <ios>
#include <stdexcept>

namespace {

using Platform::UString;

/// A shown frame that counts the device broadcasts it is handed.
class TBroadcastFrm : public Testing::TShownFrm
{
public:
    // Defined further down, because it hands FrameClass_TBroadcastFrm to the base, and that
    // constant in turn needs this class for its factory.
    explicit TBroadcastFrm(QWidget* owner);
    void OnDeviceMessage(Qxmcslib_ns::IUDPMsgV6*) override { ++Heard(); }
    // The count is static because the window makes the frame itself through the factory, so a test
    // has no instance of its own to ask. It carries over between tests, so reset it before
    // counting.
    static int& Heard()
    {
        static int heard = 0;
        return heard;
    }
};
// Ties the class name to the factory that makes the frame. A test registers this constant for an
// object class, and ShowFrame then builds a TBroadcastFrm for such an object.
const Qvd_ns::TQVFrameClass FrameClass_TBroadcastFrm(u"TBroadcastFrm",
                                                     &Quorvel_ns::CreateFrameOf<TBroadcastFrm>);
TBroadcastFrm::TBroadcastFrm(QWidget* owner)
    : TShownFrm(owner, FrameClass_TBroadcastFrm)
{}

/// A broadcast that is only its id.
class TBroadcast : public Qxmcslib_ns::IUDPMsgV6
{
public:
    // The id is the one thing a test varies. The other getters answer null, zero or empty, so
    // whatever the window decides about this message it can decide from GetUDPID alone.
    explicit TBroadcast(std::uint32_t id)
        : FID(id)
    {}
    Bo_ns::IBlockObject* GetBlockObject() override { return nullptr; }
    std::uint32_t GetUDPID() const override { return FID; }
    Qxmcslib_ns::IBCLogic* GetLogic() override { return nullptr; }
    Qxmcslib_ns::IBCDevice* GetDevice() override { return nullptr; }
    Qxmcslib_ns::TBCRouting* GetRouting() override { return nullptr; }
    UString ToText(bool) const override { return UString(); }
    std::uint32_t GetFromIP() const override { return 0; }
    // Returns a reference, so unlike the pointer getters it can't answer null; the member gives it
    // a stream to refer to, and nothing here writes to it.
    Platform::TMemoryStream& GetData() override { return FData; }
    Qxmcslib_ns::QXMCANBlock* GetCB() override { return nullptr; }

private:
    std::uint32_t FID;
    Platform::TMemoryStream FData;
};

class MainMessagesTest : public Testing::TMainWindowTest
{
protected:
    // Goes to the main window's message handle and hands back what the handler answered, which is
    // how the tests read outcomes such as 100 or 101. Messages meant for the application itself go
    // to its own handle instead.
    Platform::LRESULT Send(Platform::UINT msg, Platform::WPARAM wParam, Platform::LPARAM lParam = 0)
    {
        return Platform::SendMessage(Form->GetMessageHandle(), msg, wParam, lParam);
    }

    // Null when no project is active, so callers assert the result before they use it.
    Bo_ns::IUndoManager* Undo() const
    {
        Qvd_ns::IQVProject* project = Form->GetQV5App()->GetProjManager()->GetActiveProject();
        return project ? project->GetUndoManager() : nullptr;
    }

    /// The texts of the messages shown while the link text is handled.
    std::vector<UString> MessagesOfLink(const char16_t* text)
    {
        // The presenter has to exist before dialogs are enabled, so that the request meets the
        // script and not a real dialog that would wait for a user.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(0, 1);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        (void)Send(Qvd_ns::QXM_WM_QVMAIN_MSG_LINK, reinterpret_cast<Platform::WPARAM>(text));
        // Handling may be put off until after Send has returned, as the configuration link shows.
        // The loop therefore runs while dialogs are still enabled; switching them off first could
        // lose the message.
        Platform::ProcessMessages();
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        // Copied out because the presenter is local and its requests go with it on return.
        std::vector<UString> texts;
        for (const Platform::Ui::TMsgRequest& request : presenter.Requests())
            texts.push_back(request.Text);
        return texts;
    }
};

// A link text holds two numbers, the link and its option: "1, 3" opens the configuration dialog on
// page index 3. The sender must get control back before the modal dialog opens, or it would be
// held up until the user closes it.
TEST_F(MainMessagesTest, TheConfigurationLinkOpensTheDialogOnItsPageAfterThePosterReturned)
{
    Start();
    // Stays -1 if the timer finds no configuration dialog, so the last check also fails when
    // nothing opened.
    int page = -1;
    bool openedInsideTheSend = false;
    bool sending = true;
    // Queued before the message is sent, because a modal dialog runs its own event loop and the
    // test can't act again until it closes. If Send opened the dialog itself, this would run
    // inside that loop with sending still true, and openedInsideTheSend would become true.
    QTimer::singleShot(0, Form.get(), [&] {
        auto* dialog = dynamic_cast<Quorvel_ns::TConfigDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        openedInsideTheSend = sending;
        page = dialog->GetPages()->currentIndex();
        // Ends the dialog's modal loop, so that control comes back to the test.
        dialog->reject();
    });
    (void)Send(Qvd_ns::QXM_WM_QVMAIN_MSG_LINK, reinterpret_cast<Platform::WPARAM>(u"1, 3"));
    sending = false;
    Platform::ProcessMessages();
    EXPECT_FALSE(openedInsideTheSend);
    EXPECT_EQ(page, 3);
}

// Links without a handler are reported with the numbers that were read from the text, so the
// expected message also checks the parsing.
TEST_F(MainMessagesTest, OtherLinksAreNamedToTheUser)
{
    Start();
    struct TCase
    {
        const char16_t* Link;
        const char16_t* Shown;
    };
    // A part that is missing or isn't a number reads as 0: "4" has no option and gives LinkID(4),
    // Option(0), while "x" and the empty text give 0 for both.
    const TCase cases[] = {
        {u"7, 2", u"Unable to process LinkID(7), Option(2)"},
        {u"x", u"Unable to process LinkID(0), Option(0)"},
        {u"", u"Unable to process LinkID(0), Option(0)"},
        {u"4", u"Unable to process LinkID(4), Option(0)"},
    };
    for (const TCase& c : cases) {
        const std::vector<UString> shown = MessagesOfLink(c.Link);
        // Has to be an ASSERT, since the next line reads element 0. It also fails if one link is
        // reported twice.
        ASSERT_EQ(shown.size(), 1u) << PlatformQt::ToQString(c.Link).toStdString();
        EXPECT_EQ(shown[0], UString(c.Shown));
    }
}

// Requests 1 and 3 are answered with 100, while 0 and 9 get 101. The active frame is checked
// straight after request 1, so request 3 can't account for its absence.
TEST_F(MainMessagesTest, TheProjectChangeRequestsAnswerTheirOutcome)
{
    Start();
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, 9), 101);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, 0), 101);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, 1), 100);
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, 3), 100);
}

// Clearing the image cache depends on who still uses an image: the same request is refused while
// the bitmap is held and done once it has been released, with nothing else changed in between.
TEST_F(MainMessagesTest, TheImagesAreNotClearedWhileAViewHoldsOne)
{
    Start();
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Form->GetQV5App()->GetHWInfoDB());
    ASSERT_NE(database, nullptr);
    Hwinfo_ns::IHWInfoRoot* dataSet = database->GetActiveDataSet();
    ASSERT_NE(dataSet, nullptr);
    Hwinfo_ns::IHWMetafiles* files = dataSet->GetMetafiles();
    ASSERT_NE(files, nullptr);
    // Fetch and release have to name the same picture, because the release finds the cached image
    // by this name.
    const char16_t* const picture = u"xml/img/dot.png";
    Testing::TRecordingImageFactory images;
    const Testing::TFakeReferenceGraphics graphics;
    // The cached image now has a user, as a console drawing that shows it.
    ASSERT_NE(files->GetBitmapFileImage(picture, &graphics, 2, 2, true), nullptr);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, Qvd_ns::ProjectChangeRequestClearImages),
              Qvd_ns::ProjectChangeRequestRefused);
    (void)files->ReleaseCachedImage(picture);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE, Qvd_ns::ProjectChangeRequestClearImages),
              Qvd_ns::ProjectChangeRequestDone);
}

// Control codes 2 and 7 answer 103 and 102 and must leave title and bars alone. Codes 1 and 3
// answer 50 and update the bars.
TEST_F(MainMessagesTest, TheProjectChangeControlAnswersAndLeavesTheWindowOnCancel)
{
    Start();
    const QString title = Form->windowTitle();
    // The count is compared with this starting value, since starting the window may already have
    // updated the bars.
    const std::uint32_t bars = Form->GetFittingBarsUpdates();
    EXPECT_EQ(Form->QV5App_OnProjectChangeControl(2), 103);
    EXPECT_EQ(Form->QV5App_OnProjectChangeControl(7), 102);
    EXPECT_EQ(Form->windowTitle(), title);
    EXPECT_EQ(Form->GetFittingBarsUpdates(), bars);
    EXPECT_EQ(Form->QV5App_OnProjectChangeControl(1), 50);
    EXPECT_GT(Form->GetFittingBarsUpdates(), bars);
    EXPECT_EQ(Form->QV5App_OnProjectChangeControl(3), 50);
    // A lower bound, as the number of updates one change causes is left open. With bars at 5, the
    // count must be at least 6 after code 1 and at least 7 after code 3.
    EXPECT_GE(Form->GetFittingBarsUpdates(), bars + 2);
}

TEST_F(MainMessagesTest, OnlyTheFittingNoticeWithCodeFourRefreshesTheBars)
{
    Start();
    // The window gets only an address in lParam and reads the fields through it, so their order
    // and sizes here must match the record it expects.
    struct TNotice
    {
        const void* Sender;
        std::int32_t Code;
        std::int32_t Value;
    };
    const TNotice changed{nullptr, 4, -1};
    const TNotice other{nullptr, 3, 0};
    const std::uint32_t before = Form->GetFittingBarsUpdates();
    (void)Send(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, 0,
               reinterpret_cast<Platform::LPARAM>(&changed));
    EXPECT_EQ(Form->GetFittingBarsUpdates(), before + 1);
    (void)Send(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, 0,
               reinterpret_cast<Platform::LPARAM>(&other));
    (void)Send(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, 0, 0);
    // Still one above the start: the notice with code 3 added nothing, and neither did the message
    // whose lParam is null, which the handler has to accept.
    EXPECT_EQ(Form->GetFittingBarsUpdates(), before + 1);
}

TEST_F(MainMessagesTest, ACaptionChangeOfAFrameNotShownLeavesTheTopic)
{
    Start();
    // Built directly and never passed to ShowFrame, so it is a valid frame but not the active one.
    // Its caption must not replace the marker text in the topic label.
    Testing::TShownFrm hidden(Form.get());
    Form->GetTopicLabel()->setText(QStringLiteral("kept"));
    (void)Send(Qvd_ns::QXM_WM_QVMAIN_FRAME_CAPTION, reinterpret_cast<Platform::WPARAM>(&hidden));
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("kept"));
}

TEST_F(MainMessagesTest, AConnectRequestWithoutADeviceChosenAnswersZero)
{
    Start();
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE,
                   reinterpret_cast<Platform::WPARAM>(u"Connect to the monitored device")),
              0);
}

TEST_F(MainMessagesTest, OnlyTheDeviceBroadcastsReachTheShownFrame)
{
    Start();
    // Must come before ShowFrame, which looks up the frame for the project object's class. This
    // puts the counting frame where the project's usual one would open.
    Form->GetQV5App()->RegisterFrameInfo(&Qvd_ns::ClassID_TQVProject,
                                         {&FrameClass_TBroadcastFrm, u""});
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    ASSERT_NE(dynamic_cast<TBroadcastFrm*>(Form->GetActiveFrame()), nullptr);
    TBroadcastFrm::Heard() = 0;
    struct TCase
    {
        std::uint32_t ID;
        int Heard;
    };
    // The neighbours 0xFE000008 and 0xFE000009 differ in outcome, so sharing the upper bytes isn't
    // enough for an id to be passed on.
    const TCase cases[] = {
        {0xFE000008, 1}, {0xFE000009, 0}, {0xFE000003, 1}, {0xFE000004, 1}, {0, 0}};
    for (const TCase& c : cases) {
        TBroadcast message(c.ID);
        // Reset on each pass, so that the expected number is for one message and not a running
        // total.
        TBroadcastFrm::Heard() = 0;
        Form->OnDeviceBroadcast(nullptr, &message);
        EXPECT_EQ(TBroadcastFrm::Heard(), c.Heard) << std::hex << c.ID;
    }
}

// Follows one step through its life: closing the edit operation names it in the action's caption
// and enables the action, and undoing it leaves nothing to undo.
TEST_F(MainMessagesTest, UndoStepsShowInTheUndoCaption)
{
    Start();
    Bo_ns::IUndoManager* undo = Undo();
    ASSERT_NE(undo, nullptr);
    Platform::Ui::TAction* action = Form->FindAction(u"ActnUndo");
    ASSERT_NE(action, nullptr);
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetProjManager()->GetActiveProject();
    undo->BeginEditOperation();
    // Saving has to happen between begin and end to become part of the step. The project object is
    // saved as it stands; no property is changed here.
    undo->SaveObject(project->AsQVO()->AsBO(), u"Set Name 'A'", u"", u"");
    undo->EndEditOperation(u"Set Name 'A'");
    EXPECT_EQ(action->GetCaption(), UString(u"Undo: Set Name 'A'"));
    EXPECT_TRUE(action->GetEnabled());
    EXPECT_EQ(action->GetShortCut(),
              static_cast<Platform::Ui::TShortCut>(Platform::Ui::scCtrl | u'Z'));
    // Asked before the undo, while the step is still in place.
    EXPECT_TRUE(Form->GetQV5App()->GetProjManager()->IsModified());
    undo->Undo();
    EXPECT_EQ(action->GetCaption(), UString(u"Undo: (not available)"));
    EXPECT_FALSE(action->GetEnabled());
}

TEST_F(MainMessagesTest, AddingADeviceFromTheTreeMarksTheProjectAndNamesTheStep)
{
    Start();
    auto* tree =
        dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(Form->GetQV5App()->GetTreeController());
    ASSERT_NE(tree, nullptr);
    // Empty beforehand, so the text found later must come from adding the device.
    ASSERT_EQ(Form->GetStatusText(0), QString());
    ASSERT_TRUE(tree->PerformAction(Qvlogic_ns::TCtrlQVProjectBase::ActionAddNetDevice, nullptr));
    EXPECT_EQ(Form->GetStatusText(0), QStringLiteral("Project modified"));
    const UString caption = Form->FindAction(u"ActnUndo")->GetCaption();
    // rfind with position 0 can only match at the start, which makes this a prefix test; whatever
    // follows the device name in the caption is left open.
    EXPECT_EQ(caption.rfind(u"Undo: Add K7/JF", 0), 0u)
        << PlatformQt::ToQString(caption).toStdString();
    EXPECT_TRUE(Form->FindAction(u"ActnUndo")->GetEnabled());
}

TEST_F(MainMessagesTest, AFailedUndoIsShownWithWhatFailed)
{
    Start();
    Bo_ns::IUndoManager* undo = Undo();
    ASSERT_NE(undo, nullptr);
    // The callback is reached through the implementation class. Calling it directly with
    // unUndoFailed reports a failure without having to make a real undo fail.
    auto* manager = dynamic_cast<Bo_ns::TUndoManager*>(undo);
    ASSERT_NE(manager, nullptr);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(0x20020000, 1);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    manager->GetCallback()(undo, u"x", Bo_ns::unUndoFailed);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    // The "x" after the line break is the text given to the callback, so the user learns which
    // step failed.
    EXPECT_EQ(presenter.Requests()[0].Text, UString(u"Undo operation failed for:\nx"));
    EXPECT_EQ(presenter.Requests()[0].Id, 0x20020000u);
}

// One exception is reported in two ways: with a main window as message 0xA002002C, without one as
// QXM_MSG_UNEXPECTED_ERROR. Both passes share the same application and window.
TEST_F(MainMessagesTest, AnExceptionThatReachesTheDispatchIsShownAsAnInternalError)
{
    Start();
    // Before the window is set up, and after it has gone, the application reports alone.
    struct TCase
    {
        bool WithWindow;
        std::uint32_t Shown;
    };
    for (const TCase c :
         {TCase{true, 0xA002002Cu}, TCase{false, Qxmutil_ns::QXM_MSG_UNEXPECTED_ERROR}}) {
        Quorvel_ns::TQV5App* app = Form->GetQV5App();
        ASSERT_NE(app, nullptr);
        if (!c.WithWindow)
            (void)app->SetMainForm(nullptr);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(c.Shown, 1);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        // make_exception_ptr wraps the exception without a throw here, so it goes straight to the
        // handler that the message loop would call.
        Platform::HandleDispatchException(std::make_exception_ptr(std::runtime_error("broken")));
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        (void)app->SetMainForm(Form.get());
        // The window has been put back before this first ASSERT, so a failed check can't leave the
        // application without its main form.
        ASSERT_EQ(presenter.Requests().size(), 1u) << c.WithWindow;
        EXPECT_EQ(presenter.Requests()[0].Id, c.Shown);
        // The wording is checked only for the window's own report. It doesn't contain "broken",
        // the exception's own text.
        if (c.WithWindow) {
            EXPECT_EQ(presenter.Requests()[0].Text,
                      UString(u"The application detected an internal error. \nIt is recommended "
                              u"that you save the data under a new filename and restart the "
                              u"application."));
        }
    }
}

}  // namespace

namespace {

// These requests go to the application's handle, not through Send to the main window. The audio
// picker is led through select, show and release, and its destination is checked after selecting
// and after releasing.
TEST_F(MainMessagesTest, ThePickerRequestsSetTheToolWindowsUpAndShowThem)
{
    Start();
    // The lookups below need this first, as the windows and the picker frames they return are
    // asserted to exist.
    Quorvel_ns::CreateToolWindows();
    QWidget* window = Quorvel_ns::FindToolWindow(u"TQXMAudioSources");
    Qxmaudiofrm::TQXMAudioFrm* frame = Quorvel_ns::SourcePickers().Audio;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(frame, nullptr);
    QLineEdit link;
    const Platform::HWND application = Form->GetQV5App()->GetHandle();

    // Selecting only points the picker at the link; showing also brings the window up.
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT,
                                reinterpret_cast<Platform::WPARAM>(&link), 0);
    EXPECT_EQ(frame->DestinationObject(), &link);
    EXPECT_FALSE(window->isVisible());
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                                reinterpret_cast<Platform::WPARAM>(&link), 0);
    EXPECT_TRUE(window->isVisible());

    // The link going away releases it.
    const Qvlogic_ns::TPickerRelease pair{nullptr, PlatformQt::ToControlHandle(&link)};
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                reinterpret_cast<Platform::WPARAM>(&pair),
                                Qvlogic_ns::AudioPickerKind);
    // The release names the link by its control handle, and lParam says which picker is meant. The
    // handle matches the current destination, so the picker lets go of it.
    EXPECT_EQ(frame->DestinationObject(), nullptr);

    // "Logic Sources" shows its window.
    Form->FindAction(u"ShowLogicSources")->Execute();
    EXPECT_TRUE(Quorvel_ns::FindToolWindow(u"TQXMLogicSources")->isVisible());
    // Ends what CreateToolWindows began, while the link edit is still alive, since that local is
    // destroyed only when the test returns.
    Quorvel_ns::FreeToolWindows();
}

}  // namespace
