#pragma once

#include <Platform/Ui/Rect.h>

#include <cstdint>
#include <functional>

namespace Qvlogic_ns {

/// The grid a controller shows its elements in, as Qt-free code sees it: the column widths,
/// the three parts of a cell and the click areas a controller lays over the cells it draws.
/// The grid's visualizer implements it; the areas last until the grid paints again.
class IQXMGridView
{
public:
    /// A click on an area: its id and its part.
    using TCellClick = std::function<void(std::uint32_t id, std::int32_t part)>;

    virtual ~IQXMGridView() = default;

    /// Every column takes the default width, the first one its own, also once columns come.
    virtual void SetColumnWidths(std::int32_t defaultWidth, std::int32_t firstWidth) = 0;
    /// The cell's part 0 is its left third at full height, part 1 the upper and part 2 the
    /// lower half of the rest; a cell smaller than the grid's default cell is taken at the
    /// default size from its left top corner. Empty for any other part.
    virtual Platform::Ui::TRect CellPart(const Platform::Ui::TRect& cell,
                                         std::int32_t part) const = 0;
    /// A press inside the rectangle shows the cursor over it and calls the handler.
    virtual void AddClickArea(const Platform::Ui::TRect& area,
                              std::uint32_t id,
                              std::int32_t part,
                              std::int16_t cursor,
                              TCellClick onClick) = 0;
};

}  // namespace Qvlogic_ns
