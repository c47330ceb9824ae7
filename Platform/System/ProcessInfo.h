#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Platform {

/// Keeps the program's arguments; the program main calls it before anything reads them.
/// Element 0 is the program path as started.
void SetCommandLine(int argc, const char* const* argv);
/// Replaces the arguments, for tests.
void SetCommandLine(std::vector<UString> arguments);

/// Number of arguments after the program path.
int ParamCount();
/// Argument i (0 = the program path); empty when out of range.
UString ParamStr(int index);

/// Full path of the running executable.
UString GetModuleFileName();

/// The folder for the data files kept beside the program (logs, reports): QXM_PROGRAM_DIR
/// when set, else the executable's folder. Ends with "/".
UString GetProgramFolder();

/// The current working directory, without trailing "/".
UString GetCurrentDirectory();
/// Makes the folder the working directory; false when it is none.
bool SetCurrentDirectory(const UString& folder);

std::uint32_t GetCurrentProcessId();

/// Ends the process at once with the exit code, after flushing standard output.
[[noreturn]] void ExitProcess(int exitCode);

/// The file name without its folder; "\" and "/" both separate.
UString ExtractFileName(UStringView path);
/// The folder of a path with its trailing separator, or empty.
UString ExtractFilePath(UStringView path);
/// The file name without folder and without its last extension.
UString ExtractFileBaseName(UStringView path);

}  // namespace Platform
