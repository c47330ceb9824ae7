/*
 * Puts the logic-source frame over a fake catalog in a shown host window and gives tests the means
 * to drive its tree build and read the result. SetUpAndBuild starts a build and turns the loop
 * until the builder's finish count has grown or the wait limit has passed; Node, VisibleChildren
 * and Select then work on the finished tree. The frame's delays run on Clock, which is the
 * process-wide time source from constructor to destructor.
 */
#include "LogicFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicTreeBuilder.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMQVData/Manager/QV5AppMessages.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace Testing {

using Qvlogic_ns::TKeyCarrierKind;
using Qvlogic_ns::TLogicSourceGroup;

namespace {

// Measured on the real steady clock, so that a condition that never comes true still ends the
// wait.
constexpr std::chrono::seconds LogicWaitLimit{60};

}  // namespace

LogicFrmFixture::LogicFrmFixture()
{
    // Installed before the frame is made, so that no delay of the frame starts on the real time.
    Platform::SetTimeSource(&Clock);
    auto catalog = std::make_unique<TFakeLogicSourceCatalog>();
    // Taken before the unique_ptr moves into the frame, so that tests can still change the catalog
    // afterwards.
    Catalog = catalog.get();
    Stage = &Catalog->AddDevice(1, u"Stage");
    Catalog->AddMixer(*Stage, 1, u"Main");
    auto& functions = Stage->Groups[TLogicSourceGroup::LogicFunctions];
    Catalog->AddObject(functions, u"Gate", Gate, true, 6);
    Catalog->AddObject(functions, u"Door", Door, true, 6);
    auto& desk = Catalog->AddCarrier(*Stage, TKeyCarrierKind::Unit, u"Desk", 1);
    desk.Keys.push_back({0, 7, 0, u"Mic", {}, false, 0x01000a00});
    desk.Keys.push_back({5, 3, 1, u"", {}, true, 0x01000a01});
    Catalog->AddDevice(2, u"Foyer");
    Host.resize(240, 320);
    Host.setWindowTitle(QStringLiteral("Logic Sources"));
    // Connected after the first title is set, so "Logic Sources" is not recorded in Titles.
    QObject::connect(&Host, &QWidget::windowTitleChanged,
                     [this](const QString& title) { Titles.push_back(title.toStdString()); });
    Frame = std::make_unique<Qxmlogicfrm::TQXMLogicFrame>(&Host, std::move(catalog));
    Frame->setGeometry(0, 0, 240, 320);
    Host.show();
}

LogicFrmFixture::~LogicFrmFixture()
{
    // The frame goes while its parent Host and the clock still exist; the global pointer is
    // cleared before Clock itself is destroyed.
    Frame.reset();
    Platform::SetTimeSource(nullptr);
}

bool LogicFrmFixture::Turn(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + LogicWaitLimit;
    // The condition is tested before the limit, so one that already holds returns true without
    // turning the loop.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Delays on the manual clock run out by these steps of 1000 instead of by real waiting.
        // Both Qt's queue and the platform's queue are then emptied, since the condition may
        // depend on either.
        Clock.Advance(1000);
        std::this_thread::yield();
        QCoreApplication::processEvents();
        Platform::ProcessMessages();
    }
    return true;
}

bool LogicFrmFixture::WaitForBuild(std::uint32_t before)
{
    return Turn([this, before] { return Frame->Builder().FinishCount() > before; });
}

bool LogicFrmFixture::SetUpAndBuild(const Qvlogic_ns::TPickerTarget& destination,
                                    Qvd_ns::ILogicID* current,
                                    std::uint32_t device)
{
    // Read before SetupFor: if the build ended inside that call, a later reading would include it
    // and the wait would run to its limit. With 3 read here, the wait ends at 4.
    const std::uint32_t before = Frame->Builder().FinishCount();
    Frame->SetupFor(device, destination, false, current);
    return WaitForBuild(before);
}

std::string LogicFrmFixture::Caption(Virtualtrees::PVirtualNode node)
{
    const Qvlogic_ns::TLSNode* record = Frame->NodeOf(node);
    return record ? Platform::UStringToUtf8(record->Data.Caption) : std::string();
}

// Descends one level for each caption, comparing them exactly. The first match among equal
// captions wins, a missing caption gives null, and an empty path gives the root node.
Virtualtrees::PVirtualNode LogicFrmFixture::Node(std::initializer_list<const char*> path)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    Virtualtrees::PVirtualNode parent = tree.RootNode();
    for (const char* caption : path) {
        Virtualtrees::PVirtualNode found = nullptr;
        for (auto child = tree.GetFirstChild(parent); child && !found;
             child = tree.GetNextSibling(child)) {
            if (Caption(child) == caption)
                found = child;
        }
        if (!found)
            return nullptr;
        parent = found;
    }
    return parent;
}

std::vector<std::string> LogicFrmFixture::VisibleChildren(Virtualtrees::PVirtualNode node)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    std::vector<std::string> captions;
    // A null node stands for the root, which lists the top level.
    for (auto child = tree.GetFirstChild(node ? node : tree.RootNode()); child;
         child = tree.GetNextSibling(child)) {
        if (tree.IsVisible(child))
            captions.push_back(Caption(child));
    }
    return captions;
}

void LogicFrmFixture::Select(Virtualtrees::PVirtualNode node)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    // Clears the earlier selection so that only the given node stays selected. Focus is a separate
    // state of the tree and is moved along.
    for (Virtualtrees::PVirtualNode selected : tree.SelectedNodes())
        tree.SetSelected(selected, false);
    tree.SetSelected(node, true);
    tree.SetFocusedNode(node);
}

}  // namespace Testing
