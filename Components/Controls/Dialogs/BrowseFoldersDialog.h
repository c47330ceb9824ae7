#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <set>

namespace Browsefoldersdialog {

/// The folder a picker starts from when no folder is preselected.
enum class tagTBrowseFoldersRoot : std::int32_t
{
    bfrRecycleBin,
    bfrControlPanel,
    bfrDesktop,
    bfrDesktopDir,
    bfrDrives,
    bfrFonts,
    bfrNetHood,
    bfrNetwork,
    bfrPersonal,
    bfrPrinters,
    bfrPrograms,
    bfrRecent,
    bfrSendTo,
    bfrStartMenu,
    bfrStartUp,
    bfrTemplates,
};

enum class tagTBrowseFoldersFlag : std::int32_t
{
    bffBrowseForComputer,
    bffBrowseForPrinter,
    bffDontGoBelowDomain,
    bffReturnsAncestors,
    bffReturnOnlyDirs,
    bffEditBox,
    bffStatusText,
    bffNewDialogStyle,
};

using TBrowseFoldersFlags = std::set<tagTBrowseFoldersFlag>;

/// The folder of a root: the desktop, documents and templates folders of the home folder,
/// the home folder itself for every root this system has no folder for. Ends with "/".
Platform::UString BrowseRootFolder(tagTBrowseFoldersRoot root);

/// Lets the user pick a folder through the program's file dialogs.
class TBrowseFoldersDialog
{
public:
    const Platform::UString& GetFolder() const { return FFolder; }
    /// Stored without leading and trailing blanks.
    void SetFolder(Platform::UStringView folder);
    /// The chosen folder's own name.
    const Platform::UString& GetDisplayName() const { return FDisplayName; }

    tagTBrowseFoldersRoot Root = tagTBrowseFoldersRoot::bfrDesktop;
    TBrowseFoldersFlags Options{tagTBrowseFoldersFlag::bffReturnOnlyDirs};
    Platform::UString Title;

    /// True with Folder and DisplayName set when a folder was chosen; false, with both kept,
    /// when the user cancelled or no picker could be shown. Folder is preselected, else the
    /// picker starts at the root.
    bool Execute();

private:
    Platform::UString FFolder;
    Platform::UString FDisplayName;
};

}  // namespace Browsefoldersdialog
