#pragma once

#include <cstdint>

namespace Platform {

/// From now on a write beyond the process's file-size limit fails (EFBIG) like one on a full
/// disk, instead of ending the process with SIGXFSZ. The program's start calls it.
void IgnoreFileSizeSignal();

/// Limits the size of the files this process writes, for the life of the scope, as a full
/// disk would: a write past the limit fails (EFBIG) instead of ending the process. Meant for
/// tests of what a program does when its disk fills up; one at a time, on one thread.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(std::uint64_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    std::uint64_t FSavedSoft = 0;
    std::uint64_t FSavedHard = 0;
    void (*FSavedSignal)(int) = nullptr;
};

}  // namespace Platform
