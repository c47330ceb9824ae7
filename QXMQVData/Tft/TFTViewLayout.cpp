// The layout answers of a TFT view: the cell map, free rectangles and scaling.

#include "TFTView.h"

#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <mutex>

namespace Qvd_ns {

using Bo_ns::IBlockObject;

namespace {

constexpr std::int32_t LastCell = TTFTView::MapSide - 1;
// Ids beyond this are looked up in the element vector: the table stays small for the ids a
// view hands out, and a stray large id does not blow it up.
constexpr std::uint32_t CellTableIDs = 4096;
// 255 x 255 = 65025 cells, whatever size the view itself has. The cell of column x and row y lies
// at y * MapSide + x, so column 3 of row 2 is entry 513.
constexpr std::size_t MapCells =
    static_cast<std::size_t>(TTFTView::MapSide) * static_cast<std::size_t>(TTFTView::MapSide);

/// The part of rect that other leaves when it covers rect along one whole side; rect as it
/// is otherwise, and empty when other covers it all.
TTFTRect Subtract(const TTFTRect& rect, const TTFTRect& other)
{
    if (rect.IsEmpty())
        return {};
    // The larger of the near edges and the smaller of the far edges enclose the area that both
    // rectangles share.
    const TTFTRect common{std::max(rect.Left, other.Left), std::max(rect.Top, other.Top),
                          std::min(rect.Right, other.Right), std::min(rect.Bottom, other.Bottom)};
    if (common.IsEmpty())
        return rect;
    if (common == rect)
        return {};
    TTFTRect result = rect;
    // Shortening needs other to span the full height here, or the full width below, and to reach
    // one end. From {0,0,10,4} a neighbour {6,0,12,4} takes the common part {6,0,10,4}, and
    // {0,0,6,4} is left. A neighbour {4,0,6,4} touches neither end; cutting it out would leave two
    // pieces, so rect stays whole.
    if (common.Top == rect.Top && common.Bottom == rect.Bottom) {
        if (common.Left == rect.Left)
            result.Left = common.Right;
        else if (common.Right == rect.Right)
            result.Right = common.Left;
    } else if (common.Left == rect.Left && common.Right == rect.Right) {
        if (common.Top == rect.Top)
            result.Top = common.Bottom;
        else if (common.Bottom == rect.Bottom)
            result.Bottom = common.Top;
    }
    return result;
}

// Tests the four corner cells of other. Right and Bottom lie one past the last cell, hence the -
// 1.
bool HoldsCornerOf(const TTFTRect& rect, const TTFTRect& other)
{
    return rect.Contains(other.Left, other.Top) || rect.Contains(other.Right - 1, other.Top)
           || rect.Contains(other.Left, other.Bottom - 1)
           || rect.Contains(other.Right - 1, other.Bottom - 1);
}

}  // namespace

ITFTControl* TTFTView::GetControlAt(const TTFTPoint& point)
{
    // Must come before the index is computed: X = 255 would otherwise read the first cell of the
    // next row.
    if (point.X < 0 || point.X > LastCell || point.Y < 0 || point.Y > LastCell)
        return nullptr;
    const std::uint16_t* map = FViewMap ? FViewMap.get() : GetViewMap(true);
    const std::uint16_t cell = map[point.Y * MapSide + point.X];
    // The cast wraps at 16 bits: FreeCell, 0xFFFF, becomes slot 0, which UpdateViewMap leaves
    // null, while block id 7 becomes slot 8.
    const auto slot = static_cast<std::uint16_t>(cell + 1);
    // The table holds plain pointers, so it answers only while the element vector has the change
    // count noted when the map was built. After a change, or for an id of 4096 or more, whose slot
    // lies past the end, the control is looked up by its id instead.
    if (slot < FCellControls.size() && FCellControlsChanges == FControls.GetChangeCount())
        return FCellControls[slot];
    return cell == FreeCell ? nullptr : GetControl(cell);
}

std::uint32_t TTFTView::FindControlInRect(const TTFTRect& rect, ITFTControl*& found)
{
    std::uint32_t count = 0;
    ITFTControl* last = nullptr;
    for (std::uint32_t index = 0; index < FControls.Size(); ++index) {
        ITFTControl* control = ControlAt(index);
        if (control && control->IntersectsRect(rect)) {
            ++count;
            last = control;
        }
    }
    found = count == 1 ? last : nullptr;
    return count;
}

// Takes the controls in vector order, each one working on what the earlier ones left of rect. When
// the answer is false, rect keeps the form it had at the control that stopped the loop, so a
// caller who still needs the original must keep a copy.
bool TTFTView::CanPlaceRect(TTFTRect& rect, const ITFTControl* ignored)
{
    bool free = true;
    for (std::uint32_t index = 0; free && index < FControls.Size(); ++index) {
        const ITFTControl* control = ControlAt(index);
        if (!control || control == ignored)
            continue;
        const TTFTRect other = control->GetRect(0);
        rect = Subtract(rect, other);
        // Subtract leaves rect alone when a control lies in its middle, so the corners are tested
        // as well. For {0,0,10,4} a control {4,1,6,3} cuts nothing off, but its corner cell (4,1)
        // is inside and the place is refused. A control cut off at the side no longer has a corner
        // in the shortened rect.
        free = !rect.IsEmpty() && !HoldsCornerOf(rect, other);
    }
    // Without controls the loop never runs, so the size is tested here too.
    return free && rect.Width() > 0 && rect.Height() > 0;
}

// Repaints the whole map and renews everything derived from it: the pointer table, the noted
// change count, the scaling answers and the background picture. Call it after control rectangles
// change, since GetViewMap returns an existing map as it stands.
void TTFTView::UpdateViewMap()
{
    std::uint16_t* map = FViewMap ? FViewMap.get() : const_cast<std::uint16_t*>(GetViewMap(false));
    std::fill_n(map, MapCells, FreeCell);
    const Qxmutil_ns::TBAutoLock lock(&FControls, false, QXM_LOCATION);
    std::uint32_t highest = 0;
    for (std::uint32_t index = 0; index < FControls.Size(); ++index)
        if (const IBlockObject* element = FControls.GetByIndex(index))
            highest = std::max(highest, element->GetID() < CellTableIDs ? element->GetID() : 0);
    // One slot for free cells plus ids 0 to highest, each one slot up: a highest id of 10 gives 12
    // entries, slots 0 to 11. Ids of 4096 and more counted as 0 in the maximum and get no slot.
    FCellControls.assign(highest + 2, nullptr);
    // Painting from the last control to the first also settles overlaps: where two rectangles
    // share a cell, the control earlier in the vector writes last and owns it.
    for (std::uint32_t index = FControls.Size(); index-- > 0;) {
        IBlockObject* element = FControls.GetByIndex(index);
        if (!element)
            continue;
        ITFTControl* control = dynamic_cast<ITFTControl*>(element);
        // Walked from the last, the first element of an id is the one the slot keeps, as the
        // look-up by id finds it.
        if (element->GetID() < CellTableIDs)
            FCellControls[element->GetID() + 1] = control;
        if (!control)
            continue;
        const auto id = static_cast<std::uint16_t>(element->GetID());
        const TTFTRect rect = control->GetRect(0);
        // Only the part inside the raster enters the map.
        const std::int32_t left = std::max(rect.Left, 0);
        const std::int32_t top = std::max(rect.Top, 0);
        const std::int32_t right = std::min(rect.Right, MapSide);
        const std::int32_t bottom = std::min(rect.Bottom, MapSide);
        // A rectangle from column 250 to 260 fills columns 250 to 254. One wholly beside the
        // raster ends up with left at or past right, and std::fill must not get such a reversed
        // range.
        for (std::int32_t y = top; y < bottom; ++y)
            if (left < right)
                std::fill(map + y * MapSide + left, map + y * MapSide + right, id);
    }
    // Noted while the lock is still held, so the count belongs to the elements just walked.
    FCellControlsChanges = FControls.GetChangeCount();
    // The cached answers came from the controls' former rectangles.
    FScaleCache.clear();
    // The cached picture shows the old layout: drawn again before it is shown next.
    if (TQXMBitmap* bitmap = FBGBitmap.load()) {
        const std::lock_guard<std::mutex> cacheLock(bitmap->GetLock());
        bitmap->Clear();
    }
}

// The argument matters on the first call only. With false the new cells are all 0 rather than
// FreeCell until UpdateViewMap fills them, which is how that method obtains its memory. FViewMap
// is set before UpdateViewMap is called, so the two do not call each other in a circle.
const std::uint16_t* TTFTView::GetViewMap(bool rebuild)
{
    if (FViewMap)
        return FViewMap.get();
    FViewMap = std::make_unique<std::uint16_t[]>(MapCells);
    if (rebuild)
        UpdateViewMap();
    return FViewMap.get();
}

bool TTFTView::CanScaleControls(std::int32_t oldWidth,
                                std::int32_t newWidth,
                                std::int32_t oldHeight,
                                std::int32_t newHeight,
                                bool& fits,
                                bool& sizeValid)
{
    // An answer is kept for each combination of the four sizes until UpdateViewMap clears the
    // cache.
    const TScaleKey key{oldWidth, newWidth, oldHeight, newHeight};
    if (const auto cached = FScaleCache.find(key); cached != FScaleCache.end())
        return cached->second;
    bool answer = true;
    bool workingFits = fits;
    bool workingValid = sizeValid;
    // Ends at the first control that refuses. In the loop, fits and sizeValid can only turn from
    // true to false, so one control's failure is not undone by a later one. A view without
    // controls answers true.
    for (std::uint32_t index = 0; answer && index < FControls.Size(); ++index) {
        ITFTControl* control = ControlAt(index);
        if (!control)
            continue;
        answer =
            control->CanScale(oldWidth, newWidth, oldHeight, newHeight, workingFits, workingValid)
            && answer;
        fits = fits && workingFits;
        sizeValid = sizeValid && workingValid;
    }
    FScaleCache.emplace(key, answer);
    return answer;
}

bool TTFTView::ScaleControls(std::int32_t oldWidth,
                             std::int32_t newWidth,
                             std::int32_t oldHeight,
                             std::int32_t newHeight,
                             bool always,
                             bool scaleFarEdges)
{
    bool changed = false;
    // ScaleRect stands left of the || on purpose: the other way round, the first changed control
    // would short-circuit the call and leave the rest unscaled.
    for (std::uint32_t index = 0; index < FControls.Size(); ++index)
        if (ITFTControl* control = ControlAt(index))
            changed =
                control->ScaleRect(oldWidth, newWidth, oldHeight, newHeight, always, scaleFarEdges)
                || changed;
    return changed;
}

}  // namespace Qvd_ns
