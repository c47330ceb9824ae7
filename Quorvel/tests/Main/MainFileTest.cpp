/*
 * Exercises the main window's project handling from the menu action down to the bytes on disk:
 * saving, opening, closing, recovery files, the recent list, archiving and the progress display.
 * The fixture replaces the file dialogs with a queue of answers, so a test pushes a path, runs an
 * action, and then looks at the project manager, the written files, the menu and the record of
 * dialogs that ran. Where a message is expected, a scripted presenter supplies the answer and
 * message dialogs are switched on just around that step. Paths go to the window in full but are
 * read back by bare name, so the tests need the test folder as working directory.
 */
#include "MainWindowFixture.h"

#include <Components/Controls/Progress/ProgressDlg.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Ui/FileDialogs.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <Quorvel/App/QV5App.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::UString;
using Qvd_ns::TQVProjectManager;

// These are the Windows message box results. They serve both as scripted answers and as row values
// in the tests below.
constexpr std::int32_t Yes = 6;
constexpr std::int32_t No = 7;
constexpr std::int32_t Cancel = 2;
/// The by-name setter's answer for a setting that does not exist.
constexpr std::int32_t NoSuchSetting = -1;

/// File dialogs that answer from a queue (nothing queued: cancelled) and keep what each
/// dialog was given when it ran.
class TQueuedFileDialogs : public Platform::Ui::IFileDialogs
{
public:
    // The fields are copied at the start of Execute, so FileName is the name the dialog offered
    // and not the one it was answered with.
    struct TShown
    {
        UString FileName;
        UString Filter;
        UString DefaultExt;
        bool Save = false;
    };

    // An empty optional also means cancelled, but it uses up one place in the queue, so a cancel
    // can be placed between two answers.
    std::deque<std::optional<UString>> Answers;
    // One entry for each dialog that ran, cancelled ones included. A dialog that was only created
    // or prepared leaves no trace here.
    std::vector<TShown> Shown;

    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override
    {
        // The same class serves for opening and saving, since a save dialog converts to an open
        // dialog here; the flag is what tells the two apart in Shown.
        return std::make_unique<TDialog>(*this, false);
    }
    std::unique_ptr<Platform::Ui::TSaveDialog> CreateSaveDialog() override
    {
        return std::make_unique<TDialog>(*this, true);
    }

private:
    class TDialog : public Platform::Ui::TSaveDialog
    {
    public:
        TDialog(TQueuedFileDialogs& owner, bool save)
            : FOwner(owner)
            , FSave(save)
        {}
        bool Execute() override
        {
            // Recorded before the queue is looked at, so a cancelled dialog is counted too and the
            // suggested name is kept before an answer overwrites it.
            FOwner.Shown.push_back({FileName, Filter, DefaultExt, FSave});
            if (FOwner.Answers.empty())
                return false;
            // Taken by value, because pop_front destroys the element that front() refers to.
            const std::optional<UString> answer = FOwner.Answers.front();
            FOwner.Answers.pop_front();
            if (!answer)
                return false;
            // Reached only with an answer; after a cancel FileName stays as it was prepared.
            FileName = *answer;
            return true;
        }

    private:
        TQueuedFileDialogs& FOwner;
        bool FSave;
    };
};

// A file that does not exist gives an empty string, so a check of the first four characters fails
// as a comparison and does not throw. Binary mode keeps the bytes unchanged.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches the working directory and everything below it for file names that contain the part
// anywhere, and returns relative paths. The iteration order is unspecified, so callers should
// depend on the count or on a single hit.
std::vector<std::string> FilesNamed(const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find(part) != std::string::npos)
            found.push_back(entry.path().lexically_relative(".").string());
    }
    return found;
}

class MainFileTest : public Testing::TMainWindowTest
{
protected:
    MainFileTest()
    {
        // Has to happen before the window is made again below, or the window would hold on to the
        // dialogs that were set before.
        Platform::Ui::SetFileDialogs(&Dialogs);
        // The window takes its dialogs when it is made.
        Form.reset();
        Form = std::make_unique<Quorvel_ns::TQVMainForm>(*Startup);
        Start();
        SetSetting(u"LRUFileCount", 8);
    }
    // Undoes process-wide state, and does so even when a failed ASSERT left a test halfway, for
    // example with a write fault still armed.
    ~MainFileTest() override
    {
        Platform::DisarmIoFault();
        if (Manager())
            (void)Manager()->SetRestricted(false);
        // The hook points at a member of this fixture, so it is cleared here, while that member
        // still exists.
        Platform::Ui::SetFileDialogs(nullptr);
    }

