#pragma once

#include <array>
#include <cstdint>

namespace Qxminfo_ns {

/// Measures a scope with up to 31 named checkpoints and writes one summary line when it
/// ends (category 0x400000, level 4): "<name>:<total>us|" and " <checkpoint>:<since the
/// previous>us," for each checkpoint, with the heap in kilobytes when it was taken. Nothing
/// is written when no time passed. Names must live for the whole run.
class TFunctionProf
{
public:
    explicit TFunctionProf(const char16_t* name);
    ~TFunctionProf();
    TFunctionProf(const TFunctionProf&) = delete;
    TFunctionProf& operator=(const TFunctionProf&) = delete;

    /// Records the time (and, with heap, the allocated kilobytes); a 32nd and later
    /// checkpoints are dropped.
    void Checkpoint(const char16_t* name, bool withHeap = false);

private:
    struct TCheckpoint
    {
        std::int64_t TimeUs = 0;
        std::int64_t HeapKb = 0;  // 0: not taken
        const char16_t* Name = nullptr;
    };

    static constexpr int CheckpointRoom = 32;

    std::int32_t FCount = 0;
    std::int64_t FStartUs = 0;
    const char16_t* FName;
    std::array<TCheckpoint, CheckpointRoom> FCheckpoints{};
};

}  // namespace Qxminfo_ns
