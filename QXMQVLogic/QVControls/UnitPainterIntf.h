#pragma once

#include <Platform/Ui/ColorValues.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The unit painter as the core sees it: which item kinds may be selected, which paint modes
/// are offered and switched on, the colours of commands carrying a flag, and whether the user
/// edits. The widget implements it.
class IQXMUnitPainter
{
public:
    virtual ~IQXMUnitPainter() = default;

    /// Bits: 1 unit, 2 key, 4 display, 8 encoder.
    virtual void SetSelectableTypes(std::uint32_t kinds) = 0;
    virtual void SetEnabledPainterModes(std::uint32_t modes) = 0;
    virtual void SetActivePainterModes(std::uint32_t modes) = 0;
    virtual std::uint32_t GetActivePainterModes() const = 0;
    /// The colours of the paint commands that carry the flag.
    virtual void SetCmdFlagBrushColor(std::uint32_t flag, Platform::Ui::TColor color) = 0;
    virtual void SetCmdFlagPenColor(std::uint32_t flag, Platform::Ui::TColor color) = 0;
    virtual void SetEditmode(std::uint32_t mode) = 0;
    /// The number of the custom formatter of the colour pair, made when none has them.
    virtual std::int32_t SetFormatter(std::uint32_t penColor, std::uint32_t brushColor) = 0;
    /// No command keeps a colour a selector gave it.
    virtual void ResetPCmdFmtrSelectors() = 0;
    /// The drawing as large as the control allows, in its middle; true when the view changed.
    virtual bool FitAndCenterView() = 0;
    virtual bool GetFitToView() const = 0;
};

/// The visualizer that drives a unit painter for a controller.
class IQXMUnitPainterVisualizer
{
public:
    virtual ~IQXMUnitPainterVisualizer() = default;

    /// Null while the visualizer has no painter.
    virtual IQXMUnitPainter* GetPainter() = 0;
};

}  // namespace Qvlogic_ns