    // Null when the application's manager is of another type. The destructor checks for that; the
    // tests use the result directly.
    TQVProjectManager* Manager() const
    {
        return dynamic_cast<TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
    }
    Qvd_ns::IQVConfig* Config() const { return Form->GetQV5App()->GetConfig(); }
    void SetSetting(const char16_t* name, int value)
    {
        // Guards against misspelt setting names: only the answer for an unknown setting fails.
        // ASSERT leaves just this helper, so the test itself runs on.
        ASSERT_NE(
            Config()->GetConfigObject()->SetPropertyValue(name, Bo_ns::TQXMPropertyData(value)),
            NoSuchSetting);
    }
    static UString Path(const std::string& name)
    {
        // The name is appended without a separator, so the folder text has to bring its own.
        return Platform::Utf8ToUString(Testing::TestFolder() + name);
    }

    /// Saves the active project under the name, answering the save-as dialog.
    void SaveAs(const std::string& name)
    {
        // Goes to the back of the queue, so the queue should be empty at this point; a leftover
        // answer would be used first and the name check below would fail.
        Dialogs.Answers.push_back(Path(name));
        // The handler itself: a no-save flag an earlier step set keeps the action disabled.
        Form->FileSaveAsExecute();
        ASSERT_EQ(UString(Manager()->GetFileName()), Path(name));
    }

    /// The recently-used entries of the "&Project" menu, after the LRUList item.
    std::vector<QAction*> RecentEntries() const
    {
        // Entries have no mark of their own and are found by position: whatever follows the item
        // named LRUList counts, including the closing separator. With a filled list the result is
        // therefore one longer than the list itself.
        const QList<QAction*> items = Form->FindMenu(u"&Project")->actions();
        std::vector<QAction*> entries;
        bool after = false;
        for (QAction* item : items) {
            // Tested before the name is compared, which keeps the LRUList item itself out of the
            // result.
            if (after)
                entries.push_back(item);
            if (item->objectName() == QStringLiteral("LRUList"))
                after = true;
        }
        return entries;
    }

    /// Gives the file an earlier save time than it has.
    static void MakeOlder(const UString& fileName, std::uint32_t seconds)
    {
        // The save time that matters is the one in the project's own header. Writing the file
        // again renews its date in the file system, and the file still has to count as older
        // afterwards.
        Platform::TMemoryStream stream;
        stream.LoadFromFile(fileName);
        Bo_ns::TBigBinStreamHeader32 header;
        ASSERT_TRUE(Bo_ns::ReadStreamHeader(header, &stream));
        header.Header.WriteTime -= seconds;
        ASSERT_TRUE(Bo_ns::WriteStreamHeader(header, &stream));
        stream.SaveToFile(fileName);
    }

    TQueuedFileDialogs Dialogs;
};

TEST_F(MainFileTest, TheFileActionsCarryTheirCaptionsAndRun)
{
    struct TCase
    {
        const char16_t* Name;
        const char16_t* Caption;
    };
    const TCase cases[] = {
        {u"FileNew", u"&New"},
        {u"FileOpen", u"&Open  Project ..."},
        {u"FileOpenXML", u"&Open Project XML ..."},
        {u"FileSave", u"&Save Project"},
        {u"FileSaveAs", u"Save Project &as ..."},
        {u"FileSaveCopyAs", u"Save Copy of Project File as ..."},
        {u"FileSaveXMLAs", u"Save Project as XML ..."},
        {u"FileExit", u"E&xit"},
        {u"BackupWithRes", u"Archive with ressource files"},
    };
    for (const TCase& test : cases) {
        // Names the table row in the failure output, since the checks below share the same lines
        // for all rows.
        SCOPED_TRACE(Platform::UStringToUtf8(test.Name));
        Platform::Ui::TAction* action = Form->FindAction(test.Name);
        // Stops at a missing action, because the lines below dereference it.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetCaption(), UString(test.Caption));
        EXPECT_TRUE(action->GetEnabled());
        // Only shows that a handler is attached; no action is run in this test.
        EXPECT_TRUE(static_cast<bool>(action->OnExecute));
    }
}

