// The search pane's search over a project of 10 000 objects, as the user presses the button:
// the controller's search and the rows of the result list. Against it, in the same run, the
// controller's search called without the pane, so the ratio is the pane's own share.

#include "QtBenchMain.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <Quorvel/Panes/SearchFrm.h>

#include <QLineEdit>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ObjectCount = 10000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A titled project object; every tenth title holds the searched text.
class TBenchItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench::TBenchItem")

    TBenchItem(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        (void)SetID(id, 0);
        const std::string title = (id % 10 == 0 ? "PGM " : "Aux ") + std::to_string(id);
        (void)SetLabel(Platform::Utf8ToUString(title));
    }
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Platform::UString GetTypeText() const override { return u"Item"; }
};

class TSearchProject : public Testing::TControllerFixture
{
public:
    TSearchProject()
    {
        auto* device = Device->AsQVO()->AsBO();
        for (int index = 0; index < ObjectCount; ++index)
            Items.push_back(
                std::make_unique<TBenchItem>(device, static_cast<std::uint32_t>(index + 1000)));
    }
    ~TSearchProject() override { Items.clear(); }
    void TestBody() override {}

    std::vector<std::unique_ptr<TBenchItem>> Items;
};

void BM_PaneSearchAgainstControllerSearch(benchmark::State& state)
{
    TSearchProject project;
    QWidget host;
    host.resize(300, 400);
    std::unique_ptr<Quorvel_ns::TBaseFrame> frame(
        Quorvel_ns::CreateFrameOf<Quorvel_ns::TSearchFrm>(&host));
    auto* pane = dynamic_cast<Quorvel_ns::TSearchFrm*>(frame.get());
    pane->Edit1->setText(QStringLiteral("pgm"));
    host.show();
    Qvlogic_ns::TEditControllerSearch bare(nullptr, nullptr);
    bare.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    bare.SetSearchText(u"pgm");
    double paneSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        (void)pane->GetController()->PerformAction(Qvlogic_ns::TEditControllerSearch::SearchAction,
                                                   nullptr);
        paneSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        const std::int32_t hits = bare.Search();
        bareSeconds += SecondsSince(start);
        if (hits < ObjectCount / 10
            || pane->GetController()->GetResults().size() != static_cast<std::size_t>(hits)) {
            state.SkipWithError("the hits differ");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pane_ms"] = paneSeconds / runs * 1e3;
    state.counters["bare_ms"] = bareSeconds / runs * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? paneSeconds / bareSeconds : 0;
}
BENCHMARK(BM_PaneSearchAgainstControllerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    return RunQtBenchmarks(argc, argv);
}
