#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockValue.h>
#include <Platform/Ui/Rect.h>
#include <QXMCSLib/CANBlock.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Qvd_ns {
class TLogicID;
}  // namespace Qvd_ns

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qxmthreads_ns {
class THighResTimer;
}  // namespace Qxmthreads_ns

namespace Qvlogic_ns {

/// A point of a history outline in view pixels.
struct TMonitorPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

/// The live states of the monitored logics, filled from the devices' reports. Every access
/// goes through the lock: a send pumps messages, so reports arrive while the set connects.
struct TEditControllerLogicMonitorSetData
{
    /// Per logic id: time (days) → state (0 off, 1 on, 2 unknown); time 0.0 holds the last.
    std::map<std::uint32_t, std::map<double, std::uint8_t>> History;
    std::map<std::uint32_t, std::uint8_t> States;
    std::map<std::uint32_t, std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient>> Connections;
    std::map<const Qxmcc_ns::TQXMCommunicationClient*, std::uint32_t> Devices;
    std::map<std::uint32_t, Platform::UString> Names;
    Qxmutil_ns::TQXMSyncObject Lock;
    /// The monitor's connects still running; a monitor let go inside one waits for its end.
    std::uint32_t Connecting = 0;
    /// The monitor's sends still running: a send pumps, and what it runs may rebuild.
    std::uint32_t Sending = 0;
    /// Counts the rebuilds, so a connect learns that a nested one took over.
    std::uint32_t Generation = 0;
    /// Clients closed by a rebuild inside a send; they go once the outermost send returned.
    std::vector<std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient>> Retired;
};

/// The live monitor of one monitor set: for every device its logic ids name it opens a
/// connection, asks each logic's state once and takes the device's state reports; each change
/// is a protocol line, an optional beep and a step of the rows' time lines.
class TEditControllerLogicMonitorSet : public Qxm_ctrls::TQXMEditControllerBlockValue,
                                       public IQXMLogicTreeDest
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLogicMonitorSet;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LogicAddAction = 100;
    static constexpr std::uint32_t MaxLogicIDs = 250;
    static constexpr std::uint32_t DeviceStateID = 0x110E0000;
    static constexpr std::uint32_t LocalStateID = 0x01F30000;
    static constexpr std::uint32_t SendFlags = 0x30000;
    static constexpr std::uint8_t StateUnknown = 2;
    /// The column the time line is drawn in.
    static constexpr std::int32_t HistoryColumn = 3;
    static constexpr std::uint32_t TimeLineInterval = 20;
    /// One time-line pixel: 20 ms in days.
    static constexpr double TimeLineStep = 20.0 / 86400000.0;
    static constexpr std::size_t MaxHistory = 1000;
    static constexpr std::size_t TrimmedHistory = 900;
    static constexpr std::size_t MaxDrawnSamples = 999;
    static constexpr std::size_t MaxOutlinePoints = 2 * MaxDrawnSamples + 4;
    static constexpr std::uint32_t FillUnknown = 0xC0C0C0;
    static constexpr std::uint32_t FillKnown = 0x000000;

    using TOutline = std::array<TMonitorPoint, MaxOutlinePoints>;
    using TLogicChangeEvent = std::function<void(Platform::UStringView line)>;
    /// Paints one "History" cell: the outline's points (none without a history), its fill
    /// colour and the cursor line when the cursor x lies in the cell.
    using TTimeLinePainter = std::function<void(Qxm_ctrls::ICellCanvas& canvas,
                                                const TMonitorPoint* points,
                                                std::size_t count,
                                                std::uint32_t fill,
                                                const Platform::Ui::TRect& cell,
                                                std::int32_t cursorX)>;

    TEditControllerLogicMonitorSet(Qxm_ctrls::IQXMEC_Container* owner,
                                   const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Stops the timer and closes every connection before the data goes, so no event
    /// reaches a freed controller.
    ~TEditControllerLogicMonitorSet() override;
    /// How an owner lets a monitor go from wherever it is: a connect's sends pump messages,
    /// and the connect and its callers still use the monitor once a send returns, so a
    /// monitor let go inside its own connect is freed by the first main-thread pass after
    /// that connect has ended. Deleting it directly inside the connect is not safe.
    static void DestroyWhenIdle(std::unique_ptr<TEditControllerLogicMonitorSet> monitor);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLogicMonitorSet";
    }

