#include "ProcessInfo.h"

#include "Environment.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace Platform {

namespace {

struct TArguments
{
    std::mutex Lock;
    std::vector<UString> Values;
};

TArguments& Arguments()
{
    static TArguments arguments;
    return arguments;
}

std::size_t LastSeparator(UStringView path)
{
    return path.find_last_of(u"/\\");
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    std::vector<UString> values;
    values.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
    for (int i = 0; i < argc; ++i)
        values.push_back(Utf8ToUString(argv[i] ? argv[i] : ""));
    SetCommandLine(std::move(values));
}

void SetCommandLine(std::vector<UString> arguments)
{
    TArguments& args = Arguments();
    const std::lock_guard guard(args.Lock);
    args.Values = std::move(arguments);
}

int ParamCount()
{
    TArguments& args = Arguments();
    const std::lock_guard guard(args.Lock);
    return args.Values.empty() ? 0 : static_cast<int>(args.Values.size()) - 1;
}

UString ParamStr(int index)
{
    TArguments& args = Arguments();
    const std::lock_guard guard(args.Lock);
    if (index < 0 || static_cast<std::size_t>(index) >= args.Values.size())
        return {};
    return args.Values[static_cast<std::size_t>(index)];
}

UString GetModuleFileName()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
    if (length <= 0)
        return {};
    return Utf8ToUString(std::string_view(buffer, static_cast<std::size_t>(length)));
}

UString GetProgramFolder()
{
    if (auto folder = GetEnvironmentVariable(u"QXM_PROGRAM_DIR"); folder && !folder->empty()) {
        if (folder->back() != u'/')
            folder->push_back(u'/');
        return *folder;
    }
    return ExtractFilePath(GetModuleFileName());
}

UString GetCurrentDirectory()
{
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof(buffer)))
        return {};
    return Utf8ToUString(buffer);
}

bool SetCurrentDirectory(const UString& folder)
{
    return ::chdir(UStringToUtf8(folder).c_str()) == 0;
}

std::uint32_t GetCurrentProcessId()
{
    return static_cast<std::uint32_t>(::getpid());
}

void ExitProcess(int exitCode)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

UString ExtractFileName(UStringView path)
{
    const std::size_t separator = LastSeparator(path);
    return UString(separator == UStringView::npos ? path : path.substr(separator + 1));
}

UString ExtractFilePath(UStringView path)
{
    const std::size_t separator = LastSeparator(path);
    return separator == UStringView::npos ? UString() : UString(path.substr(0, separator + 1));
}

UString ExtractFileBaseName(UStringView path)
{
    UString name = ExtractFileName(path);
    const std::size_t dot = name.rfind(u'.');
    if (dot != UString::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace Platform
