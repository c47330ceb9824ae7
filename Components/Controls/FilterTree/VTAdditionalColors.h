#pragma once

#include <Platform/Ui/ColorValues.h>

#include <array>

namespace Vtfilterablestringtree {

class TVTFilterableStringTree;

/// The colours the filterable tree adds to its colour set.
class TVTAdditionalColors
{
public:
    static constexpr int Count = 7;
    static constexpr Platform::Ui::TColor clNone = 0x1FFFFFFF;

    explicit TVTAdditionalColors(TVTFilterableStringTree* owner);

    Platform::Ui::TColor Color(int index) const
    {
        return FColors.at(static_cast<std::size_t>(index));
    }
    /// A new value repaints the tree once it has a window.
    void SetColor(int index, Platform::Ui::TColor color);
    /// Copies all colours of the other set.
    void Assign(const TVTAdditionalColors& source);

    Platform::Ui::TColor FocusedSelectionTextColor() const { return Color(0); }
    void SetFocusedSelectionTextColor(Platform::Ui::TColor color) { SetColor(0, color); }
    Platform::Ui::TColor UnFocusedSelectionTextColor() const { return Color(1); }
    void SetUnFocusedSelectionTextColor(Platform::Ui::TColor color) { SetColor(1, color); }
    Platform::Ui::TColor DefaultSearchEditColor() const { return Color(2); }
    Platform::Ui::TColor SearchTextColor() const { return Color(4); }

    /// White for a dark colour, black for a light one.
    static Platform::Ui::TColor ContrastColor(Platform::Ui::TColor color);

private:
    TVTFilterableStringTree* FOwner;
    std::array<Platform::Ui::TColor, Count> FColors;
};

}  // namespace Vtfilterablestringtree
