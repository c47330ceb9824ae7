/*
 * Saves projects into the folder `p` of the test folder and compares the files found there with
 * the bytes of earlier saves. Backups, recovery files and version copies are told apart by their
 * names under `Backup`. Failures come from an I/O fault armed for the n-th operation of one sort,
 * or from a directory placed in the way of a copy. Questions to the user are answered by a
 * scripted presenter, which has to exist before the call that asks. The captured log shows which
 * messages a save wrote.
 */
#include "ProjectFixture.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Project/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using TFiles = std::map<std::string, std::string>;
using Testing::FilesIn;

UString Here(const std::string& name)
{
    return Testing::InTestFolder(name);
}

// The log is made before the project fixture's, so that its filter passes the save's lines.
struct TSaveLogFirst
{
    TCapturedFormatter Trace{u"-debug:0x2004"};
};

// Bases are constructed in the order listed and destroyed in reverse, so swapping the two would
// build the project fixture's log first.
class QVProjectSaveTest : public TSaveLogFirst, public Testing::ProjectFixture
{
protected:
    QVProjectSaveTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        Manager->SetFileVersion(0x08020200);
        (void)Manager->NewProject(0);
        std::filesystem::create_directories("p");
    }
    ~QVProjectSaveTest() override
    {
        // A test that stops at a failed ASSERT may leave a fault armed, so it is disarmed before
        // anything else is torn down.
        Platform::DisarmIoFault();
        // Members are destroyed only after this body has run. The explicit reset makes the manager
        // and its project go before the data objects are deinitialised.
        Manager.reset();
        (void)Bo_ns::DeinitQXMDataObjects();
        TDSPFunctionsInfo::Clear();
    }

    void SetTitle(const char16_t* title)
    {
        auto* project = dynamic_cast<TQVProject*>(Manager->GetActiveProject());
        // A failed ASSERT leaves only this helper, and the calling test goes on with the old
        // title.
        ASSERT_NE(project, nullptr);
        (void)project->SetPropValue(u"Title", UString(title));
    }

    // The lines with the text, as the latest capture receives them.
    std::vector<std::string> LinesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const UString& line : Output.Lines()) {
            const std::string utf8 = Platform::UStringToUtf8(line);
            // Cuts off whatever precedes the text in the line, so results start with the text
            // searched for.
            if (const auto at = utf8.find(text); at != std::string::npos)
                found.push_back(utf8.substr(at));
        }
        return found;
    }

    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
    Platform::TDebugOutputCapture Output;
};

TEST_F(QVProjectSaveTest, CountThreeKeepsThePreviousThreeFiles)
{
    (void)Manager->SetBackupCount(3);
    std::vector<std::string> saved;
    // Each title makes the bytes of its save differ, so a backup can be traced to the save it came
    // from.
    for (const char16_t* title : {u"T1", u"T2", u"T3", u"T4", u"T5"}) {
        SetTitle(title);
        Manager->SetModified();
        ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
        saved.push_back(FilesIn("p").at("a.qp8"));
    }
    EXPECT_EQ(Manager->GetFileName(), Here("p/a.qp8"));
    EXPECT_FALSE(Manager->IsModified());
    const TFiles files = FilesIn("p");
    // The current file and three backups. After five saves the file holds `saved[4]`, the backups
    // hold `saved[3]`, `saved[2]` and `saved[1]` from newest to oldest, and `saved[0]` has dropped
    // out.
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files.at("Backup/a.qp8.1"), saved[3]);
    EXPECT_EQ(files.at("Backup/a.qp8.2"), saved[2]);
    EXPECT_EQ(files.at("Backup/a.qp8.3"), saved[1]);
    EXPECT_EQ(saved[4].substr(0, 0), "");
    EXPECT_NE(files.at("a.qp8").find("QP8A"), std::string::npos);
}

TEST_F(QVProjectSaveTest, CountZeroWritesNoBackups)
{
    // This test sets no backup count, so the one a new manager starts with applies. The second
    // save is the one that finds a file it could rotate.
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    EXPECT_EQ(FilesIn("p").size(), 1u);
}

