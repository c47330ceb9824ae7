#pragma once

#include <Platform/Threads/CriticalSection.h>

namespace Qxminfo_ns {

/// Holds a critical section for the rest of the scope; the name only labels the lock for
/// whoever reads the code or a debugger.
class TQXMInfoCS
{
public:
    TQXMInfoCS(Platform::TCriticalSection& section, const char* name)
        : FSection(section)
        , FName(name)
    {
        FSection.Enter();
    }
    ~TQXMInfoCS() { FSection.Leave(); }
    TQXMInfoCS(const TQXMInfoCS&) = delete;
    TQXMInfoCS& operator=(const TQXMInfoCS&) = delete;

    const char* Name() const { return FName; }

private:
    Platform::TCriticalSection& FSection;
    const char* FName;
};

}  // namespace Qxminfo_ns
