#include "Resources.h"

#include <cstdint>

namespace {

// One entry of the section that qxm_add_resources fills (cmake/QxmResources.cmake).
struct TResourceEntry
{
    const char* Type;
    const char* Name;
    const std::byte* Data;
    std::uint64_t Size;
};

}  // namespace

// The linker defines the bounds of a section whose name is an identifier, and only when some
// object puts something into it: an executable without resources leaves both null.
extern "C" {
extern const TResourceEntry __start_qxm_resources[] __attribute__((weak));
extern const TResourceEntry __stop_qxm_resources[] __attribute__((weak));
}

namespace Platform::Resources {

std::span<const std::byte> Find(std::string_view type, std::string_view name)
{
    const TResourceEntry* entry = __start_qxm_resources;
    const TResourceEntry* end = __stop_qxm_resources;
    if (!entry || !end)
        return {};
    for (; entry < end; ++entry)
        if (type == entry->Type && name == entry->Name)
            return {entry->Data, static_cast<std::size_t>(entry->Size)};
    return {};
}

}  // namespace Platform::Resources
