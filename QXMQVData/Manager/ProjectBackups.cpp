/*
 * Builds the names around a project save and carries out its file steps. PrepareBackupFolder turns
 * the name from BackupFolderOf into an open folder handle, and the copy, recovery and rotation
 * steps then name single entries inside such a handle rather than full paths. CommitFileImage ties
 * the save together: the image is written, synced and checked, TBackupRotation shifts the numbered
 * backups, and only then is the temporary committed. The rotation records each step that
 * succeeded, so TakeBack can undo exactly those after a failed commit, while Keep drops the parked
 * oldest backup after a good one.
 */
#include "ProjectBackups.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

std::filesystem::path PathOf(UStringView name)
{
    return std::filesystem::path(Platform::UStringToUtf8(name));
}

UString TextOf(const std::filesystem::path& path)
{
    return Platform::Utf8ToUString(path.generic_string());
}

UString NameWithoutFolder(UStringView fileName)
{
    // Both separators count, so the name may come in before AbsoluteFileName has turned "\" into
    // "/". A name without either is returned whole.
    const std::size_t slash = fileName.find_last_of(u"/\\");
    return UString(slash == UStringView::npos ? fileName : fileName.substr(slash + 1));
}

UString FolderWithSeparator(UStringView fileName)
{
    // The separator stays on the result: "/w/a.prj" gives "/w/", and a bare "a.prj" gives an empty
    // text, so a name can be appended directly.
    const std::size_t slash = fileName.find_last_of(u"/\\");
    return slash == UStringView::npos ? UString() : UString(fileName.substr(0, slash + 1));
}

}  // namespace

UString TitleFileName(UStringView title)
{
    UString name;
    // Replacement comes before trimming, so a separator turned into "_" ends the trim: "../x"
    // becomes ".._x" and then "_x", while "..." loses everything and becomes "Project".
    for (const char16_t letter : title)
        name +=
            letter == u'/' || letter == u'\\' || letter < 0x20 || letter == 0x7F ? u'_' : letter;
    const std::size_t start = name.find_first_not_of(u". ");
    name = start == UString::npos ? UString() : name.substr(start);
    return name.empty() ? UString(u"Project") : name;
}

UString AbsoluteFileName(UStringView fileName)
{
    UString slashed(fileName);
    // On POSIX systems "\" is an ordinary character of a name, so std::filesystem would not split
    // there without this.
    for (char16_t& letter : slashed)
        if (letter == u'\\')
            letter = u'/';
    std::error_code error;
    // When the working folder cannot be determined, the path is used as it was given. The
    // normalising below works on the text alone and follows no links: "/w/p/../a.prj" becomes
    // "/w/a.prj".
    std::filesystem::path path = std::filesystem::absolute(PathOf(slashed), error);
    if (error)
        path = PathOf(slashed);
    return TextOf(path.lexically_normal());
}

UString BackupFolderOf(UStringView fileName, UStringView configuredFolder)
{
    if (configuredFolder.empty())
        return FolderWithSeparator(fileName) + u"Backup/";
    // With "/bak" configured, "/w/a.prj" gets "/bak/a.prj_" followed by eight hexadecimal digits
    // and "/". The separator is added only when missing, because normalising keeps one that was
    // already there.
    UString folder = AbsoluteFileName(configuredFolder);
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    // The checksum covers the normalised name, so two spellings of one path that normalise alike
    // share a folder. Changing the normalisation would send existing projects to new backup
    // folders.
    const UString absolute = AbsoluteFileName(fileName);
    return folder
           + Platform::Format(u"%s_%08X/", NameWithoutFolder(absolute),
                              Platform::Crc32Utf16Le(absolute));
}

