/*
 * Shows the live states of the logics listed in one monitor set and records them as time lines.
 * Filling the element list opens one client per device and asks for each logic's state; the
 * reports come back through the block event, update the shared maps in FData and move the time
 * line on, which the history column paints from the recorded samples. One lock guards those maps,
 * since a send pumps messages and reports can arrive in the middle of a connect. Logics are added
 * by picker, paste or drop, after which the context is set again so that the connections follow
 * the list.
 */
#include "Ctrllogicmonitorset.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/Threads/HighResTimer.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/Beep.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <chrono>
#include <cmath>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction LogicMonitorSetSupportedActions[] = {1, 4, 7, 52, 100};
/// The tree-destination id's accept flags: the monitored sources.
constexpr std::uint32_t MonitorTreeDestFlags = 8;
/// The height share of the curve while a logic is on.
constexpr double MonitorHighShare = 0.8;

// Answers null unless exactly one object is dragged and it is a logic id, so DoDragOver refuses a
// drag of several ids and DoDragDrop ignores it.
Qvd_ns::TLogicID* DraggedMonitorID(Bo_ns::TObjectsList& objects)
{
    return objects.Count() == 1 ? dynamic_cast<Qvd_ns::TLogicID*>(objects[0].GetEditObject())
                                : nullptr;
}

/// "yyyy-mm-dd hh:nn:ss" of the time source's present instant in local time, whatever the
/// process locale.
UString MonitorNowText()
{
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    return Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                            now.Hour, now.Minute, now.Second);
}

// The static lives inside the function, so it exists from the first call on, however early a
// painter is set, and all monitors share it.
TEditControllerLogicMonitorSet::TTimeLinePainter& TimeLinePainter()
{
    static TEditControllerLogicMonitorSet::TTimeLinePainter painter;
    return painter;
}

}  // namespace

TEditControllerLogicMonitorSet::TEditControllerLogicMonitorSet(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBlockValue(owner, init)
    , FData(std::make_unique<TEditControllerLogicMonitorSetData>())
    , FTimeLineTimer(std::make_unique<Qxmthreads_ns::THighResTimer>(nullptr, nullptr))
{
    for (const TQXMEditControllerAction action : LogicMonitorSetSupportedActions)
        FEnabledActions.Include(action);
    // The timer stays off until SetScrollByTime turns it on; until then only reports move the time
    // line. Its handler captures this, so the timer must not outlive the controller.
    FTimeLineTimer->SetEnabled(false);
    FTimeLineTimer->SetInterval(TimeLineInterval);
    FTimeLineTimer->OnTimer = [this](Qxmthreads_ns::THighResTimer&) { OnTimeLineTimer(); };
}

TEditControllerLogicMonitorSet::~TEditControllerLogicMonitorSet()
{
    // The order matters: the timer's handler works on FData, and DisconnectDevices needs FData to
    // find the clients it has to unhook and close.
    FTimeLineTimer->SetEnabled(false);
    FTimeLineTimer.reset();
    DisconnectDevices();
    FData.reset();
    // Sent, not posted: the picker must have dropped this controller, and with it the id it
    // may point at, before the id goes.
    const TPickerRelease release{this, {}};
    TEditControllerQVBOBase::SendToApplication(
        Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER, reinterpret_cast<Platform::WPARAM>(&release),
        static_cast<Platform::LPARAM>(TEditControllerLogicFctSrc::LogicPickerKind));
    // DisconnectDevices has already emptied the field once; this call covers an id that
    // GetLogicTreeDestID made again since then. If the id is still the one the picker was pointed
    // at, it moves to FPickerHeldID and goes with the next line.
    FreeLogicTreeDestID();
    FPickerHeldID.reset();
}

void TEditControllerLogicMonitorSet::DestroyWhenIdle(
    std::unique_ptr<TEditControllerLogicMonitorSet> monitor)
{
    // Returning here is what frees an idle monitor: the parameter owns it and ends with the call.
    if (!monitor || monitor->FData->Connecting == 0)
        return;
    // Queued items run in a later pass than the one that queues them, so a monitor still in
    // its connect waits without holding the pump up.
    struct TParked
    {
        std::unique_ptr<TEditControllerLogicMonitorSet> Monitor;
    };
    // A closure that captured the unique_ptr itself could not be copied; the shared holder can.
    // Each queued pass moves the monitor out and calls this method again, which either frees it or
    // parks it for another pass.
    const auto parked = std::make_shared<TParked>(TParked{std::move(monitor)});
    Platform::MainThread::Queue(parked->Monitor.get(),
                                [parked] { DestroyWhenIdle(std::move(parked->Monitor)); });
}

std::uint32_t TEditControllerLogicMonitorSet::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void* TEditControllerLogicMonitorSet::GetInterface(const Platform::TGUID& interfaceID)
{
    // The cast to the interface comes before the conversion to void*. With two base classes the
    // interface part has its own address, and a caller casting the void* back would otherwise get
    // the wrong one.
    if (interfaceID == IQXMLogicTreeDest::InterfaceID)
        return static_cast<IQXMLogicTreeDest*>(this);
    return TQXMEditControllerBlockValue::GetInterface(interfaceID);
}

void TEditControllerLogicMonitorSet::InitOptions()
{
    TQXMEditControllerBlockValue::InitOptions();
    FOptions.Include(ecoOwnerDrawElements);
}

UString TEditControllerLogicMonitorSet::GetCaption()
{
    return UString();
}

UString TEditControllerLogicMonitorSet::GetElementTypeName()
{
    return u"Logic Monitor Set";
}

void TEditControllerLogicMonitorSet::UpdateContextOwner()
{
    // Without a context the previous undo manager is kept. DoDragDrop tests for a null one, so a
    // context without an undo manager can still be edited.
    if (FContext)
        FUndoManager = TEditControllerQVBOBase::FindUndoManagerOfObject(FContext);
}

// ---- Context and connections ---------------------------------------------------------------

bool TEditControllerLogicMonitorSet::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                            Bo_ns::IBlockObject*& context)
{
    // False means the remote is not the selecting controller, and the context is left untouched.
    // For the selecting controller the answer is true even when the context becomes null, which
    // happens with no set or several sets selected, so the monitor empties instead of keeping the
    // old set.
    if (!remote || remote != GetECSelect())
        return false;
    context = nullptr;
    auto* set = dynamic_cast<Qvd_ns::IQVLogicMonitorSet*>(remote->GetFirstSelected());
    if (set && remote->GetSelectedCount() == 1)
        context = dynamic_cast<Bo_ns::IBlockObject*>(set->GetLogicIDs());
    return true;
}

