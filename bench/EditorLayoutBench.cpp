// Laying out an editor tree of 20 groups of 10 editors each (reset, update with both layout
// passes, and the placing of every panel), against placing the same 200 panels with one
// geometry call each in the same run: the ratio is what the layout computation costs on top of
// moving the widgets.

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int LayoutGroups = 20;
constexpr int EditorsPerGroup = 10;

/// An editor of a fixed size, top-aligned, as most definitions place them.
class TLayoutBenchEditor : public Qxm_ctrls::TQXMEditorBase
{
public:
    TLayoutBenchEditor(QWidget* parent, std::int8_t align)
        : TQXMEditorBase(nullptr, parent, nullptr, u"Value")
    {
        FAlign = align;
        FMargins = {2, 2, 2, 2};
    }
    bool CalcSize() override
    {
        const bool changed = FOwnWidth != 300 || FOwnHeight != 22;
        FOwnWidth = 300;
        FOwnHeight = 22;
        return changed;
    }
    void DoBeginUpdate() override { (void)GetPanel(); }
    void DoUpdate() override {}
    void DoClear() override {}
};

/// A group that is top-aligned without a definition.
class TLayoutBenchGroup : public Qxm_ctrls::TQXMEdit_EDGroup
{
public:
    explicit TLayoutBenchGroup(QWidget* parent)
        : TQXMEdit_EDGroup(nullptr, parent, nullptr, Qxm_ctrls::TQXMEDGroupKind::gkGroupBox)
    {
        FAlign = 1;
    }
};

void ActivateBottomUp(Qxm_ctrls::TQXMEditorBase& editor)
{
    for (const Qxm_ctrls::TQXMChildEditorPtr& child : editor.GetChildren())
        ActivateBottomUp(*child);
    (void)editor.SetActive(true);
}

void BM_EditorTreeLayout(benchmark::State& state)
{
    QWidget host;
    host.resize(800, 600);
    Qxm_ctrls::TQXMEdit_EDGroup root(nullptr, &host, nullptr, Qxm_ctrls::TQXMEDGroupKind::gkRoot);
    for (int g = 0; g < LayoutGroups; ++g) {
        auto* group = new TLayoutBenchGroup(root.GetChildHost());
        root.AddChild(group);
        for (int e = 0; e < EditorsPerGroup; ++e)
            group->AddChild(new TLayoutBenchEditor(group->GetChildHost(), 1));
    }
    ActivateBottomUp(root);
    int shift = 0;
    for (auto _ : state) {
        // A changed host width keeps every placement a real move.
        host.resize(800 + (++shift % 2), 600);
        root.ResetLayout();
        root.Update();
        root.EndUpdate();
    }
    state.SetItemsProcessed(state.iterations() * LayoutGroups * EditorsPerGroup);
}
BENCHMARK(BM_EditorTreeLayout)->Unit(benchmark::kMicrosecond);

void BM_PlacePanelsDirectly(benchmark::State& state)
{
    QWidget host;
    host.resize(800, 600);
    std::vector<std::unique_ptr<Qxm_ctrls::TQXMPanel>> panels;
    for (int i = 0; i < LayoutGroups * EditorsPerGroup; ++i)
        panels.push_back(std::make_unique<Qxm_ctrls::TQXMPanel>(&host));
    int shift = 0;
    for (auto _ : state) {
        const int offset = ++shift % 2;
        int top = 0;
        for (auto& panel : panels) {
            panel->setGeometry(2 + offset, top + 2, 300, 26);
            top += 26;
        }
    }
    state.SetItemsProcessed(state.iterations() * LayoutGroups * EditorsPerGroup);
}
BENCHMARK(BM_PlacePanelsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
