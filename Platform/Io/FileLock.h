#pragma once

#include <Platform/Text/UString.h>

#include <memory>

namespace Platform {

/// An exclusive `flock` on a file, held while the object lives; the file is never deleted.
class TFileLock
{
public:
    explicit TFileLock(int fd);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    /// The lock, or null when another holder has it or the file cannot be opened.
    static std::unique_ptr<TFileLock> TryLock(const UString& path);
    /// Waits without time-out until the lock is this process's; created tells whether this
    /// call made the file. A file that cannot be opened, is a link or belongs to another user
    /// raises Platform::Exception. A holder that ends gives the lock up with its process.
    static std::unique_ptr<TFileLock> Wait(const UString& path, bool& created);
    /// Whether some holder has the lock of the file now; false when there is no such file.
    static bool IsHeld(const UString& path);

private:
    int FFd;
};

}  // namespace Platform