TEST_F(MainFileTest, TheDialogsTakeTheKindsFilterAndExtension)
{
    struct TCase
    {
        std::uint32_t Kind;
        const char16_t* Name;
        const char16_t* FileName;
        const char16_t* Extension;
    };
    // A name without extension gets the one of its kind, so kind 30 turns "demo" into "demo.qp8".
    // A name that has one keeps it, as "demo.qp5" does although the default stays .qp8, and an
    // empty name stays empty without a bare extension.
    const TCase cases[] = {
        {30, u"demo", u"demo.qp8", u".qp8"}, {30, u"demo.qp5", u"demo.qp5", u".qp8"},
        {7, u"demo", u"demo.xp5", u".xp5"},  {33, u"demo", u"demo.pv8", u".pv8"},
        {34, u"demo", u"demo.zj8", u".zj8"}, {36, u"demo", u"demo.yim", u".yim"},
        {19, u"ids", u"ids.qpx", u".qpx"},   {32, u"", u"", u".qtx"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind);
        // The window's one save dialog is prepared again for each row, so a field that is not
        // overwritten would show up as a leftover of the row before.
        Form->PrepareFileDialog(Form->GetSaveDialog(), test.Kind, test.Name);
        EXPECT_EQ(Form->GetSaveDialog().FileName, UString(test.FileName));
        EXPECT_EQ(Form->GetSaveDialog().DefaultExt, UString(test.Extension));
        EXPECT_EQ(Form->GetSaveDialog().Filter,
                  UString(Qxmutil_ns::GetFileKindFilter(static_cast<int>(test.Kind))));
        EXPECT_EQ(Form->GetSaveDialog().FilterIndex, 1);
    }
    // The dialog still carries the last row, kind 32. Its filter is spelled out once here, because
    // the loop compares it only with the function that supplies the text.
    EXPECT_EQ(Form->GetSaveDialog().Filter, UString(u"QXM Quorvel TFT Export (*.qtx)|*.qtx|All "
                                                    u"Files (*.*)|*.*"));
}

TEST_F(MainFileTest, SavingAProjectWithoutFolderAsksForTheNameAndWritesIt)
{
    // The project has no file name yet, so the plain save has to take the way through the save
    // dialog.
    Manager()->SetModified();
    Dialogs.Answers.push_back(Path("first.qp8"));
    Form->FindAction(u"FileSave")->Execute();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Shown[0].Save) << "the name comes from a save dialog";
    EXPECT_EQ(Dialogs.Shown[0].DefaultExt, UString(u".qp8"));
    EXPECT_EQ(Dialogs.Shown[0].Filter, UString(u"QXM Quorvel 8 Project (*.qp8)|*.qp8|Quorvel5 "
                                               u"Project (*.qp5)|*.qp5|All Files (*.*)|*.*"));
    // The first four bytes are the mark of the file format, which shows that a project was written
    // and not merely an empty file created.
    EXPECT_EQ(ReadWhole("first.qp8").substr(0, 4), "QP8A");
    EXPECT_FALSE(Manager()->IsModified());
    EXPECT_EQ(PlatformQt::FromQString(Form->windowTitle()),
              UString(u"QXM Quorvel 8 - ") + Path("first.qp8"));
    // The save result is filled with counts from the analysis, so a zero here would mean that the
    // write went ahead without it.
    EXPECT_GT(Form->GetSaveResult().BlockObjects, 0u) << "the analysis ran before the write";
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_TRUE(Form->FindAction(u"TransferLoadToDevice")->GetEnabled())
        << "the end of the progress gives the transfers back";
    // front() on an empty list is undefined, hence the ASSERT.
    ASSERT_FALSE(Config()->GetLRUList().empty());
    EXPECT_EQ(Config()->GetLRUList().front(), Path("first.qp8"));
    // One more than the list because of the separator that closes it. The newest file comes first.
    ASSERT_EQ(RecentEntries().size(), Config()->GetLRUList().size() + 1);
    EXPECT_EQ(RecentEntries()[0]->statusTip(), PlatformQt::ToQString(Path("first.qp8")));
    EXPECT_TRUE(RecentEntries().back()->isSeparator());

    // With a folder the save asks nothing.
    Manager()->SetModified();
    Form->FindAction(u"FileSave")->Execute();
    // The count is still the 1 of the first save. Had a dialog come up, the empty queue would have
    // cancelled it and the project would have stayed modified.
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_FALSE(Manager()->IsModified());
}

TEST_F(MainFileTest, ACancelledSaveDialogWritesNothing)
{
    Manager()->SetModified();
    // No answer is queued, so the dialog returns as cancelled. The project must then remain
    // modified, or the changes would be lost without a question later.
    Form->FindAction(u"FileSave")->Execute();
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Manager()->IsModified());
    // Looks through the whole test folder, so a project written under some other name would be
    // found too.
    EXPECT_TRUE(FilesNamed(".qp8").empty());
}

TEST_F(MainFileTest, ACopyIsWrittenWithoutBecomingTheProjectsFile)
{
    // The project needs a file of its own first; otherwise there would be no name that the copy
    // could wrongly replace.
    SaveAs("main.qp8");
    Dialogs.Answers.push_back(Path("copy.qp8"));
    Form->FindAction(u"FileSaveCopyAs")->Execute();
    EXPECT_EQ(ReadWhole("copy.qp8").substr(0, 4), "QP8A");
    // Name and title both stay with main.qp8, so the next plain save goes there and not into the
    // copy.
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("main.qp8"));
    EXPECT_EQ(PlatformQt::FromQString(Form->windowTitle()),
              UString(u"QXM Quorvel 8 - ") + Path("main.qp8"));
}

