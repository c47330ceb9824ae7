#include "DebugOutput.h"

#include "Console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace Platform {

namespace {

// Guards the capture chain and each capture's lines; texts from all threads meet here.
std::mutex& CaptureLock()
{
    static std::mutex lock;
    return lock;
}

TDebugOutputCapture* ActiveCapture = nullptr;

enum class TStandardErrorSetting
{
    WhileDebugged,
    Always,
    Never
};

TStandardErrorSetting StandardErrorSetting()
{
    // Read once: the setting belongs to how the process was started, and a look-up per line
    // would walk the whole environment every time.
    static const TStandardErrorSetting setting = [] {
        const char* value = std::getenv("QXM_DEBUG_OUTPUT");
        if (value && std::strcmp(value, "1") == 0)
            return TStandardErrorSetting::Always;
        if (value && std::strcmp(value, "0") == 0)
            return TStandardErrorSetting::Never;
        return TStandardErrorSetting::WhileDebugged;
    }();
    return setting;
}

// Where "TracerPid:" and its number lie: the status file's first lines are short.
constexpr std::size_t StatusHeadSize = 1024;
constexpr char TracerField[] = "\nTracerPid:";

}  // namespace

void OutputDebugString(UStringView text)
{
    {
        const std::lock_guard guard(CaptureLock());
        if (ActiveCapture)
            ActiveCapture->Add(text);
    }
    if (DebugOutputReachesStandardError())
        Console::WriteErrorLine(text);
}

bool DebugOutputReachesStandardError()
{
    switch (StandardErrorSetting()) {
    case TStandardErrorSetting::Always:
        return true;
    case TStandardErrorSetting::Never:
        return false;
    case TStandardErrorSetting::WhileDebugged:
        break;
    }
    return IsDebuggerPresent();
}

bool IsDebuggerPresent()
{
    // Plain system calls and no heap: a fault handler asks too, and a debugger may attach or
    // leave at any time.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[StatusHeadSize + 1];
    std::size_t size = 0;
    while (size < StatusHeadSize) {
        const ssize_t got = ::read(fd, head + size, StatusHeadSize - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    head[size] = '\0';
    const char* field = std::strstr(head, TracerField);
    if (!field)
        return false;
    const char* digit = field + sizeof(TracerField) - 1;
    while (*digit == ' ' || *digit == '\t')
        ++digit;
    // A tracer's process id is never 0; no tracer reads "0".
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        if (*digit != '0')
            return true;
    }
    return false;
}

void DebugBreak()
{
    std::raise(SIGTRAP);
}

TDebugOutputCapture::TDebugOutputCapture()
{
    const std::lock_guard guard(CaptureLock());
    FPrevious = ActiveCapture;
    ActiveCapture = this;
}

TDebugOutputCapture::~TDebugOutputCapture()
{
    const std::lock_guard guard(CaptureLock());
    if (ActiveCapture == this) {
        ActiveCapture = FPrevious;
        return;
    }
    // Out-of-order destruction: unlink from wherever it sits in the chain.
    for (TDebugOutputCapture* capture = ActiveCapture; capture; capture = capture->FPrevious) {
        if (capture->FPrevious == this) {
            capture->FPrevious = FPrevious;
            return;
        }
    }
}

std::vector<UString> TDebugOutputCapture::Lines() const
{
    const std::lock_guard guard(CaptureLock());
    return FLines;
}

void TDebugOutputCapture::Clear()
{
    const std::lock_guard guard(CaptureLock());
    FLines.clear();
}

void TDebugOutputCapture::Add(UStringView text)
{
    FLines.emplace_back(text);
}

}  // namespace Platform
