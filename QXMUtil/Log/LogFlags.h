#pragma once

// The words of a trace line's flags: a level in bits 0 to 3 and category bits from bit 8 on.
// A line carries one level and any number of categories, e.g. LogMessageGenerator |
// LogLevelError. The numbers are what "-debug:" masks and stored settings name, so they never
// change.

#include <cstdint>

namespace Qxminfo_ns {

/// Levels. 0 passes whenever a category matches; the header and footer use it.
constexpr std::uint32_t LogLevelCommon = 0;
constexpr std::uint32_t LogLevelCritical = 1;
constexpr std::uint32_t LogLevelError = 2;
constexpr std::uint32_t LogLevelWarning = 3;
constexpr std::uint32_t LogLevelInfo = 4;
constexpr std::uint32_t LogLevelDebug = 5;
/// "all messages" in the usage text.
constexpr std::uint32_t LogLevelAll = 6;
constexpr std::uint32_t LogLevelMask = 0xF;

/// Categories, as the usage text lists them; the general one is set with "-file:".
constexpr std::uint32_t LogGeneral = 0x100;
constexpr std::uint32_t LogCallStack = 0x200;
constexpr std::uint32_t LogControlsPaint = 0x400;
constexpr std::uint32_t LogControlsSelection = 0x800;
constexpr std::uint32_t LogDataTypeCast = 0x1000;
/// In practice the general debug category of the data layers.
constexpr std::uint32_t LogMessageGenerator = 0x2000;
constexpr std::uint32_t LogDeviceTranslator = 0x4000;
constexpr std::uint32_t LogCommunication = 0x8000;
constexpr std::uint32_t LogThreads = 0x10000;
constexpr std::uint32_t LogGui = 0x20000;
constexpr std::uint32_t LogPlugins = 0x40000;
constexpr std::uint32_t LogPluginDevices = 0x80000;
constexpr std::uint32_t LogScripts = 0x100000;
constexpr std::uint32_t LogSnmp = 0x200000;
constexpr std::uint32_t LogProfiling = 0x400000;
constexpr std::uint32_t LogPrinting = 0x800000;
constexpr std::uint32_t LogFitter = 0x1000000;
constexpr std::uint32_t LogHwdbDetail = 0x8000000;
/// The "Get:" and "Set:" lines of expression evaluation share the bit of the hardware
/// database's detail lines.
constexpr std::uint32_t LogExpressions = 0x8000000;
constexpr std::uint32_t LogUndo = 0x10000000;
constexpr std::uint32_t LogItemIds = 0x20000000;
/// Every category bit.
constexpr std::uint32_t LogCategoryMask = 0xFFFFFFF0;

}  // namespace Qxminfo_ns
