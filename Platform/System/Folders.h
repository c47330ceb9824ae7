#pragma once

#include <Platform/Text/UString.h>

namespace Platform {

// Every folder answered here ends with "/" and is read from the environment at each call,
// so tests can point them into their own folders.

/// $TMPDIR, else the system's temporary folder.
UString GetTempPath();
/// $XDG_RUNTIME_DIR/qxm/, else GetTempPath() + "qxm-<uid>/"; created with mode 0700. An
/// existing folder that belongs to another user or that others may write is refused with a
/// Platform::Exception: named mutexes and sockets there must not be planted by others.
UString RuntimeDir();
/// GetTempPath() + "QXM-<uid>/": the per-user folder of the support files; nothing is made.
UString SupportFolderPath();
/// Creates the folder with its missing parents, the last with mode 0700; true when a folder
/// is there afterwards.
bool CreatePrivateFolder(const UString& folder);
/// Whether the folder (not a link to one) belongs to this user and neither group nor others
/// may write it, so nobody else can plant files in it.
bool IsPrivateFolder(const UString& folder);
/// Test-only: while armed, IsPrivateFolder sees every folder as another user's (tests run as
/// root, where the real case cannot be made).
void ArmForeignFolderOwner(bool armed);
/// $XDG_STATE_HOME/qxm/, else $HOME/.local/state/qxm/; created with mode 0700.
UString StateDir();
/// $XDG_CONFIG_HOME/qxm/, else $HOME/.config/qxm/; created with mode 0700.
UString ConfigDir();
/// Where log files and reports go: the program folder when it takes files, else StateDir().
/// The program folder is tested once (again only when QXM_PROGRAM_DIR names another one),
/// without logging, because the log itself asks first.
UString LogFolder();

}  // namespace Platform
