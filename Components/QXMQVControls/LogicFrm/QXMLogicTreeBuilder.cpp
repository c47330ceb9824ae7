/*
 * Carries one build of the logic tree from the frame's settings to the finished widget.
 * DoBeginTask takes the settings and locks the tree, TaskRunLoop leaves its result in FBuilt, and
 * DoEndTask moves that to FShown and starts mapping it in slices. The last slice leads to Finish,
 * which restores focus, flank and caption; a start without Rebuild goes there directly. Tree nodes
 * hold bare pointers into FShown, so the nodes must go before those records are replaced.
 * DoCancelTask ends a build or a mapping at either stage and unlocks the tree.
 */
#include "QXMLogicTreeBuilder.h"

#include "../Common/QXMQVControlsCommon.h"
#include "QXMLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionProf.h>

namespace Qxmlogicfrm {

using Qvlogic_ns::TLogicTreeSettings;
using Qvlogic_ns::TLSNode;
using Virtualtrees::PVirtualNode;

namespace {

constexpr char16_t ScopeRunLoop[] = u"TQXMLogicTreeBuilder::TaskRunLoop";
constexpr char16_t ScopeBegin[] = u"TQXMLogicTreeBuilder::DoBeginTask";
constexpr char16_t ScopeEnd[] = u"TQXMLogicTreeBuilder::DoEndTask";
constexpr char16_t ScopeCancel[] = u"TQXMLogicTreeBuilder::DoCancelTask";
constexpr char16_t CheckpointExtract[] = u"ExtractLogicSources()";
constexpr char16_t CaptionUpdating[] = u"Updating ...";
constexpr char16_t CaptionAllDevices[] = u"Logic - All Devices";
constexpr char16_t CaptionDevicePrefix[] = u"Logic - ";
constexpr std::uint32_t FlankBits = 3;

}  // namespace

TQXMLogicTreeBuilder::TQXMLogicTreeBuilder(TQXMLogicFrame& frame,
                                           Qxmthreads_ns::IQXMAsyncService* service,
                                           Qvlogic_ns::ILogicSourceCatalog& catalog)
    : TQXMAsyncTaskBase(Qxmthreads_ns::AsyncExecModePooled, service, TaskName)
    , FFrame(frame)
    , FRules(catalog)
{}

TQXMLogicTreeBuilder::~TQXMLogicTreeBuilder()
{
    (void)Platform::MainThread::RemoveQueued(this);
}

void TQXMLogicTreeBuilder::CheckThread()
{
    if (!Platform::IsMainThread())
        ++FOffMainThreadTouches;
}

// The steps.

void TQXMLogicTreeBuilder::DoBeginTask()
{
    Qxminfo_ns::TFunctionProf profile(ScopeBegin);
    // Slices and progress of an earlier build are stale now.
    (void)Platform::MainThread::RemoveQueued(this);
    FMapping = false;
    FNextNode = nullptr;
    FBuilt.reset();
    // The later steps test the Rebuild flag in the rules' settings, not in the frame's, so one run
    // sticks to one decision.
    FRules.Begin(FFrame.Settings());
    // Without a rebuild the tree stays unlocked and the worker does nothing; the end step just
    // runs Finish on the records already shown.
    if (!FRules.Settings().Rebuild)
        return;
    FFrame.EndDragging();
    // A restart may find the tree still locked by an earlier mapping. The flag keeps one
    // BeginUpdate to one EndUpdate.
    if (!FUpdating) {
        FFrame.VST->BeginUpdate();
        FUpdating = true;
    }
    FFrame.SetParentCaption(CaptionUpdating);
    profile.Checkpoint(CheckpointExtract);
}

void TQXMLogicTreeBuilder::TaskRunLoop()
{
    Qxminfo_ns::TFunctionProf profile(ScopeRunLoop);
    if (!FRules.Settings().Rebuild)
        return;
    FBuildThread.store(Platform::GetCurrentThreadId());
    // Both callbacks are handed to the build on the worker thread. A null result sends DoEndTask
    // down the cancel path.
    FBuilt = FRules.Build([this](std::uint32_t percent) { ReportProgress(percent); },
                          [this] { return IsCanceled(); });
    ++FBuildCount;
}

void TQXMLogicTreeBuilder::ReportProgress(std::uint32_t percent)
{
    // The main thread may wait for this run to stop: the message is sent from its own loop.
    Platform::MainThread::Queue(this, [percent] {
        // The application is looked up when the message is sent, not when it is queued; with no
        // application or window the progress is dropped.
        Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
        if (app && app->GetHandle() != 0)
            (void)Platform::SendMessage(app->GetHandle(), Qvd_ns::QXM_WM_LOGICTREE_PROGRESS,
                                        percent, 0);
    });
}

bool TQXMLogicTreeBuilder::DoEndTask()
{
    Qxminfo_ns::TFunctionProf profile(ScopeEnd);
    if (!FRules.Settings().Rebuild) {
        Finish();
        return true;
    }
    if (!FBuilt) {
        DoCancelTask();
        return false;
    }
    Virtualtrees::TVirtualStringTree& tree = *FFrame.VST;
    // The old nodes point into the old records, which the next assignment frees, so the tree is
    // emptied first.
    tree.Clear();
    FShown = std::move(FBuilt);
    tree.SetNodeDataSize(sizeof(TLSNode*));
    // The top record is not shown itself: its children become the top-level nodes. InitNode finds
    // them through FShown, which therefore has to be set by now.
    tree.SetRootNodeCount(static_cast<std::uint32_t>(FShown->Children.size()));
    FMapping = true;
    FNextNode = tree.GetFirst();
    // The first slice runs at once. This step can return true while later slices are still queued,
    // and IsMapping tells so.
    MapSlice();
    return true;
}

void TQXMLogicTreeBuilder::MapSlice()
{
    Virtualtrees::TVirtualStringTree& tree = *FFrame.VST;
    // With 4500 nodes the slices take 2000, 2000 and 500. With exactly 2000 the next node is
    // already null after the first slice, and mapping finishes without another turn.
    for (std::uint32_t count = 0; FNextNode && count < SliceNodes; ++count) {
        const TLSNode* record = NodeOf(FNextNode);
        // A node without a record is hidden.
        tree.SetVisible(FNextNode, record && record->Visible);
        FNextNode = tree.GetNext(FNextNode);
    }
    if (FNextNode) {
        Platform::MainThread::Queue(this, [this] { MapSlice(); });
        return;
    }
    FinishMapping();
}

void TQXMLogicTreeBuilder::FinishMapping()
{
    FMapping = false;
    FFrame.Settings().Rebuild = false;
    // With this flag and FMapping both off, a later DoCancelTask returns early and leaves the
    // finished tree alone.
    FRules.Settings().Rebuild = false;
    ReleaseObjects(FShown.get());
    // The tree is unlocked before Finish expands, selects and scrolls in it.
    EndUpdate();
    Finish();
}

void TQXMLogicTreeBuilder::Finish()
{
    Virtualtrees::TVirtualStringTree& tree = *FFrame.VST;
    const TLogicTreeSettings& settings = FRules.Settings();
    // Sources are compared under the signal mask alone, so differences in other bits of the value
    // do not prevent a match.
    const std::uint32_t wanted = settings.FocusValue & Qvd_ns::TLogicID::SignalMask;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        const TLSNode* record = NodeOf(node);
        if (!record || (record->Data.ID.GetValue() & Qvd_ns::TLogicID::SignalMask) != wanted)
            continue;
        // A match below a hidden node is passed over and the search goes on, since the same signal
        // may appear again in a visible branch. Without any match the selection is not touched
        // here.
        if (!Qxmqvcontrolscommon::IsNodePathVisible(tree, node))
            continue;
        for (PVirtualNode parent = tree.NodeParent(node); parent && parent != tree.RootNode();
             parent = tree.NodeParent(parent))
            tree.SetExpanded(parent, true);
        tree.SetSelected(node, true);
        tree.SetFocusedNode(node);
        tree.ScrollIntoView(node, false);
        break;
    }
    const bool flankOffered = (settings.SetupFlags & TLogicTreeSettings::FlankOffered) != 0;
    // The mask keeps the two lowest bits after the shift: 6 (binary 110) gives flank 2. The result
    // is 0 to 3, one value for each flank button.
    FFrame.SetFlankType(flankOffered ? static_cast<int>(
                            (settings.FocusValue >> Qvd_ns::TLogicID::FlankShift) & FlankBits)
                                     : 0);
    Qvd_ns::IBaseDevice* device = settings.DeviceNumber != 0 && !settings.AllDevices()
                                      ? FRules.Catalog().DeviceOfNumber(settings.DeviceNumber)
                                      : nullptr;
    // If the catalog finds no device for the number, the caption is the prefix with nothing after
    // it.
    if (settings.DeviceNumber != 0 && !settings.AllDevices()) {
        FFrame.SetParentCaption(
            CaptionDevicePrefix
            + (device ? FRules.Catalog().DeviceLabel(*device) : Platform::UString()));
    } else {
        FFrame.SetParentCaption(CaptionAllDevices);
    }
    FFrame.UpdatePanels();
    ++FFinishCount;
}

