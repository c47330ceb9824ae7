// The navigator centring a signal with 10 000 users, as the user double-clicks it: both lists
// refilled in one update bracket, the destinations sorted. Against it, in the same run, the
// bare walk over the provider's users making the same captions without the widgets, so the
// ratio is the pane's own share.

#include "QtBenchMain.h"

#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Panes/NavigatorFrm.h>

#include <QTreeWidget>
#include <QWidget>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int UserCount = 10000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The controller tests' project with one delay whose output feeds every input of a logic
/// function.
class TNavigatorProject : public Testing::TControllerFixture
{
public:
    TNavigatorProject()
    {
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(Device->GetLogic());
        if (!logic)
            throw std::runtime_error("no logic container");
        Feed = dynamic_cast<Qvd_ns::TLogicDelay*>(logic->GetLogicDelays()->Insert(Bo_ns::END));
        auto* function =
            dynamic_cast<Qvd_ns::TLogicFct*>(logic->GetLogicFcts()->Insert(Bo_ns::END));
        if (!Feed || !function)
            throw std::runtime_error("no logic objects");
        (void)Feed->SetLabel(u"Feed");
        (void)function->SetLabel(u"Users");
        const std::uint32_t output = Feed->GetLogicProvider(0, false)->GetLogicID();
        for (int index = 0; index < UserCount; ++index)
            dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END))
                ->ReInit(output);
    }
    void TestBody() override {}

    Qvd_ns::TLogicDelay* Feed = nullptr;
};

/// What the destination list shows, made without any widget.
std::size_t BareWalk(Qvd_ns::TLogicDelay& feed)
{
    std::vector<Qvd_ns::TLogicID*> users;
    feed.GetLogicProvider(0, false)->CollectLogicIDs(users);
    std::vector<Platform::UString> captions;
    captions.reserve(users.size());
    for (Qvd_ns::TLogicID* user : users)
        if (!user->HasFlag(Qvd_ns::TLogicID::FlagInternal))
            captions.push_back(user->GetFullName());
    return captions.size();
}

void BM_CentreAgainstBareWalk(benchmark::State& state)
{
    TNavigatorProject project;
    QWidget host;
    host.resize(400, 300);
    std::unique_ptr<Quorvel_ns::TBaseFrame> frame(
        Quorvel_ns::CreateFrameOf<Quorvel_ns::TNavigatorFrm>(&host));
    auto* navigator = dynamic_cast<Quorvel_ns::TNavigatorFrm*>(frame.get());
    host.show();
    double paneSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool centred =
            navigator->CenterObject(project.Feed, Quorvel_ns::TNavigatorFrm::cmRefresh);
        paneSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        const std::size_t walked = BareWalk(*project.Feed);
        bareSeconds += SecondsSince(start);
        if (!centred || walked < static_cast<std::size_t>(UserCount)
            || navigator->DestListView->topLevelItemCount() < UserCount) {
            state.SkipWithError("the users are not all listed");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pane_ms"] = paneSeconds / runs * 1e3;
    state.counters["bare_ms"] = bareSeconds / runs * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? paneSeconds / bareSeconds : 0;
}
BENCHMARK(BM_CentreAgainstBareWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    return RunQtBenchmarks(argc, argv);
}
