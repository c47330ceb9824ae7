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
    virtual void SetSelectableTypes(std::int32_t kinds) = 0;
    virtual void SetEnabledPainterModes(std::int32_t modes) = 0;
    virtual void SetActivePainterModes(std::int32_t modes) = 0;
    virtual std::int32_t GetActivePainterModes() const = 0;
    /// The colours of the paint commands that carry the flag.
    virtual void SetCmdFlagBrushColor(std::uint32_t flag, Platform::Ui::TColor color) = 0;
    virtual void SetCmdFlagPenColor(std::uint32_t flag, Platform::Ui::TColor color) = 0;
    virtual void SetEditmode(std::int32_t mode) = 0;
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