bool TEditControllerLogicMonitorSet::InitContext(TQXMEditControllerBase* remote)
{
    (void)TQXMEditControllerBlockValue::InitContext(remote);
    // The open connections belong to the previous context. FillElementList opens those for the new
    // one.
    DisconnectDevices();
    return true;
}

Qvd_ns::TLogicID* TEditControllerLogicMonitorSet::LogicAt(std::int32_t index) const
{
    auto* ids = dynamic_cast<Bo_ns::IBVBaseVector*>(GetContext());
    // The test for a negative index must precede the cast, which would turn -1 into a huge number.
    // Callers can thus pass a hit index that names no row and get null.
    if (!ids || index < 0 || static_cast<std::uint32_t>(index) >= ids->Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::TLogicID*>(ids->GetValue(static_cast<std::uint32_t>(index)));
}

std::uint32_t TEditControllerLogicMonitorSet::LogicCount() const
{
    auto* ids = dynamic_cast<Bo_ns::IBVBaseVector*>(GetContext());
    return ids ? ids->Size() : 0;
}

bool TEditControllerLogicMonitorSet::CanAddLogic() const
{
    // With 249 logics one more fits, with 250 none. Without a context nothing can be added.
    return GetContext() && LogicCount() < MaxLogicIDs;
}

// Compares by value and not by object, so an id dragged from another list is recognised as already
// monitored.
bool TEditControllerLogicMonitorSet::IsMonitored(std::uint32_t logicID) const
{
    for (std::uint32_t index = 0; index < LogicCount(); ++index) {
        const Qvd_ns::TLogicID* id = LogicAt(static_cast<std::int32_t>(index));
        if (id && id->GetValue() == logicID)
            return true;
    }
    return false;
}

void TEditControllerLogicMonitorSet::FillElementList(Bo_ns::TObjectsList* list,
                                                     Bo_ns::TListObject* parent,
                                                     std::int32_t level)
{
    TQXMEditControllerBlockValue::FillElementList(list, parent, level);
    // The context is the list of ids; its parent is the monitor set, which knows the project.
    // FProjectID must be set before ConnectDevices, which looks up each device with it, and is 0
    // when there is no project.
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(GetContext());
    auto* set = object ? dynamic_cast<Qvd_ns::IQVObject*>(object->GetParent()) : nullptr;
    Qvd_ns::IQVProject* project = set ? set->GetProject() : nullptr;
    FProjectID = project ? project->GetProjectIDBigEndian() : 0;
    ConnectDevices(LogicCount());
}

void TEditControllerLogicMonitorSet::ConnectDevices(std::uint32_t count)
{
    ++FData->Connecting;
    // Used as a scope guard: the deleter lowers the count on every way out, an exception included.
    // A count left too high would keep DestroyWhenIdle requeueing the monitor for good.
    const std::unique_ptr<std::uint32_t, void (*)(std::uint32_t*)> connecting(
        &FData->Connecting, [](std::uint32_t* depth) { --*depth; });
    DisconnectDevices();
    // Read after the own disconnect, which raises it. If it was 4, this pass remembers 5; a nested
    // rebuild makes it 6, and the loop condition ends this pass.
    const std::uint32_t generation = FData->Generation;
    Qxmcslib_ns::QXMCANBlock request{};
    // A rebuild run by a send's pumping has connected the list anew: this pass ends there.
    for (std::uint32_t index = 0;
         index < count && index < LogicCount() && FData->Generation == generation; ++index) {
        const Qxmutil_ns::TBAutoLock lock(&FData->Lock, true);
        Qvd_ns::TLogicID* id = LogicAt(static_cast<std::int32_t>(index));
        if (!id)
            continue;
        const std::uint32_t value = id->GetValue();
        const std::uint32_t device = id->GetDeviceID();
        // This entry is also the mark by which UpdateLogicState knows a monitored logic, so it
        // must exist before the request goes out, as the report may arrive during the send.
        FData->History[value][0.0] = StateUnknown;
        FData->Names[value] = id->GetDisplayText(true, false);
        request.Len = 2;
        request.ID = device != 0 ? DeviceStateID : LocalStateID;
        // Only the low 16 bits travel, high byte first: logic 0x05000123 on device 5 is asked for
        // as 0x01, 0x23. OnCANBlockReceived adds the device again from the client that reports.
        request.Data[0] = static_cast<std::uint8_t>(value >> 8);
        request.Data[1] = static_cast<std::uint8_t>(value);
        // Ids of the same device share one client. Device 0 gets a client of its own too, but is
        // asked with LocalStateID.
        auto found = FData->Connections.find(device);
        if (found == FData->Connections.end()) {
            auto client = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
            Qxmcslib_ns::TDeviceAddr address(nullptr);
            // When the device is not found, the client is stored all the same, unopened and
            // without a handler. Further ids of that device then do not repeat the search in this
            // pass, and their states stay as they were.
            if (client->FindDeviceV6(FProjectID, static_cast<std::uint8_t>(device), address)) {
                client->OnCANBlockReceived = [this](Qxmcc_ns::TQXMCommunicationClient* sender,
                                                    Qxmcslib_ns::QXMCANBlock block, bool& handled) {
                    OnCANBlockReceived(sender, block, handled);
                };
                (void)client->OpenConnection(address);
            }
            FData->Devices[client.get()] = device;
            found = FData->Connections.emplace(device, std::move(client)).first;
        }
        // The answer comes as a report through the block event.
        ++FData->Sending;
        (void)found->second->SendBlock(request, SendFlags);
        // Only the outermost send empties Retired, since an outer SendBlock may still be running
        // on one of those clients. The iterator found is not used after the send, because a
        // rebuild during it may have emptied the map.
        if (--FData->Sending == 0)
            FData->Retired.clear();
    }
}

void TEditControllerLogicMonitorSet::DisconnectDevices()
{
    if (FData) {
        // The clients leave the lock before they go: closing may pump a late report.
        std::map<std::uint32_t, std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient>> clients;
        {
            const Qxmutil_ns::TBAutoLock lock(&FData->Lock, true);
            clients.swap(FData->Connections);
            // States is left out of the clearing on purpose of the comparison in UpdateLogicState:
            // after a reconnect the first report is measured against the last known state, so a
            // change in between still counts.
            FData->Devices.clear();
            FData->History.clear();
            FData->Names.clear();
        }
        for (auto& [device, client] : clients) {
            // Unhooked before closing, so a report pumped by the close finds no handler.
            client->OnCANBlockReceived = nullptr;
            (void)client->CloseConnection();
            // A send of an outer connect may still wait on this client.
            if (FData->Sending > 0)
                FData->Retired.push_back(std::move(client));
        }
        // Raised even when no client was open, so an outer ConnectDevices notices every rebuild.
        ++FData->Generation;
    }
    FreeLogicTreeDestID();
}

void TEditControllerLogicMonitorSet::OnCANBlockReceived(Qxmcc_ns::TQXMCommunicationClient* sender,
                                                        const Qxmcslib_ns::QXMCANBlock& block,
                                                        bool& handled)
{
    std::uint32_t logicID = 0;
    if (block.ID == DeviceStateID) {
        // The lock covers just the lookup and is released at the end of this block, before
        // UpdateLogicState takes it for writing.
        const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
        const auto device = FData->Devices.find(sender);
        if (device == FData->Devices.end())
            return;
        // The device number fills the top byte: device 5 with the data 0x01, 0x23 gives
        // 0x05000123. A local report with the same data gives 0x00000123.
        logicID = device->second << 24 | std::uint32_t{block.Data[0]} << 8 | block.Data[1];
    } else if (block.ID == LocalStateID) {
        logicID = std::uint32_t{block.Data[0]} << 8 | block.Data[1];
    } else {
        return;
    }
    // Every state block from a known sender counts as handled, even if it is too short or names a
    // logic that is not monitored. Other blocks leave the flag as it came.
    handled = true;
    // Device data is untrusted: a report without its state byte tells nothing.
    if (block.Len < 3)
        return;
    const std::uint8_t raw = block.Data[2];
    // Any nonzero byte counts as on, so going from 1 to 7 is no change. The protocol line below
    // prints the raw byte, so going from 0 to 7 reads "changed to 7".
    if (!UpdateLogicState(logicID, raw != 0 ? 1 : 0))
        return;
    UString name;
    {
        // The name is copied under the lock, so that OnLogicChange runs without it and may call
        // back into this controller.
        const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
        const auto found = FData->Names.find(logicID);
        if (found != FData->Names.end())
            name = found->second;
    }
    if (OnLogicChange)
        OnLogicChange(Platform::Format(u"%s %s changed to %d", MonitorNowText(), name,
                                       static_cast<unsigned>(raw)));
    // While the timer runs, its next tick samples the new state. Otherwise the report itself moves
    // the line on by four pixels, which is 4 x 20 ms = 80 ms.
    if (!GetScrollByTime())
        AdvanceTimeLine(FNewestTime + 4 * TimeLineStep);
    if (FBeepOnChange)
        Platform::Ui::Beep(0xFFFFFFFF);
}

bool TEditControllerLogicMonitorSet::UpdateLogicState(std::uint32_t logicID, std::uint8_t state)
{
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, true);
    if (FData->History.find(logicID) == FData->History.end())
        return false;
    // An existing entry is left as it is, and inserted tells the two cases apart. From an empty
    // map the reports 1, 1, 0 answer false, false, true.
    const auto [entry, inserted] = FData->States.try_emplace(logicID, state);
    if (inserted || entry->second == state)
        return false;
    entry->second = state;
    return true;
}

