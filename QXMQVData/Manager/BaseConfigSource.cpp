/*
 * Turns a wizard mode into a resource name and looks up the bytes stored under it.
 */
#include "BaseConfigSource.h"

#include <Platform/Resources/Resources.h>

namespace Qvd_ns {

std::string_view BaseConfigResourceName(std::int32_t wizardMode)
{
    switch (wizardMode) {
    case 4:
    case 5:
        return "PV";
    case 6:
        return "ZJ";
    case 7:
        return "Vazeravire";
    default:
        return {};
    }
}

std::span<const std::byte> TResourceBaseConfigSource::Find(std::int32_t wizardMode) const
{
    const std::string_view name = BaseConfigResourceName(wizardMode);
    // A mode without a name, such as 3, ends here with an empty span and no lookup.
    if (name.empty())
        return {};
    return Platform::Resources::Find(BaseConfigResourceType, name);
}

}  // namespace Qvd_ns
