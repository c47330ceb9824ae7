/*
 * These tests check a handle that keeps a folder open and carries out changes relative to it, so
 * that links or renames cannot lead a change elsewhere. A handle opened by path serves as the
 * parent; sub-folders are opened from it, and entries are examined, renamed, linked and deleted by
 * single names. The results are compared with a listing of the tree made through the standard
 * library. Where a call fails, errno is checked straight after it, before another call can change
 * it.
 */
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FolderHandle.h>
#include <Platform/Io/IoFault.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using Platform::TEntryKind;
using Platform::TFolderHandle;

namespace {

// Every entry below the folder, links not followed, with a file's content or the kind.
std::map<std::string, std::string> FolderTree(const std::string& folder)
{
    // The map sorts by relative name, so the order in which the file system lists entries does not
    // matter in comparisons.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        // Links must be tested first, because is_directory follows them and would report a link to
        // a folder as a folder. The last branch opens the entry for reading, so a tree holding a
        // FIFO would make it wait.
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "/";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            entries[name] = {std::istreambuf_iterator<char>(file), {}};
        }
    }
    return entries;
}

// The bytes exclude the closing zero and are not copied, so the text must outlive the span.
std::span<const std::uint8_t> TextBytes(const char* text)
{
    return {reinterpret_cast<const std::uint8_t*>(text), std::char_traits<char>::length(text)};
}

}  // namespace

TEST(FolderHandleTest, ASubFolderIsOpenedOrMadeButNeverALinkInItsPlace)
{
    fs::create_directories("p/inner");
    fs::create_directories("outside");
    std::ofstream("p/file") << "x";
    // The targets are absolute because a relative one would be taken from "p", where the link
    // stands.
    fs::create_directory_symlink(fs::absolute("outside"), "p/to-folder");
    fs::create_symlink(fs::absolute("p/file"), "p/to-file");
    fs::create_symlink(fs::absolute("outside/none"), "p/dangling");
    ::mkfifo("p/fifo", 0600);
    const TFolderHandle parent(u"p");
    ASSERT_TRUE(parent.IsOpen());
    // Path ends in a slash even if the name given did not, so an entry name can be appended
    // directly.
    EXPECT_EQ(parent.Path(), u"p/");

    struct TCase
    {
        const char16_t* Name;
        bool Create;
        bool Opens;
    };
    // Create makes only a missing folder, as with "made"; an entry of another kind is refused and
    // not replaced. Names that hold a slash or are "." or ".." are refused even where they lead to
    // an existing folder.
    const TCase cases[] = {
        {u"inner", false, true},       {u"made", true, true},     {u"absent", false, false},
        {u"to-folder", true, false},   {u"to-file", true, false}, {u"dangling", true, false},
        {u"file", true, false},        {u"fifo", true, false},    {u"", true, false},
        {u".", false, false},          {u"..", false, false},     {u"inner/..", false, false},
        {u"../outside", false, false}, {u"/tmp", false, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(test.Name));
        const TFolderHandle folder = parent.OpenFolder(test.Name, test.Create);
        EXPECT_EQ(folder.IsOpen(), test.Opens);
        EXPECT_EQ(folder.Path(), test.Opens ? u"p/" + Platform::UString(test.Name) + u"/" : u"");
    }
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("p/made")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("p/absent")));
    // The link "dangling" points to outside/none, so creating through it would have left a folder
    // there.
    EXPECT_TRUE(FolderTree("outside").empty()) << "nothing made through a link";
    EXPECT_FALSE(TFolderHandle().OpenFolder(u"inner", true).IsOpen());
    EXPECT_FALSE(TFolderHandle(u"p/file").IsOpen());
    EXPECT_FALSE(TFolderHandle(u"").IsOpen());
    // A folder the user names is reached through its links.
    EXPECT_TRUE(TFolderHandle(u"p/to-folder").IsOpen());
}

