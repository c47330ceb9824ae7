#pragma once

#include "PartIDModeID.h"
#include "PartsBrowseViewIntf.h"
#include "UnitEditTypes.h"
#include "UnitsEditViewIntf.h"

#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Bo_ns {
class IUndoManager;
class TObjectsList;
class TListObject;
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

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

class TUECFilterCompat;
class TQXMUnitDragCtrlObj;
class TQXMUnitEditController;

/// Packed unit item idents (TBUnitItemIdent::GetIdent), as the painter highlights them.
using TUnitIdentSet = std::set<std::uint64_t>;

/// What ended an edit: the unit edit controller itself, or a unit drag object; neither for a
/// part added from the parts browser.
struct TUECEditStopSource
{
    TQXMUnitEditController* Controller = nullptr;
    TQXMUnitDragCtrlObj* DragObject = nullptr;
};

using TUECUndoManagerQuery = std::function<Bo_ns::IUndoManager*()>;
using TUECSelectionReport = std::function<void(
    TQXMUnitEditController* sender, const Qvd_ns::TBUnitItemIdent& ident, bool result)>;
using TUECEditStopEvent = std::function<void(const TUECEditStopSource& source)>;
using TUECEditBeginEvent = std::function<void(TQXMUnitDragCtrlObj* sender)>;
using TUECNotifyEvent = std::function<void(TQXMUnitEditController* sender)>;
/// The external edit of edit type 20: two values built from the request's identities; true
/// on success. Nothing installs one yet.
using TUECExternalEdit = std::function<bool(std::uint64_t source, std::uint64_t target)>;
using TUECHostControllerQuery = std::function<Qxm_ctrls::TQXMEditControllerBase*()>;

/// The views the controller serves, in registration order (not owned), and the selection.
struct TQXMUnitEditControllerData
{
    std::vector<TQXMUnitsEditViewInterf*> Views;
    Qvd_ns::TBUnitItemIdent SelectedIdent;
};

