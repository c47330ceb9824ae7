#pragma once

#include <Platform/Text/UString.h>

#include <string_view>
#include <vector>

namespace Platform {

/// A loaded library module.
using HMODULE = void*;

/// Owns one load of a library module. A plain name (no "/") is looked for in the program's
/// folder, then where the system looks for libraries, then in the current folder; a path is
/// loaded as written. A failed load leaves Handle() null with last error ERROR_MOD_NOT_FOUND
/// and the system's reason in LastErrorText().
class TDynLib
{
public:
    explicit TDynLib(UStringView name);
    ~TDynLib();
    TDynLib(const TDynLib&) = delete;
    TDynLib& operator=(const TDynLib&) = delete;

    HMODULE Handle() const { return FHandle; }
    bool Loaded() const { return FHandle != nullptr; }
    /// Gives up ownership: the caller frees the module with FreeLibrary.
    HMODULE Release();

private:
    HMODULE FHandle = nullptr;
};

/// The address of a symbol the module exports; null with last error ERROR_PROC_NOT_FOUND.
void* GetProcAddress(HMODULE module, std::string_view name);
/// Ends one load of the module; false for null or when the system refuses.
bool FreeLibrary(HMODULE module);
/// The system's text for the calling thread's last failed load or look-up; empty when none
/// failed yet.
UString LastErrorText();

/// The address of a symbol exported by the program file itself, never one of a library;
/// null when the program does not export it.
void* FindMainModuleExport(std::string_view name);

/// The full paths of the modules loaded into the process, the program file first.
std::vector<UString> LoadedModules();

}  // namespace Platform
