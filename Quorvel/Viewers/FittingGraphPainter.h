#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMQVData/Dsp/DSPResource.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Controls {
class TCanvas;
}  // namespace Controls

namespace Quorvel_ns {

/// One processing as the fitting graph draws it.
struct TProcDrawInfo
{
    std::uint32_t Group = 0;
    std::uint32_t Index = 0;
    std::uint32_t DSP = 0;
    Dspfunctions_ns::TDSPResource Start;
    Dspfunctions_ns::TDSPResource Size;
    Dspfunctions_ns::TDSPResource Capacity;
};

/// One DSP module of the graph: its title box and channel bars.
struct TFittingGraphModule
{
    Platform::UString Title;
    std::int32_t DSPCount = 0;
    /// In (0) and out (1).
    std::array<std::int32_t, 2> ChannelsUsed{};
    std::array<std::int32_t, 2> ChannelsCapacity{};
};

/// What the graph shows, copied out of the fitting so the drawing reads no project object.
struct TFittingGraphData
{
    std::vector<TFittingGraphModule> Modules;
    std::vector<TProcDrawInfo> Procs;
    /// Per entry of Procs: selected in the processing list.
    std::vector<bool> Selected;
    std::int32_t DeviceKind = 0;
};

/// Draws the fitting graph: per module a title box and two channel bars, per DSP five shaded
/// resource rows with the processings laid end to end.
class TFittingGraphPainter
{
public:
    static constexpr int FontHeight = 12;
    static constexpr int BarHeight = FontHeight * 12 / 10;
    static constexpr int RowPitch = BarHeight + 1;
    static constexpr int BarLeft = 150;
    static constexpr int WidthReserve = 70;
    static constexpr int ModuleBoxRight = 140;
    static constexpr int LabelLeft = BarLeft + 5;
    static constexpr int EmptyHeight = 20;
    static constexpr int ShadeSteps = 22;
    static constexpr Platform::Ui::TColor EvenColor = 0xF8B084;
    static constexpr Platform::Ui::TColor OddColor = 0x40C440;

    /// The cache is emptied by every Paint; it outlives the painter in the frame's data.
    TFittingGraphPainter(const TFittingGraphData& data,
                         std::map<std::uint32_t, std::int32_t>& rowCache);

    /// The first row of the module (flag 1) or of its DSP n (flag 0).
    std::int32_t GetGraphRow(std::uint32_t group, std::uint32_t dsp, std::uint32_t flag);
    /// The picture's height for the data.
    int ImageHeight();
    /// Draws onto a canvas of the image's size and the given width.
    void Paint(Controls::TCanvas& canvas, int width);

    /// The shading table's index for line k of a bar h lines high.
    static int ShadeIndex(int height, int line);
    /// The colour of line k of a shaded bar.
    static Platform::Ui::TColor ShadeColor(Platform::Ui::TColor color, int line);
    /// The colour of the processing at the list line among the selected ones so far.
    static Platform::Ui::TColor SelectedColor(std::size_t selectedSoFar);

private:
    void ShadedBar(Controls::TCanvas& canvas, int left, int right, int top, Platform::Ui::TColor);
    void PaintSegments(Controls::TCanvas& canvas, double width);
    void PaintModules(Controls::TCanvas& canvas, double width);

    const TFittingGraphData& FData;
    std::map<std::uint32_t, std::int32_t>& FRowCache;
};

}  // namespace Quorvel_ns
