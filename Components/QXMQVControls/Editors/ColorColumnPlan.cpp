/*
 * Deals the offered colours out to a fixed number of swatch columns and an overflow list.
 * PlanColorColumns sorts its own copy of the offers with CompareColorCodes, puts a supported
 * colour 0 first, and filters the rest by palette and support.
 */
#include "ColorColumnPlan.h"

#include <algorithm>

namespace Qxm_ctrls {

bool CompareColorCodes(const TColorOffer& a, const TColorOffer& b)
{
    if (a.Preferred != b.Preferred)
        return a.Preferred;
    return a.Number < b.Number;
}

TColorColumnPlan PlanColorColumns(std::vector<TColorOffer> codes,
                                  const std::set<std::uint32_t>& supported,
                                  const TPaletteContains& paletteContains,
                                  bool allColours)
{
    TColorColumnPlan plan;
    std::stable_sort(codes.begin(), codes.end(), CompareColorCodes);
    if (supported.count(0) != 0)
        plan.SwatchColours.push_back(0);
    for (TColorOffer& code : codes) {
        // Colour 0 has its own column above; a code numbered 0 is never dealt twice.
        if (code.Number == 0)
            continue;
        const bool inPalette = paletteContains && paletteContains(code.Number);
        const bool isSupported = supported.count(code.Number) != 0;
        // A palette colour must be supported, even with allColours. One outside the palette needs
        // allColours alone.
        if (inPalette && !isSupported)
            continue;
        if (!inPalette && !allColours)
            continue;
        // Colour 0 uses up one of these places when it is supported.
        if (plan.SwatchColours.size() < TColorColumnPlan::SwatchColumnCount)
            plan.SwatchColours.push_back(code.Number);
        else
            plan.MoreColours.push_back(std::move(code));
    }
    return plan;
}

}  // namespace Qxm_ctrls
