/*
 * Reads environment variables, account names and the host name, and hands them out as strings or
 * through caller buffers with a size that goes in and out. The three name queries share CopyName,
 * which decides whether the name fits and reports the size needed; GetUserNameEx then swaps the
 * short-buffer code for its own. The account entry is read anew at each system lookup, and an
 * installed source replaces it for the display name only.
 */
#include "Environment.h"

#include <Platform/Base/LastError.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

std::optional<UString> GetEnvironmentVariable(UStringView name)
{
    const std::string key = UStringToUtf8(name);
    // A name in the environment ends at its first "=", so such a key cannot name a variable.
    if (key.empty() || key.find('=') != std::string::npos)
        return std::nullopt;
    const char* value = std::getenv(key.c_str());
    if (!value)
        return std::nullopt;
    return Utf8ToUString(value);
}

// Each round copies the text before the next "%" and then tries one reference. Inserted values are
// not scanned again, because pos moves through source alone. source must not view expanded, which
// is cleared first.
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
            // In "100%%PATH%" the first pair, at 3 and 4, has an empty name: one "%" is copied and
            // pos becomes 4. The next round pairs 4 with 9 and finds PATH. close is always past
            // open, so the loop advances.
            pos = close;
        }
    }
    return static_cast<std::uint32_t>(expanded.size() + 1);
}

namespace {

// size enters as the buffer's capacity and leaves as the length with terminator: a name of 5
// characters needs 6, so a size of 5 fails and becomes 6. A null buffer asks for the size. An
// empty name leaves size untouched.
bool CopyName(const UString& name, char16_t* buffer, std::uint32_t& size)
{
    if (name.empty()) {
        SetLastError(ERROR_NONE_MAPPED);
        return false;
    }
    if (!buffer || name.size() + 1 > size) {
        size = static_cast<std::uint32_t>(name.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    size = static_cast<std::uint32_t>(name.size() + 1);
    return true;
}

struct TAccountNames
{
    std::string Login;
    std::string Gecos;
};

// The process user's login name and GECOS field; both empty when the account cannot be read.
TAccountNames OwnAccountNames()
{
    // The fields of entry point into this buffer, so they are copied into strings before it goes.
    std::vector<char> scratch(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when there is no such account, and then only found tells. An entry
    // too large for the buffer counts as unreadable.
    if (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found)
        return {};
    return {found->pw_name ? found->pw_name : "", found->pw_gecos ? found->pw_gecos : ""};
}

}  // namespace

bool GetUserName(char16_t* buffer, std::uint32_t& size)
{
    return CopyName(Utf8ToUString(OwnAccountNames().Login), buffer, size);
}

namespace {

std::function<UString()>& DisplayNameSource()
{
    static std::function<UString()> source;
    return source;
}

UString SystemDisplayName()
{
    const TAccountNames names = OwnAccountNames();
    // "Full Name,Room 4" gives "Full Name"; without a comma find answers npos and the whole field
    // stays. ",Room 4" gives nothing, so the login name is used.
    const std::string fullName = names.Gecos.substr(0, names.Gecos.find(','));
    return Utf8ToUString(fullName.empty() ? names.Login : fullName);
}

}  // namespace

bool GetUserNameEx(int format, char16_t* buffer, std::uint32_t& size)
{
    if (format != NameDisplay) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // A source that answers an empty name is taken at its word: CopyName reports ERROR_NONE_MAPPED
    // and the system is not asked.
    const UString name = DisplayNameSource() ? DisplayNameSource()() : SystemDisplayName();
    if (CopyName(name, buffer, size))
        return true;
    // The system call reports a short buffer as more data, not as a short buffer.
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        SetLastError(ERROR_MORE_DATA);
    return false;
}

void SetDisplayNameSource(std::function<UString()> source)
{
    DisplayNameSource() = std::move(source);
}

bool GetComputerName(char16_t* buffer, std::uint32_t& size)
{
    // gethostname need not terminate a name it cuts short; the zero fill and the byte held back
    // ensure a terminator.
    char host[256] = {};
    // Stays empty when the call fails, which CopyName reports as ERROR_NONE_MAPPED.
    UString name;
    if (::gethostname(host, sizeof(host) - 1) == 0)
        name = Utf8ToUString(host);
    return CopyName(name, buffer, size);
}

}  // namespace Platform
