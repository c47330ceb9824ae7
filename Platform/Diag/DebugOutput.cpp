#include "DebugOutput.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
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

bool StandardErrorEnabled()
{
    // Read once: the setting belongs to how the process was started, and a look-up per line
    // would walk the whole environment every time.
    static const bool enabled = [] {
        const char* setting = std::getenv("QXM_DEBUG_OUTPUT");
        return !(setting && std::strcmp(setting, "0") == 0);
    }();
    return enabled;
}

void WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

void OutputDebugString(UStringView text)
{
    {
        const std::lock_guard guard(CaptureLock());
        if (ActiveCapture)
            ActiveCapture->Add(text);
    }
    if (!StandardErrorEnabled())
        return;
    std::string line = UStringToUtf8(text);
    line.push_back('\n');
    // One write per line, so lines of concurrent threads do not mix.
    WriteAll(STDERR_FILENO, line);
}

bool IsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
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
