#pragma once

#include "PartIDModeID.h"
#include "UnitEditTypes.h"

#include <Platform/Text/UString.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Bo_ns {
class IUndoManager;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class TIOUnit;
}  // namespace Qvd_ns

namespace Qxmthreads_ns {
class IQXMAsyncService;
}  // namespace Qxmthreads_ns

namespace Qvlogic_ns {

class IQXMUnitPainter;
class TUECFilterCompat;
class TQXMPartsBrowseViewInterf;
class TQXMUnitDragCtrlObj;
class TQXMUnitEditController;

/// Packed unit item idents (TBUnitItemIdent::GetIdent), as the painter highlights them.
using TUnitIdentSet = std::set<std::uint64_t>;

/// What ended an edit: the unit edit controller itself, or a unit drag object.
struct TUECEditStopSource
{
    TQXMUnitEditController* Controller = nullptr;
    TQXMUnitDragCtrlObj* DragObject = nullptr;
};

using TUECUndoManagerQuery = std::function<Bo_ns::IUndoManager*()>;
using TUECSelectionReport =
    std::function<void(TQXMUnitEditController* sender, const Qvd_ns::TBUnitItemIdent& ident)>;
using TUECEditStopEvent = std::function<void(const TUECEditStopSource& source)>;
using TUECNotifyEvent = std::function<void(TQXMUnitEditController* sender)>;

/// The structural edits of the units of one device as the unit painter offers them: tests and
/// performs adding a part at a port, connecting, reconnecting and disconnecting ports,
/// exchanging a unit's part and removing a unit, each named by an edit kind of a unit drag
/// object that receives the result state. It keeps the device, the selected unit item and the
/// views it serves; painting is the painter's. Every edit goes through the device's and the
/// units' own operations, which record their undo steps.
class TQXMUnitEditController
{
public:
    TQXMUnitEditController();
    virtual ~TQXMUnitEditController();
    TQXMUnitEditController(const TQXMUnitEditController&) = delete;
    TQXMUnitEditController& operator=(const TQXMUnitEditController&) = delete;

    /// Forgets the previous view and registers the new one (or none).
    void SetPartsBrowseView(TQXMPartsBrowseViewInterf* view);
    TQXMPartsBrowseViewInterf* GetPartsBrowseView() const { return FPartsBrowseView; }
    /// Releases the views and forgets device, unit and selected ident.
    void Reset();
    /// Deletes the unit from the current device; false without one.
    bool DeleteUnit(Qvd_ns::IIOUnit* unit);
    /// Switches the unit to the mode (its mode id); writes state 3 or 4 and edit kind 24 into
    /// the drag object. True when done.
    bool
    SetUnitModeFromDrag(TQXMUnitDragCtrlObj* dragObject, std::int32_t mode, IQXMUnitPainter* view);
    void SetItemStatusFilter(std::int32_t filter);
    std::int32_t GetItemStatusFilter() const { return FItemStatusFilter; }
    /// Tests or performs the edit the drag object's edit kind names and writes the result
    /// state; handled stays false for a kind it does not know (state 5).
    void OnEditCB(TQXMUnitDragCtrlObj* dragObject, bool& handled);
    /// Adds the free ports of other units the ident's port can be connected to.
    void
    ListCompatibleUnits(const Qvd_ns::TBUnitItemIdent& ident, TUnitIdentSet& idents, bool flag);
    /// Adds the free ports of the device's units at which a unit of the part could be
    /// connected. The keyword names the kind of place; every such port is one here.
    void ListMountPlaces(std::uint32_t partType,
                         std::uint32_t mode,
                         TUnitIdentSet& idents,
                         Platform::UStringView keyword);
    /// False without a current unit or port.
    bool IsSelectedPortConnected();
    /// The console's standard port for the mount port: its auto-connect port, followed
    /// through the console's port mapping to the unit that holds it. False when the console
    /// is not one of the device's units or has no auto-connect port there.
    bool GetStandardPort(Qvd_ns::IIOUnit* console,
                         std::uint32_t mountPort,
                         std::uint32_t& port,
                         Qvd_ns::IIOUnit*& unit);
    /// The ports at which a unit of the part, in the mode, could be mounted; the count
    /// added. Only console units answer here.
    virtual std::uint32_t GetConnectableUnitPorts(std::uint32_t /*partType*/,
                                                  std::uint32_t /*modeBits*/,
                                                  std::vector<Qvd_ns::TUnitItemIdent>& /*list*/)
    {
        return 0;
    }
    const Qvd_ns::TBUnitItemIdent& GetSelectedIdent() const { return FSelectedIdent; }
    /// The device's unit of that number exists and may be removed.
    bool IsUnitRemovable(std::uint32_t unitNumber);
    // The console unit editors take these steps of a part drag; the unit editor has none.
    void BeginPartDrag(Hwinfo_ns::IHWPartInfo* part, std::int32_t& result, bool& handled);
    void PartDragStep2(Hwinfo_ns::IHWPartInfo* part, std::int32_t& result, bool& handled);
    void PartDragStep3(Hwinfo_ns::IHWPartInfo* part, std::int32_t& result, bool& handled);
    /// A new device clears the unit and the selected ident.
    void SetDevice(Qvd_ns::IBaseDevice* device);
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    Qvd_ns::IIOUnit* GetUnit() const { return FUnit; }
    void SelectUnitIdent(const Qvd_ns::TBUnitItemIdent& ident);
    void SetView(IQXMUnitPainter* view);
    IQXMUnitPainter* GetView() const { return FView; }
    /// The part types (as ids) the selected unit can be switched to: the other parts of its
    /// class that pass the item-status filter.
    void ListSwitchableParts(Bo_ns::TObjectsList& list);
    /// Makes the selected unit one of the part type (an entry's id); whether it did.
    bool SelectPartType(const Bo_ns::TListObject& partType);