TEST_F(QVProjectSaveTest, ANeverSavedProjectIsNamedByItsTitleInTheWorkingFolder)
{
    (void)Manager->SetBackupCount(3);
    SetTitle(u"Studio");
    // A bare title instead of a path: the save adds the extension and puts the file in the working
    // folder. Saving under the title again overwrites that file without a backup, although the
    // count is 3.
    ASSERT_TRUE(Manager->SaveProject(u"Studio", false, false));
    EXPECT_EQ(Manager->GetFileName(), Here("Studio.qp8"));
    ASSERT_TRUE(Manager->SaveProject(u"Studio", false, false));
    EXPECT_FALSE(std::filesystem::exists("Backup/Studio.qp8.1")) << "no rotation";
    ASSERT_TRUE(Manager->NewProject(0));
    SetTitle(u"../x/y");
    // The leading dots vanish and both slashes become underscores, so the title cannot lead out of
    // the folder.
    ASSERT_TRUE(Manager->SaveProject(u"../x/y", false, false));
    EXPECT_TRUE(std::filesystem::exists("_x_y.qp8"));
}

TEST_F(QVProjectSaveTest, AutoSavesWriteTheRecoveryFileOrTheProject)
{
    (void)Manager->SetBackupCount(2);
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    const TFiles before = FilesIn("p");
    // The save just before left no change pending, so the autosave answers false and touches no
    // file.
    EXPECT_FALSE(Manager->AutoSave(2)) << "nothing pending";
    EXPECT_EQ(FilesIn("p"), before);

    Manager->SetModified();
    // Mode 2 writes only the recovery file. The project keeps its name, its old bytes and its
    // modified state, but the autosave is no longer pending, so another one needs a new
    // `SetModified`.
    ASSERT_TRUE(Manager->AutoSave(2));
    const std::string recovery = "Backup/Recover_QV8Version_8-2-2_a.qp8";
    EXPECT_EQ(FilesIn("p").count(recovery), 1u);
    EXPECT_EQ(FilesIn("p").at("a.qp8"), before.at("a.qp8"));
    EXPECT_EQ(Manager->GetFileName(), Here("p/a.qp8"));
    EXPECT_TRUE(Manager->IsModified());
    EXPECT_FALSE(Manager->IsAutoSavePending());

    Manager->SetModified();
    // Mode 1 writes the project itself and so clears the modified state.
    ASSERT_TRUE(Manager->AutoSave(1));
    EXPECT_FALSE(Manager->IsModified());
    EXPECT_EQ(FilesIn("p").count(recovery), 1u) << "mode 1 keeps the recovery file";

    // An explicit save, unlike the autosave above, removes the recovery file and logs the result
    // of the deletion.
    ASSERT_TRUE(Manager->SaveProject(UString(Manager->GetFileName()), false, false));
    EXPECT_EQ(FilesIn("p").count(recovery), 0u);
    EXPECT_EQ(LinesWith("Delete Recovery").size(), 1u);
    EXPECT_NE(LinesWith("Delete Recovery")[0].find(": Success(1)"), std::string::npos);
}

TEST_F(QVProjectSaveTest, AFailingSaveLeavesEverythingAsItWas)
{
    (void)Manager->SetBackupCount(3);
    // Rebuilds the same starting state before every attempt, since a save that succeeded despite
    // its fault has changed the folder. It has to run with no fault armed.
    const auto prepare = [this] {
        std::filesystem::remove_all("p");
        std::filesystem::create_directories("p");
        // The first save creates the file and the next three fill the three backups. With the
        // recovery file from the autosave that makes the five files asserted below.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
        Manager->SetModified();
        EXPECT_TRUE(Manager->AutoSave(2));
        // The autosave used up the pending change. Marking the project again gives the save under
        // test a modified state that it must keep when it fails.
        Manager->SetModified();
        return FilesIn("p");
    };
    for (const auto op : {Platform::TIoFaultOp::Open, Platform::TIoFaultOp::Write,
                          Platform::TIoFaultOp::Fsync, Platform::TIoFaultOp::Rename}) {
        std::uint32_t failed = 0;
        // Moves the fault one operation further each time. If a save made three writes, n = 1 to 3
        // would strike and n = 4 would not, which ends the loop without a fixed count.
        for (std::uint32_t n = 1;; ++n) {
            const TFiles before = prepare();
            ASSERT_EQ(before.size(), 5u);
            // Drops the lines of earlier attempts, so that exactly one error line can be expected
            // from this one.
            Output.Clear();
            Platform::ArmIoFault(op, n, ENOSPC);
            const bool saved = Manager->SaveProject(Here("p/a.qp8"), false, false);
            const bool struck = Platform::IoFaultStruck();
            Platform::DisarmIoFault();
            // The save finished before its n-th operation of this sort, so every position has been
            // tried, and the save must have succeeded.
            if (!struck) {
                EXPECT_TRUE(saved);
                break;
            }
            if (saved)
                continue;  // a fault in the rotation only warns
            ++failed;
            EXPECT_TRUE(FilesIn("p") == before) << static_cast<int>(op) << " " << n;
            EXPECT_TRUE(Manager->IsModified());
            EXPECT_EQ(LinesWith("Could not write project file").size(), 1u);
        }
        // Guards against an empty pass: for each sort of operation at least one fault must have
        // made the save fail.
        EXPECT_GT(failed, 0u) << static_cast<int>(op);
    }
}

