#pragma once

#include <Platform/Base/TimeSource.h>

#include <atomic>
#include <cstdint>
#include <thread>

/// Virtual time for runs: each read on the thread that made the clock (the one that calls
/// Run) moves it on by 1 ms; the worker's reads see it as it is. A wait reads the clock before
/// and after each real poll, so virtual time passes no faster than real time, and a chunk
/// that does not stop shows as a wait to the end of the grace period.
class TSliceClock : public Platform::ITimeSource
{
public:
    TSliceClock();

    std::int64_t MonotonicNs() override;
    std::int64_t WallClockUs() override { return 0; }

    std::uint64_t NowMs() const { return static_cast<std::uint64_t>(FNs.load() / 1'000'000); }

private:
    std::thread::id FCaller;
    std::atomic<std::int64_t> FNs{0};
};

/// Virtual time around a deadline: the caller's reads, from 0, move the clock by 1 ms each;
/// the first of them is the start of the run, so the deadline is timeoutMs after it. The
/// worker's first atDeadlineReads reads see the deadline tick itself, the later ones the tick
/// after it.
class TDeadlineClock : public Platform::ITimeSource
{
public:
    TDeadlineClock(std::uint64_t timeoutMs, int atDeadlineReads);

    std::int64_t MonotonicNs() override;
    std::int64_t WallClockUs() override { return 0; }

    int WorkerReads() const { return FWorkerReads.load(); }

private:
    std::thread::id FCaller;
    std::uint64_t FTimeoutMs;
    int FAtDeadlineReads;
    std::atomic<std::uint64_t> FCallerMs{0};
    std::atomic<std::uint64_t> FDeadlineMs{0};
    std::atomic<int> FWorkerReads{0};
};
