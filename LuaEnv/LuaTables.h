#pragma once

#include <LuaEnv/LuaState.h>

#include <map>
#include <string>

namespace Luaenv_ns {

/// A callback of a table walk. While OnItem runs, the pair's key is at TLuaState::KeyIndex and
/// its value at TLuaState::ValueIndex.
class TOnIterateItem
{
public:
    explicit TOnIterateItem(TLuaState& state)
        : FState(state)
    {}
    virtual ~TOnIterateItem() = default;
    TOnIterateItem(const TOnIterateItem&) = delete;
    TOnIterateItem& operator=(const TOnIterateItem&) = delete;

    TLuaState& GetState() const { return FState; }
    /// index: the running number of the pair, from 0.
    virtual void OnItem(int index) = 0;

private:
    TLuaState& FState;
};

/// Walks the table at the top of the stack in the interpreter's order of pairs. An exception
/// of a callback ends the walk and goes on to the caller, as does an interpreter error (as
/// std::runtime_error). True otherwise.
bool IterateTable(TLuaState& state, TOnIterateItem& callback);

/// Pushes the global of that name and walks it when it is a table; the value stays on the
/// stack. False for a global that is no table and when an exception ended the walk.
bool IterateGlobalTable(TLuaState& state, const std::string& name, TOnIterateItem& callback);

/// A function's global name by its identity (the full pointer the interpreter reports, so no
/// two functions share an entry). The names belong to the interpreter state and stay valid
/// while it lives.
using TFunctionNameMap = std::map<const void*, const char*>;

/// Fills the map with every global function. True.
bool CollectGlobalFunctions(TLuaState& state, TFunctionNameMap& map);

/// Maps each function value under a string key to the key's text; other pairs are skipped.
/// Of several names of one function, the one visited last stays.
class FunctionCollect : public TOnIterateItem
{
public:
    FunctionCollect(TLuaState& state, TFunctionNameMap& map)
        : TOnIterateItem(state)
        , FMap(map)
    {}

    void OnItem(int index) override;

private:
    TFunctionNameMap& FMap;
};

}  // namespace Luaenv_ns
