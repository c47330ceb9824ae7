#include "LogSettings.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMUtil/Log/LogFileName.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Settings/Options.h>

#include <exception>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t MaxExpandedArgument = 512;

// Decimal, or hexadecimal after "0x" or "$"; anything else counts as 0.
std::uint32_t ArgumentNumber(UStringView text)
{
    return static_cast<std::uint32_t>(Platform::StrToIntDef(text, 0));
}

bool IsSwitch(UStringView argument, UStringView name)
{
    if (argument.size() != name.size() + 1 || (argument[0] != u'-' && argument[0] != u'/'))
        return false;
    return Platform::UpperCase(argument.substr(1)) == Platform::UpperCase(name);
}

// False when the argument ends the reading of the command line.
bool ApplyArgument(TLogSettings& settings, UStringView argument)
{
    // The first option found anywhere in the argument decides; its value starts right after
    // the option's length from the argument's start.
    if (argument.find(u"-debug:") != UStringView::npos) {
        settings.MsgFilter = ArgumentNumber(argument.substr(7));
    } else if (argument.find(u"-debughelp") != UStringView::npos) {
        settings.EndSwitch = TLogEndSwitch::esDebugHelp;
        return false;
    } else if (argument.find(u"-csdepth:") != UStringView::npos) {
        settings.MaxTracedDepth = static_cast<std::int32_t>(ArgumentNumber(argument.substr(9)));
    } else if (argument.find(u"-file:") != UStringView::npos) {
        settings.LogBaseName = FilterLogFileName(argument.substr(6));
        settings.MsgFilter |= LogGeneral;
    }
    return true;
}

void ApplyConsoleSwitches(TLogSettings& settings, std::span<const UString> arguments)
{
    for (const UString& argument : arguments) {
        if (IsSwitch(argument, u"version")) {
            settings.EndSwitch = TLogEndSwitch::esVersion;
            return;
        }
        if (IsSwitch(argument, u"console"))
            settings.Console = true;
    }
}

}  // namespace

TLogSettings ParseLogArguments(std::span<const UString> arguments,
                               const TLogArgumentExpander& expand)
{
    TLogSettings settings;
    for (const UString& argument : arguments) {
        const std::optional<UString> expanded = expand(argument);
        if (expanded && !ApplyArgument(settings, *expanded))
            break;
    }
    // The usage promises depths 1 to 255: a larger number means as deep as possible, where
    // cutting it to eight bits would turn 256 into 0 and call tracing off.
    if (settings.MaxTracedDepth > 0xFF)
        settings.MaxTracedDepth = 0xFF;
    else
        settings.MaxTracedDepth &= 0xFF;
    if (settings.EndSwitch == TLogEndSwitch::esNone)
        ApplyConsoleSwitches(settings, arguments);
    return settings;
}

void ApplyLogRegistryValues(TLogSettings& settings, const TLogRegistryValues& values)
{
    if (values.DebugLevel != 0)
        settings.MsgFilter = static_cast<std::uint32_t>(values.DebugLevel);
    if (!values.DebugFileName.empty())
        settings.LogBaseName = FilterLogFileName(values.DebugFileName);
}

std::optional<UString> ExpandLogArgument(UStringView argument)
{
    UString expanded;
    const std::uint32_t needed = Platform::ExpandEnvironmentStrings(argument, expanded);
    if (needed == 0 || needed > MaxExpandedArgument)
        return std::nullopt;
    return expanded;
}

std::optional<TLogRegistryValues> ReadLogRegistryValues(UString name)
{
    using Qxmutil_ns::TQXMOptions;
    try {
        const bool machineKey = TQXMOptions::KeyExists(name, Qxmutil_ns::OptionsLocalMachine);
        if (!machineKey && !TQXMOptions::KeyExists(name, Qxmutil_ns::OptionsCurrentUser))
            name = Platform::ExtractFileBaseName(Platform::GetModuleFileName());
        UString subKey;
        if (Platform::UpperCase(name).find(u"SNMP") != UString::npos) {
            name = u"QXMOS";
            subKey = u"SNMP";
        }
        const std::int32_t root = TQXMOptions::KeyExists(name, Qxmutil_ns::OptionsLocalMachine)
                                      ? Qxmutil_ns::OptionsLocalMachine
                                      : Qxmutil_ns::OptionsCurrentUser;
        if (!TQXMOptions::KeyExists(name, root))
            return std::nullopt;
        TQXMOptions options(root, name, subKey);
        TLogRegistryValues values;
        values.DebugLevel = options.GetInt(u"debuglevel");
        values.DebugFileName = options.GetString(u"debugfilename");
        return values;
    } catch (const std::exception& error) {
        Platform::OutputDebugString(
            Platform::Format(u"InitByRegistry - !!! Exception !!!!. MSG(%s)",
                             Platform::Utf8ToUString(error.what())));
    } catch (...) {
        Platform::OutputDebugString(u"InitByRegistry - !!! UnKnown Exception !!!!.");
    }
    return std::nullopt;
}

}  // namespace Qxminfo_ns
