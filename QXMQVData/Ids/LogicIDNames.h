#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>

namespace Qvd_ns {

// The logic source types: the kinds of the providing logic ranges.
constexpr std::uint32_t LogicSourceUnassigned = 0;
constexpr std::uint32_t LogicSourceKey = 1;
constexpr std::uint32_t LogicSourceGPI = 2;
constexpr std::uint32_t LogicSourceFSCh = 3;
constexpr std::uint32_t LogicSourceFFCh = 4;
constexpr std::uint32_t LogicSourcePFLCh = 5;
constexpr std::uint32_t LogicSourcePFLFader = 7;
constexpr std::uint32_t LogicSourceFFFader = 8;
constexpr std::uint32_t LogicSourceSysFct = 9;
constexpr std::uint32_t LogicSourceMxFct = 10;
constexpr std::uint32_t LogicSourceCFPrep = 14;
constexpr std::uint32_t LogicSourceCFOutSel = 17;
constexpr std::uint32_t LogicSourceRotSelSource = 18;
constexpr std::uint32_t LogicSourceFSFader = 19;
constexpr std::uint32_t LogicSourceTBSrc = 20;
constexpr std::uint32_t LogicSourceTBDest = 21;
constexpr std::uint32_t LogicSourceGRSub = 22;
constexpr std::uint32_t LogicSourceFF2Ch = 23;
constexpr std::uint32_t LogicSourceGL = 24;
constexpr std::uint32_t LogicSourceFaderChOff = 25;
constexpr std::uint32_t LogicSourceGPI2 = 27;
constexpr std::uint32_t LogicSourceState = 29;
constexpr std::uint32_t LogicSourceUnknown = 30;
/// The names stop here: 31 is an assigned id without range.
constexpr std::uint32_t LogicSourceTypeCount = 31;

/// The short name of a source type ("SL " ends in a blank); empty from 31 on.
Platform::UStringView LogicSourceTypeName(std::uint32_t type);
/// "On", "Off", "Raising", "Falling" for the flanks 0 to 3.
Platform::UStringView FlankName(std::uint32_t flank);

/// A system function of a device or a mixer function of a virtual mixer: the offset of its
/// range and its name.
struct TLogicFunctionEntry
{
    std::uint32_t Offset;
    const char16_t* Name;
};

/// The 28 system functions in table order (the entry of offset 20 stands before 19).
std::span<const TLogicFunctionEntry> SystemFunctions();
/// The 18 mixer functions; an entry's position is its index.
std::span<const TLogicFunctionEntry> MixerFunctions();

/// The system functions that report MADI errors, and the one of a slave's power fail: offered
/// as sources they would let a device react to a state another device cannot see.
constexpr std::uint32_t SysFctMadiErrorFirst = 6;
constexpr std::uint32_t SysFctMadiErrorLast = 9;
constexpr std::uint32_t SysFctPowerFailSlave = 22;
/// The fader-start and PFL functions, meant for TFT controls and the keys on TFT views.
constexpr std::uint32_t SysFctGenericFirst = 10;
constexpr std::uint32_t SysFctGenericLast = 16;
/// The mixer functions of combined logics 3 and 4, kept from devices of wizard type 1.
constexpr std::uint32_t MxFctWizardReservedFirst = 12;
constexpr std::uint32_t MxFctWizardReservedLast = 13;

}  // namespace Qvd_ns
