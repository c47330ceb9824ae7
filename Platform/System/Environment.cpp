#include "Environment.h"

#include <cstdlib>
#include <string>

namespace Platform {

std::optional<UString> GetEnvironmentVariable(UStringView name)
{
    const std::string key = UStringToUtf8(name);
    if (key.empty() || key.find('=') != std::string::npos)
        return std::nullopt;
    const char* value = std::getenv(key.c_str());
    if (!value)
        return std::nullopt;
    return Utf8ToUString(value);
}

std::uint32_t ExpandEnvironmentStrings(UStringView source, UString& expanded)
{
    expanded.clear();
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t open = source.find(u'%', pos);
        if (open == UStringView::npos) {
            expanded.append(source.substr(pos));
            break;
        }
        expanded.append(source.substr(pos, open - pos));
        const std::size_t close = source.find(u'%', open + 1);
        if (close == UStringView::npos) {
            expanded.append(source.substr(open));
            break;
        }
        const UStringView name = source.substr(open + 1, close - open - 1);
        if (const auto value = name.empty() ? std::nullopt : GetEnvironmentVariable(name)) {
            expanded.append(*value);
            pos = close + 1;
        } else {
            // The closing "%" may open the next reference, as in "100%%PATH%".
            expanded.append(source.substr(open, close - open));
            pos = close;
        }
    }
    return static_cast<std::uint32_t>(expanded.size() + 1);
}

}  // namespace Platform
