/*
 * Wraps the dynamic loader behind module handles and last error codes. LoadModule tries the
 * possible places in turn, and TDynLib owns the resulting handle until Release passes it on. A
 * failed load sets an error code and also keeps the loader's own text, per thread, for
 * LastErrorText. FindMainModuleExport pairs a symbol lookup with a walk over the program's
 * segments, to turn down addresses that lie in a library.
 */
#include "DynLib.h"

#include "ProcessInfo.h"

#include <Platform/Base/LastError.h>

#include <cstdint>
#include <dlfcn.h>
#include <link.h>
#include <string>

namespace Platform {

namespace {

thread_local UString DynLibErrorText;

// dlerror clears its text when read, so it is called just once here and the result kept in a
// local.
void RememberDlError()
{
    const char* text = ::dlerror();
    DynLibErrorText = text ? Utf8ToUString(text) : UString();
}

HMODULE OpenModule(const std::string& path)
{
    ::dlerror();
    // RTLD_NOW makes a library with unresolved functions fail here instead of at its first call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded later.
    HMODULE handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        RememberDlError();
    return handle;
}

HMODULE LoadModule(UStringView name)
{
    const std::string utf8 = UStringToUtf8(name);
    // With an empty name the first attempt below would open the program folder itself. The text is
    // cleared so that no earlier failure is reported for this one.
    if (utf8.empty()) {
        DynLibErrorText.clear();
        return nullptr;
    }
    if (utf8.find('/') != std::string::npos)
        return OpenModule(utf8);
    // For "libx.so" and a program in "/opt/app/" the attempts are "/opt/app/libx.so", "libx.so"
    // and "./libx.so".
    const std::string programFolder = UStringToUtf8(ExtractFilePath(GetModuleFileName()));
    if (!programFolder.empty()) {
        if (HMODULE handle = OpenModule(programFolder + utf8))
            return handle;
    }
    if (HMODULE handle = OpenModule(utf8))
        return handle;
    // The system's reason for the plain name is the one worth reporting.
    const UString systemReason = DynLibErrorText;
    if (HMODULE handle = OpenModule("./" + utf8))
        return handle;
    DynLibErrorText = systemReason;
    return nullptr;
}

struct TAddressSearch
{
    std::uintptr_t Address = 0;
    bool InProgram = false;
};

// The first object dl_iterate_phdr reports is the program file.
int FindInProgramSegments(dl_phdr_info* info, std::size_t /*size*/, void* data)
{
    auto* search = static_cast<TAddressSearch*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        // Addresses in memory are the load base plus p_vaddr, and the end is exclusive: base
        // 0x1000, p_vaddr 0x200 and p_memsz 0x100 cover 0x1200 to 0x12FF. p_memsz, unlike
        // p_filesz, includes zero-initialised variables.
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (search->Address >= start && search->Address < start + header.p_memsz)
            search->InProgram = true;
    }
    // A non-zero answer ends the iteration, so the libraries after the program are not looked at.
    return 1;
}

int CollectModuleName(dl_phdr_info* info, std::size_t /*size*/, void* data)
{
    auto* names = static_cast<std::vector<UString>*>(data);
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    // An empty vector marks the first object, the program, which the loader reports with an empty
    // name; its path therefore comes from GetModuleFileName.
    if (names->empty())
        names->push_back(GetModuleFileName());
    else if (name.find('/') != std::string_view::npos)  // leaves out the kernel's vdso
        names->push_back(Utf8ToUString(name));
    return 0;
}

}  // namespace

TDynLib::TDynLib(UStringView name)
    : FHandle(LoadModule(name))
{
    if (!FHandle)
        SetLastError(ERROR_MOD_NOT_FOUND);
}

TDynLib::~TDynLib()
{
    // After Release or a failed load the handle is null, which FreeLibrary turns away.
    FreeLibrary(FHandle);
}

HMODULE TDynLib::Release()
{
    HMODULE handle = FHandle;
    FHandle = nullptr;
    return handle;
}

void* GetProcAddress(HMODULE module, std::string_view name)
{
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(module, std::string(name).c_str());
    // A symbol whose value really is null also counts as not found.
    if (!address) {
        RememberDlError();
        SetLastError(ERROR_PROC_NOT_FOUND);
    }
    return address;
}

bool FreeLibrary(HMODULE module)
{
    if (!module)
        return false;
    if (::dlclose(module) == 0)
        return true;
    RememberDlError();
    return false;
}

UString LastErrorText()
{
    return DynLibErrorText;
}

void* FindMainModuleExport(std::string_view name)
{
    // A null path gives a handle for the program itself; closing it later drops just this
    // reference, so the address stays valid.
    HMODULE program = ::dlopen(nullptr, RTLD_NOW);
    if (!program)
        return nullptr;
    // The global scope also holds the program's libraries; only the program's own
    // definition counts.
    void* address = GetProcAddress(program, name);
    ::dlclose(program);
    if (!address)
        return nullptr;
    TAddressSearch search{reinterpret_cast<std::uintptr_t>(address), false};
    ::dl_iterate_phdr(FindInProgramSegments, &search);
    if (search.InProgram)
        return address;
    // The lookup succeeded, in a library, so no error has been set for this case yet.
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

std::vector<UString> LoadedModules()
{
    std::vector<UString> names;
    ::dl_iterate_phdr(CollectModuleName, &names);
    return names;
}

}  // namespace Platform
