#pragma once

#include <cstdint>

namespace Progressmontree {

/// The sweep of a marquee bar, which shows that work goes on without telling how far. A
/// block a quarter of the groove wide starts flush with the groove's left edge and moves
/// right by Step pixels on every tick, or by its own width when that is less, so that it
/// skips no pixel; once it has left at the right edge it enters again from the left. The position
/// follows from the tick count and the groove's width alone, so a resize keeps the sweep's phase.
class TMarquee
{
public:
    /// Milliseconds between two ticks.
    static constexpr std::uint32_t Period = 60;
    /// Pixels the block moves per tick.
    static constexpr int Step = 8;

    /// The part of the block inside the groove, in groove coordinates; Left == Right when
    /// nothing of it shows.
    struct TSpan
    {
        int Left = 0;
        int Right = 0;

        int Width() const { return Right - Left; }
        bool operator==(const TSpan&) const = default;
    };

    /// The block's width in a groove of that width.
    static int BlockWidth(int grooveWidth);
    /// The pixels the block moves per tick in a groove of that width.
    static int StepWidth(int grooveWidth);
    /// The block after that many ticks in a groove of that width.
    static TSpan BlockAt(std::uint64_t ticks, int grooveWidth);

    void Tick() { ++FTicks; }
    /// Back to the start of the sweep.
    void Reset() { FTicks = 0; }
    std::uint64_t Ticks() const { return FTicks; }
    TSpan Block(int grooveWidth) const { return BlockAt(FTicks, grooveWidth); }

private:
    std::uint64_t FTicks = 0;
};

}  // namespace Progressmontree
