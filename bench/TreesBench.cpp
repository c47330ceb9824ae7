// The filter run of a filterable tree over 100 000 nodes of three levels by a two-letter text,
// against a plain loop over the same UTF-16 texts with the same upper-casing, in one run: the
// ratio shows what the tree's walk, events and row hiding cost over the matching itself. The
// run must stay under 100 ms, since callers read its result at once on the main thread.
//
// 100 000 StepWithText calls on the progress monitor tree against the same calls on the
// recording monitor of the tests: the monitor's refresh rule (about every 1 % and once a
// second) keeps the tree's rebuilds from growing with the number of steps.
//
// Showing a document of about 10 MB with 200 000 elements in the XML tree, and one slice of
// its sliced full expansion: each is one stretch on the main thread and must stay under
// 100 ms; the parse alone is the yardstick.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Components/Controls/XmlTree/XMLTree.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int Tops = 100;
constexpr int Middles = 100;
constexpr int Leaves = 9;  // 100 + 10 000 + 90 000 nodes

std::vector<Platform::UString> MakeTexts()
{
    std::vector<Platform::UString> texts;
    const char16_t* words[] = {u"Fader",    u"Channel",   u"Aux bus",
                               u"Talkback", u"Mic input", u"Line out"};
    for (int i = 0; i < Tops * (1 + Middles * (1 + Leaves)); ++i) {
        Platform::UString text = words[i % 6];
        text += u' ';
        for (int n = i; n > 0; n /= 10)
            text += static_cast<char16_t>(u'0' + n % 10);
        texts.push_back(std::move(text));
    }
    return texts;
}

const std::vector<Platform::UString>& Texts()
{
    static const std::vector<Platform::UString> texts = MakeTexts();
    return texts;
}

void BM_ApplyTextFilter(benchmark::State& state)
{
    Vtfilterablestringtree::TVTFilterableStringTree tree;
    tree.SetNodeDataSize(sizeof(int));
    int next = 0;
    auto add = [&](Virtualtrees::PVirtualNode parent) {
        Virtualtrees::PVirtualNode node = tree.AddChild(parent);
        const int index = next++;
        std::memcpy(tree.GetNodeData(node), &index, sizeof index);
        return node;
    };
    for (int t = 0; t < Tops; ++t) {
        auto top = add(nullptr);
        for (int m = 0; m < Middles; ++m) {
            auto middle = add(top);
            for (int l = 0; l < Leaves; ++l)
                add(middle);
        }
    }
    tree.OnGetText = [](Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node,
                        Virtualtrees::TColumnIndex, Virtualtrees::TVSTTextType,
                        Platform::UString& text) {
        text = Texts()[static_cast<std::size_t>(*static_cast<int*>(sender->GetNodeData(node)))];
    };
    bool flip = false;
    for (auto _ : state) {
        // Alternating texts so every run changes rows.
        tree.SetTextFilter(flip ? u"al" : u"bu");
        flip = !flip;
        tree.ApplyTextFilter(false);
    }
    state.counters["nodes"] = static_cast<double>(next);
}
BENCHMARK(BM_ApplyTextFilter)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state)
{
    bool flip = false;
    for (auto _ : state) {
        const Platform::UString filter = Platform::UpperCase(flip ? u"al" : u"bu");
        flip = !flip;
        std::size_t matches = 0;
        for (const Platform::UString& text : Texts())
            if (Platform::UpperCase(text).find(filter) != Platform::UString::npos)
                ++matches;
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

constexpr int Steps = 100'000;

void RunSteps(Qxminfo_ns::IOPMProgressMonitor& monitor)
{
    monitor.BeginTask(u"Transfer", Steps);
    for (int i = 0; i < Steps; ++i)
        monitor.StepWithText(u"block", 1);
    monitor.EndTask(true);
}

void BM_MonitorTreeSteps(benchmark::State& state)
{
    Progressmontree::TProgressMonTreeFrm frame;
    frame.SetMessageView(true);
    for (auto _ : state) {
        frame.Monitor().Show();
        RunSteps(frame.Monitor());
        frame.Monitor().Hide();
    }
    state.counters["refreshes"] = static_cast<double>(frame.RefreshCount()) / state.iterations();
}
BENCHMARK(BM_MonitorTreeSteps)->Unit(benchmark::kMillisecond);

void BM_RecordingMonitorSteps(benchmark::State& state)
{
    for (auto _ : state) {
        Testing::TRecordingProgressMonitor monitor;
        RunSteps(monitor);
        benchmark::DoNotOptimize(monitor.Calls.size());
    }
}
BENCHMARK(BM_RecordingMonitorSteps)->Unit(benchmark::kMillisecond);

const Platform::UString& LargeDocument()
{
    static const Platform::UString xml = [] {
        Platform::UString text = u"<root>";
        for (int group = 0; group < 200; ++group) {
            text += u"<group name=\"g\">";
            for (int item = 0; item < 1000; ++item)
                text += u"<item id=\"0123456789\">value text of the item</item>";
            text += u"</group>";
        }
        return text + u"</root>";
    }();
    return xml;
}

void BM_XmlTreeShowLargeDocument(benchmark::State& state)
{
    Xmltree::TXMLTree tree;
    tree.resize(400, 300);
    tree.show();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Platform::Xml::TXmlDocument> document = tree.ParseXml(LargeDocument());
        tree.Clear();
        state.ResumeTiming();
        tree.SetXmlDoc(document);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_XmlTreeShowLargeDocument)->Unit(benchmark::kMillisecond);

void BM_XmlTreeExpandSlice(benchmark::State& state)
{
    Xmltree::TXMLTree tree;
    tree.resize(400, 300);
    tree.show();
    for (auto _ : state) {
        state.PauseTiming();
        tree.Clear();
        tree.SetXml(LargeDocument());
        QApplication::processEvents();
        state.ResumeTiming();
        tree.FullExpandSliced();
    }
}
BENCHMARK(BM_XmlTreeExpandSlice)->Unit(benchmark::kMillisecond);

// Showing the large document from its text, its parse included: the longest stretch in which
// the main thread serves no event is the figure to hold under 100 ms.
void BM_XmlTreeSetXmlMainThreadStep(benchmark::State& state)
{
    Xmltree::TXMLTree tree;
    tree.resize(400, 300);
    tree.show();
    std::int64_t longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        std::int64_t last = Platform::QueryPerformanceCounter();
        const auto served = [&] {
            const std::int64_t now = Platform::QueryPerformanceCounter();
            longest = std::max(longest, now - last);
            last = now;
        };
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, served);
        ticker.start();
        tree.SetXml(LargeDocument());
        served();
    }
    state.counters["longest_step_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(BM_XmlTreeSetXmlMainThreadStep)->Unit(benchmark::kMillisecond);

void BM_XmlParseLargeDocument(benchmark::State& state)
{
    Xmltree::TXMLTree tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.ParseXml(LargeDocument()));
}
BENCHMARK(BM_XmlParseLargeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
