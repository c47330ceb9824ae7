#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <string_view>

namespace Platform {

/// What a folder holds under a name, the entry itself examined: a link is not followed.
enum class TEntryKind : std::uint8_t
{
    ekNone,
    ekFile,
    ekFolder,
    ekLink,
    ekOther
};

/// A folder held open: what is made, moved or removed through the handle stays in that
/// folder, also when the folder's name is changed or replaced by a symbolic link meanwhile.
/// Names given to the members name entries of the folder itself: no "/", no "." or "..";
/// any other name fails (EINVAL) and reaches nothing.
class TFolderHandle
{
public:
    /// No folder: every query answers ekNone and every change fails.
    TFolderHandle() = default;
    /// The folder at the path, links on the way and at its end followed as for any folder a
    /// user names; closed when no folder can be opened there.
    explicit TFolderHandle(const UString& path);
    TFolderHandle(TFolderHandle&& other) noexcept;
    TFolderHandle& operator=(TFolderHandle&& other) noexcept;
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;
    ~TFolderHandle();

    /// The sub-folder of the name, made first (0777 less the umask) when create is set and it
    /// is missing. A symbolic link at the name is never followed, wherever it leads: the
    /// answer is then closed, as for a file at the name or a folder that cannot be made.
    TFolderHandle OpenFolder(UStringView name, bool create) const;

    bool IsOpen() const { return FHandle >= 0; }
    /// Whether the name (UTF-8) names an entry of a folder itself: not empty, not "." or
    /// "..", without a separator or a NUL.
    static bool IsEntryName(std::string_view name);
    /// The folder's name as it was opened, ending with "/", for the names shown in messages;
    /// empty when closed.
    const UString& Path() const { return FPath; }
    /// The descriptor, for calls this class does not offer; -1 when closed.
    int Handle() const { return FHandle; }

    TEntryKind EntryKind(UStringView name) const;
    /// Gives the entry the new name in this folder, replacing a file there in one step; false
    /// with errno set when it could not (the test-only fault hook counts it as a rename).
    bool RenameEntry(UStringView from, UStringView to) const;
    /// Removes a file or a link (never a folder, never what a link leads to); false with errno
    /// set when nothing was removed.
    bool DeleteEntry(UStringView name) const;
    /// A second name in this folder for the file at the path (a hard link; a link at the path
    /// gets the name itself). Never replaces an entry; false with errno set when it could not,
    /// for one when the folder is on another file system.
    bool LinkFile(const UString& file, UStringView name) const;

private:
    TFolderHandle(int handle, UString path);

    int FHandle = -1;
    UString FPath;
};

}  // namespace Platform
