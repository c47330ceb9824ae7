#pragma once

#include <Components/Controls/Progress/OpmTreeTask.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Progressmontree {

class TMarqueeBar;
class TProgressMonTreeFrm;

/// The frame's face towards the progress functions. Calls from other threads are queued to
/// the main thread in their order, so the frame and its widgets are only ever touched there.
class TOPMTreeMonAdapter : public Qxminfo_ns::IOPMProgressMonitor
{
public:
    explicit TOPMTreeMonAdapter(TProgressMonTreeFrm& frame);
    ~TOPMTreeMonAdapter() override;
    TOPMTreeMonAdapter(const TOPMTreeMonAdapter&) = delete;
    TOPMTreeMonAdapter& operator=(const TOPMTreeMonAdapter&) = delete;

    void BeginTask(Platform::UStringView text, std::int32_t steps) override;
    void SetTaskSize(std::int32_t steps) override;
    void SetPosition(std::uint32_t position) override;
    void SetTaskText(Platform::UStringView text) override;
    void SetDetailText(Platform::UStringView text) override;
    void EndTask(bool succeeded) override;
    void Hide() override;
    void Show() override;
    bool SetNotifyHandler(const Qxminfo_ns::TOPMNotifyHandler& handler) override;
    void StepWithText(Platform::UStringView text, std::int32_t steps) override;
    void AddInfo(Platform::UStringView text) override;
    void AddWarning(Platform::UStringView text) override;
    void AddError(Platform::UStringView text) override;
    void Suspend() override;
    void Resume() override;

private:
    template <class TCall>
    void OnMain(TCall call);

    TProgressMonTreeFrm& FFrame;
};

/// Events of the state handler.
enum TOPMStateEvent : int
{
    opmAttached = 1,
    opmDetached = 2,
    opmShown = 3,
    opmHidden = 4,
};

/// The progress monitor of the GUI: records every task and message of a run, lists them in a
/// tree and a bar, and copies the run as tab-separated text. It comes up only after its show
/// delay and refreshes about once a second unless something significant happens. Main thread
/// only; other threads reach it through its adapter.
class TProgressMonTreeFrm : public QWidget
{
public:
    static constexpr std::uint32_t RefreshInterval = 1000;
    static constexpr int MessageViewHeight = 250;
    static constexpr int InitialHeight = 37;

    explicit TProgressMonTreeFrm(QWidget* parent = nullptr);
    ~TProgressMonTreeFrm() override;

    Qxminfo_ns::IOPMProgressMonitor& Monitor() { return *FAdapter; }

    // The monitor's operations, on the main thread.
    void BeginTask(Platform::UStringView text, std::int32_t steps);
    void SetTaskSize(std::int32_t steps);
    void SetPosition(std::int32_t position);
    void SetTaskText(Platform::UStringView text);
    void EndTask(bool succeeded);
    void Hide();
    void Show();
    bool SetStateCallback(const Qxminfo_ns::TOPMNotifyHandler& handler);
    void StepWithText(Platform::UStringView text, std::int32_t steps);
    void AddInfo(Platform::UStringView text);
    void AddWarning(Platform::UStringView text);
    void AddError(Platform::UStringView text);
    void Suspend();
    void Resume();

    void SetMessageView(bool on);
    bool MessageView() const { return FMessageView; }
    /// 0 tree, 1 flat list; -1 before the first Show.
    void SetViewMode(int mode);
    int ViewMode() const { return FViewMode; }
    std::uint32_t ShowDelay = 0;

    /// The run as the clipboard gets it.
    Platform::UString ClipboardText(bool withAppInfo) const;
    void CopyToClipboard(bool withAppInfo);
    /// Refreshes the view unless it was refreshed less than a second ago; force refreshes
    /// always. The task's position then counts as shown.
    void UpdateView(bool force, TOpmTreeTask* task);

    // The parts, for the hosting form and for tests.
    Vtfilterablestringtree::TVTFilterableStringTree* FVST() const { return FTree; }
    TMarqueeBar* Bar() const { return FBar; }
    QWidget* Panel1() const { return FPanel; }
    QLabel* PrgsMsgTurn() const { return FTurn; }

    const TOpmTreeTasks& Tasks() const { return FTasks; }
    bool Active() const { return FActive; }
    bool Suspended() const { return FSuspended; }
    /// How often the view was rebuilt since creation.
    std::uint32_t RefreshCount() const { return FRefreshCount; }

private:
    /// The innermost running task: the last begun one or its nearest running ancestor.
    std::int32_t CurrentTask() const;
    void AddMessage(Platform::UStringView text, std::int32_t type);
    void PositionChanged(std::int32_t task, std::int32_t position);
    void BringUp();
    void Notify(int event);
    void InitTreeEvents();
    std::int32_t ChildTask(std::int32_t task, std::uint32_t nth) const;
    std::int32_t NthTopLevelTask(std::uint32_t nth) const;

    std::unique_ptr<TOPMTreeMonAdapter> FAdapter;
    Vtfilterablestringtree::TVTFilterableStringTree* FTree = nullptr;
    TMarqueeBar* FBar = nullptr;
    QWidget* FPanel = nullptr;
    QLabel* FTurn = nullptr;
    TOpmTreeTasks FTasks;
    bool FActive = false;
    std::int32_t FTopLevelCount = 0;
    std::int32_t FLastTopLevel = -1;
    std::uint32_t FStartTick = 0;
    std::uint32_t FLastUpdateTick = 0;
    bool FRefreshedSinceShow = false;
    bool FMessageView = false;
    int FIndicator = 0;
    int FViewMode = -1;
    Qxminfo_ns::TOPMNotifyHandler FStateCallback;
    bool FSuspended = false;
    bool FFirstShow = false;
    std::uint32_t FRefreshCount = 0;
};

}  // namespace Progressmontree
