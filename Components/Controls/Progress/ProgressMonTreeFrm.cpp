/*
 * Records the nested tasks and messages of a run in one list and rebuilds a tree, a bar and a
 * turning mark from it. Calls enter through the adapter, which moves them to the main thread; the
 * frame then changes the innermost running task and asks UpdateView for a refresh. Tree rows hold
 * only indexes into the list, which the tree's callbacks resolve. Show clears the list and Hide
 * leaves it, so a finished run can still be copied. The window comes up only while the monitor is
 * active, not suspended and past its delay.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/MarqueeBar.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

#include <cstring>

namespace Progressmontree {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;
using Virtualtrees::TVirtualStringTree;
using Vtfilterablestringtree::TVTFilterableStringTree;

namespace {

constexpr std::uint32_t LogDialogs = 0x20005;
// The dash stands twice, between the two slashes, so the mark keeps turning evenly when the index
// wraps from 3 to 0.
constexpr char16_t Indicator[4] = {u'/', u'-', u'\\', u'-'};
constexpr int PanelHeight = 18;

enum TNodeKind : std::int32_t
{
    nkTopLevelTask = 1,
    nkMessage = 2,
    nkChildTask = 4,
};

// Lives in the node's own memory. For both task kinds Index is a place in FTasks; for a message it
// is a place in the Messages of the task its parent node names, so Kind must be checked before
// Index is used.
struct TNodeData
{
    std::int32_t Kind;
    std::int32_t Index;
};

TNodeData* DataOf(TVirtualStringTree* tree, PVirtualNode node)
{
    return static_cast<TNodeData*>(tree->GetNodeData(node));
}

// The pictures of the state column: failed or error, succeeded, warning.
QPixmap StateImage(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

}  // namespace

// ---- adapter ----

TOPMTreeMonAdapter::TOPMTreeMonAdapter(TProgressMonTreeFrm& frame)
    : FFrame(frame)
{}

// Queued calls hold a pointer to this adapter. They were queued with it as their key, so they can
// be dropped here before one runs on a dead object.
TOPMTreeMonAdapter::~TOPMTreeMonAdapter()
{
    Platform::MainThread::RemoveQueued(this);
}

// Runs the call at once on the main thread and queues it from any other. A queued call can run
// after its caller has returned, so arguments are captured by value and texts are copied into a
// UString, because the view's characters may be gone by then.
template <class TCall>
void TOPMTreeMonAdapter::OnMain(TCall call)
{
    if (Platform::IsMainThread())
        call();
    else
        Platform::MainThread::Queue(this, std::move(call));
}

void TOPMTreeMonAdapter::BeginTask(UStringView text, std::int32_t steps)
{
    OnMain([this, t = UString(text), steps] { FFrame.BeginTask(t, steps); });
}

void TOPMTreeMonAdapter::SetTaskSize(std::int32_t steps)
{
    OnMain([this, steps] { FFrame.SetTaskSize(steps); });
}

void TOPMTreeMonAdapter::SetPosition(std::uint32_t position)
{
    OnMain([this, position] { FFrame.SetPosition(static_cast<std::int32_t>(position)); });
}

void TOPMTreeMonAdapter::SetTaskText(UStringView text)
{
    OnMain([this, t = UString(text)] { FFrame.SetTaskText(t); });
}

// Detail texts have no place in the frame's records and are dropped.
void TOPMTreeMonAdapter::SetDetailText(UStringView)
{}

void TOPMTreeMonAdapter::EndTask(bool succeeded)
{
    OnMain([this, succeeded] { FFrame.EndTask(succeeded); });
}

void TOPMTreeMonAdapter::Hide()
{
    OnMain([this] { FFrame.Hide(); });
}

void TOPMTreeMonAdapter::Show()
{
    OnMain([this] { FFrame.Show(); });
}

bool TOPMTreeMonAdapter::SetNotifyHandler(const Qxminfo_ns::TOPMNotifyHandler& handler)
{
    bool result = false;
    // The caller needs the answer, so this call waits for the main thread instead of queueing.
    // Capturing the local result by reference relies on that wait.
    Platform::MainThread::Synchronize([&] { result = FFrame.SetStateCallback(handler); });
    return result;
}

void TOPMTreeMonAdapter::StepWithText(UStringView text, std::int32_t steps)
{
    OnMain([this, t = UString(text), steps] { FFrame.StepWithText(t, steps); });
}

void TOPMTreeMonAdapter::AddInfo(UStringView text)
{
    OnMain([this, t = UString(text)] { FFrame.AddInfo(t); });
}

void TOPMTreeMonAdapter::AddWarning(UStringView text)
{
    OnMain([this, t = UString(text)] { FFrame.AddWarning(t); });
}

void TOPMTreeMonAdapter::AddError(UStringView text)
{
    OnMain([this, t = UString(text)] { FFrame.AddError(t); });
}

void TOPMTreeMonAdapter::Suspend()
{
    OnMain([this] { FFrame.Suspend(); });
}

void TOPMTreeMonAdapter::Resume()
{
    OnMain([this] { FFrame.Resume(); });
}

// ---- frame ----

TProgressMonTreeFrm::TProgressMonTreeFrm(QWidget* parent)
    : QWidget(parent)
    , FAdapter(std::make_unique<TOPMTreeMonAdapter>(*this))
{
    resize(320, InitialHeight);
    auto* layout = new PlatformQt::TAlignLayout(this);
    FPanel = new QWidget(this);
    FPanel->resize(width(), PanelHeight);
    auto* panelLayout = new PlatformQt::TAlignLayout(FPanel);
    FTurn = new QLabel(QStringLiteral("/"), FPanel);
    FTurn->setAlignment(Qt::AlignCenter);
    FTurn->resize(16, PanelHeight);
    FBar = new TMarqueeBar(FPanel);
    FBar->setRange(0, 100);
    FBar->setValue(0);
    FBar->setTextVisible(false);
    FBar->setStyleSheet(QStringLiteral("QProgressBar { background: #c0c0c0; border: none; }"
                                       "QProgressBar::chunk { background: #80ff80; }"));
    panelLayout->SetAlign(FTurn, PlatformQt::TAlign::alRight);
    panelLayout->SetAlign(FBar, PlatformQt::TAlign::alClient, QMargins(1, 1, 1, 1));
    FTree = new TVTFilterableStringTree(this);
    // Comes before any node is made, because the node memory that DataOf reads as a TNodeData gets
    // its size from here.
    FTree->SetNodeDataSize(sizeof(TNodeData));
    FTree->AddColumn(u"Task", 260);
    FTree->AddColumn(u"State", 40);
    // OnGetImageIndex relies on this order: 0 is failed or error, 1 succeeded, 2 warning.
    FTree->Images = {StateImage(QColor(0xE0, 0x30, 0x30)), StateImage(QColor(0x30, 0xB0, 0x30)),
                     StateImage(QColor(0xF0, 0xC0, 0x20))};
    layout->SetAlign(FPanel, PlatformQt::TAlign::alTop);
    layout->SetAlign(FTree, PlatformQt::TAlign::alClient);
    InitTreeEvents();
}

TProgressMonTreeFrm::~TProgressMonTreeFrm()
{
    // The widget base hides a shown window only after the tasks are gone, and the tree may
    // lay out its rows on the way, asking for their texts: it is hidden while they live.
    hide();
}

// Starts at the task begun last and climbs through the parents until one is running. With task 0
// running and its children 1 and 2 both ended, the walk goes from 2 to 0 and returns 0. Once the
// top-level task has ended too, it returns a negative index, and callers must test for that before
// indexing FTasks.
std::int32_t TProgressMonTreeFrm::CurrentTask() const
{
    auto index = static_cast<std::int32_t>(FTasks.size()) - 1;
    while (index >= 0 && FTasks[static_cast<std::size_t>(index)].State != opmTaskRunning)
        index = FTasks[static_cast<std::size_t>(index)].Parent;
    return index;
}

void TProgressMonTreeFrm::BeginTask(UStringView text, std::int32_t steps)
{
    // Looked up before the new entry is appended; afterwards the new task would itself be the
    // innermost running one.
    const std::int32_t parent = CurrentTask();
    TOpmTreeTask& task = FTasks.emplace_back();
    task.Name = UString(text);
    task.Size = steps;
    task.State = opmTaskRunning;
    task.StartTick = Platform::GetTickCount();
    task.LastChangeTick = task.StartTick;
    task.StartTime = Platform::WallClockUs();
    if (parent >= 0) {
        task.Parent = parent;
        TOpmTreeTask& owner = FTasks[static_cast<std::size_t>(parent)];
        ++owner.ChildCount;
        ++owner.RunningChildren;
    } else {
        // With nothing running the task starts a new top-level entry, and the bar follows this one
        // from now on.
        ++FTopLevelCount;
        FLastTopLevel = static_cast<std::int32_t>(FTasks.size()) - 1;
    }
    UpdateView(true, nullptr);
}

// Like the other operations on the current task, this does nothing when no task is running.
void TProgressMonTreeFrm::SetTaskSize(std::int32_t steps)
{
    const std::int32_t current = CurrentTask();
    if (current < 0)
        return;
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(current)];
    if (task.Size != steps)
        task.Size = steps;
    UpdateView(true, nullptr);
}

// Stores the new position and decides whether the view must follow at once. Smaller moves are left
// to the time limit in UpdateView.
void TProgressMonTreeFrm::PositionChanged(std::int32_t index, std::int32_t position)
{
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(index)];
    // Forces a refresh for the first position of a sized task and for an advance of more than one
    // percent since the position last shown. With Size 200 and 10 shown, 12 is exactly one percent
    // and waits, while 13 is forced. Moves backwards do not force, and a Size of 0 skips the
    // division.
    const bool force =
        task.Size > 0
        && (task.Position == -1
            || static_cast<double>(position - task.ShownPosition) / task.Size > 0.01);
    task.Position = position;
    task.LastChangeTick = Platform::GetTickCount();
    UpdateView(force, &task);
}

void TProgressMonTreeFrm::SetPosition(std::int32_t position)
{
    const std::int32_t current = CurrentTask();
    if (current >= 0)
        PositionChanged(current, position);
}

void TProgressMonTreeFrm::SetTaskText(UStringView text)
{
    const std::int32_t current = CurrentTask();
    if (current < 0)
        return;
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(current)];
    task.StateText = UString(text);
    task.LastChangeTick = Platform::GetTickCount();
    UpdateView(true, nullptr);
}

// Ends the innermost running task, so nested tasks have to be ended from the inside out. The entry
// stays in FTasks with its messages, and the parent becomes the current task again.
void TProgressMonTreeFrm::EndTask(bool succeeded)
{
    const std::int32_t current = CurrentTask();
    if (current < 0)
        return;
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(current)];
    task.State = succeeded ? opmTaskDoneOK : opmTaskDoneFailed;
    task.LastChangeTick = Platform::GetTickCount();
    task.StopTime = Platform::WallClockUs();
    // Only the running count drops; ChildCount keeps ended children, because the tree still lists
    // them.
    if (task.Parent >= 0)
        --FTasks[static_cast<std::size_t>(task.Parent)].RunningChildren;
    UpdateView(true, nullptr);
}

void TProgressMonTreeFrm::StepWithText(UStringView text, std::int32_t steps)
{
    const std::int32_t current = CurrentTask();
    if (current < 0)
        return;
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(current)];
    task.StateText = UString(text);
    // The new text does not force a refresh by itself; it becomes visible with the next one that
    // the position or the time limit lets through.
    PositionChanged(current, task.Position + steps);
}

// Files the message under the current task, so a message that arrives while no task is running is
// lost.
void TProgressMonTreeFrm::AddMessage(UStringView text, std::int32_t type)
{
    const std::int32_t current = CurrentTask();
    if (current < 0)
        return;
    TOpmTreeTask& task = FTasks[static_cast<std::size_t>(current)];
    task.Messages.push_back({UString(text), type, Platform::WallClockUs()});
    // Keeps the numerically highest type met so far; ClipboardText reports it as the task's user
    // state.
    task.WorstMsgType = std::max(task.WorstMsgType, type);
    UpdateView(true, nullptr);
}

void TProgressMonTreeFrm::AddInfo(UStringView text)
{
    AddMessage(text, opm_InfoMsg);
}

void TProgressMonTreeFrm::AddWarning(UStringView text)
{
    AddMessage(text, opm_WarnMsg);
}

void TProgressMonTreeFrm::AddError(UStringView text)
{
    AddMessage(text, opm_ErrorMsg);
}

void TProgressMonTreeFrm::Suspend()
{
    // Set before the window is hidden, so that later refreshes still rebuild the rows but BringUp
    // leaves the window down.
    FSuspended = true;
    window()->hide();
}

void TProgressMonTreeFrm::Resume()
{
    FSuspended = false;
    // The forced refresh brings the window back at once if the monitor is still active and the
    // delay has passed.
    UpdateView(true, nullptr);
}

void TProgressMonTreeFrm::Notify(int event)
{
    if (FStateCallback.Function != nullptr)
        FStateCallback.Function(FStateCallback.Object, event);
}

// Setting the handler already in place returns false and sends no event. Otherwise the old handler
// hears of its detachment before the new one is attached. Function and Object are kept for later
// events, so Object has to stay valid until another handler replaces it.
bool TProgressMonTreeFrm::SetStateCallback(const Qxminfo_ns::TOPMNotifyHandler& handler)
{
    if (handler == FStateCallback)
        return false;
    Notify(opmDetached);
    FStateCallback = handler;
    Notify(opmAttached);
    return true;
}

// Starts a new run and forgets the records of the last one. A second call while active is ignored,
// so it cannot wipe a run in progress.
void TProgressMonTreeFrm::Show()
{
    if (FActive)
        return;
    FActive = true;
    FFirstShow = true;
    FBar->setValue(0);
    FTasks.clear();
    FTopLevelCount = 0;
    // Goes together with clearing FTasks: an old index here would make UpdateView read past the
    // end of the list.
    FLastTopLevel = -1;
    UpdateView(false, nullptr);
    FStartTick = Platform::GetTickCount();
    FLastUpdateTick = 0;
    FRefreshedSinceShow = false;
    FIndicator = 0;
    FTurn->setText(QString(QChar(Indicator[0])));
    setFixedHeight(FMessageView ? MessageViewHeight : InitialHeight);
    // Until a mode is set, UpdateView returns without building rows. The first Show picks the tree
    // unless SetViewMode was called earlier, and that earlier choice is kept.
    if (FViewMode == -1) {
        FViewMode = 0;
        UpdateView(true, nullptr);
    }
    // Tells the handler that the run is active; with a ShowDelay the window itself may still be
    // down at this point.
    Notify(opmShown);
}

// Ends the active state and tells the handler, but does not take the window down itself. The
// records stay until the next Show.
void TProgressMonTreeFrm::Hide()
{
    if (!FActive)
        return;
    FActive = false;
    Notify(opmHidden);
}

void TProgressMonTreeFrm::SetMessageView(bool on)
{
    FMessageView = on;
    setFixedHeight(on ? MessageViewHeight : InitialHeight);
}

void TProgressMonTreeFrm::SetViewMode(int mode)
{
    FViewMode = mode;
    UpdateView(true, nullptr);
}

// Rebuilds all rows from FTasks, turns the mark, sets the bar and lets BringUp decide about the
// window.
void TProgressMonTreeFrm::UpdateView(bool force, TOpmTreeTask* task)
{
    const std::uint32_t now = Platform::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it
    // gives 512 ms, still inside the interval. FRefreshedSinceShow lets the first refresh of a run
    // pass whatever the ticks say.
    if (!force && FRefreshedSinceShow && now - FLastUpdateTick < RefreshInterval)
        return;
    if (FViewMode == -1)
        return;
    FLastUpdateTick = now;
    FRefreshedSinceShow = true;
    ++FRefreshCount;
    FTree->BeginUpdate();
    // Going through zero discards the old nodes, so that every row is initialised again from the
    // present state of FTasks.
    FTree->SetRootNodeCount(0);
    std::uint32_t count = 0;
    // With two top-level tasks that have three children between them, the tree gets 2 root rows
    // and the flat list 5. Without the message view there is a single row, or none before the
    // first task.
    if (FViewMode == 0)
        count = FMessageView ? static_cast<std::uint32_t>(FTopLevelCount) : FTopLevelCount > 0;
    else
        count = FMessageView ? static_cast<std::uint32_t>(FTasks.size()) : FTopLevelCount > 0;
    FTree->SetRootNodeCount(count);
    // Running tasks open as their nodes are made; the walk makes the shown ones now, so the
    // view opens them when the update ends.
    for (PVirtualNode node = FTree->GetFirstVisible(); node != nullptr;
         node = FTree->GetNextVisible(node)) {
    }
    FTree->EndUpdate();
    FIndicator = FIndicator >= 3 ? 0 : FIndicator + 1;
    FTurn->setText(QString(QChar(Indicator[FIndicator])));
    int bar = 0;
    if (FLastTopLevel >= 0) {
        const TOpmTreeTask& top = FTasks[static_cast<std::size_t>(FLastTopLevel)];
        // Position 50 of 300 gives 16.67 and shows as 17. A task without a size or progress leaves
        // the bar at 0, and the clamp below holds back positions beyond the size.
        if (top.Position > 0 && top.Size > 0)
            bar = static_cast<int>(std::lround(100.0 * top.Position / top.Size));
    }
    FBar->setValue(std::clamp(bar, 0, 100));
    // Reached only when the refresh really ran, so small steps add up until they count. With Size
    // 1000 and 0 shown, steps of 5 force a refresh at 15.
    if (task != nullptr)
        task->ShownPosition = task->Position;
    BringUp();
}

// No timer runs here: the delay is checked on each refresh, so the window appears with the first
// refresh after ShowDelay has passed.
void TProgressMonTreeFrm::BringUp()
{
    const std::uint32_t now = Platform::GetTickCount();
    if (!FActive || FSuspended || now - FStartTick < ShowDelay)
        return;
    setVisible(true);
    update();
    QWidget* form = window();
    // Raising on every refresh would fight the user for the front; once when it comes up.
    const bool wasVisible = form->isVisible();
    form->setVisible(true);
    form->update();
    if (!wasVisible)
        form->raise();
    if (!FFirstShow)
        return;
    // Cleared before the log is written, so a delayed window is logged once for each run, with the
    // call stack that led to it.
    FFirstShow = false;
    if (ShowDelay == 0)
        return;
    UString stack;
    Qxmutil_ns::QXMDebug_GetStackDump(stack, 0, false);
    Qxminfo_ns::LogMessage(LogDialogs,
                           u"TProgressMonTreeFrm::UpdateView - > Show delayed (%u ms) progress "
                           u"dialog, possible long term (%i ms) running task\n%s",
                           ShowDelay, static_cast<std::int32_t>(now - FStartTick), stack);
}

// The counter drops only on entries without a parent, because the second test is skipped for the
// others. With parents -1, 0, -1 and nth 1 the result is index 2; a number beyond the last one
// gives -1.
std::int32_t TProgressMonTreeFrm::NthTopLevelTask(std::uint32_t nth) const
{
    for (std::size_t i = 0; i < FTasks.size(); ++i)
        if (FTasks[i].Parent < 0 && nth-- == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t TProgressMonTreeFrm::ChildTask(std::int32_t task, std::uint32_t nth) const
{
    // A child is appended after its parent, so the search can start behind the task. Only direct
    // children match; grandchildren are passed over.
    for (std::size_t i = static_cast<std::size_t>(task) + 1; i < FTasks.size(); ++i)
        if (FTasks[i].Parent == task && nth-- == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

void TProgressMonTreeFrm::InitTreeEvents()
{
    // Ties a fresh node to its record. Below a task the messages come first and the child tasks
    // after them, and OnInitChildren must count in the same way.
    FTree->OnInitNode = [this](TVirtualStringTree* tree, PVirtualNode parent, PVirtualNode node,
                               std::uint32_t& states) {
        TNodeData* record = DataOf(tree, node);
        const std::uint32_t index = tree->NodeIndex(node);
        if (parent == nullptr) {
            record->Kind = nkTopLevelTask;
            // The flat list has one root row per entry of FTasks, so the row number is the index
            // itself; the tree has to skip the nested tasks.
            record->Index =
                FViewMode == 1 ? static_cast<std::int32_t>(index) : NthTopLevelTask(index);
        } else {
            const TNodeData* owner = DataOf(tree, parent);
            const TOpmTreeTask& task = FTasks[static_cast<std::size_t>(owner->Index)];
            if (index < task.Messages.size()) {
                record->Kind = nkMessage;
                record->Index = static_cast<std::int32_t>(index);
                // The flat list shows a message of several lines whole.
                if (FViewMode == 1)
                    states |= Virtualtrees::ivsMultiline;
                return;
            }
            record->Kind = nkChildTask;
            // With two messages, rows 0 and 1 are the messages and row 2 becomes child number 0.
            record->Index =
                ChildTask(owner->Index, index - static_cast<std::uint32_t>(task.Messages.size()));
        }
        if (record->Index < 0 || !FMessageView)
            return;
        const TOpmTreeTask& task = FTasks[static_cast<std::size_t>(record->Index)];
        const bool children = !task.Messages.empty() || (FViewMode == 0 && task.ChildCount > 0);
        if (children)
            states |= Virtualtrees::ivsHasChildren;
        // In the tree only running tasks open, so an ended one folds up at the next rebuild. The
        // flat list opens each task that has messages.
        if (children && (FViewMode == 1 || task.State == opmTaskRunning))
            states |= Virtualtrees::ivsExpanded;
    };
    FTree->OnInitChildren = [this](TVirtualStringTree* tree, PVirtualNode node,
                                   std::uint32_t& count) {
        const TNodeData* record = DataOf(tree, node);
        if (record->Kind == nkMessage || record->Index < 0 || !FMessageView)
            return;
        const TOpmTreeTask& task = FTasks[static_cast<std::size_t>(record->Index)];
        count = static_cast<std::uint32_t>(task.Messages.size());
        // In the flat list child tasks have root rows of their own, so counting them here would
        // list them twice.
        if (FViewMode == 0)
            count += static_cast<std::uint32_t>(task.ChildCount);
    };
    FTree->OnGetText = [this](TVirtualStringTree* tree, PVirtualNode node, TColumnIndex column,
                              Virtualtrees::TVSTTextType, UString& text) {
        if (column > 0) {
            text.clear();
            return;
        }
        const TNodeData* record = DataOf(tree, node);
        if (record == nullptr) {
            text = u"!! NO Data !!";
            return;
        }
        if (record->Kind == nkMessage) {
            // The message's Index alone is not enough; its task is found through the parent node.
            const TNodeData* owner = DataOf(tree, tree->NodeParent(node));
            text = FTasks[static_cast<std::size_t>(owner->Index)]
                       .Messages[static_cast<std::size_t>(record->Index)]
                       .Text;
            return;
        }
        if ((record->Kind != nkTopLevelTask && record->Kind != nkChildTask) || record->Index < 0) {
            text = u"!! UNKNOWN Nodetype !!";
            return;
        }
        const TOpmTreeTask& task = FTasks[static_cast<std::size_t>(record->Index)];
        if (FMessageView) {
            text = task.Name;
            return;
        }
        // The single row names the task and what is going on in it: the name of the innermost
        // running task if that is another one, otherwise the row's own state text, as in "Build :
        // Link".
        const std::int32_t current = CurrentTask();
        const UString& detail = current >= 0 && current != record->Index
                                    ? FTasks[static_cast<std::size_t>(current)].Name
                                    : task.StateText;
        text = Platform::Format(u"%s : %s", task.Name, detail);
    };
    FTree->OnGetImageIndex = [this](TVirtualStringTree* tree, PVirtualNode node,
                                    TColumnIndex column, bool, int& index) {
        // Only the state column has pictures. Running tasks and information messages leave index
        // as the tree passed it.
        if (column != 1)
            return;
        const TNodeData* record = DataOf(tree, node);
        if (record == nullptr || record->Index < 0)
            return;
        if (record->Kind == nkMessage) {
            const TNodeData* owner = DataOf(tree, tree->NodeParent(node));
            switch (FTasks[static_cast<std::size_t>(owner->Index)]
                        .Messages[static_cast<std::size_t>(record->Index)]
                        .Type) {
            case opm_SuccessMsg:
                index = 1;
                break;
            case opm_WarnMsg:
                index = 2;
                break;
            case opm_ErrorMsg:
                index = 0;
                break;
            default:
                break;
            }
            return;
        }
        const std::int32_t state = FTasks[static_cast<std::size_t>(record->Index)].State;
        if (state == opmTaskDoneOK)
            index = 1;
        else if (state == opmTaskDoneFailed)
            index = 0;
    };
}

// Builds tab-separated lines: optional application details, two lines that name the columns, then
// each task in the order it began, followed by its messages. Nesting is not written out.
UString TProgressMonTreeFrm::ClipboardText(bool withAppInfo) const
{
    UString text;
    if (withAppInfo) {
        text += u"Application info\r\nTitle\t";
        text += PlatformQt::FromQString(QGuiApplication::applicationDisplayName());
        text += u", Series K7\r\n";
        const Qxmutil_ns::TFileInfoProvider provider(Platform::GetModuleFileName());
        std::uint32_t version = 0;
        if (provider.GetFileVersion(version) != Qxmutil_ns::fisDone)
            version = 0;
        // The version is packed one byte per part, highest first, and the lowest byte is left out:
        // 0x02050100 gives 2.5.1. If it cannot be read, 0.0.0 is written.
        text += Platform::Format(u"Version\t%d.%d.%d\r\n", version >> 24, (version >> 16) & 0xFF,
                                 (version >> 8) & 0xFF);
        Qxmutil_ns::TFileInfoProvider strings(Platform::GetModuleFileName());
        for (const UStringView key : Qxmutil_ns::VersionTextKeyNames()) {
            Qxmutil_ns::TVersionStrings entries;
            (void)strings.ReadStringInfo(entries, key, true);
            for (const UString& entry : entries) {
                // The value is what follows the first semicolon, so "a;b;c" gives "b;c"; an entry
                // without one gives an empty value.
                const std::size_t separator = entry.find(u';');
                const UString value =
                    separator == UString::npos ? UString() : entry.substr(separator + 1);
                text += Platform::Format(u"%s\t%s\r\n", key, value);
            }
        }
    }
    text += u"TASKRECORD FORMAT\tTaskname\tTaskInternalState\tTaskUserState\tTaskStartTime\t"
            u"TaskStopTime\r\n";
    text += u"MESSAGERECORD FORMAT\t\t\tMessageType\tMessageText\tMessageLogTime\r\n";
    for (const TOpmTreeTask& task : FTasks) {
        text += u"Task\t";
        text += Platform::Format(
            u"%s\t%s\t%s\t%s\t%s", task.Name, TaskStateText(task.State),
            MessageTypeText(task.WorstMsgType), TaskLogTimeText(task.StartTime),
            task.State == opmTaskDoneOK ? TaskLogTimeText(task.StopTime) : UString());
        text += u"\r\n";
        for (const TOpmTaskMsg& message : task.Messages) {
            // The empty columns put the message type under the task's user state when the text is
            // pasted into a table.
            text += u"TaskMessage\t\t\t";
            text += Platform::Format(u"%s\t%s\t%s", MessageTypeText(message.Type), message.Text,
                                     TaskLogTimeText(message.LogTime));
            text += u"\r\n";
        }
    }
    return text;
}

void TProgressMonTreeFrm::CopyToClipboard(bool withAppInfo)
{
    QGuiApplication::clipboard()->setText(PlatformQt::ToQString(ClipboardText(withAppInfo)));
}

}  // namespace Progressmontree
