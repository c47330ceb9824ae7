#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Base/TimeSource.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

// A filterable tree on an active top-level window, its node texts kept beside it, and a
// manual clock for the filter delay.
struct TFilterTreeHost
{
    using TTree = Vtfilterablestringtree::TVTFilterableStringTree;
    using Node = Virtualtrees::PVirtualNode;

    TFilterTreeHost()
        : Clock(1'000'000'000, 0)
        , Scope(Clock)
    {
        Window = std::make_unique<QWidget>();
        Window->resize(300, 400);
        Tree = new TTree(Window.get());
        Tree->setGeometry(10, 10, 280, 380);
        Tree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, Node node,
                                 Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                                 Platform::UString& text) {
            const auto& cells = Texts[node];
            const std::size_t index = column < 0 ? 0 : static_cast<std::size_t>(column);
            text = index < cells.size() ? cells[index] : Platform::UString();
        };
        Window->show();
        QApplication::setActiveWindow(Window.get());
        (void)QTest::qWaitForWindowActive(Window.get());
        Tree->setFocus();
    }

    Node Add(Node parent, std::vector<Platform::UString> cells)
    {
        Node node = Tree->AddChild(parent);
        Texts[node] = std::move(cells);
        return node;
    }

    /// Moves the clock and lets the filter timer look at it.
    void Advance(int ms)
    {
        Clock.Advance(static_cast<std::int64_t>(ms) * 1000);
        Tree->KeyPressTimer().CheckDue();
    }

    /// Types into the tree and lets the filter delay pass.
    void TypeAndWait(const char* text)
    {
        QTest::keyClicks(Tree, text);
        Advance(static_cast<int>(Tree->FilterStartDelay()));
    }

    bool Shown(Node node) const { return Tree->IsEffectivelyVisible(node); }

    Platform::TManualTimeSource Clock;
    Platform::TTimeSourceScope Scope;
    std::unique_ptr<QWidget> Window;
    TTree* Tree = nullptr;
    std::map<Node, std::vector<Platform::UString>> Texts;
};
