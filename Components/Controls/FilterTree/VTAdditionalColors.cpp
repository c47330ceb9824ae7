#include <Components/Controls/FilterTree/VTAdditionalColors.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>

namespace Vtfilterablestringtree {

using Platform::Ui::TColor;

TColor TVTAdditionalColors::ContrastColor(TColor color)
{
    const TColor rgb = Platform::Ui::ColorToRGB(color);
    const std::uint32_t r = rgb & 0xFF;
    const std::uint32_t g = (rgb >> 8) & 0xFF;
    const std::uint32_t b = (rgb >> 16) & 0xFF;
    return 61 * r + 174 * g + 21 * b < 0x8000 ? Platform::Ui::clWhite : Platform::Ui::clBlack;
}

TVTAdditionalColors::TVTAdditionalColors(TVTFilterableStringTree* owner)
    : FOwner(owner)
    , FColors{Platform::Ui::clWhite,
              Platform::Ui::clBlack,
              0x80FFFF,
              ContrastColor(0x80FFFF),
              Platform::Ui::clBlack,
              clNone,
              0}
{}

void TVTAdditionalColors::SetColor(int index, TColor color)
{
    TColor& slot = FColors.at(static_cast<std::size_t>(index));
    if (slot == color)
        return;
    slot = color;
    if (FOwner != nullptr && FOwner->testAttribute(Qt::WA_WState_Created))
        FOwner->InvalidateTree();
}

void TVTAdditionalColors::Assign(const TVTAdditionalColors& source)
{
    FColors = source.FColors;
    if (FOwner != nullptr && FOwner->UpdateCount() == 0)
        FOwner->InvalidateTree();
}

}  // namespace Vtfilterablestringtree
