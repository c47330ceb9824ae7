#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>

namespace Qxmdspinfo_ns {

/// One parameter of a DSP plug-in: a bit field of one of the instance's parameter words, with
/// what an editor needs to show and choose its value.
struct TDSPParamInfo
{
    const char16_t* Name = u"";
    /// Possibly empty.
    const char16_t* Unit = u"";
    /// A format for one floating-point number, followed by the unit as a text argument; null
    /// when the parameter has none.
    const char16_t* Format = nullptr;
    /// 0 and 1 plain numbers, 2 switch, 3 choice, 4 raw bit field (never clamped).
    std::int32_t Kind = 0;
    /// When present, the editor position indexes this list and the field holds its value.
    std::span<const std::int32_t> Values;
    /// When present, the stored value plus the truncated offset indexes this list.
    std::span<const char16_t* const> Texts;
    /// With values or texts, max is the number of positions (min to max - 1); otherwise both
    /// ends are inclusive.
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    /// The shown value is stored value / scale - offset.
    float Offset = 0.0f;
    float Scale = 1.0f;
    /// A position into values when present, otherwise the value itself.
    std::int32_t Default = 0;
    std::int32_t Word = 0;
    std::int32_t Shift = 0;
    /// 1 to 32 bits; a field whose min is negative holds a two's-complement number.
    std::int32_t Width = 1;
    /// When clear, the parameter shows as its plain decimal value without its name.
    bool Shown = true;
};

/// The description of one DSP plug-in: its name, its id and how many parameter words an
/// instance has; a parameter's index is its position in the list.
struct TDSPPlugInfo
{
    const char16_t* Name = u"";
    std::int32_t PluginID = 0;
    std::int32_t NumWords = 0;
    std::span<const TDSPParamInfo> Params;
};

/// The first description of the plug-in id in the compiled-in table, or null.
const TDSPPlugInfo* FindDSPPlugInfo(std::int32_t pluginID);

/// The 61 third-octave frequencies in Hz (22 to 20000) that frequency parameters choose from.
std::span<const std::int32_t> GetDSPFrequencyTable();

/// The index of the parameter that switches the plug-in on and off: its first switch on
/// bit 28 of word 0, the bit every switchable function keeps there; -1 when it has none.
std::int32_t GetDSPOnOffIndex(const TDSPPlugInfo& info);

/// The parameter word of the given number with every parameter of that word at its default.
std::uint32_t GetDSPDefaultParamWord(const TDSPPlugInfo& info, std::int32_t word);

/// The text of a stored value: with values, the list's value at the position when useValues
/// is set (else the number itself) and the unit; with texts, the list's text; a switch "ON"
/// or "OFF"; else the scaled number. A text index outside the list falls through to the
/// number, since stored values come from files. withName puts the name and ": " first.
Platform::UString
FormatDSPParamValue(const TDSPParamInfo& param, std::int32_t value, bool withName, bool useValues);

/// The editor position of a stored value: the nearest entry of the values list (the first of
/// equally near ones, 0 when every entry is 48000 or more away), the value itself for texts,
/// the scaled value for a choice without texts.
std::int32_t DSPParamRawToPosition(const TDSPParamInfo& param, std::int32_t value);

}  // namespace Qxmdspinfo_ns
