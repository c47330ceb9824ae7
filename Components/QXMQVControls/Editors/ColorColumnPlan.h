#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace Qxm_ctrls {

/// A colour code as the colour list sorts and offers it.
struct TColorOffer
{
    std::uint32_t Number = 0;
    bool Preferred = false;
    Platform::UString Name;
};

/// Preferred codes first, then by ascending number: a strict weak order, so codes of equal
/// number and flag are equivalent and sorting never misbehaves on them.
bool CompareColorCodes(const TColorOffer& a, const TColorOffer& b);

/// Which colours the colour list shows in swatch columns and which in its more-colours list.
struct TColorColumnPlan
{
    static constexpr std::size_t SwatchColumnCount = 5;

    /// The colour of each swatch column in column order; colour 0 (no colour) first when the
    /// object supports it.
    std::vector<std::uint32_t> SwatchColours;
    /// The colours beyond the swatches, in offer order; a more-colours column exists exactly
    /// when this is not empty.
    std::vector<TColorOffer> MoreColours;

    bool HasNoColourColumn() const { return !SwatchColours.empty() && SwatchColours[0] == 0; }
    bool HasMoreColumn() const { return !MoreColours.empty(); }
};

/// Whether the palette holds the colour number.
using TPaletteContains = std::function<bool(std::uint32_t number)>;

/// Sorts the codes and deals them out: colour 0 first when supported, then each code the
/// palette holds and the object supports, or, with allColours (objects that may show any
/// colour), also each code outside the palette. A palette colour the object does not support
/// is never offered. The first five swatches (colour 0 counts) get columns, the rest the
/// more-colours list.
TColorColumnPlan PlanColorColumns(std::vector<TColorOffer> codes,
                                  const std::set<std::uint32_t>& supported,
                                  const TPaletteContains& paletteContains,
                                  bool allColours);

}  // namespace Qxm_ctrls
