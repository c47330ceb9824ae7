#pragma once

#include <Platform/Text/UString.h>

namespace Platform {

/// Why a program named by a setting may or may not be started.
enum class TProgramFileCheck
{
    Trusted,
    NotAbsolute,
    Missing,
    NotRegularFile,
    /// Owned by neither the user nor root.
    ForeignOwner,
    /// Group or others may write it, so someone else could have replaced its contents.
    WritableByOthers,
};

/// Whether the path names a program file that only the user or root could have written: an
/// absolute path to a regular file (links followed) owned by the user or root and not
/// writable by group or others.
TProgramFileCheck CheckProgramFile(const UString& path);

/// The reason in a few words, for log lines.
const char16_t* ProgramFileCheckText(TProgramFileCheck check);

}  // namespace Platform