void TQXMLogicTreeBuilder::DoCancelTask()
{
    Qxminfo_ns::TFunctionProf profile(ScopeCancel);
    (void)Platform::MainThread::RemoveQueued(this);
    if (!FRules.Settings().Rebuild && !FMapping)
        return;
    // The tree keeps what it shows; the frame's own flag stays, so the next start rebuilds.
    FBuilt.reset();
    FMapping = false;
    FNextNode = nullptr;
    // Before the end step FShown is still the previous build; during mapping it is already the new
    // one, whose object lists are still to be emptied.
    ReleaseObjects(FShown.get());
    FRules.Settings().Rebuild = false;
    EndUpdate();
}

void TQXMLogicTreeBuilder::EndUpdate()
{
    if (!FUpdating)
        return;
    FUpdating = false;
    FFrame.VST->EndUpdate();
}

void TQXMLogicTreeBuilder::ReleaseObjects(TLSNode* node)
{
    if (!node)
        return;
    // Captions, ids and children stay, because the tree goes on reading them through its nodes.
    node->Data.Objects.Clear();
    for (const std::unique_ptr<TLSNode>& child : node->Children)
        ReleaseObjects(child.get());
}

// The tree's events.

TLSNode* TQXMLogicTreeBuilder::NodeOf(PVirtualNode node) const
{
    Virtualtrees::TVirtualStringTree& tree = *FFrame.VST;
    // The data area of a node holds a record pointer only after InitNode has run, so it must not
    // be read before that.
    if (!node || node == tree.RootNode() || !tree.IsInitialized(node))
        return nullptr;
    return *static_cast<TLSNode**>(tree.GetNodeData(node));
}