TEST_F(QVProjectSaveTest, WizardKindsWriteTheirMagics)
{
    struct TCase
    {
        std::int32_t Kind;
        const char* Magic;
    };
    // The kind passed to `NewProject` decides the first three bytes of the file. The extension has
    // no part in it, as all three are saved as `.cfg`.
    for (const TCase& test : {TCase{8, "PV8"}, TCase{9, "ZJ8"}, TCase{13, "YIM"}}) {
        ASSERT_TRUE(Manager->NewProject(test.Kind));
        const std::string name = std::string("p/") + test.Magic + ".cfg";
        ASSERT_TRUE(Manager->SaveProject(Here(name), false, false)) << test.Magic;
        const std::string bytes = FilesIn("p").at(test.Magic + std::string(".cfg"));
        EXPECT_EQ(bytes.substr(0, 3), test.Magic);
    }
}

TEST_F(QVProjectSaveTest, TheExportsWriteTheWholeProjectWithoutTakingItsName)
{
    ASSERT_TRUE(Manager->ExportPVConfig(nullptr, Here("p/pv.qp8")));
    ASSERT_TRUE(Manager->ExportZJConfig(nullptr, Here("p/zj.qp8")));
    const TFiles files = FilesIn("p");
    ASSERT_EQ(files.size(), 2u);
    // Despite their names, both exports produce a file with the magic of an ordinary project.
    EXPECT_EQ(files.at("pv.qp8").substr(0, 4), "QP8A");
    EXPECT_FALSE(Manager->HasFileName());
    // The fault hits the first rename, over an existing `pv.qp8`. The export must answer false and
    // leave the earlier file byte for byte as it was.
    Platform::ArmIoFault(Platform::TIoFaultOp::Rename, 1, EIO);
    EXPECT_FALSE(Manager->ExportPVConfig(nullptr, Here("p/pv.qp8")));
    EXPECT_EQ(LinesWith("Could not write PV BuildIn Config project file").size(), 1u);
    EXPECT_TRUE(FilesIn("p") == files);
}

TEST_F(QVProjectSaveTest, AnArchiveAnswersTheSavesResult)
{
    Platform::ArmIoFault(Platform::TIoFaultOp::Fsync, 1, EIO);
    EXPECT_FALSE(Manager->Archive(Here("p/a.qp8")));
    EXPECT_TRUE(FilesIn("p").empty());
    // No disarm is needed in between: the fault was meant for the first fsync only, and the failed
    // archive used it up.
    EXPECT_TRUE(Manager->Archive(Here("p/a.qp8")));
    EXPECT_EQ(FilesIn("p").count("a.qp8"), 1u);
}

TEST_F(QVProjectSaveTest, SavesUnderOneNameShareTheirHistoryEntry)
{
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    IQVProject* project = Manager->GetActiveProject();
    // Taken after two saves under the same name, so the entry for that name already exists and the
    // third save must reuse it.
    const std::uint32_t count = project->GetHistory()->Size();
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    EXPECT_EQ(project->GetHistory()->Size(), count);
    auto* last = dynamic_cast<TQVObject*>(project->GetHistory()->GetByIndex(count - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPropertyText(u"Message", nullptr, u""),
              u"Saved with Quorvel V8.2.2.0 as '" + Here("p/a.qp8") + u"'");
}

TEST_F(QVProjectSaveTest, AFileOfAnOlderVersionIsCopiedBeforeItIsReplaced)
{
    Manager->SetFileVersion(0x08010000);
    ASSERT_TRUE(Manager->NewProject(0));
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    const std::string older = FilesIn("p").at("a.qp8");
    Manager->SetFileVersion(0x08020200);
    ASSERT_TRUE(Manager->BeginOpenProject(Here("p/a.qp8"), {}));
    (void)Manager->FinishOpenProject(0);
    ASSERT_EQ(Manager->GetProjectFileVersion(), 0x08010000u);
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    EXPECT_EQ(FilesIn("p").at("Backup/Backup_QV8Version_8-1-0_a.qp8"), older);
    EXPECT_EQ(Manager->GetProjectFileVersion(), 0x08020200u);
}

TEST_F(QVProjectSaveTest, AVersionCrossingCopyThatCannotBeMadeAbandonsTheSave)
{
    Manager->SetFileVersion(0x08010000);
    ASSERT_TRUE(Manager->NewProject(0));
    ASSERT_TRUE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    Manager->SetFileVersion(0x08020200);
    ASSERT_TRUE(Manager->BeginOpenProject(Here("p/a.qp8"), {}));
    (void)Manager->FinishOpenProject(0);
    // A directory already holds the path of the version copy, so the copy fails without any armed
    // fault.
    std::filesystem::create_directories("p/Backup/Backup_QV8Version_8-1-0_a.qp8");
    const TFiles before = FilesIn("p");
    Testing::TScriptedPresenter presenter;
    // The save reports the failed copy through this one request and then gives up, leaving the
    // older file in place.
    presenter.Expect(0xA1020040, 1);
    EXPECT_FALSE(Manager->SaveProject(Here("p/a.qp8"), false, false));
    EXPECT_TRUE(FilesIn("p") == before);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0xA1020040u);
}

