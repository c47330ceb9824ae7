/*
 * Paints a graph of how much of each DSP resource is taken, with one shaded segment per process
 * and resource. Paint() clears the row cache, fills the background, draws the segments and then
 * the module boxes, labels and frames over them. Both passes get their vertical positions from
 * GetGraphRow(), which keeps bars and frames on the same rows; a row times RowPitch gives pixels.
 */
#include "FittingGraphPainter.h"

#include <Components/Controls/Graphics/Canvas.h>

#include <QFont>
#include <QPainter>

#include <cmath>

namespace Quorvel_ns {

using Platform::Ui::TColor;
using Platform::Ui::TRect;

namespace {

// The offsets read the same from both ends, from -100 at the edges to 30 in the middle, which
// gives a bar its rounded look.
constexpr std::array<int, TFittingGraphPainter::ShadeSteps> ShadeOffsets = {
    -100, -55, -35, -15, 0, 10, 17, 22, 26, 29, 30, 30, 29, 26, 23, 17, 10, 0, -15, -35, -55, -100};

// Red sits in the lowest byte: yellow 0x00FFFF has full red and green and no blue.
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clOlive = 0x008080;
constexpr std::array<TColor, 6> SelectedColors = {
    0x2020C8, Platform::Ui::clHighlight, clYellow, clGreen, clPurple, clOlive};

// Two channel rows and a blank one per module, and five resource rows and a blank one per DSP. The
// box height in PaintModules() relies on the same layout.
constexpr int RowsPerModule = 3;
constexpr int RowsPerDSP = 6;
constexpr int ResourceRows = 5;

// The order is shared with both label tables below: entry k is the counter drawn in row k of a DSP
// and named by label k.
constexpr std::array<std::int32_t, ResourceRows> RowCounters = {
    Dspfunctions_ns::TDSPResource::IndexMemCode, Dspfunctions_ns::TDSPResource::IndexMemData,
    Dspfunctions_ns::TDSPResource::IndexMemPlugin, Dspfunctions_ns::TDSPResource::IndexTicks,
    Dspfunctions_ns::TDSPResource::IndexCount};
constexpr std::array<const char16_t*, ResourceRows> HeapLabels = {u"Heap-J", u"Heap-K", u"SD-RAM",
                                                                  u"Ticks", u"Count"};
constexpr std::array<const char16_t*, ResourceRows> MemoryLabels = {u"Code/inst", u"Data/inst",
                                                                    u"PlugIn", u"Ticks", u"Count"};
constexpr std::array<const char16_t*, 2> ChannelLabels = {u"Channels In", u"Channels Out"};
constexpr std::int32_t HeapDeviceKind = 3;

/// The share of the bar width; none for a resource without capacity, whose bar has no length.
bool Scaled(double value, double capacity, double width, double& out)
{
    if (capacity == 0.0)
        return false;
    // A value of 25 out of 100 on a width of 400 gives 100. For zero capacity the function has
    // already returned and out is unchanged.
    out = value * width / capacity;
    return true;
}

}  // namespace

TFittingGraphPainter::TFittingGraphPainter(const TFittingGraphData& data,
                                           std::map<std::uint32_t, std::int32_t>& rowCache)
    : FData(data)
    , FRowCache(rowCache)
{}

// Flag 1 asks for the first row of a module, where its channel rows are; any other flag for the
// first resource row of a DSP. Results are cached, so they hold only as long as the modules keep
// their DSP counts.
std::int32_t
TFittingGraphPainter::GetGraphRow(std::uint32_t group, std::uint32_t dsp, std::uint32_t flag)
{
    // The fields stay apart only while dsp and flag are below 256 and group is below 65536. Group
    // 1, DSP 2, flag 0 gives 0x10200.
    const std::uint32_t key = (group << 16) | (dsp << 8) | flag;
    if (const auto found = FRowCache.find(key); found != FRowCache.end())
        return found->second;
    std::int32_t sum = 0;
    // With modules of two and one DSPs, module 1 starts at row 6 * 2 + 3 = 15 and its first DSP at
    // row 18.
    for (std::uint32_t k = 0; k < group && k < FData.Modules.size(); ++k)
        sum += RowsPerDSP * FData.Modules[k].DSPCount + RowsPerModule;
    if (flag != 1) {
        sum += RowsPerModule;
        const std::int32_t count = group < FData.Modules.size() ? FData.Modules[group].DSPCount : 0;
        // The index stops at the DSP count, so an index equal to the count gives the row just
        // after the last DSP. ImageHeight() uses that as the end of the graph.
        for (std::uint32_t i = 0; i < dsp && static_cast<std::int32_t>(i) < count; ++i)
            sum += RowsPerDSP;
    }
    FRowCache[key] = sum;
    return sum;
}

int TFittingGraphPainter::ImageHeight()
{
    if (FData.Modules.empty())
        return EmptyHeight;
    const auto last = static_cast<std::uint32_t>(FData.Modules.size() - 1);
    // One module with two DSPs takes 3 + 2 * 6 = 15 rows, the blank row at the end included.
    return GetGraphRow(last, static_cast<std::uint32_t>(FData.Modules.back().DSPCount), 0)
           * RowPitch;
}

int TFittingGraphPainter::ShadeIndex(int height, int line)
{
    // The division is done in floating point, so any positive height spreads over the whole table.
    // For lines from 0 to height - 1 the index stays below ShadeSteps.
    return static_cast<int>(std::trunc(static_cast<double>(ShadeSteps) / height * line));
}

TColor TFittingGraphPainter::ShadeColor(TColor color, int line)
{
    const int index = ShadeIndex(BarHeight, line);
    return Platform::Ui::ScaleColorBrightness(color, static_cast<float>(ShadeOffsets[index]));
}

TColor TFittingGraphPainter::SelectedColor(std::size_t selectedSoFar)
{
    // The colours repeat after six: the seventh selected process gets the first one again.
    return SelectedColors[selectedSoFar % SelectedColors.size()];
}

void TFittingGraphPainter::ShadedBar(
    Controls::TCanvas& canvas, int left, int right, int top, TColor color)
{
    for (int k = 0; k < BarHeight; ++k) {
        canvas.SetPen(ShadeColor(color, k));
        canvas.Line(left, top + k, right, top + k);
    }
}

void TFittingGraphPainter::Paint(Controls::TCanvas& canvas, int width)
{
    // Has to come before ImageHeight(), which already looks up rows and would otherwise use those
    // of earlier data.
    FRowCache.clear();
    const int height = ImageHeight();
    QFont font = canvas.Painter().font();
    font.setPixelSize(FontHeight);
    canvas.SetFont(font);
    canvas.SetFontColor(Platform::Ui::clBlack);
    canvas.SetPen(Platform::Ui::clBtnFace);
    canvas.SetBrush(Platform::Ui::clBtnFace);
    canvas.FillRect(TRect{0, 0, width, height});
    const double barWidth = width - WidthReserve;
    PaintSegments(canvas, barWidth);
    PaintModules(canvas, barWidth);
    canvas.SetBrush(Platform::Ui::clBtnFace);
}

void TFittingGraphPainter::PaintSegments(Controls::TCanvas& canvas, double width)
{
    std::size_t selected = 0;
    for (std::size_t n = 0; n < FData.Procs.size(); ++n) {
        const TProcDrawInfo& proc = FData.Procs[n];
        TColor color = n % 2 == 0 ? EvenColor : OddColor;
        // Selected may be shorter than Procs; processes beyond its end count as unselected. The
        // colour follows the order among the selected ones, not the process index.
        if (n < FData.Selected.size() && FData.Selected[n])
            color = SelectedColor(selected++);
        const std::int32_t row = GetGraphRow(proc.Group, proc.Index, 0);
        for (int k = 0; k < ResourceRows; ++k) {
            const std::int32_t counter = RowCounters[k];
            const double capacity = proc.Capacity.Get(counter);
            double start = 0.0;
            double size = 0.0;
            // With capacity 200, start 50, size 100 and a width of 400 the segment runs from
            // BarLeft + 100 to BarLeft + 300. A resource without capacity is skipped, the other
            // rows are still drawn.
            if (!Scaled(proc.Start.Get(counter), capacity, width, start)
                || !Scaled(proc.Size.Get(counter), capacity, width, size))
                continue;
            const double left = BarLeft + start;
            // Both ends are cut to whole pixels only after adding, so rounding losses do not build
            // up along a bar.
            ShadedBar(canvas, static_cast<int>(left), static_cast<int>(left + size),
                      (row + k) * RowPitch, color);
        }
    }
}

void TFittingGraphPainter::PaintModules(Controls::TCanvas& canvas, double width)
{
    const auto& labels = FData.DeviceKind == HeapDeviceKind ? HeapLabels : MemoryLabels;
    const int right = BarLeft + static_cast<int>(width);
    for (std::uint32_t g = 0; g < FData.Modules.size(); ++g) {
        const TFittingGraphModule& module = FData.Modules[g];
        const std::int32_t first = GetGraphRow(g, 0, 1);
        const int b = first * RowPitch;
        const int n = module.DSPCount;
        canvas.SetPen(Platform::Ui::clSilver);
        canvas.SetBrush(Platform::Ui::clSilver);
        // For two DSPs the box is 3 + 10 + 1 = 14 rows high. The next module starts 15 rows down,
        // which leaves one row between the boxes.
        canvas.FillRect(TRect{0, b, ModuleBoxRight, b + (3 + 5 * n + (n - 1)) * RowPitch});
        canvas.SetClipRect(TRect{5, b + 5, ModuleBoxRight, b + 5 + RowPitch});
        canvas.TextOut(5, b + 5, module.Title);
        // The clip keeps a long title inside its box and has to go before the rows further down
        // are drawn.
        canvas.ClearClip();
        for (int c = 0; c < 2; ++c) {
            double used = 0.0;
            // Without channel capacity there is no bar, but the label and the empty frame below
            // are drawn all the same.
            if (Scaled(module.ChannelsUsed[c], module.ChannelsCapacity[c], width, used))
                ShadedBar(canvas, BarLeft, BarLeft + static_cast<int>(used), (first + c) * RowPitch,
                          EvenColor);
        }
        canvas.SetBrushClear();
        canvas.SetPen(Platform::Ui::clSilver);
        for (int c = 0; c < 2; ++c) {
            const int top = (first + c) * RowPitch;
            canvas.TextOut(LabelLeft, top, ChannelLabels[c]);
            canvas.FrameRect(TRect{BarLeft, top, right, top + BarHeight});
        }
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < ResourceRows; ++k) {
                // The same lookup with flag 0 as in PaintSegments(), so each frame encloses the
                // segments of its DSP and resource.
                const int top = (GetGraphRow(g, static_cast<std::uint32_t>(i), 0) + k) * RowPitch;
                canvas.TextOut(LabelLeft, top, labels[k]);
                canvas.FrameRect(TRect{BarLeft, top, right, top + BarHeight});
            }
        }
    }
}

}  // namespace Quorvel_ns