void TQXMLogicTreeBuilder::InitNode(PVirtualNode parent, PVirtualNode node, std::uint32_t& states)
{
    CheckThread();
    Virtualtrees::TVirtualStringTree& tree = *FFrame.VST;
    const TLSNode* parentRecord = !parent || parent == tree.RootNode()
                                      ? FShown.get()
                                      : *static_cast<TLSNode**>(tree.GetNodeData(parent));
    const std::uint32_t index = tree.NodeIndex(node);
    // An index past the children gives a null record: such a node has no text and no children.
    TLSNode* record = parentRecord && index < parentRecord->Children.size()
                          ? parentRecord->Children[index].get()
                          : nullptr;
    *static_cast<TLSNode**>(tree.GetNodeData(node)) = record;
    // The flag tells the tree that the node can be expanded; InitChildren then supplies the
    // number.
    if (record && !record->Children.empty())
        states |= Virtualtrees::ivsHasChildren;
    else
        states &= ~static_cast<std::uint32_t>(Virtualtrees::ivsHasChildren);
}

void TQXMLogicTreeBuilder::InitChildren(PVirtualNode node, std::uint32_t& count)
{
    CheckThread();
    const TLSNode* record = NodeOf(node);
    count = record ? static_cast<std::uint32_t>(record->Children.size()) : 0;
}

void TQXMLogicTreeBuilder::FreeNode(PVirtualNode node)
{
    CheckThread();
    // The records belong to the build; the node only points at one.
    if (void* area = FFrame.VST->GetNodeData(node))
        *static_cast<TLSNode**>(area) = nullptr;
}

Platform::UString TQXMLogicTreeBuilder::GetText(PVirtualNode node)
{
    CheckThread();
    const TLSNode* record = NodeOf(node);
    return record ? record->Data.Caption : Platform::UString();
}

}  // namespace Qxmlogicfrm
