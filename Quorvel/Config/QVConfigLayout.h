/*
 * Names the registry sections and value keys the settings are stored under, and the format strings
 * of the lines they log. A changed section or key name cuts off what is already stored under the
 * old one, and reads then answer their defaults.
 */
#pragma once

// The layout of the settings in the registry key and the lines the settings log; shared by
// the settings' value and view-state halves.

namespace Quorvel_ns {

constexpr char16_t SectionLRUFiles[] = u"LRUFiles";
constexpr char16_t SectionFiles[] = u"Files";
constexpr char16_t SectionView[] = u"View";
constexpr char16_t SectionPrint[] = u"Print";
constexpr char16_t SectionSearch[] = u"Search";
constexpr char16_t SectionCommon[] = u"Common";
// Keys here are the form's object name with Left, Top, Right, Bottom or State directly behind it,
// as in ConfigDlgLeft.
constexpr char16_t SectionWindows[] = u"Windows8";
// One value per tree under "owner.tree", its column widths joined by semicolons, as in 120;80;200.
constexpr char16_t SectionTreeColumns[] = u"SColumns8";
// Four values per control, ending in .L, .W, .T and .H.
constexpr char16_t SectionSplitters[] = u"ViewSplit8";

constexpr char16_t KeyLRUFileList[] = u"LRUFileList";
constexpr char16_t KeyLRUFileCount[] = u"LRUFileCount";
constexpr char16_t KeyBackupLevels[] = u"BackupLevels";
constexpr char16_t KeyAutoSave[] = u"AutoSave";
constexpr char16_t KeyAutoSaveInterval[] = u"AutoSaveInterval";
constexpr char16_t KeyBackupDir[] = u"BackupDir";
constexpr char16_t KeyHideUnlabeled[] = u"HideUnlabeled";
constexpr char16_t KeyFollowNavigator[] = u"FollowNavigator";
constexpr char16_t KeyAutoSelectNext[] = u"AutoSelectNext";
constexpr char16_t KeyRenderOption[] = u"RenderOption";
constexpr char16_t KeyPrintScaleOffset[] = u"PrintScaleOffset";
constexpr char16_t KeyFlags[] = u"Flags";
constexpr char16_t KeyVersion[] = u"Version";

constexpr char16_t NoPermissionText[] =
    u"QVCGF - Warning: Quorvel has no permission to access \"%s\" !";
constexpr char16_t NoStoreText[] = u"QVCGF - Registry access not available!";
constexpr char16_t EraseFailedText[] = u"QVCGF - Failed to delete section(%s), msg(%s) !";
constexpr char16_t EraseUnknownText[] =
    u"QVCGF - Failed to delete section(%s). An unknown Exception occured!";
constexpr char16_t EraseNoStoreText[] =
    u"QVCGF - Failed to delete section(%s). Data not available!";
constexpr char16_t SaveFailedText[] = u"QVCGF - Failed to save settings, msg(%s) !";

}  // namespace Quorvel_ns
