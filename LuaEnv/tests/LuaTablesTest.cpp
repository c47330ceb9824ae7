#include <LuaEnv/LuaExecEnv.h>
#include <LuaEnv/LuaTables.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Luaenv_ns;

namespace {

// Runs the script and hands the interpreter to the test after it.
class TWalkEnv : public TLUAExecEnv
{
public:
    TWalkEnv(const std::string& script, std::function<void(TLuaState&)> afterRun)
        : TLUAExecEnv(script)
        , FAfterRun(std::move(afterRun))
    {}

protected:
    void OnAfterRun(TLuaState& state) override { FAfterRun(state); }

private:
    std::function<void(TLuaState&)> FAfterRun;
};

void RunWalk(const std::string& script, std::function<void(TLuaState&)> afterRun)
{
    TWalkEnv env(script, std::move(afterRun));
    ASSERT_EQ(env.Run(5000), LuaResultOK) << env.GetResultText();
}

// Records each pair as "key=value" with its type numbers, and the indices.
class TRecordPairs : public TOnIterateItem
{
public:
    using TOnIterateItem::TOnIterateItem;
    void OnItem(int index) override
    {
        TLuaState& state = GetState();
        Indices.push_back(index);
        const TLuaType valueType = state.TypeAt(TLuaState::ValueIndex);
        std::string value = state.StringAt(TLuaState::ValueIndex);
        if (valueType == TLuaType::Number)
            value += state.IsIntegerAt(TLuaState::ValueIndex) ? " (integer)" : " (float)";
        Pairs.insert(state.StringAt(TLuaState::KeyIndex) + "=" + value + " "
                     + std::to_string(static_cast<int>(valueType)));
    }
    std::vector<int> Indices;
    std::multiset<std::string> Pairs;
};

class TThrowOnSecond : public TOnIterateItem
{
public:
    using TOnIterateItem::TOnIterateItem;
    void OnItem(int index) override
    {
        if (index == 1)
            throw std::runtime_error("stop");
    }
};

}  // namespace

TEST(LuaTablesTest, AGlobalThatIsNoTableIsNotWalked)
{
    RunWalk("n = 5\ns = 'text'\n", [](TLuaState& state) {
        for (const char* name : {"missing", "n", "s"}) {
            TRecordPairs record(state);
            EXPECT_FALSE(IterateGlobalTable(state, name, record)) << name;
            EXPECT_TRUE(record.Indices.empty()) << name;
        }
    });
}

TEST(LuaTablesTest, EachPairOfATableIsVisitedOnceWithIndicesFromZero)
{
    RunWalk("t = {10, 'b', x = 0.5, y = 2.0, z = 1e20, w = true, [3] = 7}\n", [](TLuaState& state) {
        TRecordPairs record(state);
        EXPECT_TRUE(IterateGlobalTable(state, "t", record));
        EXPECT_EQ(record.Indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(record.Pairs,
                  (std::multiset<std::string>{"1=10 (integer) 3", "2=b 4", "3=7 (integer) 3",
                                              "x=0.5 (float) 3", "y=2.0 (float) 3",
                                              "z=1e+20 (float) 3", "w= 1"}));
    });
}

TEST(LuaTablesTest, NestedWalksAndAnExceptionEndingAWalk)
{
    RunWalk("t = {{1, 2}, {3}}\n", [](TLuaState& state) {
        class TOuter : public TOnIterateItem
        {
        public:
            using TOnIterateItem::TOnIterateItem;
            void OnItem(int /*index*/) override
            {
                TRecordPairs inner(GetState());
                EXPECT_TRUE(IterateTable(GetState(), inner));
                Total += inner.Indices.size();
            }
            std::size_t Total = 0;
        } outer(state);
        EXPECT_TRUE(IterateGlobalTable(state, "t", outer));
        EXPECT_EQ(outer.Total, 3u);
        TThrowOnSecond throwing(state);
        EXPECT_FALSE(IterateGlobalTable(state, "t", throwing));
        // The interpreter is usable after the walk that failed.
        EXPECT_EQ(state.GetGlobalType("t"), TLuaType::Table);
    });
}

TEST(LuaTablesTest, OneFunctionUnderTwoGlobalsHasOneEntry)
{
    RunWalk("function f() end\ng = f\nfunction h() end\nx = 1\n", [](TLuaState& state) {
        TFunctionNameMap map;
        EXPECT_TRUE(CollectGlobalFunctions(state, map));
        std::multiset<std::string> ours;
        for (const auto& [function, name] : map) {
            const std::string text = name;
            if (text == "f" || text == "g" || text == "h" || text == "x")
                ours.insert(text == "g" ? "f" : text);
        }
        EXPECT_EQ(ours, (std::multiset<std::string>{"f", "h"}));
        EXPECT_EQ(state.GetGlobalType("print"), TLuaType::Function);
    });
}

TEST(LuaTablesTest, FunctionCollectTakesOnlyFunctionsUnderStringKeys)
{
    RunWalk("t = {function() end, [true] = function() end, name = function() end, other = 5}\n",
            [](TLuaState& state) {
                TFunctionNameMap map;
                FunctionCollect collect(state, map);
                EXPECT_TRUE(IterateGlobalTable(state, "t", collect));
                ASSERT_EQ(map.size(), 1u);
                EXPECT_STREQ(map.begin()->second, "name");
            });
}
