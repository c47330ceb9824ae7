#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/LuaTriggerTable.h>

namespace Qvd_ns {

using Luaenv_ns::TLuaState;
using Luaenv_ns::TLuaType;

namespace {

constexpr std::uint32_t ParseTimeoutMs = 1000;
constexpr const char16_t* AnonymousFunction = u"function() {}";

}  // namespace

TLUAParser::TLUAParser(const std::string& script)
    : TLUAExecEnv(script)
{}

void TLUAParser::OnAfterRun(TLuaState& state)
{
    Luaenv_ns::TFunctionNameMap functions;
    TItemBuilder builder(state, FItems, functions);
    (void)Luaenv_ns::CollectGlobalFunctions(state, functions);
    (void)Luaenv_ns::IterateGlobalTable(state, "trigger", builder);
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
    pair.Property =
        LuaKeyToPropertyName(Platform::Cp1252ToUString(state.StringAt(TLuaState::KeyIndex)));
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
        pair.Text = Platform::Cp1252ToUString(state.StringAt(TLuaState::ValueIndex));
        break;
    case TLuaType::Function: {
        pair.Kind = TLuaTriggerPair::TKind::Function;
        const auto found = FFunctions.find(state.FunctionAt(TLuaState::ValueIndex));
        pair.Text = found != FFunctions.end() ? Platform::Cp1252ToUString(found->second)
                                              : Platform::UString(AnonymousFunction);
        break;
    }
    default:
        return;
    }
    FItem.push_back(std::move(pair));
}

bool RunLuaParser(Platform::UStringView script,
                  std::vector<TLuaTriggerItem>& items,
                  Platform::UString& error)
{
    items.clear();
    TLUAParser parser(Platform::UStringToCp1252(script));
    const bool ok = parser.Run(ParseTimeoutMs) == Luaenv_ns::LuaResultOK;
    items = parser.Items();
    error = ok ? Platform::UString() : Platform::Cp1252ToUString(parser.GetResultText());
    return ok;
}

}  // namespace Qvd_ns
