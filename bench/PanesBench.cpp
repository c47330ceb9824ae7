// The project tree pane over a generated project of about 10,000 objects (the project, 10
// devices' worth of nodes with 10 sub-nodes of 99 leaves each): filled, every node expanded
// and scrolled to the last row, against a plain QTreeView over a flat model of the same
// captions scrolled the same way, both in one run so the ratio compares like with like.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Panes/TreeFrm.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class TPaneBenchNode : public Qvd_ns::TQVObject, public Bo_ns::TTreeObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench::TPaneBenchNode")

    explicit TPaneBenchNode(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
    Platform::UString GetTypeText() const override { return u"Node"; }
    std::int32_t GetTreeChildCount() const override
    {
        return static_cast<std::int32_t>(Children.size());
    }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return Children[static_cast<std::size_t>(index)].get();
    }
    TPaneBenchNode& Add()
    {
        TPaneBenchNode& node = *Children.emplace_back(std::make_unique<TPaneBenchNode>(this));
        (void)node.SetLabel(Platform::Format(u"Node %d", Count()++));
        return node;
    }
    static int& Count()
    {
        static int count = 0;
        return count;
    }

    std::vector<std::unique_ptr<TPaneBenchNode>> Children;
};

class TPaneBenchProject : public Testing::TTestProject, public Bo_ns::TTreeObject
{
public:
    std::int32_t GetTreeChildCount() const override { return Root.GetTreeChildCount(); }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return Root.GetTreeChild(index);
    }

    TPaneBenchNode Root{nullptr};
};

void BM_TreePaneAgainstPlainTreeView(benchmark::State& state)
{
    Bo_ns::InitQXMData();
    Qxm_ctrls::InitParamTypeInfos();
    {
        Testing::TFakeQV5App app;
        Quorvel_ns::TQVConfig config;
        app.Config = &config;
        Testing::TTestVisualizerFactoryScope views;
        TPaneBenchProject project;
        for (int device = 0; device < 10; ++device) {
            TPaneBenchNode& top = project.Root.Add();
            for (int node = 0; node < 10; ++node) {
                TPaneBenchNode& middle = top.Add();
                for (int leaf = 0; leaf < 99; ++leaf)
                    (void)middle.Add();
            }
        }
        QStandardItemModel model;
        std::vector<QString> captions;
        captions.reserve(10000);
        for (int index = 0; index < TPaneBenchNode::Count(); ++index)
            captions.push_back(QStringLiteral("Node %1").arg(index));

        double paneSeconds = 0;
        double plainSeconds = 0;
        std::int32_t listed = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            std::unique_ptr<Quorvel_ns::TTreeFrm> pane(dynamic_cast<Quorvel_ns::TTreeFrm*>(
                Quorvel_ns::FrameClass_TTreeFrm.Create(nullptr)));
            pane->resize(240, 600);
            pane->EnableFrame();
            pane->GetController().SetContext(&project, true, nullptr);
            pane->VST_ProjectNav->FullExpand();
            pane->show();
            pane->VST_ProjectNav->scrollToBottom();
            QCoreApplication::processEvents();
            paneSeconds += SecondsSince(start);
            listed = pane->GetController().GetElementCount(nullptr, true, true);
            pane.reset();

            start = std::chrono::steady_clock::now();
            model.clear();
            for (const QString& caption : captions)
                model.appendRow(new QStandardItem(caption));
            QTreeView plain;
            plain.resize(240, 600);
            plain.setModel(&model);
            plain.show();
            plain.scrollToBottom();
            QCoreApplication::processEvents();
            plainSeconds += SecondsSince(start);
        }
        if (listed < TPaneBenchNode::Count())
            state.SkipWithError("the pane did not list every object");
        const double runs = static_cast<double>(state.iterations());
        state.counters["objects"] = static_cast<double>(listed);
        state.counters["pane_ms"] = paneSeconds / runs * 1e3;
        state.counters["plain_ms"] = plainSeconds / runs * 1e3;
        state.counters["ratio"] = plainSeconds > 0 ? paneSeconds / plainSeconds : 0;
    }
    Qxm_ctrls::DeinitParamTypeInfos();
    Bo_ns::DeinitQXMData();
}
BENCHMARK(BM_TreePaneAgainstPlainTreeView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Large lists leave a trace line when they go; it is not what is measured.
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
    // The pane keeps its view state in the settings; they go to a folder of the run's own.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / "qxm_bench_panes_settings";
    std::filesystem::create_directories(settings);
    (void)setenv("QXM_REGISTRY_DIR", settings.c_str(), 1);
    return RunQtBenchmarks(argc, argv);
}
