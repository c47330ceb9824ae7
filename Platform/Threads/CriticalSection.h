#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Platform {

/// A recursive lock: the owning thread may enter again, other threads wait until it has left
/// as often as it entered. Owner and depth are kept for diagnostics only.
class TCriticalSection
{
public:
    TCriticalSection() = default;
    TCriticalSection(const TCriticalSection&) = delete;
    TCriticalSection& operator=(const TCriticalSection&) = delete;

    void Enter();
    void Leave();
    [[nodiscard]] bool TryEnter();

    /// Thread id of the owner, 0 while free.
    std::uint32_t OwnerThread() const { return FOwner.load(std::memory_order_relaxed); }
    /// How often the owner has entered; only meaningful on the owning thread.
    std::uint32_t Depth() const { return FDepth; }

private:
    void Entered();

    std::recursive_mutex FMutex;
    std::atomic<std::uint32_t> FOwner{0};
    std::uint32_t FDepth = 0;
};

}  // namespace Platform
