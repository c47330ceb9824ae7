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

private:
    int FFd;
};

}  // namespace Platform