TEST_F(MainFileTest, AFailingWriteTellsTheUserAndLeavesTheProjectModified)
{
    SaveAs("kept.qp8");
    // Content, title and number of recent entries are taken before the fault is armed, to be
    // compared after the failed save.
    const std::string before = ReadWhole("kept.qp8");
    const QString title = Form->windowTitle();
    const std::size_t recent = RecentEntries().size();
    Manager()->SetModified();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvd_ns::QV_MSG_WRITE_FAILED, 1);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    // Armed directly before the save and disarmed directly after it, so that the fault hits the
    // save and none of the test's own file access.
    Platform::ArmIoFault(Platform::TIoFaultOp::Write, 1, EIO);
    Form->FindAction(u"FileSave")->Execute();
    Platform::DisarmIoFault();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    // back() needs at least one request. The last one is checked because the failure report is
    // expected to close the sequence.
    ASSERT_FALSE(presenter.Requests().empty());
    EXPECT_EQ(presenter.Requests().back().Id, Qvd_ns::QV_MSG_WRITE_FAILED);
    EXPECT_EQ(presenter.Requests().back().Text, UString(u"Couldn't write file."));
    EXPECT_TRUE(Manager()->IsModified());
    // The earlier content has to survive byte for byte, so a failed write may not leave the old
    // file cut short.
    EXPECT_EQ(ReadWhole("kept.qp8"), before);
    EXPECT_EQ(Form->windowTitle(), title);
    EXPECT_EQ(RecentEntries().size(), recent);
    EXPECT_TRUE(Form->isEnabled());
}

TEST_F(MainFileTest, TheQuestionBeforeAModifiedProjectIsDropped)
{
    struct TCase
    {
        std::int32_t Answer;
        bool MayGoOn;
        bool Written;
    };
    // Cancel refuses the close and writes nothing, No lets it go on and writes nothing, Yes writes
    // first and then lets it go on. Only Yes clears the modified flag.
    const TCase cases[] = {{Cancel, false, false}, {No, true, false}, {Yes, true, true}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Answer);
        // Clears the result of an earlier row; remove() merely returns false when there is no such
        // file.
        std::filesystem::remove("closing.qp8");
        Manager()->SetModified();
        // Queued for every row, also for Cancel and No, so that an unwanted save would succeed and
        // leave a file to be noticed.
        Dialogs.Answers.push_back(Path("closing.qp8"));
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvlogic_ns::QV5_MSG_SAVE_MODIFIED_PROJECT, test.Answer);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        EXPECT_EQ(Form->FormCloseQuery(), test.MayGoOn);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        // The question has to offer Yes, No and Cancel, because the three rows depend on all of
        // them.
        EXPECT_EQ(presenter.Requests()[0].Letters, UString(u"YNC"));
        EXPECT_EQ(std::filesystem::exists("closing.qp8"), test.Written);
        EXPECT_EQ(Manager()->IsModified(), !test.Written);
        // Cancel and No leave their path unused; without this the next row would start with two
        // answers.
        Dialogs.Answers.clear();
    }
    // An unmodified or no-save project asks nothing.
    Testing::TScriptedPresenter presenter;
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    // Nothing is asked because the last row, Yes, has just saved the project. The order of the
    // rows matters here.
    EXPECT_TRUE(Form->FormCloseQuery());
    Manager()->SetModified();
    (void)Manager()->SetRestricted(true);
    // The project is modified again, so it is the restricted flag alone that suppresses the
    // question. This presenter has no script, and the final check shows that it was never asked.
    EXPECT_TRUE(Form->FormCloseQuery());
    (void)Manager()->SetRestricted(false);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    EXPECT_TRUE(presenter.Requests().empty());
}

TEST_F(MainFileTest, ClosingTheWindowWithACancelledQuestionKeepsIt)
{
    // Shown first, because isVisible() would otherwise be false from the start and prove nothing
    // about the close.
    Form->show();
    Manager()->SetModified();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_SAVE_MODIFIED_PROJECT, Cancel);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    // QWidget::close() returns false when the close event was ignored, which is how the cancelled
    // question reaches the caller.
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    // The project is still modified after the cancelled close, so leaving through the menu asks a
    // second time; No then lets the window go.
    presenter.Expect(Qvlogic_ns::QV5_MSG_SAVE_MODIFIED_PROJECT, No);
    Form->FindAction(u"FileExit")->Execute();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(FilesNamed(".qp8").empty()) << "No writes nothing";
}

