#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Threads/AsyncTaskBase.h>
#include <QXMQVLogic/QVControls/LogicSourceRules.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Qxmlogicfrm {

class TQXMLogicFrame;

/// The background task of the logic-source picker. The begin step copies the frame's
/// settings on the main thread, the worker builds the whole tree as plain records and decides
/// what is shown, and the end step maps those records onto the frame's tree in slices, so no
/// turn of the main loop stays long; the widget tree is only touched on the main thread.
class TQXMLogicTreeBuilder final : public Qxmthreads_ns::TQXMAsyncTaskBase
{
public:
    static constexpr char TaskName[] = "AT_LOGICTREE";
    /// Nodes mapped onto the tree per turn of the main loop.
    static constexpr std::uint32_t SliceNodes = 2000;

    TQXMLogicTreeBuilder(TQXMLogicFrame& frame,
                         Qxmthreads_ns::IQXMAsyncService* service,
                         Qvlogic_ns::ILogicSourceCatalog& catalog);
    ~TQXMLogicTreeBuilder() override;

    void TaskRunLoop() override;
    void DoBeginTask() override;
    bool DoEndTask() override;
    void DoCancelTask() override;

    // The tree's events; the frame binds them.
    void InitNode(Virtualtrees::PVirtualNode parent,
                  Virtualtrees::PVirtualNode node,
                  std::uint32_t& states);
    void InitChildren(Virtualtrees::PVirtualNode node, std::uint32_t& count);
    void FreeNode(Virtualtrees::PVirtualNode node);
    Platform::UString GetText(Virtualtrees::PVirtualNode node);

    /// The record the tree's node shows; null for none.
    Qvlogic_ns::TLSNode* NodeOf(Virtualtrees::PVirtualNode node) const;
    Qvlogic_ns::TLogicSourceRules& Rules() { return FRules; }
    /// Whether a mapping of a finished build still waits for its next slice.
    bool IsMapping() const { return FMapping; }
    /// How often a tree event ran off the main thread (never, by design).
    std::uint32_t OffMainThreadTouches() const { return FOffMainThreadTouches.load(); }
    /// The thread the last build ran on; how many builds finished their run.
    std::uint32_t BuildThread() const { return FBuildThread.load(); }
    std::uint32_t BuildCount() const { return FBuildCount.load(); }
    /// How many end steps finished, mapping included.
    std::uint32_t FinishCount() const { return FFinishCount; }

private:
    void CheckThread();
    void MapSlice();
    void FinishMapping();
    void Finish();
    void EndUpdate();
    void ReleaseObjects(Qvlogic_ns::TLSNode* node);
    void ReportProgress(std::uint32_t percent);

    TQXMLogicFrame& FFrame;
    Qvlogic_ns::TLogicSourceRules FRules;
    /// The build of the worker, until the end step takes it.
    std::unique_ptr<Qvlogic_ns::TLSNode> FBuilt;
    /// The records the tree shows.
    std::unique_ptr<Qvlogic_ns::TLSNode> FShown;
    bool FUpdating = false;
    bool FMapping = false;
    Virtualtrees::PVirtualNode FNextNode = nullptr;
    std::atomic<std::uint32_t> FOffMainThreadTouches{0};
    std::atomic<std::uint32_t> FBuildThread{0};
    std::atomic<std::uint32_t> FBuildCount{0};
    std::uint32_t FFinishCount = 0;
};

}  // namespace Qxmlogicfrm