Platform::TFolderHandle
PrepareBackupFolder(UStringView fileName, UStringView configuredFolder, bool create)
{
    const UString folder = BackupFolderOf(fileName, configuredFolder);
    // BackupFolderOf ends every answer with "/", so there is a last character to cut. "/w/Backup/"
    // splits into the parent "/w/" and the entry "Backup".
    const UStringView withoutSeparator = UStringView(folder).substr(0, folder.size() - 1);
    const UString above = FolderWithSeparator(withoutSeparator);
    const UString name = NameWithoutFolder(withoutSeparator);
    if (create) {
        std::error_code error;
        // The error is not looked at here; a parent that could not be made shows below as a backup
        // folder that did not open.
        std::filesystem::create_directories(PathOf(above), error);
    }
    // Only the last part is opened as an entry of the parent handle, which lets a link at that
    // place be told apart from a folder. The path above it is followed as named.
    const Platform::TFolderHandle parent(above);
    Platform::TFolderHandle backups = parent.OpenFolder(name, create);
    if (backups.IsOpen())
        return backups;
    // A link there would take the backups wherever it leads; they are rather not made.
    if (parent.EntryKind(name) == Platform::TEntryKind::ekLink)
        return {};
    // A folder that cannot be made (a file in its place, no right) leaves the backups
    // beside the project, without a word.
    return Platform::TFolderHandle(FolderWithSeparator(fileName));
}

bool IsBackupFolderInPlace(UStringView folder)
{
    std::error_code error;
    // The trailing separator has to go: with it, a path lookup resolves a link to its target and
    // symlink_status would report the folder behind it.
    const UStringView name =
        !folder.empty() && folder.back() == u'/' ? folder.substr(0, folder.size() - 1) : folder;
    return std::filesystem::symlink_status(PathOf(name), error).type()
           == std::filesystem::file_type::directory;
}

UString VersionCrossingBackupName(UStringView folder,
                                  std::uint32_t fileVersion,
                                  std::uint32_t previousHWInfoVersion,
                                  UStringView fileName)
{
    // The hardware version is split into 8, 8 and 16 bits: 0x02010005 gives "HWDB2-1-5_".
    const UString database = previousHWInfoVersion == 0
                                 ? UString()
                                 : Platform::Format(u"HWDB%d-%d-%d_", previousHWInfoVersion >> 24,
                                                    (previousHWInfoVersion >> 16) & 0xFF,
                                                    previousHWInfoVersion & 0xFFFF);
    // The file version is split into bytes and its lowest byte is left out: 0x08010300 gives
    // "8-1-3", so versions differing only in that byte share one backup name.
    return UString(folder)
           + Platform::Format(u"Backup_QV8Version_%d-%d-%d_%s%s", fileVersion >> 24,
                              (fileVersion >> 16) & 0xFF, (fileVersion >> 8) & 0xFF, database,
                              NameWithoutFolder(fileName));
}

UString NumberedBackupName(UStringView folder, UStringView fileName, std::uint32_t number)
{
    // An empty folder text gives the bare entry name, which is the form the rotation uses with its
    // folder handle.
    return UString(folder) + Platform::Format(u"%s.%u", NameWithoutFolder(fileName), number);
}

UString RecoverFileName(UStringView folder, std::uint32_t dataVersion, UStringView fileName)
{
    return UString(folder)
           + Platform::Format(u"Recover_QV8Version_%d-%d-%d_%s", dataVersion >> 24,
                              (dataVersion >> 16) & 0xFF, (dataVersion >> 8) & 0xFF,
                              NameWithoutFolder(fileName));
}

bool CopyFileAtomic(const UString& from, const Platform::TFolderHandle& folder, UStringView name)
{
    // The source is held in memory whole before the target is touched. Only stream errors become
    // false; other exceptions, such as a failed allocation, pass to the caller.
    try {
        Platform::TMemoryStream bytes;
        bytes.LoadFromFile(from);
        Platform::WriteFileAtomic(folder, name, bytes.Bytes());
        return true;
    } catch (const Platform::EStreamError&) {
        return false;
    }
}

