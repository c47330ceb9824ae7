#include "Processes.h"

#include "ProcessInfo.h"

#include <Platform/Base/LastError.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace Platform {

namespace {

namespace fs = std::filesystem;

std::vector<std::uint32_t> ListProcessIds(bool& readable)
{
    std::vector<std::uint32_t> ids;
    std::error_code error;
    fs::directory_iterator entries("/proc", error);
    readable = !error;
    if (error)
        return ids;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::uint32_t id = 0;
        const auto [end, result] = std::from_chars(name.data(), name.data() + name.size(), id);
        if (result == std::errc() && end == name.data() + name.size())
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string ProcFile(std::uint32_t processId, std::string_view name)
{
    return "/proc/" + std::to_string(processId) + "/" + std::string(name);
}

// The path field of a maps line starts at the sixth field; paths may contain blanks.
std::string_view MappedPath(std::string_view line)
{
    std::size_t position = 0;
    for (int field = 0; field < 5; ++field) {
        position = line.find(' ', position);
        if (position == std::string_view::npos)
            return {};
        position = line.find_first_not_of(' ', position);
        if (position == std::string_view::npos)
            return {};
    }
    return line.substr(position);
}

// A process whose mappings cannot be read has nothing to find.
bool MapsContain(std::uint32_t processId, std::string_view path)
{
    std::ifstream maps(ProcFile(processId, "maps"));
    std::string line;
    while (std::getline(maps, line)) {
        if (MappedPath(line) == path)
            return true;
    }
    return false;
}

}  // namespace

bool EnumProcesses(std::span<std::uint32_t> ids, std::size_t& count)
{
    bool readable = false;
    const std::vector<std::uint32_t> all = ListProcessIds(readable);
    count = 0;
    if (!readable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    count = std::min(all.size(), ids.size());
    std::copy_n(all.begin(), count, ids.begin());
    return true;
}

UString GetProcessImageFileName(std::uint32_t processId)
{
    std::error_code error;
    const fs::path image = fs::read_symlink(ProcFile(processId, "exe"), error);
    if (error)
        return {};
    return Utf8ToUString(image.string());
}

std::size_t CountModuleUsers(UStringView modulePath, std::vector<TModuleUser>* users)
{
    std::error_code error;
    const fs::path module = fs::canonical(fs::path(UStringToUtf8(modulePath)), error);
    if (error || !fs::is_regular_file(module, error))
        return 0;
    bool listed = false;  // an unreadable list simply yields no users
    const std::vector<std::uint32_t> ids = ListProcessIds(listed);
    std::size_t found = 0;
    for (const std::uint32_t id : ids) {
        if (!MapsContain(id, module.string()))
            continue;
        ++found;
        if (users)
            users->push_back({id, ExtractFileName(GetProcessImageFileName(id))});
    }
    return found;
}

}  // namespace Platform