std::uint8_t TEditControllerLogicMonitorSet::GetLogicState(std::uint32_t logicID)
{
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
    const auto found = FData->States.find(logicID);
    return found != FData->States.end() ? found->second : StateUnknown;
}

std::size_t TEditControllerLogicMonitorSet::GetHistorySize(std::uint32_t logicID)
{
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
    const auto found = FData->History.find(logicID);
    return found != FData->History.end() ? found->second.size() : 0;
}

Qxmcc_ns::TQXMCommunicationClient* TEditControllerLogicMonitorSet::GetClient(std::uint32_t deviceID)
{
    // The map keeps ownership; the pointer is good only until the next disconnect or rebuild.
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
    const auto found = FData->Connections.find(deviceID);
    return found != FData->Connections.end() ? found->second.get() : nullptr;
}

std::size_t TEditControllerLogicMonitorSet::GetClientCount()
{
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
    return FData->Connections.size();
}

// ---- Time line -----------------------------------------------------------------------------

double TEditControllerLogicMonitorSet::NowAsDays()
{
    using namespace std::chrono;
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    const sys_days day{year{now.Year} / month{static_cast<unsigned>(now.Month)}
                       / std::chrono::day{static_cast<unsigned>(now.Day)}};
    // Day 0 is 1899-12-30 and the fraction is the time of day, so 1900-01-01 12:00:00 gives 2 +
    // 43200 / 86400 = 2.5.
    const sys_days origin{year{1899} / December / 30};
    const double seconds = now.Hour * 3600.0 + now.Minute * 60.0 + now.Second;
    return static_cast<double>((day - origin).count()) + seconds / 86400.0;
}

