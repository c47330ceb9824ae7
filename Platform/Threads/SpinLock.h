#pragma once

#include <atomic>
#include <cstdint>

namespace Platform {

/// A lock for rare, short holds such as creating a singleton: a 32-bit flag taken by atomic
/// exchange, retried after 1 ms sleeps while another thread holds it. Not recursive.
class TSpinLock
{
public:
    TSpinLock() = default;
    TSpinLock(const TSpinLock&) = delete;
    TSpinLock& operator=(const TSpinLock&) = delete;

    void Enter();
    void Leave();
    [[nodiscard]] bool TryEnter();

private:
    std::atomic<std::uint32_t> FFlag{0};
};

/// Holds a spin lock for a scope.
class TSpinLockScope
{
public:
    explicit TSpinLockScope(TSpinLock& lock)
        : FLock(lock)
    {
        FLock.Enter();
    }
    ~TSpinLockScope() { FLock.Leave(); }
    TSpinLockScope(const TSpinLockScope&) = delete;
    TSpinLockScope& operator=(const TSpinLockScope&) = delete;

private:
    TSpinLock& FLock;
};

}  // namespace Platform