TEST_F(MainFileTest, AWizardProjectRefusedToChangeItsKindCancelsTheClose)
{
    ASSERT_TRUE(Manager()->NewProject(TQVProjectManager::NewPV));
    ASSERT_EQ(Manager()->GetProjectFileType(), TQVProjectManager::FileKindPV8);
    Manager()->SetModified();
    Testing::TScriptedPresenter presenter;
    // Yes starts the save, which raises a second question for this kind of project. Refusing that
    // one has to stop the save and with it the close.
    presenter.Expect(Qvlogic_ns::QV5_MSG_SAVE_MODIFIED_PROJECT, Yes);
    presenter.Expect(0xA102002D, No);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    EXPECT_FALSE(Form->FormCloseQuery());
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    ASSERT_EQ(presenter.Requests().size(), 2u);
    EXPECT_EQ(presenter.Requests()[1].Id, 0xA102002Du);
    // The save ended before it asked for a name, so no file dialog ran.
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_TRUE(Manager()->IsModified());
}

TEST_F(MainFileTest, ANewProjectReplacesTheSavedOne)
{
    SaveAs("old.qp8");
    Form->FindAction(u"FileNew")->Execute();
    // Having no name again is what makes the next plain save ask for one, so it cannot overwrite
    // old.qp8.
    EXPECT_FALSE(Manager()->HasFileName());
    EXPECT_FALSE(Manager()->IsModified());
}

TEST_F(MainFileTest, OpeningAProjectFromTheMenuMakesItActive)
{
    SaveAs("open.qp8");
    // Takes the name away first, so that the name found at the end can only come from the open.
    Form->FindAction(u"FileNew")->Execute();
    ASSERT_FALSE(Manager()->HasFileName());
    Dialogs.Answers.push_back(Path("open.qp8"));
    Form->FindAction(u"FileOpen")->Execute();
    // The first dialog belongs to SaveAs, the second to the open. The size is asserted because the
    // next line indexes it.
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[1].DefaultExt, UString(u".qp8"));
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("open.qp8"));
    EXPECT_EQ(PlatformQt::FromQString(Form->windowTitle()),
              UString(u"QXM Quorvel 8 - ") + Path("open.qp8"));
    EXPECT_EQ(Config()->GetLRUList().front(), Path("open.qp8"));
}

TEST_F(MainFileTest, TheXMLOpenOffersTheXMLFilterAndRefusesTheKind)
{
    SetSetting(u"LRUFileList", 1);
    // Nothing is queued yet, so this first export is cancelled. It takes index 0 in Shown, the
    // export that follows index 1 and the open index 2.
    Form->FindAction(u"FileSaveXMLAs")->Execute();
    ASSERT_EQ(Dialogs.Shown.size(), 1u) << "cancelled";
    Dialogs.Answers.push_back(Path("project.xp5"));
    Form->FindAction(u"FileSaveXMLAs")->Execute();
    EXPECT_EQ(Dialogs.Shown[1].DefaultExt, UString(u".xp5"));
    EXPECT_FALSE(ReadWhole("project.xp5").empty());
    // Exporting must not turn the XML file into the project's own file.
    EXPECT_FALSE(Manager()->HasFileName()) << "the project keeps its name";

    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvd_ns::QV_MSG_WRONG_FILE_TYPE, 1);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    Dialogs.Answers.push_back(Path("project.xp5"));
    // Given the file that was just exported: the dialog accepts it under the XML filter, and the
    // refusal comes afterwards as a message.
    Form->FindAction(u"FileOpenXML")->Execute();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    EXPECT_EQ(Dialogs.Shown[2].Filter, UString(u"QXM Quorvel 5 Project XML (*.xp5)|*.xp5|All "
                                               u"Files (*.*)|*.*"));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text, UString(u"The selected file has the wrong type."));
    EXPECT_EQ(presenter.Requests()[0].Letters, UString());
}

TEST_F(MainFileTest, ABrokenFileIsDiscardedAndTheProjectChangeStillEnds)
{
    SaveAs("good.qp8");
    {
        std::ofstream broken("broken.qp8", std::ios::binary);
        // Begins with the mark of a real project file and goes on with text, so the open fails on
        // the content behind the mark. The enclosing block closes the stream before the file is
        // opened.
        broken << "QP8A this is no project";
    }
    // A marker title again: it is replaced only if the end of the project change reaches the
    // window even though the open failed.
    Form->setWindowTitle(QStringLiteral("before"));
    Form->DoFileOpen(TQVProjectManager::FileKindQP8A, Path("broken.qp8"));
    // The project that was active before stays active under its own name.
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("good.qp8"));
    EXPECT_FALSE(Manager()->IsOpenInProgress());
    EXPECT_EQ(PlatformQt::FromQString(Form->windowTitle()),
              UString(u"QXM Quorvel 8 - ") + Path("good.qp8"))
        << "the end of the change renamed the window";
}