void TEditControllerLogicMonitorSet::SetScrollByTime(bool scroll)
{
    // The timer's enabled flag is the only record of the mode; GetScrollByTime reads it back.
    FTimeLineTimer->SetEnabled(scroll);
}

bool TEditControllerLogicMonitorSet::GetScrollByTime() const
{
    return FTimeLineTimer && FTimeLineTimer->GetEnabled();
}

void TEditControllerLogicMonitorSet::OnTimeLineTimer()
{
    AdvanceTimeLine(NowAsDays());
}

void TEditControllerLogicMonitorSet::AdvanceTimeLine(double time)
{
    {
        const Qxmutil_ns::TBAutoLock lock(&FData->Lock, true);
        for (auto& [logicID, history] : FData->History) {
            // Trimming in blocks spares an erase on every step. At 1001 entries the map shrinks to
            // 900, and the two writes below make it 902, so with a new time per step the next trim
            // comes 99 steps later.
            if (history.size() > MaxHistory) {
                // The smallest time first: the 0.0 entry of the last state is rewritten below.
                while (history.size() > TrimmedHistory)
                    history.erase(history.begin());
            }
            const auto state = FData->States.find(logicID);
            const std::uint8_t value = state != FData->States.end() ? state->second : StateUnknown;
            // Every monitored logic gets a sample at this time, not just the one that changed, so
            // all rows move on together. A time already in the map is overwritten.
            history[time] = value;
            history[0.0] = value;
        }
        FNewestTime = time;
    }
    // Called after the lock is released, since painting takes it again in BuildHistoryOutline.
    RefreshObjectGUI(true);
}

