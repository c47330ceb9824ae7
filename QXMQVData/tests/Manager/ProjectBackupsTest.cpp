/*
 * Exercises what happens around saving a project: naming the backup folder and files, entering the
 * folder, rotating the numbered backups and replacing the project file. The tests work on real
 * files and compare whole trees through FilesIn, so a lost backup or a leftover temporary file
 * shows up. PrepareBackupFolder comes first and gives a folder handle; rotation, recovery file and
 * commit then go through that handle, so a link that later takes the folder's name does not
 * redirect them. CommitFileImage returns 0 or a count of rotation errors, and throws when the
 * project file itself cannot be written.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using TFiles = std::map<std::string, std::string>;
using Testing::FilesIn;

// A view, not a copy. With a literal, the temporary string lives until the end of the full
// expression, which is enough for a call that has written the bytes when it returns.
std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// In a configured folder each project gets a folder named after the file and a checksum of its
// absolute name. So /p/a.qp8 and /q/a.qp8 stay apart under /b, whether or not the configured name
// ends in a slash.
TEST(ProjectBackupsTest, NamesOfTheBackupsAndTheRecoveryFile)
{
    struct TCase
    {
        UString Built;
        const char16_t* Expected;
    };
    // The two versions are split differently. The first takes one byte per number and drops the
    // last: 0x0A0B0C0D gives 10-11-12. The second joins its lower half into one number: 0x01020304
    // gives 1-2-772, as 0x0304 is 772. A second version of 0 leaves the HWDB part out.
    const TCase cases[] = {
        {VersionCrossingBackupName(u"/p/Backup/", 0x08010000, 0, u"/p/a.qp8"),
         u"/p/Backup/Backup_QV8Version_8-1-0_a.qp8"},
        {VersionCrossingBackupName(u"/p/Backup/", 0x08010000, 0x08020005, u"a.qp8"),
         u"/p/Backup/Backup_QV8Version_8-1-0_HWDB8-2-5_a.qp8"},
        {VersionCrossingBackupName(u"/p/", 0x0A0B0C0D, 0x01020304, u"b.qp8"),
         u"/p/Backup_QV8Version_10-11-12_HWDB1-2-772_b.qp8"},
        {RecoverFileName(u"/p/Backup/", 0x08020200, u"/p/a.qp8"),
         u"/p/Backup/Recover_QV8Version_8-2-2_a.qp8"},
        {NumberedBackupName(u"/p/Backup/", u"/p/a.qp8", 1), u"/p/Backup/a.qp8.1"},
        {NumberedBackupName(u"/p/Backup/", u"a.qp8", 20), u"/p/Backup/a.qp8.20"},
        {BackupFolderOf(u"/p/a.qp8", u""), u"/p/Backup/"},
        // The CRC-32 of the absolute names in UTF-16LE, worked out beforehand.
        {BackupFolderOf(u"/p/a.qp8", u"/b"), u"/b/a.qp8_9BA37DF7/"},
        {BackupFolderOf(u"/q/a.qp8", u"/b/"), u"/b/a.qp8_06AC9C81/"},
        {AbsoluteFileName(u"/p/x/../a.qp8"), u"/p/a.qp8"},
        {AbsoluteFileName(u"\\p\\a.qp8"), u"/p/a.qp8"},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(test.Built, test.Expected);
    // Stands outside the table because the expected name is known only at run time: a relative
    // name is completed with the current folder.
    EXPECT_EQ(AbsoluteFileName(u"a.qp8"), Testing::InTestFolder("a.qp8"));
}

TEST(ProjectBackupsTest, TitlesBecomeNamesInTheWorkingFolder)
{
    struct TCase
    {
        const char16_t* Title;
        const char16_t* Name;
    };
    // Leading dots and blanks are dropped, while separators and the tab become underscores:
    // "../x/y" loses its two dots and then gives "_x_y". Dots further in stay, as in "Desk 2.1",
    // and a title with nothing left becomes "Project".
    const TCase cases[] = {
        {u"Studio", u"Studio"},   {u"../x/y", u"_x_y"},        {u"a\\b", u"a_b"},
        {u" .hidden", u"hidden"}, {u"tab\there", u"tab_here"}, {u"...", u"Project"},
        {u"", u"Project"},        {u"Desk 2.1", u"Desk 2.1"},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(TitleFileName(test.Title), test.Name) << Platform::UStringToUtf8(test.Title);
}

TEST(ProjectBackupsTest, ABackupFolderThatCannotBeMadeFallsBackToTheFilesFolder)
{
    std::filesystem::create_directory("p");
    // A plain file already has the name Backup, so the folder cannot be made and the backups go
    // beside the project.
    Platform::WriteFileAtomic(Testing::InTestFolder("p/Backup"), Bytes("a file"));
    EXPECT_EQ(PrepareBackupFolder(Testing::InTestFolder("p/a.qp8"), u"").Path(),
              Testing::InTestFolder("p/"));
    // Nothing has made q before this call, so both levels are created.
    EXPECT_EQ(PrepareBackupFolder(Testing::InTestFolder("q/a.qp8"), u"").Path(),
              Testing::InTestFolder("q/Backup/"));
    EXPECT_TRUE(std::filesystem::is_directory("q/Backup"));
}

TEST(ProjectBackupsTest, ALinkInPlaceOfTheBackupFolderIsNeverFollowed)
{
    // Each row plants a link where the program makes and enters a folder of its own: beside
    // the project, or the project's folder inside the configured one.
    struct TCase
    {
        const char* Configured;
        const char* Target;
    };
    const TCase cases[] = {
        {"", "outside"},       {"", "outside/missing"},       {"", "outside/file"},
        {"shared", "outside"}, {"shared", "outside/missing"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Configured) + " -> " + test.Target);
        // Each row starts afresh. remove_all deletes a link itself and not what it points to, so
        // clearing p and shared does not reach through the link of the row before.
        for (const char* folder : {"p", "outside", "shared"})
            std::filesystem::remove_all(folder);
        std::filesystem::create_directories("p");
        std::filesystem::create_directories("shared");
        std::filesystem::create_directories("outside");
        Platform::WriteFileAtomic(Testing::InTestFolder("outside/file"), Bytes("outside"));
        const UString file = Testing::InTestFolder("p/a.qp8");
        const UString configured =
            *test.Configured ? Testing::InTestFolder(test.Configured) : UString();
        // The folder name ends in a slash, which has to go because a link cannot be created under
        // such a name. It is put back for IsBackupFolderInPlace, which must refuse the link in
        // that spelling too.
        UString link = BackupFolderOf(file, configured);
        link.pop_back();
        // The link can be made whether its target is a folder, a file or nothing at all, and all
        // three are tried.
        std::filesystem::create_symlink(std::filesystem::absolute(test.Target),
                                        Platform::UStringToUtf8(link));
        // Unlike the plain file in the test before, a link causes no fallback to the project's
        // folder: the handle stays closed.
        EXPECT_FALSE(PrepareBackupFolder(file, configured).IsOpen());
        EXPECT_FALSE(IsBackupFolderInPlace(link + u"/"));
        EXPECT_TRUE(std::filesystem::is_symlink(Platform::UStringToUtf8(link)));
        EXPECT_EQ(FilesIn("outside"), (TFiles{{"file", "outside"}}));
        // Making a folder through a dangling link would create its target, so the target must
        // still be absent.
        EXPECT_FALSE(std::filesystem::exists("outside/missing"));
    }
}

TEST(ProjectBackupsTest, TheConfiguredFolderIsReachedThroughTheUsersLinks)
{
    // The configured folder is the user's choice, links on its way included; only the
    // project's folder in it is the program's.
    std::filesystem::create_directories("real/deeper");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("real"), "via");
    const UString file = Testing::InTestFolder("p/a.qp8");
    for (const char* configured : {"via", "via/deeper"}) {
        SCOPED_TRACE(configured);
        const Platform::TFolderHandle folder =
            PrepareBackupFolder(file, Testing::InTestFolder(configured));
        ASSERT_TRUE(folder.IsOpen());
        // The path keeps the user's spelling, with the link in it, and is not resolved to the real
        // folder.
        EXPECT_EQ(folder.Path(), BackupFolderOf(file, Testing::InTestFolder(configured)));
        EXPECT_TRUE(IsBackupFolderInPlace(folder.Path()));
    }
    // One entry, the project's folder made through via/deeper. The round for via put its folder
    // into real, beside deeper and not inside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("real/deeper"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ProjectBackupsTest, OnlyAFolderItselfIsABackupFolderInPlace)
{
    std::filesystem::create_directories("p/folder");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("p/folder"), "p/link");
    Platform::WriteFileAtomic(Testing::InTestFolder("p/file"), Bytes("a file"));
    // With a slash at the end, a path through p/link leads to the folder behind it, so the check
    // has to look at the link itself to answer false.
    const std::pair<const char*, bool> cases[] = {
        {"p/folder/", true}, {"p/folder", true}, {"p/link/", false},
        {"p/file/", false},  {"p/none/", false},
    };
    for (const auto& [name, inPlace] : cases)
        EXPECT_EQ(IsBackupFolderInPlace(Testing::InTestFolder(name)), inPlace) << name;
}

TEST(ProjectBackupsTest, CopyIntoAFolderFailsAndWritesNothing)
{
    // A folder under the target's name makes the first copy fail; the next two fail for a missing
    // source and for an empty handle.
    std::filesystem::create_directories("p/copy.qp8");
    Platform::WriteFileAtomic(Testing::InTestFolder("p/a.qp8"), Bytes("old"));
    const Platform::TFolderHandle folder(Testing::InTestFolder("p"));
    EXPECT_FALSE(CopyFileAtomic(Testing::InTestFolder("p/a.qp8"), folder, u"copy.qp8"));
    EXPECT_FALSE(CopyFileAtomic(Testing::InTestFolder("p/missing.qp8"), folder, u"b.qp8"));
    EXPECT_FALSE(CopyFileAtomic(Testing::InTestFolder("p/a.qp8"), {}, u"b.qp8"));
    // FilesIn lists files and not empty folders, so the folder copy.qp8 does not appear, but a
    // temporary file left by a failed copy would.
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "old"}}));
    EXPECT_TRUE(CopyFileAtomic(Testing::InTestFolder("p/a.qp8"), folder, u"b.qp8"));
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "old"}, {"b.qp8", "old"}}));
}

TEST(ProjectBackupsTest, TheVersionCrossingCopyIsLoggedOrFailsWithoutAWrite)
{
    // Has to exist before the calls whose log lines it captures.
    TCapturedFormatter log{u"-debug:0x2004"};
    // A folder already has the name of the backup of b.qp8, so that copy fails while the one of
    // a.qp8 succeeds.
    std::filesystem::create_directories("p/Backup/Backup_QV8Version_8-1-0_b.qp8");
    Platform::WriteFileAtomic(Testing::InTestFolder("p/a.qp8"), Bytes("old"));
    Platform::WriteFileAtomic(Testing::InTestFolder("p/b.qp8"), Bytes("older"));
    const UString backup = Testing::InTestFolder("p/Backup/Backup_QV8Version_8-1-0_a.qp8");
    const Platform::TFolderHandle folder(Testing::InTestFolder("p/Backup"));
    ASSERT_TRUE(MakeVersionCrossingCopy(Testing::InTestFolder("p/a.qp8"), folder,
                                        u"Backup_QV8Version_8-1-0_a.qp8", 0x08020200, 0x08010000));
    EXPECT_EQ(log.TailsFrom("Creating backup"),
              std::vector<std::string>{"Creating backup " + Platform::UStringToUtf8(backup)
                                       + " (version 0x08020200) of file "
                                       + Platform::UStringToUtf8(Testing::InTestFolder("p/a.qp8"))
                                       + " ( version 0x08010000)"});
    EXPECT_FALSE(MakeVersionCrossingCopy(Testing::InTestFolder("p/b.qp8"), folder,
                                         u"Backup_QV8Version_8-1-0_b.qp8", 0x08020200, 0x08010000));
    // Still the single line of the first call: a copy that fails logs no creation.
    EXPECT_EQ(log.TailsFrom("Creating backup").size(), 1u);
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "old"},
                                    {"b.qp8", "older"},
                                    {"Backup/Backup_QV8Version_8-1-0_a.qp8", "old"}}));
}

TEST(ProjectBackupsTest, TheRecoveryFileIsDeletedWithItsLogLines)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    std::filesystem::create_directories("p/Backup");
    const UString recovery = Testing::InTestFolder("p/Backup/Recover_QV8Version_8-2-2_a.qp8");
    const std::string name = Platform::UStringToUtf8(recovery);
    Platform::WriteFileAtomic(recovery, Bytes("saved"));
    const Platform::TFolderHandle folder(Testing::InTestFolder("p/Backup"));
    // The first call deletes the file and returns true. The second finds nothing to delete,
    // returns false and logs the "No Recovery" line instead.
    EXPECT_TRUE(RemoveRecoveryFile(folder, recovery, u"/p/a.qp8"));
    EXPECT_FALSE(RemoveRecoveryFile(folder, recovery, u"/p/a.qp8"));
    // A list of one element also shows that the second call added no line of this kind.
    EXPECT_EQ(log.TailsFrom("Found deletable"),
              std::vector<std::string>{"Found deletable Recovery(" + name
                                       + ") file for project(/p/a.qp8)"});
    EXPECT_EQ(log.TailsFrom("Delete Recovery"),
              std::vector<std::string>{"Delete Recovery(" + name + ") : Success(1)"});
    EXPECT_EQ(log.TailsFrom("No Recovery"),
              std::vector<std::string>{"No Recovery file file for project(" + name + ")"});
    EXPECT_TRUE(FilesIn("p").empty());
}

TEST(ProjectBackupsTest, TheRecoveryFileStaysInTheFolderEnteredWhenALinkTakesItsPlace)
{
    std::filesystem::create_directories("p");
    std::filesystem::create_directories("outside");
    const UString file = Testing::InTestFolder("p/a.qp8");
    const UString recovery = Testing::InTestFolder("p/Backup/Recover_QV8Version_8-2-2_a.qp8");
    // Moves the entered folder aside and puts a link to outside under its name. A handle opened
    // earlier still means the folder it entered, which is now p/entered.
    const auto swapForALink = [] {
        std::filesystem::rename("p/Backup", "p/entered");
        std::filesystem::create_directory_symlink(std::filesystem::absolute("outside"), "p/Backup");
    };
    {
        // Kept in a block so that this handle is closed before the folder is renamed back.
        const Platform::TFolderHandle folder = PrepareBackupFolder(file, u"");
        ASSERT_TRUE(folder.IsOpen());
        swapForALink();
        // The path in recovery now leads through the link, but the write goes by the handle, so
        // the file lands in p/entered.
        EXPECT_EQ(CommitFileImage(recovery, Bytes("saved"), nullptr, {}, &folder), 0u);
    }
    EXPECT_TRUE(FilesIn("outside").empty());
    EXPECT_EQ(FilesIn("p"), (TFiles{{"entered/Recover_QV8Version_8-2-2_a.qp8", "saved"}}));

    // Entered without being made, the folder is never the link; the file beside the project
    // is removed, and what lies behind the link stays.
    std::filesystem::remove("p/Backup");
    // Brings the real folder back under its old name, with the recovery file of the first half
    // still inside.
    std::filesystem::rename("p/entered", "p/Backup");
    Platform::WriteFileAtomic(Testing::InTestFolder("p/Recover_QV8Version_8-2-2_a.qp8"),
                              Bytes("beside"));
    const Platform::TFolderHandle folder = PrepareBackupFolder(file, u"", false);
    ASSERT_TRUE(folder.IsOpen());
    swapForALink();
    // Placed behind the link under the very name to be deleted, so a removal by path would hit
    // this file and be noticed.
    Platform::WriteFileAtomic(Testing::InTestFolder("outside/Recover_QV8Version_8-2-2_a.qp8"),
                              Bytes("outside"));
    EXPECT_TRUE(RemoveRecoveryFile(folder, recovery, u"/p/a.qp8"));
    EXPECT_EQ(FilesIn("outside"), (TFiles{{"Recover_QV8Version_8-2-2_a.qp8", "outside"}}));
    EXPECT_EQ(FilesIn("p/entered"), TFiles{});
    // Entering again by name now meets the link, and the handle stays closed.
    const Platform::TFolderHandle linked = PrepareBackupFolder(file, u"", false);
    EXPECT_FALSE(linked.IsOpen());
    // FilesIn does not go through links, so the file in outside is not listed under p/Backup.
    EXPECT_EQ(FilesIn("p"), (TFiles{{"Recover_QV8Version_8-2-2_a.qp8", "beside"}}));
}

class ProjectRotationTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::create_directories("p/Backup"); }
    // Runs after a failed test as well, so an armed fault cannot strike in a later one.
    void TearDown() override { Platform::DisarmIoFault(); }

    // Makes a new rotation for each save, so which backup is the newest follows from the files in
    // the folder and not from state kept between saves. Returns the count of rotation errors.
    std::uint32_t Save(const std::string& content, std::uint32_t count)
    {
        TBackupRotation rotation(Platform::TFolderHandle(Testing::InTestFolder("p/Backup/")),
                                 u"a.qp8", count);
        return CommitFileImage(Testing::InTestFolder("p/a.qp8"), Bytes(content), &rotation);
    }
};

TEST_F(ProjectRotationTest, CountThreeKeepsTheThreePreviousFiles)
{
    // The first save has no previous file to keep, so no backup appears.
    EXPECT_EQ(Save("v1", 3), 0u);
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "v1"}}));
    // Before the last save the file is v4 and the backups are v3, v2 and v1. Saving v5 drops v1,
    // moves v2 to .3 and v3 to .2, and keeps v4 as .1.
    for (const char* content : {"v2", "v3", "v4", "v5"})
        EXPECT_EQ(Save(content, 3), 0u);
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "v5"},
                                    {"Backup/a.qp8.1", "v4"},
                                    {"Backup/a.qp8.2", "v3"},
                                    {"Backup/a.qp8.3", "v2"}}));
}

TEST_F(ProjectRotationTest, TheCheckReadsTheTemporaryBeforeAnythingIsReplaced)
{
    (void)Save("v1", 2);
    (void)Save("v2", 2);
    const TFiles before = FilesIn("p");
    std::string seen;
    // Makes a check that records what it reads and reports the given finding. The finding is
    // captured by value because the inner function outlives the call that made it; seen is
    // captured by reference so the test can look at it afterwards.
    const auto check = [&seen](const UString& finding) {
        return [&seen, finding](Platform::TStream& written) {
            // Sized first to the length of the stream as a buffer, then cut to what Read
            // delivered, so a short read shows as short text and not as trailing null characters.
            seen.assign(static_cast<std::size_t>(written.GetSize()), '\0');
            seen.resize(static_cast<std::size_t>(written.Read(seen.data(), written.GetSize())));
            return finding;
        };
    };
    const UString file = Testing::InTestFolder("p/a.qp8");
    {
        TBackupRotation rotation(Platform::TFolderHandle(Testing::InTestFolder("p/Backup/")),
                                 u"a.qp8", 2);
        try {
            (void)CommitFileImage(file, Bytes("v3"), &rotation, check(u"it is not v4"));
            // Reached only if the commit does not throw in spite of the finding.
            ADD_FAILURE() << "a finding is a failure";
        } catch (const Platform::EStreamError& error) {
            EXPECT_EQ(error.Message(),
                      u"Written file \"" + file + u"\" does not read back: it is not v4");
        }
    }
    // The check saw the new content while the project file and its backups are still those from
    // before, so it ran on the temporary file ahead of the rotation.
    EXPECT_EQ(seen, "v3");
    EXPECT_EQ(FilesIn("p"), before);

    TBackupRotation rotation(Platform::TFolderHandle(Testing::InTestFolder("p/Backup/")), u"a.qp8",
                             2);
    EXPECT_EQ(CommitFileImage(file, Bytes("v4"), &rotation, check(u"")), 0u);
    EXPECT_EQ(seen, "v4");
    // The refused v3 left no trace: the newest backup is v2, the last file that was really in
    // place.
    EXPECT_EQ(FilesIn("p"),
              (TFiles{{"a.qp8", "v4"}, {"Backup/a.qp8.1", "v2"}, {"Backup/a.qp8.2", "v1"}}));
}

TEST_F(ProjectRotationTest, CountZeroReplacesTheFileOnly)
{
    EXPECT_EQ(Save("v1", 0), 0u);
    EXPECT_EQ(Save("v2", 0), 0u);
    // Nothing is kept of v1, although the save still went through a rotation.
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "v2"}}));
}

TEST_F(ProjectRotationTest, ABackupInTheWayCountsAsAnError)
{
    (void)Save("v1", 2);
    // After one save there is no a.qp8.1 yet, so a folder can take that name.
    std::filesystem::create_directories("p/Backup/a.qp8.1");
    // Two errors for one obstacle: the folder cannot be moved on to .2, and the old project file
    // cannot take its place as .1.
    EXPECT_EQ(Save("v2", 2), 2u) << "the folder is neither moved nor replaced; the save goes on";
    EXPECT_EQ(FilesIn("p"), (TFiles{{"a.qp8", "v2"}}));
}

TEST_F(ProjectRotationTest, ABackupFolderReplacedByALinkOnceEnteredTakesNothingOutside)
{
    (void)Save("v1", 2);
    (void)Save("v2", 2);
    std::filesystem::create_directories("outside");
    const UString file = Testing::InTestFolder("p/a.qp8");
    // The handle is opened here, before the swap below. The full file name is passed where Save
    // gives the bare one; both lead to names such as a.qp8.1.
    TBackupRotation rotation(PrepareBackupFolder(file, u""), file, 2);
    std::filesystem::rename("p/Backup", "p/entered");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("outside"), "p/Backup");
    EXPECT_EQ(CommitFileImage(file, Bytes("v3"), &rotation), 0u);
    EXPECT_TRUE(FilesIn("outside").empty());
    // The whole rotation took place in the folder entered: v1 moved on to .2 and the replaced v2
    // became .1.
    EXPECT_EQ(FilesIn("p/entered"), (TFiles{{"a.qp8.1", "v2"}, {"a.qp8.2", "v1"}}));
}

TEST_F(ProjectRotationTest, TwoProjectsOfOneNameKeepTheirOwnBackupsInASharedFolder)
{
    std::filesystem::create_directories("q");
    for (const char* folder : {"p/", "q/"}) {
        const UString file = Testing::InTestFolder(folder) + u"a.qp8";
        // The content carries the folder's name. After three saves with a count of 2, the project
        // in p holds "p/3" and its backups hold "p/2" and "p/1", so a mix-up with q would show.
        for (const char* content : {"1", "2", "3"}) {
            TBackupRotation rotation(PrepareBackupFolder(file, Testing::InTestFolder("shared")),
                                     file, 2);
            (void)CommitFileImage(file, Bytes(folder + std::string(content)), &rotation);
        }
        const UString backups = BackupFolderOf(file, Testing::InTestFolder("shared"));
        Platform::WriteFileAtomic(RecoverFileName(backups, 0x08020200, file), Bytes(folder));
    }
    const TFiles files = FilesIn("shared");
    // Two projects with two numbered backups and one recovery file each.
    ASSERT_EQ(files.size(), 6u);
    for (const char* folder : {"p/", "q/"}) {
        const UString file = Testing::InTestFolder(folder) + u"a.qp8";
        const UString backups = BackupFolderOf(file, Testing::InTestFolder("shared"));
        // Cuts everything up to and including shared/ off the front, since FilesIn gives names
        // relative to its folder. The slash at the end stays, so a file name can be appended.
        const std::string sub =
            Platform::UStringToUtf8(backups.substr(Testing::InTestFolder("shared/").size()));
        EXPECT_EQ(files.at(sub + "a.qp8.1"), folder + std::string("2"));
        EXPECT_EQ(files.at(sub + "a.qp8.2"), folder + std::string("1"));
        EXPECT_EQ(files.at(sub + "Recover_QV8Version_8-2-2_a.qp8"), folder);
    }
}

TEST_F(ProjectRotationTest, EveryFaultLeavesTheFileAndItsBackupsAsTheyWere)
{
    TFiles before;
    // Builds the same state for each step: v4 as the project file and v3, v2 and v1 as its
    // backups. It also takes the listing that the step is compared with.
    const auto prepare = [&] {
        std::filesystem::remove_all("p");
        std::filesystem::create_directories("p/Backup");
        for (const char* content : {"v1", "v2", "v3", "v4"})
            (void)Save(content, 3);
        before = FilesIn("p");
    };
    // Tells the sweep whether the save went through. Only a stream error counts as a failed save;
    // another exception is not caught here.
    const auto save = [this] {
        try {
            (void)Save("new", 3);
            return true;
        } catch (const Platform::EStreamError&) {
            return false;
        }
    };
    Testing::SweepIoFaults(prepare, save, [&](const Testing::TFaultSweepStep& step) {
        const TFiles after = FilesIn("p");
        // A save may fail only because a fault struck, and then the project file and all its
        // backups must be unchanged.
        if (!step.Saved) {
            EXPECT_TRUE(step.Struck);
            EXPECT_EQ(after, before) << step.Where;
            return;
        }
        // A fault in the rotation only warns; the new file is in place either way and
        // nothing is left behind.
        EXPECT_EQ(after.at("a.qp8"), "new");
        // The project file and three backups at most. A fault in the rotation may cost a backup,
        // but a fifth file would be a leftover.
        EXPECT_LE(after.size(), 4u);
        // Where no fault struck, the rotation has to be complete: the old project file is the
        // newest backup and all four files are there.
        if (!step.Struck) {
            EXPECT_EQ(after.at("Backup/a.qp8.1"), before.at("a.qp8"));
            EXPECT_EQ(after.size(), 4u);
        }
    });
}

}  // namespace
