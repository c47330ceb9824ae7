/*
 * Hands out the installed dialog maker, or a built-in one whose dialogs answer false at once and
 * leave their fields untouched. The installed pointer is not owned, so it must outlive its use.
 */
#include "FileDialogs.h"

#include <atomic>

namespace Platform::Ui {

namespace {

class THeadlessOpenDialog : public TOpenDialog
{
public:
    bool Execute() override { return false; }
};

class THeadlessFolderDialog : public TFolderDialog
{
public:
    bool Execute() override { return false; }
};

class THeadlessSaveDialog : public TSaveDialog
{
public:
    bool Execute() override { return false; }
};

// Only the open dialog needs an override, as the base class already makes cancelling folder and
// save dialogs.
class THeadlessFileDialogs : public IFileDialogs
{
public:
    std::unique_ptr<TOpenDialog> CreateOpenDialog() override
    {
        return std::make_unique<THeadlessOpenDialog>();
    }
};

std::atomic<IFileDialogs*> InstalledFileDialogs{nullptr};

}  // namespace

std::unique_ptr<TFolderDialog> IFileDialogs::CreateFolderDialog()
{
    return std::make_unique<THeadlessFolderDialog>();
}

std::unique_ptr<TSaveDialog> IFileDialogs::CreateSaveDialog()
{
    return std::make_unique<THeadlessSaveDialog>();
}

void SetFileDialogs(IFileDialogs* dialogs)
{
    InstalledFileDialogs.store(dialogs);
}

IFileDialogs& GetFileDialogs()
{
    // Static, so the returned reference stays valid after the call.
    static THeadlessFileDialogs headless;
    IFileDialogs* dialogs = InstalledFileDialogs.load();
    return dialogs ? *dialogs : headless;
}

}  // namespace Platform::Ui
