#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class TLogicID;

// The bits of a source pattern.
constexpr std::uint32_t PatternRefused = 0x001;
/// System functions 10 to 16.
constexpr std::uint32_t PatternGenericLogic = 0x002;
constexpr std::uint32_t PatternGlobalLogic = 0x004;
constexpr std::uint32_t PatternMixerFct = 0x008;
constexpr std::uint32_t PatternSL = 0x020;
/// System functions 0 to 2.
constexpr std::uint32_t PatternPulse = 0x040;
/// The providing device sends logics to others.
constexpr std::uint32_t PatternExchange = 0x080;
constexpr std::uint32_t PatternFaderChOff = 0x100;

// The bits of a target record, named in its key.
constexpr std::uint32_t TargetGenericAccept = 0x001;
constexpr std::uint32_t TargetGlobalLogic = 0x002;
constexpr std::uint32_t TargetSnapshotLogic = 0x004;
constexpr std::uint32_t TargetLogicExchange = 0x040;
constexpr std::uint32_t TargetGenericLogic = 0x080;
constexpr std::uint32_t TargetFaderChOff = 0x100;

/// How the logic-source picker classifies one source. In a pattern the bits mean: 0x001
/// refused ("!"), 0x002 a generic logic, 0x004 a global logic, 0x008 a mixer function, 0x020
/// the "SL" mark, 0x040 a pulse, 0x080 the device sends logics to others ("X"), 0x100 a
/// fader-channel-off source.
struct TLogicSourcePattern
{
    std::uint32_t Flags = 0;
    /// The pattern key.
    Platform::UString Text;
    std::uint8_t SourceType = 0;
    /// The range offset (types 9, 10) or the address (type 24); else 0.
    std::uint32_t Code = 0;
    /// The providing device's number; 0 without device.
    std::uint16_t DeviceNumber = 0;
    /// The providing device's global-logic limit for sending; 0 without device.
    std::uint16_t SendLimit = 0;

    /// Fills the pattern from the source id.
    static void Build(TLogicSourcePattern& pattern, const TLogicID& id);
};

/// How the picker classifies a place that takes a logic id.
struct TLogicTargetInfo
{
    std::uint32_t Flags = 0;
    /// The owner's device number; left 0 when the caller skips it.
    std::uint16_t DeviceNumber = 0;
    /// The 16-bit id of the global logic the place belongs to.
    std::uint16_t GlobalLogicID = 0;
    /// The owner device's global-logic limit.
    std::uint16_t GlobalLogicLimit = 0;
    /// Bit 0 keeps combined logics 3 and 4 from the place.
    std::uint32_t DeviceFlags = 0;
};

/// Fills the record for the place of the destination id.
void BuildLogicTargetInfo(TLogicTargetInfo& info, const TLogicID& destination, bool skipDevice);
/// Whether the picker offers a source of the pattern to the place of the record.
bool MatchLogicSource(const TLogicSourcePattern& pattern, const TLogicTargetInfo& target);
/// The text that names the record; equal records give equal texts.
Platform::UString LogicTargetKey(const TLogicTargetInfo& target);

}  // namespace Qvd_ns
