/*
 * Splits a comma-separated text into trimmed names, keeping order and duplicates and dropping
 * blank parts.
 */
#include "PropertyList.h"

#include <algorithm>

namespace Qxm_ctrls {

std::vector<Platform::UString> SplitPropertyList(Platform::UStringView text)
{
    std::vector<Platform::UString> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end of the text closes the last part, and start then passes
        // the size and ends the loop: "A, ,B" gives A and B.
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        Platform::UString name = Platform::Trim(text.substr(start, comma - start));
        if (!name.empty())
            names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

}  // namespace Qxm_ctrls
