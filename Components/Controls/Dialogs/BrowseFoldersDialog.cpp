/*
 * Shows the platform's folder picker and keeps the result, with the start folders worked out from
 * the user's home folder. Execute touches the stored folder and name only after the picker reports
 * success.
 */
#include "BrowseFoldersDialog.h"

#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Ui/FileDialogs.h>

namespace Browsefoldersdialog {

namespace {

Platform::UString HomeFolder()
{
    Platform::UString home = Platform::GetEnvironmentVariable(u"HOME").value_or(u"/");
    // BrowseRootFolder appends names directly, so the closing slash is required; an empty HOME
    // becomes "/" here, as an unset one does above.
    if (home.empty() || home.back() != u'/')
        home += u'/';
    return home;
}

}  // namespace

Platform::UString BrowseRootFolder(tagTBrowseFoldersRoot root)
{
    switch (root) {
    case tagTBrowseFoldersRoot::bfrDesktop:
    case tagTBrowseFoldersRoot::bfrDesktopDir:
        return HomeFolder() + u"Desktop/";
    case tagTBrowseFoldersRoot::bfrPersonal:
        return HomeFolder() + u"Documents/";
    case tagTBrowseFoldersRoot::bfrTemplates:
        return HomeFolder() + u"Templates/";
    default:
        return HomeFolder();
    }
}

void TBrowseFoldersDialog::SetFolder(Platform::UStringView folder)
{
    FFolder = Platform::Trim(folder);
}

bool TBrowseFoldersDialog::Execute()
{
    const auto picker = Platform::Ui::GetFileDialogs().CreateFolderDialog();
    if (!picker)
        return false;
    picker->Title = Title;
    picker->Folder = FFolder.empty() ? BrowseRootFolder(Root) : FFolder;
    if (!picker->Execute())
        return false;
    Platform::UString chosen = picker->Folder;
    // Trailing slashes go first, so that the name is taken from the last folder: "/data/maps/"
    // becomes "/data/maps" with the name "maps". A lone "/" stays as it is.
    while (chosen.size() > 1 && chosen.back() == u'/')
        chosen.pop_back();
    FFolder = chosen;
    FDisplayName = Platform::ExtractFileName(chosen);
    return true;
}

}  // namespace Browsefoldersdialog
