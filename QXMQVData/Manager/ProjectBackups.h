#pragma once

#include <Platform/Io/FolderHandle.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Qvd_ns {

// The file names and file steps of a project save that the project manager puts together:
// the backup folder, the version-crossing copy, the numbered backups and the recovery file.
// Folder texts end with "/"; every name built here is absolute.

/// A never-saved project's title as a file name in the working folder: "/", "\" and control
/// characters become "_", leading dots and blanks go; "Project" when nothing is left.
Platform::UString TitleFileName(Platform::UStringView title);

/// The name made absolute against the working folder, "." and ".." resolved, "/" separated.
Platform::UString AbsoluteFileName(Platform::UStringView fileName);

/// The backup folder of an absolute file name: "Backup" beside the file, or, in a configured
/// folder, a sub-folder of the file's own: "<name>_" and the upper-case hexadecimal CRC-32 of
/// the file's absolute name, so that projects of one name in two folders keep their own.
Platform::UString BackupFolderOf(Platform::UStringView fileName,
                                 Platform::UStringView configuredFolder);

/// The backup folder held open, created when missing; the file's own folder when it cannot be
/// made or something other than a folder is in its place. The folder beside the file, or the
/// file's folder in the configured one, is never a symbolic link: a link in its place may lead
/// anywhere, so it is not followed and the answer is closed (no backup can be made). The
/// file's folder and the configured folder themselves are the user's and reached as named.
/// Without create a missing folder is not made, and the file's folder is answered.
Platform::TFolderHandle PrepareBackupFolder(Platform::UStringView fileName,
                                            Platform::UStringView configuredFolder,
                                            bool create = true);

/// Whether the backup folder's name is a folder itself, not a link to one nor missing.
bool IsBackupFolderInPlace(Platform::UStringView folder);

/// "Backup_QV8Version_<major>-<minor>-<patch>_" with "HWDB<a>-<b>-<c>_" when the previous
/// hardware-database version is not 0, then the file's name.
Platform::UString VersionCrossingBackupName(Platform::UStringView folder,
                                            std::uint32_t fileVersion,
                                            std::uint32_t previousHWInfoVersion,
                                            Platform::UStringView fileName);

/// "<name>.<n>", n from 1 (the newest).
Platform::UString NumberedBackupName(Platform::UStringView folder,
                                     Platform::UStringView fileName,
                                     std::uint32_t number);

/// "Recover_QV8Version_<major>-<minor>-<patch>_<name>" with the program's data version.
Platform::UString RecoverFileName(Platform::UStringView folder,
                                  std::uint32_t dataVersion,
                                  Platform::UStringView fileName);

/// Copies the file into the folder under the name as an atomic write of its bytes; false when
/// the source cannot be read or the target not written, the target then as it was.
bool CopyFileAtomic(const Platform::UString& from,
                    const Platform::TFolderHandle& folder,
                    Platform::UStringView name);

/// The version-crossing copy of the old file under the backup name in the folder, logged with
/// the folder's path, the program's current data version and the data version of the file's
/// writer; false when it could not be made (the save is then abandoned).
bool MakeVersionCrossingCopy(const Platform::UString& oldFile,
                             const Platform::TFolderHandle& folder,
                             Platform::UStringView backupName,
                             std::uint32_t currentDataVersion,
                             std::uint32_t dataVersion);

/// Deletes the recovery file of the project file, the entry of the recovery name's last part
/// in the open folder (a link there is removed itself), when there is one, and logs what it
/// found and did under the recovery name; true when a recovery file was deleted.
bool RemoveRecoveryFile(const Platform::TFolderHandle& folder,
                        const Platform::UString& recoveryName,
                        Platform::UStringView fileName);

/// The rotation of the numbered backups of one file, made after the new image is safely on
/// disk and before it replaces the file, and taken back when that replacement fails: a save
/// that fails leaves every backup as it was.
class TBackupRotation
{
public:
    /// The backups live in the open folder, which the rotation keeps.
    TBackupRotation(Platform::TFolderHandle folder,
                    Platform::UStringView fileName,
                    std::uint32_t count);
    TBackupRotation(const TBackupRotation&) = delete;
    TBackupRotation& operator=(const TBackupRotation&) = delete;
    /// A rotation neither kept nor taken back is taken back.
    ~TBackupRotation();

    /// Moves name.1 to name.N one place up, the former name.N aside, and links (else copies)
    /// the current file to name.1, which stays at its own name. Answers the number of steps
    /// that failed; the rotation goes on after each.
    std::uint32_t Rotate(const Platform::UString& currentFile);
    /// The new file is in place: the former name.N is dropped.
    void Keep();
    /// The new file did not replace the old one: every step is taken back.
    void TakeBack();

private:
    struct TMove
    {
        Platform::UString From;
        Platform::UString To;
    };

    Platform::TFolderHandle FFolder;
    Platform::UString FFileName;
    std::uint32_t FCount;
    std::vector<TMove> FMoves;
    Platform::UString FParked;
    Platform::UString FLinked;
    bool FOpen = false;
};

/// What an image must be found to be before it replaces its file: given the temporary it was
/// written to, it answers what does not hold, empty when all does.
using TWrittenImageCheck = std::function<Platform::UString(Platform::TStream& written)>;

/// Replaces the file by the image in the order that keeps the only good copy: the image goes
/// to a temporary beside the file and is synced, then the check (none when empty) reads it
/// back, then the rotation runs (none when null), then the temporary is renamed over the
/// file and the folder synced. EStreamError on any failure or finding of the check, with the
/// file and its backups as they were and no temporary left. Answers the rotation's failed
/// steps. Given an open folder, the file is the entry of the name's last part in it, however
/// the folder's path changes meanwhile.
std::uint32_t CommitFileImage(const Platform::UString& fileName,
                              std::span<const std::uint8_t> image,
                              TBackupRotation* rotation,
                              const TWrittenImageCheck& check = {},
                              const Platform::TFolderHandle* folder = nullptr);

}  // namespace Qvd_ns
