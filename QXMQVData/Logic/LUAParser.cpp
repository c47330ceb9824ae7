#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/LuaTriggerTable.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Qvd_ns {

using Luaenv_ns::TLuaState;
using Luaenv_ns::TLuaType;

namespace {

constexpr std::uint32_t ParseTimeoutMs = 1000;
constexpr const char16_t* AnonymousFunction = u"function() {}";
// Each trigger may name one long string of the interpreter, so each copy stays short: a text
// one character past what a trigger holds tells the property as much as the whole, and a key
// this long is none of the table's.
constexpr std::size_t ReadTextBytes = MaxTriggerTextLength + 1;
constexpr std::size_t ReadKeyBytes = 16;

}  // namespace

TLUAParser::TLUAParser(const std::string& script, std::uint32_t triggerLimit)
    : TLUAExecEnv(script)
    , FTriggerLimit(triggerLimit)
{}

void TLUAParser::OnAfterRun(TLuaState& state)
{
    // Counted first: a table too large for the device is refused before any of it is kept,
    // and the walks after the count are as bounded as the count.
    TItemCounter counter(state, FTriggerLimit);
    const bool isTable = Luaenv_ns::IterateGlobalTable(state, "trigger", counter);
    if (!counter.Refusal().empty()) {
        FRefusal = counter.Refusal();
        return;
    }
    if (!isTable)
        return;
    Luaenv_ns::TFunctionNameMap functions;
    (void)Luaenv_ns::CollectGlobalFunctions(state, functions);
    // The table counted is still on the stack: the walk reads the same one.
    TItemBuilder builder(state, FItems, functions);
    try {
        (void)Luaenv_ns::IterateTable(state, builder);
    } catch (const std::exception&) {
        // What was read up to there stays, as for a table whose walk failed.
    }
}

TItemCounter::TItemCounter(TLuaState& state, std::uint32_t limit)
    : TOnIterateItem(state)
    , FLimit(limit)
{}

void TItemCounter::OnItem(int /*index*/)
{
    TLuaState& state = GetState();
    if (state.TypeAt(TLuaState::ValueIndex) != TLuaType::Table)
        return;
    if (++FItems > FLimit) {
        FRefusal = "The trigger table holds more than " + std::to_string(FLimit) + " triggers";
        throw std::length_error(FRefusal);
    }
    class TKeyCounter : public Luaenv_ns::TOnIterateItem
    {
    public:
        using TOnIterateItem::TOnIterateItem;
        void OnItem(int index) override
        {
            if (static_cast<std::uint32_t>(index) >= MaxTriggerKeys)
                throw std::length_error("keys");
        }
    };
    TKeyCounter keys(state);
    try {
        (void)Luaenv_ns::IterateTable(state, keys);
    } catch (const std::length_error&) {
        FRefusal = "Trigger " + std::to_string(FItems) + " holds more than "
                   + std::to_string(MaxTriggerKeys) + " keys";
        throw;
    }
}

TItemBuilder::TItemBuilder(TLuaState& state,
                           std::vector<TLuaTriggerItem>& items,
                           const Luaenv_ns::TFunctionNameMap& functions)
    : TOnIterateItem(state)
    , FItems(items)
    , FFunctions(functions)
{}

void TItemBuilder::OnItem(int /*index*/)
{
    TLuaState& state = GetState();
    if (state.TypeAt(TLuaState::ValueIndex) != TLuaType::Table)
        return;
    FItems.emplace_back();
    TItemFiller filler(state, FItems.back(), FFunctions);
    (void)Luaenv_ns::IterateTable(state, filler);
}

TItemFiller::TItemFiller(TLuaState& state,
                         TLuaTriggerItem& item,
                         const Luaenv_ns::TFunctionNameMap& functions)
    : TOnIterateItem(state)
    , FItem(item)
    , FFunctions(functions)
{}

void TItemFiller::OnItem(int /*index*/)
{
    TLuaState& state = GetState();
    if (state.TypeAt(TLuaState::KeyIndex) != TLuaType::String)
        return;
    TLuaTriggerPair pair;
    pair.Property = LuaKeyToPropertyName(
        Platform::Cp1252ToUString(state.StringAt(TLuaState::KeyIndex, ReadKeyBytes)));
    if (pair.Property.empty())
        return;
    switch (state.TypeAt(TLuaState::ValueIndex)) {
    case TLuaType::Number:
        pair.Kind = TLuaTriggerPair::TKind::Number;
        pair.IsInteger = state.IsIntegerAt(TLuaState::ValueIndex);
        pair.Integer = state.IntegerAt(TLuaState::ValueIndex);
        pair.Text = Platform::Cp1252ToUString(state.NumberTextAt(TLuaState::ValueIndex));
        break;
    case TLuaType::String:
        pair.Kind = TLuaTriggerPair::TKind::Text;
        pair.Text = Platform::Cp1252ToUString(state.StringAt(TLuaState::ValueIndex, ReadTextBytes));
        break;
    case TLuaType::Function: {
        pair.Kind = TLuaTriggerPair::TKind::Function;
        const auto found = FFunctions.find(state.FunctionAt(TLuaState::ValueIndex));
        pair.Text = found != FFunctions.end() ? Platform::Cp1252ToUString(
                        std::string_view(found->second, ::strnlen(found->second, ReadTextBytes)))
                                              : Platform::UString(AnonymousFunction);
        break;
    }
    default:
        return;
    }
    // Keys that differ only in case name one property. A text property takes the last of its
    // values, so only that one is kept; a logic id takes the last number that names a source,
    // which only the project can tell, so each number is kept (at most one per spelling of
    // the key), and any other value of it is none.
    static const Platform::UString LogicIDProperty = LuaKeyToPropertyName(u"id");
    if (pair.Property == LogicIDProperty) {
        if (pair.Kind != TLuaTriggerPair::TKind::Number)
            return;
    } else {
        for (TLuaTriggerPair& kept : FItem)
            if (kept.Property == pair.Property) {
                kept = std::move(pair);
                return;
            }
    }
    FItem.push_back(std::move(pair));
}

bool RunLuaParser(Platform::UStringView script,
                  std::vector<TLuaTriggerItem>& items,
                  Platform::UString& error,
                  std::uint32_t triggerLimit)
{
    items.clear();
    TLUAParser parser(Platform::UStringToCp1252(script), triggerLimit);
    const bool ran = parser.Run(ParseTimeoutMs) == Luaenv_ns::LuaResultOK;
    items = parser.Items();
    if (ran && parser.Refusal().empty()) {
        error.clear();
        return true;
    }
    error = Platform::Cp1252ToUString(ran ? parser.Refusal() : parser.GetResultText());
    return false;
}

}  // namespace Qvd_ns
