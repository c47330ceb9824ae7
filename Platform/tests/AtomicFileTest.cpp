/*
 * Checks that an atomic write either puts the whole new content in place or leaves the former file
 * as it was, with no temporary beside it. Content goes through WriteFileAtomic, by name or in an
 * open folder, or through a TAtomicFileStream that takes effect at Commit; the tests then read the
 * file back and list its folder. The fault hook makes a chosen system operation fail at its n-th
 * run. Paths are relative and folders are made with mkdir, which fails on an existing one, so each
 * test needs an empty working folder of its own; two of them both create "swept".
 */
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/FolderHandle.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Loads the whole file and copies its bytes out before the stream goes.
std::vector<std::uint8_t> ReadBytes(const Platform::UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Lists the names without "." and "..", sorted because readdir promises no order. A folder that
// cannot be opened gives the same empty list as an empty one.
std::vector<std::string> FolderEntries(const char* folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(AtomicFileTest, CreatesAndReplacesKeepingTheFormerMode)
{
    ASSERT_EQ(::mkdir("out", 0700), 0);
    const std::vector<std::uint8_t> first{1, 2, 3};
    Platform::WriteFileAtomic(u"out/data.bin", first);
    EXPECT_EQ(ReadBytes(u"out/data.bin"), first);

    // The new file is a different one under the old name, so the mode has to be carried over on
    // purpose. With the common umask 022 a new file would get 0644, which makes 0640 recognisable
    // as the former mode.
    ASSERT_EQ(::chmod("out/data.bin", 0640), 0);
    // Shorter than the first content, so a leftover tail would show.
    const std::vector<std::uint8_t> second{9};
    Platform::WriteFileAtomic(u"out/data.bin", second);
    EXPECT_EQ(ReadBytes(u"out/data.bin"), second);
    struct stat info
    {};
    ASSERT_EQ(::stat("out/data.bin", &info), 0);
    // The mask removes the file type bits, leaving the permissions with the set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries("out"), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFileTest, ANewFileGetsTheUsualModeLessTheUmask)
{
    // The umask belongs to the whole process, so the former one is put back right after the write,
    // before an ASSERT can leave the test early.
    const mode_t formerMask = ::umask(027);
    Platform::WriteFileAtomic(u"masked.bin", std::vector<std::uint8_t>{7});
    ::umask(formerMask);
    struct stat info
    {};
    ASSERT_EQ(::stat("masked.bin", &info), 0);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, FailuresThrowAndLeaveNoTemporary)
{
    ASSERT_EQ(::mkdir("atomic", 0700), 0);
    ASSERT_EQ(::mkdir("atomic/target", 0700), 0);
    const std::vector<std::uint8_t> bytes{1};
    // Three ways to fail: the parent folder is missing, the target is itself a folder, and the
    // name is empty.
    EXPECT_THROW(Platform::WriteFileAtomic(u"atomic/missing/data.bin", bytes),
                 Platform::EStreamError);
    EXPECT_THROW(Platform::WriteFileAtomic(u"atomic/target", bytes), Platform::EStreamError);
    EXPECT_THROW(Platform::WriteFileAtomic(u"", bytes), Platform::EStreamError);
    // Neither beside the refused target nor inside it may a temporary remain.
    EXPECT_EQ(FolderEntries("atomic"), std::vector<std::string>{"target"});
    EXPECT_TRUE(FolderEntries("atomic/target").empty());
}

namespace {

// For each operation of the fault hook and each errno, the n-th operation fails for n = 1, 2,
// ... until a write goes through: each failure leaves the former file and no temporary.
void ExpectEveryFaultLeavesTheFormerFile(
    const std::function<void(const std::vector<std::uint8_t>&)>& write)
{
    const std::vector<std::uint8_t> former{1, 2, 3};
    // Long and uniform, so a partly written file can be mistaken neither for the former content
    // nor for the new one.
    const std::vector<std::uint8_t> next(100'000, 7);
    for (const auto op : {Platform::TIoFaultOp::Open, Platform::TIoFaultOp::Write,
                          Platform::TIoFaultOp::Fsync, Platform::TIoFaultOp::Rename}) {
        for (const int error : {EIO, ENOSPC}) {
            // Each sweep ends with the new content in place, so the former one is written again
            // first.
            Platform::WriteFileAtomic(u"swept/data.bin", former);
            std::uint32_t n = 1;
            // If a write performs the operation k times, rounds 1 to k throw and round k + 1 finds
            // no operation left to fail, succeeds and ends the loop with n = k + 1.
            for (;; ++n) {
                Platform::ArmIoFault(op, n, error);
                try {
                    write(next);
                } catch (const Platform::EStreamError&) {
                    // The exception has to come from the armed fault and not from some other
                    // trouble.
                    EXPECT_TRUE(Platform::IoFaultStruck());
                    EXPECT_EQ(ReadBytes(u"swept/data.bin"), former);
                    EXPECT_EQ(FolderEntries("swept"), std::vector<std::string>{"data.bin"});
                    continue;
                }
                // A write that returns normally although the fault struck would have swallowed an
                // error.
                EXPECT_FALSE(Platform::IoFaultStruck()) << "a fault that struck was ignored";
                break;
            }
            // The last fault armed never struck and is still waiting; left armed, it could hit the
            // write that prepares the next sweep.
            Platform::DisarmIoFault();
            // With n still 1 the very first write would have succeeded, meaning the operation
            // never ran and the sweep proved nothing.
            EXPECT_GT(n, 1u) << "every operation runs at least once";
            EXPECT_EQ(ReadBytes(u"swept/data.bin"), next);
        }
    }
}

}  // namespace

TEST(AtomicFileTest, EveryFaultOfTheHookLeavesTheFormerFile)
{
    ASSERT_EQ(::mkdir("swept", 0700), 0);
    ExpectEveryFaultLeavesTheFormerFile([](const std::vector<std::uint8_t>& bytes) {
        Platform::WriteFileAtomic(u"swept/data.bin", bytes);
    });
}

TEST(AtomicFileTest, EveryFaultOfTheHookLeavesTheFormerFileInAnOpenFolder)
{
    ASSERT_EQ(::mkdir("swept", 0700), 0);
    // Opened once before any fault is armed, so the faults meet only the operations of the write
    // itself.
    const Platform::TFolderHandle folder(u"swept");
    ExpectEveryFaultLeavesTheFormerFile([&folder](const std::vector<std::uint8_t>& bytes) {
        Platform::WriteFileAtomic(folder, u"data.bin", bytes);
    });
}

TEST(AtomicFileTest, TheHookFailsTheNthRenameOnce)
{
    Platform::WriteFileAtomic(u"renamed.bin", std::vector<std::uint8_t>{1});
    // The count starts at arming: the first rename passes, the second fails with the given errno,
    // and the third passes again because a fault strikes once.
    Platform::ArmIoFault(Platform::TIoFaultOp::Rename, 2, ENOSPC);
    EXPECT_TRUE(Platform::RenameFile(u"renamed.bin", u"renamed2.bin"));
    EXPECT_FALSE(Platform::RenameFile(u"renamed2.bin", u"renamed3.bin"));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(Platform::IoFaultStruck());
    // The failed rename moved nothing, so the file is still found under its second name.
    EXPECT_TRUE(Platform::RenameFile(u"renamed2.bin", u"renamed3.bin"));
    // This one fails for a real reason, a missing source, and not through the hook.
    EXPECT_FALSE(Platform::RenameFile(u"missing.bin", u"renamed4.bin"));
    Platform::DisarmIoFault();
}

// A Sync covers only what was written up to then. If the stream changes afterwards, by a further
// write or a new size, Commit has to sync once more before the rename.
TEST(AtomicFileTest, ACommitSyncsAgainWhatChangedAfterASync)
{
    for (const bool resize : {false, true}) {
        Platform::WriteFileAtomic(u"resynced.bin", std::vector<std::uint8_t>{1, 2, 3});
        Platform::TAtomicFileStream stream(u"resynced.bin");
        const std::uint8_t bytes[] = {4, 5, 6, 7};
        ASSERT_EQ(stream.Write(bytes, 4), 4);
        stream.Sync();
        if (resize)
            stream.SetSize(2);
        else
            ASSERT_EQ(stream.Write(bytes, 1), 1);
        // Armed after the first Sync, so the fault can only strike a sync made by Commit. A Commit
        // that skipped it would succeed and replace the file.
        Platform::ArmIoFault(Platform::TIoFaultOp::Fsync, 1, EIO);
        EXPECT_THROW(stream.Commit(), Platform::EStreamError) << "resize " << resize;
        EXPECT_TRUE(Platform::IoFaultStruck());
        Platform::DisarmIoFault();
        EXPECT_EQ(ReadBytes(u"resynced.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

TEST(AtomicFileTest, TemporariesOfEndedProcessesAreRemovedBeforeAWrite)
{
    // A process that has ended: its id stays unused for the rest of the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without the exit handlers and buffered output it inherited
    // from the test program.
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child keeps its process id as a zombie and would still look
    // present.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string own = std::to_string(::getpid());

    ASSERT_EQ(::mkdir("stale", 0700), 0);
    // The process id and a number after the dash tell whose temporary it is. The two removable
    // names must stay first, because the expected list is built by skipping them.
    const std::vector<std::string> planted = {
        "data.bin.tmp" + dead + "-0",   // a killed save: removed
        "data.bin.tmp" + dead + "-17",  // removed too
        "data.bin.tmp" + own + "-99",   // a running process's: kept
        "data.bin.tmp1-0",              // a process that runs (or is not ours): kept
        "data.bin.tmp" + dead + "-x",   // not of this kind: kept
        "data.bin.tmp" + dead,          // not of this kind: kept
        "other.bin.tmp" + dead + "-0",  // another file's: kept
    };
    for (const std::string& name : planted)
        Platform::WriteFileAtomic(Platform::Utf8ToUString("stale/" + name), {});
    Platform::WriteFileAtomic(u"stale/data.bin", std::vector<std::uint8_t>{1});

    std::vector<std::string> expected = {"data.bin"};
    expected.insert(expected.end(), planted.begin() + 2, planted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries("stale"), expected);
}

TEST(AtomicFileTest, StreamReplacesTheFileOnlyWhenCommitted)
{
    ASSERT_EQ(::mkdir("stream", 0700), 0);
    const std::vector<std::uint8_t> former{9, 9};
    Platform::WriteFileAtomic(u"stream/data.bin", former);
    {
        Platform::TAtomicFileStream stream(u"stream/data.bin");
        stream.WriteBuffer("abc", 3);
        // The former file and the temporary, which lies in the same folder.
        EXPECT_EQ(FolderEntries("stream").size(), 2u);
    }
    // Without a commit the temporary goes and the former file stays.
    EXPECT_EQ(ReadBytes(u"stream/data.bin"), former);
    EXPECT_EQ(FolderEntries("stream"), std::vector<std::string>{"data.bin"});

    Platform::TAtomicFileStream stream(u"stream/data.bin");
    stream.WriteBuffer("abcd", 4);
    // Goes back to overwrite the second byte: "abcd" becomes "aXcd" and the size stays 4.
    stream.SetPosition(1);
    stream.WriteBuffer("X", 1);
    EXPECT_EQ(stream.GetSize(), 4);
    stream.Commit();
    EXPECT_EQ(ReadBytes(u"stream/data.bin"), (std::vector<std::uint8_t>{'a', 'X', 'c', 'd'}));
    EXPECT_EQ(FolderEntries("stream"), std::vector<std::string>{"data.bin"});
    // A stream can be committed once; a second Commit throws.
    EXPECT_THROW(stream.Commit(), Platform::EStreamError);
}

TEST(AtomicFileTest, AWriteInAnOpenFolderWorksAsOneByName)
{
    // A process that has ended: its temporary is removed as by a write by name.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_EQ(::mkdir("open", 0700), 0);
    ASSERT_EQ(::mkdir("open/sub", 0700), 0);
    const std::string stale = "data.bin.tmp" + std::to_string(child) + "-0";
    Platform::WriteFileAtomic(Platform::Utf8ToUString("open/" + stale), {});
    Platform::WriteFileAtomic(u"open/data.bin", std::vector<std::uint8_t>{1});
    ASSERT_EQ(::chmod("open/data.bin", 0640), 0);

    const Platform::TFolderHandle folder(u"open");
    Platform::WriteFileAtomic(folder, u"data.bin", std::vector<std::uint8_t>{2, 3});
    EXPECT_EQ(ReadBytes(u"open/data.bin"), (std::vector<std::uint8_t>{2, 3}));
    struct stat info
    {};
    ASSERT_EQ(::stat("open/data.bin", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries("open"), (std::vector<std::string>{"data.bin", "sub"}));

    struct TCase
    {
        const char16_t* Name;
        const char16_t* Message;
    };
    // In an open folder the name must be a plain entry: a path with a slash, ".." and the empty
    // name are refused as invalid, while an existing folder is refused as such. The message joins
    // the folder's path and the name.
    const TCase cases[] = {
        {u"sub", u"Cannot write file \"open/sub\". Is a directory"},
        {u"sub/x", u"Cannot write file \"open/sub/x\". Invalid argument"},
        {u"..", u"Cannot write file \"open/..\". Invalid argument"},
        {u"", u"Cannot write file \"open/\". Invalid argument"},
    };
    for (const TCase& test : cases) {
        try {
            Platform::WriteFileAtomic(folder, test.Name, std::vector<std::uint8_t>{4});
            // Reached only if the write did not throw.
            ADD_FAILURE() << Platform::UStringToUtf8(test.Name);
        } catch (const Platform::EStreamError& error) {
            EXPECT_EQ(error.Message(), test.Message);
        }
    }
    // A default-made handle has no folder open, so the write has to fail.
    EXPECT_THROW(Platform::WriteFileAtomic(Platform::TFolderHandle(), u"data.bin", {}),
                 Platform::EStreamError);
    EXPECT_EQ(FolderEntries("open"), (std::vector<std::string>{"data.bin", "sub"}));
    EXPECT_TRUE(FolderEntries("open/sub").empty());
}

// The constructor itself throws, before anything is written or committed.
TEST(AtomicFileTest, StreamOnAFolderOrInAMissingFolderThrows)
{
    ASSERT_EQ(::mkdir("place", 0700), 0);
    EXPECT_THROW(Platform::TAtomicFileStream{u"place"}, Platform::EStreamError);
    EXPECT_THROW(Platform::TAtomicFileStream{u"place/missing/x"}, Platform::EStreamError);
    EXPECT_TRUE(FolderEntries("place").empty());
}