TEST_F(MainFileTest, ANewerRecoveryFileIsOffered)
{
    for (const std::int32_t answer : {No, Yes}) {
        SCOPED_TRACE(answer);
        SaveAs("rescued.qp8");
        Manager()->SetModified();
        // Writes the recovery file next to the regular saving; the project's own file is left
        // alone and its name stays the same.
        ASSERT_TRUE(Manager()->AutoSave(2));
        const UString recovery = Manager()->GetRecoverFileName(Path("rescued.qp8"));
        ASSERT_TRUE(std::filesystem::exists(Platform::UStringToUtf8(recovery)));
        // Both files were written moments apart, so their times could be equal. Sixty seconds make
        // the recovery file clearly the newer one.
        MakeOlder(Path("rescued.qp8"), 60);
        // A project that is closed takes its recovery file along; the one a crash left
        // behind is put back.
        const std::string kept = Platform::UStringToUtf8(recovery);
        // Set aside before the project is closed, then copied back afterwards to stand for what a
        // crash leaves behind.
        std::filesystem::copy_file(kept, "kept-recovery");
        // The handler itself: the no-save flag keeps its action disabled.
        (void)Manager()->SetRestricted(true);
        // Restricted for just this call, so that the modified project is dropped without the
        // question about saving.
        Form->FileNewExecute();
        (void)Manager()->SetRestricted(false);
        std::filesystem::copy_file("kept-recovery", kept,
                                   std::filesystem::copy_options::overwrite_existing);
        // copy_file throws when its target exists, so the second round needs this name to be free
        // again.
        std::filesystem::remove("kept-recovery");
        // Only Yes leads on to a save dialog; with No a queued path would be left over.
        if (answer == Yes)
            Dialogs.Answers.push_back(Path("saved-anew.qp8"));

        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvd_ns::QV_MSG_RECOVERY_FILE_NEWER, answer);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        Form->DoFileOpen(TQVProjectManager::FileKindQP8A, Path("rescued.qp8"));
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_FALSE(presenter.Requests().empty());
        // Refers into the presenter's list of requests, which stays alive until the end of this
        // round.
        const Platform::UString& text = presenter.Requests()[0].Text;
        EXPECT_EQ(presenter.Requests()[0].Id, Qvd_ns::QV_MSG_RECOVERY_FILE_NEWER);
        EXPECT_NE(text.find(u"Selected Project: " + Path("rescued.qp8")), UString::npos);
        EXPECT_NE(text.find(u"Recovery file: " + recovery), UString::npos);
        EXPECT_NE(text.find(u"with Quorvel Version 8.2."), UString::npos);
        if (answer == No) {
            EXPECT_EQ(UString(Manager()->GetFileName()), Path("rescued.qp8"));
            EXPECT_TRUE(std::filesystem::exists(Platform::UStringToUtf8(recovery)));
            // The single dialog is the one SaveAs ran at the start of the round.
            EXPECT_EQ(Dialogs.Shown.size(), 1u) << "no save-as";
        } else {
            // With Yes the content of the recovery file becomes a project under a newly chosen
            // name, and the used recovery file is gone. With No the selected file opens and the
            // recovery file remains for a later decision.
            EXPECT_EQ(UString(Manager()->GetFileName()), Path("saved-anew.qp8"));
            EXPECT_FALSE(std::filesystem::exists(Platform::UStringToUtf8(recovery)));
            EXPECT_TRUE(std::filesystem::exists("saved-anew.qp8"));
        }
        Form->FileNewExecute();
        // The count above expects exactly one dialog per round, so the record is emptied here.
        Dialogs.Shown.clear();
    }
}

TEST_F(MainFileTest, ATruncatedRecoveryFileMakesNoQuestion)
{
    SaveAs("plain.qp8");
    const UString recovery = Manager()->GetRecoverFileName(Path("plain.qp8"));
    // No auto save has run in this test, so the folder for recovery files may not exist yet, and
    // an ofstream does not create folders.
    std::filesystem::create_directories(
        std::filesystem::path(Platform::UStringToUtf8(recovery)).parent_path());
    {
        std::ofstream cut(Platform::UStringToUtf8(recovery), std::ios::binary);
        // Only the four-byte mark and nothing of the header after it, so there is no save time
        // that could be compared.
        cut << "QP8A";
    }
    Form->FindAction(u"FileNew")->Execute();
    Testing::TScriptedPresenter presenter;
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    Form->DoFileOpen(TQVProjectManager::FileKindQP8A, Path("plain.qp8"));
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("plain.qp8"));
}

