/*
 * Rewrites the trigger table inside a Lua device script and maps names between the table's item
 * keys and the trigger properties. Generation finds the marker, measures the brace block behind
 * it, builds a new table from the records and swaps it in as its one change to the script, so a
 * failed run leaves the text alone. Since the block is measured by counting braces, comment texts
 * are escaped until they contain none.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Logic/LuaTriggerTable.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

struct TLuaKeyRow
{
    const char16_t* Key;
    const char16_t* Property;
};

// Both name lookups scan these rows, so a new row serves both directions.
constexpr TLuaKeyRow LuaKeyTable[] = {
    {u"id", u"LogicID"},
    {u"func", u"Function"},
    {u"comment", u"Comment"},
    {u"param", u"Param"},
};

constexpr UStringView TriggerMarker = u"TRIGGER=";

bool SameTextIgnoringCase(UStringView a, UStringView b)
{
    return Platform::UpperCase(a) == Platform::UpperCase(b);
}

// A fixed, locale-free form, so that generated scripts compare alike on every machine.
UString GeneratedAtText()
{
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    return Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                            now.Hour, now.Minute, now.Second);
}

// Where the block that starts at start ends: one past its closing brace, 0 without one.
std::size_t BlockEnd(UStringView script, std::size_t start)
{
    // Braces count wherever they stand, in strings and Lua comments too. From start 0, "{a={1}}"
    // passes depths 1, 2, 1 and 0 and ends at 7, while "{a={1}" never gets back to 0. A block that
    // is found ends at 2 or later, so 0 is free to mean failure.
    int depth = 0;
    bool opened = false;
    for (std::size_t i = start; i < script.size(); ++i) {
        if (script[i] == u'{') {
            ++depth;
            opened = opened || depth > 0;
        } else if (script[i] == u'}') {
            --depth;
            if (opened && depth == 0)
                return i + 1;
        }
    }
    return 0;
}

}  // namespace

UString LuaKeyToPropertyName(UStringView key)
{
    for (const TLuaKeyRow& row : LuaKeyTable)
        if (SameTextIgnoringCase(key, row.Key))
            return row.Property;
    return {};
}

UString PropertyNameToLuaKey(UStringView name)
{
    for (const TLuaKeyRow& row : LuaKeyTable)
        if (SameTextIgnoringCase(name, row.Property))
            return row.Key;
    return {};
}

UString LuaCommentLiteral(UStringView comment)
{
    UString literal = u"\"";
    for (const char16_t c : comment) {
        switch (c) {
        case u'\\':
            literal += u"\\\\";
            break;
        case u'"':
            literal += u"\\\"";
            break;
        case u'\n':
            literal += u"\\n";
            break;
        case u'\r':
            literal += u"\\r";
            break;
        case u'\t':
            literal += u"\\t";
            break;
        // Lua reads the digits after a backslash as a decimal character code: 123 is the opening
        // brace and 125, below, the closing one.
        case u'{':
            literal += u"\\123";
            break;
        case u'}':
            literal += u"\\125";
            break;
        default:
            // Three digits, so that a digit after the escape cannot join it.
            if (c < 0x20 || c == 0x7F)
                literal += Platform::Format(u"\\%03d", static_cast<int>(c));
            else
                literal += c;
        }
    }
    literal += u'"';
    return literal;
}

bool GenerateTriggerTable(const std::vector<TLuaTriggerRecord>& triggers, UString& script)
{
    UString upper = Platform::UpperCase(script);
    // The marker's position must name the same place in the script itself.
    if (upper.size() != script.size())
        upper = Platform::UpperCaseAscii(script);
    // The equals sign must follow directly: "Trigger={" matches, while "Trigger = {" counts as a
    // script without a marker.
    const std::size_t marker = upper.find(TriggerMarker);
    if (marker == UString::npos)
        return true;
    const std::size_t start = marker + TriggerMarker.size();
    // In "x TRIGGER={ }" marker is 2, start 10 and end 13, so the three characters "{ }" are
    // replaced.
    const std::size_t end = BlockEnd(script, start);
    if (end == 0) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"LUA Trigger Table not generated: no table in braces follows "
                               u"\"TRIGGER=\" at position %d",
                               static_cast<int>(marker));
        return false;
    }
    UString table = Platform::Format(u"{\n\t-- table generated at %s\n", GeneratedAtText());
    for (const TLuaTriggerRecord& trigger : triggers) {
        // Function and Param go in unquoted, as Lua source. LogicID 18 with function f and comment
        // "a{b" gives {id=0x00000012, func=f, comment="a\123b"}; Lua accepts the comma after the
        // last item as well.
        table += Platform::Format(u"\t{id=0x%08X, func=%s", trigger.LogicID, trigger.Function);
        if (!trigger.Param.empty())
            table += Platform::Format(u", param=%s", trigger.Param);
        if (!trigger.Comment.empty())
            table += u", comment=" + LuaCommentLiteral(trigger.Comment);
        table += u"},\n";
    }
    table += u"}";
    script.replace(start, end - start, table);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"Generated LUA Trigger Table: %s", table);
    return true;
}

}  // namespace Qvd_ns
