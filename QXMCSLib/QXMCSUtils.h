#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace QXMCC {

/// Where the communication server's program file may be put; -1 stands for no fallback.
using CSPathToInstallType = std::int8_t;

constexpr CSPathToInstallType csi_None = -1;
/// The folder of the server registered now (the class's local-server key).
constexpr CSPathToInstallType csi_RegLocalSeverV4 = 0;
/// The folder of the running program file.
constexpr CSPathToInstallType csi_AppDirectory = 1;
/// The user's support folder.
constexpr CSPathToInstallType csi_EnvTempDir = 2;

/// The name text of a method, for log lines.
Platform::UString CSPathToInstallTypeName(CSPathToInstallType method);

/// The registry key, below HKEY_CLASSES_ROOT, whose default value names the registered
/// server program.
Platform::UStringView LocalServerKey();

/// The file name the server program has on this system wherever it is put.
Platform::UString ServerFileName();

/// The full path the server program belongs at by the method, with the fallback tried once
/// when the method fails; empty when no writable folder was found. Never throws.
Platform::UString GetCSPathToInstall(CSPathToInstallType method, CSPathToInstallType fallback);

}  // namespace QXMCC
