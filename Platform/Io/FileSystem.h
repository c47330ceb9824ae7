#pragma once

#include <Platform/Text/UString.h>

namespace Platform {

/// Whether something is at the path, the entry itself examined: a dangling symbolic link
/// counts as present, so a caller that replaces the entry replaces the link too.
bool PathExists(const UString& path);

/// Where a path leads as seen from a folder, once ".", ".." and every symbolic link on the way
/// are followed.
enum class TPathInFolder
{
    /// A regular file inside the folder.
    RegularFile,
    /// Nothing is there; a dangling link included.
    Missing,
    /// It leads out of the folder.
    Outside,
    /// Inside the folder, but no regular file: a folder, a FIFO, a device or a socket.
    NoRegularFile,
};

/// Resolves the path and the folder as the system would open them (relative ones from the
/// working directory; an empty folder is the working directory) and tells where the path
/// leads. Nothing is opened, so a FIFO never blocks the answer.
TPathInFolder ResolvePathInFolder(const UString& folder, const UString& path);

/// The path with every link, "." and ".." resolved, as an absolute path; false when some part
/// of it does not exist.
bool GetLongPathName(const UString& path, UString& longPath);

/// Removes a file (a link itself, never its target). False with the last error set when
/// nothing could be removed: ERROR_FILE_NOT_FOUND when nothing is there, else
/// ERROR_ACCESS_DENIED (a folder, or no right to remove it).
bool DeleteFile(const UString& path);

/// Gives the file the new name, replacing a file there in one step; false with errno set
/// when it could not (the test-only fault hook counts it as a rename).
bool RenameFile(const UString& from, const UString& to);

}  // namespace Platform