    void* GetInterface(const Platform::TGUID& interfaceID) override;
    std::uint32_t GetControllerTypeID() const override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    void InitOptions() override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    /// Only logic ids paste; their class is the check, as copied ids carry no record of
    /// their own.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    /// The "History" column is the time line; its state text is not drawn.
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    /// The toolkit's painter of the time line for every monitor; without one the column
    /// stays empty.
    static void SetTimeLinePainter(TTimeLinePainter painter);

    /// Sends the logic-source picker to the tree-destination id.
    virtual void ShowLogicPicker();
    Qvd_ns::ILogicID* GetLogicTreeDestID() override;
    /// Clears the field; the id goes with it unless the picker still points at it.
    void FreeLogicTreeDestID();
    /// Whether an id the field let go of is kept for the picker.
    bool HoldsPickerDestID() const { return FPickerHeldID != nullptr; }

    /// Connects to the devices of the first count listed ids and asks their states.
    void ConnectDevices(std::uint32_t count);
    /// Closes every connection and forgets histories and names; the states are kept.
    void DisconnectDevices();
    /// A device block: a state report of a monitored logic updates it.
    void OnCANBlockReceived(Qxmcc_ns::TQXMCommunicationClient* sender,
                            const Qxmcslib_ns::QXMCANBlock& block,
                            bool& handled);
    /// Whether the report changes a known state; the first report of a logic only sets it.
    bool UpdateLogicState(std::uint32_t logicID, std::uint8_t state);
    /// The known state, else 2.
    std::uint8_t GetLogicState(std::uint32_t logicID);

    // The time line.
    void SetScrollByTime(bool scroll);
    bool GetScrollByTime() const;
    void OnTimeLineTimer();
    /// Adds a sample of every monitored logic at the time (days) and moves the newest time.
    void AdvanceTimeLine(double time);
    double GetNewestTime() const { return FNewestTime; }
    void SetCursorX(std::int32_t x);
    std::int32_t GetCursorX() const { return FCursorX; }
    /// The filled step curve of the element's history in the cell; answers the point count.
    std::size_t BuildHistoryOutline(Bo_ns::IQXMEditObject* element,
                                    const Platform::Ui::TRect& rect,
                                    TOutline& points,
                                    std::uint32_t& fill);
    /// The local date and time of the time source's instant, in days since 1899-12-30.
    static double NowAsDays();

    void SetBeepOnChange(bool beep) { FBeepOnChange = beep; }
    bool GetBeepOnChange() const { return FBeepOnChange; }

    std::size_t GetHistorySize(std::uint32_t logicID);
    Qxmcc_ns::TQXMCommunicationClient* GetClient(std::uint32_t deviceID);
    std::size_t GetClientCount();
    Qxmthreads_ns::THighResTimer& GetTimeLineTimer() const { return *FTimeLineTimer; }

    TLogicChangeEvent OnLogicChange;

protected:
    void NotifyElementsChanged(Qxm_ctrls::TQXMEditControllerAction actionID,
                               const Qxm_ctrls::TECIndexSet& indices) override;
    void UpdateContextOwner() override;

private:
    Qvd_ns::TLogicID* LogicAt(std::int32_t index) const;
    bool IsMonitored(std::uint32_t logicID) const;
    std::uint32_t LogicCount() const;
    bool CanAddLogic() const;

    double FNewestTime = 0.0;
    std::unique_ptr<TEditControllerLogicMonitorSetData> FData;
    std::unique_ptr<Qxmthreads_ns::THighResTimer> FTimeLineTimer;
    std::uint32_t FProjectID = 0;
    std::int32_t FCursorX = 0;
    bool FBeepOnChange = false;
    std::unique_ptr<Qvd_ns::TLogicID> FTreeDestID;
    /// The id the picker was last pointed at; only compared, never read.
    const Qvd_ns::TLogicID* FPickerDestID = nullptr;
    /// That id once a rebuild let go of it: the picker still reads it, so it lives until the
    /// picker is pointed at another id or released.
    std::unique_ptr<Qvd_ns::TLogicID> FPickerHeldID;
};

}  // namespace Qvlogic_ns