/// Changes the hardware units of one device for every view that shows them: adds units of a
/// part (alone or connected), connects, reconnects, swaps and disconnects ports, deletes
/// units, switches unit modes, answers a hovering drag whether its drop would be accepted, and
/// keeps the selected unit and port the same in all views. It also tells the parts browser
/// which parts fit the selected unit, filtered on a worker. Every edit goes through the
/// device's and the units' own operations, which record their undo steps.
class TQXMUnitEditController : public Platform::Ui::TActionList,
                               public TQXMUnitsEditViewCBInterf,
                               public TQXMPartsBrowseViewCBInterf
{
public:
    TQXMUnitEditController();
    ~TQXMUnitEditController() override;
    TQXMUnitEditController(const TQXMUnitEditController&) = delete;
    TQXMUnitEditController& operator=(const TQXMUnitEditController&) = delete;

    const Platform::UString& GetName() const { return FName; }

    // Own virtuals, in slot order.
    virtual void SetPartsBrowseView(TQXMPartsBrowseViewInterf* view);
    /// Back to the empty state: tasks detached, views told and forgotten, browser detached.
    virtual void Shutdown();
    /// The last edit result.
    virtual std::int32_t DeleteUnit(Qvd_ns::IIOUnit* unit);
    virtual bool SetUnitMode(Qvd_ns::IIOUnit* unit, std::uint32_t mode, std::uint32_t mask);
    virtual std::uint32_t GetItemStatusMask() const { return FItemStatusMask; }
    virtual void SetItemStatusMask(std::uint32_t mask);
    /// The modes of the unit's part appended as (mode, mode id, name, mark); the mark is 1 for
    /// a mode that would discard channels that still have output routings. This form marks
    /// none. Answers the number of modes listed.
    virtual std::uint32_t ListUnitModes(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes);

    // The unit views' and drag objects' callbacks.
    void OnEditCB(TQXMUnitDragCtrlObj* sender, bool* handled) override;
    std::int32_t
    QueryEditAccept(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override;
    void OnViewNotify(TQXMUnitsEditViewInterf* view, std::int32_t a, std::int32_t b) override;
    void OnViewSelectionChanged(TQXMUnitsEditViewInterf* view) override;
    void ListCompatibleUnits(const Qvd_ns::TUnitItemIdent& ident,
                             std::vector<Qvd_ns::TUnitItemIdent>& idents,
                             bool flag) override;
    std::int32_t ListCompatibleUnitObjects(const Qvd_ns::TUnitItemIdent& ident,
                                           Bo_ns::TObjectsList& list,
                                           bool flag) override;
    void ListCompatibleUnitsForPort(Qvd_ns::IIOUnit* unit,
                                    std::uint16_t port,
                                    std::vector<Qvd_ns::TUnitItemIdent>& idents) override;
    std::int32_t RegisterView(TQXMUnitsEditViewInterf* view) override;
    void UnregisterView(TQXMUnitsEditViewInterf* view) override;
    std::int32_t GetUnitCount() override;
    Qvd_ns::IIOUnit* GetUnit(std::int32_t index) override;
    Qvd_ns::IIOUnit* GetUnitByNumber(std::uint32_t number) override;
    Qvd_ns::TUnitItemIdent GetSelectedPortPeer(bool resolveMapping) override;
    std::uint16_t GetSelectedIdentKind() override { return FData.SelectedIdent.GetKind(); }
    bool IsSelectedUnitPortConnected(std::uint16_t port) override;
    bool IsSelectedPortConnected() override;
    Qvd_ns::IIOUnit* GetSelectedUnit() override { return FSelectedUnit; }
    const Qvd_ns::TBUnitItemIdent& GetSelectedIdent() override { return FData.SelectedIdent; }
    std::int32_t ConnectSelectedPort(const Qvd_ns::TUnitItemIdent& target) override;
    std::int32_t ReconnectSelectedPort(const Qvd_ns::TUnitItemIdent& target) override;
    std::int32_t DisconnectSelectedPort() override;
    std::int32_t GetLastEditResult() override { return FLastEditResult; }

    /// The unit exists, is live and is in neither of its two mount states.
    virtual bool IsUnitUsable(std::uint32_t number);

    // The parts browser's callbacks.
    void FilterParts(const TPartIDModeIDList& parts, TPartIDModeIDList& result) override;
    bool
    AddPart(TQXMPartsBrowseViewInterf* view, std::uint32_t typeID, std::uint32_t mode) override;
    void OnPartsBrowseViewDetach(TQXMPartsBrowseViewInterf* view) override;
    void PartDragBegin(Hwinfo_ns::IHWPartInfo* part) override;
    void PartDragEnd(Hwinfo_ns::IHWPartInfo* part) override;
    void PartDrop(Hwinfo_ns::IHWPartInfo* part) override;
    bool CanUseUnit(std::uint32_t number) override { return IsUnitUsable(number); }
    bool DeleteUnitByNumber(std::uint32_t number) override;

    // Hooks of a part drag from the browser; nothing here.
    virtual void
    HandlePartDragBegin(Hwinfo_ns::IHWPartInfo* part, bool& updateViews, bool& handled);
    virtual void HandlePartDragEnd(Hwinfo_ns::IHWPartInfo* part, bool& updateViews, bool& handled);
    virtual void HandlePartDrop(Hwinfo_ns::IHWPartInfo* part, bool& updateViews, bool& handled);

    /// A new device clears the selection; the views are not told.
    virtual void SetDevice(Qvd_ns::IBaseDevice* device);
    virtual void SetSelectedUnit(const Qvd_ns::TBUnitItemIdent& ident);
    /// Without parts browser nothing; asynchronous restarts the filter, otherwise the browser
    /// gets an empty list at once and the filtered one later.
    virtual void UpdatePartsFilter(bool async);
    // Hooks of an edit request: before may handle it alone, after follows it up.
    virtual void HandleOnBeforeEditCB(TQXMUnitDragCtrlObj* sender, bool& changed, bool& handled);
    virtual void HandleOnAfterEditCB(TQXMUnitDragCtrlObj* sender, bool& changed, bool handled);
    virtual void DoListCompatibleUnitsForPort(Qvd_ns::IIOUnit* unit,
                                              std::uint16_t port,
                                              std::vector<Qvd_ns::TUnitItemIdent>& idents);
    /// The browser's parts that fit, found at once on this thread (parts is not read).
    virtual void DoListCompatibleParts(const TPartIDModeIDList& parts, TPartIDModeIDList& result);
    virtual std::int32_t
    DoQueryEditAccept(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    virtual TUECFilterCompat* GetFilterTask();
    virtual void DoChangeAsyncManager();
    virtual void DoItemStatusMaskChanged() { UpdatePartsFilter(false); }

    // Hooks the console controller gives a meaning.
    /// The unit may be deleted from the editor.
    virtual bool CanDeleteUnit(std::uint32_t unitNumber);
    /// The ports at which a unit of the part, in the mode, could be mounted; the count
    /// added. Only console units answer here.
    virtual std::uint32_t GetConnectableUnitPorts(std::uint32_t /*partType*/,
                                                  std::uint32_t /*modeBits*/,
                                                  std::vector<Qvd_ns::TUnitItemIdent>& /*list*/)
    {
        return 0;
    }

    // Non-virtual operations.
    void SetAsyncManager(Qxmthreads_ns::IQXMAsyncService* manager);
    Qxmthreads_ns::IQXMAsyncService* GetAsyncManager() const { return FAsyncManager; }
    /// Every view's UpdateView in order, then the view-update event.
    void UpdateViews();
    void BeginDeleteUnitViews();
    void EndDeleteUnitViews();
    /// Both units must be the device's; on success the views are updated.
    bool ConnectPorts(Qvd_ns::IIOUnit* unitA,
                      std::uint32_t portA,
                      std::uint32_t portB,
                      Qvd_ns::IIOUnit* unitB);
    bool GetPortPeer(Qvd_ns::IIOUnit* unit,
                     std::uint32_t port,
                     bool resolveMapping,
                     std::uint32_t& peerPort,
                     Qvd_ns::IIOUnit*& peerUnit);
    bool GetAutoConnectPeer(Qvd_ns::IIOUnit* unit,
                            std::uint32_t port,
                            std::uint32_t& peerPort,
                            Qvd_ns::IIOUnit*& peerUnit);
    /// The far unit at the unit's port and the far port; null when nothing is connected.
    Qvd_ns::IIOUnit*
    GetConnectedUnit(Qvd_ns::IIOUnit* unit, std::uint32_t port, std::uint32_t& farPort);
    bool IsPartConnectableToAnyUnit(Hwinfo_ns::IHWPartInfo* part);
    /// The modes the selected unit may switch to: those of its part whose "BitFilter" bits
    /// agree with the unit's mode or whose "Condition" holds for the unit. For a part that
    /// switches its device link, a mode whose one signal cannot carry the channels in use is
    /// kept with the data word 1 (not selectable). Nothing without list or selected unit;
    /// answers 3 in every case.
    std::int32_t ListModeSwitchModes(Bo_ns::TObjectsList* modes);
    /// The console's standard port for the mount port: its auto-connect port, followed
    /// through the console's port mapping to the unit that holds it. False when the console
    /// is not one of the device's units or has no auto-connect port there.
    bool GetStandardPort(Qvd_ns::IIOUnit* console,
                         std::uint32_t mountPort,
                         std::uint32_t& port,
                         Qvd_ns::IIOUnit*& unit);

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    TQXMPartsBrowseViewInterf* GetPartsBrowseView() const { return FPartsBrowseView; }
    const std::vector<TQXMUnitsEditViewInterf*>& GetViews() const { return FData.Views; }
    Platform::Ui::TImageList& GetImages() { return FImages; }
    std::int32_t GetLastEditType() const { return FLastEditType; }

    // Operations of the I/O-unit editors.
    /// Adds the free ports of the device's units at which a unit of the part could be
    /// connected. The keyword names the kind of place; every such port is one here.
    void ListMountPlaces(std::uint32_t partType,
                         std::uint32_t mode,
                         TUnitIdentSet& idents,
                         Platform::UStringView keyword);
    /// The part types (as ids) the selected unit can be switched to: the other parts of its
    /// class that pass the item-status mask.
    void ListSwitchableParts(Bo_ns::TObjectsList& list);
    /// Makes the selected unit one of the part type (an entry's id); whether it did.
    bool SelectPartType(const Bo_ns::TListObject& partType);

    void SetOnGetUndoManager(TUECUndoManagerQuery event) { FOnGetUndoManager = std::move(event); }
    void SetOnSelect(TUECSelectionReport event) { FOnSelect = std::move(event); }
    void SetOnEditStop(TUECEditStopEvent event) { FOnEditStop = std::move(event); }
    void SetOnEditBegin(TUECEditBeginEvent event) { FOnEditBegin = std::move(event); }
    bool HasEditStopHandler() const { return static_cast<bool>(FOnEditStop); }
    void SetOnEndDrag(TUECNotifyEvent event) { FOnEndDrag = std::move(event); }
    void SetOnHighlightChanged(TUECNotifyEvent event) { FOnHighlightChanged = std::move(event); }
    void SetOnViewUpdate(TUECNotifyEvent event) { FOnViewUpdate = std::move(event); }
    void SetExternalEdit(TUECExternalEdit handler) { FExternalEdit = std::move(handler); }
    void SetOnGetHostController(TUECHostControllerQuery event)
    {
        FOnGetHostController = std::move(event);
    }

protected:
    /// The owner's undo manager; none without the owner's event.
    Bo_ns::IUndoManager* QueryUndoManager() const;
    Qxm_ctrls::TQXMEditControllerBase* QueryHostController() const
    {
        return FOnGetHostController ? FOnGetHostController() : nullptr;
    }
    void SetLastEdit(std::int32_t type, std::int32_t result)
    {
        FLastEditType = type;
        FLastEditResult = result;
    }
    /// Fires the edit-stop event for an edit of the controller itself.
    void FireEditStop() { EditStopped(TUECEditStopSource{this, nullptr}); }
    /// The device's unit of the number as its object; none for 0 or a missing unit.
    Qvd_ns::TIOUnit* UnitOf(std::uint32_t number) const;
    /// A selection on the unit of the number keeps its ident but loses its unit, which goes.
    void LoseSelectedUnit(std::uint32_t number);

private:
    void EditStopped(const TUECEditStopSource& source);
    void RunRequest(TQXMUnitDragCtrlObj& request, bool& handled);
    void AddPartRequest(TQXMUnitDragCtrlObj& request);
    void AddConnectPartRequest(TQXMUnitDragCtrlObj& request);
    void ConnectRequest(TQXMUnitDragCtrlObj& request);
    void SwapRequest(TQXMUnitDragCtrlObj& request);
    void ExternalEditRequest(TQXMUnitDragCtrlObj& request);
    void AppendIdents(const Bo_ns::TObjectsList& list, std::vector<Qvd_ns::TUnitItemIdent>& idents);
    bool ReportAddPart(TQXMPartsBrowseViewInterf* view, const Platform::UString& message);

    Platform::UString FName;
    TQXMUnitEditControllerData FData;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    TUECEditStopEvent FOnEditStop;
    TUECEditBeginEvent FOnEditBegin;
    TUECSelectionReport FOnSelect;
    TQXMPartsBrowseViewInterf* FPartsBrowseView = nullptr;
    Platform::Ui::TImageList FImages{20, 20};
    TUECExternalEdit FExternalEdit;
    std::unique_ptr<TUECFilterCompat> FFilterTask;
    Qxmthreads_ns::IQXMAsyncService* FAsyncManager = nullptr;
    TUECNotifyEvent FOnViewUpdate;
    TUECHostControllerQuery FOnGetHostController;
    Qvd_ns::IIOUnit* FSelectedUnit = nullptr;
    std::int32_t FLastEditType = uet_Unkown;
    std::int32_t FLastEditResult = uer_UnknownResult;
    std::uint32_t FItemStatusMask = 0;
    TUECUndoManagerQuery FOnGetUndoManager;
    TUECNotifyEvent FOnEndDrag;
    TUECNotifyEvent FOnHighlightChanged;
};

}  // namespace Qvlogic_ns
