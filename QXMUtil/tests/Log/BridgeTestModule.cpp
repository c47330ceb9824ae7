// A stand-in for a library module of the family loaded into the program: it finds the
// program's logging bridge by name at run time, as such modules do.

#include <cstdint>
#include <dlfcn.h>

namespace {

using TBridgeLog = void (*)(const char16_t*, std::uint32_t, const char16_t*);
using TBridgeFilter = std::uint32_t (*)();

void* FindInProgram(const char* name)
{
    void* program = ::dlopen(nullptr, RTLD_NOW);
    if (!program)
        return nullptr;
    void* address = ::dlsym(program, name);
    ::dlclose(program);
    return address;
}

}  // namespace

/// False when the program exports no bridge.
extern "C" [[gnu::visibility("default")]] bool
QxmTestModuleLog(const char16_t* tag, std::uint32_t flags, const char16_t* text)
{
    const auto log = reinterpret_cast<TBridgeLog>(FindInProgram("QIFF_Log"));
    if (!log)
        return false;
    log(tag, flags, text);
    return true;
}

extern "C" [[gnu::visibility("default")]] std::uint32_t QxmTestModuleFilter()
{
    const auto filter = reinterpret_cast<TBridgeFilter>(FindInProgram("QIFF_GetMsgFilter"));
    return filter ? filter() : 0;
}