// The kind is that of the entry itself: a dangling link is still a link, while an absent name is
// ekNone. Names such as ".." are ekNone too, since they are not entries of this folder.
TEST(FolderHandleTest, EntriesAreSeenThemselves)
{
    fs::create_directories("p/folder");
    std::ofstream("p/file") << "x";
    fs::create_symlink("file", "p/link");
    fs::create_symlink("none", "p/dangling");
    ::mkfifo("p/fifo", 0600);
    const TFolderHandle folder(u"p");
    const std::pair<const char16_t*, TEntryKind> cases[] = {
        {u"file", TEntryKind::ekFile},      {u"folder", TEntryKind::ekFolder},
        {u"link", TEntryKind::ekLink},      {u"dangling", TEntryKind::ekLink},
        {u"fifo", TEntryKind::ekOther},     {u"none", TEntryKind::ekNone},
        {u"folder/..", TEntryKind::ekNone}, {u"..", TEntryKind::ekNone},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(folder.EntryKind(name), kind) << Platform::UStringToUtf8(name);
    EXPECT_EQ(TFolderHandle().EntryKind(u"file"), TEntryKind::ekNone);
}

// The open handle stays with the folder, not with its name. After the rename and the new link,
// "p/b" leads to "outside", but the handle still works in what is now "p/moved".
TEST(FolderHandleTest, ChangesStayInTheOpenFolderWhenItsNameIsReplacedByALink)
{
    fs::create_directories("p/b");
    fs::create_directories("outside");
    std::ofstream("p/a.qp8") << "project";
    std::ofstream("p/b/a.qp8.1") << "one";
    const TFolderHandle parent(u"p");
    const TFolderHandle folder = parent.OpenFolder(u"b", false);
    ASSERT_TRUE(folder.IsOpen());
    // The folder goes away under its name and a link to another takes its place.
    fs::rename("p/b", "p/moved");
    fs::create_directory_symlink(fs::absolute("outside"), "p/b");

    // Has to come before the link, which needs the name a.qp8.1 to be free, because LinkFile does
    // not replace an entry.
    EXPECT_TRUE(folder.RenameEntry(u"a.qp8.1", u"a.qp8.2"));
    EXPECT_TRUE(
        folder.LinkFile(Platform::Utf8ToUString(fs::absolute("p/a.qp8").string()), u"a.qp8.1"));
    Platform::WriteFileAtomic(folder, u"copy", TextBytes("copied"));
    EXPECT_EQ(folder.EntryKind(u"copy"), TEntryKind::ekFile);
    EXPECT_TRUE(FolderTree("outside").empty());
    // "a.qp8.1" shows the content "project" and not a "-> " entry, so LinkFile did not leave a
    // symbolic link.
    EXPECT_EQ(FolderTree("p/moved"),
              (std::map<std::string, std::string>{
                  {"a.qp8.1", "project"}, {"a.qp8.2", "one"}, {"copy", "copied"}}));
    EXPECT_TRUE(folder.DeleteEntry(u"copy"));
    EXPECT_FALSE(fs::exists("p/moved/copy"));
}

// Refused calls must change nothing, which the listing after them confirms. EEXIST tells of a
// taken name, EINVAL of a name that would leave the folder or reach into a sub-folder.
TEST(FolderHandleTest, LinksNeverReplaceAndDeletesNeverRemoveFolders)
{
    fs::create_directories("p/sub");
    std::ofstream("p/file") << "x";
    std::ofstream("p/taken") << "kept";
    const TFolderHandle folder(u"p");
    EXPECT_FALSE(folder.LinkFile(u"p/file", u"taken"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(folder.LinkFile(u"p/none", u"other"));
    EXPECT_FALSE(folder.LinkFile(u"p/file", u"../escape"));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(folder.DeleteEntry(u"sub"));
    EXPECT_FALSE(folder.DeleteEntry(u"none"));
    EXPECT_FALSE(folder.RenameEntry(u"file", u"sub/file"));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(FolderTree("p"),
              (std::map<std::string, std::string>{{"file", "x"}, {"sub", "/"}, {"taken", "kept"}}));

    // The armed fault makes the first rename fail with ENOSPC; the same call then succeeds, so the
    // fault strikes once and the entry was left in place.
    Platform::ArmIoFault(Platform::TIoFaultOp::Rename, 1, ENOSPC);
    EXPECT_FALSE(folder.RenameEntry(u"file", u"renamed"));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(Platform::IoFaultStruck());
    EXPECT_TRUE(folder.RenameEntry(u"file", u"renamed"));
    // Keeps the fault setting from reaching later tests in the same process.
    Platform::DisarmIoFault();
}

TEST(FolderHandleTest, MovedHandlesOwnTheFolder)
{
    fs::create_directories("p/sub");
    TFolderHandle first(u"p");
    TFolderHandle second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(first.Path().empty());
    EXPECT_EQ(second.EntryKind(u"sub"), TEntryKind::ekFolder);
    // Assigning to a moved-from handle makes it usable again. The next move replaces the handle on
    // "p" held by second with the one on "p/sub".
    first = second.OpenFolder(u"sub", false);
    second = std::move(first);
    EXPECT_EQ(second.Path(), u"p/sub/");
    EXPECT_FALSE(first.IsOpen());
}
