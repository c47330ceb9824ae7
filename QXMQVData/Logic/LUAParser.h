#pragma once

#include <LuaEnv/LuaExecEnv.h>
#include <LuaEnv/LuaTables.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvd_ns {

/// One pair of an item of the table "trigger": the trigger property its key names and the
/// value as the script gave it.
struct TLuaTriggerPair
{
    enum class TKind : std::uint8_t
    {
        Number,
        Text,
        Function
    };

    Platform::UString Property;
    TKind Kind = TKind::Text;
    bool IsInteger = false;
    std::int64_t Integer = 0;
    /// A number's text form, the string, or the function's global name ("function() {}" for
    /// a function that is no global).
    Platform::UString Text;
};

/// The pairs of one item, in the interpreter's order.
using TLuaTriggerItem = std::vector<TLuaTriggerPair>;

/// The triggers a script may define: no device database names a limit of its own.
constexpr std::uint32_t DefaultTriggerLimit = 4096;
/// The keys a trigger may hold; it uses four.
constexpr std::uint32_t MaxTriggerKeys = 64;
/// The characters a trigger's texts hold.
constexpr std::size_t MaxTriggerTextLength = 127;

/// Runs a script once and collects the items of its global table "trigger" as plain records:
/// the worker thread never touches project objects, so a run left to end on its own after its
/// grace period cannot write into a project the caller has moved on with. A table of more
/// than triggerLimit items, or an item of more than MaxTriggerKeys keys, is refused before
/// anything of it is collected.
class TLUAParser : public Luaenv_ns::TLUAExecEnv
{
public:
    /// The script as 8-bit text in the code page the interpreter reads.
    TLUAParser(const std::string& script, std::uint32_t triggerLimit);

    /// What the last run collected; empty when it did not finish or the table was refused.
    const std::vector<TLuaTriggerItem>& Items() const { return FItems; }
    /// Why the table was refused; empty when it was not.
    const std::string& Refusal() const { return FRefusal; }

protected:
    void OnAfterRun(Luaenv_ns::TLuaState& state) override;

private:
    std::uint32_t FTriggerLimit;
    std::vector<TLuaTriggerItem> FItems;
    std::string FRefusal;
};

/// Counts the items of the walked table that are tables and the keys of each, and ends the
/// walk (as std::length_error) at the first count over its bound, with the refusal's text.
class TItemCounter : public Luaenv_ns::TOnIterateItem
{
public:
    TItemCounter(Luaenv_ns::TLuaState& state, std::uint32_t limit);

    void OnItem(int index) override;
    const std::string& Refusal() const { return FRefusal; }

private:
    std::uint32_t FLimit;
    std::uint32_t FItems = 0;
    std::string FRefusal;
};

/// Appends one item per value of the walked table that is a table itself.
class TItemBuilder : public Luaenv_ns::TOnIterateItem
{
public:
    TItemBuilder(Luaenv_ns::TLuaState& state,
                 std::vector<TLuaTriggerItem>& items,
                 const Luaenv_ns::TFunctionNameMap& functions);

    void OnItem(int index) override;

private:
    std::vector<TLuaTriggerItem>& FItems;
    const Luaenv_ns::TFunctionNameMap& FFunctions;
};

/// Collects the pairs of one item whose key is a string naming a trigger property and whose
/// value is a number, a string or a function: of a text property the last one only, of the
/// logic id each number.
class TItemFiller : public Luaenv_ns::TOnIterateItem
{
public:
    TItemFiller(Luaenv_ns::TLuaState& state,
                TLuaTriggerItem& item,
                const Luaenv_ns::TFunctionNameMap& functions);

    void OnItem(int index) override;

private:
    TLuaTriggerItem& FItem;
    const Luaenv_ns::TFunctionNameMap& FFunctions;
};

/// Runs the script (converted to CP1252; what it cannot hold becomes "?") with a time-out of
/// 1000 ms and answers whether the run's result was 0 and its table within the bounds; items
/// gets what was read, error the result text or the refusal when not.
bool RunLuaParser(Platform::UStringView script,
                  std::vector<TLuaTriggerItem>& items,
                  Platform::UString& error,
                  std::uint32_t triggerLimit = DefaultTriggerLimit);

}  // namespace Qvd_ns
