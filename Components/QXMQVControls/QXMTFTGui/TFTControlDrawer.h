#pragma once

#include <Platform/Ui/ColorValues.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

namespace Basecontrol {
class IQXMBaseControlRender;
}  // namespace Basecontrol
namespace Qvd_ns {
class IColorPalette;
class IColorPalettes;
class ITFTView;
}  // namespace Qvd_ns

namespace Qxmtftgui {

class ITFTDrawerSurface;

/// The settings the design surface hands a drawer before each frame: seven platform colours,
/// then the colour table indexed by colour-code item id.
struct TTFTDrawSettings
{
    Platform::Ui::TColor Background = 0;
    Platform::Ui::TColor Grid = 0;
    Platform::Ui::TColor Selection = 0;
    Platform::Ui::TColor Drop = 0;
    Platform::Ui::TColor Track = 0;
    Platform::Ui::TColor Deny = 0;
    Platform::Ui::TColor Allow = 0;
    std::array<Platform::Ui::TColor, 128> ColorTable{};
};
static_assert(sizeof(TTFTDrawSettings) == 540);

/// How the design surface drives a drawer: settings and palette first, then the view.
class ITFTControlDrawer
{
public:
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    /// True when no element animation asks for a further frame.
    virtual bool DrawView(Qvd_ns::ITFTView* view) = 0;
    virtual void SetDrawSettings(const TTFTDrawSettings& settings) = 0;
    virtual void LoadPalette(Qvd_ns::IColorPalettes* palettes, std::uint32_t paletteId) = 0;
    virtual void SetBackground(std::uint32_t argb) = 0;
    /// Render and layout scale both the zoom: painting into a canvas.
    virtual void SetCanvasZoom(float zoom) = 0;
    /// Render scale the zoom, layout scale 1.
    virtual void SetRenderZoom(float zoom) = 0;
    virtual void SetTargetSize(std::int32_t width, std::int32_t height) = 0;
    virtual void SetScales(std::int32_t horizontal, std::int32_t vertical, std::int32_t third) = 0;
    virtual void SetCanvasMode(std::uint32_t mode) = 0;
    /// The word the surface reads to choose between the two zoom operations.
    virtual std::uint32_t* CanvasMode() = 0;
    virtual ~ITFTControlDrawer() = default;
};

/// The storing half of a drawer and the palette colours by colour-code number.
class TTFTControlDrawerBase : public ITFTControlDrawer
{
public:
    /// What PaletteColor answers for a number no palette gave.
    static constexpr std::uint32_t MissingPaletteColor = 0xFFFFCCCC;

    TTFTControlDrawerBase(ITFTDrawerSurface* owner, Basecontrol::IQXMBaseControlRender* renderer);

    void BeginFrame() override {}
    void EndFrame() override {}
    void SetDrawSettings(const TTFTDrawSettings& settings) override { FSettings = settings; }
    /// Adds or replaces the palette's colours by colour-code id; the map is never emptied.
    void LoadPalette(Qvd_ns::IColorPalettes* palettes, std::uint32_t paletteId) override;
    void SetBackground(std::uint32_t argb) override { FBackground = argb; }
    void SetCanvasZoom(float zoom) override;
    void SetRenderZoom(float zoom) override;
    void SetTargetSize(std::int32_t width, std::int32_t height) override;
    void SetScales(std::int32_t horizontal, std::int32_t vertical, std::int32_t third) override;
    void SetCanvasMode(std::uint32_t mode) override { FCanvasMode = mode; }
    std::uint32_t* CanvasMode() override { return &FCanvasMode; }

    std::uint32_t PaletteColor(std::uint32_t number) const;

    float GetRenderScale() const { return FRenderScale; }
    double GetLayoutScale() const { return FLayoutScale; }
    std::int32_t GetTargetWidth() const { return FTargetWidth; }
    std::int32_t GetTargetHeight() const { return FTargetHeight; }
    const TTFTDrawSettings& GetDrawSettings() const { return FSettings; }
    std::uint32_t GetBackground() const { return FBackground; }

protected:
    /// The palette of the id among the project's palettes; null when there is none.
    static Qvd_ns::IColorPalette* FindPalette(Qvd_ns::IColorPalettes* palettes,
                                              std::uint32_t paletteId);

    Basecontrol::IQXMBaseControlRender* FRenderer;
    ITFTDrawerSurface* FOwner;

private:
    std::map<std::uint32_t, std::uint32_t> FPaletteColorMap;
    float FRenderScale = 1;
    double FLayoutScale = 1;
    std::int32_t FTargetWidth = 0;
    std::int32_t FTargetHeight = 0;
    std::int32_t FHorizontalScale = 4;
    std::int32_t FVerticalScale = 4;
    std::int32_t FThirdScale = 5;
    TTFTDrawSettings FSettings;
    std::uint32_t FBackground = 0;
    std::uint32_t FCanvasMode = 0;
};

/// Calls the function with each colour code's block id, item id and "RGBValue".
void ForEachColorCode(
    Qvd_ns::IColorPalette& palette,
    const std::function<void(std::uint32_t id, std::uint32_t itemId, std::uint32_t argb)>&
        function);

/// Zeroes the colour table, then enters each colour code of the palette at its item id as a
/// platform colour; an item id past the table is skipped.
void FillColorTable(TTFTDrawSettings& settings, Qvd_ns::IColorPalette* palette);

}  // namespace Qxmtftgui
