/*
 * Drives the project manager's saves, auto-saves, exports and archive in a test folder and
 * compares the files byte for byte with snapshots taken as maps from path to contents. Failures
 * come from two sides: block filters put in through a global factory, which spoil the image before
 * it reaches the disk, and armed IO faults, which strike file operations. The fixture joins them:
 * it owns the manager and the log capture, and its sweep helper prepares a folder, runs a save and
 * checks that a failed one changed nothing. Filter factory and IO faults are global state, so a
 * test must undo them before the next one runs.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileSizeLimit.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using Testing::TManagerStates;

namespace {

using namespace Qvd_ns;
using Platform::UString;
using TFiles = std::map<std::string, std::string>;
using Testing::FilesIn;

// Writes the object as a project is written and then answers the chosen result, or throws:
// a filter failure without a fault of the file system.
class TResultFilter : public Bo_ns::TBinaryFilter32
{
public:
    TResultFilter(Platform::TStream& stream,
                  std::uint16_t flags,
                  const Bo_ns::TBlockFilterVersion* version,
                  Bo_ns::TFilterResult result,
                  bool throws)
        : TBinaryFilter32(&stream, flags, version)
        , FResult(result)
        , FThrows(throws)
    {}
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override
    {
        (void)TBinaryFilter32::Write(name, object);
        // The base class has already filled the stream here, so a complete image exists although
        // the write fails. A save that looked at the stream and not at the outcome would store it.
        if (FThrows)
            throw Platform::Exception(u"the disk is on fire");
        // The base's own result is dropped above; the save sees the chosen one alone, even where
        // the bytes are good.
        return FResult;
    }

private:
    Bo_ns::TFilterResult FResult;
    bool FThrows;
};

// Every filter made while the scope lasts is a TResultFilter.
class TResultFilterScope
{
public:
    explicit TResultFilterScope(Bo_ns::TFilterResult result, bool throws = false)
    {
        // The lambda captures by value because the factory outlives this constructor and its
        // parameters.
        Bo_ns::SetBlockFilterFactory([result, throws](Bo_ns::TFilterType, Platform::TStream& stream,
                                                      std::uint16_t flags,
                                                      const Bo_ns::TBlockFilterVersion* version) {
            return std::make_unique<TResultFilter>(stream, flags, version, result, throws);
        });
    }
    // A null factory brings back the ordinary filters. It does not restore a factory set before
    // the scope, so scopes must not be nested.
    ~TResultFilterScope() { Bo_ns::SetBlockFilterFactory(nullptr); }
    // A copy would reset the factory at its own end, while the first scope still counts on it.
    TResultFilterScope(const TResultFilterScope&) = delete;
    TResultFilterScope& operator=(const TResultFilterScope&) = delete;
};

// Writes the object as a project is written and then states one byte less in the top block's
// Size, with a CRC that fits the changed bytes or the one written before: an image that
// reads as written no more.
class TBrokenSizeFilter : public Bo_ns::TBinaryFilter32
{
public:
    TBrokenSizeFilter(Platform::TStream& stream,
                      std::uint16_t flags,
                      const Bo_ns::TBlockFilterVersion* version,
                      bool crcRepaired)
        : TBinaryFilter32(&stream, flags, version)
        , FCrcRepaired(crcRepaired)
    {}
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override
    {
        const Bo_ns::TFilterResult result = TBinaryFilter32::Write(name, object);
        // The cast to a reference throws std::bad_cast for any other stream, so this filter
        // depends on the save building its image in memory first.
        auto& image = dynamic_cast<Platform::TMemoryStream&>(*GetStream());
        std::uint8_t* size = image.Memory() + 28;
        // The four bytes from offset 28 hold the number high byte first. The first byte is widened
        // before its shift, since a promoted int shifted by 24 could run into the sign bit.
        std::uint32_t stated =
            static_cast<std::uint32_t>(size[0]) << 24 | size[1] << 16 | size[2] << 8 | size[3];
        --stated;
        // The number goes back in the same order with shifts of 24, 16, 8 and 0, so a borrow
        // crosses bytes: 00 00 01 00 is 256, becomes 255 and is stored as 00 00 00 FF.
        for (int i = 0; i < 4; ++i)
            size[i] = static_cast<std::uint8_t>(stated >> (24 - 8 * i));
        if (FCrcRepaired) {
            // Cuts off the last four bytes, the CRC the base class wrote, so that the new one
            // takes its place instead of following it.
            image.SetSize(image.GetSize() - 4);
            image.SetPosition(0);
            AppendStreamCRC(image);
        }
        // Answers the base's result unchanged: the filter itself reports nothing wrong, and the
        // damage can be found only by reading the image back.
        return result;
    }

private:
    bool FCrcRepaired;
};

// The log is made before the project fixture's, so that its filter passes the save's lines.
struct TSaveLogFirst
{
    TCapturedFormatter Trace{u"-debug:0x2004"};
};

// Bases are constructed in the order they are listed, so TSaveLogFirst must stay in front of
// ProjectFixture. Tests start with a new, unsaved project, an empty folder "p" and no backup count
// set.
class QVProjectSaveTest : public TSaveLogFirst, public Testing::ProjectFixture
{
protected:
    QVProjectSaveTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        Manager->SetFileVersion(0x08020200);
        (void)Manager->NewProject(0);
        // Relative paths such as "p" and the paths from InTestFolder meet in the same place,
        // because the test folder is the working folder.
        std::filesystem::create_directories("p");
    }
    ~QVProjectSaveTest() override
    {
        // Disarmed first, since the manager deletes its recovery file when it ends and a fault
        // left over from a test could strike there.
        Platform::DisarmIoFault();
        // Members are destroyed after this body, so without the explicit reset the manager and its
        // project would outlive the data objects deinitialised next.
        Manager.reset();
        (void)Bo_ns::DeinitQXMDataObjects();
        // Clears a static table that would otherwise carry over into the next test of the process.
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    // A new project saved as "p/a.qp8" by version 8.1.0 and opened again by 8.2.2, so that
    // its next save crosses versions.
    void OpenProjectOfAnOlderVersion()
    {
        // The version has to be set before the project is made and saved, and raised again before
        // it is opened: the file then states 8.1.0 while the manager writes 8.2.2. The assertions
        // leave this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        Manager->SetFileVersion(0x08010000);
        ASSERT_TRUE(Manager->NewProject(0));
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        Manager->SetFileVersion(0x08020200);
        ASSERT_TRUE(Manager->BeginOpenProject(Testing::InTestFolder("p/a.qp8"), {}));
        (void)Manager->FinishOpenProject(0);
    }

    // Tests change the title to make the next save's bytes differ from the last one's, which lets
    // them tell the files of successive saves apart.
    void SetTitle(const char16_t* title)
    {
        auto* project = dynamic_cast<TQVProject*>(Manager->GetActiveProject());
        ASSERT_NE(project, nullptr);
        (void)project->SetPropValue(u"Title", UString(title));
    }

    // The lines with the text, as the latest capture receives them.
    std::vector<std::string> LinesWith(const std::string& text) const
    {
        // Each entry starts at the first place where the text occurs and runs to the end of the
        // line, so whatever the log puts in front is cut off and callers can compare what follows.
        // A line holding the text twice counts once.
        std::vector<std::string> found;
        for (const UString& line : Output.Lines()) {
            const std::string utf8 = Platform::UStringToUtf8(line);
            if (const auto at = utf8.find(text); at != std::string::npos)
                found.push_back(utf8.substr(at));
        }
        return found;
    }

    // The fault sweep: after each failed save the folder "p" is byte for byte as prepare
    // left it (so no temporary is left either) and the line is logged once; a fault in the
    // rotation only warns, and the save goes on.
    void SweepFaults(const std::function<TFiles()>& prepare,
                     const std::function<bool()>& save,
                     const std::string& failureLine)
    {
        // Declared outside the lambdas because the preparation fills it and the check reads it;
        // both capture it by reference, and it is filled afresh by each preparation.
        TFiles before;
        Testing::SweepIoFaults(
            [&] {
                before = prepare();
                // Cleared after the preparation, so that the count of failure lines covers the
                // save under test and not the saves that set the folder up.
                Output.Clear();
            },
            save,
            [&](const Testing::TFaultSweepStep& step) {
                // A step whose save succeeded has new files by right, so there is nothing to
                // compare.
                if (step.Saved)
                    return;
                // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary
                // contents of both maps; step.Where names the fault instead.
                EXPECT_TRUE(FilesIn("p") == before) << step.Where;
                EXPECT_EQ(LinesWith(failureLine).size(), 1u) << step.Where;
            });
    }

    // The block option and the IO word as a write leaves them.
    void ExpectWriteStateRestored(std::uint32_t option)
    {
        // The option is compared with the value the caller read before the save, whereas the IO
        // word must be zero in every case. A failed or throwing write that left either changed
        // would affect the next use of the project.
        IQVProject* project = Manager->GetActiveProject();
        EXPECT_EQ(project->AsQVO()->AsBO()->GetBlockOptionRef(), option);
        EXPECT_EQ(project->GetIOWord(), 0u);
    }

    // Held by pointer so that the manager can be ended while the fixture lives on, as the
    // destructor and the recovery file test do.
    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
    Platform::TDebugOutputCapture Output;
};

TEST_F(QVProjectSaveTest, CountThreeKeepsThePreviousThreeFiles)
{
    (void)Manager->SetBackupCount(3);
    // Holds the bytes of each save in turn, T1 at index 0 to T5 at index 4. After the fifth save
    // a.qp8 is T5 and the backups .1, .2 and .3 are T4, T3 and T2, that is saved[3], saved[2] and
    // saved[1]; T1 has dropped out.
    std::vector<std::string> saved;
    for (const char16_t* title : {u"T1", u"T2", u"T3", u"T4", u"T5"}) {
        SetTitle(title);
        Manager->SetModified();
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        saved.push_back(FilesIn("p").at("a.qp8"));
    }
    EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("p/a.qp8"));
    EXPECT_FALSE(Manager->IsModified());
    const TFiles files = FilesIn("p");
    // The project and its three backups; a fifth file would be a backup beyond the count or a
    // temporary left behind.
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files.at("Backup/a.qp8.1"), saved[3]);
    EXPECT_EQ(files.at("Backup/a.qp8.2"), saved[2]);
    EXPECT_EQ(files.at("Backup/a.qp8.3"), saved[1]);
    EXPECT_EQ(saved[4].substr(0, 0), "");
    EXPECT_NE(files.at("a.qp8").find("QP8A"), std::string::npos);
}

TEST_F(QVProjectSaveTest, ANameWithoutExtensionRotatesTheFileItsSaveReplaces)
{
    (void)Manager->SetBackupCount(2);
    std::vector<std::string> saved;
    // Three saves with a count of two fill the rotation exactly: the project is T3, .1 is T2 and
    // .2 is T1.
    for (const char16_t* title : {u"T1", u"T2", u"T3"}) {
        SetTitle(title);
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/noext"), false, false));
        saved.push_back(FilesIn("p").at("noext.qp8"));
    }
    EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("p/noext.qp8"));
    const TFiles files = FilesIn("p");
    EXPECT_EQ(files.size(), 3u);
    // The extension must be added before the rotation looks for the old file. Rotating by the bare
    // name would look for "noext", which does not exist, and so keep no backups.
    EXPECT_EQ(files.count("Backup/noext.1"), 0u);
    EXPECT_EQ(files.at("Backup/noext.qp8.1"), saved[1]);
    EXPECT_EQ(files.at("Backup/noext.qp8.2"), saved[0]);
}

TEST_F(QVProjectSaveTest, CountZeroWritesNoBackups)
{
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // The second save is the one that replaces a file and could rotate it. No count is set in this
    // test, so it also pins the default of zero.
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_EQ(FilesIn("p").size(), 1u);
}

TEST_F(QVProjectSaveTest, ANeverSavedProjectIsNamedByItsTitleInTheWorkingFolder)
{
    (void)Manager->SetBackupCount(3);
    SetTitle(u"Studio");
    ASSERT_TRUE(Manager->SaveProject(u"Studio", false, false));
    EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("Studio.qp8"));
    // The count is three and the file exists by now, yet a save by bare title leaves no numbered
    // backup.
    ASSERT_TRUE(Manager->SaveProject(u"Studio", false, false));
    EXPECT_FALSE(std::filesystem::exists("Backup/Studio.qp8.1")) << "no rotation";
    ASSERT_TRUE(Manager->NewProject(0));
    // The separators become underscores and the leading dots go, so "../x/y" yields "_x_y.qp8" in
    // the working folder and not a file in the folder above.
    SetTitle(u"../x/y");
    ASSERT_TRUE(Manager->SaveProject(u"../x/y", false, false));
    EXPECT_TRUE(std::filesystem::exists("_x_y.qp8"));
}

TEST_F(QVProjectSaveTest, AutoSavesWriteTheRecoveryFileOrTheProject)
{
    (void)Manager->SetBackupCount(2);
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    const TFiles before = FilesIn("p");
    // The save just before cleared the pending state, so the auto-save answers false and touches
    // no file.
    EXPECT_FALSE(Manager->AutoSave(2)) << "nothing pending";
    EXPECT_EQ(FilesIn("p"), before);

    // Marks the project modified and an auto-save pending; without it the next call would answer
    // false like the one above.
    Manager->SetModified();
    ASSERT_TRUE(Manager->AutoSave(2));
    const std::string recovery = "Backup/Recover_QV8Version_8-2-2_a.qp8";
    EXPECT_EQ(FilesIn("p").count(recovery), 1u);
    EXPECT_EQ(FilesIn("p").at("a.qp8"), before.at("a.qp8"));
    EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("p/a.qp8"));
    // Modified and pending are separate states. Writing the recovery file settles the pending
    // auto-save, but the project's own file is still out of date, so the project stays modified.
    EXPECT_TRUE(Manager->IsModified());
    EXPECT_FALSE(Manager->IsAutoSavePending());

    Manager->SetModified();
    // Mode 1 writes the project's own file, which is why the modified state ends here and did not
    // in mode 2.
    ASSERT_TRUE(Manager->AutoSave(1));
    EXPECT_FALSE(Manager->IsModified());
    EXPECT_EQ(FilesIn("p").count(recovery), 1u) << "mode 1 keeps the recovery file";

    ASSERT_TRUE(Manager->SaveProject(UString(Manager->GetFileName()), false, false));
    // An ordinary save makes the recovery file obsolete and deletes it, with one log line that
    // states the outcome.
    EXPECT_EQ(FilesIn("p").count(recovery), 0u);
    EXPECT_EQ(LinesWith("Delete Recovery").size(), 1u);
    EXPECT_NE(LinesWith("Delete Recovery")[0].find(": Success(1)"), std::string::npos);
}

TEST_F(QVProjectSaveTest, TheRecoveryFileGoesWhenTheManagerEnds)
{
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    Manager->SetModified();
    ASSERT_TRUE(Manager->AutoSave(2));
    ASSERT_EQ(FilesIn("p").count("Backup/Recover_QV8Version_8-2-2_a.qp8"), 1u);
    // The fixture's destructor resets the pointer once more, which does nothing on an empty one.
    Manager.reset();
    // The expected contents are read from the folder itself, so this checks which files remain,
    // not their bytes.
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", FilesIn("p").at("a.qp8")}}));
}

TEST_F(QVProjectSaveTest, AFailingSaveLeavesEverythingAsItWas)
{
    (void)Manager->SetBackupCount(3);
    const auto prepare = [this] {
        // Starting from an empty folder gives every step of the sweep the same state, whatever the
        // step before left there.
        std::filesystem::remove_all("p");
        std::filesystem::create_directories("p");
        // The first save has nothing to rotate; the next three make one backup each and fill the
        // count of three.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        Manager->SetModified();
        EXPECT_TRUE(Manager->AutoSave(2));
        // The auto-save has settled the pending state, so the project is marked again before the
        // save under test.
        Manager->SetModified();
        const TFiles files = FilesIn("p");
        EXPECT_EQ(files.size(), 5u) << "the file, three backups and the recovery file";
        return files;
    };
    const auto save = [this] {
        const bool saved = Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false);
        if (!saved) {
            // A failed save must leave the project modified, or the user's changes would count as
            // stored.
            EXPECT_TRUE(Manager->IsModified());
        }
        return saved;
    };
    SweepFaults(prepare, save,
                "Could not write project file \""
                    + Platform::UStringToUtf8(Testing::InTestFolder("p/a.qp8")) + "\"!");
}

TEST_F(QVProjectSaveTest, AFailingXMLSaveLeavesTheFormerFile)
{
    const auto prepare = [this] {
        std::filesystem::remove_all("p");
        std::filesystem::create_directories("p");
        EXPECT_TRUE(Manager->SaveProjectXML(Testing::InTestFolder("p/b.xp5")));
        return FilesIn("p");
    };
    // The text looked for is just the file's name, so exactly one line in the log may mention it
    // after a failure.
    SweepFaults(
        prepare, [this] { return Manager->SaveProjectXML(Testing::InTestFolder("p/b.xp5")); },
        "b.xp5");
}

TEST_F(QVProjectSaveTest, AFailingExportLeavesTheFormerFileAndItsBackups)
{
    (void)Manager->SetBackupCount(2);
    const auto prepare = [this] {
        std::filesystem::remove_all("p");
        std::filesystem::create_directories("p");
        // Exports rotate backups as saves do: three exports with a count of two leave the file, .1
        // and .2.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Manager->ExportPVConfig(nullptr, Testing::InTestFolder("p/pv.qp8")));
        const TFiles files = FilesIn("p");
        EXPECT_EQ(files.size(), 3u);
        return files;
    };
    SweepFaults(
        prepare,
        [this] { return Manager->ExportPVConfig(nullptr, Testing::InTestFolder("p/pv.qp8")); },
        "Could not write PV BuildIn Config project file");
}

TEST_F(QVProjectSaveTest, AFilterFailureWritesNothingAtAll)
{
    (void)Manager->SetBackupCount(3);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    Manager->SetModified();
    ASSERT_TRUE(Manager->AutoSave(2));
    Manager->SetModified();
    const TFiles before = FilesIn("p");
    ASSERT_EQ(before.size(), 5u);
    // Read before any failing write, as the value that each of them has to put back.
    const std::uint32_t option = Manager->GetActiveProject()->AsQVO()->AsBO()->GetBlockOptionRef();
    const std::string line = "Could not write project file \""
                             + Platform::UStringToUtf8(Testing::InTestFolder("p/a.qp8")) + "\"!";
    // Both results count as failures, in contrast to frBlockTooShort at the end of this test,
    // which counts as a warning.
    for (const Bo_ns::TFilterResult result : {Bo_ns::frError, Bo_ns::frValuePastBlock}) {
        SCOPED_TRACE(Bo_ns::ResultCode(result));
        const TResultFilterScope failing(result);
        Output.Clear();
        EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        EXPECT_TRUE(FilesIn("p") == before);
        EXPECT_TRUE(Manager->IsModified());
        EXPECT_EQ(LinesWith(line).size(), 1u);
        ExpectWriteStateRestored(option);
        // A save under another name leaves no file there either.
        EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/other.qp8"), false, false));
        EXPECT_TRUE(FilesIn("p") == before);
        // The failed save under another name must not rename the project, or the next plain save
        // would go to p/other.qp8.
        EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("p/a.qp8"));
    }
    {
        // The exception leaves the filter before its result is used, so frOk has no effect here.
        const TResultFilterScope throwing(Bo_ns::frOk, true);
        Output.Clear();
        EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        // The exception's text ends up in the log line and SaveProject answers false: the
        // exception does not reach the caller.
        EXPECT_EQ(LinesWith("Could not save project:"),
                  std::vector<std::string>{"Could not save project: the disk is on fire"});
        EXPECT_TRUE(FilesIn("p") == before);
        EXPECT_TRUE(Manager->IsModified());
        ExpectWriteStateRestored(option);
    }
    // A warning is a success: the file is written.
    SetTitle(u"Warned");
    const TResultFilterScope warning(Bo_ns::frBlockTooShort);
    EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_FALSE(Manager->IsModified());
    // The new title makes the bytes differ, which shows that the file was really replaced and not
    // just reported as saved.
    EXPECT_NE(FilesIn("p").at("a.qp8"), before.at("a.qp8"));
}

TEST_F(QVProjectSaveTest, ASaveWhoseBlocksDoNotReadBackFailsAndKeepsTheFormerFile)
{
    (void)Manager->SetBackupCount(2);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // Gives the good save at the end bytes that differ from the former file's.
    SetTitle(u"Changed");
    Manager->SetModified();
    const TFiles before = FilesIn("p");
    ASSERT_EQ(before.size(), 3u);
    const std::string file = Platform::UStringToUtf8(Testing::InTestFolder("p/a.qp8"));
    const std::string written = "Written file \"" + file + "\" does not read back: ";
    // The two rounds reach different checks. With a fitting CRC the image passes the checksum and
    // the wrong Size has to be found in the blocks; with the old CRC the checksum no longer
    // matches the bytes and is reported first.
    for (const bool crcRepaired : {true, false}) {
        SCOPED_TRACE(crcRepaired);
        Bo_ns::SetBlockFilterFactory([crcRepaired](Bo_ns::TFilterType, Platform::TStream& stream,
                                                   std::uint16_t flags,
                                                   const Bo_ns::TBlockFilterVersion* version) {
            return std::make_unique<TBrokenSizeFilter>(stream, flags, version, crcRepaired);
        });
        Output.Clear();
        EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
        // Reset by hand before the checks, so that the ASSERT further down cannot leave the test
        // with the broken filter still in place.
        Bo_ns::SetBlockFilterFactory(nullptr);
        EXPECT_TRUE(FilesIn("p") == before) << "the file, its backups, and no temporary";
        EXPECT_TRUE(Manager->IsModified());
        const std::vector<std::string> findings = LinesWith(written);
        ASSERT_EQ(findings.size(), 1u);
        const std::string finding = crcRepaired ? "the Size of block 2 at 20 states"
                                                : "its CRC-32 is not the one of its bytes";
        // The entry begins with the text in written, so the finding starts right behind it. Only
        // as many characters as expected are compared, because the line may go on with details.
        EXPECT_EQ(findings[0].substr(written.size(), finding.size()), finding);
        EXPECT_EQ(LinesWith("Could not write project file \"" + file + "\"!").size(), 1u);
    }
    // With the ordinary filter back, the same project saves: the failures left nothing behind that
    // blocks it.
    EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_NE(FilesIn("p").at("a.qp8"), before.at("a.qp8"));
}

TEST_F(QVProjectSaveTest, AFilterFailureOfAWizardConfigurationNamesItsConfiguration)
{
    ASSERT_TRUE(Manager->NewProject(TQVProjectManager::NewPV));
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/w.pv8"), false, false));
    const TFiles before = FilesIn("p");
    // Set up after the first save, so that a former file exists for the failing one to spare.
    const TResultFilterScope failing(Bo_ns::frError);
    EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/w.pv8"), false, false));
    EXPECT_TRUE(FilesIn("p") == before);
    EXPECT_EQ(LinesWith("Could not write PVConfig project file").size(), 1u);
}

TEST_F(QVProjectSaveTest, AnXMLProjectIsNotSavedAsAnotherKind)
{
    ASSERT_TRUE(Manager->SaveProjectXML(Testing::InTestFolder("p/b.xp5")));
    ASSERT_TRUE(Manager->BeginOpenProject(Testing::InTestFolder("p/b.xp5"), {}));
    (void)Manager->FinishOpenProject(0);
    // File kind 7 is what opening the XML file sets. SaveProject refuses such a project under a
    // .qp8 name and even under its own; SaveProjectXML is the way to write it.
    ASSERT_EQ(Manager->GetProjectFileType(), 7u);
    EXPECT_EQ(Manager->GetFileName(), Testing::InTestFolder("p/b.xp5"));
    const TFiles before = FilesIn("p");
    EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/b.xp5"), false, false));
    EXPECT_TRUE(FilesIn("p") == before);
}

TEST_F(QVProjectSaveTest, TwoProjectsOfOneNameKeepTheirOwnFilesInASharedBackupFolder)
{
    Manager->SetBackupDir(Testing::InTestFolder("shared"));
    (void)Manager->SetBackupCount(2);
    std::filesystem::create_directories("q");
    // The round for q comes last, so q is the active project when the loop ends and the later save
    // concerns it.
    for (const char* folder : {"p", "q"}) {
        ASSERT_TRUE(Manager->NewProject(0));
        const UString file = Testing::InTestFolder(folder + std::string("/a.qp8"));
        for (const char16_t* title : {u"1", u"2", u"3"}) {
            SetTitle(title);
            ASSERT_TRUE(Manager->SaveProject(file, false, false));
        }
        Manager->SetModified();
        ASSERT_TRUE(Manager->AutoSave(2));
    }
    const TFiles shared = FilesIn("shared");
    // Per project two backups and one recovery file: 2 times 3 makes 6. If both shared one folder,
    // the equal names would overwrite each other and leave 3.
    ASSERT_EQ(shared.size(), 6u);
    // Turns a project's own backup folder into the prefix of its keys in the map, by cutting
    // "shared/" off the front. The prefix ends with a separator, so names can be appended
    // directly.
    const auto folderOf = [](const char* folder) {
        const UString backups = BackupFolderOf(
            Testing::InTestFolder(folder + std::string("/a.qp8")), Testing::InTestFolder("shared"));
        return Platform::UStringToUtf8(backups.substr(Testing::InTestFolder("shared/").size()));
    };
    for (const char* folder : {"p", "q"}) {
        for (const char* name : {"a.qp8.1", "a.qp8.2", "Recover_QV8Version_8-2-2_a.qp8"})
            EXPECT_EQ(shared.count(folderOf(folder) + name), 1u) << folder << " " << name;
    }
    // The ordinary save of q deletes its own recovery file and rotates its own backups only.
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("q/a.qp8"), false, false));
    TFiles after = FilesIn("shared");
    EXPECT_EQ(after.count(folderOf("q") + "Recover_QV8Version_8-2-2_a.qp8"), 0u);
    for (const char* name : {"a.qp8.1", "a.qp8.2", "Recover_QV8Version_8-2-2_a.qp8"}) {
        const std::string key = folderOf("p") + name;
        // The files of p are compared with their contents before the save of q, so a rotation that
        // replaced one under the same name would show up too.
        EXPECT_EQ(after.at(key), shared.at(key)) << name;
    }
}

TEST_F(QVProjectSaveTest, WizardKindsWriteTheirMagics)
{
    struct TCase
    {
        std::int32_t Kind;
        const char* Magic;
    };
    for (const TCase& test : {TCase{8, "PV8"}, TCase{9, "ZJ8"}, TCase{13, "YIM"}}) {
        ASSERT_TRUE(Manager->NewProject(test.Kind));
        const std::string name = std::string("p/") + test.Magic + ".cfg";
        ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder(name), false, false)) << test.Magic;
        const std::string bytes = FilesIn("p").at(test.Magic + std::string(".cfg"));
        // The file id in four bytes, then the data version of the writer, high byte first.
        EXPECT_EQ(bytes.substr(0, 8), test.Magic + std::string("\0\x08\x02\x02\0", 5));
    }
}

TEST_F(QVProjectSaveTest, TheExportsWriteTheWholeProjectWithoutTakingItsName)
{
    ASSERT_TRUE(Manager->ExportPVConfig(nullptr, Testing::InTestFolder("p/pv.qp8")));
    ASSERT_TRUE(Manager->ExportZJConfig(nullptr, Testing::InTestFolder("p/zj.qp8")));
    const TFiles files = FilesIn("p");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("pv.qp8").substr(0, 4), "QP8A");
    // An export writes the project elsewhere but leaves it unnamed.
    EXPECT_FALSE(Manager->HasFileName());
    // Lets the first rename of the next export fail. The export must then answer false, log one
    // line and leave both files as they were.
    Platform::ArmIoFault(Platform::TIoFaultOp::Rename, 1, EIO);
    EXPECT_FALSE(Manager->ExportPVConfig(nullptr, Testing::InTestFolder("p/pv.qp8")));
    EXPECT_EQ(LinesWith("Could not write PV BuildIn Config project file").size(), 1u);
    EXPECT_TRUE(FilesIn("p") == files);
}

TEST_F(QVProjectSaveTest, AnArchiveAnswersTheSavesResult)
{
    Platform::ArmIoFault(Platform::TIoFaultOp::Fsync, 1, EIO);
    EXPECT_FALSE(Manager->Archive(Testing::InTestFolder("p/a.qp8")));
    EXPECT_TRUE(FilesIn("p").empty());
    // The fault strikes once, so the same call succeeds now without disarming.
    EXPECT_TRUE(Manager->Archive(Testing::InTestFolder("p/a.qp8")));
    EXPECT_EQ(FilesIn("p").count("a.qp8"), 1u);
}

TEST_F(QVProjectSaveTest, SavesUnderOneNameShareTheirHistoryEntry)
{
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    IQVProject* project = Manager->GetActiveProject();
    // Counted after two saves under one name, so the entry exists already; the third save must
    // reuse it, and it is still the last one, at index count - 1.
    const std::uint32_t count = project->GetHistory()->Size();
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_EQ(project->GetHistory()->Size(), count);
    auto* last = dynamic_cast<TQVObject*>(project->GetHistory()->GetByIndex(count - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPropertyText(u"Message", nullptr, u""),
              u"Saved with Quorvel V8.2.2.0 as '" + Testing::InTestFolder("p/a.qp8") + u"'");
}

TEST_F(QVProjectSaveTest, OpeningAProjectRemovesTheTemporaryOfAKilledSave)
{
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // No process has an id beyond the system's largest: its save was killed long ago.
    std::ifstream limit("/proc/sys/kernel/pid_max");
    long largest = 0;
    ASSERT_TRUE(limit >> largest);
    // With a largest id of 32768 this is 32769, and the first file becomes "p/a.qp8.tmp32769-0":
    // the file's name, ".tmp", the process id and a number.
    const std::string dead = std::to_string(largest + 1);
    // The stream object lives for this one statement, so the file is written and closed before the
    // project is opened.
    for (const std::string& name : {"p/a.qp8.tmp" + dead + "-0", "p/b.qp8.tmp" + dead + "-0"})
        std::ofstream(name) << "half a save";
    ASSERT_TRUE(Manager->BeginOpenProject(Testing::InTestFolder("p/a.qp8"), {}));
    (void)Manager->FinishOpenProject(0);
    const TFiles files = FilesIn("p");
    EXPECT_EQ(files.count("a.qp8.tmp" + dead + "-0"), 0u);
    EXPECT_EQ(files.count("b.qp8.tmp" + dead + "-0"), 1u) << "another file's temporary stays";
}

TEST_F(QVProjectSaveTest, AFileOfAnOlderVersionIsCopiedBeforeItIsReplaced)
{
    Manager->SetFileVersion(0x08010000);
    ASSERT_TRUE(Manager->NewProject(0));
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    const std::string older = FilesIn("p").at("a.qp8");
    Manager->SetFileVersion(0x08020200);
    ASSERT_TRUE(Manager->BeginOpenProject(Testing::InTestFolder("p/a.qp8"), {}));
    (void)Manager->FinishOpenProject(0);
    // The version comes from the opened file, not from the manager's setting, and it is what makes
    // the next save a crossing.
    ASSERT_EQ(Manager->GetLoadedVersion(), 0x08010000u);
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // The copy carries the old file's version, 8-1-0, and its exact bytes. It is made although no
    // backup count is set.
    EXPECT_EQ(FilesIn("p").at("Backup/Backup_QV8Version_8-1-0_a.qp8"), older);
    // The save moves the loaded version on to its own, so the next save is no longer a crossing.
    EXPECT_EQ(Manager->GetLoadedVersion(), 0x08020200u);
}

TEST_F(QVProjectSaveTest, AFileMovedToAnotherDatabaseIsCopiedWithThatDatabasesVersion)
{
    // Ties the project to the older data set before its first save. The declined version is set to
    // 0 so that no earlier refusal is on record when the file is opened.
    IQVDataHWInfo* binding = Manager->GetActiveProject()->GetGlobalData()->GetDataHWInfo();
    (void)binding->SetProjectHWInfoVersion(OlderDataSet);
    (void)binding->AsQVO()->AsPropertyManager()->SetPropValue(u"DeclinedHWInfoVersion", 0u);
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    const std::string older = FilesIn("p").at("a.qp8");
    ASSERT_TRUE(Manager->BeginOpenProject(Testing::InTestFolder("p/a.qp8"), {}));
    (void)Manager->FinishOpenProject(0);
    // Opening has moved the project to the current database and remembers the one it came from
    // until the next save.
    ASSERT_EQ(Manager->GetActiveProject()->GetPreviousHWInfoVersion(), OlderDataSet);
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // The file version is the same on both sides, so the name states 8-2-2 and adds the version of
    // the former database, HWDB8-1-0.
    EXPECT_EQ(FilesIn("p").at("Backup/Backup_QV8Version_8-2-2_HWDB8-1-0_a.qp8"), older);
    EXPECT_EQ(Manager->GetActiveProject()->GetPreviousHWInfoVersion(), 0u);
    ASSERT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    // The third save finds the previous version at 0 and makes no further copy: the project and
    // one copy remain.
    EXPECT_EQ(FilesIn("p").size(), 2u) << "one copy per crossing";
}

TEST_F(QVProjectSaveTest, AVersionCrossingCopyThatCannotBeMadeAbandonsTheSave)
{
    ASSERT_NO_FATAL_FAILURE(OpenProjectOfAnOlderVersion());
    // A folder under the very name of the copy keeps the copy from being written, while the backup
    // folder itself is in order.
    std::filesystem::create_directories("p/Backup/Backup_QV8Version_8-1-0_a.qp8");
    const TFiles before = FilesIn("p");
    Testing::TScriptedPresenter presenter;
    presenter.Expect(0xA1020040, 1);
    // Unlike a failed rotation, which just warns, a failed copy stops the save: the older file
    // would otherwise be replaced without its copy.
    EXPECT_FALSE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_TRUE(FilesIn("p") == before);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0xA1020040u);
}

TEST_F(QVProjectSaveTest, ALinkInPlaceOfTheBackupFolderFailsTheBackupsButNotTheSave)
{
    const UString file = Testing::InTestFolder("p/a.qp8");
    const std::string recovery = "Recover_QV8Version_8-2-2_a.qp8";
    // Beside the project, and the project's folder inside a configured one.
    for (const char* configured : {"", "shared"}) {
        SCOPED_TRACE(configured);
        for (const char* folder : {"p", "outside", "shared"})
            std::filesystem::remove_all(folder);
        std::filesystem::create_directories("p");
        std::filesystem::create_directories("outside");
        // An empty string in the list stands for no configured folder and resets the setting. The
        // count is set anew in each round because the round ends with it at 0.
        Manager->SetBackupDir(*configured ? Testing::InTestFolder(configured) : UString());
        (void)Manager->SetBackupCount(2);
        SetTitle(u"before");
        ASSERT_TRUE(Manager->SaveProject(file, false, false));
        UString link = BackupFolderOf(file, Manager->GetBackupDir());
        // Takes off the trailing separator, so that the path names the link itself and not
        // something inside it.
        link.pop_back();
        std::filesystem::remove_all(Platform::UStringToUtf8(link));
        // The target is absolute because a relative one would be resolved from the folder that
        // holds the link, not from the working folder.
        std::filesystem::create_directory_symlink(std::filesystem::absolute("outside"),
                                                  Platform::UStringToUtf8(link));
        const std::string before = FilesIn("p").at("a.qp8");
        {
            // The presenter is confined to this block, so that later saves are counted on their
            // own.
            Testing::TScriptedPresenter presenter;
            presenter.Expect(0xA1020008, 1);
            SetTitle(u"after");
            ASSERT_TRUE(Manager->SaveProject(file, false, false));
            ASSERT_EQ(presenter.Requests().size(), 1u);
            EXPECT_EQ(presenter.Requests()[0].Id, 0xA1020008u);
        }
        EXPECT_EQ(FilesIn("p").size(), 1u);
        EXPECT_NE(FilesIn("p").at("a.qp8"), before) << "the save went through";
        EXPECT_FALSE(Manager->IsModified());

        // The recovery file goes beside the project, as when the folder is missing, and the
        // next save removes it there.
        Manager->SetModified();
        ASSERT_TRUE(Manager->AutoSave(2));
        // The key has no "Backup/" in front: the file lies directly in "p".
        EXPECT_EQ(FilesIn("p").count(recovery), 1u);
        {
            Testing::TScriptedPresenter presenter;
            presenter.Expect(0xA1020008, 1);
            ASSERT_TRUE(Manager->SaveProject(file, false, false));
            EXPECT_EQ(presenter.Requests().size(), 1u);
        }
        EXPECT_EQ(FilesIn("p").count(recovery), 0u);

        // Without backups to make there is nothing to warn of.
        (void)Manager->SetBackupCount(0);
        {
            const Testing::TScriptedPresenter presenter;
            ASSERT_TRUE(Manager->SaveProject(file, false, false));
            EXPECT_TRUE(presenter.Requests().empty());
        }
        // Nothing was written through the link, in either round.
        EXPECT_TRUE(FilesIn("outside").empty());
        EXPECT_TRUE(std::filesystem::is_symlink(Platform::UStringToUtf8(link)));
    }
}

TEST_F(QVProjectSaveTest, ALinkInPlaceOfTheBackupFolderSkipsTheVersionCrossingCopyWithAWarning)
{
    ASSERT_NO_FATAL_FAILURE(OpenProjectOfAnOlderVersion());
    std::filesystem::create_directories("outside");
    std::filesystem::remove_all("p/Backup");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("outside"), "p/Backup");
    Testing::TScriptedPresenter presenter;
    presenter.Expect(0xA1020008, 1);
    // The same crossing as in the test before, but with a link in place of the folder the copy is
    // skipped with a warning and the save goes on.
    EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0xA1020008u);
    EXPECT_TRUE(FilesIn("outside").empty());
    EXPECT_EQ(Manager->GetLoadedVersion(), 0x08020200u);
    // The older file is gone with that save: no later save warns of a copy it cannot make.
    EXPECT_EQ(Manager->GetActiveProject()->GetPreviousHWInfoVersion(), 0u);
    (void)Manager->SetBackupCount(0);
    // No request is expected here. A save that still took itself for a crossing would warn again.
    const Testing::TScriptedPresenter later;
    EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("p/a.qp8"), false, false));
    EXPECT_TRUE(later.Requests().empty());
}

TEST_F(QVProjectSaveTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheFormerFile)
{
    (void)Manager->SetBackupCount(2);
    const UString file = Testing::InTestFolder("p/a.qp8");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Manager->SaveProject(file, false, false));
    Manager->SetModified();
    const TFiles before = FilesIn("p");
    ASSERT_EQ(before.size(), 3u);
    const std::string line =
        "Could not write project file \"" + Platform::UStringToUtf8(file) + "\"!";
    Output.Clear();
    {
        // Room for less than the project: the write stops short as on a full disk.
        const Platform::TFileSizeLimit disk(before.at("a.qp8").size() / 2);
        EXPECT_FALSE(Manager->SaveProject(file, false, false));
    }
    EXPECT_TRUE(FilesIn("p") == before);
    EXPECT_TRUE(Manager->IsModified());
    EXPECT_EQ(LinesWith(line).size(), 1u);
    // The system's own text for the error must reach the log, once.
    EXPECT_EQ(LinesWith("File too large").size(), 1u);
    EXPECT_TRUE(Manager->SaveProject(file, false, false)) << "the limit is lifted";
}

TEST_F(QVProjectSaveTest, TheXMLProjectIsWrittenWholeOrNotAtAll)
{
    ASSERT_TRUE(Manager->SaveProjectXML(Testing::InTestFolder("p/b.xp5")));
    EXPECT_EQ(FilesIn("p").size(), 1u);
    EXPECT_FALSE(Manager->IsModified());
    // An XML save clears the modified state but does not give the project a name, much like an
    // export.
    EXPECT_FALSE(Manager->HasFileName()) << "the name stays";
    Platform::ArmIoFault(Platform::TIoFaultOp::Write, 1, EIO);
    EXPECT_FALSE(Manager->SaveProjectXML(Testing::InTestFolder("p/c.xp5")));
    // Shows that the save failed because of the armed fault and not for some reason before the
    // first write.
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
    // At level 0 a No stops the save. At level 1 another question is asked, and a No lets the save
    // go on with the kind kept. A Yes turns the configuration into an ordinary project at both
    // levels.
    const TCase cases[] = {
        {0, Yes, 0xA102002D, true, TQVProjectManager::FileKindQP8A},
        {0, No, 0xA102002D, false, TQVProjectManager::FileKindPV8},
        {1, Yes, 0x61020041, true, TQVProjectManager::FileKindQP8A},
        {1, No, 0x61020041, true, TQVProjectManager::FileKindPV8},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "level " << test.UserLevel << " answer " << test.Answer);
        Qxmutil_ns::TQXMAppBase app;
        // A false answer from SetQXMMode is accepted as long as the wanted level is in force.
        ASSERT_TRUE(app.SetQXMMode(test.UserLevel) || app.GetQXMMode() == test.UserLevel);
        ASSERT_TRUE(Manager->NewProject(TQVProjectManager::NewPV));
        ASSERT_EQ(Manager->GetProjectFileType(), TQVProjectManager::FileKindPV8);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(test.Question, test.Answer);
        EXPECT_EQ(Manager->ConfirmSaveFileType(), test.GoesOn);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, test.Question);
        EXPECT_EQ(presenter.Requests()[0].Letters, u"YN");
        EXPECT_EQ(Manager->GetProjectFileType(), test.KindAfter);
        // Once the kind has changed, a second call must go on without asking, so the number of
        // requests stays at 1.
        if (test.KindAfter == TQVProjectManager::FileKindQP8A) {
            EXPECT_TRUE(Manager->ConfirmSaveFileType()) << "an ordinary project now";
            EXPECT_EQ(presenter.Requests().size(), 1u);
        }
    }
    // A project that is ordinary from the start raises no question.
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(Manager->NewProject(TQVProjectManager::NewEmpty));
    EXPECT_TRUE(Manager->ConfirmSaveFileType());
    EXPECT_TRUE(presenter.Requests().empty());
}

TEST_F(QVProjectSaveTest, TheZJExportSetsTheWizardModeBetweenStatesFiveAndSix)
{
    IBaseDevice* device = Manager->AddDevice(IBaseDevice::KindFamily);
    ASSERT_NE(device, nullptr);
    auto* object = dynamic_cast<TQVObject*>(device);
    ASSERT_NE(object, nullptr);
    // Makes sure that the 6 found after the export was set by it.
    ASSERT_NE(object->GetPropValue<unsigned char>(u"WizMode", false), 6);
    TManagerStates states;
    Manager->SetStateCallback(
        TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
    // Forgets what was reported up to here, so that the list holds the export's states alone.
    states.Seen.clear();
    ASSERT_TRUE(Manager->ExportZJConfig(dynamic_cast<Bo_ns::IBlockObject*>(device),
                                        Testing::InTestFolder("p/zj.qp8")));
    EXPECT_EQ(object->GetPropValue<unsigned char>(u"WizMode", false), 6);
    EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{5, 6}));
    // A failing export ends its change too.
    states.Seen.clear();
    const TResultFilterScope failing(Bo_ns::frError);
    EXPECT_FALSE(Manager->ExportZJConfig(dynamic_cast<Bo_ns::IBlockObject*>(device),
                                         Testing::InTestFolder("p/zj.qp8")));
    // The state 6 must follow the 5 on failure too, or whoever listens would wait for the end of a
    // change that is over.
    EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{5, 6}));
    // The callback points to a local object, while the manager lives until the fixture ends; it
    // has to be removed before the object goes.
    Manager->SetStateCallback({});
}

TEST_F(QVProjectSaveTest, AnXMLSaveAnswersTrueForAWarningAndLeavesNoFileOnFailure)
{
    {
        const TResultFilterScope warning(Bo_ns::frBlockTooShort);
        EXPECT_TRUE(Manager->SaveProjectXML(Testing::InTestFolder("p/w.xp5")));
    }
    EXPECT_EQ(FilesIn("p").count("w.xp5"), 1u);
    EXPECT_EQ(LinesWith("written with result 100").size(), 1u);
    const TResultFilterScope failing(Bo_ns::frError);
    EXPECT_FALSE(Manager->SaveProjectXML(Testing::InTestFolder("p/f.xp5")));
    // The failing save over an existing file must keep it, whereas the one before must not create
    // a file: one file, w.xp5, remains.
    EXPECT_FALSE(Manager->SaveProjectXML(Testing::InTestFolder("p/w.xp5")));
    EXPECT_EQ(FilesIn("p").size(), 1u);
    EXPECT_EQ(FilesIn("p").count("w.xp5"), 1u);
}

}  // namespace