    /// The edit kind and result state of the last edit.
    std::int32_t GetEditKind() const { return FEditKind; }
    std::int32_t GetResultState() const { return FResultState; }

    void SetOnGetUndoManager(TUECUndoManagerQuery event) { FOnGetUndoManager = std::move(event); }
    void SetOnSelect(TUECSelectionReport event) { FOnSelect = std::move(event); }
    void SetOnEditStop(TUECEditStopEvent event) { FOnEditStop = std::move(event); }
    bool HasEditStopHandler() const { return static_cast<bool>(FOnEditStop); }
    void SetOnEndDrag(TUECNotifyEvent event) { FOnEndDrag = std::move(event); }
    void SetOnHighlightChanged(TUECNotifyEvent event) { FOnHighlightChanged = std::move(event); }
    /// The painter reports a click on the item.
    void ReportSelection(const Qvd_ns::TBUnitItemIdent& ident);

    // Background work: the compatible parts of the parts browser are searched on an executor
    // of the async manager; the end step hands them to the parts-browse view.
    void SetAsyncManager(Qxmthreads_ns::IQXMAsyncService* manager);
    Qxmthreads_ns::IQXMAsyncService* GetAsyncManager() const { return FAsyncManager; }
    /// Attaches the compatible-parts search to the async manager.
    virtual void DoChangeAsyncManager();
    virtual TUECFilterCompat* GetCompatFilterTask();
    /// With a parts-browse view: asynchronous starts the search; otherwise the view's
    /// compatible parts are cleared at once. True.
    virtual bool RefreshCompatibleParts(bool asynchronous);
    /// The candidates that fit, found at once on this thread.
    virtual void DoListCompatibleParts(const TPartIDModeIDList& candidates,
                                       TPartIDModeIDList& result);
    /// Tells the views to update and fires the view-update event.
    void UpdateViews();
    void SetOnViewUpdate(TUECNotifyEvent event) { FOnViewUpdate = std::move(event); }

protected:
    /// The owner's undo manager; none without the owner's event.
    Bo_ns::IUndoManager* QueryUndoManager() const;
    void SetEditState(std::int32_t kind, std::int32_t state)
    {
        FEditKind = kind;
        FResultState = state;
    }
    /// Fires the edit-stop event for an edit of the controller itself.
    void FireEditStop() { EditStopped(nullptr); }
    /// Detaches the compatible-parts search from its executor.
    void DetachCompatFilter();

private:
    Qvd_ns::TIOUnit* UnitOf(std::uint16_t number) const;
    void AddPartAt(TQXMUnitDragCtrlObj& drag, bool perform);
    void Connect(TQXMUnitDragCtrlObj& drag, bool perform);
    void Disconnect(TQXMUnitDragCtrlObj& drag, bool perform);
    void QueryConnected(TQXMUnitDragCtrlObj& drag);
    void Reconnect(TQXMUnitDragCtrlObj& drag, bool perform);
    void Exchange(TQXMUnitDragCtrlObj& drag, bool perform);
    void Remove(TQXMUnitDragCtrlObj& drag);
    void EditStopped(TQXMUnitDragCtrlObj* drag);

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::IIOUnit* FUnit = nullptr;
    Qvd_ns::TBUnitItemIdent FSelectedIdent;
    IQXMUnitPainter* FView = nullptr;
    TQXMPartsBrowseViewInterf* FPartsBrowseView = nullptr;
    std::int32_t FItemStatusFilter = 1;
    std::int32_t FEditKind = 0;
    std::int32_t FResultState = 0;
    TUECUndoManagerQuery FOnGetUndoManager;
    TUECSelectionReport FOnSelect;
    TUECEditStopEvent FOnEditStop;
    TUECNotifyEvent FOnEndDrag;
    TUECNotifyEvent FOnHighlightChanged;
    TUECNotifyEvent FOnViewUpdate;
    Qxmthreads_ns::IQXMAsyncService* FAsyncManager = nullptr;
    std::unique_ptr<TUECFilterCompat> FCompatFilter;
};

}  // namespace Qvlogic_ns