bool MakeVersionCrossingCopy(const UString& oldFile,
                             const Platform::TFolderHandle& folder,
                             UStringView backupName,
                             std::uint32_t currentDataVersion,
                             std::uint32_t dataVersion)
{
    if (!CopyFileAtomic(oldFile, folder, backupName))
        return false;
    Qxminfo_ns::LogMessage(
        0x2004, u"Creating backup %s (version 0x%08x) of file %s ( version 0x%08x)",
        folder.Path() + UString(backupName), currentDataVersion, oldFile, dataVersion);
    return true;
}

bool RemoveRecoveryFile(const Platform::TFolderHandle& folder,
                        const UString& recoveryName,
                        UStringView fileName)
{
    // Only the last part of the recovery name is used, so the folder handle decides where the
    // deletion happens, whatever folder the name itself mentions.
    const UString entry = NameWithoutFolder(recoveryName);
    const Platform::TEntryKind kind = folder.EntryKind(entry);
    if (kind != Platform::TEntryKind::ekFile && kind != Platform::TEntryKind::ekLink) {
        Qxminfo_ns::LogMessage(0x2004, u"No Recovery file file for project(%s)", recoveryName);
        return false;
    }
    Qxminfo_ns::LogMessage(0x2004, u"Found deletable Recovery(%s) file for project(%s)",
                           recoveryName, UString(fileName));
    const bool deleted = folder.DeleteEntry(entry);
    Qxminfo_ns::LogMessage(0x2004, u"Delete Recovery(%s) : Success(%d)", recoveryName,
                           deleted ? 1 : 0);
    return deleted;
}

// --- The rotation ---

TBackupRotation::TBackupRotation(Platform::TFolderHandle folder,
                                 UStringView fileName,
                                 std::uint32_t count)
    : FFolder(std::move(folder))
    , FFileName(NameWithoutFolder(fileName))
    , FCount(count)
{}

TBackupRotation::~TBackupRotation()
{
    // Covers an exception between Rotate and the decision to keep or take back. Keep and TakeBack
    // both clear FOpen, so nothing is undone twice.
    if (FOpen)
        TakeBack();
}

// Every step names entries of the folder held open: a folder renamed or replaced by a link
// meanwhile takes nothing written here elsewhere.
std::uint32_t TBackupRotation::Rotate(const UString& currentFile)
{
    using Platform::TEntryKind;
    std::uint32_t errors = 0;
    // Set before the first step, so that a rotation interrupted halfway is undone by the
    // destructor.
    FOpen = true;
    // Besides meaning that no backups are wanted, this guards the loop below, where FCount - 1
    // would wrap around to the largest 32-bit value.
    if (FCount == 0)
        return 0;
    // The oldest is parked, not deleted, until the new file is in place.
    const UString oldest = NumberedBackupName(u"", FFileName, FCount);
    // Only files are backups: a folder of a backup's name is left where it is.
    if (const TEntryKind kind = FFolder.EntryKind(oldest); kind == TEntryKind::ekFolder) {
        // The folder blocks everything beneath it. With a count of 3, name.3 a folder and the
        // other backups and the current file present, name.2, name.1 and the new backup each find
        // their target taken, and the answer is 4.
        ++errors;
    } else if (kind != TEntryKind::ekNone) {
        const UString parked = oldest + u"~";
        if (FFolder.RenameEntry(oldest, parked))
            FParked = parked;
        else
            ++errors;
    }
    // Runs from high to low so that each target has just been vacated. With a count of 3, name.3
    // goes to "name.3~", then name.2 to name.3, then name.1 to name.2. A count of 1 skips the
    // loop.
    for (std::uint32_t n = FCount - 1; n >= 1; --n) {
        const UString source = NumberedBackupName(u"", FFileName, n);
        const UString target = NumberedBackupName(u"", FFileName, n + 1);
        const TEntryKind kind = FFolder.EntryKind(source);
        // A gap in the numbers is no failure; lower backups still move up into it.
        if (kind == TEntryKind::ekNone)
            continue;
        // The target is tested first because a rename may replace an existing entry, which would
        // lose a backup that could not be moved.
        if (kind == TEntryKind::ekFolder || FFolder.EntryKind(target) != TEntryKind::ekNone
            || !FFolder.RenameEntry(source, target)) {
            ++errors;
            continue;
        }
        // Only moves that really happened are recorded, so TakeBack never renames an entry this
        // rotation left alone.
        FMoves.push_back({source, target});
    }
    // On a first save there is no current file, so no name.1 is made and nothing is counted as an
    // error.
    if (Platform::PathExists(currentFile)) {
        const UString newest = NumberedBackupName(u"", FFileName, 1);
        if (FFolder.EntryKind(newest) != TEntryKind::ekNone)
            ++errors;
        else if (FFolder.LinkFile(currentFile, newest)
                 || CopyFileAtomic(currentFile, FFolder, newest))
            FLinked = newest;
        else
            ++errors;
    }
    return errors;
}

