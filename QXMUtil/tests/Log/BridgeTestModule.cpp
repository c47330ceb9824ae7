// A stand-in for a library module of the family loaded into the program: it finds the
// program's logging bridge by name when it is loaded, as such modules do. The references are
// weak, so a program without the bridge still loads the module and the functions answer so.

#include <cstdint>

extern "C" {
[[gnu::weak]] void QIFF_Log(const char16_t* tag, std::uint32_t flags, const char16_t* text);
[[gnu::weak]] std::uint32_t QIFF_GetMsgFilter();
}

/// False when the program exports no bridge.
extern "C" [[gnu::visibility("default")]] bool
QxmTestModuleLog(const char16_t* tag, std::uint32_t flags, const char16_t* text)
{
    if (!QIFF_Log)
        return false;
    QIFF_Log(tag, flags, text);
    return true;
}

extern "C" [[gnu::visibility("default")]] std::uint32_t QxmTestModuleFilter()
{
    return QIFF_GetMsgFilter ? QIFF_GetMsgFilter() : 0;
}
