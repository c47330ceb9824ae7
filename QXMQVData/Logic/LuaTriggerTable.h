#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

/// A trigger of a device script as its table in the script holds it: a logic id, the Lua
/// function it calls, a parameter (Lua source) and a comment.
struct TLuaTriggerRecord
{
    std::uint32_t LogicID = 0;
    Platform::UString Function;
    Platform::UString Param;
    Platform::UString Comment;
};

/// The trigger's property that a key of a table item names, matched without regard to case
/// ("id" -> "LogicID", "func" -> "Function", "comment" -> "Comment", "param" -> "Param");
/// empty for any other key.
Platform::UString LuaKeyToPropertyName(Platform::UStringView key);
/// The table key of a trigger property, matched without regard to case; empty for any other.
Platform::UString PropertyNameToLuaKey(Platform::UStringView name);

/// The comment as a Lua string literal that reads back as the same text and holds no brace,
/// so that the brace scan of the next generation stays balanced.
Platform::UString LuaCommentLiteral(Platform::UStringView comment);

/// Replaces the table after the first "TRIGGER=" (found without regard to case) with a table
/// of the triggers, headed by the line "-- table generated at yyyy-mm-dd hh:nn:ss" (local
/// time). True also when the script has no marker (then unchanged); false, with the script
/// unchanged and a line logged, when no balanced brace block follows the marker.
bool GenerateTriggerTable(const std::vector<TLuaTriggerRecord>& triggers,
                          Platform::UString& script);

}  // namespace Qvd_ns