void TEditControllerLogicMonitorSet::SetCursorX(std::int32_t x)
{
    if (x == FCursorX)
        return;
    // The position is kept even while the controller is off; just the repaint is left out.
    FCursorX = x;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        RefreshObjectGUI(true);
}

void TEditControllerLogicMonitorSet::SetTimeLinePainter(TTimeLinePainter painter)
{
    TimeLinePainter() = std::move(painter);
}

void TEditControllerLogicMonitorSet::DrawElementText(Bo_ns::IQXMEditObject* object,
                                                     ICellCanvas* canvas,
                                                     std::int32_t column,
                                                     const UString& /*text*/,
                                                     const Platform::Ui::TRect& rect,
                                                     bool& defaultDraw)
{
    if (column != HistoryColumn)
        return;
    // Cleared before the painter is tested, so that without a painter the cell stays empty instead
    // of showing the state text from GetElementText.
    defaultDraw = false;
    const TTimeLinePainter& painter = TimeLinePainter();
    if (!canvas || !painter)
        return;
    // One outline per cell on the stack: painting a row allocates nothing.
    TOutline points;
    std::uint32_t fill = FillKnown;
    const std::size_t count = BuildHistoryOutline(object, rect, points, fill);
    painter(*canvas, points.data(), count, fill, rect, FCursorX);
}

