#include <QXMUtil/Log/LogSettings.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TLogEndSwitch;
using Qxminfo_ns::TLogRegistryValues;
using Qxminfo_ns::TLogSettings;

namespace {

// A fixed environment: "%MASK%" is 0x2005, "%HUGE%" expands past the argument limit.
std::optional<UString> FakeExpand(Platform::UStringView argument)
{
    UString text(argument);
    if (text.find(u"%HUGE%") != UString::npos)
        return std::nullopt;
    if (const auto at = text.find(u"%MASK%"); at != UString::npos)
        text.replace(at, 6, u"0x2005");
    return text;
}

TLogSettings Parse(std::initializer_list<UString> arguments)
{
    const std::vector<UString> list(arguments);
    return Qxminfo_ns::ParseLogArguments(list, FakeExpand);
}

}  // namespace

TEST(LogSettingsTest, CommandLineGivesFilterDepthBaseNameAndSwitches)
{
    struct TCase
    {
        std::initializer_list<UString> Arguments;
        std::uint32_t Filter;
        std::int32_t Depth;
        const char16_t* BaseName;
        TLogEndSwitch EndSwitch;
        bool Console;
    };
    const TCase cases[] = {
        {{}, 0, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-debug:0x104"}, 0x104, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-debug:$2004"}, 0x2004, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-debug:260"}, 260, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-debug:junk"}, 0, 50, u"", TLogEndSwitch::esNone, false},
        // The value is taken after the option's length from the argument's start.
        {{u"xx-debug:0x104"}, 0, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-file:my log.txt"}, 0x100, 50, u"my_log_txt", TLogEndSwitch::esNone, false},
        // "-file:" adds to the filter, a later "-debug:" replaces it.
        {{u"-debug:0x200", u"-file:run"}, 0x300, 50, u"run", TLogEndSwitch::esNone, false},
        {{u"-file:run", u"-debug:0x200"}, 0x200, 50, u"run", TLogEndSwitch::esNone, false},
        {{u"-debug:%MASK%"}, 0x2005, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-debug:0x104", u"-debug:%HUGE%"}, 0x104, 50, u"", TLogEndSwitch::esNone, false},
        {{u"-csdepth:300"}, 0, 255, u"", TLogEndSwitch::esNone, false},
        {{u"-csdepth:256"}, 0, 255, u"", TLogEndSwitch::esNone, false},
        {{u"-csdepth:255"}, 0, 255, u"", TLogEndSwitch::esNone, false},
        {{u"-csdepth:7"}, 0, 7, u"", TLogEndSwitch::esNone, false},
        // Nothing after "-debughelp" is read, not even "version".
        {{u"-debughelp", u"-debug:0x104", u"-version"},
         0,
         50,
         u"",
         TLogEndSwitch::esDebugHelp,
         false},
        {{u"-debug:0x104", u"/VERSION"}, 0x104, 50, u"", TLogEndSwitch::esVersion, false},
        {{u"-Console", u"-version"}, 0, 50, u"", TLogEndSwitch::esVersion, true},
        {{u"-version", u"-console"}, 0, 50, u"", TLogEndSwitch::esVersion, false},
        {{u"/console"}, 0, 50, u"", TLogEndSwitch::esNone, true},
        {{u"--console"}, 0, 50, u"", TLogEndSwitch::esNone, false},
    };
    for (const TCase& c : cases) {
        std::string trace;
        for (const UString& argument : c.Arguments)
            trace += Platform::UStringToUtf8(argument) + " ";
        SCOPED_TRACE(trace);
        const TLogSettings settings = Parse(c.Arguments);
        EXPECT_EQ(settings.MsgFilter, c.Filter);
        EXPECT_EQ(settings.MaxTracedDepth, c.Depth);
        EXPECT_EQ(settings.LogBaseName, c.BaseName);
        EXPECT_EQ(settings.EndSwitch, c.EndSwitch);
        EXPECT_EQ(settings.Console, c.Console);
    }
}

TEST(LogSettingsTest, RegistryValuesReplaceWhatTheyHold)
{
    struct TCase
    {
        TLogRegistryValues Values;
        std::uint32_t Filter;
        const char16_t* BaseName;
    };
    const TCase cases[] = {
        {{0, u""}, 0x104, u"cmd"},
        {{0x2005, u""}, 0x2005, u"cmd"},
        {{0, u"fromreg"}, 0x104, u"fromreg"},
        // Filtered like "-file:": no setting reaches outside the log folder.
        {{0x8004, u"../logs/run 1"}, 0x8004, u"___logs_run_1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Values.DebugFileName));
        TLogSettings settings = Parse({u"-debug:0x104", u"-file:cmd"});
        settings.MsgFilter = 0x104;
        Qxminfo_ns::ApplyLogRegistryValues(settings, c.Values);
        EXPECT_EQ(settings.MsgFilter, c.Filter);
        EXPECT_EQ(settings.LogBaseName, c.BaseName);
    }
}