void TBackupRotation::Keep()
{
    // Cleared first, so the destructor has nothing left to take back even if a later statement
    // throws.
    FOpen = false;
    if (!FParked.empty())
        (void)FFolder.DeleteEntry(FParked);
    FMoves.clear();
    FParked.clear();
    FLinked.clear();
}

void TBackupRotation::TakeBack()
{
    FOpen = false;
    // Undoing runs opposite to Rotate: name.1 has to be free before the former name.1 can return
    // from name.2.
    if (!FLinked.empty())
        (void)FFolder.DeleteEntry(FLinked);
    // The last move made is undone first: name.2 back to name.1, then name.3 back to name.2. The
    // parked file follows last, once its own number is free again.
    for (auto move = FMoves.rbegin(); move != FMoves.rend(); ++move)
        (void)FFolder.RenameEntry(move->To, move->From);
    if (!FParked.empty())
        (void)FFolder.RenameEntry(FParked, NumberedBackupName(u"", FFileName, FCount));
    FMoves.clear();
    FParked.clear();
    FLinked.clear();
}

std::uint32_t CommitFileImage(const UString& fileName,
                              std::span<const std::uint8_t> image,
                              TBackupRotation* rotation,
                              const TWrittenImageCheck& check,
                              const Platform::TFolderHandle* folder)
{
    const std::unique_ptr<Platform::TAtomicFileStream> opened =
        folder ? std::make_unique<Platform::TAtomicFileStream>(*folder, NameWithoutFolder(fileName))
               : std::make_unique<Platform::TAtomicFileStream>(fileName);
    Platform::TAtomicFileStream& stream = *opened;
    (void)stream.Write(image.data(), static_cast<std::int64_t>(image.size()));
    // Synced before the check and the rotation, so no backup is moved for an image that has not
    // reached the disk.
    stream.Sync();
    if (check) {
        // Writing left the position at the end, so the check would otherwise start reading there.
        // A finding throws while neither the backups nor the file have been touched.
        stream.SetPosition(0);
        const UString finding = check(stream);
        if (!finding.empty())
            throw Platform::EStreamError(
                Platform::Format(u"Written file \"%s\" does not read back: %s", fileName, finding));
    }
    std::uint32_t errors = 0;
    // Failed rotation steps are only counted and do not stop the commit: the save goes through and
    // the caller learns how many steps failed.
    if (rotation)
        errors = rotation->Rotate(fileName);
    try {
        stream.Commit();
    } catch (...) {
        // The backups are restored before the original exception is passed on unchanged.
        if (rotation)
            rotation->TakeBack();
        throw;
    }
    // Reached only after a successful commit, since this deletes the parked oldest backup and ends
    // any way back.
    if (rotation)
        rotation->Keep();
    return errors;
}

}  // namespace Qvd_ns