std::size_t TEditControllerLogicMonitorSet::BuildHistoryOutline(Bo_ns::IQXMEditObject* element,
                                                                const Platform::Ui::TRect& rect,
                                                                TOutline& points,
                                                                std::uint32_t& fill)
{
    std::size_t count = 0;
    fill = FillKnown;
    auto* id = dynamic_cast<Qvd_ns::TLogicID*>(element);
    const std::int32_t width = rect.Width();
    const std::int32_t height = rect.Height();
    if (!id || width <= 0 || height <= 0)
        return 0;
    // The newest sample falls on the cell's last pixel. In a cell 101 pixels wide, first lies 100
    // steps or 2 seconds before it, and the newest sample gets x = Left + 100.
    const double first = FNewestTime - (width - 1) * TimeLineStep;
    // Pixel rows grow downwards, so on lies above the bottom: with Bottom 20 and height 20 it is
    // 20 - 16 = 4, which leaves a fifth of the cell free at the top.
    const auto high =
        static_cast<std::int32_t>(std::trunc(rect.Bottom - height * MonitorHighShare));
    points[count++] = {rect.Left, rect.Bottom};
    std::int32_t lastY = rect.Bottom;
    std::uint8_t lastState = StateUnknown;
    const Qxmutil_ns::TBAutoLock lock(&FData->Lock, false);
    const auto history = FData->History.find(id->GetValue());
    if (history == FData->History.end())
        return 0;
    {
        // Samples older than the cell's left edge are skipped; the search starts past them.
        const std::map<double, std::uint8_t>& samples = history->second;
        std::size_t drawn = 0;
        for (auto sample = samples.lower_bound(first); sample != samples.end(); ++sample) {
            const auto& [time, state] = *sample;
            // The limit keeps the outline inside its array: one starting point, two for each of at
            // most 999 samples and three closing ones make 2002, exactly MaxOutlinePoints.
            if (drawn >= MaxDrawnSamples)
                break;
            // The entry at 0.0 holds the last state and is no sample. The search reaches it only
            // while first is not above 0, as it is before the time line has moved.
            if (time == 0.0)
                continue;
            const auto x = static_cast<std::int32_t>(
                std::trunc(rect.Left + 0.5 + (time - first) * 86400000.0 / TimeLineInterval));
            // The first point runs level to the new sample, the second goes straight up or down to
            // its state, which together give a step and not a slope.
            points[count++] = {x, lastY};
            // Unknown is drawn at the bottom just like off; only the fill can tell them apart.
            lastY = state == 1 ? high : rect.Bottom;
            points[count++] = {x, lastY};
            lastState = state;
            ++drawn;
        }
    }
    points[count++] = {rect.Right, lastY};
    points[count++] = {rect.Right, rect.Bottom};
    points[count++] = {rect.Left, rect.Bottom};
    // The last drawn sample decides the fill of the whole cell. A row with no sample in view also
    // counts as unknown, and its outline is flat along the bottom.
    if (lastState == StateUnknown)
        fill = FillUnknown;
    return count;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerLogicMonitorSet::GetElementText(Bo_ns::IQXMEditObject* object,
                                                       std::int32_t column,
                                                       std::int32_t& /*index*/)
{
    auto* id = dynamic_cast<Qvd_ns::TLogicID*>(object);
    if (!id)
        return UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1:
        return id->GetDisplayText(true, false);
    default: {
        const std::uint8_t state = GetLogicState(id->GetValue());
        return state == StateUnknown ? UString(u"?") : Platform::Format(u"%d", unsigned{state});
    }
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerLogicMonitorSet::InitActions()
{
    (void)AddAction(
        LogicAddAction, u"ECA_SRCADD", u"Add Logic...",
        [this](Platform::Ui::TAction*) { ShowLogicPicker(); }, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_SRCDEL", u"Remove Logic", nullptr, 0, u"");
    (void)AddAction(ecaPaste, u"ECA_SRCPASTE", u"Paste", nullptr, Platform::Ui::scCtrl | 'V', u"");
}

bool TEditControllerLogicMonitorSet::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                     TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case LogicAddAction:
        return CanAddLogic();
    case ecaPaste:
        return CanAddLogic() && CanPasteClipboard(GetContext());
    case ecaAdd:
        // A plain add is refused when the action hit an element. Null params skip that test, and
        // DoDragOver asks this way for a drop beside the rows.
        return CanAddLogic() && (!params || params->GetHitObjects().Count() == 0);
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaMultiSelect:
        return true;
    default:
        return TQXMEditControllerBlockValue::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerLogicMonitorSet::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    if (!FClipboard || FClipboard->GetCount() == 0)
        return false;
    Bo_ns::TObjectsList& objects = FClipboard->GetObjects();
    for (std::uint32_t index = 0; index < objects.Count(); ++index) {
        // One object of another class refuses the whole clipboard; nothing is pasted in part.
        if (!dynamic_cast<Qvd_ns::TLogicID*>(objects[index].GetEditObject()))
            return false;
    }
    return true;
}

void TEditControllerLogicMonitorSet::NotifyElementsChanged(TQXMEditControllerAction actionID,
                                                           const TECIndexSet& indices)
{
    // Delete and paste change which logics are listed, so the context is set again before the base
    // class passes the change on.
    if (actionID == ecaDelete || actionID == ecaPaste)
        SetContext(GetContext(), true, nullptr);
    TQXMEditControllerBlockValue::NotifyElementsChanged(actionID, indices);
}

void TEditControllerLogicMonitorSet::ShowLogicPicker()
{
    // Tested here as well, because the method can be called without going through the action and
    // its enabled check.
    if (!CanAddLogic())
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(LogicAddAction, {}, false, true);
    TEditControllerQVBOBase::SendToApplication(
        Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, reinterpret_cast<Platform::WPARAM>(params),
        reinterpret_cast<Platform::LPARAM>(GetLogicTreeDestID()));
    // The picker points at the field's id now; one it held before may go.
    FPickerDestID = FTreeDestID.get();
    FPickerHeldID.reset();
}

Qvd_ns::ILogicID* TEditControllerLogicMonitorSet::GetLogicTreeDestID()
{
    auto* ids = dynamic_cast<Bo_ns::IBlockObject*>(GetContext());
    Bo_ns::IBlockObject* set = ids ? ids->GetParent() : nullptr;
    // Made on first demand with the monitor set as its parent, then reused until
    // FreeLogicTreeDestID. Without a set the answer is null.
    if (!FTreeDestID && set)
        FTreeDestID = std::make_unique<Qvd_ns::TLogicID>(set, nullptr, u"", MonitorTreeDestFlags);
    return FTreeDestID.get();
}

void TEditControllerLogicMonitorSet::FreeLogicTreeDestID()
{
    // Every rebuild frees the id, also after a drop from the picker that still shows it.
    if (FTreeDestID && FTreeDestID.get() == FPickerDestID)
        FPickerHeldID = std::move(FTreeDestID);
    // Does nothing after the move above, which leaves the field empty; otherwise it frees an id
    // the picker was not pointed at.
    FTreeDestID.reset();
}

// ---- Adding and dropping -------------------------------------------------------------------

bool TEditControllerLogicMonitorSet::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                     TQXMEditCtrlDragObject* params,
                                                     Bo_ns::IQXMEditObject* source)
{
    return TQXMEditControllerBlockValue::DoCreateElement(newObject, params, source);
}

bool TEditControllerLogicMonitorSet::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    Qvd_ns::TLogicID* dragged = DraggedMonitorID(dragObject->GetSrcObjects());
    const bool onRow = LogicAt(dragObject->GetHitIndex()) != nullptr;
    bool accept = dragged && dragObject->GetParent() != this && !IsMonitored(dragged->GetValue());
    // A drop on a row replaces that row's logic and so works in a full list too. Only a drop
    // beside the rows needs room for one more.
    if (accept && !onRow) {
        TQXMEditControllerAction add = ecaAdd;
        accept = IsActionEnabled(add, nullptr);
    }
    dragObject->SetAccept(accept);
    return true;
}

