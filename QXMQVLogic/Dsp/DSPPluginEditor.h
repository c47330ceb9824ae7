#pragma once

#include <cstdint>

namespace Qvlogic_ns {

/// What the DSP plug-in configuration frame asks of the list whose selected elements it
/// edits: the bus count its bus editors show, and writing or resetting the selection's
/// parameters.
class IQXMDSPPluginEditor
{
public:
    virtual ~IQXMDSPPluginEditor() = default;

    /// The number of buses that bus-selection parameters offer.
    virtual std::uint32_t GetMaxBuses() = 0;
    /// Writes the value into the parameter of every selected element; only the low 8 bits
    /// of the index count. True when anything changed.
    virtual bool SetParameter(std::uint32_t index, std::int32_t value) = 0;
    /// Brings the selected elements back to the firmware defaults; true when anything
    /// changed.
    virtual bool ResetToDefault() = 0;
};

}  // namespace Qvlogic_ns
