#pragma once

#include "Stream.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform {

/// Replaces the file by the bytes so that a reader sees either the former file or the new
/// one, even after a crash: the bytes go to a temporary file in the same folder, are synced,
/// get the former file's mode (a new file 0666 less the umask) and are renamed over the
/// target; then the folder is synced. On failure the temporary is removed, the target stays
/// as it was and EStreamError names the file and the system's reason. Temporaries of the
/// same target left by a process that no longer runs (a save killed before its rename) are
/// removed first.
void WriteFileAtomic(const UString& fileName, std::span<const std::uint8_t> bytes);

class TFolderHandle;

/// WriteFileAtomic for the file of the name in the open folder: the temporary, the rename and
/// the sync all happen in that folder, wherever its name leads meanwhile. The name is an entry
/// of the folder itself (no "/"); messages name the file by the folder's path.
void WriteFileAtomic(const TFolderHandle& folder,
                     UStringView name,
                     std::span<const std::uint8_t> bytes);

/// Removes the temporaries of the file ("<name>.tmp<pid>-<n>") that a process which no longer
/// runs left beside it (a save killed before its rename); a running process's stay. Opening a
/// file calls it, so that a killed save leaves nothing behind once the file is used again.
void RemoveStaleTemporaries(const UString& fileName);

class TFileStream;

/// A stream whose bytes replace the file as WriteFileAtomic does, for writers that stream
/// instead of holding every byte first. The bytes go to a temporary in the target's folder;
/// Commit makes them the file. A stream destroyed without a commit, or whose commit failed,
/// removes its temporary and leaves the target as it was.
class TAtomicFileStream : public TStream
{
public:
    /// Creates the temporary; EStreamError, as WriteFileAtomic raises it, when the target is a
    /// folder or no temporary can be made there.
    explicit TAtomicFileStream(const UString& fileName);
    /// The same for the file of the name in the open folder, as the folder's WriteFileAtomic
    /// writes it; the folder stays open while the stream lives.
    TAtomicFileStream(const TFolderHandle& folder, UStringView name);
    /// The folder must outlive the stream, whose temporary and rename go through its
    /// descriptor.
    TAtomicFileStream(TFolderHandle&& folder, UStringView name) = delete;
    ~TAtomicFileStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    /// A short write is remembered: the commit then fails with the system's reason.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t GetSize() override;
    void SetSize(std::int64_t size) override;

    /// Gives the bytes the former file's mode and syncs them, for a caller with work between
    /// the bytes being safe and the rename; EStreamError naming the file when this or an
    /// earlier write failed, the temporary then removed.
    void Sync();
    /// The mode the bytes get instead of the former file's (or, for a new file, the umask's).
    void SetMode(std::uint32_t mode)
    {
        FFormerMode = mode & 07777;
        FModeGiven = true;
    }
    /// Syncs (unless Sync did and no write or resize came since), renames the bytes over the target
    /// and syncs the folder; EStreamError naming the file when any step or an earlier write failed.
    /// Once only.
    void Commit();
    const UString& FileName() const { return FFileName; }

private:
    void Open();
    void Discard();

    UString FFileName;
    // The target and the temporary are named relative to FFolder, the folder's descriptor or
    // the working folder's; FFolderName names their folder relative to it, for the sync.
    int FFolder = -1;
    std::string FFolderName;
    std::string FTarget;
    std::string FTemporary;
    std::unique_ptr<TFileStream> FFile;
    std::uint32_t FFormerMode = 0;
    bool FModeGiven = false;
    bool FTargetExisted = false;
    int FError = 0;
    bool FSynced = false;
};

}  // namespace Platform