TEST_F(MainFileTest, AVazeravireFileOpensOnlyForExperts)
{
    ASSERT_TRUE(Manager()->NewProject(TQVProjectManager::NewYIM));
    ASSERT_EQ(Manager()->GetProjectFileType(), TQVProjectManager::FileKindYIM);
    // The wizard file is produced here and its kind confirmed, so that the refusal below is about
    // this kind and not about a damaged file.
    ASSERT_TRUE(Manager()->SaveProject(Path("wizard.yim"), false, true));
    ASSERT_EQ(Qxmutil_ns::GetFileKind(Path("wizard.yim")),
              static_cast<int>(TQVProjectManager::FileKindYIM));
    Form->FindAction(u"FileNew")->Execute();
    {
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvd_ns::QV_MSG_WRONG_FILE_TYPE, 1);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        Form->DoFileOpen(TQVProjectManager::FileKindQP8A, Path("wizard.yim"));
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Text, UString(u"The selected file has the wrong type."));
        // The refusal left the new, unnamed project in place.
        EXPECT_FALSE(Manager()->HasFileName());
    }
    (void)Form->GetQV5App()->SetQXMMode(1);
    // The same call as above with the same file; the mode, raised for this one call, is the only
    // difference. It is set back to 0 right afterwards.
    Form->DoFileOpen(TQVProjectManager::FileKindQP8A, Path("wizard.yim"));
    (void)Form->GetQV5App()->SetQXMMode(0);
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("wizard.yim"));
    EXPECT_EQ(Manager()->GetProjectFileType(), TQVProjectManager::FileKindYIM);
}

TEST_F(MainFileTest, TheRecentFilesFollowTheirSwitch)
{
    Config()->AddLRUFile(Path("one.qp8"));
    SetSetting(u"LRUFileList", 0);
    // The list itself still holds the file. The switch only decides whether the menu shows it, and
    // the separator disappears together with the entries.
    Form->UpdateRecentFilesMenu();
    EXPECT_TRUE(RecentEntries().empty());
    EXPECT_EQ(Form->GetRecentSeparator(), nullptr);
    SetSetting(u"LRUFileList", 1);
    Form->UpdateRecentFilesMenu();
    ASSERT_EQ(RecentEntries().size(), Config()->GetLRUList().size() + 1);
    // The ampersand makes the number a keyboard mnemonic in Qt, so the first entry can be chosen
    // with 1.
    EXPECT_EQ(RecentEntries()[0]->text(),
              QStringLiteral("&1 ") + PlatformQt::ToQString(Path("one.qp8")));
    // A rebuild replaces the entries, it does not add to them.
    Form->UpdateRecentFilesMenu();
    EXPECT_EQ(RecentEntries().size(), Config()->GetLRUList().size() + 1);
}

TEST_F(MainFileTest, ALongPathIsShortenedInTheMiddleAndKeptWholeInTheHint)
{
    SetSetting(u"LRUFileList", 1);
    // The name has 304 characters. No such file is created, since the menu is built from the list
    // alone.
    const UString longPath = Path(std::string(300, 'x') + ".qp8");
    Config()->AddLRUFile(longPath);
    Form->UpdateRecentFilesMenu();
    ASSERT_FALSE(RecentEntries().empty());
    const QString caption = RecentEntries()[0]->text();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("&1 /"))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(".qp8"))) << caption.toStdString();
    // The character is the ellipsis that stands for the part cut out of the middle; the two checks
    // above show that start and extension survive.
    EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
    // Far below the more than 300 characters of the full path, which stays readable in the status
    // tip.
    EXPECT_LT(caption.size(), 120);
    EXPECT_EQ(RecentEntries()[0]->statusTip(), PlatformQt::ToQString(longPath));
}

TEST_F(MainFileTest, ARecentFileThatIsGoneIsReportedAndKept)
{
    SetSetting(u"LRUFileList", 1);
    // Only entered in the list and never written, so choosing it has to fail.
    Config()->AddLRUFile(Path("gone.qp8"));
    Form->UpdateRecentFilesMenu();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_FILE_NOT_FOUND, 1);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    RecentEntries()[0]->trigger();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text,
              UString(u"File \"") + Path("gone.qp8") + u"\" does not exist.");
    // The entry stays at the front, so a file that is missing for the moment, on a drive that is
    // not connected for instance, can be chosen again later.
    EXPECT_EQ(Config()->GetLRUList().front(), Path("gone.qp8"));
    EXPECT_EQ(RecentEntries()[0]->statusTip(), PlatformQt::ToQString(Path("gone.qp8")));

    // An existing one opens.
    SaveAs("there.qp8");
    Form->FindAction(u"FileNew")->Execute();
    // SaveAs has put there.qp8 at the front, ahead of the missing file, so index 0 now means the
    // new one.
    RecentEntries()[0]->trigger();
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("there.qp8"));
}

