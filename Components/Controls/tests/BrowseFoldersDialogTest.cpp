/*
 * Tests the browse folders dialog against a scripted picker, so no window opens. The script object
 * installs itself as the platform's file dialogs while it lives, and the pickers it creates log
 * the folder and title they were shown, then answer or cancel. The tests check both directions:
 * what the dialog hands to the picker, and what it keeps from the answer.
 */
#include <Components/Controls/Dialogs/BrowseFoldersDialog.h>
#include <Platform/Ui/FileDialogs.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Browsefoldersdialog {

namespace {

// Answers each picker with the folder the test gives, or cancels; records what it was shown.
class TScriptedFolderDialogs : public Platform::Ui::IFileDialogs
{
public:
    // Registration is global and holds a plain pointer, so the destructor must withdraw it before
    // the object goes away. Declare one per test, ahead of the dialogs that use it.
    TScriptedFolderDialogs() { Platform::Ui::SetFileDialogs(this); }
    ~TScriptedFolderDialogs() override { Platform::Ui::SetFileDialogs(nullptr); }

    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override { return nullptr; }
    std::unique_ptr<Platform::Ui::TFolderDialog> CreateFolderDialog() override
    {
        class TDialog : public Platform::Ui::TFolderDialog
        {
        public:
            explicit TDialog(TScriptedFolderDialogs& owner)
                : FOwner(owner)
            {}
            bool Execute() override
            {
                // Log before answering, because Folder is overwritten below and a cancelled call
                // must be recorded too.
                FOwner.Shown.push_back(Folder);
                FOwner.Titles.push_back(Title);
                if (FOwner.Answer.empty())
                    return false;
                // The answer travels back in the same field that carried the preselected folder.
                Folder = FOwner.Answer;
                return true;
            }

        private:
            TScriptedFolderDialogs& FOwner;
        };
        return std::make_unique<TDialog>(*this);
    }

    Platform::UString Answer;  // empty: cancel
    std::vector<Platform::UString> Shown;
    std::vector<Platform::UString> Titles;
};

}  // namespace

TEST(BrowseFoldersDialogTest, TheFolderIsTrimmedAndPreselected)
{
    TScriptedFolderDialogs dialogs;
    dialogs.Answer = u"/srv/show/Backups/";
    TBrowseFoldersDialog dialog;
    EXPECT_EQ(dialog.Root, tagTBrowseFoldersRoot::bfrDesktop);
    EXPECT_EQ(dialog.Options, TBrowseFoldersFlags{tagTBrowseFoldersFlag::bffReturnOnlyDirs});
    dialog.SetFolder(u" Backups ");
    // The surrounding blanks are gone as soon as the folder is set, before any picker runs.
    EXPECT_EQ(dialog.GetFolder(), u"Backups");
    dialog.Title = u"Select path for Backup files";
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialogs.Shown, std::vector<Platform::UString>{u"Backups"});
    EXPECT_EQ(dialogs.Titles, std::vector<Platform::UString>{u"Select path for Backup files"});
    // The answer's trailing slash is dropped, and the display name is the last part of the path.
    EXPECT_EQ(dialog.GetFolder(), u"/srv/show/Backups");
    EXPECT_EQ(dialog.GetDisplayName(), u"Backups");
}

TEST(BrowseFoldersDialogTest, ACancelKeepsTheFolder)
{
    TScriptedFolderDialogs dialogs;
    TBrowseFoldersDialog dialog;
    dialog.SetFolder(u"/srv/show");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.GetFolder(), u"/srv/show");
    // A cancel leaves the display name empty, even though a folder is set.
    EXPECT_EQ(dialog.GetDisplayName(), u"");

    // Headless, the picker always answers "cancelled".
    Platform::Ui::SetFileDialogs(nullptr);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.GetFolder(), u"/srv/show");
}

TEST(BrowseFoldersDialogTest, WithoutAFolderThePickerStartsAtTheRoot)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/engineer", 1);
    // Roots with a folder of their own map to it under HOME; the recycle bin and printers fall
    // back to HOME itself. Each expected path ends in a slash.
    const struct
    {
        tagTBrowseFoldersRoot Root;
        const char16_t* Folder;
    } cases[] = {
        {tagTBrowseFoldersRoot::bfrDesktop, u"/home/engineer/Desktop/"},
        {tagTBrowseFoldersRoot::bfrDesktopDir, u"/home/engineer/Desktop/"},
        {tagTBrowseFoldersRoot::bfrPersonal, u"/home/engineer/Documents/"},
        {tagTBrowseFoldersRoot::bfrTemplates, u"/home/engineer/Templates/"},
        {tagTBrowseFoldersRoot::bfrRecycleBin, u"/home/engineer/"},
        {tagTBrowseFoldersRoot::bfrPrinters, u"/home/engineer/"},
    };
    TScriptedFolderDialogs dialogs;
    // Answer stays empty, so each picker cancels after logging its start folder. The checks are
    // EXPECT, not ASSERT, so a failure still reaches the line that restores HOME.
    for (const auto& c : cases) {
        TBrowseFoldersDialog dialog;
        dialog.Root = c.Root;
        EXPECT_FALSE(dialog.Execute());
        // The log is shared by all cases, so the last entry belongs to the current one.
        EXPECT_EQ(dialogs.Shown.back(), c.Folder);
    }
    ::setenv("HOME", saved.c_str(), 1);
}

}  // namespace Browsefoldersdialog