void TEditControllerLogicMonitorSet::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    Qvd_ns::TLogicID* dragged = DraggedMonitorID(dragObject->GetSrcObjects());
    // Leaves before the GUI is locked and the edit operation begun, so neither stays open when
    // there is nothing to drop.
    if (!dragged || dragged->GetAddress() == 0)
        return;
    LockGUI();
    // The operation spans both the add and the assignment, so they are grouped under one undo
    // text.
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    Qvd_ns::TLogicID* target = LogicAt(dragObject->GetHitIndex());
    const bool adds = target == nullptr;
    // The new id is expected at the end, and the count is read after the add: with three ids
    // before, it is 4 and the index 3. If the add fails, target stays null and nothing is
    // assigned.
    if (adds && PerformAction(ecaAdd, nullptr))
        target = LogicAt(static_cast<std::int32_t>(LogicCount()) - 1);
    if (target) {
        // Saved before AssignValue, as the undo record has to hold the list with its old value.
        if (FUndoManager)
            FUndoManager->SaveObject(FContext, u"Set", u"Logic Source",
                                     dragged->GetDisplayText(false, false));
        (void)target->AssignValue(*dragged);
    }
    // Decided by adds and not by target, which is no longer null after a successful add.
    if (FUndoManager)
        FUndoManager->EndEditOperation(adds ? u"Add Logic Monitor Source"
                                            : u"Modify Logic Monitor Source");
    UnlockGUI();
    // Sets the context again after the value is in place, so that the connections are made for the
    // logic just dropped.
    SetContext(GetContext(), true, nullptr);
}

}  // namespace Qvlogic_ns
