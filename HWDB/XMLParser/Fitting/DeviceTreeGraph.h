#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

class THWFitter;

/// The file the connection chart is written to, in the working directory.
constexpr char16_t DeviceTreeFileName[] = u"DeviceTree.txt";
/// The outside renderer, looked for in the absolute folders of PATH.
constexpr char16_t DeviceTreeRenderer[] = u"dot";
/// The picture opened after a start of the renderer, whatever the index asked for.
constexpr char16_t DeviceTreePicture[] = u"tree0.svg";
/// How long the renderer is given before the picture is opened.
constexpr std::uint32_t DeviceTreeRenderWaitMs = 3000;

/// The outside steps of the connection chart: writing the graph file, starting the renderer,
/// waiting for it and opening the picture. Tests install one that records the steps.
class IDeviceTreeChartOutput
{
public:
    virtual ~IDeviceTreeChartOutput() = default;
    /// Replaces the file by the text; an exception derived from std::exception on failure.
    virtual void WriteGraph(const Platform::UString& fileName, const Platform::UString& text) = 0;
    /// Starts the renderer with the parameters without waiting for it; the shell's answer,
    /// above 32 when it started.
    virtual std::intptr_t StartRenderer(const Platform::UString& parameters) = 0;
    virtual void Wait(std::uint32_t ms) = 0;
    virtual void OpenPicture(const Platform::UString& fileName) = 0;
};

/// The real steps: the file as CP1252 bytes without byte-order mark, replaced atomically;
/// the renderer and the picture through the platform's shell; a wait that keeps the main
/// thread's queue running and follows the time source.
class TDeviceTreeChartOutput : public IDeviceTreeChartOutput
{
public:
    void WriteGraph(const Platform::UString& fileName, const Platform::UString& text) override;
    std::intptr_t StartRenderer(const Platform::UString& parameters) override;
    void Wait(std::uint32_t ms) override;
    void OpenPicture(const Platform::UString& fileName) override;
};

/// The output the fitters use: the real one unless another is installed.
IDeviceTreeChartOutput& DeviceTreeChartOutput();
/// Installs the output; null goes back to the real one. The caller keeps it alive meanwhile.
void SetDeviceTreeChartOutput(IDeviceTreeChartOutput* output);

/// The graph description of the fitter's traced parts and connections, with their resource
/// values when asked.
Platform::UString BuildDeviceTreeGraph(THWFitter& fitter, bool withResources);

/// The text with `"` and `\` escaped, to be placed between double quotes of the graph: a
/// name from the project or the database cannot end its label and add attributes.
Platform::UString QuoteGraphText(Platform::UStringView text);

}  // namespace Hwinfo_ns