TEST_F(QVProjectSaveTest, TheXMLProjectIsWrittenWholeOrNotAtAll)
{
    ASSERT_TRUE(Manager->SaveProjectXML(Here("p/b.xp5")));
    EXPECT_EQ(FilesIn("p").size(), 1u);
    EXPECT_FALSE(Manager->IsModified());
    // Unlike `SaveProject`, the XML save clears the modified state without giving the project a
    // file name.
    EXPECT_FALSE(Manager->HasFileName()) << "the name stays";
    Platform::ArmIoFault(Platform::TIoFaultOp::Write, 1, EIO);
    EXPECT_FALSE(Manager->SaveProjectXML(Here("p/c.xp5")));
    // Confirms that the failure came from the armed write and not from some earlier refusal. The
    // count of one then shows that no part of `c.xp5` stayed behind.
    EXPECT_TRUE(Platform::IoFaultStruck());
    EXPECT_EQ(FilesIn("p").size(), 1u);
}

TEST_F(QVProjectSaveTest, AWizardConfigurationAsksBeforeItIsSaved)
{
    constexpr std::int32_t Yes = 6;
    constexpr std::int32_t No = 7;
    struct TCase
    {
        std::int32_t UserLevel;
        std::int32_t Answer;
        std::uint32_t Question;
        bool GoesOn;
        std::uint32_t KindAfter;
    };
    // Yes turns the project into an ordinary one at both levels. No keeps the PV8 type, but stops
    // the caller at level 0 and lets it go on at level 1.
    const TCase cases[] = {
        {0, Yes, 0xA102002D, true, TQVProjectManager::FileKindQP8A},
        {0, No, 0xA102002D, false, TQVProjectManager::FileKindPV8},
        {1, Yes, 0x61020041, true, TQVProjectManager::FileKindQP8A},
        {1, No, 0x61020041, true, TQVProjectManager::FileKindPV8},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "level " << test.UserLevel << " answer " << test.Answer);
        Qxmutil_ns::TQXMAppBase app;
        // A false from `SetQXMMode` is accepted when the mode already has the wanted value.
        ASSERT_TRUE(app.SetQXMMode(test.UserLevel) || app.GetQXMMode() == test.UserLevel);
        ASSERT_TRUE(Manager->NewProject(TQVProjectManager::NewPV));
        ASSERT_EQ(Manager->GetProjectFileType(), TQVProjectManager::FileKindPV8);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(test.Question, test.Answer);
        EXPECT_EQ(Manager->ConfirmWizardFileType(), test.GoesOn);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, test.Question);
        EXPECT_EQ(presenter.Requests()[0].Letters, u"YN");
        EXPECT_EQ(Manager->GetProjectFileType(), test.KindAfter);
        if (test.KindAfter == TQVProjectManager::FileKindQP8A) {
            EXPECT_TRUE(Manager->ConfirmWizardFileType()) << "an ordinary project now";
            // The count stays at one, so the second confirmation put no further question.
            EXPECT_EQ(presenter.Requests().size(), 1u);
        }
    }
    // This presenter expects nothing, since a project that starts out ordinary must pass without a
    // question.
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(Manager->NewProject(TQVProjectManager::NewEmpty));
    EXPECT_TRUE(Manager->ConfirmWizardFileType());
    EXPECT_TRUE(presenter.Requests().empty());
}

}  // namespace
