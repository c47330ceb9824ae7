// What the Lua environment's guard costs and how fast it stops a script.
//
// Guard cost: a compute-heavy script (arithmetic, strings and tables, about half a second)
// runs through TLUAExecEnv::Run with a time-out far above its run time, side by side with a
// bare interpreter on the benchmark's own thread (new state, every standard library, load,
// protected call, close). The environment adds a worker thread, the sandbox's libraries and
// the counting allocator; the hook is only set at the deadline, so it costs nothing here. The
// CPU column is the process's, worker thread included, which a loaded machine blurs less.
//
// Stop latency: endless loops (plain, inside a coroutine, inside pcall) with time-outs of 100
// and 1000 ms, 20 runs each; the counters are the median and the maximum of the time from the
// start of Run to its return less the time-out, in milliseconds.
//
// Trigger tables: a script's table of 100 and 1,000 triggers generated and parsed back into
// records, against the bare environment running the same text with an after-run hook that
// only walks "trigger" and its items.

#include <LuaEnv/LuaExecEnv.h>
#include <LuaEnv/LuaTables.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/LuaTriggerTable.h>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* ComputeScript = R"(
local sum = 0
for i = 1, 3000000 do
  sum = (sum + i * 7) % 1000003
end
local parts = {}
for i = 1, 200000 do
  parts[#parts + 1] = string.format("%d:%s", i, tostring(i * 3))
end
local text = table.concat(parts, ",")
local count = 0
for word in string.gmatch(text, "[^,]+") do
  count = count + #word
end
local t = {}
for i = 1, 300000 do
  t[i] = { key = "k" .. (i % 1000), value = i }
end
table.sort(t, function(a, b) return a.value > b.value end)
result = { sum = sum, count = count, first = t[1].value }
)";

void BM_GuardedRun(benchmark::State& state)
{
    for (auto _ : state) {
        Luaenv_ns::TLUAExecEnv env(ComputeScript);
        if (env.Run(600'000) != Luaenv_ns::LuaResultOK)
            state.SkipWithError(env.GetResultText().c_str());
    }
}
BENCHMARK(BM_GuardedRun)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(5.0);

void BM_BareInterpreter(benchmark::State& state)
{
    for (auto _ : state) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        if (luaL_loadstring(L, ComputeScript) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK)
            state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
    }
}
BENCHMARK(BM_BareInterpreter)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(5.0);

constexpr const char* StuckScripts[] = {
    "while true do end",
    "co = coroutine.create(function() while true do end end)\ncoroutine.resume(co)",
    "pcall(function() while true do end end)",
};

void BM_StopLatency(benchmark::State& state)
{
    const char* script = StuckScripts[state.range(0)];
    const auto timeoutMs = static_cast<std::uint32_t>(state.range(1));
    std::vector<double> over;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            Luaenv_ns::TLUAExecEnv env(script);
            const auto start = std::chrono::steady_clock::now();
            const std::int32_t result = env.Run(timeoutMs);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            if (result != Luaenv_ns::LuaResultTimeout)
                state.SkipWithError("the loop was not stopped by the time-out");
            over.push_back(took.count() - timeoutMs);
        }
    }
    std::sort(over.begin(), over.end());
    state.counters["median_ms"] = over[over.size() / 2];
    state.counters["max_ms"] = over.back();
}
BENCHMARK(BM_StopLatency)
    ->ArgsProduct({{0, 1, 2}, {100, 1000}})
    ->ArgNames({"kind", "timeout"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::vector<Qvd_ns::TLuaTriggerRecord> Triggers(std::int64_t count)
{
    std::vector<Qvd_ns::TLuaTriggerRecord> triggers;
    for (std::int64_t i = 0; i < count; ++i)
        triggers.push_back({0x40000000u + static_cast<std::uint32_t>(i), u"OnTrigger",
                            Platform::Format(u"%d", static_cast<int>(i)), u"a \"comment\""});
    return triggers;
}

const Platform::UString TriggerScript = u"function OnTrigger(p) end\ntrigger={}\n";

void BM_GenerateAndParse(benchmark::State& state)
{
    const auto triggers = Triggers(state.range(0));
    std::vector<Qvd_ns::TLuaTriggerItem> items;
    Platform::UString error;
    for (auto _ : state) {
        Platform::UString script = TriggerScript;
        (void)Qvd_ns::GenerateTriggerTable(triggers, script);
        if (!Qvd_ns::RunLuaParser(script, items, error) || items.size() != triggers.size())
            state.SkipWithError("the parse failed");
    }
    state.counters["per_trigger_us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateAndParse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walks "trigger" and each of its items, and nothing else.
class TBareWalkEnv : public Luaenv_ns::TLUAExecEnv
{
public:
    using TLUAExecEnv::TLUAExecEnv;

protected:
    void OnAfterRun(Luaenv_ns::TLuaState& state) override
    {
        class TWalk : public Luaenv_ns::TOnIterateItem
        {
        public:
            using TOnIterateItem::TOnIterateItem;
            void OnItem(int /*index*/) override
            {
                class TCount : public Luaenv_ns::TOnIterateItem
                {
                public:
                    using TOnIterateItem::TOnIterateItem;
                    void OnItem(int /*index*/) override {}
                } count(GetState());
                if (GetState().TypeAt(Luaenv_ns::TLuaState::ValueIndex)
                    == Luaenv_ns::TLuaType::Table)
                    (void)Luaenv_ns::IterateTable(GetState(), count);
            }
        } walk(state);
        (void)Luaenv_ns::IterateGlobalTable(state, "trigger", walk);
    }
};

void BM_BareTriggerWalk(benchmark::State& state)
{
    Platform::UString script = TriggerScript;
    (void)Qvd_ns::GenerateTriggerTable(Triggers(state.range(0)), script);
    const std::string text = Platform::UStringToCp1252(script);
    for (auto _ : state) {
        TBareWalkEnv env(text);
        if (env.Run(1000) != Luaenv_ns::LuaResultOK)
            state.SkipWithError(env.GetResultText().c_str());
    }
    state.counters["per_trigger_us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareTriggerWalk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