TEST_F(MainFileTest, TheAutoSaveWritesTheRecoveryFileOfAProjectOnly)
{
    SaveAs("auto.qp8");
    const std::string before = ReadWhole("auto.qp8");
    // 2 selects the recovery file and not the project file, the same value the configuration
    // dialog stores for that choice.
    SetSetting(u"AutoSave", 2);
    Manager()->SetModified();
    // Called directly, so the test does not have to wait for the interval.
    Form->AutoSaveTimer();
    const std::vector<std::string> written = FilesNamed("Recover_QV8Version_");
    // Exactly one file is expected, and the lines below use written[0].
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("auto.qp8"), std::string::npos);
    EXPECT_EQ(ReadWhole("auto.qp8"), before);
    // A recovery file is no save: the project remains modified, and the question on closing still
    // comes.
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());

    // Removed so that the search further down can only find a file written by the second call.
    std::filesystem::remove(written[0]);
    // A project of the wizard kind gets no recovery file, although it is modified and the setting
    // is unchanged.
    ASSERT_TRUE(Manager()->NewProject(TQVProjectManager::NewPV));
    Manager()->SetModified();
    Form->AutoSaveTimer();
    EXPECT_TRUE(FilesNamed("Recover_QV8Version_").empty());
    SetSetting(u"AutoSave", 0);
    // The timer's handler reads the setting again when it runs, so switching auto save off stops
    // the timer on the next call.
    Form->AutoSaveTimer();
    EXPECT_FALSE(Form->GetAutoSaveTimer()->isActive());
}

TEST_F(MainFileTest, TheArchiveIsWrittenUnderTheChosenName)
{
    Dialogs.Answers.push_back(Path("archive.qp8"));
    Form->FindAction(u"BackupWithRes")->Execute();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].DefaultExt, UString(u".qp8"));
    // The archive carries the mark of a project file, in keeping with the .qp8 extension the
    // dialog offered.
    EXPECT_EQ(ReadWhole("archive.qp8").substr(0, 4), "QP8A");
    // The window must not stay disabled once the archive has been written.
    EXPECT_TRUE(Form->isEnabled());
}

TEST_F(MainFileTest, TheProgressPumpRaisesTheCounter)
{
    // The counter is not expected to be negative, so -1 left over would mean that the timer never
    // ran.
    std::int32_t seen = -1;
    // A zero timer fires as soon as events are processed. In this test only LoadProgress does
    // that, so the value is read from inside the pump.
    QTimer::singleShot(0, [&seen] { seen = Qxmutil_ns::MessagePumpCounter.load(); });
    Form->LoadProgress(nullptr, 1, 2);
    EXPECT_EQ(seen, 1);
    // Back to 0, so code that asks the counter later no longer believes it is running inside a
    // pump.
    EXPECT_EQ(Qxmutil_ns::MessagePumpCounter.load(), 0);
}

TEST_F(MainFileTest, AClickServedByTheProgressPumpStartsNoSecondOpen)
{
    SaveAs("pumped.qp8");
    Form->FindAction(u"FileNew")->Execute();
    // Drops the dialog of SaveAs from the record, so that the count at the end covers only the
    // open.
    Dialogs.Shown.clear();
    // One answer is enough, because only the outer open may take one from the queue.
    Dialogs.Answers.push_back(Path("pumped.qp8"));
    bool clicked = false;
    // The timer fires when the outer open first pumps events, which puts these two actions in the
    // middle of it, where a user's click would land.
    QTimer::singleShot(0, [this, &clicked] {
        clicked = true;
        Form->FindAction(u"FileOpen")->Execute();
        Form->FindAction(u"FileSaveAs")->Execute();
    });
    Form->FindAction(u"FileOpen")->Execute();
    // Without this check the test could pass with the timer never having fired, and would then say
    // nothing about a nested open.
    EXPECT_TRUE(clicked) << "the open pumped the queue";
    EXPECT_EQ(Dialogs.Shown.size(), 1u) << "neither the second open nor the save asked";
    EXPECT_EQ(UString(Manager()->GetFileName()), Path("pumped.qp8"));
}

TEST_F(MainFileTest, TheTransferProgressOnlyMovesForward)
{
    Form->ShowProgress(u"Sending Data to Device", true);
    Form->DCCProgress(nullptr, 40, 100, 100);
    // The calls report 40, 20 and 60 in turn, and the display is expected to read 40, 40 and 60: a
    // smaller value is ignored, a larger one is taken.
    EXPECT_EQ(Form->GetProgressDlg()->LastProgressValue(), 40);
    Form->DCCProgress(nullptr, 20, 100, 100);
    EXPECT_EQ(Form->GetProgressDlg()->LastProgressValue(), 40);
    Form->DCCProgress(nullptr, 60, 100, 100);
    EXPECT_EQ(Form->GetProgressDlg()->LastProgressValue(), 60);
    // Ends what ShowProgress began, so the test does not leave a running progress display behind
    // for the teardown.
    Form->HideProgress();
}

}  // namespace
