#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace Qxminfo_ns {

/// A switch that ends the program once its output is given.
enum class TLogEndSwitch : std::uint8_t
{
    esNone,
    esDebugHelp,  // "-debughelp": the usage text; later arguments are not read
    esVersion     // "version": the version data and the build table
};

/// What the command line, the environment and the registry make of the trace log.
struct TLogSettings
{
    std::uint32_t MsgFilter = 0;
    std::int32_t MaxTracedDepth = 50;  // "-csdepth:", at most 255
    Platform::UString LogBaseName;     // empty: no log file
    TLogEndSwitch EndSwitch = TLogEndSwitch::esNone;
    bool Console = false;  // "console" before any "version": the version data, then go on
};

/// The trace log's values under "Software\QXM\<name>": "debuglevel" and "debugfilename".
struct TLogRegistryValues
{
    std::int32_t DebugLevel = 0;
    Platform::UString DebugFileName;
};

/// Expands the environment references of one argument; nullopt when the argument is to be
/// ignored (the expansion failed or needs more than 512 characters).
using TLogArgumentExpander = std::function<std::optional<Platform::UString>(Platform::UStringView)>;

/// The settings of the arguments after the program path, each expanded first. The first of
/// "-debug:", "-debughelp", "-csdepth:", "-file:" found anywhere in an argument decides; a
/// later "-debug:" replaces the whole filter, "-file:" adds the general category, and
/// "-debughelp" ends the reading. "version" and "console" ("-" or "/", any case, unexpanded)
/// are read unless "-debughelp" was given. No side effects.
TLogSettings ParseLogArguments(std::span<const Platform::UString> arguments,
                               const TLogArgumentExpander& expand);

/// A non-zero level replaces the filter; a non-empty file name replaces the base name,
/// filtered like "-file:" so a setting never reaches outside the log folder.
void ApplyLogRegistryValues(TLogSettings& settings, const TLogRegistryValues& values);

/// The expander of the program: the process environment, 512 characters at most.
std::optional<Platform::UString> ExpandLogArgument(Platform::UStringView argument);

/// Reads the values from "Software\QXM\<name>" (HKEY_LOCAL_MACHINE when the key is there,
/// else HKEY_CURRENT_USER; the program's name when neither has it; a name with "SNMP" reads
/// "QXMOS\SNMP"). Nullopt when no key holds them; errors go to the debugger output.
std::optional<TLogRegistryValues> ReadLogRegistryValues(Platform::UString name);

}  // namespace Qxminfo_ns
