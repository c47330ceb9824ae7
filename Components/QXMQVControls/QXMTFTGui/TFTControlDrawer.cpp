/*
 * Feeds the colour codes of a project palette into two lookups: the drawer's map, keyed by block
 * id and holding ARGB, and the settings' colour table, keyed by item id and holding platform
 * colours. Both are filled through the same walk over the palette, so they skip the same entries.
 * The remaining setters only store zoom, target size and scales; nothing is drawn here.
 */
#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>

namespace Qxmtftgui {

using Platform::Ui::ColorToARGB;

void ForEachColorCode(
    Qvd_ns::IColorPalette& palette,
    const std::function<void(std::uint32_t id, std::uint32_t itemId, std::uint32_t argb)>& function)
{
    const Bo_ns::IBOBaseVector* colors = palette.GetColors();
    if (!colors)
        return;
    for (std::uint32_t index = 0; index < colors->Size(); ++index) {
        auto* code = dynamic_cast<Qvd_ns::TColorCode*>(colors->GetByIndex(index));
        if (!code)
            continue;
        const Bo_ns::IItemIDProvider* provider = code->GetItemIDProvider();
        // Without a provider the block id doubles as item id: a code with block id 200 then still
        // enters the drawer's map but falls outside the 128-entry colour table.
        function(code->GetID(), provider ? provider->GetIDValue() : code->GetID(),
                 code->GetRGBValue());
    }
}

// Numbers 0 and 16 have a grey from the start, so they resolve before any palette is loaded; a
// palette code with the same id replaces it.
TTFTControlDrawerBase::TTFTControlDrawerBase(ITFTDrawerSurface* owner,
                                             Basecontrol::IQXMBaseControlRender* renderer)
    : FRenderer(renderer)
    , FOwner(owner)
    , FPaletteColorMap{{0, ColorToARGB(0xC0C0C0)}, {16, ColorToARGB(0x808080)}}
{}

Qvd_ns::IColorPalette* TTFTControlDrawerBase::FindPalette(Qvd_ns::IColorPalettes* palettes,
                                                          std::uint32_t paletteId)
{
    const Bo_ns::IBOBaseVector* list = palettes ? palettes->AsBOBaseVector() : nullptr;
    return list ? dynamic_cast<Qvd_ns::IColorPalette*>(list->GetByID(paletteId)) : nullptr;
}

void TTFTControlDrawerBase::LoadPalette(Qvd_ns::IColorPalettes* palettes, std::uint32_t paletteId)
{
    Qvd_ns::IColorPalette* palette = FindPalette(palettes, paletteId);
    if (!palette)
        return;
    // Ids the new palette lacks keep the colour of a palette loaded earlier; if an id occurs
    // twice, the later code wins.
    ForEachColorCode(*palette, [this](std::uint32_t id, std::uint32_t, std::uint32_t argb) {
        FPaletteColorMap[id] = argb;
    });
}

void TTFTControlDrawerBase::SetCanvasZoom(float zoom)
{
    FRenderScale = zoom;
    FLayoutScale = zoom;
}

// A zoom of 2 gives render scale 2 and layout scale 1, where SetCanvasZoom would set both to 2.
void TTFTControlDrawerBase::SetRenderZoom(float zoom)
{
    FRenderScale = zoom;
    FLayoutScale = 1.0;
}

void TTFTControlDrawerBase::SetTargetSize(std::int32_t width, std::int32_t height)
{
    FTargetWidth = width;
    FTargetHeight = height;
}

void TTFTControlDrawerBase::SetScales(std::int32_t horizontal,
                                      std::int32_t vertical,
                                      std::int32_t third)
{
    FHorizontalScale = horizontal;
    FVerticalScale = vertical;
    FThirdScale = third;
}

std::uint32_t TTFTControlDrawerBase::PaletteColor(std::uint32_t number) const
{
    // find leaves the map unchanged for an unknown number, which operator[] would insert as colour
    // 0.
    const auto it = FPaletteColorMap.find(number);
    return it == FPaletteColorMap.end() ? MissingPaletteColor : it->second;
}

void FillColorTable(TTFTDrawSettings& settings, Qvd_ns::IColorPalette* palette)
{
    // Cleared before the null check, so a missing palette leaves no colours of the previous one
    // behind.
    settings.ColorTable.fill(0);
    if (!palette)
        return;
    ForEachColorCode(*palette,
                     [&settings](std::uint32_t, std::uint32_t itemId, std::uint32_t argb) {
                         if (itemId < settings.ColorTable.size())
                             settings.ColorTable[itemId] = Platform::Ui::ARGBToColor(argb);
                     });
}

}  // namespace Qxmtftgui
