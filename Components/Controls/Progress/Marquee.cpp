#include <Components/Controls/Progress/Marquee.h>

#include <algorithm>

namespace Progressmontree {

int TMarquee::BlockWidth(int grooveWidth)
{
    return grooveWidth <= 0 ? 0 : std::max(1, grooveWidth / 4);
}

int TMarquee::StepWidth(int grooveWidth)
{
    return std::min(Step, BlockWidth(grooveWidth));
}

TMarquee::TSpan TMarquee::BlockAt(std::uint64_t ticks, int grooveWidth)
{
    const int block = BlockWidth(grooveWidth);
    if (block == 0)
        return {};
    // One sweep runs from the block flush at the left edge until it has fully left at the
    // right one, and then through its entry from the left: groove plus block pixels.
    const auto cycle = static_cast<std::uint64_t>(grooveWidth) + static_cast<std::uint64_t>(block);
    const std::uint64_t travelled =
        (ticks % cycle) * static_cast<std::uint64_t>(StepWidth(grooveWidth)) % cycle;
    const int left =
        static_cast<int>((travelled + static_cast<std::uint64_t>(block)) % cycle) - block;
    return {std::clamp(left, 0, grooveWidth), std::clamp(left + block, 0, grooveWidth)};
}

}  // namespace Progressmontree
